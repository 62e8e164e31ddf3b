#pragma once
// Qt's own controls and dialogs in the window's look. In Qt 6.4 the Quick
// style takes its own palette over the application's, so the palette is
// given to each window, whose controls and pop-ups inherit it, and to the
// application as well, for Qt's widget dialogs (the file panels) and the
// views that read the system palette.

class Look;
class QPalette;
class QQuickWindow;

namespace WindowLook {

//! Gives `window` (and the application) the palette of Qt's controls.
void dress(QQuickWindow &window, const QPalette &palette);

//! Dresses `window` in the controls palette of `look`, now and whenever
//! the look changes, for as long as both live.
void follow(QQuickWindow &window, Look &look);

} // namespace WindowLook
