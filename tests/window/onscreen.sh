#!/usr/bin/env bash
# Runs a window test under an X server of its own: OpenGL through Mesa, no
# visible window, animation time close to the analytic curves, and a window's
# update requests due at once (the tests step the animations themselves, a
# frame at a time, and look at each frame's result). Leaks are
# not checked here: the GL driver leaves allocations behind in libraries it
# has already unloaded, which the checker can neither name nor suppress. The
# view models' logic is leak-checked in the unit tests.
#
# On a crowded machine the X server now and then gives a test no OpenGL
# context at all ("Failed to create RHI"), and Qt aborts before the test has
# done anything. That says nothing about the test, so it runs again, on a
# fresh server, up to twice; but only when its window never drew (the fixture
# says "onscreen: the window has drawn" once it has): any other failure
# stands as it is, whatever it printed.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3; do
  xvfb-run -a -s "-screen 0 1920x1200x24" \
    env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=rhi QSG_RENDER_LOOP=basic QT_QPA_UPDATE_IDLE_TIME=0 "$@" \
    2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || ! grep -q "Failed to create RHI" "$log" \
     || grep -qF "onscreen: the window has drawn" "$log"; then
    exit "$status"
  fi
  echo "onscreen.sh: no OpenGL context from this X server (attempt $attempt of 3)" >&2
done
exit "$status"
