/*
 * Checks the shortcut enumerations against the rest of the program. Each enumeration's case table
 * (`AppEnum<E>::cases`, entries of value, raw text and title) must round-trip through `fromRaw`
 * and `rawValue` and match raw text exactly. Each also carries a fixed type title. The tables must
 * agree in order, numbers, indexes and titles with the draft targets, the device's event, action,
 * light, vibration and condition tables, and the names the draft fields use. Two generic helpers
 * do the per-enumeration work, so each test is a list of calls over the enumerations.
 */
#include "shortcuts/shortcutenums.h"

#include "device/qm.h"
#include "device/qmproblems.h"
#include "model/draft.h"
#include "model/orbeljson.h"
#include "model/target.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Shortcuts;

namespace {

// Every case of an enumeration makes itself back from its raw value, and
// the raw values are unique.
template <typename E>
void expectRoundTrip()
{
    // Raw values seen so far; `insert` returns false in `.second` on a repeat, which is how a
    // duplicate raw value shows up.
    std::set<std::string_view> seen;
    for (const EnumCase<E> &entry : AppEnum<E>::cases) {
        // The raw value is streamed on failure so the failing case is named in the output.
        EXPECT_EQ(fromRaw<E>(entry.raw), entry.value) << entry.raw;
        EXPECT_EQ(rawValue(entry.value), entry.raw);
        EXPECT_FALSE(entry.title.empty());
        EXPECT_TRUE(seen.insert(entry.raw).second) << entry.raw;
    }
    // An empty raw value matches no case, so `fromRaw` gives an empty optional rather than falling
    // back to some default case.
    EXPECT_FALSE(fromRaw<E>("").has_value());
}

} // namespace

TEST(ShortcutEnums, EveryCaseComesBackFromItsRawValue)
{
    // Each line runs the round trip over every case of one enumeration; an enumeration left out of
    // this list is not checked at all.
    expectRoundTrip<OrbelTargetEnum>();
    expectRoundTrip<OrbelEventEnum>();
    expectRoundTrip<OrbelActionEnum>();
    expectRoundTrip<LightColorEnum>();
    expectRoundTrip<LightPatternEnum>();
    expectRoundTrip<VibPatternEnum>();
    expectRoundTrip<ConditionEnum>();
    expectRoundTrip<ScheduleKindEnum>();
    expectRoundTrip<PaletteEnum>();
    expectRoundTrip<ControlTypeEnum>();
    expectRoundTrip<ZuntKindEnum>();
    expectRoundTrip<ZuntInputEnum>();
}

TEST(ShortcutEnums, RawValuesCompareExactly)
{
    // `fromRaw` folds no case and trims nothing: "Pomo", "Tap2" and "tap2 " with its trailing
    // space all fail, while the exact lowercase spelling matches.
    EXPECT_FALSE(fromRaw<OrbelTargetEnum>("Pomo"));
    EXPECT_EQ(fromRaw<OrbelTargetEnum>("pomo"), OrbelTargetEnum::pomo);
    EXPECT_EQ(fromRaw<OrbelEventEnum>("tap2"), OrbelEventEnum::tap2);
    EXPECT_FALSE(fromRaw<OrbelEventEnum>("Tap2"));
    EXPECT_FALSE(fromRaw<OrbelEventEnum>("tap2 "));
    // The keyword-named cases keep their plain raw values.
    EXPECT_EQ(fromRaw<VibPatternEnum>("short"), VibPatternEnum::short_);
    EXPECT_EQ(rawValue(VibPatternEnum::double_), "double");
    // The C++ spelling with its trailing underscore is not a raw value, only the plain word is.
    EXPECT_FALSE(fromRaw<VibPatternEnum>("short_"));
}

TEST(ShortcutEnums, TypeTitles)
{
    // Type titles are compared as exact literals, so a change to any shown title must be made here
    // too.
    EXPECT_EQ(AppEnum<OrbelTargetEnum>::typeTitle, "対象");
    EXPECT_EQ(AppEnum<OrbelEventEnum>::typeTitle, "出来事");
    EXPECT_EQ(AppEnum<OrbelActionEnum>::typeTitle, "動作");
    EXPECT_EQ(AppEnum<LightColorEnum>::typeTitle, "光の色");
    EXPECT_EQ(AppEnum<LightPatternEnum>::typeTitle, "光り方");
    EXPECT_EQ(AppEnum<VibPatternEnum>::typeTitle, "震え方");
    EXPECT_EQ(AppEnum<ConditionEnum>::typeTitle, "条件");
    EXPECT_EQ(AppEnum<ScheduleKindEnum>::typeTitle, "予定");
    EXPECT_EQ(AppEnum<PaletteEnum>::typeTitle, "色");
    EXPECT_EQ(AppEnum<ControlTypeEnum>::typeTitle, "部品");
    EXPECT_EQ(AppEnum<ZuntKindEnum>::typeTitle, "種類");
    EXPECT_EQ(AppEnum<ZuntInputEnum>::typeTitle, "渡すもの");
}

TEST(ShortcutEnums, TargetsMirrorTheDraftTargetsInOrder)
{
    // ASSERT ends the test on a size mismatch, so the indexed loop below never reads past either
    // table.
    ASSERT_EQ(AppEnum<OrbelTargetEnum>::cases.size(), Target::all().size());
    for (std::size_t i = 0; i < Target::all().size(); ++i) {
        const auto &entry = AppEnum<OrbelTargetEnum>::cases[i];
        EXPECT_EQ(entry.raw, Target::all()[i].raw());
        EXPECT_EQ(entry.title, Target::all()[i].title());
        // The enum value cast to int equals the target's index, so converting between the two by
        // cast stays valid.
        EXPECT_EQ(static_cast<int>(entry.value), Target::all()[i].index());
    }
}

TEST(ShortcutEnums, EventNumbersArePositionsAndTitlesTheDeviceNames)
{
    const auto &cases = AppEnum<OrbelEventEnum>::cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Event numbers start at 1: the case at position i has number i + 1, and its title is the
        // device's name for that number, so shake, the nineteenth case, has number 19.
        EXPECT_EQ(number(cases[i].value), static_cast<std::int64_t>(i) + 1);
        EXPECT_EQ(std::string(cases[i].title), Qm::eventName(number(cases[i].value)));
    }
    EXPECT_EQ(number(OrbelEventEnum::shake), 19);
    EXPECT_EQ(title(OrbelEventEnum::shake), "振った");
}

TEST(ShortcutEnums, ActionNumbers)
{
    // epaper and epaperNext share action number 3 and differ only in title and raw value.
    EXPECT_EQ(number(OrbelActionEnum::epaper), 3);
    EXPECT_EQ(number(OrbelActionEnum::epaperNext), 3);
    EXPECT_EQ(number(OrbelActionEnum::timer), 4);
    EXPECT_EQ(number(OrbelActionEnum::sound), 5);
    EXPECT_EQ(number(OrbelActionEnum::timerStop), 6);
    EXPECT_EQ(number(OrbelActionEnum::stop), 11);
    EXPECT_EQ(title(OrbelActionEnum::epaperNext), "電子ペーパーを次へ");
    EXPECT_EQ(title(OrbelActionEnum::epaper), "電子ペーパーの面");
    // Every action number but the shared 3 names the same action in the editors' table.
    for (const auto &entry : AppEnum<OrbelActionEnum>::cases) {
        // A linear scan of the editors' (number, name) table, matching on the number alone.
        bool known = false;
        for (const auto &[act, name] : Qm::acts)
            known = known || act == number(entry.value);
        EXPECT_TRUE(known) << entry.raw;
    }
}

TEST(ShortcutEnums, DeviceIndexesMatchTheDeviceTables)
{
    // `index` is the slot in the device's name tables, which the loops below use directly as array
    // subscripts.
    EXPECT_EQ(index(LightColorEnum::rainbow), 7);
    EXPECT_EQ(index(LightColorEnum::purple), 5);
    EXPECT_EQ(index(LightColorEnum::pink), 6);
    for (const auto &entry : AppEnum<LightColorEnum>::cases)
        EXPECT_EQ(entry.title, Qm::lightColorName[static_cast<std::size_t>(index(entry.value))]);
    for (const auto &entry : AppEnum<LightPatternEnum>::cases)
        EXPECT_EQ(entry.title, Qm::lightPatternName[static_cast<std::size_t>(index(entry.value))]);
    for (const auto &entry : AppEnum<VibPatternEnum>::cases)
        EXPECT_EQ(entry.title, Qm::vibPatternName[static_cast<std::size_t>(index(entry.value))]);
    for (const auto &entry : AppEnum<ConditionEnum>::cases)
        EXPECT_EQ(entry.title, Qm::conds[static_cast<std::size_t>(index(entry.value))]);
    // Indexes need not follow case order: soft sits at 7 and mode0 at 3.
    EXPECT_EQ(index(VibPatternEnum::soft), 7);
    EXPECT_EQ(index(ConditionEnum::mode0), 3);
}

namespace {

// The raw values of a field enumeration are the names of the draft field's own kinds, in order.
template <typename E, typename Names>
void expectNames(const Names &names)
{
    // Names is any container with `size()` and subscripts; ASSERT keeps the loop inside both
    // lists.
    ASSERT_EQ(AppEnum<E>::cases.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(AppEnum<E>::cases[i].raw, names[i]);
}

} // namespace

TEST(ShortcutEnums, FieldEnumerationsAreTheDraftsOwnNames)
{
    // Position by position, each field enumeration's raw values must equal the names its draft
    // field uses, so the two lists cannot drift apart.
    expectNames<PaletteEnum>(OrbelJSON::colors);
    expectNames<ControlTypeEnum>(Control::Type::names());
    expectNames<ZuntKindEnum>(Draft::Kind::names());
    expectNames<ZuntInputEnum>(Draft::Input::names());
    expectNames<ScheduleKindEnum>(Sched::Kind::names());
    EXPECT_EQ(title(PaletteEnum::gray), "灰");
    EXPECT_EQ(title(ControlTypeEnum::toggle), "スイッチ");
    EXPECT_EQ(title(ZuntKindEnum::shortcut), "ショートカット");
    EXPECT_EQ(title(ZuntInputEnum::text), "本文");
    EXPECT_EQ(title(ScheduleKindEnum::every), "くり返し");
}
