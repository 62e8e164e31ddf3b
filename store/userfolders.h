#pragma once
// The folders of the user's that the store and its deliveries use, worked
// out from the XDG layout.

#include <QString>

namespace UserFolders {

//! "Orbel Composer" under the user's data folder; made on every call (a failure is ignored).
QString composer();
//! "Orbels/Extensions" under the user's data folder, the Orbels application's
//! extensions folder; made like composer().
QString orbelsExtensions();
//! "work/hodomi" in the user's home folder, the web store's site repository;
//! worked out once per process, never made.
QString siteRepository();

} // namespace UserFolders
