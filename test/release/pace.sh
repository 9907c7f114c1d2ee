#!/usr/bin/env bash
# The boards' pace of every program the release ships, which the
# downloads' plays leave out: the end-to-end test that times a whole run,
# against each program make.sh listed, one at a time, under its emulator
# (Wine in the tests' Wine environment). Load would move it: the runner
# keeps it alone.
#   pace.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
while IFS=$'\t' read -r program crlf emulator; do
  environment=(env LIFE_PROGRAM="$program" LIFE_EMULATOR="$emulator")
  [[ $crlf == 0 ]] || environment+=(LIFE_CRLF=1)
  [[ $emulator != wine ]] || environment+=(bash test/shared/wine.sh)
  "${environment[@]}" "$end_to_end" --gtest_brief=1 \
    --gtest_filter=EndToEnd.PlaysAWholeRunPromptByPrompt </dev/null ||
    fail "$program ${emulator:+(under $emulator) }kept the boards from their pace"
  echo "$(basename "$program")${emulator:+ under $emulator}: the boards at their pace"
done <"$RELEASE/programs"
