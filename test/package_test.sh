#!/usr/bin/env bash
# Installs life as a user would get it and runs what was installed: under a
# scratch prefix with `cmake --install`, and from the Debian package that
# `cpack -G DEB` builds, unpacked into a scratch root. The installed program
# is run end to end and its manual page is checked.
#   package_test.sh BUILD_DIR END_TO_END_TESTS
set -euo pipefail
build=$(cd "$1" && pwd)
end_to_end=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

expect_installed() {
  local root=$1
  [[ -x "$root/bin/life" ]] || fail "no program in $root/bin"
  [[ -f "$root/share/man/man6/life.6.gz" ]] || fail "no manual page in $root/share/man/man6"
  if readelf -SW "$root/bin/life" | grep -qE '\.debug_|\.symtab'; then
    fail "$root/bin/life still carries debug data or symbols"
  fi
  gzip -dc "$root/share/man/man6/life.6.gz" | mandoc -Tlint -W warning ||
    fail "the installed manual page does not render cleanly"
  LIFE_COMMAND="$root/bin/life" "$end_to_end" --gtest_brief=1 \
    --gtest_filter=EndToEnd.PlaysAWholeRunPromptByPrompt || fail "$root/bin/life does not run"
}

echo "=== cmake --install under a scratch prefix"
cmake --install "$build" --prefix "$scratch/prefix" --strip >/dev/null
expect_installed "$scratch/prefix"

echo "=== the Debian package, unpacked into a scratch root"
(cd "$scratch" && cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/package/*.deb)
dpkg-deb --info "$deb" | grep -E 'Package: life|Section: games|Depends:' ||
  fail "the package's control data is not as expected"
dpkg-deb --contents "$deb"
dpkg -x "$deb" "$scratch/root"
expect_installed "$scratch/root/usr"
echo "package: $(basename "$deb") installs and runs"
