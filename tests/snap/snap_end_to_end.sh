#!/usr/bin/env bash
# snap_end_to_end.sh <orbel-composer> <window|no-window> <picturediff> <screenshots folder>:
# runs --snap under the running X server into a folder whose parents do not
# exist yet, and checks the ten pictures, the exact standard error lines, an
# empty standard output, the time taken, and that the user's drafts file and
# settings are untouched.
# The screenshots the application installs must still look like the screens
# --snap makes now (at most 1 % of their pixels changed visibly: the clock,
# the dates and the turning model differ from run to run by up to 0.2 %).
# Then a run into a folder that cannot be made must name every picture it
# could not write and end with status 1. Without the main window's module
# (no-window) the screens cannot be made: the run must then name exactly
# those seven and end with status 1, all else being the same.
set -euo pipefail
app=$1
window=$2
picturediff=$3
screenshots=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$XDG_DATA_HOME/Orbel Composer" "$XDG_CONFIG_HOME/Orbel Composer"
# An old v1 draft file: the store's start-up would back it up and rewrite it.
printf '[{"target":"shoe","name":"old","rules":[{"ev":1,"act":1}]}]' > "$XDG_DATA_HOME/Orbel Composer/drafts.json"
printf '{"target":"zunt"}' > "$XDG_CONFIG_HOME/Orbel Composer/settings.json"
# The user's data and configuration folders (Qt's own caches may grow).
listing() {
  for d in "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"; do
    (cd "$d" && find . | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
  done
}
before=$(listing)

out="$work/pictures/a/b"
start=$(date +%s.%N)
status=0
"$app" --snap "$out" > "$work/stdout" 2> "$work/stderr" || status=$?
seconds=$(awk "BEGIN { print $(date +%s.%N) - $start }")
cat "$work/stderr"
expected_status=0
[ "$window" = window ] || expected_status=1
[ "$status" -eq "$expected_status" ] || { echo "FAIL: status $status"; exit 1; }
[ ! -s "$work/stdout" ] || { echo "FAIL: standard output is not empty"; exit 1; }

after=$(listing)
[ "$before" = "$after" ] || { echo "FAIL: the user's folders changed"; diff <(echo "$before") <(echo "$after"); exit 1; }
[ -f "$XDG_DATA_HOME/Orbel Composer/drafts.json" ] || { echo "FAIL: drafts file gone"; exit 1; }

screens="0-ring 0b-belt 1-shoe 2-pomo 3-tov 4-zunt 5-glm-empty"
mapfile -t lines < "$work/stderr"
if [ "$window" != window ]; then
  # The seven screens are named as not written, just before the last line.
  for s in $screens; do
    grep -qx "snap: 書けません: $out/$s.png" "$work/stderr" || { echo "FAIL: $s not named"; exit 1; }
  done
  lines=("${lines[@]:0:10}" "${lines[-1]}")
fi
[ "${#lines[@]}" -eq 11 ] || { echo "FAIL: ${#lines[@]} lines on standard error, not 11"; exit 1; }
[[ ${lines[0]} == "check voice-talk: ok="* ]] || { echo "FAIL: line 1"; exit 1; }
[[ ${lines[1]} == "try talk(): ["* ]] || { echo "FAIL: line 2"; exit 1; }
[[ ${lines[2]} == "check broken: ["* ]] || { echo "FAIL: line 3"; exit 1; }
i=3
for s in $screens; do
  [ "${lines[$i]}" = "snap: $s" ] || { echo "FAIL: line $((i + 1)) is '${lines[$i]}'"; exit 1; }
  i=$((i + 1))
done
[ "${lines[10]}" = "snap: $out" ] || { echo "FAIL: last line is '${lines[10]}'"; exit 1; }

# PNG sizes from their header: width and height are bytes 16-23.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for m in shoe belt ring; do
  [ "$(size "$out/3d-$m.png")" = "600x480" ] || { echo "FAIL: 3d-$m.png is $(size "$out/3d-$m.png")"; exit 1; }
done
if [ "$window" = window ]; then
  for s in $screens; do
    [ "$(size "$out/$s.png")" = "1280x900" ] || { echo "FAIL: $s.png is $(size "$out/$s.png")"; exit 1; }
  done
  [ "$(ls "$out" | wc -l)" -eq 10 ] || { echo "FAIL: not ten files"; exit 1; }
  for shipped in "$screenshots"/*.png; do
    name=$(basename "$shipped")
    [ -f "$out/$name" ] || { echo "FAIL: --snap makes no $name, which the application installs"; exit 1; }
    "$picturediff" --at-most 1 "$shipped" "$out/$name" > "$work/diff" || {
      echo "FAIL: the installed screenshot $name no longer looks like --snap's: $(cat "$work/diff");" \
           "renew it with scripts/screenshots.sh"
      exit 1
    }
  done
else
  [ "$(ls "$out" | wc -l)" -eq 3 ] || { echo "FAIL: not three files"; exit 1; }
fi
echo "snap took $seconds s"

# A folder below a plain file cannot be made: every picture is named, status 1.
touch "$work/plain"
status=0
"$app" --snap "$work/plain/sub" > /dev/null 2> "$work/stderr2" || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status for an unwritable folder"; exit 1; }
[ "$(grep -c '^snap: 書けません: ' "$work/stderr2")" -eq 10 ] || { echo "FAIL: not every picture named"; cat "$work/stderr2"; exit 1; }
[ "$(tail -n 1 "$work/stderr2")" = "snap: $work/plain/sub" ] || { echo "FAIL: last line"; exit 1; }
echo "ok"
