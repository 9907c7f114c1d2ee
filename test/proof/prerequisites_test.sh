#!/usr/bin/env bash
# scripts/prerequisites against stand-ins for dpkg, dpkg-query, apt-cache,
# apt-get and sudo, which keep the foreign architectures, the installed
# packages and what nodejs provides in a scratch folder. Where npm comes
# from: Debian's npm package beside Debian's own nodejs, whether installed
# or not, and nodejs alone where it is NodeSource's, which carries npm and
# refuses Debian's npm package. And three cases that fail:
# - one package cannot be had: every other is installed, that one is named,
#   and the script fails;
# - the package sources serve no arm64 or armhf (apt-get update fails once
#   either is added): no foreign architecture is left added, every other
#   package is installed, the arm packages are named, and the script fails;
# - apt-get update fails for another reason: the script stops with that
#   reason, installing nothing and leaving no foreign architecture added.
#   prerequisites_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$source_dir/scripts/lib/helpers.sh"
explain_failure() { echo "in the case: $case"; }

mkdir "$scratch/bin"
# The package tools asked most often start as the plain shell, the quickest.
cat >"$scratch/bin/dpkg-query" <<STANDIN
#!/bin/sh
for package; do :; done
grep -qx "\$package" "$scratch/installed" || exit 1
case \$2 in
  *Status*) echo "install ok installed" ;;
  *Provides*) cat "$scratch/provides-\$package" 2>/dev/null || true ;;
esac
STANDIN
cat >"$scratch/bin/apt-cache" <<STANDIN
#!/bin/sh
for package; do :; done
echo "Package: \$package"
echo "Provides: \$(cat "$scratch/candidate-provides-\$package" 2>/dev/null)"
STANDIN
cat >"$scratch/bin/dpkg" <<STANDIN
#!/usr/bin/env bash
case \$1 in
  --print-foreign-architectures) cat "$scratch/architectures" ;;
  --add-architecture) echo "\$2" >>"$scratch/architectures" ;;
  --remove-architecture) sed -i "/^\$2\\\$/d" "$scratch/architectures" ;;
esac
STANDIN
cat >"$scratch/bin/apt-get" <<STANDIN
#!/usr/bin/env bash
if [[ \$* == *update* ]]; then
  case \$(cat "$scratch/update-fails") in
    always) echo "E: The repository 'somewhere' no longer has a Release file."; exit 100 ;;
    with-foreign) [[ ! -s "$scratch/architectures" ]] || { echo "E: Failed to fetch binary-arm64"; exit 100; } ;;
  esac
  exit 0
fi
packages=()
for word in "\${@:2}"; do [[ \$word == -* ]] || packages+=("\$word"); done
for package in "\${packages[@]}"; do
  ! grep -qx "\$package" "$scratch/unobtainable" || { echo "E: Unable to locate package \$package"; exit 100; }
done
printf '%s\n' "\${packages[@]}" >>"$scratch/installed"
STANDIN
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$scratch/bin/sudo"
chmod +x "$scratch/bin/"*
# Every package the parts need, as the stand-ins show the machine.
packages() { PATH="$scratch/bin:$PATH" bash -c 'source "$1/scripts/lib/tools.sh" && life_packages' - "$source_dir"; }

# CASE|WHAT THE INSTALLED NODEJS PROVIDES, OR "none"|WHAT THE NODEJS TO BE HAD PROVIDES|NPM'S PACKAGE|INSTALLED
while IFS='|' read -r case installed_provides candidate_provides wanted install; do
  : >"$scratch/architectures"
  echo never >"$scratch/update-fails"
  rm -f "$scratch/provides-nodejs"
  echo "$candidate_provides" >"$scratch/candidate-provides-nodejs"
  : >"$scratch/installed"
  if [[ $installed_provides != none ]]; then
    echo nodejs >"$scratch/installed"
    echo "$installed_provides" >"$scratch/provides-nodejs"
  fi
  # Debian's npm package cannot be installed beside a nodejs that carries npm.
  [[ $wanted == npm ]] && : >"$scratch/unobtainable" || echo npm >"$scratch/unobtainable"
  packages | grep -qx "$wanted" || fail "npm is not named as $wanted's: $(packages | tr '\n' ' ')"
  if [[ $install == installed ]]; then
    PATH="$scratch/bin:$PATH" bash "$source_dir/scripts/prerequisites" >"$scratch/log" 2>&1 ||
      fail "it failed: $(cat "$scratch/log")"
    grep -qx "$wanted" "$scratch/installed" || fail "$wanted was not installed: $(cat "$scratch/log")"
  fi
  echo "$case: npm from $wanted${install:+, $install}"
done <<'CASES'
stock Debian 12, its nodejs installed|libnode108 (= 18.19.0)||npm|installed
stock Debian 12, with no nodejs yet|none|libnode108 (= 18.19.0)|npm|
NodeSource's nodejs installed|nodejs-dev, nodejs-doc, nodejs-legacy, npm||nodejs|installed
NodeSource's nodejs to be had|none|nodejs-dev, nodejs-doc, nodejs-legacy, npm|nodejs|
CASES

# CASE|FOREIGN_ARCHITECTURES|UPDATE_FAILS|UNOBTAINABLE|NOT_INSTALLED|MESSAGE
while IFS='|' read -r case architectures update_fails unobtainable not_installed message; do
  printf '%s' "$architectures" | tr ' ' '\n' | sed '/^$/d' >"$scratch/architectures"
  echo "$update_fails" >"$scratch/update-fails"
  tr ' ' '\n' <<<"$unobtainable" >"$scratch/unobtainable"
  : >"$scratch/installed"
  all=$(packages)
  status=0
  PATH="$scratch/bin:$PATH" bash "$source_dir/scripts/prerequisites" >"$scratch/log" 2>&1 || status=$?
  ((status != 0)) || fail "it succeeded: $(cat "$scratch/log")"
  grep -qF "$message" "$scratch/log" || fail "no word \"$message\" in: $(cat "$scratch/log")"
  [[ "$(cat "$scratch/architectures")" == "$(printf '%s' "$architectures" | tr ' ' '\n')" ]] ||
    fail "the foreign architectures were \"$architectures\", and are now: $(cat "$scratch/architectures")"
  if [[ $not_installed == everything ]]; then
    [[ ! -s "$scratch/installed" ]] || fail "it installed: $(cat "$scratch/installed")"
  else
    grep -q "could not be installed: $not_installed\$" "$scratch/log" ||
      fail "it did not name $not_installed alone as not installed: $(cat "$scratch/log")"
    missed=$(comm -23 <(grep -vxF -f <(tr ' ' '\n' <<<"$not_installed") <<<"$all" | sort) \
      <(sort -u "$scratch/installed"))
    [[ -z "$missed" ]] || fail "these were not installed: $missed"
  fi
  echo "$case: as expected"
done <<'CASES'
one package cannot be had|arm64 armhf|never|wine64|wine64|could not be installed
no arm architecture is served||with-foreign||libstdc++6:arm64 libstdc++6:armhf|do not serve arm64 armhf
the package lists cannot be had||always||everything|no longer has a Release file
CASES
