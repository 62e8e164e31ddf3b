#pragma once
// The screenshot mode: renders the three model pictures and the seven
// prepared screens of the main window as PNG files into a folder, with no
// window ever shown and without touching the user's files.

#include <QString>

#include <string>
#include <vector>

namespace Snap {

//! Runs the mode into `folder` (made with its parents when missing) and
//! returns the exit status: 0 when every picture was written, 1 otherwise.
//! Makes its own application object from `argc` and `argv`.
int run(int argc, char **argv, const std::string &folder);

//! The folder's absolute, clean path (the current folder for an empty value).
QString absoluteFolder(const std::string &folder);
//! The picture `name` + ".png" inside `folder`, which is absolute.
QString picturePath(const QString &folder, const std::string &name);

} // namespace Snap
