#pragma once
// The window tests' clock: Qt Quick's animations (and QML timers, which run on
// them), the swipe gestures' delays and the store's (a report's flash) move
// only when the test steps it, one 16 ms frame at a time. An animation then
// takes the same steps on a loaded machine as on an idle one, and a test
// waits for its end by stepping, never by sleeping.

#include "components/fakeclock.h"

#include <QAbstractAnimation>

#include <functional>

class WindowClock final : public QAnimationDriver {
public:
    static constexpr qint64 frameMs = 16;

    //! The process's one clock, installed as the animation driver at its first
    //! use (after the application is made). It lives as long as the process:
    //! objects of a closed window may still cancel their delays on it.
    static WindowClock &instance();

    //! One step: the delays falling due run, then the animations advance.
    void step();
    //! One frame: the step, then what it brings (bindings, polish, drawing).
    void frame();
    //! Runs frames until `condition` holds; false when it still does not once
    //! both `boundMs` of this clock and of real time have passed. What runs
    //! on this clock gets its frames however slowly a loaded machine draws
    //! them; what the window waits on outside it (files, processes, the bus)
    //! gets the real time.
    bool waitFor(const std::function<bool()> &condition, int boundMs);
    //! What the window's gesture rules and the store take as the present and
    //! as their timers.
    GestureClock &delays() { return delays_; }
    //! Drops the delays still pending: their owners went with the test.
    void forgetDelays() { delays_.dropPending(); }

    qint64 elapsed() const override { return now_ - startedAt_; }

protected:
    void start() override;

private:
    WindowClock() = default;

    FakeClock delays_;
    qint64 now_ = 0;
    qint64 startedAt_ = 0;
};
