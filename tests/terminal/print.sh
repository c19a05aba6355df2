#!/bin/bash
# Terminal test of printing to the default printer: F7 on a new return prints the whole return as a
# PDF into the PRINTS folder of the program directory; row 24 says where it went, and when the program
# ends the shell is told the document's path.
#
#   bash tests/terminal/print.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" print "$@"

start_program
new_resident_return
tm send-keys -t "$session" J O H N Tab S M I T H
wait_for "SMITH"
tm send-keys -t "$session" F7
wait_for "PRINT"
tm send-keys -t "$session" 3
wait_for "Printed to "
wait_for "TAX.pdf"
pdf="$work/c/DU93/PRINTS/TAX.pdf"
[ -s "$pdf" ] || fail "no PDF at $pdf"
head -c 5 "$pdf" | grep -q '%PDF-' || fail "$pdf is not a PDF"

quit_without_saving
tm send-keys -t "$session" Escape
wait_for "ENDED rc=0"
tm capture-pane -t "$session" -p -J -S -50 | tr -d '\n' | grep -qF "printed $pdf (3 pages)" ||
  fail "the shell was not told the document"
echo "print.sh: F7 printed TAX.pdf into PRINTS, told on row 24 and in the shell"
