// The action bar's check popover and publish confirmation (with what the bus
// service's modal check makes of them), and the new-draft menu's
// configuration import, driven as a user does. Publishing runs its
// command through a recording runner and the import's open panel answers a
// file of the test: nothing reaches the network or a real dialog.

#include "windowfixture.h"

#include "app/window/modaldialogs.h"
#include "app/window/windowstart.h"
#include "model/templates.h"
#include "store/bundleservice.h"
#include "store/commandrunner.h"
#include "store/deliveryfixture.h"
#include "store/publishing.h"
#include "store/storecheck.h"
#include "views/components/look.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

//! Records each command and answers it, on the next turn of the event loop,
//! as a deploy that went well.
class RecordingRunner : public CommandRunner {
public:
    void run(const QString &program, const QStringList &arguments, Done done) override
    {
        commands.push_back(QStringList{program} + arguments);
        QTimer::singleShot(0, [done = std::move(done)] {
            done({true, true, 0, QByteArrayLiteral("✨ Deployment complete!")});
        });
    }
    std::vector<QStringList> commands;
};

Draft named(Target target, const std::string &name)
{
    Draft d = Draft::blank(target);
    d.name = name;
    return d;
}

//! The mean lightness of the picture inside `area`.
double lightness(const QImage &picture, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            sum += static_cast<double>(QColor(picture.pixel(x, y)).lightnessF());
    return sum / (((area.width() + 1) / 2) * ((area.height() + 1) / 2));
}

} // namespace

class ActionBarTest : public WindowTest {
protected:
    //! Whether the popup of that objectName is open (a popup is no item itself).
    bool opened(const QString &objectName)
    {
        const auto *popup = window()->findChild<QObject *>(objectName);
        return popup && popup->property("opened").toBool();
    }
};

TEST_F(ActionBarTest, TheCheckPopoverShowsOKOrTheDraftsProblems)
{
    const Draft good = named(Target::pomo, "ok");
    Draft bad = named(Target::pomo, " ");
    bad.rules2 = {Rule2{99, 0, 0, 1, 0}}; // no such event
    const std::vector<std::string> problems = StoreCheck::check(bad).problems;
    ASSERT_GE(problems.size(), 2u);
    store().setTarget(Target::pomo);
    store().setDrafts({good, bad});
    store().setSelectedID(good.id);
    start();

    ASSERT_TRUE(waitFor([&] { return item("checkButton") && item("checkButton")->isVisible(); }));
    click(item("checkButton"));
    ASSERT_TRUE(waitFor([&] { return opened("checkPopup"); }));
    EXPECT_TRUE(waitFor([&] { return item("checkOk") && item("checkOk")->isVisible(); }));
    EXPECT_TRUE(texts("checkLine").isEmpty());
    EXPECT_FALSE(ModalDialogs::open()) << "the popover is no modal dialog: imports need not wait for it";
    shoot("check-ok");

    click(item("title")); // a click beside the popover dismisses it
    ASSERT_TRUE(waitFor([&] { return !opened("checkPopup"); }));
    store().setSelectedID(bad.id);
    click(item("checkButton"));
    ASSERT_TRUE(waitFor([&] { return opened("checkPopup"); }));
    QStringList expected;
    for (const std::string &line : problems)
        expected.push_back(QString::fromStdString(line));
    EXPECT_TRUE(waitFor([&] { return texts("checkLine") == expected; })) << texts("checkLine").join("|").toStdString();
    EXPECT_FALSE(item("checkOk")->isVisible());
    shoot("check-problems");
}

TEST_F(ActionBarTest, PublishingAsksAndPublishesTheDraftSelectedAtThePress)
{
    // The site repository, with its build script: the bar offers publishing.
    const QString repo = makeSiteRepository();
    auto runner = std::make_unique<RecordingRunner>();
    RecordingRunner *commands = runner.get();
    store().platform.runner = std::move(runner);

    const Draft pressed = named(Target::glm, "押した方");
    const Draft other = named(Target::glm, "ほか");
    store().setTarget(Target::glm);
    store().setDrafts({pressed, other});
    store().setSelectedID(pressed.id);
    start();

    ASSERT_TRUE(waitFor([&] { return shown("deliveryButton", "Store に出す") != nullptr; }))
        << texts("deliveryButton").join(",").toStdString();

    // Cancelled: nothing is published. While it asks, the window behind it is dimmed.
    settle(300);
    const QRect behind(0, 0, window()->width(), 300); // the header and the carousel
    const double bright = lightness(grab(), behind);
    click(shown("deliveryButton", "Store に出す"));
    ASSERT_TRUE(waitFor([&] { return opened("publishDialog"); }));
    settle(300);
    EXPECT_LT(lightness(grab(), behind), bright * 0.7) << "undimmed lightness " << bright;
    EXPECT_EQ(texts("publishMessage"), QStringList{"押した方 · Glimmarel · ベータ"});
    EXPECT_TRUE(ModalDialogs::open()) << "an import waits while the confirmation is open";
    shoot("publish-asks");
    click(item("publishCancel"));
    ASSERT_TRUE(waitFor([&] { return !opened("publishDialog"); }));
    EXPECT_FALSE(ModalDialogs::open());
    settle(100);
    EXPECT_TRUE(commands->commands.empty());
    EXPECT_FALSE(store().busy());
    EXPECT_FALSE(QFileInfo::exists(Publishing::publishedFolder(pressed)));

    // Confirmed after the selection moved on: the pressed draft is the one published.
    click(shown("deliveryButton", "Store に出す"));
    ASSERT_TRUE(waitFor([&] { return opened("publishDialog"); }));
    store().setSelectedID(other.id);
    settle(50);
    click(item("publishConfirm"));
    ASSERT_TRUE(waitFor([&] { return store().status() == std::optional<std::string>("Store に出しました"); }))
        << store().status().value_or("(no status)");
    ASSERT_EQ(commands->commands.size(), 1u);
    EXPECT_EQ(commands->commands[0], Publishing::publishCommand(repo));
    EXPECT_TRUE(QFileInfo::exists(Publishing::publishedFolder(pressed) + "/manifest.json"));
    EXPECT_FALSE(QFileInfo::exists(Publishing::publishedFolder(other)));
    EXPECT_EQ(store().selectedID(), other.id);
    QDir(repo).removeRecursively();
}

TEST_F(ActionBarTest, AConfigurationImportSwitchesToItsTargetAndSelectsIt)
{
    const QString file = homePath("ring.json");
    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"format": "orbel.compose", "v": 2, "target": "ring", "name": "読んだ輪",
                  "devices": ["ring"], "rules": [{"ev": 1, "evArg": 0, "cond": 0, "act": 1, "arg": 49}]})");
    json.close();
    // The panel is asked once the menu has gone from the window.
    struct Watching : ScriptedPanels {
        std::optional<QString> open(const Open &request) override
        {
            const QObject *menu = window->findChild<QObject *>("newMenuEntries");
            menuShown = menu && menu->property("visible").toBool();
            return ScriptedPanels::open(request);
        }
        QQuickWindow *window = nullptr;
        bool menuShown = true;
    };
    auto panels = std::make_unique<Watching>();
    panels->answers = {file};
    Watching &watching = *panels;
    store().platform.panels = std::move(panels);
    const Draft shoe = named(Target::shoe, "靴");
    store().setTarget(Target::shoe);
    store().setDrafts({shoe});
    start();
    ASSERT_TRUE(waitFor([&] { return texts("listTitle") == QStringList{"VoZivuz"}; }));
    watching.window = window();

    click(item("smallNewMenu"));
    ASSERT_TRUE(waitFor([&] { return shown("newEntry", "構成 (JSON) を読む…") != nullptr; }));
    click(shown("newEntry", "構成 (JSON) を読む…"));

    ASSERT_TRUE(waitFor([&] { return store().target() == Target::ring; }));
    ASSERT_EQ(watching.opens.size(), 1u);
    EXPECT_FALSE(watching.menuShown) << "the menu stays drawn behind the panel";
    ASSERT_EQ(store().drafts().size(), 2u);
    const Draft &imported = store().drafts()[1];
    EXPECT_EQ(imported.name, "読んだ輪");
    EXPECT_EQ(imported.target, Target::ring);
    EXPECT_EQ(store().selectedID(), imported.id);
    // The window follows: the ring's list with the imported row selected, and its editor.
    EXPECT_TRUE(waitFor([&] { return texts("listTitle") == QStringList{"ZiZuva"}; }));
    EXPECT_TRUE(waitFor([&] { return texts("rowName") == QStringList{"読んだ輪"}; }))
        << texts("rowName").join(",").toStdString();
    EXPECT_TRUE(item("draftRow")->property("selected").toBool());
    EXPECT_TRUE(waitFor([&] { return texts("nameField") == QStringList{"読んだ輪"}; }));
    EXPECT_EQ(item("carousel")->property("selected").toInt(), Target(Target::ring).index());
    shoot("imported-ring");
}

TEST_F(ActionBarTest, AFailingSaveIsShownUntilASaveGoesThrough)
{
    store().setDrafts({named(Target::shoe, "残す")});
    store().save();
    const QString file = store().places().folder + "/drafts.json";
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    start();
    ASSERT_TRUE(waitFor([&] { return texts("nameField") == QStringList{"残す"}; }));

    click(item("nameField"));
    key(Qt::Key_End);
    type("!");
    const QString failure = "保存できません: drafts.json を書けません (" + file + "): 書き込みが許されていません";
    ASSERT_TRUE(waitFor([&] { return texts("statusText") == QStringList{failure}; })) << texts("statusText").join(",").toStdString();
    EXPECT_EQ(item("statusText")->property("color").value<QColor>(), WindowStart::desktopLook().failure());
    settle(static_cast<int>(Composer::flashTime.count()) + 300);
    EXPECT_EQ(texts("statusText"), QStringList{failure}) << "it lasts while saves fail";
    shoot("save-failed");
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    kept.close();

    // The next change tries again; once a save goes through, the status clears.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    type("?");
    EXPECT_TRUE(waitFor([&] { return texts("statusText").isEmpty(); })) << texts("statusText").join(",").toStdString();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("残す!?"));
}

TEST_F(ActionBarTest, AStatusChangeSpringsTheBarToItsSizeAndItsButtonsAlong)
{
    const Draft d = named(Target::pomo, "p");
    startOn(d);
    QQuickItem *bar = item("actionBar");
    QQuickItem *check = item("checkButton");
    ASSERT_TRUE(bar && check);
    ASSERT_TRUE(waitFor([&] { return check->isVisible() && bar->width() == bar->implicitWidth(); }));
    settle(300);
    const double narrow = bar->width(), sceneFrom = sceneRect(check).x(), checkFrom = check->x();
    // Every step of the animations (the bar's width, the button's place in it).
    std::vector<double> widths, places;
    const auto watchWidth = QObject::connect(bar, &QQuickItem::widthChanged, bar, [&] { widths.push_back(bar->width()); });
    const auto watchPlace = QObject::connect(check, &QQuickItem::xChanged, check, [&] { places.push_back(check->x()); });

    // A good report, held (a flash clears before a slow machine has drawn it all).
    store().setStatus("Orbels");
    store().setDone(true);
    ASSERT_TRUE(waitFor([&] { return bar->implicitWidth() > narrow + 40; })) << "the row takes the text at once";
    const double wide = bar->implicitWidth();
    bool shot = false;
    ASSERT_TRUE(waitFor([&] {
        if (!shot && bar->width() > narrow + 10 && bar->width() < wide - 10) {
            shoot("bar-springing");
            shot = true;
        }
        return bar->width() == wide;
    })) << "the spring ends at the bar's new size";
    settle(300);
    QObject::disconnect(watchWidth);
    QObject::disconnect(watchPlace);
    const double checkTo = check->x();
    EXPECT_EQ(bar->width(), wide);
    EXPECT_GT(checkTo, checkFrom + 40) << "the text and its picture come before the button";
    EXPECT_GT(sceneRect(check).x(), sceneFrom) << "the bar grows on both sides";
    EXPECT_TRUE(std::any_of(widths.begin(), widths.end(), [&](double w) { return w > narrow + 5 && w < wide - 5; }))
        << "the capsule grows rather than jumps, in " << widths.size() << " steps from " << narrow << " to " << wide;
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](double x) { return x > checkFrom + 5 && x < checkTo - 5; }))
        << "the button slides to its place, in " << places.size() << " steps from " << checkFrom << " to " << checkTo;
    shoot("bar-status");
}

// 入れる and 外す change the list row's installed mark as soon as they report.
TEST_F(ActionBarTest, TheListsInstalledMarkFollowsInstallAndUninstallAtOnce)
{
    const Draft voice = Templates::voiceTalk();
    startOn(voice);
    const auto marked = [&] { return item("installedMark") && item("installedMark")->isVisible(); };
    ASSERT_TRUE(waitFor([&] { return shown("deliveryButton", "入れる") != nullptr; }));
    EXPECT_FALSE(marked());
    click(shown("deliveryButton", "入れる"));
    ASSERT_TRUE(waitFor([&] { return store().bundle().isInstalled(voice); })) << store().status().value_or("");
    EXPECT_TRUE(waitFor(marked, 1000));
    shoot("installed-mark");
    ASSERT_TRUE(waitFor([&] { return shown("deliveryButton", "外す") != nullptr; }));
    settle(500); // a click of its own, not the second of a double click
    click(shown("deliveryButton", "外す"));
    ASSERT_TRUE(waitFor([&] { return !store().bundle().isInstalled(voice); }));
    EXPECT_TRUE(waitFor([&] { return !marked(); }, 1000));
}

// A double click on 入れる: its second click lands on 外す, which the first
// put where 入れる stood. The extension is installed once and stays.
TEST_F(ActionBarTest, ADoubleClickOnInstallInstallsOnceAndLeavesItInstalled)
{
    const Draft voice = Templates::voiceTalk();
    startOn(voice);
    ASSERT_TRUE(waitFor([&] { return shown("deliveryButton", "入れる") != nullptr; }));
    settle(400);
    const QPoint spot = sceneRect(shown("deliveryButton", "入れる")).center().toPoint();
    int installs = 0, uninstalls = 0;
    QObject::connect(&store(), &Composer::statusChanged, window(), [&] {
        const std::string status = store().status().value_or("");
        installs += status.find("入れました") != std::string::npos;
        uninstalls += status.find("外しました") != std::string::npos;
    });
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, spot);
    frame();
    ASSERT_TRUE(store().bundle().isInstalled(voice)) << store().status().value_or("");
    // The second click, on 外す, where the bar has put it by then.
    QQuickItem *uninstall = shown("deliveryButton", "外す");
    ASSERT_NE(uninstall, nullptr);
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, sceneRect(uninstall).center().toPoint());
    settle(600);
    EXPECT_TRUE(store().bundle().isInstalled(voice));
    EXPECT_EQ(uninstalls, 0);
    EXPECT_TRUE(waitFor([&] { return shown("deliveryButton", "入れ直す") != nullptr; }));
    // A click of its own, after a double click's time, uninstalls.
    click(shown("deliveryButton", "外す"));
    EXPECT_TRUE(waitFor([&] { return !store().bundle().isInstalled(voice); }));
}

// A click between the bar's buttons, over an editor field beneath the bar,
// reaches nothing: the field gets no focus and typing changes no draft.
TEST_F(ActionBarTest, AClickBetweenItsButtonsReachesNothingBeneath)
{
    const Draft voice = Templates::voiceTalk();
    startOn(voice);
    QQuickItem *script = item("scriptArea");
    QQuickItem *check = item("checkButton");
    ASSERT_TRUE(script && check);
    ASSERT_TRUE(waitFor([&] { return shown("deliveryButton", "入れる") != nullptr; }));
    const QRectF left = sceneRect(check), right = sceneRect(shown("deliveryButton", "入れる"));
    const QPointF gap((left.right() + right.left()) / 2, left.center().y());
    // The script lies beneath that gap.
    QObject *flick = item("editorScroll")->property("contentItem").value<QObject *>();
    flick->setProperty("contentY", flick->property("contentY").toDouble() + sceneRect(script).top() - gap.y() + 40);
    settle(200);
    ASSERT_TRUE(sceneRect(script).contains(gap)) << "the script at " << sceneRect(script).top();
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, gap.toPoint());
    settle(100);
    EXPECT_FALSE(script->hasActiveFocus());
    type("x");
    settle(100);
    EXPECT_EQ(store().drafts()[0], voice) << "typing reached a draft";
}

// A long report (a failed drafting names the server and Qt's reason) wraps
// inside the window and is shown whole.
TEST_F(ActionBarTest, ALongReportIsShownWhole)
{
    const Draft d = named(Target::zunt, "z");
    startOn(d);
    const std::string report = "言語モデルにつながりません: サーバー 127.0.0.1:8080 への接続がサーバーによって拒否されました。"
                               "ORBEL_MODEL_URL と ORBEL_MODEL_NAME の設定を確かめてください";
    store().setStatus(report);
    QQuickItem *status = item("statusText");
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(waitFor([&] { return status->isVisible() && status->property("text").toString().toStdString() == report; }));
    // The bar springs to its new size; wait until it has got there: the
    // report on the bar's surface, clear of its buttons.
    const QRectF inWindow(0, 0, window()->width(), window()->height());
    const auto settled = [&] {
        const QRectF text = sceneRect(status);
        return sceneRect(item("actionBarSurface")).contains(text) && text.right() <= sceneRect(item("checkButton")).left();
    };
    waitFor(settled);
    EXPECT_TRUE(settled()) << "the report at " << sceneRect(status).right() << ", the first button at "
                           << sceneRect(item("checkButton")).left();
    EXPECT_TRUE(inWindow.contains(sceneRect(item("actionBar")))) << "the bar stays inside the window";
    EXPECT_TRUE(inWindow.contains(sceneRect(status))) << "the report at " << sceneRect(status).bottom();
    EXPECT_LE(status->property("contentWidth").toDouble(), status->width() + 0.5) << "no line runs past the text's width";
    EXPECT_GT(status->property("lineCount").toInt(), 1) << "it wraps";
    shoot("long-report");

    // Another long report, and a change of the draft beneath: the bar keeps
    // its width and its buttons their places.
    settle(800); // the spring's end
    const double width = item("actionBar")->width();
    const QRectF check = sceneRect(item("checkButton"));
    std::vector<double> widths;
    QObject::connect(item("actionBar"), &QQuickItem::widthChanged, window(),
                     [&] { widths.push_back(item("actionBar")->width()); });
    store().setStatus(report + "。もう一度ためしても同じなら、サーバーのログを確かめてください");
    Draft renamed = store().drafts()[0];
    renamed.name = "zz";
    store().updateDraft(renamed);
    settle(800);
    EXPECT_TRUE(widths.empty()) << widths.size() << " changes of width, the first to " << widths.front();
    EXPECT_EQ(item("actionBar")->width(), width);
    EXPECT_EQ(sceneRect(item("checkButton")), check);
    EXPECT_TRUE(sceneRect(item("actionBarSurface")).contains(sceneRect(status)));
}
