#pragma once
// The window mode: the application-wide look (fonts, Qt's own texts in
// Japanese, the RHI scene graph) and the main window over one store. The
// QML modules' plugins are imported by the executable (app/qmlmodules.h).

#include "app/start/busstart.h"

class Composer;
class Look;
class QGuiApplication;
class QQmlApplicationEngine;

namespace WindowStart {

//! The window's style: Qt's controls in their plain style, the fonts and
//! Qt's Japanese texts; once, after the application exists, before any view is made.
void applyLook(QGuiApplication &app);
//! The look that follows the desktop's colour scheme (light where the
//! desktop states none); made on the first call, after the application exists.
Look &desktopLook();
//! The look, plus the OpenGL set-up of every window (RenderSetup); after the
//! application exists, before any window (a later call does nothing).
void prepare(QGuiApplication &app);
//! Loads the main window into `engine`, in the desktop's look: its first
//! frame shows the background and the header. The content's types load on
//! the engine's loading thread meanwhile; once both are done (the frame in
//! the renderer's hands), the store is made and the content made over it;
//! once the content's first frame is on the screen, the simulator's check is asked.
//! False when the window did not load; a content that does not load ends
//! the application with status 1, said on standard error.
bool load(QQmlApplicationEngine &engine, const BusStart::Store &store);
//! The main window over `store` as the bus start wants it: made on the first
//! call, with Qt's file dialogs behind the store's panels and the bus
//! service's modal check seeing the window's modal popups and its typing;
//! shown and raised on every call. The store is made once the window's
//! first frame is drawn (or before, by a bus call that needs it).
//! Call it once the application object exists.
BusStart::WindowOpener opener(const BusStart::Store &store);

} // namespace WindowStart
