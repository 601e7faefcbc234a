#!/usr/bin/env bash
# Start-up against its floor, side by side in one run: the game's first menu
# frame (window, renderer, fonts, prefs, framework objects, menu scene, one
# frame read back and written as a PNG) against bench_BareFirstFrame, a bare
# SDL program opening the same window and reading one frame back (and, with
# --draws, drawing one textured quad from each of two atlas-sized textures). Wall time
# and peak memory of each process, paired runs, medians. Needs the release
# build: cmake --preset release && cmake --build --preset release.
#   bench/startup/first-frame.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-15}"
build=build/release
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for program in "$build/src/nightkeep" "$build/bench/bench_BareFirstFrame"; do
  [ -x "$program" ] || { echo "missing $program: build the release preset first" >&2; exit 1; }
done
# Against the bare window, then against a bare program that also draws one
# textured quad from each of two atlas-sized textures.
run() {
  for bare in "$build/bench/bench_BareFirstFrame" "$build/bench/bench_BareFirstFrame --draws"; do
    echo "== against: $bare"
    farm-bench -n "$runs" --warmup 2 --timeout 600 --vs "$bare" \
      -- "$build/src/nightkeep" --screenshot "$work/menu.png" --frames 1 --data-dir "$work/data"
  done
}
# xvfb-run is a POSIX shell script, which drops exported bash functions, so
# the script itself is started again under it.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$runs"
fi
run
