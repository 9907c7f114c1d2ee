#!/usr/bin/env bash
# Installs life with `cmake --install` under a scratch prefix, as a user
# building it would, and runs what was installed: a run to its end, byte for
# byte, but not its pace, which load beside it could move (the release's
# pace test, test/release/pace.sh, times the programs that ship, alone);
# and its manual page through mandoc. (The
# Debian package, with a layout of its own, is checked with the other
# release files.) Skipped, saying so, where mandoc is missing (exit status
# 77).
#   install_test.sh BUILD_DIR END_TO_END_TESTS
set -euo pipefail
if ! command -v mandoc >/dev/null; then
  echo "SKIPPED: mandoc (Debian's mandoc) is not installed"
  exit 77
fi
build=$(cd "$1" && pwd)
end_to_end=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source "$(dirname "$0")/../../scripts/lib/helpers.sh"

echo "=== cmake --install under a scratch prefix"
root="$scratch/prefix"
cmake --install "$build" --prefix "$root" --strip >/dev/null
installed=$(cd "$root" && find . -type f | sort | tr '\n' ' ')
[[ "$installed" == "./bin/life ./share/man/man6/life.6 " ]] ||
  fail "expected bin/life and its manual page alone, installed: $installed"
if readelf -SW "$root/bin/life" | grep -qE '\.debug_|\.symtab'; then
  fail "$root/bin/life still carries debug data or symbols"
fi
mandoc -Tlint -W warning "$root/share/man/man6/life.6" ||
  fail "the installed manual page does not render cleanly"
LIFE_PROGRAM="$root/bin/life" "$end_to_end" --gtest_brief=1 \
  --gtest_filter=EndToEnd.EndsQuietlyWhenInputRunsOut || fail "$root/bin/life does not run"
echo "installed and run: $installed"
