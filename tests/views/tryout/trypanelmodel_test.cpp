/*
 * Drives TryPanelModel against a real store. The fixture stores a ring draft with two rules,
 * points StoreAccess at the composer and hands the panel the draft's id. Tests then show or hide
 * the panel, edit the stored draft, and watch when the engine (core) is started, kept or dropped.
 * They also check how event buttons and the trace model reach it, and how a FakeClock paces ticks
 * and the delayed start event. TearDown clears the static start event and drops the panel before
 * StoreAccess is unhooked.
 */
#include "views/tryout/trypanelmodel.h"

#include "components/fakeclock.h"
#include "device/qmcore.h"
#include "device/qmproblems.h"
#include "qmos/tables.h"
#include "store/storefixture.h"
#include "store/waitfor.h"
#include "views/components/storeaccess.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TryPanelTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Composer &composer = start();
        Draft d(Target::ring);
        d.name = "試し";
        d.devices = {"ring"};
        // Rule event 1 is already a fixed button; rule event 3 adds the fifth button that a later
        // test checks.
        d.rules2 = {{1, 0, 0, 2, 1}, {3, 0, 0, 1, 49}};
        composer.setTarget(Target::ring);
        composer.newDraft(d);
        id = composer.drafts().back().id;
        StoreAccess::use(&composer);
        panelModel = std::make_unique<TryPanelModel>();
        panelModel->setDraftId(id.toString());
    }

    void TearDown() override
    {
        // The start event is static and shared by every panel, so it is reset here for the next
        // test.
        TryPanelModel::setStartEvent(std::nullopt);
        panelModel.reset();
        StoreAccess::use(nullptr);
        StoreTest::TearDown();
    }

    // Returns a default Draft once the id is no longer stored.
    Draft stored() const
    {
        for (const Draft &d : store->drafts())
            if (d.id == id)
                return d;
        return Draft();
    }

    // Reads the stored draft, applies the change and writes it back through the store, so the
    // panel learns of the edit as it would of any store update.
    template <typename Edit>
    void edit(Edit change)
    {
        Draft d = stored();
        change(d);
        store->updateDraft(d);
    }

    // Counts the engine's trace lines that contain the text. It dereferences core(), so it needs a
    // live engine.
    std::size_t traceCount(const std::string &text) const
    {
        const auto &trace = panelModel->core()->trace();
        return static_cast<std::size_t>(std::count_if(trace.begin(), trace.end(), [&](const std::string &line) {
            return line.find(text) != std::string::npos;
        }));
    }

    QUuid id;
    std::unique_ptr<TryPanelModel> panelModel;
    TryPanelModel &panel() { return *panelModel; }
    //! The panel's delays, where a test gives it (it outlives the panel).
    FakeClock clock;
};

TEST_F(TryPanelTest, StartsWhenShownAndStopsWhenHidden)
{
    // Until setShown(true) there is no engine.
    EXPECT_EQ(panel().core(), nullptr);
    EXPECT_FALSE(panel().live());
    panel().setShown(true);
    ASSERT_NE(panel().core(), nullptr);
    EXPECT_TRUE(panel().live());
    EXPECT_EQ(panel().core()->device(), "ring");
    EXPECT_TRUE(panel().core()->loaded());
    // byteText is the encoded program's size followed by バイト.
    EXPECT_EQ(panel().byteText(), QString::fromStdString(std::to_string(panel().bytes()->size()) + " バイト"));
    panel().setShown(false);
    EXPECT_EQ(panel().core(), nullptr);
}

// starts() counts engine starts. A rename does not restart the engine, and neither does adding a
// device while the shown one stays first; a rule change or a new device pick does.
TEST_F(TryPanelTest, RestartsOnlyWhenTheProgramOrTheDeviceChanges)
{
    panel().setShown(true);
    EXPECT_EQ(panel().starts(), 1u);
    edit([](Draft &d) { d.name = "別の名前"; });
    EXPECT_EQ(panel().starts(), 1u);
    edit([](Draft &d) { d.rules2[0].arg = 3; });
    EXPECT_EQ(panel().starts(), 2u);
    QmCore *kept = panel().core();
    // "ring" stays first, so both the shown device and the core are unchanged.
    edit([](Draft &d) { d.devices = {"ring", "belt"}; });
    EXPECT_EQ(panel().starts(), 2u);
    EXPECT_EQ(panel().core(), kept);
    panel().pickDevice("belt");
    EXPECT_EQ(panel().starts(), 3u);
    EXPECT_EQ(panel().core()->device(), "belt");
    EXPECT_EQ(panel().dev(), "belt");
}

TEST_F(TryPanelTest, KeepsTheSpeedAcrossRestarts)
{
    panel().setShown(true);
    panel().setSpeed(60);
    edit([](Draft &d) { d.rules2[0].arg = 3; });
    EXPECT_EQ(panel().speed(), 60);
    panel().pickDevice("belt"); // not among the devices: nothing changes
    EXPECT_EQ(panel().dev(), "ring");
    // Dropping "ring" moves the shown device to the first one left, and the engine restarts on
    // "shoe".
    edit([](Draft &d) { d.devices = {"shoe"}; });
    EXPECT_EQ(panel().core()->device(), "shoe");
    EXPECT_EQ(panel().speed(), 60);
}

TEST_F(TryPanelTest, SimulatesTheRingWithoutDevicesAndTheFirstDeviceOtherwise)
{
    // The panel is never shown here: dev() follows the draft even without an engine.
    edit([](Draft &d) { d.devices = {}; });
    EXPECT_EQ(panel().dev(), "ring");
    edit([](Draft &d) { d.devices = {"shoe", "ring"}; });
    EXPECT_EQ(panel().dev(), "shoe");
    EXPECT_EQ(panel().devices().size(), 2);
}

TEST_F(TryPanelTest, ADraftThatCannotBeEncodedShowsItsFirstProblemAndNoDevice)
{
    panel().setShown(true);
    // With event 99 the draft does not encode, so the core is dropped and the first of
    // Qm::problems for the stored draft is shown. Removing that rule brings back a core and clears
    // the problem.
    edit([](Draft &d) { d.rules2.push_back({99, 0, 0, 2, 1}); });
    EXPECT_FALSE(panel().encodes());
    EXPECT_EQ(panel().core(), nullptr);
    const Draft d = stored();
    EXPECT_EQ(panel().problem().toStdString(), Qm::problems(d.devices, d.rules2, d.schedules).front());
    edit([](Draft &changed) { changed.rules2.pop_back(); });
    EXPECT_NE(panel().core(), nullptr);
    EXPECT_TRUE(panel().problem().isEmpty());
}

TEST_F(TryPanelTest, EventButtonsReachTheDeviceAndTheTraceFollows)
{
    panel().setShown(true);
    const QVariantList buttons = panel().eventButtons();
    // The four fixed buttons plus event 3 from the second rule.
    ASSERT_EQ(buttons.size(), 5);
    EXPECT_EQ(buttons[4].toMap()["title"].toString(), "すれ違った");
    QSignalSpy inserted(panel().trace(), &QAbstractItemModel::rowsInserted);
    const int before = panel().trace()->rowCount();
    // Button 0 is the first fixed button, and its trace line holds "EVENT TAP2". The model's rows
    // must match the engine's trace line for line.
    panel().sendEvent(0);
    EXPECT_GE(inserted.count(), 1);
    EXPECT_GT(panel().trace()->rowCount(), before);
    EXPECT_EQ(static_cast<std::size_t>(panel().trace()->rowCount()), panel().core()->trace().size());
    const QString last = panel().trace()->index(panel().trace()->rowCount() - 1).data(TraceModel::LineRole).toString();
    EXPECT_EQ(last.toStdString(), panel().core()->trace().back());
    EXPECT_EQ(traceCount("EVENT TAP2"), 1u);
    // An index past the buttons must go through without failing.
    panel().sendEvent(99); // no such button
}

TEST_F(TryPanelTest, TheTraceModelKeepsStepWithTheEnginesLastLines)
{
    panel().setShown(true);
    // The engine is paused, so only the 400 direct events add lines. The model is refreshed after
    // every 37th event and once more at the end.
    panel().core()->pause();
    for (int i = 0; i < 400; ++i) {
        qmos_event(panel().core()->state(), 1, 0, panel().core()->now());
        if (i % 37 == 0)
            panel().core()->refresh();
    }
    panel().core()->refresh();
    // From 400 events both the model and the engine keep 300 lines, and they agree at the first,
    // middle and last row.
    ASSERT_EQ(panel().trace()->rowCount(), 300);
    for (int row : {0, 150, 299})
        EXPECT_EQ(panel().trace()->index(row).data(TraceModel::LineRole).toString().toStdString(),
                  panel().core()->trace()[static_cast<std::size_t>(row)]);
}

TEST_F(TryPanelTest, TheDeviceTicksOnThePanelsClock)
{
    // setClock comes before setShown, so the engine's ticks run on the fake clock.
    panel().setClock(clock);
    panel().setShown(true);
    ASSERT_NE(panel().core(), nullptr);
    ASSERT_TRUE(panel().core()->running());
    const auto started = panel().core()->now();
    // Time advances only in whole ticks. One millisecond short of an interval leaves now()
    // unchanged, and four more intervals bring it to five.
    clock.advance(QmCore::tickIntervalMs - 1);
    EXPECT_EQ(panel().core()->now(), started);
    clock.advance(1);
    EXPECT_EQ(panel().core()->now(), started + QmCore::tickIntervalMs);
    clock.advance(4 * QmCore::tickIntervalMs);
    EXPECT_EQ(panel().core()->now(), started + 5 * QmCore::tickIntervalMs);

    // A hidden panel's engine waits on nothing.
    panel().setShown(false);
    EXPECT_EQ(clock.pendingTasks(), 0u);
}

TEST_F(TryPanelTest, TheScreenshotEventReachesOnlyTheEngineItWasMeantFor)
{
    // snapDelay is the wait between an engine's start and the arrival of the static start event.
    const qint64 delay = TryPanelModel::snapDelay.count();
    panel().setClock(clock);
    TryPanelModel::setStartEvent(static_cast<std::uint8_t>(QM_EV_TAP2));
    panel().setShown(true);
    ASSERT_EQ(panel().starts(), 1u);
    // A second start before the delay: the first start's event must not land in it.
    clock.advance(delay / 2);
    // Halfway through the first delay, a rule edit restarts the engine. waitFor lets the store
    // update reach the panel.
    edit([](Draft &d) { d.rules2[0].arg = 3; });
    ASSERT_TRUE(waitFor([&] { return panel().starts() == 2u; }));
    // After delay − 1 more, the first start's due time has passed, yet nothing landed: its event
    // went with its engine.
    clock.advance(delay - 1);
    EXPECT_EQ(traceCount("EVENT TAP2"), 0u) << "none before the delay after the latest start";
    clock.advance(1);
    EXPECT_EQ(traceCount("EVENT TAP2"), 1u);
    clock.advance(10 * delay);
    EXPECT_EQ(traceCount("EVENT TAP2"), 1u);

    // An engine that goes before its delay is over gets nothing, and nothing fails.
    edit([](Draft &d) { d.rules2[0].arg = 4; });
    ASSERT_TRUE(waitFor([&] { return panel().starts() == 3u; }));
    panel().setShown(false);
    clock.advance(10 * delay);
    EXPECT_EQ(panel().core(), nullptr);
    EXPECT_EQ(clock.pendingTasks(), 0u);
}

} // namespace
