#!/usr/bin/env bash
# Runs a built preset's own CTest tests, six at once: most of those that
# run the program wait out its pauses, which last the player's time however
# many share the processors. Exits 77, a skip, where all passed but one
# skipped itself for want of a tool, naming each.
#   build_tests.sh PRESET [CTEST_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=$1
[[ ! -f build-$preset/emulator.txt ]] || echo "=== $preset: run under $(<"build-$preset/emulator.txt")"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
ctest --test-dir "build-$preset" -j 6 --output-on-failure --output-junit "$report" "${@:2}"
# A test that skipped itself for want of a tool makes this one a skip:
# `ctest -V -R NAME` in the build says which tool.
python3 test/proof/summary.py "$report"
