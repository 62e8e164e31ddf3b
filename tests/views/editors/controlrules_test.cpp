/*
 * Tests ControlRules, the list rules behind the controls editor: the default Control made for a
 * newly added type at a given position, moving a control one step by id, removing every control
 * with an id, and which fields each type shows. Expected controls are built with min 0 and max 1
 * and compared whole, except for the fresh id.
 */
#include "views/editors/controlrules.h"

#include "casename.h"

#include <gtest/gtest.h>

namespace {

struct AddCase {
    std::string name;
    ControlType type;
    // The number of controls already in the list; the new control is numbered count + 1.
    std::size_t count;
    Control expected; // id not compared
};

// Builds the expected default with a range of 0 to 1 and the given type, label, key, run name,
// value and options.
Control expect(std::string type, std::string label, std::string key, std::string run, double value,
               std::vector<std::string> options = {})
{
    Control c;
    c.type = std::move(type);
    c.label = std::move(label);
    c.key = std::move(key);
    c.run = std::move(run);
    c.min = 0;
    c.max = 1;
    c.value = value;
    c.options = std::move(options);
    return c;
}

class AddedControl : public testing::TestWithParam<AddCase> {};

TEST_P(AddedControl, HasTheMenuDefaults)
{
    const AddCase &row = GetParam();
    Control made = ControlRules::added(row.type, row.count);
    EXPECT_FALSE(made.id.isNull());
    Control expected = row.expected;
    // Copies the made id into the expected control, since added draws a fresh id on each call and
    // only its being non-null is checked.
    expected.id = made.id;
    EXPECT_EQ(made, expected);
}

// Buttons get the fixed label, the run name go plus count + 1 and no key; the other types get a
// numbered label and the key v plus count + 1, a slider starts at 0.5 and a choice gets the
// options A and B. After nine controls the number is 10, without padding.
INSTANTIATE_TEST_SUITE_P(
    Defaults, AddedControl,
    testing::Values(AddCase{"ButtonFirst", ControlType::button, 0, expect("button", "動かす", "", "go1", 0)},
                    AddCase{"SliderSecond", ControlType::slider, 1, expect("slider", "値 2", "v2", "", 0.5)},
                    AddCase{"Toggle", ControlType::toggle, 2, expect("toggle", "値 3", "v3", "", 0)},
                    AddCase{"Text", ControlType::text, 0, expect("text", "値 1", "v1", "", 0)},
                    AddCase{"Choice", ControlType::choice, 0, expect("choice", "値 1", "v1", "", 0, {"A", "B"})},
                    AddCase{"ButtonAfterNine", ControlType::button, 9, expect("button", "動かす", "", "go10", 0)},
                    AddCase{"ChoiceAfterNine", ControlType::choice, 9, expect("choice", "値 10", "v10", "", 0, {"A", "B"})}),
    CaseName());

TEST(AddedControl, GetsAFreshIdEachTime)
{
    EXPECT_NE(ControlRules::added(ControlType::button, 0).id, ControlRules::added(ControlType::button, 0).id);
}

std::vector<Control> three()
{
    // Default-built controls; the moves and removals below tell them apart only by their ids.
    std::vector<Control> list(3);
    list[0].label = "a";
    list[1].label = "b";
    list[2].label = "c";
    return list;
}

std::string labels(const std::vector<Control> &list)
{
    std::string s;
    for (const Control &c : list)
        s += c.label;
    return s;
}

TEST(MoveControl, SwapsWithItsNeighbour)
{
    std::vector<Control> list = three();
    // Moving b up swaps it with a, and moving it back down restores the order.
    EXPECT_TRUE(ControlRules::move(list, list[1].id, -1));
    EXPECT_EQ(labels(list), "bac");
    EXPECT_TRUE(ControlRules::move(list, list[0].id, +1));
    EXPECT_EQ(labels(list), "abc");
}

TEST(MoveControl, DoesNothingAtTheEndsOrForAnUnknownId)
{
    std::vector<Control> list = three();
    EXPECT_FALSE(ControlRules::move(list, list[0].id, -1));
    EXPECT_FALSE(ControlRules::move(list, list[2].id, +1));
    EXPECT_FALSE(ControlRules::move(list, QUuid::createUuid(), +1));
    std::vector<Control> empty;
    EXPECT_FALSE(ControlRules::move(empty, QUuid::createUuid(), -1));
    EXPECT_EQ(labels(list), "abc");
}

TEST(MoveControl, MovesTheFirstOfTwoWithTheSameId)
{
    std::vector<Control> list = three();
    // With b and c sharing an id, the first match, b, is the one moved.
    list[2].id = list[1].id;
    EXPECT_TRUE(ControlRules::move(list, list[1].id, -1));
    EXPECT_EQ(labels(list), "bac");
}

TEST(RemoveControl, RemovesEveryControlWithTheIdAndKeepsTheOrder)
{
    std::vector<Control> list = three();
    // The appended copy of a shares its id, so both a's are removed.
    list.push_back(list[0]);
    EXPECT_TRUE(ControlRules::remove(list, list[0].id));
    EXPECT_EQ(labels(list), "bc");
    EXPECT_FALSE(ControlRules::remove(list, QUuid::createUuid()));
}

TEST(ControlLines, FollowTheType)
{
    EXPECT_EQ(ControlRules::typeIndex(ControlType::button), 0);
    EXPECT_EQ(ControlRules::typeIndex(ControlType::choice), 4);
    // Type names match exactly: a capitalised name and the empty name both give -1.
    EXPECT_EQ(ControlRules::typeIndex("Button"), -1);
    EXPECT_EQ(ControlRules::typeIndex(""), -1);

    EXPECT_TRUE(ControlRules::linesFor("button").run);
    EXPECT_FALSE(ControlRules::linesFor("button").range);
    EXPECT_TRUE(ControlRules::linesFor("slider").range);
    EXPECT_FALSE(ControlRules::linesFor("slider").run);
    EXPECT_TRUE(ControlRules::linesFor("choice").options);
    // A type name outside the known ones shows none of the optional lines.
    const ControlRules::Lines odd = ControlRules::linesFor("dial");
    EXPECT_FALSE(odd.run || odd.range || odd.options);
}

} // namespace
