# shellcheck shell=bash
# Sourced by the release's tests: where make.sh left the release made from
# the commit, and the checks that more than one download's test makes.
#   RELEASE            the folder make.sh made (its first argument)
#   dist, version      the release's files, and its version
#   unpacked           where make.sh unpacked each download
#   end_to_end         the end-to-end tests built from the same commit
#   linux_program      and the Linux program built beside them
#   for_players README NOTICES START [NOTICE...]
#                      a download's README for players says the two
#                      questions as the game asks them, how to stop a run
#                      and how to start it on its system (START), and
#                      nothing for developers; its notices name each NOTICE.
#   is_for PROGRAM ARCH
#                      the program's headers name the processor.
#   plays PROGRAM [EMULATOR...], then played
#                      the end-to-end tests against each program, two
#                      halves of each at once and every program at once:
#                      their pauses are busy waits of the player's time, so
#                      programs played together take as long as one. Under
#                      Wine, in the tests' Wine environment, those through
#                      pipes, not those on a terminal, to which Wine's
#                      console writes on its own account. The test that
#                      times the boards' pace, which load moves, is left to
#                      pace.sh, which the runner keeps alone.
#   emulator PROGRAM   the words of the emulator make.sh lists the program
#                      with, in RELEASE/programs.
RELEASE=$(realpath "$1")
cd "$(dirname "${BASH_SOURCE[0]}")/../.." || exit
source scripts/lib/helpers.sh
# shellcheck disable=SC2034 # for the tests that source this
dist=$RELEASE/first/source-root/dist
# shellcheck disable=SC2034 # for the tests that source this
unpacked=$RELEASE/unpacked
# shellcheck disable=SC2034 # for the tests that source this
version=$(<"$RELEASE/version")
end_to_end=$(<"$RELEASE/end_to_end")
# shellcheck disable=SC2034 # for the tests that source this
linux_program=$(<"$RELEASE/linux_program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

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

# shipped KIND: each download of that kind as scripts/release listed it in
# dist.tsv, beside dist/: by tabs, its file, kind, processor, ELF machine,
# preset, emulator (- for none), line ends and program.
shipped() {
  awk -F'\t' -v kind="$1" '$2 == kind' "$RELEASE/dist.tsv"
}
# shipped_as KIND PROCESSOR FIELD: a field, by its number, of the download
# of that kind for that processor.
shipped_as() {
  shipped "$1" | awk -F'\t' -v processor="$2" -v field="$3" '$3 == processor { print $field }'
}

is_for() {
  local machine
  machine=$(awk -F'\t' -v processor="$2" '$3 == processor { print $4; exit }' "$RELEASE/dist.tsv")
  readelf -hW "$1" | grep -qE "Machine:[[:space:]]+(Advanced Micro Devices )?$machine\$" ||
    fail "$1 is not for $2: $(readelf -hW "$1" | grep Machine:)"
}

emulator() {
  awk -F'\t' -v program="$1" '$1 == program { print $3 }' "$RELEASE/programs"
}

playing=()          # each play's two shards
playing_program=()  # and its program
plays() {
  local program=$1 environment=() left_out=(EndToEnd.PlaysAWholeRunPromptByPrompt) log shards=()
  shift
  if [[ "${1:-}" == wine ]]; then
    environment=(bash test/shared/wine.sh)
    left_out+=('Terminal.*')
  fi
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
  echo "played end to end"
}
