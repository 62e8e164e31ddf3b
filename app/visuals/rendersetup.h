#pragma once
// The one OpenGL set-up of every Qt Quick window of the application: the
// main window, the screenshot mode's render control, the benchmarks and the
// tests all draw the same way.

#include <QSurfaceFormat>

namespace RenderSetup {

//! The fixed surface format: OpenGL 4.3 core (the 3D views need at least
//! 3.3 core; asking for it needs no probe context), depth and stencil, and a
//! single-sampled surface: the 3D views antialias inside themselves, and
//! multisampling the whole window would cost every frame most of its time.
QSurfaceFormat surfaceFormat();
//! Qt Quick on OpenGL through its render hardware interface (on every
//! platform plugin: the offscreen one would otherwise draw in software,
//! without 3D and effects) in surfaceFormat(). Call it before the first
//! window, before or after the application object is made.
void useOpenGL();

} // namespace RenderSetup
