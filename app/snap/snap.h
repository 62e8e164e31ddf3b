#pragma once
// The screenshot mode: renders the three model pictures and the seven
// prepared screens of the main window as PNG files into a folder, with no
// window ever shown and without touching the user's files.

#include <QString>

#include <functional>
#include <string>
#include <vector>

class Composer;

namespace Snap {

//! Runs the mode into `folder` (made with its parents when missing) and
//! returns the exit status: 0 when every picture was written, 1 otherwise.
//! Makes its own application object from `argc` and `argv`, and then the
//! store through `makeStore`, once the throwaway home is in place.
int run(int argc, char **argv, const std::string &folder, const std::function<Composer &()> &makeStore);

//! The folder's absolute, clean path (the current folder for an empty value).
QString absoluteFolder(const std::string &folder);
//! The picture `name` + ".png" inside `folder`, which is absolute.
QString picturePath(const QString &folder, const std::string &name);

} // namespace Snap
