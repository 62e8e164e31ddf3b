#!/usr/bin/env bash
# window_frames.sh <orbel-composer> <floor> <xframes> [runs]: the real window's
# frames seen from outside, through the X server's DAMAGE reports, under an X
# server of its own (1920 by 1200), beside the Qt Quick 3D floor program:
#   still    Sonavel, no drafts (nothing moves, from 15 s after the first
#            frame on): frames and processor time over 10 s
#   turning  shoe, its newest of 10,000 drafts in the editor, its model turning:
#            the intervals between frames and the processor time over 10 s,
#            and the floor's (a lit cube turning in a 260 px 3D view)
#   start    first frame after the start, the floor and the window with 0 and
#            with 10,000 drafts, taken in turn `runs` times (default 5) after
#            one cold run of each (the shader caches start empty in a fresh
#            cache folder and are warm from then on); medians of the wall time
#            and of the processor time until the first frame, and for the
#            window until the first frame of its content (the first frame
#            shows the background and the header alone; row 600 crosses the
#            draft list and the editors), with the main thread's processor time
# The user's own files are not touched: each window runs on a temporary home.
# Build the three with -DORBEL_BENCH=ON (bench/frames/), e.g.
#   bench/frames/window_frames.sh build/bench/app/orbel-composer \
#       build/bench/bench/frames/floor build/bench/bench/frames/xframes
set -euo pipefail
if [ -z "${WINDOW_FRAMES_UNDER_X:-}" ]; then
  WINDOW_FRAMES_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$@"
fi
app=$(realpath "$1")
floor=$(realpath "$2")
xframes=$(realpath "$3")
runs=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No session bus: each window runs alone, as it does when none answers.
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM QT_QUICK_BACKEND QSG_RENDER_LOOP
export XDG_CACHE_HOME="$work/cache"

# home <name> <target> <drafts>: a home with the target chosen and that many drafts.
home() {
  local dir="$work/$1"
  mkdir -p "$dir/data/Orbel Composer" "$dir/config/Orbel Composer"
  printf '{"target":"%s"}' "$2" > "$dir/config/Orbel Composer/settings.json"
  if [ "$3" -gt 0 ]; then
    cp "$work/drafts-$3.json" "$dir/data/Orbel Composer/drafts.json"
  fi
  echo "$dir"
}
in_home() { local dir=$1; shift; env HOME="$dir" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" "$@"; }
value() { awk -v k="$1" '$1 == k { print $2 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

bench_dir=$(dirname "$(dirname "$(dirname "$xframes")")")
ORBEL_WRITE_SAMPLE="$work/drafts-10000.json" ORBEL_SAMPLE_COUNT=10000 "$bench_dir/bench/bench_drafts_file"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
still=$(home still snv 0)
in_home "$still" "$xframes" --settle 15 --seconds 10 -- "$app" > "$work/still.txt"
echo "still window: $(value frames < "$work/still.txt") frames, $(value cpu_s < "$work/still.txt") s of processor time in 10 s"

turning=$(home turning shoe 10000)
in_home "$turning" "$xframes" --settle 8 --seconds 10 -- "$app" > "$work/turning.txt"
"$xframes" --settle 8 --seconds 10 -- "$floor" > "$work/floor.txt"
for what in turning floor; do
  f="$work/$what.txt"
  echo "$what: $(value frames_per_s < "$f") frames a second, interval median $(value interval_ms_median < "$f") ms," \
       "90th percentile $(value interval_ms_p90 < "$f") ms, $(value cpu_s < "$f") s of processor time in 10 s"
done
echo "turning at rest, processor time: $(awk -v a="$(value cpu_s < "$work/turning.txt")" -v b="$(value cpu_s < "$work/floor.txt")" \
     'BEGIN { printf "%.2f", a / b }') times the floor's"

empty=$(home empty shoe 0)
full=$(home full shoe 10000)
# start <file> <program> [home]: one start, its first frame's wall and processor
# time, and for the window its content's.
start() {
  local out=$1 program=$2 dir=${3:-$work/floor} content=()
  [ -n "${3:-}" ] && content=(--content-row 600)
  mkdir -p "$dir"
  in_home "$dir" "$xframes" --first-only "${content[@]}" -- "$program" 2>/dev/null > "$work/one"
  echo "$(value first_frame_s < "$work/one") $(value first_frame_cpu_s < "$work/one")" \
       "$(value content_frame_s < "$work/one") $(value content_frame_cpu_s < "$work/one")" \
       "$(value content_frame_main_cpu_s < "$work/one")" >> "$out"
}
rm -f "$work"/*-start
start "$work/cold" "$floor"; start "$work/cold" "$app" "$empty"; start "$work/cold" "$app" "$full"
echo "cold start (empty shader caches), wall and processor seconds of the first frame (and the content's):" \
     "floor $(sed -n 1p "$work/cold"), window $(sed -n 2p "$work/cold"), with 10,000 drafts $(sed -n 3p "$work/cold")"
for _ in $(seq "$runs"); do
  start "$work/floor-start" "$floor"
  start "$work/empty-start" "$app" "$empty"
  start "$work/full-start" "$app" "$full"
done
declare -A wall cpu content content_cpu content_main
for what in floor empty full; do
  wall[$what]=$(awk '{ print $1 }' "$work/$what-start" | median)
  cpu[$what]=$(awk '{ print $2 }' "$work/$what-start" | median)
  content[$what]=$(awk '{ print $3 }' "$work/$what-start" | median)
  content_cpu[$what]=$(awk '{ print $4 }' "$work/$what-start" | median)
  content_main[$what]=$(awk '{ print $5 }' "$work/$what-start" | median)
done
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
echo "warm start, median of $runs, wall: floor ${wall[floor]} s; window ${wall[empty]} s" \
     "($(ratio "${wall[empty]}" "${wall[floor]}") x); with 10,000 drafts ${wall[full]} s ($(ratio "${wall[full]}" "${wall[floor]}") x)"
echo "warm start, median of $runs, processor time: floor ${cpu[floor]} s; window ${cpu[empty]} s" \
     "($(ratio "${cpu[empty]}" "${cpu[floor]}") x); with 10,000 drafts ${cpu[full]} s ($(ratio "${cpu[full]}" "${cpu[floor]}") x)"
echo "warm start, median of $runs, the window's content, wall: ${content[empty]} s" \
     "($(ratio "${content[empty]}" "${wall[floor]}") x the floor's first frame); with 10,000 drafts ${content[full]} s" \
     "($(ratio "${content[full]}" "${wall[floor]}") x); processor time ${content_cpu[empty]} s, with 10,000 drafts ${content_cpu[full]} s;" \
     "the main thread's ${content_main[empty]} s and ${content_main[full]} s"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
