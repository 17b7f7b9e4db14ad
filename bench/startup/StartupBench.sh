#!/usr/bin/env bash
# Start-up of the optimised studio beside a bare Qt window with the same three panes,
# alternating under one Xvfb (-noreset): a warm-up start of each, then RUNS starts each.
# For every start: the time from launch to the main window mapped, and the resident
# memory (VmRSS) 3 s later. Prints every start and the medians.
#   bench/startup/StartupBench.sh [BUILD_DIR] [RUNS]
# BUILD_DIR is a Release build with the benchmarks (default build/rel).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/rel}
runs=${2:-7}
studio="$build/app/tavu" bare="$build/bench/BareWindow" probe="$build/bench/window_probe"
[ -x "$probe" ] || probe="$build/tests/window_probe"
for f in "$studio" "$bare" "$probe"; do
    [ -x "$f" ] || { echo "missing $f: build $build first"; exit 1; }
done

home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
read -r -t 10 display <&"$displayfd"
export DISPLAY=":$display"

# One start: "map_ms rss_kb".
measure() {
    local title=$1 program=$2 out
    out=$("$probe" --title "$title" --rss-after 3000 --close -- "$program")
    echo "$(sed -n 's/^map_ms=//p' <<<"$out") $(sed -n 's/^rss_kb=//p' <<<"$out")"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

measure Tavu "$studio" >/dev/null
measure Bare "$bare" >/dev/null
: >"$home/studio" && : >"$home/bare"
for ((i = 1; i <= runs; i++)); do
    s=$(measure Tavu "$studio") && echo "$s" >>"$home/studio"
    b=$(measure Bare "$bare") && echo "$b" >>"$home/bare"
    echo "run $i: studio ${s% *} ms ${s#* } kB   bare ${b% *} ms ${b#* } kB"
done
for name in studio bare; do
    echo "$name: median $(cut -d' ' -f1 "$home/$name" | median) ms to the window mapped," \
         "median $(cut -d' ' -f2 "$home/$name" | median) kB resident 3 s later"
done
