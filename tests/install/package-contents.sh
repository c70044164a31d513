#!/usr/bin/env bash
# The Debian package built in folder $1 for the newest entry of changelog $2: its control fields,
# with the dependencies dpkg-shlibdeps found, and its files, which are those of the installation
# staged under prefix $3 plus the Debian changelog and lintian's overrides, owned by root with the modes Debian expects.
# $4 is ON when the window is built; $5 names the Python module's file when it is built, whose
# package python3-solvane then holds the staged Python package, its metadata included, with its
# own documents.
set -u
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1" "$2") || exit 1
changelog=$2 prefix=$3 gui=$4 module=${5:-}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = solvane ] || fail "Package is \"$(field Package)\", not solvane"
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$(field Version)" = "$version" ] || fail "Version $(field Version) is not the changelog's $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is \"$(field Architecture)\""
[ "$(field Section)" = science ] || fail "Section is \"$(field Section)\", not science"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  fail "Maintainer \"$(field Maintainer)\" is not a name and an address"
depends=$(field Depends)
wanted=(libc6 libstdc++6 libcairo2 fonts-dejavu-core)
[ "$gui" = ON ] && wanted+=(libqt6core6 libqt6widgets6 qt6-qpa-plugins)
for package in "${wanted[@]}"; do
  [[ ", $depends," =~ ,\ ${package//+/\\+}[\ ,] ]] || fail "Depends lacks $package: $depends"
done

listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot list the package"
packaged=$(awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' <<<"$listing" | LC_ALL=C sort)
python=$(python_files "$module" "${version%-*}")
staged=$(
  files_under "$prefix" | grep -vxF -e "$python" -e ''
  echo share/doc/solvane/changelog.Debian.gz
  echo share/lintian/overrides/solvane
)
staged=$(LC_ALL=C sort <<<"$staged")
if ! difference=$(diff <(echo "$staged") <(echo "$packaged")); then
  fail "the package's files differ from the staged installation's (< missing, > unexpected):"
  echo "$difference" >&2
fi
# Every file and folder of a package's listing $1 is root's, with the modes Debian expects.
check_modes() {
  while read -r mode owner _ _ _ path _; do
    [ "$owner" = root/root ] || fail "$path is owned by $owner"
    case $mode in
      d*) want=drwxr-xr-x ;;
      *) [[ $path == ./usr/bin/* ]] && want=-rwxr-xr-x || want=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode instead of $want"
  done <<<"$1"
}
check_modes "$listing"

if [ -n "$module" ]; then
  deb=$(package_file "$1" "$2" python3-solvane) || exit 1
  [ "$(field Package)" = python3-solvane ] || fail "Package is \"$(field Package)\", not python3-solvane"
  [ "$(field Version)" = "$version" ] || fail "python3-solvane's Version $(field Version) is not $version"
  [ "$(field Section)" = python ] || fail "python3-solvane's Section is \"$(field Section)\""
  depends=$(field Depends)
  for package in python3 python3-numpy libc6 libstdc++6; do
    [[ ", $depends," =~ ,\ ${package//+/\\+}[\ ,] ]] || fail "python3-solvane's Depends lacks $package: $depends"
  done
  listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot list python3-solvane"
  packaged=$(awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' <<<"$listing" | LC_ALL=C sort)
  wanted=$(
    echo "$python"
    echo share/doc/python3-solvane/copyright
    echo share/doc/python3-solvane/README.md
    echo share/doc/python3-solvane/changelog.Debian.gz
    echo share/lintian/overrides/python3-solvane
  )
  if ! difference=$(diff <(LC_ALL=C sort <<<"$wanted") <(echo "$packaged")); then
    fail "python3-solvane's files differ from the staged Python package's (< missing, > unexpected):"
    echo "$difference" >&2
  fi
  check_modes "$listing"
fi
finish
