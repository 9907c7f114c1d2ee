# Sourced by the release test, which runs the zip's program under Wine.
# start_wine makes a Wine prefix of its own, in build-release-test/, so that
# nothing of the user's own Wine setup is used or stopped, and starts its
# server before any test, so that neither Wine's first start nor its
# server's starts are timed; stop_wine stops that server alone, and only
# once it was started.

life_wine_prefix=""
# The end-to-end tests that a Windows program runs under Wine: those through
# pipes, not those on a terminal, to which Wine's console writes on its own
# account.
wine_end_to_end_tests=(--gtest_filter=-Terminal.*)

start_wine() {
  export WINEDEBUG=-all
  export WINEPREFIX="$PWD/build-release-test/wine-prefix"
  # No Mono or Gecko to offer when the prefix is made, and no menu entries
  # or file associations written to the user's desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  mkdir -p "$WINEPREFIX"
  life_wine_prefix=$WINEPREFIX
  # Its output goes nowhere, so that it holds no pipe of whoever ran this open.
  wineserver -p </dev/null >/dev/null 2>&1 &
  # To a file: Wine's own services, started now, keep any pipe open.
  wine cmd /c exit </dev/null >"$WINEPREFIX.log" 2>&1 || {
    echo "Wine could not make its prefix in $WINEPREFIX: $(cat "$WINEPREFIX.log")" >&2
    return 1
  }
}

stop_wine() {
  [[ -n "$life_wine_prefix" ]] || return 0
  WINEPREFIX="$life_wine_prefix" wineserver -k >/dev/null 2>&1 || true
}
