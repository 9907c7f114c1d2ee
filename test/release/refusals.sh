#!/usr/bin/env bash
# What scripts/release refuses: with a tool missing it fails, naming the
# package, having built nothing and left dist/ as it was; with a version
# that has no changelog entry it refuses, while the play build is still
# set up, and its failing make leaves a running default Wine server alone.
#   refusals.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
tree="$RELEASE/a changed clone"
default_server=""
trap '[[ -z "$default_server" ]] || kill "$default_server" 2>/dev/null || true
  rm -rf "$scratch"' EXIT

echo "=== release: a missing tool stops it, naming its package, before it builds anything"
refused="$scratch/a refused clone"
cp -a "$tree" "$refused"
rm -r "$refused/dist"
cp -r "$dist" "$refused/dist"
for hidden in zip:zip aarch64-linux-gnu-g++:g++-aarch64-linux-gnu; do
  tool=${hidden%%:*}
  package=${hidden#*:}
  bin="$scratch/without-$tool"
  mkdir "$bin"
  # Every program there is, but that one (the second of a name is refused).
  ln -s /usr/bin/* /bin/* "$bin/" 2>/dev/null || true
  rm "$bin/$tool"
  if (cd "$refused" && PATH="$bin" "$BASH" scripts/release >"$scratch/missing.log" 2>&1); then
    fail "scripts/release succeeded without $tool"
  fi
  grep -q "$package" "$scratch/missing.log" || fail "no word of $package: $(cat "$scratch/missing.log")"
  [[ ! -e "$refused/build-release-stage" ]] || fail "without $tool, something was built"
  (cd "$refused/dist" && sha256sum --check --quiet SHA256SUMS && [[ $(find . -mindepth 1 -maxdepth 1 | wc -l) == $(<"$RELEASE/files") ]]) ||
    fail "a failed release touched dist/"
  echo "without $tool: $(tail -1 "$scratch/missing.log")"
done

echo "=== release: a version with no changelog entry"
bumped="$scratch/bumped"
git clone -q "$PWD" "$bumped"
sed -i 's/^project(life VERSION [0-9.]*/project(life VERSION 9.9.9/' "$bumped/CMakeLists.txt"
git -C "$bumped" -c user.name=test -c user.email=test@example.org commit -qam "version 9.9.9"
# Only the configuring reads the changelog: the play build is compiled from
# the source tarball's sources (source.sh).
(cd "$bumped" && cmake --preset default >/dev/null) ||
  fail "the play build's configuring failed for a version with no changelog entry"
[[ $(cat "$bumped/build/version.txt") == 9.9.9 ]] || fail "the play build is not version 9.9.9"
packaging=$(cd "$bumped/build" && { ls -d -- debian CPack* ./*.gz 2>/dev/null || true; })
[[ -z "$packaging" ]] || fail "the play build wrote packaging files: $packaging"
echo "the play build is set up for 9.9.9 and writes no packaging files"
if (cd "$bumped" && bash scripts/release >"$scratch/bumped.log" 2>&1); then
  fail "scripts/release made a release with no changelog entry"
fi
grep -q "CHANGELOG.md has no entry for version 9.9.9" "$scratch/bumped.log" ||
  fail "no word of the missing entry: $(tail "$scratch/bumped.log")"
echo "scripts/release refuses it: CHANGELOG.md has no entry for version 9.9.9"
# Making the release's test fails there, before Wine is started: a default
# Wine server that was running before must still be running after.
home="$scratch/home"
mkdir -p "$home/.wine"
HOME="$home" WINEPREFIX="$home/.wine" wineserver -f -p </dev/null >/dev/null 2>&1 &
default_server=$!
if (cd "$bumped" && HOME="$home" bash test/release/make.sh "$scratch/bumped release" \
  >"$scratch/bumped-make.log" 2>&1); then
  fail "the release's make passed with no changelog entry"
fi
kill -0 "$default_server" 2>/dev/null || fail "the failed make of the release stopped the default Wine server"
echo "the failed make of the release left the default Wine server running"
