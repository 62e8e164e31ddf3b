#pragma once
// Starts the real main window on a temporary home and drives it: find items
// by objectName, click, type, wait, and grab the window as a picture. Its
// animations and gesture delays run on a clock the test moves
// (windowclock.h): waits step it a frame at a time until their condition holds.
//
//     TEST_F(WindowTest, Something) {
//         store().setDrafts({...});   // optional: seed the store first
//         start();
//         click(item("newDraftButton"));
//         EXPECT_TRUE(waitFor([&] { return store().drafts().size() == 1; }));
//     }
//
// A QML warning or error (a TypeError, a ReferenceError, a failed binding,
// console.warn) logged while a test runs fails that test.

#include "app/start/busstart.h"
#include "store/composer.h"

#include <QImage>
#include <QJsonValue>
#include <QPointF>
#include <QRectF>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

//! Counts the frames a window draws (the signal comes from where it drew),
//! as long as it lives.
struct FrameCount {
    explicit FrameCount(QQuickWindow *window)
        : connection(QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { ++frames; },
                                      Qt::DirectConnection))
    {
    }
    ~FrameCount() { QObject::disconnect(connection); }

    std::atomic<int> frames{0};
    QMetaObject::Connection connection;
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    //! The store over the temporary home (made in SetUp, before the window).
    Composer &store() { return *store_; }
    //! Loads the main window over store() and waits until it is exposed
    //! and its content made.
    void start();
    //! Starts the window on `draft` alone, selected, with the store on its target.
    void startOn(const Draft &draft);
    //! Loads the main window with `maker` as the maker of its store, as the
    //! window start does, and returns it (null when it did not load) before
    //! it has drawn anything; adopt() then waits for it.
    QQuickWindow *load(const BusStart::Store &maker);
    //! Drives a main window made elsewhere (by the application's own opener),
    //! once it is exposed; its maker owns it.
    void adopt(QQuickWindow *window);
    QQuickWindow *window() const { return window_; }

    //! The first item with the objectName (nullptr when there is none).
    QQuickItem *item(const QString &objectName) const;
    //! Every item with the objectName, in tree order.
    std::vector<QQuickItem *> items(const QString &objectName) const;
    //! Where the item lies in the window.
    static QRectF sceneRect(const QQuickItem *item);
    //! The "text" of every visible item with the objectName, in tree order.
    QStringList texts(const QString &objectName) const;
    //! The first visible item with the objectName whose "text" is `text`.
    QQuickItem *shown(const QString &objectName, const QString &text) const;
    //! A click at the item's centre (or at `at`, in item coordinates).
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(QQuickItem *target, QPointF at, Qt::MouseButton button = Qt::LeftButton);
    //! Opens a picker (a combo box) with a click and clicks its entry `text`,
    //! scrolled into the pop-up's view first, as a user picks.
    void pick(QQuickItem *picker, const QString &text);
    //! Types `text` into the focused item, one key event per character.
    void type(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    //! Steps the clock a frame at a time, running the event loop, until
    //! `condition` holds; false when it still does not once `timeoutMs` of
    //! the clock and of real time have passed (WindowClock::waitFor).
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000);
    //! Moves the clock on by `ms` (at least one frame), a frame at a time.
    void settle(int ms = 100);
    //! One frame: the clock steps and the event loop runs what it brings
    //! (bindings, polish, drawing).
    void frame();
    //! The window as drawn now.
    QImage grab();
    //! Saves grab() as <name>.png in the folder $ORBEL_WINDOW_SHOTS names
    //! (nothing without it): pictures to look at while building a view.
    void shoot(const QString &name);
    //! The value at `path` (keys and indexes joined by "/", such as
    //! "rules2/0/cond") of the draft `id` in the drafts file as saved now;
    //! undefined when the file, the draft or the path is missing.
    QJsonValue saved(const QUuid &id, const QString &path) const;
    //! Waits until the drafts file holds `value` at `path` of the draft `id`
    //! (a save may come late: the file is read again until it does).
    bool waitForSaved(const QUuid &id, const QString &path, const QJsonValue &value, int timeoutMs = 60000);
    //! The path of a file in the temporary home.
    QString homePath(const QString &name) const;
    //! Gives the site repository its build script, so that publishing is
    //! offered; returns the repository, which the test removes when done.
    static QString makeSiteRepository();
    //! A glm draft named "拡張" with one control of each type, each labelled "部品".
    static Draft extensionWithEveryControl();
    //! The name a screen reader says for the item, through Qt's accessibility
    //! interface (switched on first). Qt's controls name themselves by their
    //! text only while a screen reader is attached, which a test cannot be,
    //! so a control's own text counts as its name (a field's text is its value).
    static QString spokenName(QQuickItem *item);
    //! A name in Japanese: it has kana or kanji, or it is a product's name,
    //! which is shown and said as it stands.
    static bool soundsJapanese(const QString &name);

private:
    QTemporaryDir home_;
    QStringList qmlProblems_;
    std::vector<std::pair<const char *, QByteArray>> savedEnvironment_;
    std::unique_ptr<Composer> store_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QPointer<QQuickWindow> window_;
};
