# Shared by the terminal tests (sourced, not a test itself): a private tmux server on its own socket
# that runs the program in one 80 x 25 session, and helpers that read its screen.
#
#   source tmux_session.bash NAME PATH/TO/nj93
# sets nj93 and work (a temporary folder, removed at the end with the server), and defines tm (tmux on
# the private socket), fail MESSAGE, wait_for TEXT, start_session PANE-SCRIPT, start_program,
# new_resident_return and quit_without_saving.  The session is called "$session".

session=$1
nj93=${2:?usage: $0 PATH/TO/nj93}
if [ ! -x "$nj93" ]; then
  echo "$session: no program at $nj93" >&2
  exit 1
fi
if ! command -v tmux >/dev/null; then
  echo "$session: tmux is not installed (apt-get install tmux)" >&2
  exit 1
fi

work=$(mktemp -d)
# The server's socket lies in the temporary folder, so that nothing of it outlives the test.
tm() { tmux -S "$work/tmux.socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$session: $*" >&2
  echo "--- screen:" >&2
  tm capture-pane -t "$session" -p >&2 2>/dev/null
  exit 1
}

# Waits up to about 5 seconds for the screen to hold the text (a fixed string).
wait_for() {
  local i
  for ((i = 0; i < 250; i++)); do
    if tm capture-pane -t "$session" -p 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    sleep 0.02
  done
  fail "timed out waiting for: $1"
}

# Starts the session running the shell script $1, with tmux's Esc delay lowered to 10 ms.
start_session() {
  tm start-server \; set -g default-terminal tmux-256color \; set -s escape-time 10 \; \
    new-session -d -s "$session" -x 80 -y 25 "bash --norc --noprofile $1" || fail "cannot start tmux"
}

# Starts the session on the program with drive C: in "$work/c", which it makes: when the program ends,
# the pane shows "ENDED rc=STATUS" and stays.
start_program() {
  mkdir -p "$work/c"
  cat >"$work/pane.sh" <<EOF
"$nj93" --drive C="$work/c"
echo "ENDED rc=\$?"
exec sleep 600
EOF
  start_session "$work/pane.sh"
}

# From the main menu, a new resident return: its first screen is shown.
new_resident_return() {
  wait_for "MAIN MENU"
  tm send-keys -t "$session" 1
  wait_for "TAX RETURN"
  tm send-keys -t "$session" 1
  wait_for "NJ-1040 RESIDENT RETURN"
}

# From a return being edited, F10 and Yes: back on the main menu, the return not saved.
quit_without_saving() {
  tm send-keys -t "$session" F10
  wait_for "OK to quit without saving tax return?"
  tm send-keys -t "$session" y
  wait_for "MAIN MENU"
}
