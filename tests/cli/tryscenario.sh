#!/usr/bin/env bash
# The scenario tool: every scenario of the repository meets its expected lines,
# and bad files get the tool's own message and status.
# Run as: bash tryscenario.sh <executable> <source dir>
set -uo pipefail
exe=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run <file>: sets rc, out (standard output) and err (standard error).
run() {
  "$exe" --try-scenario "$1" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  out=$(cat "$tmp/out")
  err=$(cat "$tmp/err")
}

for file in "$src"/tests/scenarios/*.json; do
  run "$file"
  name=$(basename "$file")
  [ "$rc" -eq 0 ] || fail "$name: status $rc"
  [[ "$err" =~ ^OK\ expect\ ([0-9]+)/([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] ||
    fail "$name: $err"
  cp "$tmp/out" "$tmp/$name.out"
done

# What must not happen in the scenarios above.
absent() { # scenario, line
  grep -qxF -- "$2" "$tmp/$1.out" && fail "$1: unexpected '$2'"
}
absent fall-safety.json "3100 VIB pattern=double count=1"
absent timers.json "120000 TIMER fire id=2"
absent conditions.json "100 NOTIFY msg=7"
absent conditions.json "200 NOTIFY msg=1"
absent conditions.json "300 NOTIFY msg=2"
absent conditions.json "400 EPAPER face=1"
absent schedule-weekday.json "60000 EVENT SCHEDULE arg=2"
absent schedules.json "0 EVENT SCHEDULE arg=3"
absent server.json "400 CLOCK 12345"
absent server.json "600 EVENT TAP2 arg=0"
absent battery.json "100 EVENT LOW_BATT arg=0"
absent battery.json "800 EVENT LOW_BATT arg=0"
absent refused-program.json "100 EVENT ? arg=0"
grep -q "LIGHT color" "$tmp/caps-shoe.json.out" && fail "caps-shoe: the shoe has no light"
# Expected lines are matched against the whole run, not the last 300 lines.
[ "$(wc -l <"$tmp/many-lines.json.out")" -eq 406 ] || fail "many-lines: every line is printed"

scenario() { # name, JSON text
  printf '%s' "$2" >"$tmp/$1.json"
  run "$tmp/$1.json"
}
unreadable() { # name, JSON text
  scenario "$1" "$2"
  [ "$rc" -eq 2 ] && [ "$out" = "NG 場面が読めません" ] && [ -z "$err" ] || fail "$1: status $rc, '$out' '$err'"
}

run "$tmp/missing.json"
[ "$rc" -eq 2 ] && [ "$out" = "NG 場面が読めません" ] || fail "missing file: $rc $out"
run "$tmp"
[ "$rc" -eq 2 ] && [ "$out" = "NG 場面が読めません" ] || fail "folder: $rc $out"
# A named pipe must not keep the tool waiting for a writer.
mkfifo "$tmp/pipe.json"
timeout 20 "$exe" --try-scenario "$tmp/pipe.json" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 2 ] && [ "$(cat "$tmp/out")" = "NG 場面が読めません" ] || fail "named pipe: $rc $(cat "$tmp/out")"
unreadable notJson '{"until": '
unreadable array '[{"until": 100}]'
unreadable deep "$(printf '[%.0s' $(seq 20000))$(printf ']%.0s' $(seq 20000))"
# Numbers beyond the device's widths are refused rather than wrapped.
unreadable untilNegative '{"until": -1}'
unreadable untilTooLarge '{"until": 4294967296}'
unreadable untilHuge '{"until": 1e300}'
unreadable stepTimeNegative '{"steps": [{"t": -100, "ev": "TAP2"}]}'
unreadable argTooLarge '{"steps": [{"ev": "TAP2", "arg": 256}]}'
unreadable motionTooLarge '{"steps": [{"motion": 2147483648}]}'
unreadable stepsNegative '{"steps": [{"steps": -1}]}'
unreadable batteryEmpty '{"battery": []}'
unreadable stepBatteryEmpty '{"steps": [{"battery": []}]}'
unreadable serverTooLong "{\"steps\": [{\"server\": \"020100$(printf '00%.0s' $(seq 65533))\"}]}"

# The longest message the device takes still runs.
scenario serverLongest "{\"steps\": [{\"server\": \"020100$(printf '00%.0s' $(seq 65532))\"}]}"
[ "$rc" -eq 0 ] || fail "serverLongest: status $rc"

# Values of another type count as absent.
scenario wrongTypes '{"until": "100", "device": 5, "clock": 1890, "battery": ["x"], "expect": ["a", 1],
  "steps": [{"t": "x", "ev": 1, "arg": 300}, {"t": 1.5, "ev": "TAP2", "motion": true}]}'
[ "$rc" -eq 0 ] && [ -z "$err" ] || fail "wrongTypes: status $rc '$err'"
grep -qxF "0 BOOT device=ring ver=0 rules=0" "$tmp/out" || fail "wrongTypes: runs as the ring"
grep -qxF "0 EVENT TAP2 arg=0" "$tmp/out" || fail "wrongTypes: the step applies at 0"
[ "$(wc -l <"$tmp/out")" -eq 4 ] || fail "wrongTypes: until 0 and no clock"

scenario steps '{"steps": [5, {"ev": "TAP2"}]}'
grep -q "EVENT TAP2" "$tmp/out" && fail "steps holding a non-object count as none"
# Steps are read one at a time; a range fault in steps that do not count refuses nothing.
scenario stepsNotCounted '{"steps": [{"t": -1, "ev": "TAP2"}, 5]}'
grep -q "EVENT TAP2" "$tmp/out" && fail "stepsNotCounted: a step ran"
scenario stepsLastListCounts '{"steps": [{"ev": "FALL"}], "until": 0, "steps": [{"ev": "TAP2"}]}'
grep -q "EVENT FALL" "$tmp/out" && fail "stepsLastListCounts: the first list ran"
grep -q "EVENT TAP2" "$tmp/out" || fail "stepsLastListCounts: the last list did not run"

# A reader that goes away ends the run: no verdict of a run cut short, the
# output failure said, status 1. The run would go on for 49 device days.
printf '%s' '{"clock": "2026-01-01T00:00", "program": {"json": {"schedules": [{"kind": "every", "min": 1, "from": 0, "to": 0}],
  "rules": [{"ev": 12, "act": 8, "arg": 0}]}}, "until": 4294967295, "expect": ["4294920000 NOTIFY msg=0"]}' \
  >"$tmp/long.json"
"$exe" --try-scenario "$tmp/long.json" 2>"$tmp/err" | head -n 1 >/dev/null
rc=${PIPESTATUS[0]}
[ "$rc" -eq 1 ] && grep -q "標準出力に書けません" "$tmp/err" && ! grep -q "expect" "$tmp/err" ||
  fail "reader gone: status $rc, '$(cat "$tmp/err")'"

scenario noExpect '{"steps": [{"ev": "FIND"}]}'
[ "$rc" -eq 0 ] && [ -z "$err" ] && grep -qxF "0 EVENT FIND arg=0" "$tmp/out" || fail "noExpect: $rc '$err'"

scenario order '{"expect": ["0 EVENT BOOT arg=0", "0 BOOT device=ring ver=0 rules=0"]}'
[ "$rc" -eq 1 ] && [ "$err" = "NG expect 1/2" ] || fail "order: $rc '$err'"

scenario missingLine '{"expect": ["0 BOOT device=ring ver=0 rules=0", "0 EVENT TAP2 arg=0"]}'
[ "$rc" -eq 1 ] && [ "$err" = "NG expect 1/2" ] || fail "missingLine: $rc '$err'"

clock() { # clock text, expected CLOCK line or "none"
  scenario clock "{\"clock\": \"$1\"}"
  if [ "$2" = none ]; then
    grep -q " CLOCK " "$tmp/out" && fail "clock $1: no clock expected"
  else
    grep -qxF "0 CLOCK $2" "$tmp/out" || fail "clock $1: expected $2, got $(grep CLOCK "$tmp/out")"
  fi
}
clock 2026-01-02T07:30 1890
clock 2025-12-31T23:59 0
clock 2026-01-01T00:00 0
clock 2028-02-29T00:01 1136161
clock "2026-01-01 07:30" none
clock 2026-02-30T07:30 none
clock 2026-01-01T24:00 none
clock 2026-01-01T07:30:00 none

scenario noJsonKey '{"program": {"rules": []}}'
grep -qxF "0 PROGRAM reject reason=format" "$tmp/out" || fail "program object without json"
scenario encodeError '{"program": {"json": {"quiet": [30, 1]}}}'
grep -qxF "0 PROGRAM reject reason=format" "$tmp/out" || fail "program that does not encode"
scenario oddHex '{"program": "02 01 00 00 5e 98 7"}'
grep -qxF "0 PROGRAM ok ver=1 rules=0 bytes=6 from=api" "$tmp/out" || fail "a single digit at the end is ignored"
scenario badPairs '{"program": "02zz0100005e98"}'
grep -qxF "0 PROGRAM ok ver=1 rules=0 bytes=6 from=api" "$tmp/out" || fail "a pair that is not hex is skipped"

# The time loop ends for the largest until (no 32-bit wrap).
scenario longest '{"until": 4294967295, "steps": [{"t": 4294967200, "ev": "TAP2"}, {"t": 4294967295, "ev": "TAP3"}],
  "expect": ["4294967200 EVENT TAP2 arg=0"]}'
[ "$rc" -eq 0 ] && [ "$err" = "OK expect 1/1" ] || fail "longest: $rc '$err'"
grep -q "EVENT TAP3" "$tmp/out" && fail "longest: a step after the last tick is never applied"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all scenario checks passed"
