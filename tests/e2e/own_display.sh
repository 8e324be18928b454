#!/bin/sh
# Runs a command on a virtual X display of its own, 1600x1000 at 24 bits:
# an Xvfb server that takes the first free display number itself
# (-displayfd), so that runs at the same moment do not race for one, and
# that needs no authority file (xvfb-run's cannot lie under a path with a
# blank): it admits the machine's own clients only and listens on no
# network.  The server must not reset when the last client leaves between
# two tests (-noreset), or the next test finds no display while it restarts.
# Ends with the command's status.
set -u
[ $# -ge 1 ] || { echo "usage: own_display.sh COMMAND [ARG...]" >&2; exit 2; }
work=$(mktemp -d) || exit 2
server=
finish() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap 'finish; exit 130' INT
trap 'finish; exit 143' TERM
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -noreset -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
read -r display <"$work/display"
if [ -z "${display:-}" ]; then
  echo "own_display.sh: the virtual display did not start:" >&2
  cat "$work/server.log" >&2
  finish
  exit 2
fi
unset XAUTHORITY
DISPLAY=":$display" "$@"
status=$?
finish
exit $status
