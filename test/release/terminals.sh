#!/usr/bin/env bash
# The programs of other systems in a terminal, against the Linux program:
# the static ARM programs under qemu-user (the one for any 32-bit ARM on
# ARMv6 and ARMv7) and life.exe started from cmd's console under Wine
# leave the very screen it leaves; and life.exe double-clicked, alone on
# its console as under Wine in a terminal, keeps its last board, with a
# line below it that asks for Enter, until Enter is pressed.
#   terminals.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
screens=()
while IFS=$'\t' read -r file _ _ _ _ emulator _; do
  [[ $emulator != - ]] || continue
  read -r -a words <<<"$emulator"
  screens+=(-- "${words[@]}" "$unpacked/${file%.tar.gz}/life")
done < <(shipped static)
# The one for any 32-bit ARM on ARMv7 too, as the armhf package plays.
read -r -a armv7 <<<"$(shipped_as deb armhf 6)"
screens+=(-- "${armv7[@]}" "$unpacked/$(shipped_as static arm 1 | sed 's/\.tar\.gz$//')/life")
windows=$unpacked/windows
screens+=(-- env -C "$windows" bash "$PWD/test/shared/wine.sh" wine cmd /c life.exe)

in_terminal=(bash scripts/in-terminal --when "$(program_words countPrompt)" --keys '3 5' Enter)
press_enter=$(program_words pressEnterToClose)
"${in_terminal[@]}" --when "$press_enter" --keys Enter \
  -- env -C "$windows" bash "$PWD/test/shared/wine.sh" wine life.exe >"$scratch/lone" 2>&1 &
lone=$!
"${in_terminal[@]}" -- "$linux_program" >"$scratch/linux"
bash test/release/terminal_screen_test.sh "$linux_program" "${screens[@]}"
wait "$lone" || fail "double-clicked, life.exe failed: $(cat "$scratch/lone")"
[[ "$(head -21 "$scratch/lone" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')" == "$(cat "$scratch/linux")" &&
  "$(sed -n 22p "$scratch/lone")" == "$press_enter" ]] ||
  fail "double-clicked, life.exe left another screen:"$'\n'"$(cat "$scratch/lone")"
echo "double-clicked, life.exe kept the Linux program's last board until Enter"
