#!/usr/bin/env bash
# The web page heard through a real screen reader: Debian's Orca, reading
# the page in a browser (Firefox ESR, or Chromium) on a display of its own,
# as a player at the keyboard explores the starting board at the count
# question (Tab to it, a cell to the right, R for its row), comes back to
# the answer (Shift+Tab), and plays a run of 30 generations, answered "30"
# and "x", an invalid speed, which takes three seconds. What the page gives
# Orca to speak, Orca must speak from the page's live regions, once each:
# each question as the game asks it, the invalid-speed message and the end
# of the run with its count; and at least two generations of the run, each
# with the count of its board. The welcome at most once: Orca 48 empties
# its queue of what live regions said as Firefox tells it the page has
# loaded, which a loaded machine makes late, after the welcome, an order
# the page cannot set (web/accessibility.md). The answer
# is described by the question being asked, as the accessibility tree
# gives it to a screen reader: the count question, then the speed question
# once the count is answered; and Orca says it as the player comes back to
# the answer. Orca must speak the cells' rows, columns and states, the
# row's runs of live cells, and never a line of a board. Whether Orca
# speaks a description again as it changes in the field in focus is
# Orca's choice and the browser's, by the order of events that the page
# cannot set: not checked.
# Everything runs apart from the user's own desktop: an X server
# (Xvfb), a D-Bus session bus and the accessibility bus of its own, and
# speech-dispatcher and Orca with settings of their own in a scratch home,
# speech-dispatcher's one voice writing what it is given to a file.
# test/README.md says how the pieces fit. Skipped, saying so, where a tool
# is missing.
#   screen_reader_test.sh FOLDER [firefox|chromium]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/tools.sh
source scripts/lib/helpers.sh
need screen-reader || exit 77
folder=$(realpath "$1")
browser=${2:-firefox}
braille=false
started=$SECONDS

source test/browsers/orca_session.sh
welcome=$(program_words welcome)
welcome=${welcome%%$'\n'*}  # its first line
count_question=$(program_words countPrompt)
speed_question=$(program_words speedPrompt)
invalid_speed=$(program_words invalidSpeed)
# The cells alive in each generation from the starting line (10 in the
# starting line, 24 in the block it grows into, ...), the board repeating
# every 15 generations from the second: stated here, as the board's count
# in each announcement is what is checked.
populations=(10 24 18 40 18 18 20 28 20 20 22 18 22 20 16 12 22)
alive_in() { echo "${populations[$(($1 < 17 ? $1 : 2 + ($1 - 2) % 15))]}"; }
until_true 60 "the count question to be spoken" said "$count_question"
until_true 30 "the answer to be described by the count question" described_as "$count_question"
until_true 30 "Orca to be quiet" quiet

# The starting board, explored at the question: Tab to it, a cell to the
# right, its row; then back to the answer, which says what it answers.
xdotool key Tab
until_true 30 "the cell in focus to be spoken" said "row 10, column 30, alive"
until_true 30 "Orca to be quiet" quiet
xdotool key Right
until_true 30 "the next cell to be spoken" said "row 10, column 31, alive"
until_true 30 "Orca to be quiet" quiet
xdotool key r
until_true 30 "the row to be spoken" said "row 10: alive in columns 25 to 34"
until_true 30 "Orca to be quiet" quiet
before=$(spoken | wc -l)
xdotool key shift+Tab
until_true 30 "the answer to say its question" said_since "$before" "$count_question"
until_true 30 "Orca to be quiet" quiet

# A run of 30 generations at speed 10, 3 seconds, with an invalid speed.
xdotool type --delay 150 30
xdotool key Return
until_true 30 "the speed question to be spoken" said "$speed_question"
until_true 30 "the answer to be described by the speed question" described_as "$speed_question"
until_true 30 "Orca to be quiet" quiet
before=$(spoken | wc -l)
xdotool type --delay 150 x
xdotool key Return
ended="The run has ended after 30 generations, with $(alive_in 30) cells alive."
until_true 30 "the end to be spoken" said "$ended"
until_true 30 "Orca to be quiet" quiet

spoken >/dev/null
from_live_regions >"$scratch/live"
for words in "$count_question" "$speed_question" "$invalid_speed" "$ended"; do
  times=$(grep -cF -- "$words" "$scratch/live" || true)
  [[ $times == 1 ]] || fail "\"$words\" spoken from the live regions $times times, not once"
done
welcomed=$(grep -cF -- "$welcome" "$scratch/live" || true)
((welcomed <= 1)) || fail "the welcome spoken from the live regions $welcomed times"
mapfile -t heard < <(spoken_since "$before" | grep -oE 'Generation [0-9]+: [0-9]+ cells? alive')
((${#heard[@]} >= 2)) || fail "fewer than two generations heard in the run: ${heard[*]}"
for words in "${heard[@]}"; do
  read -r generation alive < <(tr -cs '0-9' ' ' <<<"$words"; echo)
  [[ $alive == "$(alive_in "$generation")" ]] ||
    fail "\"$words\": generation $generation has $(alive_in "$generation") cells alive"
done
! grep -q 'Problem loading page' "$scratch/spoken" ||
  fail "a page of the browser's own opened beside the game's"
! grep -q '#' "$scratch/spoken" || fail "a board spoken: $(grep '#' "$scratch/spoken" | head -3)"
echo "Orca in $browser spoke from the live regions the welcome $welcomed time(s), both questions, the" \
  "invalid-speed message and the end once each, and ${heard[*]}; a cell and its neighbour," \
  "a row, and the question again back in the answer, described by each question in turn;" \
  "and no board, in $((SECONDS - started)) s"
