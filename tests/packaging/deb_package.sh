#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes nj93_VERSION_ARCH.deb holding the installed files under
# /usr, the program unpacked from it runs, and the package depends on the package of every shared
# library the program needs (none for a program linked statically, libc6, libstdc++6, libtinfo6, ...
# for one linked against the shared libraries).
#   deb_package.sh BUILD_DIR VERSION
set -u
build=${1:?usage: $0 BUILD_DIR VERSION}
version=${2:?usage: $0 BUILD_DIR VERSION}
# shellcheck source=../support/shell_checks.bash
source "$(dirname "$0")/../support/shell_checks.bash" deb_package

if ! (cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "deb_package: cpack -G DEB failed" >&2
  exit 1
fi
deb=$(ls "$work"/out/nj93_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || {
  echo "deb_package: no nj93_${version}_ARCH.deb: $(ls "$work/out")" >&2
  exit 1
}
[ "$(dpkg-deb -f "$deb" Package)" = nj93 ] || fail "the package is not named nj93"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/nj93 ./usr/share/man/man1/nj93.1 ./usr/share/bash-completion/completions/nj93 \
  ./usr/share/doc/nj93/README.md ./usr/share/doc/nj93/CHANGELOG.md ./usr/share/doc/nj93/LICENSE; do
  grep -qxF "$file" "$work/contents" || fail "the package does not hold $file"
done
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/nj93
[ "$("$program" -V 2>&1)" = "nj93 $version" ] || fail "the packaged program does not run"

# Depends: the packages of the shared libraries the program needs, and nothing when it needs none.
depends=$(dpkg-deb -f "$deb" Depends)
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if [ -z "$needed" ]; then
  [ -z "$depends" ] || fail "the program needs no shared library, but the package depends on: $depends"
fi
for soname in $needed; do
  path=$(ldconfig -p | awk -v name="$soname" '$1 == name { print $NF; exit }')
  package=$( (dpkg -S "$path" || dpkg -S "$(realpath "$path")") 2>/dev/null | head -1 | cut -d: -f1)
  if [ -z "$package" ]; then
    fail "no package holds $soname ($path), which the program needs"
  elif ! tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$package"; then
    fail "the program needs $soname of $package, but the package depends on: $depends"
  fi
done

finish
