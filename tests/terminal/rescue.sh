#!/bin/bash
# Terminal test of the rescue: a return edited in tmux and never saved, the program ended by SIGHUP
# (the window closed) and, another time, by SIGTERM while the save dialog is open; each time it dies of
# the signal with the terminal given back, and started again "Continue with the return in memory"
# offers the rescued return and gets it back with the edit.
#
#   bash tests/terminal/rescue.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" rescue "$@"

mkdir -p "$work/c"
cat >"$work/pane.sh" <<EOF
for run in 1 2 3 4; do
  before=\$(stty -g)
  "$nj93" --drive C="$work/c"
  rc=\$?
  if [ "\$(stty -g)" = "\$before" ]; then modes=kept; else modes=changed; fi
  echo "ENDED \$run rc=\$rc modes=\$modes"
  read -r go
  clear
done
exec sleep 600
EOF

start_session "$work/pane.sh"
shell=$(tm display -p -t "$session" '#{pane_pid}')
rescued="$work/c/DU93/RESCUE.RSQ"

# Ends the program now running in the pane with the signal; it must die of it, giving the terminal back.
end_by() {
  local sig=$1 run=$2 pid
  pid=$(pgrep -P "$shell" -x nj93) || fail "no nj93 process under the pane's shell"
  kill -s "$sig" "$pid"
  wait_for "ENDED $run rc=$((128 + $(kill -l "$sig"))) modes=kept"
  [ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "SIG$sig: the alternate screen is still on"
  [ "$(tm display -p -t "$session" '#{cursor_flag}')" = 1 ] || fail "SIG$sig: the cursor is still hidden"
}

# Started again: "3" asks for the rescued return, F9 takes it into the editor.
continue_rescued() {
  tm send-keys -t "$session" Enter
  wait_for "MAIN MENU"
  tm send-keys -t "$session" 1
  wait_for "TAX RETURN"
  tm send-keys -t "$session" 3
  wait_for "Load the return rescued when the program was ended?"
  tm send-keys -t "$session" F9
  wait_for "NJ-1040 RESIDENT RETURN"
}

# 1: a new return with a name, never saved; the window's hang-up ends the program.
new_resident_return
tm send-keys -t "$session" J O H N Tab S M I T H Tab
wait_for "SMITH"
end_by HUP 1
[ -f "$rescued" ] || fail "no rescue file after SIGHUP"
[ ! -e "$work/c/DU93/TEMP!.S93" ] || fail "TEMP!.S93 was left behind"
wait_for "RESCUE.RSQ"  # the terminal is told where the return went

# 2: the return comes back with the edit; the first name is changed and the save dialog opened, and
# SIGTERM ends the program there.
continue_rescued
wait_for "JOHN"
wait_for "SMITH"
tm send-keys -t "$session" C-End M A R Y Tab
wait_for "MARY"
tm send-keys -t "$session" F2
wait_for "SAVE TAX RETURN"
end_by TERM 2
grep -q "MARY" "$rescued" || fail "the rescue file does not hold the changed first name"

# 3: back again, with the change; saved, the rescue file goes.
continue_rescued
wait_for "MARY"
wait_for "SMITH"
tm send-keys -t "$session" F2
wait_for "SAVE TAX RETURN"
tm send-keys -t "$session" Enter S M I T H Tab Tab F2
wait_for "NJ-1040 RESIDENT RETURN"
for ((i = 0; i < 250; i++)); do
  [ -e "$rescued" ] || break
  sleep 0.02
done
[ -f "$work/c/DU93/SMITH.NJ3" ] || fail "the rescued return was not saved as SMITH.NJ3"
[ ! -e "$rescued" ] || fail "the rescue file is still there after the save"
echo "rescue.sh: the return edited came back after SIGHUP and after SIGTERM in the save dialog"
