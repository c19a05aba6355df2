#!/usr/bin/env bash
# The command line as a shell sees it: -h and -V, values after '=', unknown options (exit status 2,
# one line on standard error), and key scripts read from a file (--keys @FILE).
#   command_line.sh PATH/TO/nj93 VERSION
set -u
nj93=${1:?usage: $0 PATH/TO/nj93 VERSION}
version=${2:?usage: $0 PATH/TO/nj93 VERSION}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/shell_checks.bash
source "$(dirname "$0")/../support/shell_checks.bash" command_line

# run ARGS...: status, $work/out and $work/err of the program.
run() {
  "$nj93" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
}

# Help and version, in their short and long forms.
run --help
cp "$work/out" "$work/help"
[ "$status" = 0 ] || fail "--help: exit status $status"
for text in "--drive" "--keys @FILE" "Wait(N)" "CtrlEnd" "-V, --version" "Exit status"; do
  grep -qF -- "$text" "$work/help" || fail "--help does not tell of '$text'"
done
run -h
[ "$status" = 0 ] && cmp -s "$work/out" "$work/help" || fail "-h does not print the help of --help"
for v in -V --version; do
  run $v
  [ "$status" = 0 ] && [ "$(cat "$work/out")" = "nj93 $version" ] || fail "$v printed '$(cat "$work/out")'"
done

# Options that do not exist, and options given what they do not take: status 2, one line, no screen.
for bad in -x -hV -help --frobnicate --no-such-option --help=yes "--keys=" "--lpt=9=x"; do
  run "$bad"
  [ "$status" = 2 ] || fail "$bad: exit status $status, expected 2"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$bad: expected one line on standard error: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$bad: printed on standard output: $(cat "$work/out")"
done

# A key script in a file, its values given after '=': it saves a return that --calc then computes.
mkdir "$work/c"
run --drive="C=$work/c" --program-dir='C:\DU93' --keys="@$here/save_smith.keys"
[ "$status" = 0 ] || fail "--keys @save_smith.keys: exit status $status: $(cat "$work/err")"
[ -f "$work/c/DU93/SMITH.NJ3" ] || fail "--keys @save_smith.keys saved no SMITH.NJ3"
run --drive "C=$work/c" --calc "$work/c/DU93/SMITH.NJ3"
[ "$status" = 0 ] || fail "--calc SMITH.NJ3: exit status $status: $(cat "$work/err")"
grep -q '"wages": 3000000,' "$work/out" && grep -q '"tax": 62500,' "$work/out" ||
  fail "--calc SMITH.NJ3 does not hold the typed wages and their tax: $(head -c 400 "$work/out")"

# An output that does not take the whole JSON (a full disk) is told, with exit status 1.
if [ -w /dev/full ]; then
  "$nj93" --drive "C=$work/c" --calc "$work/c/DU93/SMITH.NJ3" >/dev/full 2>"$work/err" </dev/null
  status=$?
  [ "$status" = 1 ] && grep -q "^nj93: standard output: " "$work/err" ||
    fail "--calc into a full output: exit status $status: $(cat "$work/err")"
fi

# A PDF that cannot be drawn (no font found through fontconfig): --print says why, with exit status 1,
# and leaves no file.
mkdir "$work/prints"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/no-fonts.conf"
FONTCONFIG_FILE="$work/no-fonts.conf" "$nj93" --drive "C=$work/c" --lpt "1=pdf:$work/prints" \
  --print "$work/c/DU93/SMITH.NJ3" >"$work/out" 2>"$work/err" </dev/null
status=$?
[ "$status" = 1 ] && grep -q "^nj93: LPT1 (pdf:.*): Printer not ready: no font found" "$work/err" ||
  fail "--print without a font: exit status $status: $(cat "$work/err")"
[ -z "$(ls -A "$work/prints")" ] || fail "--print without a font left $(ls -A "$work/prints")"

# A script file that cannot be read or holds a word that is no key: status 1, one line naming it.
printf 'Esc\n# a comment\nF11\n' >"$work/bad.keys"
for script in "$work/none.keys" "$work/bad.keys"; do
  run --drive "C=$work/c" --keys "@$script"
  [ "$status" = 1 ] || fail "--keys @$script: exit status $status, expected 1"
  [ "$(wc -l <"$work/err")" = 1 ] && grep -qF "$script" "$work/err" ||
    fail "--keys @$script: expected one line naming the file: $(cat "$work/err")"
done
grep -q "F11" "$work/err" || fail "the bad key script's message does not name the word: $(cat "$work/err")"

finish
