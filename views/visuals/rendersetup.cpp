/*
 * Applies one global OpenGL set-up to Qt Quick: the graphics API, an optional forced rhi backend
 * and the default surface format, plus a per-window switch that turns off the 2D depth buffer.
 */
#include "views/visuals/rendersetup.h"

#include <QQuickGraphicsConfiguration>
#include <QQuickWindow>

namespace RenderSetup {

QSurfaceFormat surfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(4, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(0);
    return format;
}

void useOpenGL(Drawing drawing)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // With FallBack the backend is left for Qt to choose.
    if (drawing == Drawing::Required)
        QQuickWindow::setSceneGraphBackend(QStringLiteral("rhi"));
    // The default format applies to surfaces created after this call.
    QSurfaceFormat::setDefaultFormat(surfaceFormat());
}

void drawFlat(QQuickWindow &window)
{
    QQuickGraphicsConfiguration config = window.graphicsConfiguration();
    config.setDepthBufferFor2D(false);
    window.setGraphicsConfiguration(config);
}

} // namespace RenderSetup
