#!/usr/bin/env bash
# Runs a command under a private Xvfb on a free display, with a window manager unless
# XVFB_NO_WM=1, and stops what it started however the command ends.
# XVFB_SCREEN sets the screen (default 1920x1080x24).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
screen=${XVFB_SCREEN:-1920x1080x24}

fifo=$(mktemp -u /tmp/quorvel-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset +extension MIT-SHM 3>"$fifo" >/tmp/quorvel-xvfb.log 2>&1 &
xvfb_pid=$!
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -f "$fifo"
}
trap cleanup EXIT INT TERM

display=
read -r -t 20 display <"$fifo" || true
if [ -z "$display" ]; then
    echo "with-xvfb: Xvfb did not start" >&2
    cat /tmp/quorvel-xvfb.log >&2
    exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY

if [ "${XVFB_NO_WM:-0}" != 1 ]; then
    openbox --config-file "$root/tests/support/openbox-rc.xml" >/tmp/quorvel-openbox.log 2>&1 &
    wm_pid=$!
    # The window manager is ready once it owns the screen's WM selection.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi

"$@"
