#!/usr/bin/env bash
# The test command's two lanes (scripts/lanes.sh), run with stand-in parts:
# the second lane busy with a stand-in build that starts work of its own,
# the first lane ending in each of the ways a test command ends. However it
# ends, nothing the lanes started may still be running afterwards.
#   lanes_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'pkill -KILL -f "$scratch/" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# A build that starts a compiler of its own, as ninja does, each running
# until it is stopped.
cat >"$scratch/busy-build" <<'STANDIN'
#!/usr/bin/env bash
bash -c 'while :; do sleep 1; done' "$0-compiler" &
while :; do sleep 1; done
STANDIN
chmod +x "$scratch/busy-build"
running() { pgrep -f "$scratch/busy-build" >/dev/null; }

# CASE|HOW THE FIRST LANE ENDS|SIGNAL SENT TO THE TEST COMMAND|ITS STATUS
while IFS='|' read -r case first_lane signal expected_status; do
  cat >"$scratch/test-command" <<STANDIN
source "$source_dir/scripts/lanes.sh"
trap end_lanes EXIT
first_lane() { sleep 1; $first_lane; }
second_lane() { "$scratch/busy-build"; }
run_lanes first_lane second_lane "$scratch/second.log"
STANDIN
  # In a process group of its own, as a command started at a terminal is,
  # so that an interrupt is not ignored as it is by a command in the
  # background.
  set -m
  timeout 60 bash "$scratch/test-command" >"$scratch/log" 2>&1 &
  command=$!
  set +m
  for _ in $(seq 50); do
    ! running || break
    sleep 0.1
  done
  running || { echo "FAILED ($case): the stand-in build never started"; exit 1; }
  [[ -z $signal ]] || kill "-$signal" "$command"
  status=0
  wait "$command" || status=$?
  [[ $status == "$expected_status" ]] ||
    { echo "FAILED ($case): the test command ended with status $status, not $expected_status"; exit 1; }
  sleep 0.5
  if running; then
    echo "FAILED ($case): still running after the test command ended:"
    pgrep -af "$scratch/busy-build"
    exit 1
  fi
  echo "$case: status $status, and nothing left running"
done <<'CASES'
a part of the first lane fails|false||1
the test command is interrupted (Ctrl+C)|sleep 60|INT|130
the test command is terminated|sleep 60|TERM|143
the test command's terminal is closed|sleep 60|HUP|129
CASES
