#!/usr/bin/env bash
# One test of the whole proof (CMakeLists.txt here): runs the command from
# the sources' root where all that the parts it names need is there
# (scripts/lib/tools.sh), and keeps what it says in build-proof/logs/NAME.log
# as well. Exits 77, which CTest reports as a skip, where a tool is
# missing; else as the command, which exits 77 too where it skipped a
# check of its own.
#   part.sh NAME PART[,PART...] COMMAND [ARGUMENT...]
set -uo pipefail
cd "$(dirname "$0")/../.." || exit
source scripts/lib/tools.sh
name=$1
parts=$2
shift 2
mkdir -p build-proof/logs

run() {
  # shellcheck disable=SC2086 # one word for each part
  need ${parts//,/ } || return 77
  "$@" </dev/null
}
run "$@" 2>&1 | tee "build-proof/logs/$name.log"
exit "${PIPESTATUS[0]}"
