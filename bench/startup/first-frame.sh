#!/usr/bin/env bash
# Start-up against its floor, side by side in one run: the game's first menu
# frame (window, renderer, fonts, prefs, framework objects, menu scene, one
# frame read back and written as a PNG) against bench_BareFirstFrame, a bare
# SDL program opening the same window and reading one frame back (and, with
# --draws, drawing one textured quad from each of two atlas-sized textures).
# The two run in turn, A B A B ..., each measured for wall time and, by GNU
# time, peak resident memory; the ratios are taken pair by pair, so a change of the
# machine's load falls on both sides of a pair. Prints medians. Needs the
# release build (cmake --preset release && cmake --build --preset release)
# and GNU time (Debian package "time").
#   bench/startup/first-frame.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-15}"
warmups=2
build=build/release
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for program in "$build/src/nightkeep" "$build/bench/bench_BareFirstFrame" /usr/bin/time; do
  [ -x "$program" ] || { echo "missing $program (release build, or the Debian package \"time\")" >&2; exit 1; }
done
game=("$build/src/nightkeep" --screenshot "$work/menu.png" --frames 1 --data-dir "$work/data")

# One measured run: appends "wall-seconds peak-KiB" to the file named first
# (GNU time's own wall clock counts only hundredths).
measure() {
  local out="$1" start end
  shift
  start=$EPOCHREALTIME
  /usr/bin/time -f "%M" -o "$work/one" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$EPOCHREALTIME
  echo "$start $end $(cat "$work/one")" | awk '{ printf "%.6f %d\n", $2 - $1, $3 }' >>"$out"
}

# Medians of the game's and the floor's figures and of their pairwise ratios.
report() {
  paste -d ' ' "$work/a" "$work/b" | awk '
    function median(v, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { n++; aw[n] = $1; am[n] = $2 / 1024; bw[n] = $3; bm[n] = $4 / 1024; rw[n] = $1 / $3; rm[n] = $2 / $4 }
    END {
      printf "  game:  wall %.3f s  peak %.1f MiB\n", median(aw, n), median(am, n)
      printf "  floor: wall %.3f s  peak %.1f MiB\n", median(bw, n), median(bm, n)
      printf "  ratio: wall %.3fx  peak %.3fx  (medians of %d pairs)\n", median(rw, n), median(rm, n), n
    }'
}

run() {
  for flags in "" "--draws"; do
    local bare=("$build/bench/bench_BareFirstFrame")
    [ -n "$flags" ] && bare+=("$flags")
    echo "== against: ${bare[*]}"
    : >"$work/a"
    : >"$work/b"
    for ((i = 0; i < warmups; i++)); do
      measure "$work/warm" "${game[@]}"
      measure "$work/warm" "${bare[@]}"
    done
    for ((i = 0; i < runs; i++)); do
      measure "$work/a" "${game[@]}"
      measure "$work/b" "${bare[@]}"
    done
    report
  done
}

# xvfb-run is a POSIX shell script, which drops exported bash functions, so
# the script itself is started again under it.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$runs"
fi
run
