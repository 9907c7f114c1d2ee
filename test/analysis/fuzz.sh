#!/usr/bin/env bash
# Builds the conversation fuzzer with clang and runs it for a while from the
# seed corpus in fuzz/corpus: `test/analysis/fuzz.sh [SECONDS]` (30 by default). New
# inputs found go to a scratch folder; a failing input is saved in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/tools.sh
need fuzz || exit 77
seconds=${1:-30}
fuzzer=conversation_fuzzer

cmake --preset fuzz
cmake --build build-fuzz --target conversation_fuzzer

echo "=== $fuzzer for ${seconds}s"
# Only what this run finds counts: no finding of an earlier run is kept.
rm -f "build-fuzz/$fuzzer-"*
scratch=$(mktemp -d)
mkdir "$scratch/corpus"
trap 'rm -rf "$scratch"' EXIT
status=0
"build-fuzz/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="build-fuzz/$fuzzer-" "$scratch/corpus" fuzz/corpus \
  >"$scratch/log" 2>&1 || status=$?
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==[0-9]+==|SUMMARY|.*(ERROR|crash|leak|timeout))' \
  "$scratch/log" || true
if ((status != 0)); then
  echo "$fuzzer failed with status $status; see build-fuzz/$fuzzer-* for the input"
  exit 1
fi
