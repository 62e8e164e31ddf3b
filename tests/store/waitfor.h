#pragma once
// Runs the event loop until a condition holds or the time is up: for tests
// that wait on processes, buses and timers without fixed sleeps. The time is
// only a bound for a fault, wide enough for a crowded machine; nothing waits
// for it to pass.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 60000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

//! Runs what the event loop holds now (posted events, ready timers and
//! sockets) without waiting for more: whatever the events already there
//! bring about has happened after it.
inline void runPendingEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
