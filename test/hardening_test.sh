#!/usr/bin/env bash
# Reads the built program's ELF headers for the usual hardening: a
# position-independent executable, full RELRO, a stack that cannot run code,
# and stack canaries. That every source was compiled with stack protection
# and fortified calls is read from the build's compile commands: the program
# makes no C library call whose buffer size the compiler knows, so fortified
# calls leave no trace in the headers.
#   hardening_test.sh PROGRAM COMPILE_COMMANDS SOURCE_DIR
set -uo pipefail
program=$1
compile_commands=$2
source_dir=$3
failures=0

check() {
  local what=$1 pattern=$2 text=$3
  if grep -qE -- "$pattern" <<<"$text"; then
    echo "ok: $what"
  else
    echo "FAILED: $what (no match for '$pattern')"
    failures=$((failures + 1))
  fi
}

header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(readelf --dyn-syms -W "$program")

check "position-independent executable" 'Type:[[:space:]]+DYN' "$header"
check "relocations read-only after start-up (RELRO)" 'GNU_RELRO' "$segments"
check "every symbol bound at start-up (full RELRO)" '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' "$dynamic"
check "a stack that cannot run code" 'GNU_STACK([[:space:]]+[^[:space:]]+){5}[[:space:]]+RW[[:space:]]' "$segments"
check "stack canaries in use" '__stack_chk_fail' "$symbols"
# The program's own compiles, each command paired with its source file.
program_compiles=$(awk -v sources="$source_dir/src/" '
  /^ *"command":/ { command = $0 }
  /^ *"file":/ && index($0, "\"" sources) { print command }' "$compile_commands")
check "sources of the program found in the compile commands" 'main\.cpp' "$program_compiles"
for flag in -fstack-protector-strong '-D_FORTIFY_SOURCE=[23]'; do
  unprotected=$(grep -vE -- "$flag" <<<"$program_compiles")
  if [[ -n "$unprotected" ]]; then
    echo "FAILED: sources of the program compiled without $flag:"
    echo "$unprotected"
    failures=$((failures + 1))
  else
    echo "ok: every source compiled with $flag"
  fi
done

if ((failures > 0)); then
  echo "$failures hardening checks failed for $program"
  exit 1
fi
