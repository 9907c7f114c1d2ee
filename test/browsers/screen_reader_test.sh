#!/usr/bin/env bash
# The web page heard through a real screen reader: Debian's Orca, reading
# the page in a browser (Firefox ESR, or Chromium) on a display of its own,
# as a player at the keyboard explores the starting board at the count
# question (Tab to it, a cell to the right, R for its row), comes back to
# the answer (Shift+Tab), and plays a run of 30 generations, answered "30"
# and "x", an invalid speed, which takes three seconds. What the page gives
# Orca to speak, Orca must speak from the page's live regions, once each:
# the welcome, each question as the game asks it, the invalid-speed
# message and the end of the run with its count; and at least two
# generations of the run, each with the count of its board. The answer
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
started=$SECONDS

scratch=$(mktemp -d)
pids=()
# However it ends: everything it started, then its files.
finish() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
# When a check fails: what Orca spoke, and why a text was not spoken: what
# Orca made of the live regions' events (but the flush that each key
# makes), and whether it dropped events, its queue too long.
explain_failure() {
  echo "--- what Orca spoke:"
  cat "$scratch/spoken" 2>/dev/null || true
  echo "--- what Orca made of the live regions' events, last:"
  grep -sE 'live region|LIVE REGIONS:|FLOOD|pruned' "$scratch/orca.log" | grep -v 'Flushing live' |
    cut -c1-160 | tail -12 || true
  # Whether a key sent was lost before Orca, or the focus it moves before
  # the browser told of it.
  echo "--- the keys Orca was given, and the objects it was told took the focus, last:"
  grep -sE "PROCESS ATSPI_KEY_PRESSED_EVENT|Queueing object:state-changed:focused" "$scratch/orca.log" |
    cut -c1-160 | tail -8 || true
}

# One Orca at a time for a user, whatever session each speaks for: an Orca
# will not start beside another of the same user's, and one started with
# --replace kills every other, the user's own screen reader or another run's
# test among them. Runs of this test at once, from soaks or clones side by
# side, take turns; the lock is let go as the script ends, its Orca gone.
exec {turn}>"${TMPDIR:-/tmp}/life-orca-$(id -u).lock"
flock -w 600 "$turn" || fail "waited 10 minutes for another run's Orca to end"
! pgrep -u "$(id -u)" -x orca >/dev/null ||
  fail "an Orca of this user's is running, beside which the test's own cannot start"

export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_CACHE_HOME="$scratch/home/.cache"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME/orca"
chmod 700 "$XDG_RUNTIME_DIR"

# The display.
exec {display_fd}>"$scratch/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
until_true 20 "the X server" test -s "$scratch/display"
export DISPLAY=":$(cat "$scratch/display")"

# The session bus, and the accessibility bus, turned on for a screen reader.
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 &
pids+=($!)
status() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$1" '<true>' >/dev/null 2>&1
}
until_true 20 "the accessibility bus" status IsEnabled
status ScreenReaderEnabled
export GNOME_ACCESSIBILITY=1 NO_AT_BRIDGE=0

# Speech: speech-dispatcher's one output module appends each text to a file;
# its audio goes to ALSA's null device, without which it does not start.
printf 'pcm.!default { type null }\nctl.!default { type null }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$scratch/synthesized"
AddVoice "en" "MALE1" "en"
CONF

# Orca: speech on, braille off, and its debug log of what it speaks,
# written line by line.
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<CONF
{"general": {"enableSpeech": true, "enableBraille": false, "enableBrailleMonitor": false,
             "speechServerFactory": "speechdispatcherfactory", "enableTutorialMessages": false,
             "startingProfile": ["Default", "default"], "activeProfile": ["Default", "default"],
             "profile": ["Default", "default"]},
 "keybindings": {}, "pronunciations": {},
 "profiles": {"default": {"profile": ["Default", "default"]}}}
CONF
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'CONF'
import orca.debug
def flushed(write):
    def written(*args, **kwargs):
        write(*args, **kwargs)
        if orca.debug.debugFile:
            orca.debug.debugFile.flush()
    return written
# The function that writes a line: println in older releases, _print_text
# in newer ones, through which print_message and print_tokens write.
for name in ('println', '_print_text'):
    if hasattr(orca.debug, name):
        setattr(orca.debug, name, flushed(getattr(orca.debug, name)))
CONF
orca --debug-file="$scratch/orca.log" >"$scratch/orca.out" 2>&1 &
pids+=($!)
until_true 30 "Orca to start" grep -qs 'SPEECH OUTPUT' "$scratch/orca.log"

# What Orca speaks, one text a line: its log gives each text in quotes,
# then the voice (newer releases put a space between).
said_text="'\\(.*\\)' \\?{.*\$"
spoken() {
  sed -n "s/^.* - SPEECH OUTPUT: $said_text/\1/p" "$scratch/orca.log" >"$scratch/spoken"
  cat "$scratch/spoken"
}
said() { spoken | grep -qF -- "$1"; }
# Quiet: nothing new in Orca's log for a second.
quiet() {
  local before
  before=$(wc -l <"$scratch/orca.log")
  sleep 1
  [[ $(wc -l <"$scratch/orca.log") == "$before" ]]
}

# The browser, on an empty page; once Orca has read it and gone quiet, the
# game's page, opened from the address bar as a player opens it, and the
# keys once the count question has been spoken and Orca is quiet again.
case $browser in
  firefox)
    # A new profile opens pages of Firefox's own a moment after it starts:
    # its privacy notice, which this closed network answers with "Problem
    # loading page", opens in a tab of its own, in front. Where load makes
    # it late, it comes in front of the game's page, and Orca follows it:
    # the game's welcome, behind, is never spoken. None opens here.
    mkdir "$scratch/profile"
    cat >"$scratch/profile/user.js" <<'PREFS'
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.shell.checkDefaultBrowser", false);
PREFS
    firefox-esr --no-remote --profile "$scratch/profile" --new-window about:blank \
      >"$scratch/browser.log" 2>&1 &
    ;;
  chromium)
    chromium --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --force-renderer-accessibility \
      --user-data-dir="$scratch/profile" about:blank >"$scratch/browser.log" 2>&1 &
    ;;
  *) fail "no such browser: $browser" ;;
esac
pids+=($!)
window() { xdotool search --onlyvisible --class "$browser" 2>/dev/null | tail -1; }
has_window() { [[ -n $(window) ]]; }
until_true 60 "the browser's window" has_window
until_true 60 "Orca to be quiet" quiet
xdotool windowfocus --sync "$(window)"
xdotool key --delay 200 ctrl+l
xdotool type --delay 20 "file://$folder/index.html"
xdotool key Return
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
# Said where a screen reader was at a moment: what it spoke from a line of
# the log on.
spoken_since() { spoken | tail -n "+$(($1 + 1))"; }
said_since() { spoken_since "$1" | grep -qF -- "$2"; }
# Spoken from the page's live regions, one text a line: what Orca spoke
# as it presented a live region's message, not as the focus moved or a
# field's description changed.
from_live_regions() {
  sed -n "/^ *vvvvv PRESENT LIVE REGION MESSAGE/,/^ *\^\^\^\^\^ PRESENT LIVE REGION MESSAGE/ \
    s/^.* - SPEECH OUTPUT: $said_text/\1/p" "$scratch/orca.log"
}
# The answer's description, as the accessibility tree gives it to a screen
# reader: the question being asked, which the page puts there. Read by
# Debian's own Python, which has pyatspi, whatever python3 comes first.
answer_name=$(sed -n 's/.*id="answer" aria-label="\([^"]*\)".*/\1/p' "$folder/index.html")
[[ -n $answer_name ]] || fail "no answer named in $folder/index.html"
described_as() {
  [[ $(/usr/bin/python3 test/browsers/accessible_description.py "$browser" "$answer_name") == "$1" ]]
}
until_true 60 "the welcome to be spoken" said "$welcome"
until_true 30 "the count question to be spoken" said "$count_question"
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
for words in "$welcome" "$count_question" "$speed_question" "$invalid_speed" "$ended"; do
  times=$(grep -cF -- "$words" "$scratch/live" || true)
  [[ $times == 1 ]] || fail "\"$words\" spoken from the live regions $times times, not once"
done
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
echo "Orca in $browser spoke from the live regions the welcome, both questions, the" \
  "invalid-speed message and the end once each, and ${heard[*]}; a cell and its neighbour," \
  "a row, and the question again back in the answer, described by each question in turn;" \
  "and no board, in $((SECONDS - started)) s"
