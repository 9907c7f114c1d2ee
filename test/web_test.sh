#!/usr/bin/env bash
# The web edition played in Debian's Chromium, headless, by test/web_test.js
# through playwright-core: the page's folder as built by scripts/build-web,
# or the one given (as the release's zip unpacks it), against the screen the
# Linux program leaves in tmux. Skipped, saying so, where a tool is missing.
#   web_test.sh LINUX_PROGRAM [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/tools.sh
need web || exit 0
linux_program=$(realpath "$1")
started=$SECONDS
if [[ -n "${2:-}" ]]; then
  folder=$(realpath "$2")
else
  echo "=== web: build"
  bash scripts/build-web
  folder=$PWD/build-web/web
fi
# playwright-core, from npm.
bash scripts/build-web --npm-only
echo "=== web: played in Chromium"
# Chromium keeps settings and crash reports in its user's home: a scratch
# one, so that nothing of the user's own is read or written.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
  LIFE_WEB_DIR="$folder" LIFE_PROGRAM="$linux_program" NODE_PATH="$PWD/build-web/npm/node_modules" \
  node --test test/web_test.js
echo "=== web: done in $((SECONDS - started)) s"
