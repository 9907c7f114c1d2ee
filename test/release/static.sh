#!/usr/bin/env bash
# The static programs, one for each processor dist.tsv lists: each tarball
# holds the program, its manual page, a README for players and the notices
# of what it holds; each program needs no shared library, is for its
# processor and plays end to end under its emulator (the one for any
# 32-bit ARM on ARMv6); and, where the test runs as root, the one that runs
# here as it is plays in a root that holds nothing else as the Linux
# program does.
#   static.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
while IFS=$'\t' read -r file _ arch _ preset _; do
  name=${file%.tar.gz}
  contents=$(tar tzf "$dist/$name.tar.gz" | tr '\n' ' ')
  [[ "$contents" == "$name/ $name/LICENSE $name/README $name/THIRD-PARTY-NOTICES $name/life $name/life.6 " ]] ||
    fail "$name.tar.gz holds $contents"
  for_players "$unpacked/$name/README" "$unpacked/$name/THIRD-PARTY-NOTICES" ./life \
    "GNU C Library" "GNU LESSER GENERAL PUBLIC LICENSE" "GCC RUNTIME LIBRARY EXCEPTION" \
    "cmake --preset $preset && cmake --build build-$preset"
  program="$unpacked/$name/life"
  ! readelf -dW "$program" | grep -q NEEDED || fail "$name/life needs shared libraries"
  is_for "$program" "$arch"
  # shellcheck disable=SC2046 # the emulator's words
  plays "$program" $(emulator "$program")
done < <(shipped static)
played
if ((EUID == 0)); then
  jail="$scratch/jail"
  mkdir "$jail"
  # The one that runs here as it is, with no emulator.
  native=$(shipped static | awk -F'\t' '$6 == "-" { print $1; exit }')
  cp "$unpacked/${native%.tar.gz}/life" "$jail/"
  printf '3 1\n' | "$linux_program" >"$scratch/linux-game" &
  linux_game=$!
  game=$(printf '3 1\n' | chroot "$jail" /life) || fail "the static program failed in an empty root"
  wait "$linux_game" || fail "the Linux program failed to play 3 generations"
  [[ "$game" == "$(<"$scratch/linux-game")" ]] ||
    fail "the static program played otherwise in an empty root"
  echo "${native%.tar.gz}/life played 3 generations in a root that holds nothing else"
else
  skip "release-empty-root" "not root, so the static program is not run in an empty root"
  exit 77
fi
