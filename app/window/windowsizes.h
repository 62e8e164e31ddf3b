#pragma once
// The main window's sizes on the screen it opens on: it opens at 1280 by 900
// and can be made no smaller than 1040 by 780, both within the screen's
// available area, so a small screen (1366 by 768 with a panel) gets a window
// that fits on it; the content keeps its own least size and scrolls inside a
// window that is smaller (RootView).

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace WindowFit {

constexpr QSize kFirst{1280, 900};
constexpr QSize kLeast{1040, 780};

//! Within `available` (the screen's area without its panels); an empty
//! area (no screen known) limits nothing.
QSize first(QSize available);
QSize minimum(QSize available);

} // namespace WindowFit

class WindowSizes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    //! The window's first and least size on the primary screen.
    Q_PROPERTY(QSize first READ first CONSTANT)
    Q_PROPERTY(QSize minimum READ minimum CONSTANT)
    //! The least size of the content, below which it scrolls.
    Q_PROPERTY(QSize content READ content CONSTANT)

public:
    using QObject::QObject;

    QSize first() const { return WindowFit::first(available()); }
    QSize minimum() const { return WindowFit::minimum(available()); }
    QSize content() const { return WindowFit::kLeast; }

    //! The primary screen's available area; empty on the offscreen platform,
    //! whose one screen is a stand-in of 800 by 600 that nobody looks at.
    static QSize available();
};
