#pragma once
// Who the application is to the desktop: its name, its version and the
// desktop entry it belongs to. The version is the CMake project's, the one
// the installed metainfo names as its newest release.

#include <QString>

namespace AppIdentity {

//! The CMake project version, as in the metainfo's newest release.
QString version();
//! The desktop entry's id (also the metainfo's id and the icon's name).
inline constexpr const char *desktopId = "app.orbelcomposer.Composer";
//! Sets the application's name, version and desktop entry for Qt and the
//! desktop (window manager, session, About texts). Before or after the
//! application object exists.
void declare();

} // namespace AppIdentity
