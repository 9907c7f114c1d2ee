#!/usr/bin/env bash
# The web edition played in the three engines players use (its program
# plays under Node.js, as the page's worker runs it, in the web build's own
# CTest: test/page/web_program_test.js): Debian's Chromium by test/browsers/web_test.js;
# Firefox (firefox-esr) and WebKit (WebKitGTK's MiniBrowser) by
# test/browsers/web_engines_test.js, on xvfb-run's display. The page's
# folder is the one scripts/build-web builds, or the one given (as the
# release's zip unpacks it); its screens are held against the one the
# Linux program leaves in tmux. Skipped, saying so, where a tool is missing.
#   web_test.sh chromium|engines LINUX_PROGRAM [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/tools.sh
engines=$1
need web || exit 77
linux_program=$(realpath "$2")
started=$SECONDS
if [[ -n "${3:-}" ]]; then
  folder=$(realpath "$3")
else
  echo "=== web: build"
  bash scripts/build-web
  folder=$PWD/build-web/web
fi
bash scripts/npm-packages web
# The browsers keep settings, caches and crash reports in their user's home:
# a scratch one, so that nothing of the user's own is read or written.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
in_scratch_home() {
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    LIFE_WEB_DIR="$folder" LIFE_PROGRAM="$linux_program" \
    NODE_PATH="$PWD/build-npm/web/node_modules" "$@"
}
case $engines in
  chromium) in_scratch_home node --test test/browsers/web_test.js ;;
  engines) in_scratch_home xvfb-run -a node --test test/browsers/web_engines_test.js ;;
  *) echo "usage: web_test.sh chromium|engines LINUX_PROGRAM [FOLDER]" >&2 && exit 2 ;;
esac
echo "=== web: $engines done in $((SECONDS - started)) s"
