#include "app/window/modaldialogs.h"

#include <QGuiApplication>
#include <QQuickWindow>

namespace ModalDialogs {

bool open()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    if (QGuiApplication::modalWindow())
        return true;
    // A popup is a QObject of the view that declares it, wherever it draws:
    // the window's object tree holds them all. Their class is Qt's private
    // one; its properties are public.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        const auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->isVisible())
            continue;
        for (const QObject *child : quick->findChildren<QObject *>())
            if (child->inherits("QQuickPopup") && child->property("modal").toBool()
                && child->property("opened").toBool())
                return true;
    }
    return false;
}

} // namespace ModalDialogs
