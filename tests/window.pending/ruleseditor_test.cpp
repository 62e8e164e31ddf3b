// The rules editor and its try-out panel in the real window.

#include "windowfixture.h"

#include "views/tryout/trypanelmodel.h"

#include <QQmlProperty>

namespace {

// Builds a ring draft whose first rule has arg 49; the swatch test expects that value to become
// 113.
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
    // Seeds the store with this one draft, already selected, before the window starts, then waits
    // for the editor's swatch and a live try-out panel; the tests use panel without checking it
    // again.
    void open(const Draft &d)
    {
        store().setTarget(d.target);
        store().setDrafts({d});
        store().setSelectedID(d.id);
        start();
        ASSERT_TRUE(waitFor([&] { return item("lightSwatch3") != nullptr; }));
        panel = window()->contentItem()->findChild<TryPanelModel *>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(waitFor([&] { return panel->live(); }));
    }

    const Draft &stored() const { return store_().drafts().front(); }
    // Casts away const to reach store(), so that the const stored() can read the first draft.
    const Composer &store_() const { return const_cast<RulesWindowTest *>(this)->store(); }

    TryPanelModel *panel = nullptr;
};

TEST_F(RulesWindowTest, ARuleEditedInTheWindowChangesTheDraftOnceAndRestartsTheDevice)
{
    open(ringDraft());
    const std::uint64_t starts = panel->starts();
    std::vector<std::vector<Rule2>> seen;
    // Records a rules2 value only when it differs from the last one recorded, so draftsChanged
    // signals that repeat the same rules count once.
    QObject::connect(&store(), &Composer::draftsChanged, [&] {
        if (seen.empty() || seen.back() != stored().rules2)
            seen.push_back(stored().rules2);
    });

    click(item("lightSwatch3"));
    ASSERT_TRUE(waitFor([&] { return stored().rules2[0].arg == 113; }));
    // Lets any later duplicate edit or restart arrive before the counts are checked.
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

TEST_F(RulesWindowTest, TheTraceShowsTheDevicesLines)
{
    open(ringDraft());
    QQuickItem *trace = item("traceView");
    ASSERT_NE(trace, nullptr);
    // Waits for the trace to show at least four lines before the tap, so the new line is looked
    // for after the start-up output.
    ASSERT_TRUE(waitFor([&] { return QQmlProperty::read(trace, "count").toInt() >= 4; }));
    click(item("eventButton0"));
    ASSERT_TRUE(waitFor([&] {
        const auto &lines = panel->core()->trace();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string &line) { return line.find("EVENT TAP2") != std::string::npos; });
    }));
    EXPECT_EQ(QQmlProperty::read(trace, "count").toInt(), static_cast<int>(panel->core()->trace().size()));
}

TEST_F(RulesWindowTest, SwitchingTheDeviceRestartsOnAFreshEngine)
{
    Draft d = ringDraft();
    d.devices = {"ring", "shoe"};
    open(d);
    EXPECT_EQ(panel->core()->device(), "ring");
    const std::uint64_t starts = panel->starts();
    click(item("devicePick1"));
    // Checks core() for null first, because switching the device replaces the engine.
    ASSERT_TRUE(waitFor([&] { return panel->core() && panel->core()->device() == "shoe"; }));
    EXPECT_EQ(panel->starts(), starts + 1);
    EXPECT_EQ(stored().devices, d.devices); // picking the shown device is no edit
}

} // namespace
