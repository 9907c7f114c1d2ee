# shellcheck shell=bash
# Sourced by the scripts: what each part of the suite and of the release
# needs, in one place, each as the command (or file) that shows it is there
# and the Debian package that brings it. `scripts/prerequisites` installs
# them all; each part checks its own with `need` before it starts.

# The package that brings npm: nodejs itself where it carries npm, as
# NodeSource's does, which then refuses Debian's npm package; Debian's npm
# package beside Debian's own nodejs, which has none. Told by the nodejs
# that is installed, or else by the one that would be.
life_npm_package() {
  local provides
  provides=$(dpkg-query -W -f='${Provides}' nodejs 2>/dev/null ||
    apt-cache show --no-all-versions nodejs 2>/dev/null | sed -n 's/^Provides: //p')
  [[ ", $provides," =~ [\ ,]npm[\ ,\(] ]] && echo nodejs || echo npm
}
npm_package=$(life_npm_package)

# PART -> "check=package ...": a check is a command, an absolute path, or
# clang-fuzzer-runtime (the fuzzer runtime of the clang that is installed).
declare -A LIFE_NEEDS=(
  [build]="cmake=cmake ninja=ninja-build g++=g++ /usr/include/gtest/gtest.h=libgtest-dev
           /usr/include/benchmark/benchmark.h=libbenchmark-dev readelf=binutils mandoc=mandoc
           hardening-check=devscripts node=nodejs python3=python3"
  [clang]="clang++=clang"
  [lint]="clang-tidy=clang-tidy clang-format=clang-format cppcheck=cppcheck shellcheck=shellcheck mandoc=mandoc
          groff=groff-base node=nodejs npm=$npm_package python3=python3"
  [fuzz]="clang++=clang clang-fuzzer-runtime=libclang-rt-dev"
  [windows]="x86_64-w64-mingw32-g++-posix=g++-mingw-w64-x86-64-posix wine=wine
             /usr/lib/wine/wine64=wine64 tmux=tmux"
  [arm64]="aarch64-linux-gnu-g++=g++-aarch64-linux-gnu qemu-aarch64=qemu-user tmux=tmux
           /usr/lib/aarch64-linux-gnu/libstdc++.so.6=libstdc++6:arm64"
  [armhf]="arm-linux-gnueabihf-g++=g++-arm-linux-gnueabihf qemu-arm=qemu-user tmux=tmux
           /usr/lib/arm-linux-gnueabihf/libstdc++.so.6=libstdc++6:armhf"
  [web]="em++=emscripten esbuild=esbuild /usr/bin/chromium=chromium node=nodejs npm=$npm_package tmux=tmux
         /usr/bin/firefox-esr=firefox-esr WebKitWebDriver=webkit2gtk-driver xvfb-run=xvfb
         xauth=xauth
         /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser=libwebkit2gtk-4.1-0"
  [screen-reader]="orca=orca /usr/lib/speech-dispatcher-modules/sd_generic=speech-dispatcher
                   /usr/lib/speech-dispatcher-modules/sd_espeak-ng=speech-dispatcher-espeak-ng
                   espeak-ng=espeak-ng dbus-launch=dbus-x11 gdbus=libglib2.0-bin
                   xdotool=xdotool Xvfb=xvfb /usr/libexec/at-spi-bus-launcher=at-spi2-core
                   /usr/lib/python3/dist-packages/pyatspi=python3-pyatspi
                   /usr/lib/x86_64-linux-gnu/girepository-1.0/Atspi-2.0.typelib=gir1.2-atspi-2.0
                   /usr/bin/firefox-esr=firefox-esr /usr/bin/chromium=chromium"
  [braille]="brltty=brltty"
  [soak]="stress-ng=stress-ng"
  [record]="asciinema=asciinema npm=$npm_package oggenc=vorbis-tools /usr/bin/chromium=chromium
            em++=emscripten"
  [release]="git=git cmake=cmake ninja=ninja-build g++=g++ dpkg-shlibdeps=dpkg-dev gzip=gzip
             tar=tar zip=zip sha256sum=coreutils mandoc=mandoc em++=emscripten esbuild=esbuild
             x86_64-w64-mingw32-g++-posix=g++-mingw-w64-x86-64-posix
             aarch64-linux-gnu-g++=g++-aarch64-linux-gnu
             arm-linux-gnueabihf-g++=g++-arm-linux-gnueabihf
             arm-linux-gnueabi-g++=g++-arm-linux-gnueabi
             /usr/lib/aarch64-linux-gnu/libstdc++.so.6=libstdc++6:arm64
             /usr/lib/arm-linux-gnueabihf/libstdc++.so.6=libstdc++6:armhf"
  [release-test]="python3=python3 lintian=lintian unzip=unzip wine=wine /usr/lib/wine/wine64=wine64
                  qemu-aarch64=qemu-user qemu-arm=qemu-user reprotest=reprotest
                  faketime=faketime disorderfs=disorderfs /usr/lib/locale/fr_CH.utf8=locales-all"
)
# Testing the release makes it too.
LIFE_NEEDS[release-test]+=" ${LIFE_NEEDS[release]}"

# Whether one check is met.
life_present() {
  case $1 in
    clang-fuzzer-runtime)
      [[ $(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null) == /* ]] ;;
    /*) [[ -e $1 ]] ;;
    *) command -v "$1" >/dev/null ;;
  esac
}

# Prints "check (package)" for each thing the parts need that is missing.
life_missing() {
  local part item
  for part in "$@"; do
    for item in ${LIFE_NEEDS[$part]}; do
      life_present "${item%%=*}" || echo "${item%%=*} (Debian's ${item#*=})"
    done
  done | sort -u
}

# skip NAME REASON: says that a part, or a check within one, is SKIPPED and
# why; the test then exits 77, CTest's skip, once it has run all it can.
skip() {
  echo "=== $1: SKIPPED, $2"
}

# need PART...: true when all they need is there; otherwise says the first
# part is skipped and why, and is false.
need() {
  local missing
  missing=$(life_missing "$@")
  [[ -z "$missing" ]] && return 0
  skip "$1" "this machine lacks $(paste -sd, - <<<"$missing" | sed 's/,/, /g')
    (scripts/prerequisites installs them)"
  return 1
}

# The Debian packages of every part.
life_packages() {
  local part item
  for part in "${!LIFE_NEEDS[@]}"; do
    for item in ${LIFE_NEEDS[$part]}; do
      echo "${item#*=}"
    done
  done | sort -u
}

# The version CMake configured in a build folder.
life_version() {
  cat "$1/version.txt"
}
