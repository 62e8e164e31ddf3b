#include "windowfixture.h"

#include "windowclock.h"

#include "app/window/windowstart.h"
#include "store/userfolders.h"
#include "views/components/gestureclock.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// What onscreen.sh looks for before it runs a test again.
const char kDrawnMarker[] = "onscreen: the window has drawn\n";

QtMessageHandler otherHandler = nullptr;
QStringList *problemsOfTheTest = nullptr;

//! A warning of the QML engine or of a script: the engine names the file and
//! line it comes from, scripts log in the "qml" and "js" categories.
bool fromQml(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QByteArrayView category(context.category ? context.category : "");
    return category == "qml" || category == "js" || category.startsWith("qt.qml") || text.contains(u".qml:") ||
           text.contains(u"TypeError") || text.contains(u"ReferenceError");
}

void noteQmlProblems(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (problemsOfTheTest && fromQml(type, context, text))
        problemsOfTheTest->push_back(text);
    if (otherHandler)
        otherHandler(type, context, text);
}

} // namespace

void WindowTest::SetUp()
{
    problemsOfTheTest = &qmlProblems_;
    otherHandler = qInstallMessageHandler(noteQmlProblems);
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
    // What closing runs at once (the window's own handlers) is the window's;
    // what the engine logs as it then takes the window down, with objects
    // still being made (Qt's own effects cancelled halfway, as the clock
    // stopped mid-animation), is the fixture's.
    if (window_)
        window_->close();
    qInstallMessageHandler(otherHandler);
    problemsOfTheTest = nullptr;
    EXPECT_TRUE(qmlProblems_.isEmpty()) << "QML logged:\n" << qmlProblems_.join(u'\n').toStdString();
    QCoreApplication::processEvents();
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
    QQuickWindow *loaded = load([this]() -> Composer & { return *store_; });
    ASSERT_NE(loaded, nullptr) << "the main window did not load";
    adopt(loaded);
}

void WindowTest::startOn(const Draft &draft)
{
    store_->setTarget(draft.target);
    store_->setDrafts({draft});
    store_->setSelectedID(draft.id);
    start();
}

QQuickWindow *WindowTest::load(const BusStart::Store &maker)
{
    engine_ = std::make_unique<QQmlApplicationEngine>();
    if (!WindowStart::load(*engine_, maker))
        return nullptr;
    window_ = qobject_cast<QQuickWindow *>(engine_->rootObjects().first());
    return window_;
}

void WindowTest::adopt(QQuickWindow *window)
{
    window_ = window;
    ASSERT_NE(window_.data(), nullptr);
    ASSERT_TRUE(waitFor([&] { return window_ && window_->isExposed(); })) << "the window was never shown";
    // The content is made once the first frame, of the background and header, is drawn.
    ASSERT_TRUE(waitFor([&] { return item("rootView") != nullptr; })) << "the window's content was never made";
    // The window has drawn, so it has its OpenGL context: from here on, a
    // failure is the test's own, and onscreen.sh never runs it again.
    std::fputs(kDrawnMarker, stderr);
    std::fflush(stderr);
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
// lies inside the view and clear of the floating action bar (`bar`, when
// there is one), as a user would before clicking. A view that does not
// scroll for the user (an editor's list of rows, laid out whole) is left as
// it stands: while its height springs after its rows it is shorter than its
// content, and scrolling it would only shift its rows under the bar.
static void scrollIntoView(QQuickItem *target, QPointF at, const QQuickItem *bar)
{
    for (QQuickItem *view = target->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable") || !view->property("interactive").toBool())
            continue;
        double bottom = view->height();
        if (bar) {
            const QRectF covered = view->mapRectFromItem(bar, QRectF(0, 0, bar->width(), bar->height()));
            if (covered.intersects(QRectF(0, 0, view->width(), view->height())))
                bottom = std::min(bottom, covered.top());
        }
        const double y = view->mapFromItem(target, at).y();
        const double contentY = view->property("contentY").toDouble();
        if (y < 0)
            view->setProperty("contentY", contentY + y - 20);
        else if (y > bottom - 10)
            view->setProperty("contentY", contentY + y - bottom + 20);
    }
}

void WindowTest::clickAt(QQuickItem *target, QPointF at, Qt::MouseButton button)
{
    ASSERT_NE(target, nullptr);
    // A list that grew (a row added, a row taller) makes room for it with a
    // spring: the user clicks where the row stands once it has.
    for (QQuickItem *view = target->parentItem(); view; view = view->parentItem()) {
        if (view->inherits("QQuickFlickable") && !view->property("interactive").toBool()) {
            ASSERT_TRUE(waitFor([view] { return view->height() >= view->property("contentHeight").toDouble() - 0.5; }))
                << view->objectName().toStdString() << " does not take its rows' height";
        }
    }
    scrollIntoView(target, at, item(QStringLiteral("actionBar")));
    frame();
    const QPoint point = target->mapToScene(at).toPoint();
    QTest::mouseClick(window_, button, Qt::NoModifier, point);
    frame();
}

void WindowTest::pick(QQuickItem *picker, const QString &text)
{
    ASSERT_NE(picker, nullptr);
    int index = -1;
    QMetaObject::invokeMethod(picker, "find", Q_RETURN_ARG(int, index), Q_ARG(QString, text));
    ASSERT_GE(index, 0) << "no entry " << text.toStdString() << " in " << picker->objectName().toStdString();
    click(picker);
    auto *popup = picker->property("popup").value<QObject *>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }))
        << picker->objectName().toStdString() << " did not open";
    auto *entries = popup->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(entries, nullptr);
    constexpr int contain = 4; // ListView.Contain
    QMetaObject::invokeMethod(entries, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
    QQuickItem *entry = nullptr;
    ASSERT_TRUE(waitFor([&] {
        QMetaObject::invokeMethod(entries, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index));
        return entry != nullptr;
    }));
    click(entry);
    EXPECT_TRUE(waitFor([&] { return !popup->property("visible").toBool(); }));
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

void WindowTest::frame() { WindowClock::instance().frame(); }

bool WindowTest::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return WindowClock::instance().waitFor(condition, timeoutMs);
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

QJsonValue WindowTest::saved(const QUuid &id, const QString &path) const
{
    QFile file(store_->places().folder + QStringLiteral("/drafts.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonValue(QJsonValue::Undefined);
    const QString wanted = id.toString(QUuid::WithoutBraces);
    for (const QJsonValue &draft : QJsonDocument::fromJson(file.readAll()).array()) {
        if (draft[u"id"].toString().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        QJsonValue at = draft;
        for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
            bool isIndex = false;
            const int index = step.toInt(&isIndex);
            at = isIndex ? at[index] : at[step];
        }
        return at;
    }
    return QJsonValue(QJsonValue::Undefined);
}

bool WindowTest::waitForSaved(const QUuid &id, const QString &path, const QJsonValue &value, int timeoutMs)
{
    return waitFor([&] { return saved(id, path) == value; }, timeoutMs);
}

QString WindowTest::homePath(const QString &name) const { return home_.filePath(name); }

QString WindowTest::spokenName(QQuickItem *item)
{
    QAccessible::setActive(true);
    QAccessibleInterface *at = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!at)
        return {};
    const QString name = at->text(QAccessible::Name).trimmed();
    if (!name.isEmpty() || at->role() == QAccessible::EditableText)
        return name;
    return item->property("text").toString().trimmed();
}

bool WindowTest::soundsJapanese(const QString &name)
{
    for (const Target target : Target::all())
        if (name == QString::fromUtf8(target.title().data(), static_cast<qsizetype>(target.title().size())))
            return true;
    // The window's own texts in Latin letters (the plugin kinds and inputs).
    if (name == "AI" || name == "URL")
        return true;
    for (const QChar c : name)
        if ((c >= QChar(0x3040) && c <= QChar(0x30ff)) || (c >= QChar(0x4e00) && c <= QChar(0x9fff)))
            return true;
    return false;
}

Draft WindowTest::extensionWithEveryControl()
{
    Draft glm = Draft::blank(Target::glm);
    glm.name = "拡張";
    for (ControlType type : {ControlType::button, ControlType::slider, ControlType::toggle, ControlType::text,
                             ControlType::choice}) {
        Control control;
        control.type = type;
        control.label = "部品";
        control.key = "k";
        control.options = {"a", "b"};
        glm.controls.push_back(control);
    }
    return glm;
}

QString WindowTest::makeSiteRepository()
{
    // The store works its place out once per process, from the home of the first test that asks.
    const QString repo = UserFolders::siteRepository();
    QDir().mkpath(repo + QStringLiteral("/tools"));
    QFile script(repo + QStringLiteral("/tools/build_site.py"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly)) << repo.toStdString();
    return repo;
}
