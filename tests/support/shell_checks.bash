# Shared by the shell tests (sourced, not a test itself): a temporary folder removed at the end, and
# a count of the faults found.
#
#   source shell_checks.bash NAME
# sets work (the temporary folder) and defines fail MESSAGE (tells a fault on standard error and
# counts it) and finish (says "NAME: passed" when nothing failed; exits with status 1 when something
# did, else 0).

check_name=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

fail() {
  echo "$check_name: $*" >&2
  fails=$((fails + 1))
}

finish() {
  [ $fails = 0 ] && echo "$check_name: passed"
  exit $((fails > 0))
}
