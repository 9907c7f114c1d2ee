# shellcheck shell=bash
# shellcheck disable=SC2154 # folder, browser and braille: the test's own
# Sourced by the tests that play the page through a real screen reader
# (screen_reader_test.sh, braille_test.sh): Debian's Orca, reading the page
# in a browser (Firefox ESR, or Chromium) on a display of its own, and,
# where the test sets braille=true, brailling it to a braille display that
# the test plays (braille_display.py), through BRLTTY's Virtual driver and
# BrlAPI. Everything runs apart from the user's own desktop: an X server
# (Xvfb), a D-Bus session bus and the accessibility bus of its own, and
# speech-dispatcher, BRLTTY and Orca with settings of their own in a
# scratch home, speech-dispatcher's one voice writing what it is given to
# a file. test/README.md says how the pieces fit. The test sets, before it
# sources this: folder (the page's), browser (firefox or chromium) and
# braille (true or false); once sourced, the page is opened from the
# address bar as a player opens it. For the test:
#   spoken                  what Orca spoke, one text a line
#   said TEXT               whether Orca spoke it
#   spoken_since N, said_since N TEXT
#                           the same, from the Nth text spoken on
#   quiet                   whether Orca's log was still for a second
#   from_live_regions       what Orca spoke of the live regions' messages
#   described_as TEXT       whether the accessibility tree describes the
#                           answer so (the question being asked)
#   displayed               what the display shows now, a cell a character
#   press_display KEY       a key of the display pressed (the driver's word)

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
  spoken 2>/dev/null || true
  echo "--- what Orca made of the live regions' events, last:"
  grep -sE 'live region|LIVE REGIONS:|FLOOD|pruned' "$scratch/orca.log" | grep -v 'Flushing live' |
    cut -c1-160 | tail -12 || true
  # Whether a key sent was lost before Orca, or the focus it moves before
  # the browser told of it.
  echo "--- the keys Orca was given, and the objects it was told took the focus, last:"
  grep -sE "PROCESS ATSPI_KEY_PRESSED_EVENT|Queueing object:state-changed:focused" "$scratch/orca.log" |
    cut -c1-160 | tail -8 || true
  if [[ -s $scratch/shown ]]; then
    echo "--- what the braille display showed, last, and the lines Orca brailled:"
    tail -n 5 "$scratch/shown"
    grep -s "BRAILLE LINE:" "$scratch/orca.log" | cut -c1-160 | tail -5 || true
  fi
}

# One Orca at a time for a user, whatever session each speaks for: an Orca
# will not start beside another of the same user's, and one started with
# --replace kills every other, the user's own screen reader or another run's
# test among them. Runs of this test at once, from soaks or clones side by
# side, or in a root of scripts/in-debian, which shares the lock, take
# turns; the lock is let go as the script ends, its Orca gone.
exec {turn}>"${TMPDIR:-/tmp}/life-orca-$(id -u).lock"
flock -w 1800 "$turn" || fail "waited 30 minutes for another run's Orca to end"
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
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY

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

# The braille display, and BRLTTY driving it with its Virtual driver, no
# screen of its own and no speech, its BrlAPI on a free port of the
# loopback, for Orca, with no key asked for (auth=none); its settings, in
# the scratch home, those it starts with, the display's cursor shown as
# dots 7 and 8 under the cell at the caret.
start_braille() {
  local port=4101 number=0
  while (exec 3<>"/dev/tcp/127.0.0.1/$((port + number))") 2>/dev/null; do
    ((++number < 100)) || fail "no free port for BrlAPI on the loopback"
  done
  mkfifo "$scratch/keys"
  /usr/bin/python3 test/browsers/braille_display.py "$scratch/display.sock" "$DISPLAY_CELLS" \
    "$scratch/shown" "$scratch/keys" >"$scratch/display.log" 2>&1 &
  pids+=($!)
  until_true 10 "the braille display" test -S "$scratch/display.sock"
  BRLAPI_HOST=127.0.0.1:$number BRLAPI_AUTH=none
  brltty -n -e -l info -b vr -d "client:$scratch/display.sock" -x no -s no \
    -A "auth=none,host=$BRLAPI_HOST" -f /dev/null -U "$scratch" -W "$scratch" \
    -P "$scratch/brltty.pid" >"$scratch/brltty.log" 2>&1 &
  pids+=($!)
  until_true 20 "BRLTTY to drive the display" test -s "$scratch/shown"
}
DISPLAY_CELLS=40  # the commonest display's
BRLAPI_HOST="" BRLAPI_AUTH=""
# What the display shows now: its cells, one character each.
displayed() { tail -n 1 "$scratch/shown"; }
# A key of the display pressed: a command of BRLTTY's ("LnDn", "Route 5").
press_display() { echo "$1" >"$scratch/keys"; }

# Orca: speech on, braille on where a display is played (uncontracted,
# which shows braille patterns as the dots they are), and its debug log of
# what it speaks, written line by line.
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<CONF
{"general": {"enableSpeech": true, "enableBraille": $($braille && echo true || echo false),
             "enableContractedBraille": false, "enableBrailleMonitor": false,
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
! $braille || start_braille
export BRLAPI_HOST BRLAPI_AUTH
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
# Said where a screen reader was at a moment: what it spoke from a line of
# what it had spoken on.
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
    # the game's welcome, behind, is never spoken. None opens here. Nor
    # does the address bar's list of suggestions, which would open as the
    # page's address is typed and close as it is opened: where load makes
    # its closing late, after the page took the focus, Orca follows it
    # back to the address bar, and the page's next focus goes unspoken.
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
user_pref("browser.urlbar.maxRichResults", 0);
user_pref("browser.urlbar.suggest.topsites", false);
user_pref("browser.urlbar.suggest.history", false);
user_pref("browser.urlbar.suggest.bookmark", false);
user_pref("browser.urlbar.suggest.openpage", false);
user_pref("browser.urlbar.suggest.searches", false);
user_pref("browser.urlbar.suggest.engines", false);
user_pref("browser.urlbar.suggest.quicksuggest.sponsored", false);
user_pref("browser.urlbar.suggest.quicksuggest.nonsponsored", false);
PREFS
    firefox-esr --no-remote --profile "$scratch/profile" --new-window about:blank \
      >"$scratch/browser.log" 2>&1 &
    ;;
  chromium)
    # Chromium will not start as root without its sandbox turned off.
    as_root=()
    ((EUID != 0)) || as_root=(--no-sandbox)
    chromium "${as_root[@]}" --disable-gpu --no-first-run --disable-background-networking \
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
