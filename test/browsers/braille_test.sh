#!/usr/bin/env bash
# The web page read on a braille display, through a real screen reader:
# Debian's Orca brailling the page in a browser (Firefox ESR, or Chromium)
# to BRLTTY, through BrlAPI, and BRLTTY's Virtual driver driving a display
# of 40 cells that this test plays (braille_display.py), whose cells it
# reads as dots, the display's cursor shown as BRLTTY shows it. A player at
# the count question goes to the board (Tab) and turns braille on (B):
# Orca says so. One Tab on, the display shows the starting board's first
# line, and each of its five lines in turn as the player moves down (Down);
# then, on the third line, the player answers 100 generations at speed 10,
# goes back to the braille board, and the line on the display changes as
# the run is drawn, in silence (Orca speaks no braille of it, nor any
# generation: the page's announcements wait, which Orca would show on the
# display in the board's place); once the run
# has ended, the display shows the last board, each of its five lines in
# turn. At every step the display's cursor (dots 7 and 8) is on the line's
# number alone, and the line's 30 cells follow it exactly: the board cells'
# dots are never hidden. The boards are the release's Linux program's, in
# braille as the page makes them (braille_boards.mjs). Skipped, saying so,
# where a tool is missing.
#   braille_test.sh FOLDER LINUX_PROGRAM [firefox|chromium]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/tools.sh
source scripts/lib/helpers.sh
need screen-reader braille || exit 77
folder=$(realpath "$1")
program=$(realpath "$2")
browser=${3:-firefox}
braille=true
started=$SECONDS
generations=100

# The boards of a run, each as its five lines of braille cells.
mapfile -t boards < <(printf '%s 1\n' "$generations" | "$program" | node test/browsers/braille_boards.mjs)
((${#boards[@]} == generations + 1)) || fail "the program drew ${#boards[@]} boards"
line_of() { # BOARD LINE: that line's cells
  cut -f "$2" <<<"${boards[$1]}"
}

source test/browsers/orca_session.sh

# Where the display shows a line of the braille board: the cursor on the
# line's number alone, then a blank, then the line's cells. Prints those
# cells; fails where the display shows no such line.
shown_line() { # [CONTENT]
  /usr/bin/python3 - "${1:-$(displayed)}" <<'SHOWN'
import sys
shown = sys.argv[1]
CURSOR = 0xC0  # dots 7 and 8, which BRLTTY raises under the caret
for at, cell in enumerate(shown[:-31]):
    pattern = ord(cell) - 0x2800
    # A digit, whose dots are its own and the cursor's, then a blank.
    if pattern & CURSOR == CURSOR and pattern & ~CURSOR and shown[at + 1] == '\u2800':
        print(shown[at + 2:at + 32])
        sys.exit(0)
sys.exit(1)
SHOWN
}
# Whether the display shows a line of a board, as above, every cell exact.
on_display() { # CELLS
  [[ $(shown_line) == "$1" ]]
}
shows_a_line() { shown_line >/dev/null; }
read_board() { # BOARD WHAT: each line, from the first, the player moving down
  local line
  for line in 1 2 3 4 5; do
    until_true 30 "line $line of $2 on the display" on_display "$(line_of "$1" "$line")"
    ((line == 5)) || xdotool key Down
  done
}

# The count question asked, as the accessibility tree has it: the answer
# described by it (the page's own part, whatever Orca has spoken yet).
count_question=$(program_words countPrompt)
until_true 60 "the count question to be asked" described_as "$count_question"
until_true 30 "Orca to be quiet" quiet

# The starting board, at the question: braille turned on from the board,
# one Tab on, and read line by line.
xdotool key Tab
until_true 30 "the cell in focus to be spoken" said "row 10, column 30, alive"
until_true 30 "Orca to be quiet" quiet
xdotool key b
until_true 30 "braille to be said on" said "Braille on"
until_true 30 "Orca to be quiet" quiet
xdotool key Tab
read_board 0 "the starting board"
xdotool key Up Up
until_true 30 "line 3 of the starting board on the display" on_display "$(line_of 0 3)"

# A run, answered from the answer, two Shift+Tabs back; the braille board
# two Tabs on again, its line where the player left it.
until_true 30 "Orca to be quiet" quiet
# A key at a time, each once Orca has said where it went, as a player
# presses them: Orca 48 passes over a focus that moves on at once.
before=$(spoken | wc -l)
xdotool key shift+Tab
until_true 30 "the board's cell to be spoken" said_since "$before" "row 10, column 30"
before=$(spoken | wc -l)
xdotool key shift+Tab
until_true 30 "the answer to say its question" said_since "$before" "$count_question"
xdotool type --delay 100 "$generations 10"
spoken_from=$(spoken | wc -l)
from=$(wc -l <"$scratch/shown")
before=$(spoken | wc -l)
xdotool key Return Tab
until_true 30 "the board's cell to be spoken" said_since "$before" "row 10, column 30"
xdotool key Tab
until_true 30 "the braille board on the display" shows_a_line
ended="The run has ended after $generations generations"
until_true 60 "the end to be spoken" said "$ended"
until_true 30 "line 3 of the last board on the display" on_display "$(line_of "$generations" 3)"
# Every line of the braille board the display showed since, in turn, one
# each; it shows other things too (the answer, the board's cell, the end of
# the run, which Orca shows for a while), which have no line's number with
# the cursor on it. Where the cursor is, the line-by-line reads hold.
mapfile -t seen < <(tail -n "+$((from + 1))" "$scratch/shown" | while read -r content; do
  shown_line "$content" || true
done | uniq)
run_lines=$(for board in $(seq 0 "$generations"); do line_of "$board" 3; done)
for cells in "${seen[@]}"; do
  grep -qxF -- "$cells" <<<"$run_lines" || fail "the display showed no line 3 of the run: $cells"
done
((${#seen[@]} >= 3)) || fail "line 3 changed only $((${#seen[@]} - 1)) times as the run was drawn"
# Silence as the display refreshed: no braille spoken from the answer on,
# until the end, but the line Orca speaks as the braille board takes the
# focus (as it speaks any text there: Orca 43 with the board's name, Orca
# 48 in Chromium without).
braille_spoken=$(spoken | tail -n "+$((spoken_from + 1))" | LC_ALL=C grep $'\xe2[\xa0-\xa3]' || true)
(($(grep -c . <<<"$braille_spoken") <= 1)) || fail "braille spoken as the run was drawn: $braille_spoken"
named=$(spoken | tail -n "+$((spoken_from + 1))" | grep -c "board in braille" || true)
((named <= 1)) || fail "the braille board's name spoken $named times as the run was drawn"

# The last board, line by line.
xdotool key Home
read_board "$generations" "the last board"
echo "The display in $browser showed the starting board's five lines, line 3 in" \
  "${#seen[@]} states as the run was drawn, and the last board's five lines, the cursor" \
  "on each line's number, in $((SECONDS - started)) s"
