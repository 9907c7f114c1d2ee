# shellcheck shell=bash
# Sourced by the scripts and the shell tests: the helpers they share.
#   fail MESSAGE...       says, on standard error, "FAILED: MESSAGE" (or the
#                         script's failure_prefix, where it sets one, for
#                         FAILED), after what the script's explain_failure
#                         shows, where it defines one; then exits 1.
#   until_true SECONDS WHAT COMMAND...
#                         runs the command every tenth of a second until it
#                         succeeds; after SECONDS, fails, saying that it
#                         waited for WHAT.
#   compiled FIELD COMPILE_COMMANDS FOLDER
#                         the FIELD, file or command, of each entry of a
#                         build's compile_commands.json whose file is in
#                         FOLDER.
#   program_words NAME    one of the program's texts, from
#                         src/program_text.json (welcome, countPrompt,
#                         speedPrompt or invalidSpeed), as a screen shows
#                         it: without the spaces and line ends around it.

life_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

fail() {
  if declare -F explain_failure >/dev/null; then
    explain_failure >&2 || true
  fi
  echo "${failure_prefix:-FAILED}: $*" >&2
  exit 1
}

until_true() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  fail "waited $seconds s for $what"
}

compiled() {
  python3 -c '
import json, os, sys
field, commands, folder = sys.argv[1:]
for entry in json.load(open(commands)):
    if entry["file"].startswith(os.path.join(folder, "")):
        print(entry[field])' "$@"
}

program_words() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]].strip())' \
    "$life_source_dir/src/program_text.json" "$1"
}
