#!/usr/bin/env bash
# The web page's zip: every file its service worker keeps, the service
# worker and the texts, and nothing else; the page's size, whole and
# compressed, under the one bound the README states (twice); and its README
# for players and its notices.
#   page.sh RELEASE
set -euo pipefail
source "$(dirname "$0")/common.sh"
web="life-${version}-web"
page=$(unzip -Z1 "$dist/$web.zip" | sed "s,^$web/,," | sort | tr '\n' ' ')
folder=$RELEASE/web
kept=$(node -e '
const { built: builtOf } = require(process.argv[1]);
const built = builtOf(require("fs").readFileSync(process.argv[2], "utf8"));
console.log(Object.keys(built.files).filter((name) => name !== "./").join("\n"));' \
  "$PWD/test/shared/web_shared.js" "$folder/sw.js")
# shellcheck disable=SC2086 # the files the service worker keeps, a word each
[[ "$page" == "$(printf '%s\n' $kept sw.js README.txt LICENSE THIRD-PARTY-NOTICES | sort | tr '\n' ' ')" ]] ||
  fail "$web.zip holds $page, not the files its service worker keeps ($(echo $kept)) and its texts"
read -r raw compressed < <(for file in $page; do
  [[ $file == *.* && $file != *.txt && $file != THIRD-PARTY-NOTICES ]] || continue
  echo "$(stat -c %s "$folder/$file") $(gzip -9c "$folder/$file" | wc -c)"
done | awk '{ raw += $1; compressed += $2 } END { printf "%.0f %.0f\n", raw / 1000, compressed / 1000 }')
bounds=$(tr '\n' ' ' <README.md | grep -o 'under [0-9]* KB, under [0-9]* KB compressed')
bound=$(sort -u <<<"$bounds")
[[ $(grep -c . <<<"$bounds") == 2 && $(grep -c . <<<"$bound") == 1 ]] ||
  fail "the README states the page's size otherwise than as one bound, in its web paragraph and its downloads: $bounds"
read -r raw_bound compressed_bound <<<"$(tr -cs '0-9' ' ' <<<"$bound")"
((raw < raw_bound && compressed < compressed_bound)) ||
  fail "the page is $raw KB, $compressed KB compressed: not $bound, as the README says"
echo "the page: $raw KB, $compressed KB compressed, $bound"
for_players "$folder/README.txt" "$folder/THIRD-PARTY-NOTICES" "Open index.html" \
  emscripten musl "LLVM Exception"
