#!/usr/bin/env bash
# Runs a command in a real terminal (a tmux session of its own, 80 by 24),
# for a program that needs a console of its own there, such as a Windows
# program under Wine: prints what it wrote, and ends with its status.
#   in_terminal.sh COMMAND [ARGUMENT...]
set -euo pipefail
scratch=$(mktemp -d)
socket="life-terminal-$$"
tmux() { command tmux -L "$socket" "$@"; }
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT

command=$(printf '%q ' "$@")
tmux new-session -d -x 80 -y 24 \
  "$command >$(printf '%q' "$scratch/output") 2>&1; echo \$? >$(printf '%q' "$scratch/status")"
for _ in $(seq 1200); do
  [[ -s "$scratch/status" ]] && break
  sleep 0.1
done
cat "$scratch/output"
[[ -s "$scratch/status" ]] || { echo "FAILED: still running after two minutes"; exit 1; }
exit "$(cat "$scratch/status")"
