#!/usr/bin/env bash
# Plays one short run in a real terminal (tmux, 80 by 30) with a reference
# program and with each other program given, all at once, answering "3 5"
# at the keyboard, and compares the screens they leave: a program built for
# another platform, run under an emulator, must leave the very screen the
# reference program does.
#   terminal_screen_test.sh REFERENCE_PROGRAM -- PROGRAM [EMULATOR...] [-- PROGRAM [EMULATOR...]]...
set -euo pipefail

# A tmux server of this test's own, which no other tmux session shares.
socket="life-screen-$$"
tmux() { command tmux -L "$socket" "$@"; }

# Runs the command given as words, each quoted for tmux's shell.
screen_after_run() {
  local command session="life-screen-$$-$RANDOM"
  command=$(printf '%q ' "$@")
  tmux new-session -d -s "$session" -x 80 -y 30 \
    "$command; echo \"life ended with status \$?\"; sleep 60"
  local seen=""
  for _ in $(seq 300); do
    seen=$(tmux capture-pane -p -t "$session")
    grep -q 'How many times?' <<<"$seen" && break
    sleep 0.1
  done
  tmux send-keys -t "$session" "3 5" Enter
  for _ in $(seq 300); do
    seen=$(tmux capture-pane -p -t "$session")
    grep -q 'life ended with status' <<<"$seen" && break
    sleep 0.1
  done
  tmux kill-session -t "$session"
  printf '%s\n' "$seen"
}

# Every run at once, each screen kept in a file of its own.
scratch=$(mktemp -d)
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
screen_after_run "$1" >"$scratch/reference" &
shift
programs=()
while (($# > 0)); do
  [[ $1 != -- ]] || shift
  program=$1
  shift
  emulator=()
  while (($# > 0)) && [[ $1 != -- ]]; do
    emulator+=("$1")
    shift
  done
  programs+=("${emulator[*]} $program")
  screen_after_run "${emulator[@]}" "$program" >"$scratch/${#programs[@]}" &
done
wait

reference=$(cat "$scratch/reference")
grep -q 'life ended with status 0' <<<"$reference" || {
  echo "FAILED: the reference run did not end with status 0:"
  printf '%s\n' "$reference"
  exit 1
}
echo "the reference screen in a terminal, with status 0:"
printf '%s\n' "$reference" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
for number in "${!programs[@]}"; do
  screen=$(cat "$scratch/$((number + 1))")
  if [[ "$screen" != "$reference" ]]; then
    echo "FAILED: the screens differ (reference, then ${programs[$number]}):"
    diff <(printf '%s\n' "$reference") <(printf '%s\n' "$screen") || true
    exit 1
  fi
  echo "the same screen from ${programs[$number]}"
done
