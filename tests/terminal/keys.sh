#!/bin/bash
# Terminal test of the key decoding: runs `nj93 --key-echo` in tmux at 80 x 25, types keys as tmux
# sends them (and the Linux console's F1 as raw bytes), reads the codes the program shows, ends the
# program with Esc Esc and checks that the terminal was given back.
#
#   bash tests/terminal/keys.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" keys "$@"

mkdir -p "$work/c"
cat >"$work/pane.sh" <<EOF
echo "BEFORE THE PROGRAM"
"$nj93" --key-echo --drive C="$work/c"
echo "ENDED rc=\$?"
exec sleep 600
EOF

start_session "$work/pane.sh"
wait_for "Press Esc twice in a row to end."
[ "$(tm display -p -t "$session" '#{alternate_on}')" = 1 ] || fail "the program did not take the alternate screen"

# Each key and the line the program shows for it.
send_and_expect() {
  local expect=$1
  shift
  tm send-keys -t "$session" "$@"
  wait_for "$expect"
}
send_and_expect "KEY 181 F1 " F1
send_and_expect "KEY 190 F10 " F10
send_and_expect "KEY 137 ShiftTab " BTab
send_and_expect "KEY 242 Alt1 " M-1
send_and_expect "KEY 138 AltQ " M-q
send_and_expect "KEY 239 CtrlEnd " C-End
send_and_expect "KEY 252 AltMinus " M-- # Alt-minus
send_and_expect "KEY 193 Home " Home
send_and_expect "KEY 205 Del " DC
tm send-keys -t "$session" -H 1b 5b 5b 41 # the Linux console's F1: Esc [ [ A
wait_for "KEY 181 F1 "
tm send-keys -t "$session" -H 1b 5b 32 33 7e 61 # F11 (no PC code: dropped whole), then "a"
wait_for 'KEY 97 "a" '
send_and_expect "KEY 27 Esc " Escape # a lone Esc, known once the delay has passed
send_and_expect 'KEY 120 "x" ' x
# Esc sent together with the next key's sequence: the Esc key, then that key.
send_and_expect 'KEY 122 "z" ' Escape F10 Escape BTab z

# Exactly these keys, in this order: nothing leaked from a sequence.
expected='KEY 181 F1
KEY 190 F10
KEY 137 ShiftTab
KEY 242 Alt1
KEY 138 AltQ
KEY 239 CtrlEnd
KEY 252 AltMinus
KEY 193 Home
KEY 205 Del
KEY 181 F1
KEY 97 "a"
KEY 27 Esc
KEY 120 "x"
KEY 27 Esc
KEY 190 F10
KEY 27 Esc
KEY 137 ShiftTab
KEY 122 "z"'
got=$(tm capture-pane -t "$session" -p | grep -o 'KEY [0-9]* [^ ]*')
[ "$got" = "$expected" ] || fail "keys shown:
$got
expected:
$expected"

# The title row in the program's colours: bright white on blue.
tm capture-pane -t "$session" -p -e | head -1 | grep -qF $'\e[97m\e[44m Key test' ||
  fail "the title row is not bright white on blue"

# A window too small gets a notice; back at 80 x 25 the screen is painted again as it was.
tm resize-window -t "$session" -x 70 -y 20
wait_for "at least 80 columns and 25 rows"
if tm capture-pane -t "$session" -p | grep -q "KEY "; then fail "the screen is shown in a window too small"; fi
tm resize-window -t "$session" -x 80 -y 25
wait_for "Press Esc twice in a row to end."
wait_for 'KEY 122 "z"'

# Esc Esc ends the program; the shell's screen comes back as it was, the cursor shown.
tm send-keys -t "$session" Escape Escape
wait_for "ENDED rc=0"
wait_for "BEFORE THE PROGRAM"
[ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
[ "$(tm display -p -t "$session" '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
if tm capture-pane -t "$session" -p | grep -q "KEY "; then fail "the program's screen was left behind"; fi

echo "keys.sh: all keys decoded, terminal restored"
