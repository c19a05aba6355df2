#!/usr/bin/env bash
# The installed program: `cmake --install` into a staging folder (DESTDIR) puts the program, its
# manual page, its bash completion and its documents in their GNU places; the installed program tells
# its version and computes a return it saved from a key script; the manual page, the completion and
# the README know every option of --help.
#   install.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=${1:?usage: $0 BUILD_DIR SOURCE_DIR VERSION}
source_dir=${2:?usage: $0 BUILD_DIR SOURCE_DIR VERSION}
version=${3:?usage: $0 BUILD_DIR SOURCE_DIR VERSION}
# shellcheck source=../support/shell_checks.bash
source "$(dirname "$0")/../support/shell_checks.bash" install

stage=$work/stage
if ! DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "install: cmake --install failed" >&2
  exit 1
fi
for file in bin/nj93 share/man/man1/nj93.1 share/bash-completion/completions/nj93 \
  share/doc/nj93/README.md share/doc/nj93/CHANGELOG.md share/doc/nj93/LICENSE; do
  [ -f "$stage/usr/$file" ] || fail "nothing installed as /usr/$file"
done
nj93=$stage/usr/bin/nj93
[ -x "$nj93" ] || {
  echo "install: /usr/bin/nj93 is not a program" >&2
  exit 1
}

# The installed program, on a drive of its own.
[ "$("$nj93" --version 2>&1)" = "nj93 $version" ] || fail "--version printed '$("$nj93" --version 2>&1)'"
mkdir "$work/c"
"$nj93" --drive "C=$work/c" --keys "@$source_dir/tests/cli/save_smith.keys" >"$work/out" 2>&1 </dev/null ||
  fail "the key script did not run: $(cat "$work/out")"
if "$nj93" --drive "C=$work/c" --calc "$work/c/DU93/SMITH.NJ3" >"$work/calc" 2>"$work/err" </dev/null; then
  grep -q '"wages": 3000000,' "$work/calc" && grep -q '"tax": 62500,' "$work/calc" ||
    fail "--calc does not give the saved return's wages and tax: $(head -c 400 "$work/calc")"
else
  fail "--calc failed: $(cat "$work/err")"
fi

# Every option --help lists is in the manual page, the completion and the README.
options=$("$nj93" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' | grep -oE -- '-[a-zA-Z]\b|--[a-z-]+' | sort -u)
[ -n "$options" ] || fail "no options found in --help"
man_text=$(sed 's/\\-/-/g' "$stage/usr/share/man/man1/nj93.1")
# shellcheck disable=SC1090,SC1091
source "$stage/usr/share/bash-completion/completions/nj93"
COMP_WORDBREAKS=$' \t\n"'"'"'><=;|&(:'
COMP_LINE="nj93 -"
COMP_POINT=${#COMP_LINE}
_nj93
completed=" ${COMPREPLY[*]} "
# An option counts as told where it stands as a word of its own: -h inside --help or --height is not -h.
for option in $options; do
  word="(^|[^a-zA-Z-])$option([^a-zA-Z-]|\$)"
  grep -qE -- "$word" <<<"$man_text" || fail "the manual page does not tell of $option"
  [[ $completed == *" $option "* ]] || fail "the bash completion does not offer $option"
  grep -qE -- "$word" "$source_dir/README.md" || fail "the README does not tell of $option"
done
grep -q "^\.TH NJ93 1 .*\"nj93 $version\"" "$stage/usr/share/man/man1/nj93.1" ||
  fail "the manual page is not that of nj93 $version: $(grep '^\.TH' "$stage/usr/share/man/man1/nj93.1")"
if command -v groff >/dev/null; then
  groff -man -Tutf8 -ww -z "$stage/usr/share/man/man1/nj93.1" 2>"$work/groff" || fail "groff failed on the manual page"
  [ -s "$work/groff" ] && fail "the manual page has faults: $(cat "$work/groff")"
fi

finish
