#!/usr/bin/env bash
# Static analysis of the program's sources: clang-tidy reads each source as
# the build of its platform compiles it (Linux's, Windows's by MinGW-w64,
# and the web's by emscripten), and cppcheck reads them all; then the
# formatting of every C++ and JavaScript file, ESLint's rules over the
# JavaScript, shellcheck over every shell script, and the manual page. Any
# finding fails. A platform whose compiler is missing is skipped, saying so.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/tools.sh
source scripts/lib/helpers.sh
need lint || exit 77

# sources BUILD: the program's sources in the build's compile commands, or
# a word that it compiles none, and failure.
sources() {
  compiled file "$1/compile_commands.json" "$PWD/src" | grep '\.cpp$' ||
    { echo "lint: $1 compiles none of the program's sources in $PWD/src" >&2 && return 1; }
}

# tidy BUILD [ARGUMENT...] SOURCE...: clang-tidy, without its count of the
# warnings it hid (those of the system's headers).
tidy() {
  clang-tidy -p "$1" --quiet "${@:2}" 2>&1 | { grep -v ' warnings\? generated\.$' || true; }
}

# NAME=VALUE, of the environment a configure preset sets.
preset_environment() {
  python3 -c '
import json, sys
preset, name = sys.argv[1:]
presets = json.load(open("CMakePresets.json"))["configurePresets"]
environment = next(p for p in presets if p["name"] == preset)["environment"]
print(name + "=" + environment[name])' "$@"
}

# configured PRESET: a folder of the preset's, configured for the lint
# alone (which needs its compile commands, not its build), so that the lint
# waits for no build and no build for it.
configured() {
  cmake --preset "$1" -B "build-lint-$1" >/dev/null
  echo "build-lint-$1"
}

echo "=== clang-tidy, as Linux compiles the program"
build=$(configured default)
mapfile -t linux_sources < <(sources "$build")
((${#linux_sources[@]} > 0)) || exit 1
tidy "$build" "${linux_sources[@]}"

# The other platforms' compilers are not clang's own drivers: clang-tidy is
# given their target, and where their own headers are. Of their sources,
# each reads those that Linux does not compile, and main.cpp, which picks
# the console; the others are the same everywhere, and read once, above.
own_sources() {
  sources "$1" | grep -vxF -f <(printf '%s\n' "${linux_sources[@]}" | grep -v '/main\.cpp$')
}

# A platform whose compiler is missing is skipped, and the lint with it
# once the rest is done: CTest's skip, 77.
skipped=false
if need windows; then
  echo "=== clang-tidy, as MinGW-w64 compiles the program for Windows"
  windows_build=$(configured windows)
  windows=(--extra-arg=--target=x86_64-w64-mingw32)
  # The C++ library's headers, as the compiler lists them.
  while read -r folder; do
    windows+=("--extra-arg=-isystem$folder")
  done < <(x86_64-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 |
    sed -n '/<\.\.\.> search starts/,/End of search/s|^ \(.*/c++.*\)|\1|p')
  mapfile -t windows_sources < <(own_sources "$windows_build")
  ((${#windows_sources[@]} > 0)) || exit 1
  tidy "$windows_build" "${windows[@]}" "${windows_sources[@]}"
else
  skipped=true
fi

if need web; then
  echo "=== clang-tidy, as emscripten compiles the program for the web"
  web_build=$(configured web)
  # The flags em++ gives clang, but those for its code generator alone.
  web=()
  # In the environment the web preset gives emcc.
  read -ra flags < <(env "$(preset_environment web NODE_PATH)" em++ --cflags)
  for ((at = 0; at < ${#flags[@]}; ++at)); do
    case ${flags[at]} in
      -target) web+=("--extra-arg=--target=${flags[++at]}") ;;
      -mllvm) ((++at)) ;;
      *) web+=("--extra-arg=${flags[at]}") ;;
    esac
  done
  mapfile -t web_sources < <(own_sources "$web_build")
  ((${#web_sources[@]} > 0)) || exit 1
  tidy "$web_build" "${web[@]}" "${web_sources[@]}"
else
  skipped=true
fi

echo "=== cppcheck, every platform's sources"
mapfile -t every_source < <(git ls-files 'src/*.cpp')
cppcheck --std=c++20 --language=c++ --enable=warning,style,performance,portability \
  --inline-suppr --error-exitcode=1 --quiet -I include -I src "${every_source[@]}"

echo "=== clang-format"
git ls-files -z '*.cpp' '*.h' '*.js' '*.mjs' | xargs -0 clang-format --dry-run --Werror

echo "=== shellcheck, every tracked shell script"
mapfile -t shell_scripts < <(git ls-files | while read -r file; do
  [[ $file == *.sh ]] || head -n 1 "$file" | grep -q '^#!.*bash' && echo "$file"
done)
shellcheck --severity=info --external-sources --source-path=SCRIPTDIR "${shell_scripts[@]}"

echo "=== ESLint, its recommended rules over the JavaScript (eslint.config.js)"
bash scripts/npm-packages web
NODE_PATH=build-npm/web/node_modules build-npm/web/node_modules/.bin/eslint --max-warnings 0 .

echo "=== the manual page"
mandoc -Tlint -W warning "$build/life.6"
groff -ww -man -z "$build/life.6"

if $skipped; then
  echo "lint: clean, but for what was skipped"
  exit 77
fi
echo "lint: clean"
