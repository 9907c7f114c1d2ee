#!/usr/bin/env bash
# The test command itself, scripts/test with its lanes, run in a tree where
# its parts are stand-ins: the build tools, the prerequisites and the
# release test. The second lane's sanitizer build is busy, with a compiler of
# its own, whenever the first lane ends, in each of the ways a test command
# ends: a failing part, Ctrl+C, a termination, its terminal closed. Each time
# it must end with that failure, never with "every part passed", run nothing
# after a failed part, and leave nothing running and no temporary file; when
# a part fails, the output of both lanes is shown.
#   lanes_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'pkill -KILL -f "$scratch/" 2>/dev/null || true; rm -rf "$scratch"' EXIT

tree="$scratch/tree"
mkdir -p "$tree/scripts" "$tree/test" "$scratch/bin"
cp "$source_dir/scripts/test" "$source_dir/scripts/lanes.sh" "$tree/scripts/"
# Everything the parts need is there already.
echo 'need() { return 0; }' >"$tree/scripts/tools.sh"
echo 'exit 0' >"$tree/scripts/prerequisites"
echo 'exit 0' >"$tree/test/wine.sh"
echo 'exit 0' >"$tree/scripts/npm-packages"
echo 'exit 0' >"$tree/scripts/build-web"
# Work that runs until it is stopped, named so that it can be found.
busy() { echo "bash -c 'while :; do sleep 1; done' \"$scratch/$1\""; }
# (Its mark is named apart from the work, which is looked for by name.)
cat >"$tree/test/release_test.sh" <<STANDIN
touch "$scratch/ran-the-release-test"
$(busy release-test)
STANDIN
# The dev suite fails, where it is to, once the sanitizer build is busy.
cat >"$scratch/bin/cmake" <<STANDIN
#!/usr/bin/env bash
case "\$*" in
  "--preset dev"*)
    for _ in \$(seq 100); do
      pgrep -f "$scratch/sanitizer-compiler" >/dev/null && break
      sleep 0.1
    done
    [[ ! -e "$scratch/dev-fails" ]] ;;
  "--build build-sanitize") $(busy sanitizer-compiler) & $(busy sanitizer-build) ;;
esac
STANDIN
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/ctest"
chmod +x "$scratch/bin/"*
running() { pgrep -f "$scratch/$1" >/dev/null; }

# CASE|DOES THE DEV SUITE FAIL|SIGNAL SENT WHEN ALL IS BUSY|ITS STATUS
while IFS='|' read -r case dev_fails signal expected_status; do
  rm -f "$scratch/dev-fails" "$scratch/ran-the-release-test"
  [[ $dev_fails == no ]] || touch "$scratch/dev-fails"
  # In a process group of its own, as a command started at a terminal is,
  # so that an interrupt is not ignored as it is by a command in the
  # background.
  set -m
  mkdir -p "$scratch/tmp"
  TMPDIR="$scratch/tmp" PATH="$scratch/bin:$PATH" timeout 60 bash "$tree/scripts/test" \
    >"$scratch/log" 2>&1 &
  command=$!
  set +m
  if [[ -n $signal ]]; then
    for _ in $(seq 100); do
      running sanitizer-compiler && running release-test && break
      sleep 0.1
    done
    running sanitizer-compiler && running release-test ||
      { echo "FAILED ($case): the lanes never got busy"; exit 1; }
    kill "-$signal" "$command"
  fi
  status=0
  wait "$command" || status=$?
  if [[ $status != "$expected_status" ]] || grep -q "every part passed" "$scratch/log"; then
    echo "FAILED ($case): the test command ended with status $status, not $expected_status:"
    cat "$scratch/log"
    exit 1
  fi
  if [[ $dev_fails == yes && -e "$scratch/ran-the-release-test" ]]; then
    echo "FAILED ($case): the release test ran after the dev suite failed"
    exit 1
  fi
  if [[ $dev_fails == yes ]] && ! grep -q "=== sanitize: build" "$scratch/log"; then
    echo "FAILED ($case): the second lane's output, up to where it stopped, is not shown:"
    cat "$scratch/log"
    exit 1
  fi
  # What was told to stop may still be on its way out: it has 10 s.
  for _ in $(seq 100); do
    running "" || break
    sleep 0.1
  done
  if running ""; then
    echo "FAILED ($case): still running after the test command ended:"
    pgrep -af "$scratch/"
    exit 1
  fi
  if [[ -n "$(ls -A "$scratch/tmp")" ]]; then
    echo "FAILED ($case): left in its temporary folder: $(ls -A "$scratch/tmp")"
    exit 1
  fi
  echo "$case: status $status, and nothing left running or behind"
done <<'CASES'
the dev suite fails|yes||1
the test command is interrupted (Ctrl+C)|no|INT|130
the test command is terminated|no|TERM|143
the test command's terminal is closed|no|HUP|129
CASES
