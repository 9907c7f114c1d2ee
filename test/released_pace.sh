#!/usr/bin/env bash
# The boards' pace of every program the release ships, which the release
# test's plays leave out (release_test.sh), timed alone: by the test command
# once its lanes are done, or by the release test at its end where it runs
# on its own. The end-to-end test that times a whole run, against each
# program the list names, one at a time, under its emulator (Wine in the
# tests' Wine environment).
#   released_pace.sh DEV_BUILD LIST
# LIST: a line for each program: its path, 1 where it ends its lines as
# Windows does (else 0), and the words of its emulator, separated by tabs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/helpers.sh
end_to_end=$(realpath "$1")/test/life_end_to_end_tests
while IFS=$'\t' read -r program crlf emulator; do
  environment=(env LIFE_PROGRAM="$program" LIFE_EMULATOR="$emulator")
  [[ $crlf == 0 ]] || environment+=(LIFE_CRLF=1)
  [[ $emulator != wine ]] || environment+=(bash test/wine.sh)
  "${environment[@]}" "$end_to_end" --gtest_brief=1 \
    --gtest_filter=EndToEnd.PlaysAWholeRunPromptByPrompt </dev/null ||
    fail "$program ${emulator:+(under $emulator) }kept the boards from their pace"
  echo "$(basename "$program")${emulator:+ under $emulator}: the boards at their pace"
done <"$2"
