#pragma once
// A Qt Quick window that is never shown: it renders through a render
// control into an OpenGL framebuffer of a fixed pixel size (one pixel per
// point, whatever the screen's scale), 3D included, and reads its pictures
// back from there. Animations run on the application's clock, brought up to
// the moment of each frame before it is drawn, and each change of the scene
// is rendered, so what is captured is what a shown window would show at that
// moment, however long the frames take. Each frame drawn is announced by the
// window's frameSwapped, as a shown window's is. Needs an OpenGL context
// (under Xvfb when there is no display).

#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <memory>

class FrameAnimationDriver;
class QWindow;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;

class OffscreenWindow : public QObject {
    Q_OBJECT

public:
    explicit OffscreenWindow(QSize size, QObject *parent = nullptr);
    ~OffscreenWindow() override;

    //! Whether OpenGL and the render target could be set up.
    bool ready() const { return ready_; }
    QQuickWindow *window() const { return window_.get(); }

    //! Shows `item` (which the window then owns) at the top left, sized to
    //! `size` or to the whole window; the earlier content is deleted.
    void setContent(QQuickItem *item, QSize size = {});
    //! Renders the current state and reads it back; a null image on failure.
    QImage capture();

    // The steps of one frame, for measuring them apart: the main thread's
    // share (polish and sync), then the drawing, waited for to the end.
    void prepareFrame();
    void drawFrame();
    //! Whether the window renders by itself after each change of the scene
    //! (the default); one whose caller paces the frames turns it off.
    void setRendersByItself(bool on);

private:
    void renderFrame();
    // Renders the prepared frame; waits for OpenGL to finish it when asked.
    void draw(bool waitForIt);

    QSize size_;
    bool ready_ = false;
    std::unique_ptr<QOpenGLContext> context_;
    // The context's surface: a native window that is never shown (an offscreen
    // surface is not available on every platform plugin, a window is).
    std::unique_ptr<QWindow> surface_;
    std::unique_ptr<QQuickRenderControl> control_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QOpenGLFramebufferObject> target_;
    QQuickItem *content_ = nullptr;
    std::unique_ptr<FrameAnimationDriver> animations_;
    QTimer frameTimer_;
    bool rendersByItself_ = true;
};
