#!/bin/bash
# Terminal test of the federal program link: main-menu item 6 starts the program TAX93.EXE of the
# directory on the screen in place of this one.  A start that fails tells so and the program goes on
# with its screen whole; a start that works finds the terminal back in the shell's modes, the options
# written and the temporary storage file gone.
#
#   bash tests/terminal/federal.sh PATH/TO/nj93
set -u

source "$(dirname "$0")/tmux_session.bash" federal "$@"

mkdir -p "$work/c/PEMRX93"
# The federal program: tells it runs, and how the terminal was left to it.
cat >"$work/c/PEMRX93/TAX93.EXE" <<'EOF'
#!/bin/sh
echo "FEDERAL PROGRAM $# $0"
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' '
echo
exec sleep 600
EOF

start_program
# A return worked on, so that its temporary storage file exists; back to the main menu.
new_resident_return
[ -f "$work/c/DU93/TEMP!.S93" ] || fail "no temporary storage file while a return is worked on"
quit_without_saving

# Not executable yet: the start fails, the program goes on, its screen drawn whole again.
tm send-keys -t "$session" 6
wait_for "FEDERAL PROGRAM"
tm send-keys -t "$session" C-End
tm send-keys -t "$session" -l 'C:\PEMRX93'
tm send-keys -t "$session" Enter
wait_for "Pemrix federal program not found"
screen=$(tm capture-pane -t "$session" -p)
grep -q "Directory of the federal tax program:" <<<"$screen" || fail "the menu is not drawn again"
sed -n 25p <<<"$screen" | grep -q '^F1.*F0Return$' || fail "the key bar is not drawn again"
[ "$(sed -n 1p <<<"$screen" | cut -c1-4)" = DU93 ] || fail "row 1 is not drawn again"
[ -f "$work/c/DU93/TEMP!.S93" ] || fail "the temporary storage file is not put back"

chmod +x "$work/c/PEMRX93/TAX93.EXE"
rm -f "$work/c/DU93/DU93.OPT"
tm send-keys -t "$session" Enter
wait_for "FEDERAL PROGRAM 0 $work/c/PEMRX93/TAX93.EXE"
wait_for "icanon echo"
[ -f "$work/c/DU93/DU93.OPT" ] || fail "the options were not written before the start"
grep -q 'xC:\\PEMRX93' "$work/c/DU93/DU93.OPT" || fail "the directory typed is not in the options"
[ -f "$work/c/DU93/TEMP!.S93" ] && fail "the temporary storage file is still there"
tm capture-pane -t "$session" -p | grep -q "ENDED" && fail "the shell ran on after the program"

echo "federal.sh: a failed start told and survived, a start handing the terminal over"
