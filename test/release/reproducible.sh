#!/usr/bin/env bash
# The release made again from nothing by reprotest, in another changed
# clone, under varied paths, times, locales, time zones, umasks, homes,
# kernels, processor counts (one processor, where the first had them all)
# and file orders: the same bytes as make.sh's.
#   reproducible.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
started=$SECONDS
(cd "$RELEASE/reprotest's clone" && LIFE_PACKAGE_MAINTAINER=$(<"$RELEASE/maintainer") taskset -c 0 \
  reprotest --vary=-user_group,-domain_host --control-build "$RELEASE/first" \
  --store-dir="$scratch/reprotest" -c 'bash scripts/release' . 'dist/*') >"$scratch/reprotest.log" 2>&1 ||
  { tail -40 "$scratch/reprotest.log"; fail "reprotest found a difference"; }
grep -E 'reproduc' "$scratch/reprotest.log" | tail -2
echo "reprotest: the same files under every variation, in $((SECONDS - started)) s"
