#!/bin/bash
# Terminal test of a first start: the program on its default drive (an empty one), started with the
# key X as on DOS ("nj93 X"): the main menu painted with "Invalid value" until the next key, Esc to the
# farewell, and the options file written.
#
#   bash tests/terminal/startup.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" startup "$@"

mkdir -p "$work/xdg"
cat >"$work/pane.sh" <<EOF
XDG_DATA_HOME="$work/xdg" "$nj93" X
echo "ENDED rc=\$?"
exec sleep 600
EOF

start_session "$work/pane.sh"
wait_for "MAIN MENU"
screen=$(tm capture-pane -t "$session" -p)
[ "$(sed -n 1p <<<"$screen" | cut -c1-4)" = DU93 ] || fail "row 1 does not begin with DU93"
sed -n 25p <<<"$screen" | grep -q '^F1.*F0Return$' || fail "row 25 does not hold the key bar"

wait_for "Invalid value"
[ "$(tm capture-pane -t "$session" -p | sed -n 24p | cut -c3-15)" = "Invalid value" ] ||
  fail "the message is not on row 24 at column 3"
tm send-keys -t "$session" Down
for ((i = 0; i < 250; i++)); do
  tm capture-pane -t "$session" -p | grep -q "Invalid value" || break
  sleep 0.02
done
tm capture-pane -t "$session" -p | grep -q "Invalid value" && fail "the message stayed after the next key"

tm send-keys -t "$session" Escape
wait_for "ENDED rc=0"
wait_for "THANK YOU for using Pemrix"
[ -f "$work/xdg/nj93/drive_c/DU93/DU93.OPT" ] || fail "DU93.OPT was not written"
[ -f "$work/xdg/nj93/drive_c/DU93/NJSCRN1.S93" ] || fail "the data files were not installed"

echo "startup.sh: main menu, message, farewell and options file as expected"
