#pragma once
// How the application starts on the session bus. One store, one writer: the
// process that owns the bus name serves the Shortcuts actions and is the only
// one that writes the drafts.
// - The window start claims the name; when another process owns it, it asks
//   that one to bring its window up and ends with status 0. A service that
//   has no display to show a window on ends instead and hands the name to
//   the start that asked, which then opens its window.
// - The service start (D-Bus activation, "--service") serves without a
//   window and ends after a quiet minute, unless a window is wanted (an
//   import landed, or a second start asked): then, when it has a display,
//   it becomes the window application and ends as that does. Without a
//   display it never makes a window: imports land in the store and are
//   saved, and the quiet minute still ends it.

#include "shortcuts/shortcutshost.h"

#include <functional>

namespace BusStart {

//! Makes the window on its first call (wiring the host's hooks), then shows
//! and raises it on every call; false when the window could not be made.
using WindowOpener = std::function<bool(Shortcuts::ShortcutsHost &host)>;
//! The process's one store, made on first use (the bus service makes it
//! only once a call needs it, the window once its first frame is drawn).
using Store = Shortcuts::ShortcutsService::Store;
//! Gives the opener over `store` once the application object exists;
//! whatever the opener keeps (the window, its engine) goes before the
//! application does.
using WindowMaker = std::function<WindowOpener(const Store &store)>;

//! Opens (or brings up) the window whenever the host's service wants it (an
//! import landed, a second start asked); once it is up, the process ends as
//! the window application does.
void openOnWish(Shortcuts::ShortcutsHost &host, const WindowOpener &open);

//! The window application over `store`; without a window maker it only
//! hands over to a running one. Returns the exit status.
int window(int &argc, char **argv, const Store &store, const WindowMaker &makeWindow);

//! The service-only process over `store`. Returns the exit status.
int service(int &argc, char **argv, const Store &store, const WindowMaker &makeWindow);

} // namespace BusStart
