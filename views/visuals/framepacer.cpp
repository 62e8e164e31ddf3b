#include "views/visuals/framepacer.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <atomic>
#include <memory>
#include <thread>

namespace FramePacer {
namespace {

using std::chrono::nanoseconds;

constexpr double kUsualRefreshHz = 60;

nanoseconds refreshInterval(double refreshHz)
{
    // A screen that says nothing, or nonsense, is taken for the usual one.
    const double hz = refreshHz >= 1 && refreshHz <= 1000 ? refreshHz : kUsualRefreshHz;
    return std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double>(1.0 / hz));
}

bool hasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

nanoseconds hold(nanoseconds sinceLast, double refreshHz)
{
    const nanoseconds interval = refreshInterval(refreshHz);
    return sinceLast >= nanoseconds::zero() && sinceLast < interval ? interval - sinceLast : nanoseconds::zero();
}

void pace(QQuickWindow &window)
{
    if (!hasScreen())
        return;
    struct State {
        std::atomic<double> refreshHz{kUsualRefreshHz}; // set on the window's thread
        std::chrono::steady_clock::time_point last{};   // the renderer's own
        bool started = false;
    };
    auto state = std::make_shared<State>();
    auto follow = [&window, state] {
        if (const QScreen *screen = window.screen())
            state->refreshHz = screen->refreshRate();
    };
    follow();
    QObject::connect(&window, &QWindow::screenChanged, &window, follow);
    // On the renderer's thread, right after its swap (the window's own, in a
    // window without one).
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [state] {
            const auto now = std::chrono::steady_clock::now();
            if (state->started)
                std::this_thread::sleep_for(hold(now - state->last, state->refreshHz));
            state->started = true;
            state->last = std::chrono::steady_clock::now();
        },
        Qt::DirectConnection);
}

} // namespace FramePacer
