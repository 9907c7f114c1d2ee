#!/usr/bin/env bash
# The Debian packages: lintian finds nothing to report; each is for its
# processor, depends on libc6, holds the program, its manual page (dated
# the commit's day), its copyright and changelog and a README for players;
# each package's program plays end to end under its processor's emulator;
# and the armhf package's program is refused by ARMv6, as its README row
# says.
#   debian.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
mapfile -t debs < <(shipped deb | cut -f1 | sed "s,^,$dist/,")
status=0
tags=$(lintian --fail-on error,warning "${debs[@]}" 2>"$scratch/lintian.log") || status=$?
[[ -z "$tags" && $status == 0 ]] ||
  fail "lintian (status $status):"$'\n'"$tags$(cat "$scratch/lintian.log")"
echo "lintian on the ${#debs[@]} packages: nothing to report"
while IFS=$'\t' read -r file _ arch _; do
  deb="$dist/$file"
  [[ "$(dpkg-deb -f "$deb" Architecture)" == "$arch" ]] || fail "$deb is not for $arch"
  [[ "$(dpkg-deb -f "$deb" Depends)" == *libc6* ]] || fail "$deb does not depend on libc6"
  echo "$(basename "$deb") depends on $(dpkg-deb -f "$deb" Depends)"
  root="$unpacked/root-$arch"
  for file in usr/games/life usr/share/man/man6/life.6.gz usr/share/doc/life/copyright \
    usr/share/doc/life/changelog.gz usr/share/doc/life/README; do
    [[ -f "$root/$file" ]] || fail "the $arch package has no /$file"
  done
  for_players "$root/usr/share/doc/life/README" "$root/usr/share/doc/life/copyright" \
    "man 6 life" libc6 libstdc++6
  is_for "$root/usr/games/life" "$arch"
  # shellcheck disable=SC2046 # the emulator's words
  plays "$root/usr/games/life" $(emulator "$root/usr/games/life")
done < <(shipped deb)
played
# On ARMv6, the oldest processor of the program for any 32-bit ARM (its
# emulator), its program dies at its first instruction of ARMv7 (the
# shell's word of the signal is not shown).
read -r -a armv6 <<<"$(shipped_as static arm 6)"
status=0
{ "${armv6[@]}" "$unpacked/root-armhf/usr/games/life" </dev/null >/dev/null 2>&1; } 2>/dev/null ||
  status=$?
((status == 128 + 4)) || fail "the armhf package's program ended with status $status on ARMv6, not SIGILL"
echo "the armhf package's program is refused by ARMv6 (SIGILL), as its row says"
manual_date=$(date -u -d "@$(git log -1 --format=%ct)" +%F)
gzip -dc "$unpacked/root-$(shipped deb | head -1 | cut -f3)/usr/share/man/man6/life.6.gz" | grep -q "^\.TH LIFE 6 $manual_date " ||
  fail "the manual page is not dated $manual_date, the commit's day"
echo "the manual page is dated $manual_date, the commit's day"
