#!/usr/bin/env bash
# Configures and builds a preset, for the tests that need it.
#   build.sh PRESET [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset "$1" "${@:2}"
cmake --build "build-$1"
