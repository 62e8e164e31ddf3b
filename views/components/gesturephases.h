#pragma once
// Gesture phases for scroll events that come without them. X11 reports no
// phases at all, neither for a wheel nor for a trackpad: a gesture is then a
// burst of events, begun by the first event after a pause and ended by a
// pause of idleGapMs without events (an end event with no motion, at the
// place of the last event). The pause is measured on the clock and, where
// the events carry their times, between the events too: a stalled event loop
// that has not yet run the end does not join two swipes into one. Events
// that carry their own phases pass as they are, after closing a burst that
// is still open.

#include "views/components/gestureclock.h"
#include "views/components/scrollinput.h"

#include <functional>

class GesturePhases {
public:
    //! Longer than the gap between the events of one trackpad swipe (about
    //! 10-20 ms) or of a quick run of wheel clicks, shorter than lifting the
    //! fingers and setting them down again for the next swipe.
    static constexpr qint64 idleGapMs = 160;

    //! Receives every event with its phase; answers whether it was swallowed.
    using Sink = std::function<bool(const ScrollInput &)>;

    GesturePhases(GestureClock &clock, Sink sink);

    //! One event from the platform; answers whether the sink swallowed it.
    bool feed(ScrollInput in);
    //! Whether a burst without phases is open.
    bool open() const { return end_.pending(); }

private:
    //! Ends the open burst, if any, before its pause is over.
    void closeNow();
    void close();

    Sink sink_;
    DelayedTask end_;
    ScrollInput last_;
};
