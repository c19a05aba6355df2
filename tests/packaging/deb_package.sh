#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` makes nj93_VERSION_ARCH.deb holding the installed files under
# /usr, with the shared libraries of the program (libc6, libstdc++6, libtinfo6, ...) as its
# dependencies, and the program unpacked from it runs.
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
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libtinfo6; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: Depends: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/nj93 ./usr/share/man/man1/nj93.1 ./usr/share/bash-completion/completions/nj93 \
  ./usr/share/doc/nj93/README.md ./usr/share/doc/nj93/CHANGELOG.md ./usr/share/doc/nj93/LICENSE; do
  grep -qxF "$file" "$work/contents" || fail "the package does not hold $file"
done
dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/nj93" -V 2>&1)" = "nj93 $version" ] || fail "the packaged program does not run"

finish
