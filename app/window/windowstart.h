#pragma once
// The window mode: the application-wide look (fonts, Qt's own texts in
// Japanese, the RHI scene graph) and the main window over one store. The
// QML modules' plugins are imported by the executable (app/qmlmodules.h).

class Composer;
class QGuiApplication;
class QQmlApplicationEngine;

namespace WindowStart {

//! The window's look: Qt's controls in a dark palette, the fonts and Qt's
//! Japanese texts; once, after the application exists, before any view is made.
void applyLook(QGuiApplication &app);
//! The look, plus the OpenGL format the 3D models need; once, after the application exists.
void prepare(QGuiApplication &app);
//! Loads the main window over `composer` into `engine`; false when it did not load.
bool load(QQmlApplicationEngine &engine, Composer &composer);
//! Shows the main window over the shared store and runs until it closes.
int run(QGuiApplication &app);

} // namespace WindowStart
