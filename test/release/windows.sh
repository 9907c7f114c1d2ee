#!/usr/bin/env bash
# The Windows zip: life.exe and its texts, each line of each ended as
# Windows ends them; a README for players and the notices of what it
# holds; MANUAL.txt the manual page; and life.exe played end to end under
# Wine.
#   windows.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
zip_contents=$(unzip -Z1 "$dist/$(shipped windows | cut -f1)" | tr '\n' ' ')
[[ "$zip_contents" == "life.exe README.txt MANUAL.txt LICENSE.txt THIRD-PARTY-NOTICES.txt " ]] ||
  fail "the zip holds $zip_contents"
windows=$unpacked/windows
for text in README.txt MANUAL.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  ! grep -qv $'\r$' "$windows/$text" || fail "$text has a line without a CRLF end"
done
for_players "$windows/README.txt" "$windows/THIRD-PARTY-NOTICES.txt" \
  "Double-click life.exe" "mingw-w64 project" winpthreads "GCC RUNTIME LIBRARY EXCEPTION"
grep -qF "$(program_words speedPrompt)" "$windows/MANUAL.txt" ||
  fail "MANUAL.txt is not the manual page: $(head "$windows/MANUAL.txt")"
LIFE_CRLF=1 plays "$windows/life.exe" wine
played
