#!/usr/bin/env bash
# Builds and runs every benchmark, each under a private X server of every size it names in a
# line "// Screens: WxHxD ..." of its source (default 1920x1080x24), with a window manager when the
# source has a line "// WindowManager: yes". The summary lines of every
# run ("name CASE: figures") are repeated at the end, so those of all sizes come last.
# BENCH_ONLY="latency render" runs only those programs. bench_latency takes about two minutes a
# screen, most of it the pauses before its cold opens. Not part of scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh"
summary=()
status=0
for program in "$build"/bin/bench_*; do
    name=$(basename "$program")
    if [ -n "${BENCH_ONLY:-}" ] && ! [[ " $BENCH_ONLY " == *" ${name#bench_} "* ]]; then
        continue
    fi
    source="$root/bench/${name#bench_}_bench.cpp"
    screens=$(sed -n 's|^// Screens: *||p' "$source" 2>/dev/null | head -n 1)
    # A benchmark that measures a program as users run it asks for a window manager.
    no_wm=1
    grep -q '^// WindowManager: yes' "$source" 2>/dev/null && no_wm=0
    for screen in ${screens:-1920x1080x24}; do
        echo "== $name on $screen"
        log=$(mktemp)
        if XVFB_SCREEN=$screen XVFB_NO_WM=$no_wm "$root/scripts/with-xvfb.sh" "$program" "$@" | tee "$log"; then
            while IFS= read -r line; do summary+=("$line"); done < <(
                sed "s/\x1b\[[0-9;]*m//g" "$log" | grep -E '^[a-z]+ [^ :]+( [^ :]+)?: ')
        else
            status=1
            summary+=("$name on $screen failed")
        fi
        rm -f "$log"
    done
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
