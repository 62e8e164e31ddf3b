#include "app/snap/offscreenwindow.h"

#include <QAnimationDriver>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFramebufferObject>
#include <QQuickGraphicsDevice>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QWindow>

// The application's animation clock, ticking on a timer as Qt's own does,
// and also just before each frame: a tick of Qt's own clock can fall a whole
// (slow) frame before a capture, which would then show the animations that
// far behind.
class FrameAnimationDriver : public QAnimationDriver {
public:
    FrameAnimationDriver()
    {
        tick_.setInterval(16);
        connect(&tick_, &QTimer::timeout, this, [this] { advance(); });
        connect(this, &QAnimationDriver::started, &tick_, qOverload<>(&QTimer::start));
        connect(this, &QAnimationDriver::stopped, &tick_, &QTimer::stop);
        install();
    }
    ~FrameAnimationDriver() override { uninstall(); }

private:
    QTimer tick_;
};

OffscreenWindow::OffscreenWindow(QSize size, QObject *parent)
    : QObject(parent),
      size_(size),
      context_(std::make_unique<QOpenGLContext>()),
      surface_(std::make_unique<QWindow>()),
      control_(std::make_unique<QQuickRenderControl>()),
      animations_(std::make_unique<FrameAnimationDriver>())
{
    context_->setFormat(QSurfaceFormat::defaultFormat());
    if (!context_->create())
        return;
    surface_->setSurfaceType(QSurface::OpenGLSurface);
    surface_->setFormat(context_->format());
    surface_->resize(size_);
    surface_->create();
    if (!surface_->handle() || !context_->makeCurrent(surface_.get()))
        return;
    window_ = std::make_unique<QQuickWindow>(control_.get());
    window_->setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(context_.get()));
    window_->resize(size_);
    window_->contentItem()->setSize(size_);
    if (!control_->initialize())
        return;
    target_ = std::make_unique<QOpenGLFramebufferObject>(size_, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!target_->isValid())
        return;
    window_->setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(target_->texture(), size_));

    // Every change of the scene is rendered once per frame interval.
    frameTimer_.setSingleShot(true);
    frameTimer_.setInterval(16);
    connect(&frameTimer_, &QTimer::timeout, this, &OffscreenWindow::renderFrame);
    auto later = [this] {
        if (rendersByItself_ && !frameTimer_.isActive())
            frameTimer_.start();
    };
    connect(control_.get(), &QQuickRenderControl::renderRequested, this, later);
    connect(control_.get(), &QQuickRenderControl::sceneChanged, this, later);
    ready_ = true;
}

OffscreenWindow::~OffscreenWindow()
{
    if (context_ && surface_ && surface_->handle())
        context_->makeCurrent(surface_.get());
    delete content_;
    content_ = nullptr;
    // The window goes before the render control that drives it, and both
    // before the framebuffer and the context.
    window_.reset();
    control_.reset();
    target_.reset();
}

void OffscreenWindow::setContent(QQuickItem *item, QSize size)
{
    delete content_;
    content_ = item;
    if (!item || !window_)
        return;
    item->setParentItem(window_->contentItem());
    item->setSize(size.isValid() ? size : size_);
}

void OffscreenWindow::setRendersByItself(bool on)
{
    rendersByItself_ = on;
    if (!on)
        frameTimer_.stop();
}

void OffscreenWindow::renderFrame()
{
    prepareFrame();
    draw(false);
}

void OffscreenWindow::prepareFrame()
{
    if (!ready_)
        return;
    context_->makeCurrent(surface_.get());
    animations_->advance();
    control_->polishItems();
    control_->beginFrame();
    control_->sync();
}

void OffscreenWindow::drawFrame() { draw(true); }

void OffscreenWindow::draw(bool waitForIt)
{
    if (!ready_)
        return;
    control_->render();
    control_->endFrame();
    if (waitForIt)
        context_->functions()->glFinish();
    // As a shown window says of each frame it put on the screen: the views
    // that wait for the first frame (the 3D models) are made after it.
    emit window_->frameSwapped();
}

QImage OffscreenWindow::capture()
{
    if (!ready_)
        return {};
    renderFrame();
    context_->makeCurrent(surface_.get());
    return target_->toImage().convertToFormat(QImage::Format_RGB32);
}
