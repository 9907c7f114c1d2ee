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
# What ships, as scripts/release lists it beside dist/ (common.sh reads it).
manifest="$release/dist.tsv"
mv "$made/dist.tsv" "$manifest" || fail "scripts/release left no dist.tsv beside dist/"
rm -rf "$made"
[[ -f "$dist/SHA256SUMS" ]] || fail "scripts/release left no SHA256SUMS in $dist"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
[[ "$(cut -f1 "$manifest")" == "$(cut -d' ' -f3 "$dist/SHA256SUMS")" ]] ||
  fail "dist.tsv lists $(cut -f1 "$manifest" | paste -sd' '), SHA256SUMS $(cut -d' ' -f3 "$dist/SHA256SUMS" | paste -sd' ')"
files=$(find "$dist" -mindepth 1 -maxdepth 1 | wc -l)
listed=$(($(wc -l <"$manifest") + 1))  # and SHA256SUMS
[[ $files == "$listed" ]] || fail "dist/ holds $files files, not the $listed dist.tsv lists: $(ls "$dist")"
echo "$files" >"$release/files"
grep -q "uncommitted changes; they are NOT in this release" "$release/release.log" ||
  fail "no word that the changes are not in the release: $(tail "$release/release.log")"

version=$(git show HEAD:CMakeLists.txt | sed -n 's/^project(life VERSION \([0-9.]*\).*/\1/p')
echo "$version" >"$release/version"
while IFS=$'\t' read -r file kind arch _; do
  [[ $kind == deb ]] || continue
  deb="$dist/$file"
  [[ "$(dpkg-deb -f "$deb" Maintainer)" == "$maintainer" ]] ||
    fail "$deb's maintainer is $(dpkg-deb -f "$deb" Maintainer), not $maintainer"
  program=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/life | strings)
  if ! grep -q "Welcome to Conway" <<<"$program" || grep -q "Welcome, changed" <<<"$program"; then
    fail "the uncommitted change is in the $arch package"
  fi
done <"$manifest"
(cd "$tree" && cmake --preset release -B "$release/no-maintainer" >/dev/null)
grep -qF 'CPACK_PACKAGE_CONTACT "The life developers <life@example.org>"' \
  "$release/no-maintainer/CPackConfig.cmake" || fail "no default maintainer where none is set"
rm -rf "$release/no-maintainer"
echo "the commit alone, with the packages naming LIFE_PACKAGE_MAINTAINER, and the default elsewhere"

# Each download unpacked, and each program it ships listed with how it is
# run (its path, 1 where it ends its lines as Windows does, else 0, and its
# emulator's words, by tabs), for the downloads' tests and pace.sh: each
# under the emulator dist.tsv gives it, of the oldest processor its README
# row names.
unpacked=$release/unpacked
mkdir "$unpacked"
while IFS=$'\t' read -r file kind arch _ _ emulator ends program; do
  case $kind in
    deb) dpkg-deb -x "$dist/$file" "$unpacked/root-$arch" && program=$unpacked/root-$arch/$program ;;
    static) tar xzf "$dist/$file" -C "$unpacked" && program=$unpacked/${file%.tar.gz}/$program ;;
    windows) unzip -q "$dist/$file" -d "$unpacked/windows" && program=$unpacked/windows/$program ;;
    web) unzip -q "$dist/$file" -d "$unpacked" && mv "$unpacked/${file%.zip}" "$release/web" ;;
  esac
  [[ $program == /* ]] || continue
  printf '%s\t%s\t%s\n' "$program" "$([[ $ends == crlf ]] && echo 1 || echo 0)" "${emulator#-}"
  # The program of the first package this machine plays with no emulator:
  # the one the browsers' tests hold the page's screens to, as it ships.
  if [[ $kind == deb && $emulator == - && ! -e $release/packaged_life ]]; then
    ln -s "$program" "$release/packaged_life"
  fi
done <"$manifest" >"$release/programs"
[[ -x $release/packaged_life ]] || fail "no package of the release plays here with no emulator"
echo "every download unpacked in $unpacked, the web page in $release/web"

# The end-to-end tests, from the same commit as the files they test.
tests_tree=$PWD
if [[ -n "$(git status --porcelain)" || ! -f build-dev/CMakeCache.txt ]]; then
  tests_tree="$release/the commit"
  git clone -q "$PWD" "$tests_tree"
  (cd "$tests_tree" && cmake --preset dev -DLIFE_BUILD_BENCHMARKS=OFF >/dev/null)
fi
cmake --build "$tests_tree/build-dev" --target life life_end_to_end_tests >/dev/null
echo "$tests_tree/build-dev/test/program/life_end_to_end_tests" >"$release/end_to_end"
echo "$tests_tree/build-dev/life" >"$release/linux_program"
echo "the end-to-end tests, from $tests_tree"
