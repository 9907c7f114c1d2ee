#!/usr/bin/env bash
# Runs a built preset's own CTest tests, as its test preset for the test
# command, proof-PRESET (CMakePresets.json), chooses them and says how
# many at once. Exits 77, a skip, where all passed but one skipped itself
# for want of a tool, naming each.
#   build_tests.sh PRESET [CTEST_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=$1
[[ ! -f build-$preset/emulator.txt ]] || echo "=== $preset: run under $(<"build-$preset/emulator.txt")"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
ctest --preset "proof-$preset" --output-junit "$report" "${@:2}"
# A test that skipped itself for want of a tool makes this one a skip:
# `ctest -V -R NAME` in the build says which tool.
python3 test/proof/summary.py "$report"
