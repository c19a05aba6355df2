#!/bin/bash
# Terminal test of data entry: a new resident return, a name, a social security number (the dashes
# appear as it is typed), a birth date and a wage amount, each shown as the screens format them.
#
#   bash tests/terminal/new_return.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" new_return "$@"

start_program
new_resident_return
tm send-keys -t "$session" J O H N Tab S M I T H Tab 1 2 3
wait_for "Social security no.      123- "
tm send-keys -t "$session" 4 5 6 7 8 9
wait_for "123-45-6789"
tm send-keys -t "$session" Tab Tab 0 1 0 1 5 0
wait_for "01/01/50"
tm send-keys -t "$session" PageDown PageDown
wait_for "PG  3 of  8"
tm send-keys -t "$session" 3 5 0 0 0 Enter
wait_for "35000.00"
screen=$(tm capture-pane -t "$session" -p)
grep -q "35000.00" <<<"$screen" || fail "the wages are not shown"
tm send-keys -t "$session" PageUp PageUp
wait_for "JOHN"
wait_for "SMITH"

# Leave without saving: F10, Yes; then Esc on the main menu ends the program.
quit_without_saving
tm send-keys -t "$session" Escape
wait_for "ENDED rc=0"
echo "new_return.sh: name, SSN, birth date and wages shown as typed and formatted"
