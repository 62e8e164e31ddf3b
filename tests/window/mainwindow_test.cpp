// The main window as the user meets it.

#include "windowfixture.h"

#include "model/templates.h"
#include "views/tryout/simlink.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

TEST_F(WindowTest, OpensAtItsSizeWithTitleAndPlaces)
{
    start();
    EXPECT_EQ(window()->title(), "Orbel Composer");
    EXPECT_EQ(window()->width(), 1280);
    EXPECT_EQ(window()->height(), 900);
    EXPECT_EQ(window()->minimumSize(), QSize(1040, 780));
    ASSERT_NE(item("carousel"), nullptr);
    EXPECT_EQ(item("carousel")->height(), 330);
    EXPECT_EQ(item("draftList")->width(), 250);
    EXPECT_NE(item("emptyState"), nullptr); // a fresh home has no drafts
    shoot("empty");
    const QImage picture = grab();
    EXPECT_EQ(picture.size(), QSize(1280, 900) * window()->devicePixelRatio());
}

TEST_F(WindowTest, ItsFirstFrameShowsTheHeaderAndTheDraftsAreReadOnceItIsDrawn)
{
    bool storeMade = false;
    int framesBeforeTheStore = -1;
    std::unique_ptr<FrameCount> count;
    QQuickWindow *shown = load([&]() -> Composer & {
        storeMade = true;
        framesBeforeTheStore = count->frames;
        return store();
    });
    ASSERT_NE(shown, nullptr);
    count = std::make_unique<FrameCount>(shown);
    // As it is loaded: the background and the header, nothing of the content,
    // and no drafts read.
    EXPECT_NE(item("title"), nullptr);
    EXPECT_EQ(item("rootView"), nullptr);
    EXPECT_FALSE(storeMade);

    adopt(shown);
    EXPECT_TRUE(storeMade);
    EXPECT_GE(framesBeforeTheStore, 1) << "the drafts are read once the first frame is on the screen";
    EXPECT_EQ(items("title").size(), 1U) << "the content's header takes the place of the first one";
    EXPECT_NE(item("carousel"), nullptr);
    count.reset();
}

TEST_F(WindowTest, TheSimulatorsCheckIsAskedOnceTheContentsFirstFrameIsShown)
{
    // The check is the process's: a run of every test in one process asks it once.
    const bool askedBefore = SimLink::check().asked();
    store().newDraft(); // its editor holds the try-out panel, which shows the simulator's button
    std::atomic<bool> storeMade = false;
    std::atomic<int> syncsWithContent = 0;
    std::atomic<bool> askedAtTheContentsFrame = false;
    QQuickWindow *shown = load([&]() -> Composer & {
        storeMade = true;
        return store();
    });
    ASSERT_NE(shown, nullptr);
    // The content is made in one go on the window's thread right after the
    // store: every frame taken in after that holds it. The window's thread
    // waits while a frame is taken in, so the check can be read then.
    const auto connection = QObject::connect(
        shown, &QQuickWindow::beforeSynchronizing, shown,
        [&] {
            if (storeMade && syncsWithContent++ == 0)
                askedAtTheContentsFrame = SimLink::check().asked();
        },
        Qt::DirectConnection);
    adopt(shown);
    ASSERT_TRUE(waitFor([&] { return SimLink::check().asked(); })) << "the check was never asked";
    QObject::disconnect(connection);
    EXPECT_GE(syncsWithContent.load(), 1);
    if (!askedBefore) {
        EXPECT_FALSE(askedAtTheContentsFrame.load()) << "the check was asked before the content's first frame";
    }
}

TEST_F(WindowTest, PicturesAreReadAtTheSizeTheyAreDrawn)
{
    start();
    // The header's logo: a 256-pixel picture drawn at 40.
    QQuickItem *logo = item("logo");
    ASSERT_NE(logo, nullptr);
    const auto parts = logo->childItems();
    auto picture = std::find_if(parts.begin(), parts.end(), [](QQuickItem *i) { return i->inherits("QQuickImage"); });
    ASSERT_NE(picture, parts.end());
    EXPECT_EQ((*picture)->property("status").toInt(), 1) << "Image.Ready";
    EXPECT_EQ((*picture)->property("sourceSize").toSize(), QSize(40, 40) * window()->devicePixelRatio());
    EXPECT_FALSE((*picture)->property("mipmap").toBool());
}

TEST_F(WindowTest, ClosingWhileSavesFailAsksAndKeepsTheWindowOpenByDefault)
{
    start();
    const QString drafts = store().places().folder + "/drafts.json";
    ASSERT_TRUE(QDir().mkpath(drafts)); // a folder in the drafts file's place: every save fails
    store().newDraft();
    ASSERT_TRUE(waitFor([&] { return store().saveProblem().has_value(); }));

    // Return keeps the window open, and so does the button.
    for (int attempt = 0; attempt < 2; ++attempt) {
        window()->close();
        ASSERT_TRUE(waitFor([&] { return item("unsavedKeepOpen") && item("unsavedKeepOpen")->isVisible(); }));
        EXPECT_TRUE(window()->isVisible());
        if (attempt == 0)
            shoot("close-asks");
        const QString message = item("unsavedMessage")->property("text").toString();
        EXPECT_TRUE(message.contains("まだディスクにありません")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(*store().saveProblem()))) << message.toStdString();
        if (attempt == 0)
            key(Qt::Key_Return);
        else
            click(item("unsavedKeepOpen"));
        ASSERT_TRUE(waitFor([&] { return !item("unsavedKeepOpen") || !item("unsavedKeepOpen")->isVisible(); }));
        settle(300);
        EXPECT_TRUE(window()->isVisible());
    }

    // Once saves go through again, closing asks nothing.
    ASSERT_TRUE(QDir().rmdir(drafts));
    window()->close();
    ASSERT_TRUE(waitFor([&] { return !window()->isVisible(); }));
    EXPECT_EQ(store().saveProblem(), std::nullopt);
    EXPECT_TRUE(QFileInfo(drafts).isFile());
}

TEST_F(WindowTest, ClosingWhileSavesFailCanCloseAllTheSame)
{
    start();
    const QString drafts = store().places().folder + "/drafts.json";
    ASSERT_TRUE(QDir().mkpath(drafts));
    store().newDraft();
    ASSERT_TRUE(waitFor([&] { return store().saveProblem().has_value(); }));
    window()->close();
    ASSERT_TRUE(waitFor([&] { return item("unsavedClose") && item("unsavedClose")->isVisible(); }));
    click(item("unsavedClose"));
    ASSERT_TRUE(waitFor([&] { return !window()->isVisible(); }));
}

// The carousel turned through every target and back, as the arrow keys turn
// it, over stored drafts of every kind: rules with Pomo messages and
// schedules, extensions with every control, and a search plugin of each kind
// (one the editor does not know included) selected in turn. A QML warning on
// the way fails the test.
TEST_F(WindowTest, TurningTheCarouselOverDraftsOfEveryKindLogsNoWarning)
{
    std::vector<Draft> drafts;
    Moment at = 1000;
    const auto add = [&](Draft d) {
        d.updated = at++;
        drafts.push_back(d);
        return d.id;
    };
    for (Target target : {Target::shoe, Target::ring, Target::belt, Target::pomo})
        for (Draft d : Templates::rules(target)) {
            d.schedules = {Sched{}, Sched{}};
            d.schedules[1].kind = "every";
            add(d);
        }
    std::vector<QUuid> plugins;
    for (const char *kind : {"ai", "script", "shortcut", "builtin", "どれでもない"}) {
        Draft zunt = Draft::blank(Target::zunt);
        zunt.name = kind;
        zunt.zuntKind = kind;
        zunt.builtin = "fullscreen";
        plugins.push_back(add(zunt));
    }
    add(Templates::voiceTalk());
    Draft glm = extensionWithEveryControl();
    add(glm);
    glm.id = QUuid::createUuid();
    glm.target = Target::snv;
    add(glm);
    store().setTarget(Target::shoe);
    store().setDrafts(drafts);
    start();

    const auto turn = [&](Qt::Key way, Target to) {
        item("carousel")->forceActiveFocus();
        key(way);
        ASSERT_TRUE(waitFor([&] {
            const QQuickItem *editor = item("HeaderEditor");
            return store().target() == to && editor && editor->isVisible();
        })) << to.raw();
        settle(200);
    };
    // The whole round and back, then to the Pomo draft and from it to each
    // plugin and on.
    const std::vector<Target> round{Target::ring, Target::belt, Target::pomo, Target::zunt,
                                    Target::tov, Target::glm, Target::snv};
    for (Target to : round)
        turn(Qt::Key_Right, to);
    for (auto back = round.rbegin() + 1; back != round.rend(); ++back)
        turn(Qt::Key_Left, *back);
    turn(Qt::Key_Left, Target::shoe);
    for (Target to : {Target::ring, Target::belt, Target::pomo})
        turn(Qt::Key_Right, to);
    for (const QUuid &plugin : plugins) {
        SCOPED_TRACE(store().find(plugin)->name);
        // The plugin turned to is this one, the newest.
        Draft newest = *store().find(plugin);
        newest.updated = at++;
        store().updateDraft(newest);
        turn(Qt::Key_Right, Target::zunt);
        EXPECT_EQ(store().selectedID(), plugin);
        turn(Qt::Key_Right, Target::tov);
        turn(Qt::Key_Left, Target::zunt);
        turn(Qt::Key_Left, Target::pomo);
    }
}
