#pragma once
// Imports the static plugins of the window's QML modules: include once in
// the executable that shows the window (and in the window tests). A new
// module adds its line here and its `<name>_plugin` to the links.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrbelComponentsPlugin)
Q_IMPORT_QML_PLUGIN(OrbelTryoutPlugin)
Q_IMPORT_QML_PLUGIN(OrbelEditorsPlugin)
Q_IMPORT_QML_PLUGIN(OrbelWindowPlugin)
Q_IMPORT_QML_PLUGIN(OrbelVisualsPlugin)
