#!/usr/bin/env bash
# The source tarball: exactly the commit's tracked files under
# life-VERSION/, which build the game alone by the README's play command,
# with neither GoogleTest nor Google Benchmark, into a program that plays.
#   source.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
tarball="$dist/life-${version}.tar.gz"
diff <(tar tzf "$tarball" | grep -v '/$') <(git ls-tree -r --name-only HEAD | sed "s,^,life-${version}/," | LC_ALL=C sort) ||
  fail "the tarball does not hold exactly the tracked sources under life-${version}/"
play='cmake --preset default && cmake --build --preset default && ./build/life'
grep -qF "$play" README.md || fail "the README's play command is no longer: $play"
mkdir "$scratch/unpacked sources"
tar xzf "$tarball" -C "$scratch/unpacked sources"
sources="$scratch/unpacked sources/life-${version}"
(
  cd "$sources"
  configure_started=$SECONDS
  cmake --preset default --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
  build_started=$SECONDS
  cmake --build --preset default >/dev/null
  echo "the game alone configured in $((build_started - configure_started)) s and built in $((SECONDS - build_started)) s"
)
LIFE_PROGRAM="$sources/build/life" "$end_to_end" --gtest_brief=1 \
  --gtest_filter=EndToEnd.EndsQuietlyWhenInputRunsOut
