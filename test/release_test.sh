#!/usr/bin/env bash
# The release files as a user gets them. scripts/release runs in a clone of
# the current commit in a folder with a space in its path, with a change to
# the program and an untracked file in its tree and a maintainer set; then,
# while the rest of this test plays its files, reprotest runs it again in
# another such clone under varied paths, times, locales, time zones, umasks,
# homes, kernels, processor counts and file orders: both must give the
# same bytes, made from the commit alone, with packages that name
# that maintainer (and the default one where none is set). With a tool
# missing it must fail, naming the package, and leave dist/ as it was; with
# a version that has no changelog entry it must refuse, while the play build
# is still set up, and its failing test must leave a running default Wine
# server alone. Then lintian must find nothing to report on the Debian
# packages; each download must carry a README for players and the notices
# of what it holds; every package's program, every static program (under
# qemu-user for arm, on the oldest processor its README row names) and the
# zip's life.exe (under Wine) must play end to end, and those of other
# systems must leave in a terminal the very screen the Linux program leaves;
# life.exe alone on its console, as double-clicked, must keep its last board
# until Enter; the x86_64 static program must play in a root that holds
# nothing else; the web page's zip must play in Chromium, Firefox and WebKit
# (in the test command's other lane, where LIFE_RELEASED_PAGE names the
# folder to leave it in) and be heard through a screen reader; and the
# source tarball must build the game alone by the README's play command.
# The game's pace, in the programs and on the page, is timed alone at the
# end, where the test command does not time it once its lanes are done.
# The end-to-end tests are built from the same commit as the files they
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/tools.sh
source scripts/helpers.sh
need release-test web screen-reader || exit 0

started=$SECONDS
# section TITLE: the title, with the time since the start.
section() {
  echo "=== release: $* (at $((SECONDS - started)) s)"
}
scratch=$(mktemp -d)
default_server=""
reprotest=""
# The processes that PID started, and theirs.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    descendants "$child"
    echo "$child"
  done
}
trap '[[ -z "$default_server" ]] || kill "$default_server" 2>/dev/null || true
  [[ -z "$reprotest" ]] || kill $(descendants "$reprotest") "$reprotest" 2>/dev/null || true
  rm -rf "$scratch"' EXIT
# for_players README NOTICES START [NOTICE...]: a download's README for
# players must say the two questions as the game asks them, how to stop a
# run and how to start it on its system (START), and nothing for developers;
# its notices must name each NOTICE.
for_players() {
  local readme=$1 notices=$2 start=$3 words text
  shift 3
  text=$(tr -d '\r' <"$readme")
  for words in "$(program_words countPrompt)" "$(program_words speedPrompt)" "Ctrl+C" "$start"; do
    grep -qF -- "$words" <<<"$text" || fail "$readme does not say \"$words\""
  done
  ! grep -qiE 'scripts/|cmake|preset|ctest|gtest' <<<"$text" ||
    fail "$readme speaks to developers: $(grep -iE 'scripts/|cmake|preset|ctest|gtest' <<<"$text")"
  for words in "$@"; do
    grep -qF -- "$words" "$notices" || fail "$notices has no notice of $words"
  done
  echo "$(basename "$readme") for players, and the notices of $*"
}
section "made from $(git rev-parse --short HEAD) in a changed tree, then again by reprotest"
# A clone with a change to the program, an untracked file, an earlier
# release's file in dist/, and a maintainer set, copied twice: the release
# is made in one, whose files the rest of this test plays, and reprotest
# makes it again in the other, under varied paths, times, locales, processor
# counts and more, while this test goes on. Its varied build has one
# processor, where the first had them all.
tree="$scratch/a changed clone"
git clone -q "$PWD" "$tree"
sed -i 's/Welcome to/Welcome, changed, to/' "$tree/src/program_text.json"
echo "an untracked file" >"$tree/untracked"
mkdir "$tree/dist"
echo "an earlier release's file" >"$tree/dist/life-1.0.0-win64.zip"
maintainer="Ann Example <ann@example.org>"
cp -a "$tree" "$scratch/the first release's clone"
cp -a "$tree" "$scratch/reprotest's clone"
(cd "$scratch/the first release's clone" && LIFE_PACKAGE_MAINTAINER=$maintainer bash scripts/release) \
  >"$scratch/release.log" 2>&1 || { tail -40 "$scratch/release.log"; fail "scripts/release failed"; }
dist="$scratch/first/source-root/dist"
mkdir -p "$(dirname "$dist")"
mv "$scratch/the first release's clone/dist" "$dist"
[[ -f "$dist/SHA256SUMS" ]] || fail "scripts/release left no SHA256SUMS in $dist"
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
[[ $(ls "$dist" | wc -l) == 10 ]] || fail "dist/ holds more than one release: $(ls "$dist")"
grep -q "uncommitted changes; they are NOT in this release" "$scratch/release.log" ||
  fail "no word that the changes are not in the release: $(tail "$scratch/release.log")"

version=$(git show HEAD:CMakeLists.txt | sed -n 's/^project(life VERSION \([0-9.]*\).*/\1/p')
for arch in amd64 arm64 armhf; do
  deb="$dist/life_${version}_$arch.deb"
  [[ "$(dpkg-deb -f "$deb" Maintainer)" == "$maintainer" ]] ||
    fail "$deb's maintainer is $(dpkg-deb -f "$deb" Maintainer), not $maintainer"
  program=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/life | strings)
  grep -q "Welcome to Conway" <<<"$program" && ! grep -q "Welcome, changed" <<<"$program" ||
    fail "the uncommitted change is in the $arch package"
done
(cd "$tree" && cmake --preset release -B "$scratch/no-maintainer" >/dev/null)
grep -qF 'CPACK_PACKAGE_CONTACT "The life developers <life@example.org>"' \
  "$scratch/no-maintainer/CPackConfig.cmake" || fail "no default maintainer where none is set"
echo "the commit alone, with the packages naming LIFE_PACKAGE_MAINTAINER, and the default elsewhere"

# reprotest from here on, beside the rest: the screen reader, the plays and
# the terminals wait on the player's time more than on the processors.
reprotest_started=$SECONDS
(cd "$scratch/reprotest's clone" && LIFE_PACKAGE_MAINTAINER=$maintainer taskset -c 0 \
  reprotest --vary=-user_group,-domain_host --control-build "$scratch/first" \
  --store-dir="$scratch/reprotest" -c 'bash scripts/release' . 'dist/*') >"$scratch/reprotest.log" 2>&1 &
reprotest=$!

section "the web page's zip, heard through a screen reader"
web="life-${version}-web"
page=$(unzip -Z1 "$dist/$web.zip" | sed "s,^$web/,," | sort | tr '\n' ' ')
unzip -q "$dist/$web.zip" -d "$scratch"
# Every file its service worker keeps, the service worker, and the texts.
kept=$(python3 -c '
import json, re, sys
built = re.search(r"^const BUILT = (\{.*?\});$", open(sys.argv[1]).read(), re.M | re.S).group(1)
print("\n".join(name for name in json.loads(built)["files"] if name != "./"))' "$scratch/$web/sw.js")
[[ "$page" == "$(printf '%s\n' $kept sw.js README.txt LICENSE THIRD-PARTY-NOTICES | sort | tr '\n' ' ')" ]] ||
  fail "$web.zip holds $page, not the files its service worker keeps ($(echo $kept)) and its texts"
# The page's size, whole and compressed, in KB, under the one bound the
# README states (twice) for every build.
read -r raw compressed < <(for file in $page; do
  [[ $file == *.* && $file != *.txt && $file != THIRD-PARTY-NOTICES ]] || continue
  echo "$(stat -c %s "$scratch/$web/$file") $(gzip -9c "$scratch/$web/$file" | wc -c)"
done | awk '{ raw += $1; compressed += $2 } END { printf "%.0f %.0f\n", raw / 1000, compressed / 1000 }')
bounds=$(tr '\n' ' ' <README.md | grep -o 'under [0-9]* KB, under [0-9]* KB compressed')
bound=$(sort -u <<<"$bounds")
[[ $(grep -c . <<<"$bounds") == 2 && $(grep -c . <<<"$bound") == 1 ]] ||
  fail "the README states the page's size otherwise than as one bound, in its web paragraph and its downloads: $bounds"
read -r raw_bound compressed_bound <<<"$(tr -cs '0-9' ' ' <<<"$bound")"
((raw < raw_bound && compressed < compressed_bound)) ||
  fail "the page is $raw KB, $compressed KB compressed: not $bound, as the README says"
echo "the page: $raw KB, $compressed KB compressed, $bound"
for_players "$scratch/$web/README.txt" "$scratch/$web/THIRD-PARTY-NOTICES" "Open index.html" \
  emscripten musl "LLVM Exception"
# The test command plays the page in the browsers in its other lane, as
# soon as it is here, and times it once everything else is done: it is left
# where it says.
if [[ -n ${LIFE_RELEASED_PAGE:-} ]]; then
  rm -rf "$LIFE_RELEASED_PAGE"
  mkdir -p "$(dirname "$LIFE_RELEASED_PAGE")"
  cp -r "$scratch/$web" "$LIFE_RELEASED_PAGE"
  echo "the page, for the test command to play in the browsers, in $LIFE_RELEASED_PAGE"
fi
# In Firefox: Chromium's accessibility tree, what a screen reader is given
# there, is read by the browser tests.
bash test/screen_reader_test.sh "$scratch/$web" firefox

section "a missing tool stops it, naming its package, before it builds anything"
rm -r "$tree/dist"
cp -r "$dist" "$tree/dist"
for hidden in zip:zip aarch64-linux-gnu-g++:g++-aarch64-linux-gnu; do
  tool=${hidden%%:*}
  package=${hidden#*:}
  bin="$scratch/without-$tool"
  mkdir "$bin"
  # Every program there is, but that one (the second of a name is refused).
  ln -s /usr/bin/* /bin/* "$bin/" 2>/dev/null || true
  rm "$bin/$tool"
  if (cd "$tree" && PATH="$bin" "$BASH" scripts/release >"$scratch/missing.log" 2>&1); then
    fail "scripts/release succeeded without $tool"
  fi
  grep -q "$package" "$scratch/missing.log" || fail "no word of $package: $(cat "$scratch/missing.log")"
  [[ ! -e "$tree/build-release-stage" ]] || fail "without $tool, something was built"
  (cd "$tree/dist" && sha256sum --check --quiet SHA256SUMS && [[ $(ls | wc -l) == 10 ]]) ||
    fail "a failed release touched dist/"
  echo "without $tool: $(tail -1 "$scratch/missing.log")"
done

section "a version with no changelog entry"
bumped="$scratch/bumped"
git clone -q "$PWD" "$bumped"
sed -i 's/^project(life VERSION [0-9.]*/project(life VERSION 9.9.9/' "$bumped/CMakeLists.txt"
git -C "$bumped" -c user.name=test -c user.email=test@example.org commit -qam "version 9.9.9"
# Only the configuring reads the changelog: the play build is compiled from
# the source tarball's sources, below.
(cd "$bumped" && cmake --preset default >/dev/null) ||
  fail "the play build's configuring failed for a version with no changelog entry"
[[ $(cat "$bumped/build/version.txt") == 9.9.9 ]] || fail "the play build is not version 9.9.9"
packaging=$(cd "$bumped/build" && ls -d debian CPack* *.gz 2>/dev/null || true)
[[ -z "$packaging" ]] || fail "the play build wrote packaging files: $packaging"
echo "the play build is set up for 9.9.9 and writes no packaging files"
if (cd "$bumped" && bash scripts/release >"$scratch/bumped.log" 2>&1); then
  fail "scripts/release made a release with no changelog entry"
fi
grep -q "CHANGELOG.md has no entry for version 9.9.9" "$scratch/bumped.log" ||
  fail "no word of the missing entry: $(tail "$scratch/bumped.log")"
echo "scripts/release refuses it: CHANGELOG.md has no entry for version 9.9.9"
# The release test fails there before Wine is started: a default Wine
# server that was running before must still be running after.
home="$scratch/home"
mkdir -p "$home/.wine"
HOME="$home" WINEPREFIX="$home/.wine" wineserver -f -p </dev/null >/dev/null 2>&1 &
default_server=$!
sleep 1
kill -0 "$default_server" || fail "the default Wine server did not start"
if (cd "$bumped" && HOME="$home" bash test/release_test.sh >"$scratch/bumped-test.log" 2>&1); then
  fail "the release test passed with no changelog entry"
fi
kill -0 "$default_server" 2>/dev/null || fail "the failed release test stopped the default Wine server"
echo "the failed release test left the default Wine server running"

section "the end-to-end tests, from the same commit"
# Those of this tree's own dev build where the tree is the commit itself.
tests_tree=$PWD
if [[ -n "$(git status --porcelain)" || ! -f build-dev/CMakeCache.txt ]]; then
  tests_tree="$scratch/the commit"
  git clone -q "$PWD" "$tests_tree"
  (cd "$tests_tree" && cmake --preset dev -DLIFE_BUILD_BENCHMARKS=OFF >/dev/null)
fi
cmake --build "$tests_tree/build-dev" --target life_end_to_end_tests >/dev/null
end_to_end="$tests_tree/build-dev/test/life_end_to_end_tests"
linux_program="$tests_tree/build-dev/life"
# plays PROGRAM [EMULATOR...]: starts the end-to-end tests against it, in
# two halves at once, beside the plays started before it; played waits for
# them all. Their pauses are busy waits of the player's time, not of the
# processor's work, so programs played together take as long as one. Under
# Wine, in the tests' Wine environment, those through pipes, not those on a
# terminal, to which Wine's console writes on its own account. The test
# that times the boards' pace, which a loaded machine moves, is left to
# test/released_pace.sh, played alone: each program is kept, with how it
# is run, in LIFE_RELEASED_PROGRAMS, where the test command plays it once
# both lanes are done; or else in this test's own folder, for its end.
programs_kept=${LIFE_RELEASED_PROGRAMS:-$scratch/programs}
kept_programs=0
playing=()          # each play's two shards
playing_program=()  # and its program
plays() {
  local program=$1 environment=() left_out=(EndToEnd.PlaysAWholeRunPromptByPrompt) log shards=()
  shift
  if [[ "${1:-}" == wine ]]; then
    environment=(bash test/wine.sh)
    left_out+=('Terminal.*')
  fi
  kept_programs=$((kept_programs + 1))
  local kept
  kept="$programs_kept/$kept_programs-$(basename "$program")"
  mkdir -p "$programs_kept"
  cp "$program" "$kept"
  printf '%s\t%s\t%s\n' "$kept" "${LIFE_CRLF:-0}" "$*" >>"$programs_kept/programs"
  log="$scratch/play-${#playing[@]}"
  for shard in 0 1; do
    GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=$shard LIFE_EMULATOR="$*" LIFE_PROGRAM="$program" \
      "${environment[@]}" "$end_to_end" --gtest_brief=1 \
      "--gtest_filter=-$(IFS=:; echo "${left_out[*]}")" >"$log-shard-$shard.log" 2>&1 &
    shards+=($!)
  done
  playing+=("${shards[*]}")
  playing_program+=("$program")
}
played() {
  local play shard status failed=()
  for play in "${!playing[@]}"; do
    status=0
    for shard in ${playing[play]}; do
      wait "$shard" || status=1
    done
    grep -hv '^Note: This is test shard' "$scratch/play-$play-shard-"{0,1}.log || true
    ((status == 0)) || failed+=("${playing_program[play]}")
  done
  playing=()
  playing_program=()
  ((${#failed[@]} == 0)) || fail "${failed[*]} failed the end-to-end tests"
}
# Each program under the emulator of the oldest processor its README row
# names: ARMv7 (a Raspberry Pi 2) for the armhf package, ARMv6 (a Pi Zero or
# Pi 1) for the program for any 32-bit ARM Linux.
declare -A qemu=([amd64]="" [x86_64]="" [arm64]=qemu-aarch64 [armhf]="qemu-arm -cpu cortex-a7"
  [arm]="qemu-arm -cpu arm1176")
declare -A machine=([amd64]=X86-64 [x86_64]=X86-64 [arm64]=AArch64 [armhf]=ARM [arm]=ARM)
# is_for PROGRAM ARCH: the program's headers name the processor.
is_for() {
  readelf -hW "$1" | grep -qE "Machine:[[:space:]]+(Advanced Micro Devices )?${machine[$2]}\$" ||
    fail "$1 is not for $2: $(readelf -hW "$1" | grep Machine:)"
}

section "the Debian packages"
debs=("$dist/life_${version}_"{amd64,arm64,armhf}.deb)
status=0
tags=$(lintian --fail-on error,warning "${debs[@]}" 2>"$scratch/lintian.log") || status=$?
[[ -z "$tags" && $status == 0 ]] ||
  fail "lintian (status $status):"$'\n'"$tags$(cat "$scratch/lintian.log")"
echo "lintian on the three packages: nothing to report"
for arch in amd64 arm64 armhf; do
  deb="$dist/life_${version}_$arch.deb"
  [[ "$(dpkg-deb -f "$deb" Architecture)" == "$arch" ]] || fail "$deb is not for $arch"
  [[ "$(dpkg-deb -f "$deb" Depends)" == *libc6* ]] || fail "$deb does not depend on libc6"
  echo "$(basename "$deb") depends on $(dpkg-deb -f "$deb" Depends)"
  root="$scratch/root-$arch"
  dpkg-deb -x "$deb" "$root"
  for file in usr/games/life usr/share/man/man6/life.6.gz usr/share/doc/life/copyright \
    usr/share/doc/life/changelog.gz usr/share/doc/life/README; do
    [[ -f "$root/$file" ]] || fail "the $arch package has no /$file"
  done
  for_players "$root/usr/share/doc/life/README" "$root/usr/share/doc/life/copyright" \
    "man 6 life" libc6 libstdc++6
  is_for "$root/usr/games/life" "$arch"
  # shellcheck disable=SC2086 # the emulator's words
  plays "$root/usr/games/life" ${qemu[$arch]}
done
played
# The armhf package's README row says that it needs ARMv7: on ARMv6 its
# program dies at its first instruction of ARMv7 (the shell's word of the
# signal is not shown).
status=0
{ qemu-arm -cpu arm1176 "$scratch/root-armhf/usr/games/life" </dev/null >/dev/null 2>&1; } 2>/dev/null ||
  status=$?
((status == 128 + 4)) || fail "the armhf package's program ended with status $status on ARMv6, not SIGILL"
echo "the armhf package's program is refused by ARMv6 (SIGILL), as its row says"
manual_date=$(date -u -d "@$(git log -1 --format=%ct)" +%F)
gzip -dc "$scratch/root-amd64/usr/share/man/man6/life.6.gz" | grep -q "^\.TH LIFE 6 $manual_date " ||
  fail "the manual page is not dated $manual_date, the commit's day"

section "the static programs"
screens=()
declare -A rebuilt_by=([x86_64]=release [arm64]=release-arm64 [arm]=release-armel)
for arch in x86_64 arm64 arm; do
  name="life-${version}-linux-$arch"
  contents=$(tar tzf "$dist/$name.tar.gz" | tr '\n' ' ')
  [[ "$contents" == "$name/ $name/LICENSE $name/README $name/THIRD-PARTY-NOTICES $name/life $name/life.6 " ]] ||
    fail "$name.tar.gz holds $contents"
  tar xzf "$dist/$name.tar.gz" -C "$scratch"
  for_players "$scratch/$name/README" "$scratch/$name/THIRD-PARTY-NOTICES" ./life \
    "GNU C Library" "GNU LESSER GENERAL PUBLIC LICENSE" "GCC RUNTIME LIBRARY EXCEPTION" \
    "cmake --preset ${rebuilt_by[$arch]} && cmake --build build-${rebuilt_by[$arch]}"
  program="$scratch/$name/life"
  ! readelf -dW "$program" | grep -q NEEDED || fail "$name/life needs shared libraries"
  is_for "$program" "$arch"
  # shellcheck disable=SC2086 # the emulator's words
  plays "$program" ${qemu[$arch]}
  # shellcheck disable=SC2086 # the emulator's words
  [[ $arch == x86_64 ]] || screens+=(-- ${qemu[$arch]} "$program")
done
# The program for any 32-bit ARM Linux on ARMv7 too.
screens+=(-- qemu-arm -cpu cortex-a7 "$scratch/life-${version}-linux-arm/life")
if ((EUID == 0)); then
  jail="$scratch/jail"
  mkdir "$jail"
  cp "$scratch/life-${version}-linux-x86_64/life" "$jail/"
  printf '3 1\n' | "$linux_program" >"$scratch/linux-game" &
  linux_game=$!
  game=$(printf '3 1\n' | chroot "$jail" /life) || fail "the static program failed in an empty root"
  wait "$linux_game" || fail "the Linux program failed to play 3 generations"
  [[ "$game" == "$(<"$scratch/linux-game")" ]] ||
    fail "the static program played otherwise in an empty root"
  echo "the x86_64 program played 3 generations in a root that holds nothing else"
else
  skip "release-empty-root" "not root, so the static program is not run in an empty root"
fi

section "the Windows zip, under Wine"
zip_contents=$(unzip -Z1 "$dist/life-${version}-win64.zip" | tr '\n' ' ')
[[ "$zip_contents" == "life.exe README.txt MANUAL.txt LICENSE.txt THIRD-PARTY-NOTICES.txt " ]] ||
  fail "the zip holds $zip_contents"
unzip -q "$dist/life-${version}-win64.zip" -d "$scratch/windows"
for text in README.txt MANUAL.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  ! grep -qv $'\r$' "$scratch/windows/$text" || fail "$text has a line without a CRLF end"
done
for_players "$scratch/windows/README.txt" "$scratch/windows/THIRD-PARTY-NOTICES.txt" \
  "Double-click life.exe" "mingw-w64 project" winpthreads "GCC RUNTIME LIBRARY EXCEPTION"
grep -qF "$(program_words speedPrompt)" "$scratch/windows/MANUAL.txt" ||
  fail "MANUAL.txt is not the manual page: $(head "$scratch/windows/MANUAL.txt")"
LIFE_CRLF=1 plays "$scratch/windows/life.exe" wine
echo "the static programs and life.exe, played end to end:"
played
# Started from a console: cmd's, in the program's folder.
screens+=(-- env -C "$scratch/windows" bash "$PWD/test/wine.sh" wine cmd /c life.exe)

section "the programs of other systems in a terminal, against the Linux program"
# Double-clicked, life.exe is alone on its console, as under Wine in a
# terminal: its last board stays, with a line below it that asks for Enter,
# until Enter is pressed. At once, beside the others.
in_terminal=(bash scripts/in-terminal --when "$(program_words countPrompt)" --keys '3 5' Enter)
"${in_terminal[@]}" --when 'Press Enter to close.' --keys Enter \
  -- env -C "$scratch/windows" bash "$PWD/test/wine.sh" wine life.exe >"$scratch/lone" 2>&1 &
lone=$!
"${in_terminal[@]}" -- "$linux_program" >"$scratch/linux"
bash test/terminal_screen_test.sh "$linux_program" "${screens[@]}"
wait "$lone" || fail "double-clicked, life.exe failed: $(cat "$scratch/lone")"
[[ "$(head -21 "$scratch/lone" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')" == "$(cat "$scratch/linux")" &&
  "$(sed -n 22p "$scratch/lone")" == "Press Enter to close." ]] ||
  fail "double-clicked, life.exe left another screen:"$'\n'"$(cat "$scratch/lone")"
echo "double-clicked, life.exe kept the Linux program's last board until Enter"

if [[ -z ${LIFE_RELEASED_PAGE:-} ]]; then
  section "the web page's zip, played in Chromium, Firefox and WebKit"
  bash test/web_test.sh "$linux_program" "$scratch/$web"
fi

section "the source tarball, built by the README's play command"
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

section "the same files made again under every variation, by reprotest"
wait "$reprotest" || { tail -40 "$scratch/reprotest.log"; fail "reprotest found a difference"; }
reprotest=""
grep -E 'reproduc' "$scratch/reprotest.log" | tail -2
echo "reprotest: the same files under every variation, in $((SECONDS - reprotest_started)) s"

# The test command times these alone once both its lanes are done.
if [[ -z ${LIFE_RELEASED_PAGE:-} || -z ${LIFE_RELEASED_PROGRAMS:-} ]]; then
  section "the game's pace, alone"
  [[ -n ${LIFE_RELEASED_PAGE:-} ]] || bash test/web_test.sh --pace "$linux_program" "$scratch/$web"
  [[ -n ${LIFE_RELEASED_PROGRAMS:-} ]] ||
    bash test/released_pace.sh "$tests_tree/build-dev" "$programs_kept/programs"
fi

echo "=== release: done in $((SECONDS - started)) s"
