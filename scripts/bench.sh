#!/usr/bin/env bash
# Builds and runs every benchmark, each under a private X server of the size it is given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
BUILD_DIR=$build BUILD_TYPE=Release "$root/scripts/build.sh"
for program in "$build"/bin/bench_*; do
    echo "== $(basename "$program")"
    XVFB_NO_WM=1 "$root/scripts/with-xvfb.sh" "$program" "$@"
done
