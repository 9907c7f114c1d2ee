#!/usr/bin/env bash
# The one Wine environment of the tests: one prefix, build-wine/ beside the
# sources, made by the first test that needs it while
# any other waits, so that Wine's first start is paid once; Wine's messages
# off, and no Mono or Gecko to offer, nor menu entries or file associations
# written to the user's desktop. Its server is started before any program
# with its output going nowhere, so that neither it nor Wine's own services
# hold open a pipe of a test's, and it stays for a minute after its last
# program, so that no test times its start.
#   wine.sh COMMAND [ARGUMENT...]   runs the command there, as: wine.sh wine life.exe
#   wine.sh --stop                  stops its server, and so its services
set -euo pipefail
WINEPREFIX="$(cd "$(dirname "$0")/../.." && pwd)/build-wine"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

if [[ $1 == --stop ]]; then
  [[ ! -d "$WINEPREFIX" ]] || wineserver -k 2>/dev/null || true
  exit 0
fi

mkdir -p "$WINEPREFIX"
(
  flock 9
  # Started unless it runs already; its services then start with it.
  wineserver -p60 </dev/null >/dev/null 2>&1 9>&- || true
  wine cmd /c exit </dev/null >"$WINEPREFIX/start.log" 2>&1 9>&- || {
    echo "Wine could not start in $WINEPREFIX: $(cat "$WINEPREFIX/start.log")" >&2
    exit 1
  }
) 9>"$WINEPREFIX/.lock"
exec "$@"
