#include "windowfixture.h"

#include "windowclock.h"

#include "app/window/windowstart.h"
#include "views/components/gestureclock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <chrono>
#include <functional>

void WindowTest::SetUp()
{
    ASSERT_TRUE(home_.isValid());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"})
        savedEnvironment_.emplace_back(name, qgetenv(name));
    qputenv("HOME", home_.filePath("home").toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    QDir().mkpath(home_.filePath("home"));
    // The store's delays (a report's flash) run on the window's clock too.
    store_ = std::make_unique<Composer>(Composer::Places::fromEnvironment(),
                                        [](std::chrono::milliseconds delay, std::function<void()> step) {
                                            WindowClock::instance().delays().after(delay.count(), std::move(step));
                                        });
    GestureClock::use(&WindowClock::instance().delays());
}

void WindowTest::TearDown()
{
    if (window_)
        window_->close();
    engine_.reset();
    QCoreApplication::processEvents();
    store_.reset();
    GestureClock::use(nullptr);
    WindowClock::instance().forgetDelays();
    for (const auto &[name, value] : savedEnvironment_) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

void WindowTest::start()
{
    engine_ = std::make_unique<QQmlApplicationEngine>();
    ASSERT_TRUE(WindowStart::load(*engine_, *store_)) << "the main window did not load";
    adopt(qobject_cast<QQuickWindow *>(engine_->rootObjects().first()));
}

void WindowTest::adopt(QQuickWindow *window)
{
    window_ = window;
    ASSERT_NE(window_.data(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    settle();
}

QQuickItem *WindowTest::item(const QString &objectName) const
{
    const auto found = items(objectName);
    return found.empty() ? nullptr : found.front();
}

std::vector<QQuickItem *> WindowTest::items(const QString &objectName) const
{
    std::vector<QQuickItem *> found;
    if (!window_)
        return found;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
        if (at->objectName() == objectName)
            found.push_back(at);
        for (QQuickItem *child : at->childItems())
            walk(child);
    };
    walk(window_->contentItem());
    return found;
}

QRectF WindowTest::sceneRect(const QQuickItem *item)
{
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

QStringList WindowTest::texts(const QString &objectName) const
{
    QStringList list;
    for (QQuickItem *found : items(objectName))
        if (found->isVisible())
            list.push_back(found->property("text").toString());
    return list;
}

QQuickItem *WindowTest::shown(const QString &objectName, const QString &text) const
{
    for (QQuickItem *found : items(objectName))
        if (found->isVisible() && found->property("text").toString() == text)
            return found;
    return nullptr;
}

void WindowTest::click(QQuickItem *target, Qt::MouseButton button)
{
    ASSERT_NE(target, nullptr);
    clickAt(target, QPointF(target->width() / 2, target->height() / 2), button);
}

// Scrolls every scroll view that holds `target` so that the point `at` of it
// lies inside the view, as a user would before clicking.
static void scrollIntoView(QQuickItem *target, QPointF at)
{
    for (QQuickItem *view = target->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        const double y = view->mapFromItem(target, at).y();
        const double contentY = view->property("contentY").toDouble();
        if (y < 0)
            view->setProperty("contentY", contentY + y - 20);
        else if (y > view->height())
            view->setProperty("contentY", contentY + y - view->height() + 20);
    }
}

void WindowTest::clickAt(QQuickItem *target, QPointF at, Qt::MouseButton button)
{
    ASSERT_NE(target, nullptr);
    scrollIntoView(target, at);
    frame();
    const QPoint point = target->mapToScene(at).toPoint();
    QTest::mouseClick(window_, button, Qt::NoModifier, point);
    frame();
}

void WindowTest::type(const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window_, Qt::Key_unknown, c, Qt::NoModifier);
    frame();
}

void WindowTest::key(Qt::Key keyCode, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window_, keyCode, modifiers);
    frame();
}

void WindowTest::frame()
{
    WindowClock::instance().step();
    // Posted events first (the step's bindings queue some), then what the
    // window asked for: onscreen.sh makes its update requests due at once.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

bool WindowTest::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        frame();
        // Gives other processes and threads (the bus, a second start, a
        // script worker) the processor; the window's own time does not pass here.
        QThread::msleep(1);
    }
    return true;
}

void WindowTest::settle(int ms)
{
    for (qint64 passed = 0; passed == 0 || passed < ms; passed += WindowClock::frameMs)
        frame();
}

QImage WindowTest::grab() { return window_ ? window_->grabWindow() : QImage(); }

void WindowTest::shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("ORBEL_WINDOW_SHOTS");
    if (!folder.isEmpty())
        grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString WindowTest::homePath(const QString &name) const { return home_.filePath(name); }

QString WindowTest::makeSiteRepository()
{
    // The store works its place out once per process, from the home of the first test that asks.
    const QString repo = Composer::orbelRepo();
    QDir().mkpath(repo + QStringLiteral("/tools"));
    QFile script(repo + QStringLiteral("/tools/build_site.py"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly)) << repo.toStdString();
    return repo;
}
