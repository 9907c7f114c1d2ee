#!/usr/bin/env bash
# Plays one short run in a real terminal (scripts/in-terminal, 80 by 24)
# with a reference command and with each other command given, all at once,
# answering "3 5" at the keyboard, and compares the screens they leave and
# their statuses: a program built for another platform, run under an
# emulator, must leave the very screen the reference program does.
#   terminal_screen_test.sh REFERENCE_COMMAND... [-- COMMAND...]...
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/helpers.sh"
in_terminal="$(dirname "$0")/../../scripts/in-terminal"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

commands=()
# Each run at once, its screen and status kept in files of their own.
while (($# > 0)); do
  command=()
  while (($# > 0)) && [[ $1 != -- ]]; do
    command+=("$1")
    shift
  done
  (($# == 0)) || shift
  number=${#commands[@]}
  commands+=("${command[*]}")
  (bash "$in_terminal" --when "$(program_words countPrompt)" --keys '3 5' Enter -- "${command[@]}" \
    >"$scratch/$number" 2>&1; echo $? >"$scratch/$number.status") &
done
wait

[[ $(cat "$scratch/0.status") == 0 ]] || {
  echo "FAILED: the reference run ended with status $(cat "$scratch/0.status"):"
  cat "$scratch/0"
  exit 1
}
echo "the reference screen in a terminal, with status 0:"
cat "$scratch/0"
for ((number = 1; number < ${#commands[@]}; ++number)); do
  if ! cmp -s "$scratch/0" "$scratch/$number" || [[ $(cat "$scratch/$number.status") != 0 ]]; then
    echo "FAILED: ${commands[$number]} ended with status $(cat "$scratch/$number.status")" \
      "and left another screen (reference, then it):"
    diff "$scratch/0" "$scratch/$number" || true
    exit 1
  fi
  echo "the same screen and status from ${commands[$number]}"
done
