#!/usr/bin/env bash
# Makes the release that the release's other tests prove, into FOLDER, as a
# maintainer would from the commit: scripts/release runs in a clone in a
# folder with a space in its path, with a change to the program and an
# untracked file in its tree, an earlier release's file in dist/, and a
# maintainer set. The files must be the commit's alone, one release's, with
# the packages naming that maintainer (and the default one where none is
# set). Each download is then unpacked, as a user would, for the tests of
# each; the end-to-end tests that play their programs are those of the dev
# build where the tree is the commit, or else built from the commit.
#   make.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/helpers.sh
release=$(realpath -m "$1")
rm -rf "$release"
mkdir -p "$release"

tree="$release/a changed clone"
git clone -q "$PWD" "$tree"
sed -i 's/Welcome to/Welcome, changed, to/' "$tree/src/program_text.json"
echo "an untracked file" >"$tree/untracked"
mkdir "$tree/dist"
echo "an earlier release's file" >"$tree/dist/life-1.0.0-win64.zip"
maintainer="Ann Example <ann@example.org>"
echo "$maintainer" >"$release/maintainer"
# reprotest's copy, made again from nothing by reproducible.sh.
cp -a "$tree" "$release/reprotest's clone"
made="$release/the first release's clone"
cp -a "$tree" "$made"
echo "=== release: made from $(git rev-parse --short HEAD) in a changed tree"
(cd "$made" && LIFE_PACKAGE_MAINTAINER=$maintainer bash scripts/release) \
  >"$release/release.log" 2>&1 || { tail -40 "$release/release.log"; fail "scripts/release failed"; }
# Where reprotest looks for the build it compares its own with.
dist="$release/first/source-root/dist"
mkdir -p "$(dirname "$dist")"
mv "$made/dist" "$dist"
rm -rf "$made"
[[ -f "$dist/SHA256SUMS" ]] || fail "scripts/release left no SHA256SUMS in $dist"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
files=$(find "$dist" -mindepth 1 -maxdepth 1 | wc -l)
[[ $files == 10 ]] || fail "dist/ holds $files files, not one release's 10: $(ls "$dist")"
echo "$files" >"$release/files"
grep -q "uncommitted changes; they are NOT in this release" "$release/release.log" ||
  fail "no word that the changes are not in the release: $(tail "$release/release.log")"

version=$(git show HEAD:CMakeLists.txt | sed -n 's/^project(life VERSION \([0-9.]*\).*/\1/p')
echo "$version" >"$release/version"
for arch in amd64 arm64 armhf; do
  deb="$dist/life_${version}_$arch.deb"
  [[ "$(dpkg-deb -f "$deb" Maintainer)" == "$maintainer" ]] ||
    fail "$deb's maintainer is $(dpkg-deb -f "$deb" Maintainer), not $maintainer"
  program=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/life | strings)
  if ! grep -q "Welcome to Conway" <<<"$program" || grep -q "Welcome, changed" <<<"$program"; then
    fail "the uncommitted change is in the $arch package"
  fi
done
(cd "$tree" && cmake --preset release -B "$release/no-maintainer" >/dev/null)
grep -qF 'CPACK_PACKAGE_CONTACT "The life developers <life@example.org>"' \
  "$release/no-maintainer/CPackConfig.cmake" || fail "no default maintainer where none is set"
rm -rf "$release/no-maintainer"
echo "the commit alone, with the packages naming LIFE_PACKAGE_MAINTAINER, and the default elsewhere"

# Each download unpacked, and each program it ships listed with how it is
# run (its path, 1 where it ends its lines as Windows does, else 0, and its
# emulator's words, by tabs), for the downloads' tests and pace.sh: each
# under the emulator of the oldest processor its README row names, ARMv7 (a
# Raspberry Pi 2) for the armhf package, ARMv6 (a Pi Zero or Pi 1) for the
# program for any 32-bit ARM Linux.
unpacked=$release/unpacked
mkdir "$unpacked"
declare -A emulator=([amd64]="" [x86_64]="" [arm64]=qemu-aarch64 [armhf]="qemu-arm -cpu cortex-a7"
  [arm]="qemu-arm -cpu arm1176")
for arch in amd64 arm64 armhf; do
  dpkg-deb -x "$dist/life_${version}_$arch.deb" "$unpacked/root-$arch"
  printf '%s\t0\t%s\n' "$unpacked/root-$arch/usr/games/life" "${emulator[$arch]}"
done >>"$release/programs"
for arch in x86_64 arm64 arm; do
  tar xzf "$dist/life-${version}-linux-$arch.tar.gz" -C "$unpacked"
  printf '%s\t0\t%s\n' "$unpacked/life-${version}-linux-$arch/life" "${emulator[$arch]}"
done >>"$release/programs"
unzip -q "$dist/life-${version}-win64.zip" -d "$unpacked/windows"
printf '%s\t1\twine\n' "$unpacked/windows/life.exe" >>"$release/programs"
unzip -q "$dist/life-${version}-web.zip" -d "$unpacked"
mv "$unpacked/life-${version}-web" "$release/web"
echo "every download unpacked in $unpacked, the web page in $release/web"

# The end-to-end tests, from the same commit as the files they test.
tests_tree=$PWD
if [[ -n "$(git status --porcelain)" || ! -f build-dev/CMakeCache.txt ]]; then
  tests_tree="$release/the commit"
  git clone -q "$PWD" "$tests_tree"
  (cd "$tests_tree" && cmake --preset dev -DLIFE_BUILD_BENCHMARKS=OFF >/dev/null)
fi
cmake --build "$tests_tree/build-dev" --target life life_end_to_end_tests >/dev/null
echo "$tests_tree/build-dev/test/life_end_to_end_tests" >"$release/end_to_end"
echo "$tests_tree/build-dev/life" >"$release/linux_program"
echo "the end-to-end tests, from $tests_tree"
