#!/usr/bin/env bash
# The built program's hardening: Debian's hardening-check reads from its
# headers that it is a position-independent executable with stack canaries,
# read-only relocations and every symbol bound at start-up; readelf, that
# its stack cannot run code. That every source of the program was compiled
# with stack protection and fortified calls is read from the build's compile
# commands: the program makes no C library call whose buffer size the
# compiler knows, so fortified calls leave no trace in the headers. Skipped,
# saying so, where hardening-check is missing (exit status 77).
#   hardening_test.sh PROGRAM COMPILE_COMMANDS SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/helpers.sh"
if ! command -v hardening-check >/dev/null; then
  echo "SKIPPED: Debian's hardening-check (package devscripts) is not installed"
  exit 77
fi
program=$1
compile_commands=$2
source_dir=$3
failures=0
# A check failed: said, and counted, so that every check is made.
flaw() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Not asked of the headers: fortified calls (above); control flow integrity,
# whose note (IBT, SHSTK) the linker sets only where every object linked has
# it, the C library's start-up files among them, where the program's own are
# compiled with -fcf-protection=full (cmake/Hardening.cmake); and, where the
# check knows it, branch protection (BTI, PAC), a feature of AArch64 alone,
# which a program for another processor cannot have.
unasked=(--nofortify --nocfprotection)
if grep -q -- nobranchprotection "$(command -v hardening-check)" &&
  ! readelf -hW "$program" | grep -q 'Machine:.*AArch64'; then
  unasked+=(--nobranchprotection)
fi
hardening-check "${unasked[@]}" "$program" || flaw "hardening-check"
readelf -lW "$program" | grep -qE 'GNU_STACK([[:space:]]+[^[:space:]]+){5}[[:space:]]+RW[[:space:]]' ||
  flaw "a stack that can run code"
# The program's own compiles: each command whose file is one of its sources.
program_compiles=$(compiled command "$compile_commands" "$source_dir/src")
grep -q 'main\.cpp' <<<"$program_compiles" || flaw "no source of the program in the compile commands"
for flag in -fstack-protector-strong '-D_FORTIFY_SOURCE=[23]'; do
  unprotected=$(grep -vE -- "$flag" <<<"$program_compiles")
  [[ -z "$unprotected" ]] || flaw "sources of the program compiled without $flag: $unprotected"
done

((failures == 0)) || { echo "$failures hardening checks failed for $program" && exit 1; }
echo "ok: $program is hardened"
