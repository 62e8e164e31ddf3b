/*
 * Checks the v2 program codec in Qm: the two checksums, hex text, encoding a Program to bytes, the
 * refusals that encode and decode raise as Qm::Bad with their messages, decode reading back what
 * encode wrote, and opticalChunks cutting bytes into framed pieces. An encoded program is a
 * four-byte header of format 2, version, rule count and section flags, then the clock, quiet and
 * schedule sections the flags name, then three bytes per rule and a CRC-16, high byte first. The
 * expected hex strings pin that layout byte for byte.
 */
#include "device/qmcodec.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Qm::Bytes;

// Reads two hex digits per byte; an odd last digit is dropped, and a non-hex pair makes std::stoi
// throw.
Bytes fromHex(const std::string &text)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A v2 body followed by its CRC-16, high byte first.
Bytes withCrc(Bytes body)
{
    const std::uint16_t crc = Qm::crc16(body);
    body.push_back(static_cast<std::uint8_t>(crc >> 8));
    body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return body;
}

// Returns the message of the Qm::Bad the call throws, or a text that no real message equals when
// it returns normally, so a missing refusal fails the comparison; other exceptions pass through.
std::string badMessage(auto &&call)
{
    try {
        call();
    } catch (const Qm::Bad &bad) {
        return bad.message();
    }
    return "(no error)";
}

Sched daily(std::int64_t h, std::int64_t m, std::int64_t days)
{
    Sched s;
    s.kind = "daily";
    s.h = h;
    s.m = m;
    s.days = days;
    return s;
}

Sched every(std::int64_t min, std::int64_t from, std::int64_t to)
{
    Sched s;
    s.kind = "every";
    s.min = min;
    s.from = from;
    s.to = to;
    return s;
}

Program withVer(std::int64_t ver)
{
    Program p;
    p.ver = ver;
    return p;
}

// An empty input returns each register's starting value, 0xFFFF for crc16 and 0 for crc8, so
// neither applies a final XOR.
TEST(QmChecksums, MatchThePublishedCheckValues)
{
    const std::string digits = "123456789";
    const Bytes bytes(digits.begin(), digits.end());
    EXPECT_EQ(Qm::crc16(bytes), 0x29B1);
    EXPECT_EQ(Qm::crc8(bytes), 0xF4);
    EXPECT_EQ(Qm::crc16({}), 0xFFFF);
    EXPECT_EQ(Qm::crc8({}), 0);
}

TEST(QmHex, WritesTwoLowercaseDigitsPerByte)
{
    EXPECT_EQ(Qm::hex(Bytes{0x0A, 0xFF}), "0aff");
    EXPECT_EQ(Qm::hex(Bytes{}), "");
}

// Expected bytes worked out from the format rules by a separate script.
struct EncodeCase {
    std::string name;
    Program program;
    std::string hex;
    friend void PrintTo(const EncodeCase &row, std::ostream *os) { *os << row.name; }
};

class QmEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(QmEncode, WritesTheExactBytes)
{
    EXPECT_EQ(Qm::hex(Qm::encode(GetParam().program)), GetParam().hex);
}

// Encodes as 02 2a 01 07, the clock 04030201 little-endian, quiet 17 00, schedule count 02, daily
// 01 17 3b 00, every 02 01 00 17, the rule 2c 43 fe, then the CRC; flags 07 name all three
// sections, and they are written in the order clock, quiet, schedules.
Program everySection()
{
    Program p = withVer(42);
    p.clock = 0x01020304;
    p.quiet = std::vector<std::int64_t>{23, 0};
    p.schedules = {daily(23, 59, 0), every(1, 0, 23)};
    p.rules = {Rule2{12, 1, 1, 3, 254}};
    return p;
}

// In rulesPackTheirFields the rule {9,3,2,4,255} packs event argument and event as 3 << 5 | 9 =
// 0x69, condition and action as 2 << 6 | 4 = 0x84, then the argument 0xff.
INSTANTIATE_TEST_SUITE_P(
    Cases, QmEncode,
    testing::Values(
        EncodeCase{"empty", withVer(1), "020100005e98"},
        EncodeCase{"versionKeepsItsLowByte", withVer(257), "020100005e98"},
        EncodeCase{"negativeVersion", withVer(-1), "02ff0000a6cb"},
        EncodeCase{"clockAllOnes", [] { Program p; p.clock = 0xFFFFFFFFu; return p; }(),
                   "02010004ffffffff1630"},
        EncodeCase{"clockLittleEndian", [] { Program p = withVer(7); p.clock = 0x12345678; return p; }(),
                   "0207000478563412fe20"},
        EncodeCase{"quietHours", [] { Program p; p.quiet = std::vector<std::int64_t>{22, 6}; return p; }(),
                   "020100011606d122"},
        EncodeCase{"dailyDaysMaskedToSevenBits",
                   [] { Program p; p.schedules = {daily(7, 30, 255)}; return p; }(),
                   "020100020101071e7fe4f7"},
        EncodeCase{"dailyIgnoresTheEveryFields",
                   [] { Sched s = daily(7, 30, 255); s.min = -9; s.from = 99; s.to = -1;
                        Program p; p.schedules = {s}; return p; }(),
                   "020100020101071e7fe4f7"},
        EncodeCase{"everyLongestInterval",
                   [] { Program p; p.schedules = {every(255, 8, 20)}; return p; }(),
                   "020100020102ff081441c0"},
        EncodeCase{"rulesPackTheirFields",
                   [] { Program p; p.rules = {{1, 0, 0, 2, 1}, {9, 3, 2, 4, 255}, {19, 7, 3, 11, 0}};
                        return p; }(),
                   "020103000102016984fff3cb008282"},
        EncodeCase{"everySectionInOrder", everySection(),
                   "022a01070403020117000201173b00020100172c43fec71b"}),
    CaseName());

// 4 header + 4 clock + 2 quiet + 1 count + 7 × 4 schedules + 24 × 3 rules + 2 CRC = 113.
TEST(QmEncodeSize, TheLargestProgramIs113Bytes)
{
    Program p = everySection();
    p.schedules.assign(7, every(255, 23, 23));
    p.rules.assign(24, Rule2{19, 7, 3, 11, 255});
    EXPECT_EQ(Qm::encode(p).size(), 113u);
}

struct RefusalCase {
    std::string name;
    Program program;
    std::string message;
    friend void PrintTo(const RefusalCase &row, std::ostream *os) { *os << row.name; }
};

class QmEncodeRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(QmEncodeRefuses, WithItsMessage)
{
    EXPECT_EQ(badMessage([&] { Qm::encode(GetParam().program); }), GetParam().message);
}

Program rules(std::vector<Rule2> list)
{
    Program p;
    p.rules = std::move(list);
    return p;
}

Program schedules(std::vector<Sched> list)
{
    Program p;
    p.schedules = std::move(list);
    return p;
}

Program quiet(std::vector<std::int64_t> hours)
{
    Program p;
    p.quiet = std::move(hours);
    return p;
}

// A rule the encoder takes, so each refusal row built on it changes only one thing.
const Rule2 valid{1, 0, 0, 2, 1};

// rulesCountedFirst has both too many rules and too many schedules and expects the rule message,
// so rules are checked before schedules; the quiet rows show quiet must be exactly two hours, each
// in 0..23.
INSTANTIATE_TEST_SUITE_P(
    Cases, QmEncodeRefuses,
    testing::Values(
        RefusalCase{"rulesCountedFirst",
                    [] { Program p = rules(std::vector<Rule2>(25, valid));
                         p.schedules.assign(8, Sched{}); return p; }(),
                    "決まりは 24 個まで"},
        RefusalCase{"tooManySchedules", schedules(std::vector<Sched>(8, Sched{})), "予定は 7 個まで"},
        RefusalCase{"quietEmpty", quiet({}), "静かな時間は 0..23 時"},
        RefusalCase{"quietThreeValues", quiet({22, 6, 1}), "静かな時間は 0..23 時"},
        RefusalCase{"quietNegative", quiet({-1, 6}), "静かな時間は 0..23 時"},
        RefusalCase{"quietPastMidnight", quiet({22, 24}), "静かな時間は 0..23 時"},
        RefusalCase{"dailyHour24", schedules({daily(24, 0, 0)}), "時刻が違います"},
        RefusalCase{"dailyMinuteNegative", schedules({daily(7, -1, 0)}), "時刻が違います"},
        RefusalCase{"everyIntervalZero", schedules({every(0, 9, 18)}), "くり返しが違います"},
        RefusalCase{"everyInterval256", schedules({every(256, 9, 18)}), "くり返しが違います"},
        RefusalCase{"everyToHour24", schedules({every(30, 9, 24)}), "くり返しが違います"},
        RefusalCase{"unknownKind", schedules({Sched{"weekly"}}), "予定の種類が違います"},
        RefusalCase{"eventZero", rules({{0, 0, 0, 2, 1}}), "対応していない決まり"},
        RefusalCase{"event20", rules({{20, 0, 0, 2, 1}}), "対応していない決まり"},
        RefusalCase{"eventArgument8", rules({{1, 8, 0, 2, 1}}), "対応していない決まり"},
        RefusalCase{"condition4", rules({{1, 0, 4, 2, 1}}), "対応していない決まり"},
        RefusalCase{"action12", rules({{1, 0, 0, 12, 1}}), "対応していない決まり"},
        RefusalCase{"argument256", rules({{1, 0, 0, 2, 256}}), "対応していない決まり"},
        RefusalCase{"argumentNegative", rules({{1, 0, 0, 2, -1}}), "対応していない決まり"}),
    CaseName());

struct DecodeRefusalCase {
    std::string name;
    Bytes bytes;
    std::string message;
    friend void PrintTo(const DecodeRefusalCase &row, std::ostream *os) { *os << row.name; }
};

class QmDecodeRefuses : public testing::TestWithParam<DecodeRefusalCase> {};

// In the rule rows 0xE0 is event argument 7 over event 0 and 0xC0 is condition 3 over action 0, so
// only the event or action number is out of range; the two schedule-count rows show that a present
// schedule section must hold 1..7.
TEST_P(QmDecodeRefuses, WithItsMessage)
{
    EXPECT_EQ(badMessage([&] { Qm::decode(GetParam().bytes); }), GetParam().message);
}

// Six bytes (header and CRC) is the shortest program, so fiveBytes and nothing fail with the same
// message as a wrong format byte; oneBitChanged alters the flags without updating the CRC, and
// crcBytesSwapped shows the CRC must be high byte first. withCrc puts in a correct CRC so the
// later rows reach the checks that follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, QmDecodeRefuses,
    testing::Values(
        DecodeRefusalCase{"fiveBytes", fromHex("0201000000"), "v2 のプログラムではありません"},
        DecodeRefusalCase{"nothing", {}, "v2 のプログラムではありません"},
        DecodeRefusalCase{"formatOne", withCrc({1, 1, 0, 0}), "v2 のプログラムではありません"},
        DecodeRefusalCase{"oneBitChanged", fromHex("020100015e98"), "CRC が合いません"},
        DecodeRefusalCase{"crcBytesSwapped", fromHex("02010000985e"), "CRC が合いません"},
        DecodeRefusalCase{"ruleCount25", withCrc({2, 1, 25, 0}), "形が違います"},
        DecodeRefusalCase{"flags8", withCrc({2, 1, 0, 8}), "形が違います"},
        DecodeRefusalCase{"clockCut", withCrc({2, 1, 0, 4, 1, 2}), "長さが合いません"},
        DecodeRefusalCase{"quietCut", withCrc({2, 1, 0, 1, 22}), "長さが合いません"},
        DecodeRefusalCase{"scheduleCountMissing", withCrc({2, 1, 0, 2}), "長さが合いません"},
        DecodeRefusalCase{"scheduleCountZero", withCrc({2, 1, 0, 2, 0}), "予定の数が違います"},
        DecodeRefusalCase{"scheduleCountEight", withCrc({2, 1, 0, 2, 8}), "予定の数が違います"},
        DecodeRefusalCase{"scheduleCut", withCrc({2, 1, 0, 2, 1, 1, 7, 0}), "長さが合いません"},
        DecodeRefusalCase{"secondScheduleCut", withCrc({2, 1, 0, 2, 2, 1, 7, 0, 0, 1}),
                          "長さが合いません"},
        DecodeRefusalCase{"scheduleKind3", withCrc({2, 1, 0, 2, 1, 3, 7, 0, 0}), "予定の種類が違います"},
        DecodeRefusalCase{"rulesShort", withCrc({2, 1, 1, 0, 1, 2}), "長さが合いません"},
        DecodeRefusalCase{"byteLeftOver", withCrc({2, 1, 0, 0, 9}), "長さが合いません"},
        DecodeRefusalCase{"ruleEventZero", withCrc({2, 1, 1, 0, 0xE0, 2, 1}), "対応していない決まり"},
        DecodeRefusalCase{"ruleEvent20", withCrc({2, 1, 1, 0, 20, 2, 1}), "対応していない決まり"},
        DecodeRefusalCase{"ruleActionZero", withCrc({2, 1, 1, 0, 1, 0xC0, 1}), "対応していない決まり"},
        DecodeRefusalCase{"ruleAction12", withCrc({2, 1, 1, 0, 1, 12, 1}), "対応していない決まり"}),
    CaseName());

TEST(QmDecode, ReadsBackWhatEncodeWrote)
{
    const Program original = everySection();
    Program expected = original;
    // Decoded schedules carry the defaults in the fields of the other kind.
    expected.schedules = {daily(23, 59, 0), every(1, 0, 23)};
    EXPECT_EQ(Qm::decode(Qm::encode(original)), expected);

    // Version 300 keeps its low byte 44, the weekday byte 0xFF comes back masked to seven bits,
    // and absent clock and quiet sections stay empty.
    Program masked = withVer(300);
    masked.schedules = {daily(6, 5, 0xFF)};
    const Program back = Qm::decode(Qm::encode(masked));
    EXPECT_EQ(back.ver, 300 & 0xFF);
    EXPECT_EQ(back.schedules.at(0).days, 0x7F);
    EXPECT_FALSE(back.clock);
    EXPECT_FALSE(back.quiet);
}

// Decode checks shape, counts and lengths but not hour, minute or interval ranges, and keeps
// weekday byte 0x80 unmasked; flags 3 name the quiet and schedule sections, and the rule bytes
// 0xE7, 0xC3, 7 read as event 7 with argument 7, condition 3, action 3, argument 7.
TEST(QmDecode, TakesTimesTheDeviceWouldRefuse)
{
    // daily 30:61 with weekday byte 0x80, every 0 minutes from 24 to 99, quiet 30..40
    const Program p = Qm::decode(withCrc({2, 1, 1, 3, 30, 40, 2, 1, 30, 61, 0x80, 2, 0, 24, 99,
                                          0xE7, 0xC3, 7}));
    ASSERT_EQ(p.quiet, (std::vector<std::int64_t>{30, 40}));
    ASSERT_EQ(p.schedules.size(), 2u);
    EXPECT_EQ(p.schedules[0], daily(30, 61, 0x80));
    EXPECT_EQ(p.schedules[1], every(0, 24, 99));
    EXPECT_EQ(p.rules, (std::vector<Rule2>{{7, 7, 3, 3, 7}}));
}

TEST(QmOpticalChunks, SplitsIntoFramesOf21Bytes)
{
    Bytes data;
    for (std::uint8_t i = 0; i < 22; ++i)
        data.push_back(i);
    // Each frame holds 0xa7, the second argument's low byte, the payload length, the third
    // argument's low byte, a byte with the frame count in its low four bits plus 16 × the index,
    // up to 21 payload bytes and one closing byte; here 22 bytes give a frame of 21 and a frame of
    // 1 whose count byte is 2 + 16 = 0x12.
    const auto frames = Qm::opticalChunks(data, 2, 9);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(Qm::hex(frames[0]), "a702150902000102030405060708090a0b0c0d0e0f101112131403");
    EXPECT_EQ(Qm::hex(frames[1]), "a70201091215f6");

    // -1 and 265 are kept as their low bytes, 0xff and 0x09.
    const auto one = Qm::opticalChunks(fromHex("020100005e98"), -1, 265);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Qm::hex(one[0]), "a7ff060901020100005e985a");
}

// Empty input gives no frames; 315 = 15 × 21 fills fifteen frames, the last with count byte 15 +
// 16 × 14, and one more byte is refused.
TEST(QmOpticalChunks, TakesAtMost315Bytes)
{
    EXPECT_TRUE(Qm::opticalChunks(Bytes{}, 0, 0).empty());
    const auto frames = Qm::opticalChunks(Bytes(315, 0x55), 0, 0);
    ASSERT_EQ(frames.size(), 15u);
    EXPECT_EQ(frames.back()[4], 15 + 16 * 14);
    EXPECT_EQ(badMessage([] { Qm::opticalChunks(Bytes(316, 0), 0, 0); }), "長すぎます");
}

} // namespace
