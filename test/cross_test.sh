#!/usr/bin/env bash
# A build for another system or processor, with its unit and conversation
# tests run as the target's own programs under its emulator: for Windows by
# MinGW-w64 under Wine, for arm64 and armhf by Debian's cross compilers
# under qemu-user. (The programs that ship for these targets are played end
# to end, and in a terminal, by test/release_test.sh.) Skipped, saying so,
# where a tool is missing.
#   cross_test.sh windows|arm64|armhf [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/tools.sh
target=$1
shift
need "$target" || exit 0

started=$SECONDS
echo "=== $target: build"
cmake --preset "$target" "$@"
cmake --build "build-$target"
emulator=$(cat "build-$target/emulator.txt")

echo "=== $target: unit and conversation tests under $emulator"
ctest --test-dir "build-$target" --output-on-failure
echo "=== $target: done in $((SECONDS - started)) s"
