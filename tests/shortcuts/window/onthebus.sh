#!/usr/bin/env bash
# Runs a test of the window on the session bus: a private bus of its own, and
# under it the window tests' own X server (../../window/onscreen.sh).
exec dbus-run-session -- env ORBEL_REQUIRE_SESSION_BUS=1 \
  "$(dirname "$0")/../../window/onscreen.sh" "$@"
