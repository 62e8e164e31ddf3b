// The scenario's packed steps: every field comes back as it went in, and the
// run gets them in time order, steps of one time in the order of the file.

#include "app/cli/scenariosteps.h"

#include <gtest/gtest.h>

namespace {

// ev is fixed, so steps differ only by time and by arg, which the ordering test uses as a label.
QmCore::Step stepAt(std::uint32_t t, std::uint8_t arg)
{
    QmCore::Step step;
    step.t = t;
    step.ev = 1;
    step.arg = arg;
    return step;
}

// Compares field by field, including the optional battery and server, so a lost or altered field
// shows as false.
bool same(const QmCore::Step &a, const QmCore::Step &b)
{
    return a.t == b.t && a.ev == b.ev && a.arg == b.arg && a.motion == b.motion && a.steps == b.steps
        && a.battery == b.battery && a.server == b.server;
}

// Calls the source until it returns an empty optional; a source that never ends would loop
// forever.
std::vector<QmCore::Step> drained(QmCore::StepSource source)
{
    std::vector<QmCore::Step> steps;
    while (auto step = source())
        steps.push_back(std::move(*step));
    return steps;
}

} // namespace

TEST(ScenarioSteps, KeepEveryFieldOfAStep)
{
    QmCore::Step bare;
    QmCore::Step full;
    full.t = 4294967295u;
    full.ev = 0;
    full.arg = 255;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    full.motion = -2147483647 - 1;
    full.steps = 4294967295u;
    // The second value does not fit in 32 bits, so packing must keep the full 64.
    full.battery = std::pair<std::int64_t, std::int64_t>{-5, 9000000000};
    full.server = std::vector<std::uint8_t>{0x01, 0xff};
    QmCore::Step serverOnly;
    // A present but empty server differs from an absent one, and both must survive the round trip.
    serverOnly.server = std::vector<std::uint8_t>{};
    ScenarioSteps steps;
    for (const QmCore::Step &step : {bare, full, serverOnly})
        steps.add(step);
    const auto back = steps.unpacked();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(same(back[0], bare));
    EXPECT_TRUE(same(back[1], full));
    EXPECT_TRUE(same(back[2], serverOnly));
}

TEST(ScenarioSteps, GoToTheRunInTimeOrderAndFileOrderWithinATime)
{
    ScenarioSteps steps;
    // Times 0, 100, 100, 300, 300 carry args 4, 2, 5, 1, 3, the later two of each time kept in
    // insertion order.
    for (const auto &[t, arg] : {std::pair{300u, 1}, {100u, 2}, {300u, 3}, {0u, 4}, {100u, 5}})
        steps.add(stepAt(t, static_cast<std::uint8_t>(arg)));
    std::vector<int> order;
    for (const QmCore::Step &step : drained(steps.inOrder()))
        order.push_back(step.arg);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 1, 3}));

    ScenarioSteps sorted;
    for (std::uint8_t i = 0; i < 4; ++i)
        sorted.add(stepAt(i / 2u * 100, i));
    order.clear();
    for (const QmCore::Step &step : drained(sorted.inOrder()))
        order.push_back(step.arg);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // An empty set of steps yields nothing on the first call.
    EXPECT_FALSE(ScenarioSteps().inOrder()());
}
