#!/usr/bin/env bash
# The service as D-Bus activation starts it on a session without a display:
# an import lands in the store and is saved before its caller is answered, a
# window start takes over from the service and opens a visible window, and a
# service that imported ends by itself after its quiet minute.
# Usage: headless.sh <build dir>
set -euo pipefail

ring() { # name
  printf '{"format": "orbel.compose", "v": 2, "target": "ring", "name": "%s", "devices": ["ring"], "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]}' "$1"
}
# Waits up to $2 tenths of a second for process $1 to end.
ends_within() {
  for _ in $(seq "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

if [ "${1:-}" = "--on-the-bus" ]; then
  . "$(dirname "$0")/busfunctions.sh"
  drafts="$XDG_DATA_HOME/Orbel Composer/drafts.json"
  [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ] || fail "the bus has a display: $DISPLAY"

  [ "$(call ReadOrbel "'$(ring 一つ目)'")" = "('一つ目',)" ] || fail "ReadOrbel through activation"
  grep -q '一つ目' "$drafts" || fail "the import was not saved"
  headless=$(owner_pid)
  [ -n "$headless" ] || fail "no process owns the name"

  # A window start on a display takes over: the headless service ends and
  # the window owns the name, with the import in its store.
  DISPLAY=$x_display ASAN_OPTIONS=detect_leaks=0 "$exe" >"$work/window.log" 2>&1 &
  window=$!
  ends_within "$headless" 600 || fail "the headless service did not end for the window start"
  for _ in $(seq 600); do
    [ "$(owner_pid)" = "$window" ] && break
    kill -0 "$window" 2>/dev/null || fail "the window start ended: $(cat "$work/window.log")"
    sleep 0.1
  done
  [ "$(owner_pid)" = "$window" ] || fail "the window start did not take the name over"
  for _ in $(seq 600); do
    DISPLAY=$x_display xwininfo -root -tree 2>/dev/null | grep -q '"Orbel Composer"' && break
    sleep 0.1
  done
  DISPLAY=$x_display xwininfo -root -tree | grep -q '"Orbel Composer"' || fail "no window on the display"
  [ "$(call ReadOrbel "'$(ring 窓へ)'")" = "('窓へ',)" ] || fail "ReadOrbel to the window"
  kill -TERM "$window"
  wait "$window" || fail "the window ended with $?: $(cat "$work/window.log")"
  grep -q '一つ目' "$drafts" && grep -q '窓へ' "$drafts" || fail "the window lost an import"

  # An import answered is on disk: killed right after the reply, the service loses nothing.
  [ "$(call ReadOrbel "'$(ring 三つ目)'")" = "('三つ目',)" ] || fail "ReadOrbel of a second activation"
  kill -9 "$(owner_pid)"
  grep -q '三つ目' "$drafts" || fail "an answered import was not on disk"

  # With no window start, a service that imported ends after its quiet minute.
  [ "$(call ReadOrbel "'$(ring 四つ目)'")" = "('四つ目',)" ] || fail "ReadOrbel of a third activation"
  quiet=$(owner_pid)
  ends_within "$quiet" 1800 || fail "the service still runs three minutes after its last call"
  grep -q '四つ目' "$drafts" || fail "the last import was not saved"
  exit 0
fi

if [ "${1:-}" = "--on-the-display" ]; then
  export x_display=$DISPLAY
  # The bus, and so every service it starts, knows no display.
  if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
      dbus-run-session --config-file="$bus_conf" -- bash "$0" --on-the-bus >"$work/bus.log" 2>&1; then
    cat "$work/bus.log"
    exit 1
  fi
  exit 0
fi

command -v xwininfo >/dev/null || { echo "skipped: xwininfo is not installed"; exit 0; }
. "$(dirname "$0")/privatebus.sh" "$1"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --on-the-display
