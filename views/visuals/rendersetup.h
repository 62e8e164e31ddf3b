#pragma once
// The one OpenGL set-up of every Qt Quick window of the application: the
// main window, the screenshot mode's render control, the benchmarks and the
// tests all draw the same way.

#include <QSurfaceFormat>

class QQuickWindow;

namespace RenderSetup {

//! The fixed surface format: OpenGL 4.3 core (the 3D views need at least
//! 3.3 core; asking for it needs no probe context), depth and stencil, and a
//! single-sampled surface: the 3D views antialias inside themselves, and
//! multisampling the whole window would cost every frame most of its time.
QSurfaceFormat surfaceFormat();
enum class Drawing {
    //! Always through the render hardware interface, on every platform
    //! plugin: the offscreen one would otherwise draw in software, without
    //! 3D and effects (the screenshot mode, the benchmarks and the tests).
    Required,
    //! Qt chooses: where there is no OpenGL (the offscreen platform of a
    //! service the bus started without a display) the window draws in
    //! software, unseen, rather than ending the process.
    FallBack,
};

//! Qt Quick on OpenGL in surfaceFormat(). Call it before the first window,
//! before or after the application object is made.
void useOpenGL(Drawing drawing = Drawing::Required);

//! Draws the 2D content of `window` in paint order, without the depth
//! buffer: the same pictures, and on a software renderer a cheaper frame
//! (the depth test and the front-to-back pass's writes cost it on every
//! pixel). The 3D views keep their depth: they draw into textures of their
//! own. Call it before the window's first frame.
void drawFlat(QQuickWindow &window);

} // namespace RenderSetup
