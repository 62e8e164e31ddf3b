#pragma once
// The window mode: the application-wide look (fonts, Qt's own texts in
// Japanese, the RHI scene graph) and the main window over one store. The
// QML modules' plugins are imported by the executable (app/qmlmodules.h).

class Composer;
class QGuiApplication;
class QQmlApplicationEngine;

namespace WindowStart {

//! Sets the fonts and Qt's Japanese translations; once, after the application exists.
void prepare(QGuiApplication &app);
//! Loads the main window over `composer` into `engine`; false when it did not load.
bool load(QQmlApplicationEngine &engine, Composer &composer);
//! Shows the main window over the shared store and runs until it closes.
int run(QGuiApplication &app);

} // namespace WindowStart
