// The rules editor and its try-out panel in the real window.

#include "windowfixture.h"

#include "device/qmcore.h"
#include "views/components/spring.h"
#include "views/tryout/trypanelmodel.h"

#include <QQmlProperty>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

TryPanelModel *panelOf(QQuickItem *tryPanel)
{
    return tryPanel ? qobject_cast<TryPanelModel *>(QQmlProperty::read(tryPanel, "model").value<QObject *>()) : nullptr;
}

Draft ringDraft()
{
    Draft d(Target::ring);
    d.name = "光る指輪";
    d.devices = {"ring"};
    d.rules2 = {{1, 0, 0, 1, 49}, {3, 0, 0, 2, 1}};
    d.schedules = {Sched{"daily", 7, 30}};
    return d;
}

class RulesWindowTest : public WindowTest {
protected:
    void open(const Draft &d)
    {
        startOn(d);
        ASSERT_TRUE(waitFor([&] { return item("lightSwatch3") != nullptr; }));
        panel = panelOf(item("tryPanel"));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(waitFor([&] { return panel->live(); }));
    }

    const Draft &stored() const { return store_().drafts().front(); }
    const Composer &store_() const { return const_cast<RulesWindowTest *>(this)->store(); }

    TryPanelModel *panel = nullptr;
};

TEST_F(RulesWindowTest, ARuleEditedInTheWindowChangesTheDraftOnceAndRestartsTheDevice)
{
    open(ringDraft());
    const std::uint64_t starts = panel->starts();
    std::vector<std::vector<Rule2>> seen;
    QObject::connect(&store(), &Composer::draftsChanged, [&] {
        if (seen.empty() || seen.back() != stored().rules2)
            seen.push_back(stored().rules2);
    });

    click(item("lightSwatch3"));
    ASSERT_TRUE(waitFor([&] { return stored().rules2[0].arg == 113; }));
    settle(300);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0][0], (Rule2{1, 0, 0, 1, 113}));
    EXPECT_EQ(panel->starts(), starts + 1);

    // A change outside the program leaves the device running as it is.
    Draft renamed = stored();
    renamed.name = "別の名前";
    store().updateDraft(renamed);
    settle(200);
    EXPECT_EQ(panel->starts(), starts + 1);
}

// Where the window is wide enough for the try-out card beside the header
// editor and its full symbol grid, the card stands there.
TEST_F(RulesWindowTest, TheDeviceAndItsEventButtonsAreInViewAndTheTraceShowsTheDevicesLines)
{
    open(ringDraft());
    window()->resize(1440, 900);
    ASSERT_TRUE(waitFor([&] { return sceneRect(item("tryCard")).top() <= sceneRect(item("HeaderEditor")).top(); }));
    settle(300);
    QQuickItem *trace = item("traceView");
    ASSERT_NE(trace, nullptr);
    ASSERT_TRUE(waitFor([&] { return QQmlProperty::read(trace, "count").toInt() >= 4; }));
    // At the window's first size, the face, the status and every event button
    // stand in the editor area without scrolling, clear of the action bar.
    QQuickItem *scroll = item("editorScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->property("contentItem").value<QObject *>()->property("contentY").toDouble(), 0);
    const QRectF area = sceneRect(scroll);
    const QRectF bar = sceneRect(item("actionBar"));
    std::vector<QQuickItem *> shown = items("eventButton0");
    for (const char *name : {"deviceFace", "statusRow", "eventButton1", "eventButton2", "eventButton3", "eventButton4"})
        shown.push_back(item(name));
    for (QQuickItem *part : shown) {
        ASSERT_NE(part, nullptr);
        const QRectF at = sceneRect(part);
        EXPECT_TRUE(area.contains(at)) << part->objectName().toStdString() << " lies at y " << at.y();
        EXPECT_FALSE(bar.intersects(at)) << part->objectName().toStdString() << " lies under the action bar";
    }
    shoot("rules-first-view");

    click(item("eventButton0")); // 2回たたく
    ASSERT_TRUE(waitFor([&] {
        const auto &lines = panel->core()->trace();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string &line) { return line.find("EVENT TAP2") != std::string::npos; });
    }));
    EXPECT_EQ(scroll->property("contentItem").value<QObject *>()->property("contentY").toDouble(), 0);
    EXPECT_EQ(QQmlProperty::read(trace, "count").toInt(), static_cast<int>(panel->core()->trace().size()));
}

// At the window's first size the header editor's symbol grid has its 12
// columns and 3 rows beside the store preview, clear of the try-out card.
TEST_F(RulesWindowTest, TheSymbolGridHasTwelveColumnsBesideThePreview)
{
    open(ringDraft());
    ASSERT_EQ(window()->width(), 1280);
    const std::vector<QQuickItem *> cells = items("symbolCell");
    ASSERT_EQ(cells.size(), 36u);
    std::set<int> columns, rows;
    for (QQuickItem *cell : cells) {
        columns.insert(qRound(sceneRect(cell).x()));
        rows.insert(qRound(sceneRect(cell).y()));
    }
    EXPECT_EQ(columns.size(), 12u);
    EXPECT_EQ(rows.size(), 3u);
    const QRectF grid = sceneRect(item("symbolGrid")), preview = sceneRect(item("storePreview"));
    EXPECT_GE(grid.left(), preview.right() + 20);
    EXPECT_LT(grid.top(), preview.bottom()) << "beside the preview, not below it";
    EXPECT_FALSE(grid.intersects(sceneRect(item("tryCard"))));
    EXPECT_TRUE(sceneRect(item("editorScroll")).contains(grid));
    shoot("rules-symbol-grid");
}

// At ×600 after presses and timers, the trace box shows its newest line at its
// bottom edge, every time new lines come; long lines wrap inside the box.
TEST_F(RulesWindowTest, TheTraceKeepsItsNewestLineAtTheBottom)
{
    Draft d = ringDraft();
    d.rules2.push_back({1, 0, 0, 4, 65}); // a double tap starts timer 2 for a minute
    d.rules2.push_back({9, 0, 0, 2, 1});  // a timer ending vibrates (the ring cannot: a SKIP line)
    open(d);
    QQuickItem *trace = item("traceView");
    ASSERT_NE(trace, nullptr);
    click(item("speedButton3"));
    ASSERT_TRUE(waitFor([&] { return panel->speed() == 600; }));
    // Where the newest line lies in the box: its bottom against the box's.
    const auto newestAtTheBottom = [&] {
        const int count = QQmlProperty::read(trace, "count").toInt();
        QQuickItem *last = nullptr;
        QMetaObject::invokeMethod(trace, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, last), Q_ARG(int, count - 1));
        if (!last || !last->isVisible() || count != static_cast<int>(panel->core()->trace().size()))
            return false;
        const double bottom = QQmlProperty::read(trace, "contentY").toDouble() + trace->height();
        return std::abs(last->y() + last->height() - bottom) < 1.5 &&
               last->property("text").toString().toStdString() == panel->core()->trace().back();
    };
    for (int round = 0; round < 4; ++round) {
        const std::size_t before = panel->core()->traceAdded();
        for (int press = 0; press < 3; ++press)
            click(item("eventButton0"));
        ASSERT_TRUE(waitFor([&] { return panel->core()->traceAdded() > before + 5; }));
        EXPECT_TRUE(waitFor(newestAtTheBottom)) << "round " << round << ": "
            << QQmlProperty::read(trace, "contentY").toDouble() << " of " << QQmlProperty::read(trace, "contentHeight").toDouble();
    }
    ASSERT_GT(QQmlProperty::read(trace, "contentHeight").toDouble(), trace->height()) << "more lines than the box holds";
    shoot("rules-trace-x600");
    for (QQuickItem *line : trace->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (!line->isVisible() || !line->property("line").isValid())
            continue; // not a line's delegate
        EXPECT_LE(line->property("contentWidth").toDouble(), trace->width() + 0.5) << line->property("text").toString().toStdString();
        EXPECT_TRUE(line->property("selectByMouse").toBool());
    }
}

// Three rules on Pomo messages of three friends give three event buttons whose
// whole titles are shown, so they can be told apart.
TEST_F(RulesWindowTest, EventButtonsShowTheirWholeTitles)
{
    Draft d(Target::pomo);
    d.name = "友だちの合図";
    d.devices = {"ring"};
    d.rules2 = {{8, 1, 0, 1, 49}, {8, 2, 0, 1, 81}, {8, 3, 0, 1, 113}};
    open(d);
    QStringList titles;
    for (int i = 4; i < 7; ++i) {
        QQuickItem *button = item("eventButton" + QString::number(i));
        ASSERT_NE(button, nullptr) << i;
        QQuickItem *title = button->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
        EXPECT_LE(title->property("contentWidth").toDouble(), title->width() + 0.5);
        titles.push_back(title->property("text").toString());
    }
    EXPECT_EQ(titles, (QStringList{"Pomo のメッセージ · 友だち 1", "Pomo のメッセージ · 友だち 2", "Pomo のメッセージ · 友だち 3"}));
    window()->resize(1440, 900); // the panel beside the header, in view
    settle(400);
    shoot("rules-event-buttons");
}

// Rows come and go with the editors' spring; once it has settled, the rows
// shown are the draft's, renumbered, and none is left half faded.
TEST_F(RulesWindowTest, RowsAddedAndRemovedInTheWindowAreTheDraftsOnceSettled)
{
    Draft d = ringDraft();
    d.rules2.push_back({12, 2, 0, 2, 1}); // on schedule 2
    open(d);
    const auto settledRows = [&](const char *name) {
        settle(Spring::settleMilliseconds(Spring::standard) + 200);
        std::vector<QQuickItem *> rows;
        for (QQuickItem *row : items(name))
            if (row->isVisible() && row->opacity() > 0)
                rows.push_back(row);
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        for (QQuickItem *row : rows)
            EXPECT_DOUBLE_EQ(row->opacity(), 1) << name << " " << row->property("number").toInt();
        return rows;
    };

    const auto scheduleChoiceShown = [&] {
        for (QQuickItem *picker : items("evArgPicker"))
            if (picker->isVisible())
                return picker->property("displayText").toString();
        return QString();
    };
    EXPECT_EQ(scheduleChoiceShown(), "2"); // a schedule past the list, shown as it is
    click(item("addDailyButton"));
    ASSERT_TRUE(waitFor([&] { return stored().schedules.size() == 2; }));
    // The same number of entries, now naming the new schedule.
    EXPECT_TRUE(waitFor([&] { return scheduleChoiceShown() == "2 · 7:30"; })) << scheduleChoiceShown().toStdString();
    click(item("addRuleButton"));
    ASSERT_TRUE(waitFor([&] { return stored().rules2.size() == 4; }));
    settle(120);
    shoot("rules-rows-adding");
    ASSERT_EQ(settledRows("scheduleRow").size(), 2u);
    ASSERT_EQ(settledRows("ruleRow").size(), 4u);

    click(items("deleteRuleButton").front()); // the first rule goes, the rest move up
    ASSERT_TRUE(waitFor([&] { return stored().rules2.size() == 3; }));
    std::vector<QQuickItem *> rules = settledRows("ruleRow");
    ASSERT_EQ(rules.size(), 3u);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        EXPECT_EQ(rules[i]->property("number").toInt(), int(i) + 1);
        EXPECT_EQ(rules[i]->property("ev").toInt(), stored().rules2[i].ev);
    }

    std::vector<QQuickItem *> deletes = items("deleteScheduleButton");
    std::sort(deletes.begin(), deletes.end(), [](QQuickItem *a, QQuickItem *b) { return sceneRect(a).y() < sceneRect(b).y(); });
    click(deletes.front()); // schedule 1 goes; the rule on schedule 2 follows it
    ASSERT_TRUE(waitFor([&] { return stored().schedules.size() == 1; }));
    EXPECT_EQ(stored().rules2[1], (Rule2{12, 1, 0, 2, 1}));
    EXPECT_EQ(settledRows("scheduleRow").size(), 1u);
    shoot("rules-rows-settled");
}

TEST_F(RulesWindowTest, SwitchingTheDeviceRestartsOnAFreshEngine)
{
    Draft d = ringDraft();
    d.devices = {"ring", "shoe"};
    open(d);
    EXPECT_EQ(panel->core()->device(), "ring");
    const std::uint64_t starts = panel->starts();
    click(item("devicePick1"));
    ASSERT_TRUE(waitFor([&] { return panel->core() && panel->core()->device() == "shoe"; }));
    EXPECT_EQ(panel->starts(), starts + 1);
    EXPECT_EQ(stored().devices, d.devices); // picking the shown device is no edit
}

} // namespace

namespace {

// Each wearable target and pomo shows the rules editor with its try-out card;
// with ORBEL_SHOTS set, the window is also saved there as <target>.png.
TEST_F(WindowTest, EveryRuleTargetShowsTheRulesEditorAndItsDevice)
{
    std::vector<Draft> drafts;
    for (const Target target : {Target::ring, Target::belt, Target::shoe, Target::pomo}) {
        Draft d(target);
        d.name = std::string(target.title()) + " の試し";
        d.devices = target == Target::pomo ? std::vector<std::string>{"ring", "belt"}
                                           : std::vector<std::string>{std::string(target.raw())};
        d.rules2 = {{target == Target::pomo ? 8 : 1, 0, 0, 1, 49}, {3, 0, 1, 2, 33}, {12, 1, 0, 3, 254},
                    {14, 5, 0, 4, 25}, {9, 1, 2, 5, 3}};
        d.schedules = {Sched{"daily", 7, 30, 5}, Sched{"every", 7, 0, 0, 45, 9, 18}};
        drafts.push_back(d);
    }
    store().setDrafts(drafts);
    store().setTarget(Target::ring);
    store().setSelectedID(drafts[0].id);
    start();
    const QString shots = qEnvironmentVariable("ORBEL_SHOTS");
    for (const Draft &d : drafts) {
        store().setTarget(d.target);
        store().setSelectedID(d.id);
        ASSERT_TRUE(waitFor([&] { return item("RulesEditor") != nullptr && item("traceView") != nullptr; }))
            << d.target.raw();
        auto *panel = panelOf(item("tryPanel"));
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(waitFor([&] { return panel->draftId() == d.id.toString() && panel->live(); }));
        settle(400);
        if (!shots.isEmpty())
            grab().save(shots + "/" + QString::fromLatin1(d.target.raw().data()) + ".png");
    }
}

} // namespace
