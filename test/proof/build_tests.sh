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
# CTest's JUnit report gives each skipped test a <skipped>.
skipped=$(python3 -c '
import sys, xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).iter("testcase"):
    if case.find("skipped") is not None:
        print(case.get("name"))' "$report")
[[ -z $skipped ]] && exit 0
echo "=== $preset: SKIPPED, for want of a tool (ctest -V -R NAME says which): $skipped"
exit 77
