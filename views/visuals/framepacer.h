#pragma once
// At most one frame per refresh of the screen. Where the buffer swap waits
// for the screen, frames come a refresh apart by themselves; a software
// renderer's swap waits for nothing, and Qt then draws a moving scene as fast
// as it can (a window that drew a frame in 10 ms drew 100 a second on a 60 Hz
// screen, its renderer's threads busy for frames no one sees). The pacer
// holds the renderer back after a frame that came sooner than a refresh
// after the one before, as a waiting swap would.

#include <chrono>

class QQuickWindow;

namespace FramePacer {

//! How long to hold the renderer after a frame `sinceLast` after the one
//! before, on a screen refreshing `refreshHz` times a second (60 when the
//! screen does not say).
std::chrono::nanoseconds hold(std::chrono::nanoseconds sinceLast, double refreshHz);

//! Paces the shown `window` for as long as it lives. Windows of platforms
//! without a screen (offscreen, minimal) are left alone: nothing waits for
//! their frames, and the tests step those frames themselves.
void pace(QQuickWindow &window);

} // namespace FramePacer
