#!/usr/bin/env bash
# The game's first checkout against its floor, side by side in one run:
# bench_CheckoutOpen (the web view made ahead behind the deposit panel, the
# tap a second later, frames at 60 a second until the game hears that the page
# loaded) as the game runs it, as it ran with frames sleeping between them
# (--sleep) and with nothing made ahead (--unprepared), against
# bench_BareCheckoutPage, a bare WebKitGTK program loading the same page with
# the same settings under gtk_main. Each round runs the four in turn, every
# one a fresh process (the first checkout of a run is the one that loads
# WebKit); the ratios are taken within a round, so a change of the machine's
# load falls on all of them. Prints medians, quartiles and extremes, and the
# load before and after. Needs the release build.
#   bench/checkout/first-page.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-15}"
build=build/release/bench
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for program in "$build/bench_CheckoutOpen" "$build/bench_BareCheckoutPage"; do
  [ -x "$program" ] || { echo "missing $program (release build)" >&2; exit 1; }
done

# One run: appends "longest-frame-ms page-ms" (the bare program has no frames: 0).
measure() {
  local out="$1"
  shift
  "$@" 2>/dev/null | awk '/page_ms/ { for (i = 1; i < NF; i++) v[$i] = $(i + 1); printf "%s %s\n", v["longest_frame_ms"] + 0, v["page_ms"] }' >>"$out"
}

# Median, quartiles and extremes of one column of numbers.
spread() {
  local format="${1:-%8.1f}"
  sort -g | awk '{ v[++n] = $1 }
    function at(q,   i) { i = 1 + q * (n - 1); return v[int(i)] + (i - int(i)) * (v[int(i) + 1] - v[int(i)]) }
    END { f = "'"$format"'"; printf "median " f "  quartiles " f " " f "  range " f " " f, at(0.5), at(0.25), at(0.75), v[1], v[n] }'
}

run() {
  echo "load before: $(uptime)"
  for name in glib sleep unprepared bare; do : >"$work/$name"; done
  for ((i = 0; i < rounds; i++)); do
    measure "$work/glib" "$build/bench_CheckoutOpen"
    measure "$work/sleep" "$build/bench_CheckoutOpen" --sleep
    measure "$work/unprepared" "$build/bench_CheckoutOpen" --unprepared
    measure "$work/bare" "$build/bench_BareCheckoutPage"
  done
  echo "load after:  $(uptime)"
  echo "longest frame (ms), from the panel's opening to the page:"
  for name in glib sleep unprepared; do printf "  %-11s " "$name"; cut -d ' ' -f 1 "$work/$name" | spread; echo; done
  echo "first page (ms), from asking for it to the game's handler (bare: to the load's end):"
  for name in glib sleep unprepared bare; do printf "  %-11s " "$name"; cut -d ' ' -f 2 "$work/$name" | spread; echo; done
  echo "first page against the bare program, round by round:"
  for name in glib sleep unprepared; do
    printf "  %-16s " "$name/bare"
    paste -d ' ' "$work/$name" "$work/bare" | awk '{ printf "%.4f\n", $2 / $4 }' | spread "%8.3f"
    echo
  done
}

# xvfb-run is a POSIX shell script, which drops exported bash functions, so
# the script itself is started again under it.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$rounds"
fi
run
