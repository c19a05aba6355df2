#!/bin/bash
# Terminal test of the way out by a signal: runs `nj93 --key-echo` in tmux, ends it with SIGTERM,
# SIGINT, SIGHUP and SIGSEGV in turn, and checks each time that the program died of the signal and that
# the terminal was given back: main screen, cursor shown, the terminal modes as before.
#
#   bash tests/terminal/signals.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" sig "$@"

signals="TERM INT HUP SEGV"
mkdir -p "$work/c"
cat >"$work/pane.sh" <<EOF
ulimit -c 0
for sig in $signals; do
  before=\$(stty -g)
  "$nj93" --key-echo --drive C="$work/c"
  rc=\$?
  if [ "\$(stty -g)" = "\$before" ]; then modes=kept; else modes=changed; fi
  clear
  echo "ENDED \$sig rc=\$rc modes=\$modes"
  read -r go
done
exec sleep 600
EOF

start_session "$work/pane.sh"
shell=$(tm display -p -t "$session" '#{pane_pid}')

for sig in $signals; do
  wait_for "Press Esc twice in a row to end."
  pid=$(pgrep -P "$shell" -x nj93) || fail "no nj93 process under the pane's shell"
  kill -s "$sig" "$pid"
  number=$(kill -l "$sig")
  wait_for "ENDED $sig rc=$((128 + number)) modes=kept"
  [ "$(tm display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "SIG$sig: the alternate screen is still on"
  [ "$(tm display -p -t "$session" '#{cursor_flag}')" = 1 ] || fail "SIG$sig: the cursor is still hidden"
  tm send-keys -t "$session" Enter
done

echo "signals.sh: the terminal was given back after SIG${signals// /, SIG}"
