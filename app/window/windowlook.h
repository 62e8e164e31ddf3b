#pragma once
// The colours Qt's own controls and dialogs draw with. They are kept in the
// Qt Quick Controls configuration of the resources (qtquickcontrols2.conf),
// which Qt's Quick style reads by itself: in Qt 6.4 the style takes its own
// palette over the application's, so QGuiApplication::setPalette alone leaves
// the controls light. The widget dialogs read the same file through here.

#include <QPalette>
#include <QString>
#include <QStringList>

namespace WindowLook {

//! Where the configuration sits in the resources (the place Qt looks for it).
inline const QString kControlsConf = QStringLiteral(":/qtquickcontrols2.conf");

struct Palette {
    QPalette palette;
    //! Keys of the file that name no colour role (Qt skips them silently).
    QStringList unknown;
};

//! The palette of the style `style` in the configuration file at `path`:
//! "Palette/<Role>" for every colour group, then "Palette/Normal/<Role>" and
//! "Palette/Disabled/<Role>", as Qt reads them.
Palette read(const QString &path, const QString &style = QStringLiteral("Fusion"));

//! The window's palette, from the resources.
QPalette palette();

} // namespace WindowLook
