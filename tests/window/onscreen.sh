#!/usr/bin/env bash
# Runs a window test under an X server of its own: OpenGL through Mesa, no
# visible window, animation time close to the analytic curves, and a window's
# update requests due at once (the tests step the animations themselves, a
# frame at a time, and look at each frame's result). Leaks are
# not checked here: the GL driver leaves allocations behind in libraries it
# has already unloaded, which the checker can neither name nor suppress. The
# view models' logic is leak-checked in the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec xvfb-run -a -s "-screen 0 1920x1200x24" \
  env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=rhi QSG_RENDER_LOOP=basic QT_QPA_UPDATE_IDLE_TIME=0 "$@"
