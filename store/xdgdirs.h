#pragma once
// The per-user base folders of the XDG layout, read from the environment on
// every call (a relative or empty value counts as unset, as the layout says).

#include <QString>

namespace XdgDirs {

//! $HOME, or the home folder the system reports when HOME is unset.
QString home();
//! $XDG_DATA_HOME or ~/.local/share: where application data lives.
QString dataHome();
//! $XDG_CONFIG_HOME or ~/.config: where user settings live.
QString configHome();

} // namespace XdgDirs
