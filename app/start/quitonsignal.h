#pragma once
// A termination request (SIGTERM, SIGINT, SIGHUP: a logout, a kill, a closed
// terminal) ends the application as closing its window does, through the
// event loop, so that a save still being written finishes as the
// application quits rather than being lost with the process.

class QObject;

namespace QuitOnSignal {

//! From now on the three signals quit the application; once, after the
//! application object exists. The handler only writes a byte to a pipe; the
//! quit happens on the main thread's event loop.
void install(QObject *context);

} // namespace QuitOnSignal
