#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the offscreen ones in parallel, then
# those labelled x11 one at a time under a private X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh"
cd "$build"
status=0
QT_QPA_PLATFORM=offscreen ctest -LE x11 --output-on-failure --parallel "$(nproc)" --timeout 300 || status=1
"$root/scripts/with-xvfb.sh" ctest -L x11 --output-on-failure --timeout 300 || status=1
exit $status
