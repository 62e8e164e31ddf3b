// The rules editor and its try-out panel in the real window.

#include "windowfixture.h"

#include "device/qmcore.h"
#include "views/components/spring.h"
#include "views/tryout/trypanelmodel.h"

#include <QQmlProperty>

#include <algorithm>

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
        store().setTarget(d.target);
        store().setDrafts({d});
        store().setSelectedID(d.id);
        start();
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

TEST_F(RulesWindowTest, TheDeviceAndItsEventButtonsAreInViewAndTheTraceShowsTheDevicesLines)
{
    open(ringDraft());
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
