#!/usr/bin/env bash
# Reads the built program's ELF headers for the usual hardening: a
# position-independent executable, full RELRO, a stack that cannot run code,
# and stack canaries. The program makes no C library call whose buffer size
# the compiler knows, so fortified calls leave no trace in the headers; that
# they are asked for is read from the build's compile commands instead.
set -uo pipefail
program=$1
compile_commands=$2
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
switches=$(readelf -p .GCC.command.line "$program" 2>/dev/null)

check "position-independent executable" 'Type:[[:space:]]+DYN' "$header"
check "relocations read-only after start-up (RELRO)" 'GNU_RELRO' "$segments"
check "every symbol bound at start-up (full RELRO)" '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' "$dynamic"
check "a stack that cannot run code" 'GNU_STACK([[:space:]]+[^[:space:]]+){5}[[:space:]]+RW[[:space:]]' "$segments"
check "stack canaries in use" '__stack_chk_fail' "$symbols"
check "compiled with stack protection" '-fstack-protector-strong' "$switches"
# Each compile of a program source, from its "command" line.
program_compiles=$(grep -E '"command": .* -c [^ ]*/src/[^ ]*\.cpp"' "$compile_commands")
unfortified=$(grep -vE -- '-D_FORTIFY_SOURCE=[23]' <<<"$program_compiles")
check "sources of the program found in the compile commands" 'src/main\.cpp' "$program_compiles"
if [[ -n "$unfortified" ]]; then
  echo "FAILED: sources of the program compiled without fortified calls:"
  echo "$unfortified"
  failures=$((failures + 1))
else
  echo "ok: compiled with fortified calls"
fi

if ((failures > 0)); then
  echo "$failures hardening checks failed for $program"
  exit 1
fi
