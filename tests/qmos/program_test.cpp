/*
 * Tests the V2 program codec and the run-time program records. qmos_encode_program writes format
 * 2, version, rule count and section flags (1 quiet, 2 schedules, 4 clock). The clock, quiet and
 * schedule sections follow in that order, then three bytes per rule and a big-endian CRC-16.
 * qmos_decode_program checks these bytes and reads them back, clearing its record first.
 * qm_prog_from_v2 and qm_prog_from_v1 build the qm_prog_t the core runs from V2 bytes, or from V1
 * bytes with their older value coding, and leave it unchanged when they refuse.
 */
#include "casename.h"
#include "qmos/crc.h"
#include "qmos/program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the CRC-16 of all bytes, high byte first.
Bytes withCrc(Bytes b)
{
    const uint16_t crc = qmos_crc16(b.data(), static_cast<int32_t>(b.size()));
    b.push_back(static_cast<uint8_t>(crc >> 8));
    b.push_back(static_cast<uint8_t>(crc));
    return b;
}

int32_t size(const Bytes &b)
{
    return static_cast<int32_t>(b.size());
}

// Builds the largest program: every section, seven schedules alternating daily (kind 1: hour,
// minute, weekdays) and every (kind 2: interval, from hour, to hour), and 24 rules.
qmos_program_t fullProgram()
{
    qmos_program_t p{};
    p.ver = 0x42;
    p.has_clock = true;
    p.clock = 0x01020304;
    p.has_quiet = true;
    p.quiet_from = 22;
    p.quiet_to = 6;
    p.nsched = 7;
    for (uint8_t i = 0; i < 7; ++i) {
        if (i % 2) {
            const uint8_t every[4] = {2, static_cast<uint8_t>(i * 10), 8, 20};
            std::memcpy(p.sched[i], every, 4);
        } else {
            const uint8_t daily[4] = {1, static_cast<uint8_t>(i + 6), 30, 0x1F};
            std::memcpy(p.sched[i], daily, 4);
        }
    }
    p.nrules = 24;
    // Rule fields are ev, evArg, cond, act and arg, cycling through ev 1 to 19, evArg 0 to 7, cond
    // 0 to 3 and act 1 to 11.
    for (uint8_t i = 0; i < 24; ++i)
        p.rules[i] = {static_cast<uint8_t>(i % 19 + 1), static_cast<uint8_t>(i % 8),
                      static_cast<uint8_t>(i % 4), static_cast<uint8_t>(i % 11 + 1),
                      static_cast<uint8_t>(i * 11)};
    return p;
}

// Compares only what is present: clock and quiet hours when flagged, and the first nsched
// schedules and nrules rules.
bool sameProgram(const qmos_program_t &a, const qmos_program_t &b)
{
    if (a.ver != b.ver || a.has_clock != b.has_clock || a.has_quiet != b.has_quiet
        || a.nsched != b.nsched || a.nrules != b.nrules)
        return false;
    if (a.has_clock && a.clock != b.clock)
        return false;
    if (a.has_quiet && (a.quiet_from != b.quiet_from || a.quiet_to != b.quiet_to))
        return false;
    return std::memcmp(a.sched, b.sched, a.nsched * 4u) == 0
           && std::memcmp(a.rules, b.rules, a.nrules * sizeof(qm_rule_t)) == 0;
}

TEST(DeviceProgram, EmptyProgramIsSixBytes)
{
    qmos_program_t p{};
    p.ver = 9;
    uint8_t out[16];
    // An empty program is the four header bytes plus the two CRC bytes.
    ASSERT_EQ(qmos_encode_program(&p, out, sizeof out), 6);
    EXPECT_EQ(Bytes(out, out + 6), withCrc({2, 9, 0, 0}));
    qmos_program_t back;
    ASSERT_EQ(qmos_decode_program(out, 6, &back), 1);
    EXPECT_EQ(back.nrules, 0);
    EXPECT_EQ(back.ver, 9);
    EXPECT_FALSE(back.has_clock || back.has_quiet || back.nsched);
}

TEST(DeviceProgram, FullProgramIs113BytesAndRoundTrips)
{
    const qmos_program_t p = fullProgram();
    uint8_t out[128];
    // 113 = 4 header + 4 clock + 2 quiet + 1 schedule count + 7*4 schedules + 24*3 rules + 2 CRC.
    ASSERT_EQ(qmos_encode_program(&p, out, sizeof out), 113);
    EXPECT_EQ(out[3], 7); // all three sections
    EXPECT_EQ(Bytes(out + 4, out + 8), (Bytes{4, 3, 2, 1})); // clock little-endian
    qmos_program_t back;
    ASSERT_EQ(qmos_decode_program(out, 113, &back), 1);
    EXPECT_TRUE(sameProgram(p, back));
    // Re-encoding the decoded record gives identical bytes.
    uint8_t again[113];
    ASSERT_EQ(qmos_encode_program(&back, again, sizeof again), 113);
    EXPECT_EQ(std::memcmp(out, again, 113), 0);
}

TEST(DeviceProgram, TooSmallCapacityWritesNothing)
{
    const qmos_program_t p = fullProgram();
    uint8_t out[113];
    std::memset(out, 0xEE, sizeof out);
    // A 112-byte capacity, a negative capacity or a null buffer all return 0 with nothing written.
    EXPECT_EQ(qmos_encode_program(&p, out, 112), 0);
    EXPECT_EQ(qmos_encode_program(&p, out, -1), 0);
    EXPECT_EQ(qmos_encode_program(&p, nullptr, 113), 0);
    for (uint8_t b : out)
        ASSERT_EQ(b, 0xEE);
    EXPECT_EQ(qmos_encode_program(&p, out, 113), 113);
}

TEST(DeviceProgram, EncoderMasksWeekdaysAndDecoderKeepsThem)
{
    qmos_program_t p{};
    p.nsched = 1;
    const uint8_t daily[4] = {1, 7, 15, 0x80};
    std::memcpy(p.sched[0], daily, 4);
    uint8_t out[16];
    // 11 = 4 header + 1 count + 4 schedule + 2 CRC. The encoder writes weekday byte 0x80 as 0x00,
    // while the decoder keeps a 0x80 it reads.
    ASSERT_EQ(qmos_encode_program(&p, out, sizeof out), 11);
    EXPECT_EQ(Bytes(out, out + 9), (Bytes{2, 0, 0, 2, 1, 1, 7, 15, 0x00}));

    const Bytes raw = withCrc({2, 0, 0, 2, 1, 1, 7, 15, 0x80});
    qmos_program_t back;
    ASSERT_EQ(qmos_decode_program(raw.data(), size(raw), &back), 1);
    EXPECT_EQ(back.sched[0][3], 0x80);
}

TEST(DeviceProgram, RuleFieldsAtTheirLimitsAreAccepted)
{
    qmos_program_t p{};
    p.nrules = 1;
    p.rules[0] = {19, 7, 3, 11, 0xFF};
    uint8_t out[16];
    ASSERT_EQ(qmos_encode_program(&p, out, sizeof out), 9);
    // A rule packs into three bytes: ev + 32*evArg, act + 64*cond, then arg. Here that gives 19 +
    // 224 = 243 and 11 + 192 = 203.
    EXPECT_EQ(Bytes(out + 4, out + 7), (Bytes{19 + 7 * 32, 11 + 3 * 64, 0xFF}));
    qmos_program_t back;
    ASSERT_EQ(qmos_decode_program(out, 9, &back), 1);
    EXPECT_TRUE(sameProgram(p, back));
}

struct EncodeRefusal {
    std::string name;
    void (*spoil)(qmos_program_t &);
};

class DeviceEncodeRefusal : public testing::TestWithParam<EncodeRefusal> {};

// Each row puts one field of the full program just outside its range. The encoder must return 0
// and leave the 0xEE fill in place.
TEST_P(DeviceEncodeRefusal, GivesZeroAndWritesNothing)
{
    qmos_program_t p = fullProgram();
    GetParam().spoil(p);
    uint8_t out[128];
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(qmos_encode_program(&p, out, sizeof out), 0);
    for (uint8_t b : out)
        ASSERT_EQ(b, 0xEE);
}

// The rows give the limits: at most 24 rules and 7 schedules, hours below 24, minutes below 60, a
// nonzero interval, schedule kinds 1 and 2, events 1 to 19, evArg up to 7, cond up to 3 and
// actions 1 to 11.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeviceEncodeRefusal,
    testing::Values(
        EncodeRefusal{"rules25", [](qmos_program_t &p) { p.nrules = 25; }},
        EncodeRefusal{"schedules8", [](qmos_program_t &p) { p.nsched = 8; }},
        EncodeRefusal{"quietFrom24", [](qmos_program_t &p) { p.quiet_from = 24; }},
        EncodeRefusal{"quietTo24", [](qmos_program_t &p) { p.quiet_to = 24; }},
        EncodeRefusal{"dailyHour24", [](qmos_program_t &p) { p.sched[0][1] = 24; }},
        EncodeRefusal{"dailyMinute60", [](qmos_program_t &p) { p.sched[2][2] = 60; }},
        EncodeRefusal{"everyInterval0", [](qmos_program_t &p) { p.sched[1][1] = 0; }},
        EncodeRefusal{"everyFrom24", [](qmos_program_t &p) { p.sched[1][2] = 24; }},
        EncodeRefusal{"everyTo24", [](qmos_program_t &p) { p.sched[3][3] = 24; }},
        EncodeRefusal{"kind0", [](qmos_program_t &p) { p.sched[6][0] = 0; }},
        EncodeRefusal{"kind3", [](qmos_program_t &p) { p.sched[4][0] = 3; }},
        EncodeRefusal{"event0", [](qmos_program_t &p) { p.rules[0].ev = 0; }},
        EncodeRefusal{"event20", [](qmos_program_t &p) { p.rules[23].ev = 20; }},
        EncodeRefusal{"eventArg8", [](qmos_program_t &p) { p.rules[5].evArg = 8; }},
        EncodeRefusal{"cond4", [](qmos_program_t &p) { p.rules[5].cond = 4; }},
        EncodeRefusal{"action0", [](qmos_program_t &p) { p.rules[1].act = 0; }},
        EncodeRefusal{"action12", [](qmos_program_t &p) { p.rules[1].act = 12; }}),
    CaseName());

// Each row breaks one check; `reached` says how far the decoder got before it
// refused, as the partly filled record shows, so the order of the checks is
// pinned down too.
struct DecodeRefusal {
    std::string name;
    Bytes bytes;
    uint8_t ver;       // 7 once the header checks passed
    bool clock, quiet; // sections read before the failure
    uint8_t nsched, nrules;
};

class DeviceDecodeRefusal : public testing::TestWithParam<DecodeRefusal> {};

TEST_P(DeviceDecodeRefusal, RefusesAtItsCheck)
{
    const DecodeRefusal &row = GetParam();
    qmos_program_t p;
    // The record is filled with 0xEE first; the zeros expected on early refusals show that the
    // decoder clears it before its first check.
    std::memset(&p, 0xEE, sizeof p);
    EXPECT_EQ(qmos_decode_program(row.bytes.data(), size(row.bytes), &p), 0);
    EXPECT_EQ(p.ver, row.ver);
    EXPECT_EQ(p.has_clock, row.clock);
    EXPECT_EQ(p.has_quiet, row.quiet);
    EXPECT_EQ(p.nsched, row.nsched);
    EXPECT_EQ(p.nrules, row.nrules);
}

// Writes a correct CRC, then flips its lowest bit.
Bytes badCrc(Bytes b)
{
    b = withCrc(b);
    b.back() ^= 1;
    return b;
}

// Builds an n-byte program, CRC included, of format 2 and zeros.
Bytes longProgram(size_t n)
{
    Bytes b(n - 2, 0);
    b[0] = 2;
    return withCrc(b);
}

// The rows fix the order of checks: length 6 to 128, format 2, CRC, rule count and flags, the
// clock, quiet and schedule sections, total length against the announced rules, then each rule.
// nrules is set before any rule is checked, so 0xE0 (ev 0, evArg 7) and 0xC0 (act 0, cond 3) leave
// it nonzero.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeviceDecodeRefusal,
    testing::Values(
        DecodeRefusal{"fiveBytes", {2, 7, 0, 0, 0}, 0, false, false, 0, 0},
        DecodeRefusal{"length129", longProgram(129), 0, false, false, 0, 0},
        DecodeRefusal{"format1", withCrc({1, 7, 0, 0}), 0, false, false, 0, 0},
        // A bad CRC is found before the counts are looked at.
        DecodeRefusal{"crcBeforeCounts", badCrc({2, 7, 25, 8}), 0, false, false, 0, 0},
        DecodeRefusal{"crc", badCrc({2, 7, 0, 0}), 0, false, false, 0, 0},
        DecodeRefusal{"rules25", withCrc({2, 7, 25, 0}), 0, false, false, 0, 0},
        DecodeRefusal{"flags8", withCrc({2, 7, 0, 8}), 0, false, false, 0, 0},
        DecodeRefusal{"clockTooShort", withCrc({2, 7, 0, 4, 1, 2, 3}), 7, false, false, 0, 0},
        DecodeRefusal{"quietNoRoom", withCrc({2, 7, 0, 5, 1, 2, 3, 4}), 7, true, false, 0, 0},
        DecodeRefusal{"quietFrom24", withCrc({2, 7, 0, 1, 24, 3}), 7, false, true, 0, 0},
        DecodeRefusal{"quietTo24", withCrc({2, 7, 0, 1, 3, 24}), 7, false, true, 0, 0},
        DecodeRefusal{"scheduleNoCount", withCrc({2, 7, 0, 2}), 7, false, false, 0, 0},
        DecodeRefusal{"scheduleCount0", withCrc({2, 7, 0, 2, 0}), 7, false, false, 0, 0},
        DecodeRefusal{"scheduleCount8", withCrc({2, 7, 0, 2, 8, 1, 1, 1, 1}), 7, false, false, 0, 0},
        DecodeRefusal{"scheduleShort", withCrc({2, 7, 0, 2, 2, 1, 1, 1, 1}), 7, false, false, 0, 0},
        DecodeRefusal{"dailyHour24", withCrc({2, 7, 0, 2, 2, 1, 1, 1, 0, 1, 24, 0, 0}), 7, false,
                      false, 2, 0},
        DecodeRefusal{"dailyMinute60", withCrc({2, 7, 0, 2, 1, 1, 5, 60, 0}), 7, false, false, 1, 0},
        DecodeRefusal{"everyInterval0", withCrc({2, 7, 0, 2, 1, 2, 0, 1, 2}), 7, false, false, 1, 0},
        DecodeRefusal{"everyFrom24", withCrc({2, 7, 0, 2, 1, 2, 5, 24, 2}), 7, false, false, 1, 0},
        DecodeRefusal{"everyTo24", withCrc({2, 7, 0, 2, 1, 2, 5, 2, 24}), 7, false, false, 1, 0},
        DecodeRefusal{"kind3", withCrc({2, 7, 0, 2, 1, 3, 5, 2, 2}), 7, false, false, 1, 0},
        DecodeRefusal{"fewerRulesThanAnnounced", withCrc({2, 7, 2, 0, 1, 1, 0}), 7, false, false, 0, 0},
        DecodeRefusal{"moreBytesThanAnnounced", withCrc({2, 7, 0, 0, 1, 1, 0}), 7, false, false, 0, 0},
        DecodeRefusal{"event0", withCrc({2, 7, 2, 0, 1, 1, 0, 0xE0, 1, 0}), 7, false, false, 0, 2},
        DecodeRefusal{"event20", withCrc({2, 7, 1, 0, 20, 1, 0}), 7, false, false, 0, 1},
        DecodeRefusal{"event31", withCrc({2, 7, 1, 0, 31, 1, 0}), 7, false, false, 0, 1},
        DecodeRefusal{"action0", withCrc({2, 7, 1, 0, 1, 0xC0, 0}), 7, false, false, 0, 1},
        DecodeRefusal{"action12", withCrc({2, 7, 1, 0, 1, 12, 0}), 7, false, false, 0, 1},
        DecodeRefusal{"action63", withCrc({2, 7, 1, 0, 1, 63, 0}), 7, false, false, 0, 1}),
    CaseName());

TEST(DeviceProgram, DecoderNeverReadsPastTheLength)
{
    // A valid program followed by bytes the decoder must not see: decoding
    // the exact length succeeds, one byte more or less is refused.
    const Bytes good = withCrc({2, 3, 1, 1, 8, 20, 1, 2, 0x55});
    qmos_program_t p;
    // The good program has version 3, one rule, quiet hours 8 to 20 and rule bytes 1, 2, 0x55.
    EXPECT_EQ(qmos_decode_program(good.data(), size(good), &p), 1);
    Bytes longer = good;
    longer.push_back(0);
    EXPECT_EQ(qmos_decode_program(longer.data(), size(longer), &p), 0);
    EXPECT_EQ(qmos_decode_program(good.data(), size(good) - 1, &p), 0);
    // Null data and a negative length are refused too.
    EXPECT_EQ(qmos_decode_program(nullptr, 6, &p), 0);
    EXPECT_EQ(qmos_decode_program(good.data(), -1, &p), 0);
}

TEST(DeviceRunProgram, FromV2CopiesTheProgramAndBuildsTheMasks)
{
    qmos_program_t p{};
    p.ver = 5;
    p.has_clock = true;
    p.clock = 777;
    p.has_quiet = true;
    p.quiet_from = 23;
    p.quiet_to = 7;
    p.nsched = 1;
    const uint8_t every[4] = {2, 30, 9, 17};
    std::memcpy(p.sched[0], every, 4);
    p.nrules = 3;
    p.rules[0] = {13, 2, 0, 1, 0x11};
    p.rules[1] = {14, 7, 1, 2, 0x22};
    p.rules[2] = {13, 0, 0, 3, 254};
    uint8_t bytes[64];
    const int32_t n = qmos_encode_program(&p, bytes, sizeof bytes);
    ASSERT_GT(n, 0);

    qm_prog_t prog;
    std::memset(&prog, 0xEE, sizeof prog);
    uint32_t clock = 0;
    // Converts the encoded bytes into the run record and reports the program's clock.
    ASSERT_EQ(qm_prog_from_v2(&prog, bytes, n, &clock), 1);
    EXPECT_EQ(clock, 777u);
    EXPECT_EQ(prog.format, 2);
    EXPECT_EQ(prog.ver, 5);
    EXPECT_EQ(prog.nrules, 3);
    EXPECT_TRUE(prog.quiet_active);
    EXPECT_EQ(prog.quiet_from, 23);
    EXPECT_EQ(prog.quiet_to, 7);
    EXPECT_EQ(prog.nsched, 1);
    EXPECT_EQ(std::memcmp(prog.sched[0], every, 4), 0);
    EXPECT_EQ(prog.rules[1].evArg, 7);
    EXPECT_EQ(prog.rules[1].cond, 1);
    // The masks match one bit per evArg. The event-13 rules with evArg 2 and 0 give 0x05, and the
    // event-14 rule with evArg 7 gives 0x80.
    EXPECT_EQ(prog.still_mask, 0x05);
    EXPECT_EQ(prog.steps_mask, 0x80);
    ASSERT_EQ(prog.raw_len, n);
    EXPECT_EQ(std::memcmp(prog.raw, bytes, static_cast<size_t>(n)), 0);
    EXPECT_EQ(prog.raw[n], 0); // the rest of the record is zeroed
}

TEST(DeviceRunProgram, FromV2WithoutClockOrActiveQuiet)
{
    const Bytes raw = withCrc({2, 1, 0, 1, 8, 8});
    qm_prog_t prog;
    uint32_t clock = 0;
    ASSERT_EQ(qm_prog_from_v2(&prog, raw.data(), size(raw), &clock), 1);
    // Without a clock section, the reported clock is 0xFFFFFFFF.
    EXPECT_EQ(clock, 0xFFFFFFFFu);
    EXPECT_FALSE(prog.quiet_active); // from = to: present, not active
    EXPECT_EQ(prog.quiet_from, 8);
    // The clock pointer may be null.
    EXPECT_EQ(qm_prog_from_v2(&prog, raw.data(), size(raw), nullptr), 1);
}

TEST(DeviceRunProgram, RefusedV2LeavesTheProgramAndClock)
{
    qm_prog_t prog;
    std::memset(&prog, 0x5A, sizeof prog);
    qm_prog_t before = prog;
    uint32_t clock = 12;
    const Bytes bad = badCrc({2, 1, 0, 0});
    // Unlike qmos_decode_program, a refusal here leaves both the record and the clock exactly as
    // they were.
    EXPECT_EQ(qm_prog_from_v2(&prog, bad.data(), size(bad), &clock), 0);
    EXPECT_EQ(std::memcmp(&prog, &before, sizeof prog), 0);
    EXPECT_EQ(clock, 12u);
}

struct V1Case {
    std::string name;
    uint8_t evact, value;
    uint8_t arg; // expected converted argument byte
};

class DeviceV1Conversion : public testing::TestWithParam<V1Case> {};

// Action 1 takes colour in the high four bits and seconds in the low four. Colours 0 to 4 are
// kept, 5 becomes 7 and higher colours become 0, and seconds map to a duration index (2 s to 1, 6
// s or more to 4). Action 2 turns 0 into 1 and caps at 31. Action 3 always gives 254. Action 4
// keeps 1 to 60 (0 becomes 1), maps 61 to 90 to 61, 91 to 120 to 62 and anything above to 63.
// Action 5 is kept as is.
TEST_P(DeviceV1Conversion, ConvertsTheValue)
{
    const V1Case &row = GetParam();
    // V1 bytes are version, rule count, then per rule an event/action byte (event in the high four
    // bits, action in the low four) and a value.
    const uint8_t bytes[4] = {0x33, 1, row.evact, row.value};
    qm_prog_t prog;
    std::memset(&prog, 0xEE, sizeof prog);
    ASSERT_EQ(qm_prog_from_v1(&prog, bytes, 4), 1);
    EXPECT_EQ(prog.format, 1);
    EXPECT_EQ(prog.ver, 0x33);
    EXPECT_EQ(prog.nrules, 1);
    EXPECT_EQ(prog.rules[0].ev, row.evact >> 4);
    EXPECT_EQ(prog.rules[0].act, row.evact & 15);
    // V1 rules carry no evArg or cond.
    EXPECT_EQ(prog.rules[0].evArg, 0);
    EXPECT_EQ(prog.rules[0].cond, 0);
    EXPECT_EQ(prog.rules[0].arg, row.arg);
    EXPECT_EQ(prog.raw_len, 4);
    EXPECT_EQ(std::memcmp(prog.raw, bytes, 4), 0);
    EXPECT_EQ(prog.still_mask | prog.steps_mask | prog.nsched | prog.quiet_active, 0);
}

// LIGHT arguments: colour << 5 | duration index (pattern solid).
INSTANTIATE_TEST_SUITE_P(
    Rows, DeviceV1Conversion,
    testing::Values(V1Case{"lightWhite0s", 0x11, 0x00, 0x00},
                    V1Case{"lightGreen1s", 0x11, 0x11, 0x20},
                    V1Case{"lightAmber2s", 0x11, 0x22, 0x41},
                    V1Case{"lightRed3s", 0x11, 0x33, 0x62},
                    V1Case{"lightBlue4s", 0x11, 0x44, 0x83},
                    V1Case{"lightRainbow5s", 0x11, 0x55, 0xE3},
                    V1Case{"lightColour6IsWhite6s", 0x11, 0x66, 0x04},
                    V1Case{"lightColour15IsWhite15s", 0xA1, 0xFF, 0x04},
                    V1Case{"vibZeroIsOnce", 0x12, 0, 1},
                    V1Case{"vibFive", 0x22, 5, 5},
                    V1Case{"vibClampedTo31", 0x32, 200, 31},
                    V1Case{"epaperAlwaysNext", 0x43, 3, 254},
                    V1Case{"timer0", 0x54, 0, 1},
                    V1Case{"timer1", 0x54, 1, 1},
                    V1Case{"timer60", 0x64, 60, 60},
                    V1Case{"timer61", 0x74, 61, 61},
                    V1Case{"timer90", 0x84, 90, 61},
                    V1Case{"timer91", 0x94, 91, 62},
                    V1Case{"timer120", 0xA4, 120, 62},
                    V1Case{"timer121", 0x14, 121, 63},
                    V1Case{"timer255", 0x14, 255, 63},
                    V1Case{"soundAsIs", 0x15, 0x9C, 0x9C}),
    CaseName());

TEST(DeviceRunProgram, V1RefusalsLeaveTheProgram)
{
    // 28 bytes = 2 + 13 rules of 2 bytes each; more than 12 rules is refused.
    Bytes thirteen(28, 0x11);
    thirteen[1] = 13;
    const Bytes rows[] = {
        {},                         // no bytes
        {1},                        // no count
        {1, 1, 0x11},               // 3 bytes
        {1, 1, 0x11, 0, 0},         // longer than the count says
        thirteen,                   // 13 rules
        {1, 1, 0x10, 0},            // action 0
        {1, 1, 0x16, 0},            // action 6
        {1, 1, 0x01, 0},            // event 0
        {1, 1, 0xB1, 0},            // event 11
        {1, 2, 0x11, 0, 0xF5, 0},   // second rule bad
    };
    for (const Bytes &b : rows) {
        qm_prog_t prog;
        std::memset(&prog, 0x5A, sizeof prog);
        const qm_prog_t before = prog;
        EXPECT_EQ(qm_prog_from_v1(&prog, b.data(), size(b)), 0) << b.size() << " bytes";
        // A refusal leaves the 0x5A fill untouched.
        EXPECT_EQ(std::memcmp(&prog, &before, sizeof prog), 0);
    }
}

TEST(DeviceRunProgram, V1EmptyAndFullLists)
{
    const uint8_t empty[2] = {9, 0};
    qm_prog_t prog;
    ASSERT_EQ(qm_prog_from_v1(&prog, empty, 2), 1);
    EXPECT_EQ(prog.nrules, 0);
    EXPECT_EQ(prog.raw_len, 2);

    // 0xA5 is event 10, action 5. 26 bytes = 2 + 12 rules, the most a V1 program may hold.
    Bytes full(26, 0xA5); // event 10, action 5 (SOUND), value 0xA5
    full[1] = 12;
    ASSERT_EQ(qm_prog_from_v1(&prog, full.data(), 26), 1);
    EXPECT_EQ(prog.nrules, 12);
    EXPECT_EQ(prog.rules[11].ev, 10);
    EXPECT_EQ(prog.rules[11].arg, 0xA5);
}

} // namespace
