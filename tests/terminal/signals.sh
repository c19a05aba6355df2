#!/bin/bash
# Terminal test of the way out by a signal: runs `nj93 --key-echo` in tmux, ends it with SIGTERM,
# SIGINT, SIGHUP and SIGSEGV in turn, and checks each time that the program died of the signal and that
# the terminal was given back: main screen, cursor shown, the terminal modes as before.
#
#   bash tests/terminal/signals.sh PATH/TO/nj93
set -u

nj93=${1:?usage: signals.sh PATH/TO/nj93}
if ! command -v tmux >/dev/null; then
  echo "signals.sh: tmux is not installed (apt-get install tmux)" >&2
  exit 1
fi

work=$(mktemp -d)
socket="nj93-signals-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "signals.sh: $*" >&2
  echo "--- screen:" >&2
  tm capture-pane -t sig -p >&2 2>/dev/null
  exit 1
}

wait_for() {
  local i
  for ((i = 0; i < 250; i++)); do
    if tm capture-pane -t sig -p 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    sleep 0.02
  done
  fail "timed out waiting for: $1"
}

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

tm start-server \; set -s escape-time 10 \; \
  new-session -d -s sig -x 80 -y 25 "bash --norc --noprofile $work/pane.sh" || fail "cannot start tmux"
shell=$(tm display -p -t sig '#{pane_pid}')

for sig in $signals; do
  wait_for "Press Esc twice in a row to end."
  pid=$(pgrep -P "$shell" -x nj93) || fail "no nj93 process under the pane's shell"
  kill -s "$sig" "$pid"
  number=$(kill -l "$sig")
  wait_for "ENDED $sig rc=$((128 + number)) modes=kept"
  [ "$(tm display -p -t sig '#{alternate_on}')" = 0 ] || fail "SIG$sig: the alternate screen is still on"
  [ "$(tm display -p -t sig '#{cursor_flag}')" = 1 ] || fail "SIG$sig: the cursor is still hidden"
  tm send-keys -t sig Enter
done

echo "signals.sh: the terminal was given back after SIG${signals// /, SIG}"
