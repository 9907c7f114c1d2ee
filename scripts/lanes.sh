# Sourced by scripts/test: two lanes of work at once, one for each core, each
# in a process group of its own, so that when the test command ends, however
# it ends (a failed part, Ctrl+C, a termination), everything the lanes
# started ends with them: builds, emulators, browsers, fuzzers.
#   run_lanes FIRST SECOND LOG   runs the functions FIRST and SECOND at once:
#                                FIRST's output as it comes, SECOND's kept in
#                                LOG and shown once FIRST is done. When FIRST
#                                fails, SECOND is stopped at once, its output
#                                up to there shown, and run_lanes fails; else
#                                it fails as SECOND does.
#                                The functions must return their failures
#                                themselves: where run_lanes is a condition,
#                                as in `if ! run_lanes ...`, the shell's -e
#                                is not in force in them.
#   end_lanes                    ends both lanes and all they started; for
#                                the caller's EXIT trap.
#   lane_done NAME               says, in the folder LIFE_LANE_SIGNALS
#                                names, that a lane's work NAME is done, for
#                                the other lane to wait for;
#   wait_for_lane NAME           waits until it is. A lane that fails before
#                                saying so is ended with the other, by
#                                run_lanes.

life_lanes=()

lane_done() {
  touch "$LIFE_LANE_SIGNALS/$1"
}

wait_for_lane() {
  until [[ -e "$LIFE_LANE_SIGNALS/$1" ]]; do
    sleep 1
  done
}

run_lanes() {
  local first=$1 second=$2 log=$3 status=0
  # A signal ends the wait at once, so that the caller's EXIT trap runs; a
  # second one (Ctrl+C pressed twice, or one sent to the whole process
  # group) must not cut that short.
  trap 'trap "" INT TERM HUP; exit 130' INT
  trap 'trap "" INT TERM HUP; exit 143' TERM
  trap 'trap "" INT TERM HUP; exit 129' HUP
  set -m
  "$second" >"$log" 2>&1 &
  life_lanes+=($!)
  "$first" &
  life_lanes+=($!)
  set +m
  if ! wait "${life_lanes[1]}"; then
    end_lanes
    wait "${life_lanes[0]}" || true
    echo "=== the second lane, stopped because the first failed:"
    cat "$log"
    return 1
  fi
  wait "${life_lanes[0]}" || status=$?
  cat "$log"
  return "$status"
}

end_lanes() {
  local lane
  trap '' INT TERM HUP  # nor a signal, however it ends
  for lane in "${life_lanes[@]}"; do
    kill -TERM -- "-$lane" 2>/dev/null || true
  done
}
