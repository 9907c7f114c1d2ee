#!/usr/bin/env bash
# scripts/prerequisites against a package manager that cannot have one of
# the packages (stand-ins for dpkg, dpkg-query, apt-get and sudo, which
# record what they are asked): every other package must still be installed,
# the one that could not be must be named, and the script must fail.
#   prerequisites_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

unobtainable=wine64
mkdir "$scratch/bin"
touch "$scratch/installed"
cat >"$scratch/bin/dpkg-query" <<STANDIN
#!/usr/bin/env bash
grep -qx "\${@: -1}" "$scratch/installed" && echo "install ok installed"
STANDIN
cat >"$scratch/bin/dpkg" <<'STANDIN'
#!/usr/bin/env bash
[[ $1 != --print-foreign-architectures ]] || printf 'arm64\narmhf\n'
STANDIN
cat >"$scratch/bin/apt-get" <<STANDIN
#!/usr/bin/env bash
[[ \$1 == install ]] || exit 0
packages=()
for word in "\${@:2}"; do [[ \$word == -* ]] || packages+=("\$word"); done
for package in "\${packages[@]}"; do
  [[ \$package != $unobtainable ]] || { echo "E: Unable to locate package \$package"; exit 100; }
done
printf '%s\n' "\${packages[@]}" >>"$scratch/installed"
STANDIN
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$scratch/bin/sudo"
chmod +x "$scratch/bin/"*

status=0
PATH="$scratch/bin:$PATH" bash "$source_dir/scripts/prerequisites" >"$scratch/log" 2>&1 || status=$?
cat "$scratch/log"
((status != 0)) || fail "it succeeded with $unobtainable not to be had"
grep -q "could not be installed: $unobtainable\$" "$scratch/log" ||
  fail "it did not name $unobtainable alone as not installed"
expected=$(source "$source_dir/scripts/tools.sh" && life_packages | grep -vx "$unobtainable")
missed=$(comm -23 <(sort <<<"$expected") <(sort -u "$scratch/installed"))
[[ -z "$missed" ]] || fail "these were not installed for want of $unobtainable: $missed"
echo "every package but $unobtainable installed, and $unobtainable named"
