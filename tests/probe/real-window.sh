#!/usr/bin/env bash
# The studio as a real window: starts it under Xvfb, waits for its main window, takes a
# screenshot, closes it as a close box does, and expects it to end with 0 without
# showing a box and without writing any settings.
#   real-window.sh PROGRAM PROBE SHOT
set -u
program=$1 probe=$2 shot=$3
for tool in xvfb-run import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (Debian packages xvfb and imagemagick)"
        exit 77
    fi
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x800x24" "$probe" --title Tavu --timeout 20 --settle 500 --shot "$shot" --close -- "$program"
status=$?
[ "$status" -eq 0 ] || { echo "the program did not start and close cleanly"; exit 1; }
[ -s "$shot" ] || { echo "no screenshot"; exit 1; }
if [ -n "$(ls -A "$XDG_CONFIG_HOME")" ]; then
    echo "start-up wrote settings:"; ls -R "$XDG_CONFIG_HOME"; exit 1
fi
echo "screenshot: $shot"
