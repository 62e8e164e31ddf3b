#!/usr/bin/env bash
# The Shortcuts service as the desktop meets it, on a private session bus that
# knows only the installed service file: the first call starts the installed
# executable with --service through D-Bus activation, gdbus calls the actions,
# a second start hands over and ends with status 0, and the service ends when
# the bus goes away.
# Usage: activation.sh <build dir>
set -euo pipefail

if [ "${1:-}" = "--on-the-bus" ]; then
  . "$(dirname "$0")/busfunctions.sh"
  # Activation: nobody owns the name until the first call.
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner app.orbelcomposer | grep -q false || fail "name owned before any call"
  # gdbus reads each argument by the method's signature when it could
  # introspect the object in time; quoted, the text is a string either way.
  [ "$(call CheckOrbel "'[1]'")" = "('JSON として読めません',)" ] || fail "CheckOrbel of [1]"

  # The interface as introspection shows it.
  intro=$(gdbus introspect --session --dest app.orbelcomposer --object-path /app/orbelcomposer)
  for method in NewOrbel AddControl SetScript SetPermissions SetZunt AddRule AddSchedule CheckOrbel ReadOrbel; do
    grep -q "$method(" <<<"$intro" || fail "no method $method"
  done
  grep -q 'NewOrbel(in  s target,' <<<"$intro" || fail "NewOrbel's first parameter"
  grep -q 'in  a{sv} options' <<<"$intro" || fail "no options map"
  grep -q 'readonly a(sss) AppShortcuts' <<<"$intro" || fail "no AppShortcuts property"

  item=$(call NewOrbel shoe '足' bell '{"color": <"green">}')
  grep -q '"color": "green"' <<<"$item" || fail "NewOrbel with a colour: $item"

  # Failures: the action's own message, and invalid arguments.
  if call ReadOrbel abc 2>"$work/err"; then fail "ReadOrbel of abc succeeded"; fi
  grep -q 'app.orbelcomposer.Error.Failed' "$work/err" || fail "error name: $(cat "$work/err")"
  grep -q 'Orbel Composer では読めません' "$work/err" || fail "error message: $(cat "$work/err")"
  if call NewOrbel Pomo n s '{}' 2>"$work/err"; then fail "NewOrbel of Pomo succeeded"; fi
  grep -q 'org.freedesktop.DBus.Error.InvalidArgs' "$work/err" || fail "invalid target: $(cat "$work/err")"

  # An import lands in the drafts file of the temporary home.
  ring='{"format": "orbel.compose", "v": 2, "target": "ring", "name": "光る", "devices": ["ring"], "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]}'
  [ "$(call ReadOrbel "$ring")" = "('光る',)" ] || fail "ReadOrbel of a ring item"
  grep -q '光る' "$XDG_DATA_HOME/Orbel Composer/drafts.json" || fail "the import was not saved"

  # Second starts: the window start asks the owner to come up and ends with 0; so does a second service.
  "$exe" || fail "a second window start ended with $?"
  "$exe" --service || fail "a second service start ended with $?"

  owner_pid >"$work/pid"
  exit 0
fi

. "$(dirname "$0")/privatebus.sh" "$1"
# The activated service inherits the bus daemon's output: keep it off ctest's
# pipe, which would otherwise stay open as long as the service runs.
if ! dbus-run-session --config-file="$bus_conf" -- bash "$0" --on-the-bus >"$work/bus.log" 2>&1; then
  cat "$work/bus.log"
  exit 1
fi

# With the bus gone the service has nobody to serve and ends by itself.
pid=$(cat "$work/pid")
[ -n "$pid" ] || fail "no process owned the name"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || exit 0
  sleep 0.1
done
echo "FAIL: the service $pid still runs after its bus ended" >&2
kill "$pid" 2>/dev/null || true
exit 1
