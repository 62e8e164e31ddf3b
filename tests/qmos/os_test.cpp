// The core: start-up and restore, loading from every source with its
// refusals, the saved-state block, server messages, clock setting, getters.

#include <gtest/gtest.h>

#include <cstring>

#include "casename.h"
#include "fakehost.h"
#include "qmos/osstate.h"

namespace {

// Builds the saved-state block: 'Q', 'm', block version 1, program format, mode, quiet, face, the
// program length (low byte then high byte), then the program. A 9-byte program gives length bytes
// 9, 0.
Bytes savedBlock(uint8_t format, uint8_t mode, uint8_t quiet, uint8_t face, const Bytes &program)
{
    Bytes b = {'Q', 'm', 1, format, mode, quiet, face, static_cast<uint8_t>(program.size() & 0xFF),
               static_cast<uint8_t>(program.size() >> 8)};
    b.insert(b.end(), program.begin(), program.end());
    return b;
}

// The fixture owns a FakeHost. boot() starts the core and then drains what start-up traced and
// called, so each test sees only its own output.
struct DeviceCore : testing::Test {
    FakeHost host;
    qmos_t s{};
    qm_state_t *st() { return qm_state(&s); }
    void boot(uint32_t device = QM_DEV_RING, uint32_t now = 0)
    {
        qmos_init(&s, device, &host.hal, now);
        host.take();
        host.takeCalls();
    }
    int load(const Bytes &b, uint32_t now = 0)
    {
        // Sizes are cast to uint16_t, the length type the core's load and server calls take.
        return qmos_load_program(&s, b.data(), static_cast<uint16_t>(b.size()), now);
    }
    int server(const Bytes &b, uint32_t now = 0)
    {
        return qmos_server(&s, b.data(), static_cast<uint16_t>(b.size()), now);
    }
};

TEST_F(DeviceCore, BootTracesTheDeviceNameAndBootEvent)
{
    qmos_init(&s, QM_DEV_SHOE, &host.hal, 42);
    // Trace lines begin with the host time, here 42. A boot with no stored block saves nothing.
    EXPECT_EQ(host.take(), (Lines{"42 BOOT device=shoe ver=0 rules=0", "42 EVENT BOOT arg=0"}));
    EXPECT_TRUE(host.saves.empty());
}

TEST_F(DeviceCore, LargeDeviceNumbersAreTheRingAndANullTableRunsSilently)
{
    // Device 7 is taken as the ring. With a null host table, every call still works and nothing is
    // traced.
    qmos_init(&s, 7, nullptr, 0);
    EXPECT_EQ(qmos_device(&s), QM_DEV_RING);
    EXPECT_EQ(st()->profile, qm_profile(QM_DEV_RING));
    const Bytes p = ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_LIGHT, 0x07)}).bytes();
    EXPECT_EQ(load(p), 1);
    qmos_event(&s, QM_EV_TAP2, 0, 10);
    qmos_event(&s, QM_EV_FALL, 0, 20);
    EXPECT_EQ(qmos_tick(&s, 100000), 60000u); // the fall alarm has ended
}

TEST_F(DeviceCore, BootRunsBootRulesOfTheRestoredProgram)
{
    host.stored = savedBlock(2, 0, 0, 0, ProgramBuilder().ver(9).rules({rule(QM_EV_BOOT, QM_ACT_NOTIFY, 5)}).bytes());
    qmos_init(&s, QM_DEV_RING, &host.hal, 0);
    // The restored program is traced with from=load before the BOOT line, and its BOOT rule runs
    // right after the BOOT event.
    EXPECT_EQ(host.take(), (Lines{"0 PROGRAM ok ver=9 rules=1 bytes=9 from=load", "0 BOOT device=ring ver=9 rules=1",
                                  "0 EVENT BOOT arg=0", "0 NOTIFY msg=5"}));
    EXPECT_TRUE(host.saves.empty()); // the restore itself saves nothing
}

TEST_F(DeviceCore, RestoreWithoutProgramBringsBackModeQuietAndFace)
{
    // With program length 0, mode 1, quiet 1 and face 3 are restored and no PROGRAM line is
    // traced.
    host.stored = {'Q', 'm', 1, 2, 1, 1, 3, 0, 0};
    qmos_init(&s, QM_DEV_RING, &host.hal, 0);
    EXPECT_EQ(qmos_mode(&s), 1);
    EXPECT_EQ(st()->quiet, 1);
    EXPECT_EQ(qmos_face(&s), 3);
    EXPECT_EQ(host.take(), (Lines{"0 BOOT device=ring ver=0 rules=0", "0 EVENT BOOT arg=0"}));
}

TEST_F(DeviceCore, RestoreRefusesWhatIsNotItsBlock)
{
    const Bytes program = ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_VIB, 1)}).bytes();
    struct Row {
        const char *name;
        Bytes stored;
        int32_t count; // -1: the stored size
        uint8_t rules, mode, face;
    };
    Bytes wrongVersion = savedBlock(2, 1, 0, 1, program);
    // Byte 2 is the block version; a block with 2 instead of 1 is refused.
    wrongVersion[2] = 2;
    Bytes cutShort = savedBlock(2, 1, 0, 1, program);
    // The block now holds one program byte fewer than its length field announces.
    cutShort.pop_back();
    // Rule count, mode and face show which parts of each block were taken. A bad header, face 5 or
    // a negative count restores nothing, and an unknown format keeps the mode but no program.
    const Row rows[] = {
        {"Accepted", savedBlock(2, 1, 0, 1, program), -1, 1, 1, 1},
        {"ShorterThanHeader", {'Q', 'm', 1, 0, 1, 0, 0, 0}, -1, 0, 0, 0},
        {"OtherLeadingBytes", {'Q', 'M', 1, 0, 1, 0, 0, 0, 0}, -1, 0, 0, 0},
        {"OtherVersion", wrongVersion, -1, 0, 0, 0},
        // Fewer program bytes than announced: the program is ignored, the rest restored.
        {"ProgramCutShort", cutShort, -1, 0, 1, 1},
        {"FaceOutOfRange", savedBlock(0, 0, 0, 5, {}), -1, 0, 0, 0},
        {"UnknownFormat", savedBlock(3, 1, 0, 0, program), -1, 0, 1, 0},
        // A host claiming more than the buffer holds is taken at the buffer's size.
        {"CountAboveBuffer", savedBlock(2, 1, 0, 1, program), 100000, 1, 1, 1},
        {"NegativeCount", savedBlock(2, 1, 0, 1, program), -5, 0, 0, 0},
        {"V1Program", savedBlock(1, 0, 0, 2, {7, 1, 0x12, 3}), -1, 1, 0, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeHost h;
        h.stored = row.stored;
        if (row.count != -1)
            h.loadCount = row.count;
        qmos_t block{};
        qmos_init(&block, QM_DEV_RING, &h.hal, 0);
        EXPECT_EQ(qmos_rule_count(&block), row.rules);
        EXPECT_EQ(qmos_mode(&block), row.mode);
        EXPECT_EQ(qmos_face(&block), row.face);
    }
}

TEST_F(DeviceCore, AcceptedLoadIsSavedAndRestoredAfterARestart)
{
    boot();
    const Bytes p = ProgramBuilder().ver(3).rules({rule(QM_EV_TAP2, QM_ACT_MODE, 1)}).bytes();
    ASSERT_EQ(load(p, 5), 1);
    EXPECT_EQ(host.take(), (Lines{"5 PROGRAM ok ver=3 rules=1 bytes=9 from=api"}));
    ASSERT_EQ(host.saves.size(), 1u);
    // The save is format 2 with mode, quiet and face 0, followed by the program as loaded.
    EXPECT_EQ(host.saves.back(), savedBlock(2, 0, 0, 0, p));

    qmos_event(&s, QM_EV_TAP2, 0, 6); // MODE 1 saves again
    EXPECT_EQ(host.saves.back(), savedBlock(2, 1, 0, 0, p));

    // Restarts a second core from the last save.
    host.stored = host.saves.back();
    qmos_t again{};
    qmos_init(&again, QM_DEV_RING, &host.hal, 7);
    EXPECT_EQ(qmos_mode(&again), 1);
    EXPECT_EQ(qmos_program_ver(&again), 3);
    // The restored program's raw bytes equal what was loaded.
    EXPECT_EQ(std::memcmp(qm_state(&again)->prog.raw, p.data(), p.size()), 0);
}

struct RejectRow {
    std::string name;
    Bytes bytes;
    const char *reason;
};

class ProgramRefusals : public testing::TestWithParam<RejectRow> {};

Bytes withFlippedCrcBit(Bytes b)
{
    // Flips the lowest bit of the last byte, the CRC's low byte.
    b.back() ^= 1;
    return b;
}

// Builds n bytes starting with format byte 2, the rest zero.
Bytes fullSized(size_t n)
{
    Bytes b(n, 0);
    b[0] = 2;
    return b;
}

// Each refused load follows a good version-1 program. The refusal must trace its reason at time 9,
// keep that program and add no save.
TEST_P(ProgramRefusals, TraceTheirReasonAndKeepTheOldProgram)
{
    FakeHost host;
    qmos_t s{};
    qmos_init(&s, QM_DEV_RING, &host.hal, 0);
    const Bytes old = ProgramBuilder().ver(1).rules({rule(QM_EV_TAP2, QM_ACT_VIB, 1)}).bytes();
    ASSERT_EQ(qmos_load_program(&s, old.data(), static_cast<uint16_t>(old.size()), 0), 1);
    host.take();
    const size_t saves = host.saves.size();

    const Bytes &b = GetParam().bytes;
    EXPECT_EQ(qmos_load_program(&s, b.data(), static_cast<uint16_t>(b.size()), 9), 0);
    EXPECT_EQ(host.take(), Lines{std::string("9 PROGRAM reject reason=") + GetParam().reason});
    EXPECT_EQ(qmos_program_ver(&s), 1);
    EXPECT_EQ(qmos_rule_count(&s), 1);
    EXPECT_EQ(host.saves.size(), saves);
}

// Builds a program with only a clock section, 10 bytes long.
Bytes tenBytes() { return ProgramBuilder().clock(100).bytes(); }

// Recomputes the CRC-16 over all but the last two bytes and writes it high byte first, so only the
// check the row targets can fail.
Bytes resigned(Bytes b)
{
    const uint16_t crc = qmos_crc16(b.data(), static_cast<int32_t>(b.size() - 2));
    b[b.size() - 2] = static_cast<uint8_t>(crc >> 8);
    b[b.size() - 1] = static_cast<uint8_t>(crc);
    return b;
}

// Header bytes are format, version, rule count and section flags. The rows show that 129 bytes is
// refused even with a good CRC, as are two rules announced with none carried, flags 8, a schedule
// count of 0 and a quiet hour of 24.
INSTANTIATE_TEST_SUITE_P(
    DeviceCore, ProgramRefusals,
    testing::Values(
        RejectRow{"Empty", {}, "format"},
        RejectRow{"TooShort", {2, 0, 0, 0, 0}, "format"},
        RejectRow{"NotFormatTwo", {3, 0, 0, 0, 0xFF, 0xFF}, "format"},
        RejectRow{"LongerThan128EvenWithGoodCrc", resigned(fullSized(129)), "format"},
        RejectRow{"ChangedCrcBit", withFlippedCrcBit(tenBytes()), "crc"},
        RejectRow{"MoreRulesAnnouncedThanCarried", resigned({2, 0, 2, 0, 1, 0, 0, 0, 0}), "format"},
        RejectRow{"FlagsAboveSeven", {2, 0, 0, 8, 0, 0}, "format"},
        // The schedule count would lie past the end: the header cannot be read, so not "crc".
        RejectRow{"ScheduleCountMissing", {2, 0, 0, 6, 1, 2, 3, 4, 5, 6}, "format"},
        RejectRow{"ScheduleCountZero", resigned({2, 0, 0, 2, 0, 0, 0}), "format"},
        RejectRow{"QuietHourOutOfRange", resigned({2, 0, 0, 1, 24, 3, 0, 0}), "format"},
        RejectRow{"BadCrcWithScheduleSection", withFlippedCrcBit(ProgramBuilder().daily(7, 30).bytes()), "crc"}),
    CaseName());

TEST_F(DeviceCore, V1LoadsWithoutTouchingTheClock)
{
    boot();
    const Bytes v1 = {4, 1, 0x12, 3};
    // A V1 program is saved as format 1 with its own bytes, and the trace counts 4 bytes.
    EXPECT_EQ(qmos_load_v1(&s, v1.data(), 4, 3), 1);
    EXPECT_EQ(host.take(), (Lines{"3 PROGRAM ok ver=4 rules=1 bytes=4 from=api"}));
    EXPECT_EQ(host.saves.back(), savedBlock(1, 0, 0, 0, v1));
    // Two bytes announcing 13 rules and a null pointer are both refused as format errors.
    const Bytes bad = {4, 13};
    EXPECT_EQ(qmos_load_v1(&s, bad.data(), 2, 4), 0);
    EXPECT_EQ(qmos_load_v1(&s, nullptr, 10, 4), 0);
    EXPECT_EQ(host.take(), (Lines{"4 PROGRAM reject reason=format", "4 PROGRAM reject reason=format"}));
    // The load leaves the clock untouched, so it stays unknown.
    EXPECT_EQ(qmos_clock(&s, 5), QM_CLOCK_UNKNOWN);
}

TEST_F(DeviceCore, ProgramClockFromTheApiReplacesTheDeviceClockButNotFromTheServer)
{
    boot();
    // Sets the clock to 5000 at host time 0. The clock then advances one unit per 60000 ms, so it
    // reads 5001 at 60000.
    qmos_set_clock(&s, 5000, 0);
    const Bytes p = ProgramBuilder().clock(100).bytes();
    // Builds server message type 1 followed by a V2 program.
    Bytes msg = {1};
    msg.insert(msg.end(), p.begin(), p.end());
    EXPECT_EQ(server(msg, 60000), 1);
    // The server's program clock of 100 is ignored because the clock is already set. The API load
    // replaces it and traces CLOCK 100.
    EXPECT_EQ(qmos_clock(&s, 60000), 5001u);
    EXPECT_EQ(load(p, 60000), 1);
    EXPECT_EQ(qmos_clock(&s, 60000), 100u);
    EXPECT_EQ(host.take(), (Lines{"0 CLOCK 5000", "60000 PROGRAM ok ver=0 rules=0 bytes=10 from=server",
                                  "60000 PROGRAM ok ver=0 rules=0 bytes=10 from=api", "60000 CLOCK 100"}));
}

TEST_F(DeviceCore, ServerProgramSetsAnUnknownClock)
{
    boot();
    const Bytes p = ProgramBuilder().clock(777).bytes();
    Bytes msg = {1};
    msg.insert(msg.end(), p.begin(), p.end());
    EXPECT_EQ(server(msg, 10), 1);
    EXPECT_EQ(qmos_clock(&s, 10), 777u);
    // The schedule cursor moves to the new clock along with it.
    EXPECT_EQ(st()->sched_cursor, 777u);
}

struct ServerRow {
    std::string name;
    Bytes msg;
    int result;
    Lines lines;
};

class ServerMessages : public testing::TestWithParam<ServerRow> {};

TEST_P(ServerMessages, AnswerWithTheirResult)
{
    FakeHost host;
    qmos_t s{};
    qmos_init(&s, QM_DEV_RING, &host.hal, 0);
    host.take();
    const Bytes &m = GetParam().msg;
    // An empty message is passed as a null pointer.
    EXPECT_EQ(qmos_server(&s, m.empty() ? nullptr : m.data(), static_cast<uint16_t>(m.size()), 1),
              GetParam().result);
    EXPECT_EQ(host.take(), GetParam().lines);
}

// The first byte is the message type. Type 2 is an event of exactly 3 bytes, with event number 1
// to 19 and an argument. Type 3 is a clock of exactly four little-endian bytes, so 0x10, 0x27, 0,
// 0 gives 10000, and an all-ones clock is accepted without a trace. Types 1 and 4 carry V2 and V1
// programs.
INSTANTIATE_TEST_SUITE_P(
    DeviceCore, ServerMessages,
    testing::Values(
        ServerRow{"Empty", {}, 0, {}},
        ServerRow{"UnknownType", {9, 1, 2}, 0, {}},
        ServerRow{"Event", {2, 19, 4}, 1, {"1 EVENT SHAKE arg=4"}},
        ServerRow{"EventZero", {2, 0, 4}, 0, {}},
        ServerRow{"EventTwenty", {2, 20, 4}, 0, {}},
        ServerRow{"EventTooLong", {2, 1, 0, 0}, 0, {}},
        ServerRow{"Clock", {3, 0x10, 0x27, 0, 0}, 1, {"1 CLOCK 10000"}},
        ServerRow{"ClockFourBytes", {3, 0x10, 0x27, 0}, 0, {}},
        ServerRow{"ClockSixBytes", {3, 0x10, 0x27, 0, 0, 0}, 0, {}},
        ServerRow{"ClockUnknown", {3, 0xFF, 0xFF, 0xFF, 0xFF}, 1, {}},
        ServerRow{"ProgramEmpty", {1}, 0, {"1 PROGRAM reject reason=format"}},
        ServerRow{"ProgramV1", {4, 7, 0}, 1, {"1 PROGRAM ok ver=7 rules=0 bytes=2 from=server-v1"}},
        ServerRow{"ProgramV1Bad", {4, 7}, 0, {"1 PROGRAM reject reason=format"}}),
    CaseName());

TEST_F(DeviceCore, ClockSettingKeepsACursorWithinTenMinutes)
{
    boot();
    // A new clock of 1000 moves the cursor to 1000. The cursor is left alone at 995 and 1010, but
    // 989 is reset to 1000.
    qmos_set_clock(&s, 1000, 0);
    EXPECT_EQ(st()->sched_cursor, 1000u);
    st()->sched_cursor = 995;
    qmos_set_clock(&s, 1000, 0);
    EXPECT_EQ(st()->sched_cursor, 995u);
    st()->sched_cursor = 989;
    qmos_set_clock(&s, 1000, 0);
    EXPECT_EQ(st()->sched_cursor, 1000u);
    st()->sched_cursor = 1010;
    qmos_set_clock(&s, 1000, 0);
    EXPECT_EQ(st()->sched_cursor, 1010u);
    // Near the top of the range the ten-minute window must not wrap.
    st()->sched_cursor = 3;
    qmos_set_clock(&s, 0xFFFFFFF8u, 0);
    EXPECT_EQ(st()->sched_cursor, 0xFFFFFFF8u);
    qmos_set_clock(&s, QM_CLOCK_UNKNOWN, 0); // ignored
    EXPECT_EQ(qmos_clock(&s, 0), 0xFFFFFFF8u);
    EXPECT_EQ(host.take(), (Lines{"0 CLOCK 1000", "0 CLOCK 1000", "0 CLOCK 1000", "0 CLOCK 1000",
                                  "0 CLOCK 4294967288"}));
}

TEST_F(DeviceCore, ClockNearTheTopRunsIntoUnknownInsteadOfWrapping)
{
    boot();
    qmos_set_clock(&s, 0xFFFFFFFDu, 0);
    EXPECT_EQ(qmos_clock(&s, 60000), 0xFFFFFFFEu);
    EXPECT_EQ(qmos_clock(&s, 120000), QM_CLOCK_UNKNOWN);
    EXPECT_EQ(qmos_clock(&s, 600000), QM_CLOCK_UNKNOWN);
    // A host time before the reference counts as no time passed.
    qmos_set_clock(&s, 10, 1000);
    EXPECT_EQ(qmos_clock(&s, 500), 10u);
}

TEST_F(DeviceCore, QuietHoursAndTimerLeft)
{
    boot();
    // Quiet hours 22 to 6 wrap past midnight.
    ASSERT_EQ(load(ProgramBuilder().quiet(22, 6).rules({rule(QM_EV_TAP2, QM_ACT_TIMER, qmos_pack_timer(2, 1))}).bytes()), 1);
    EXPECT_EQ(qmos_quiet(&s, 0), 0); // clock unknown
    qmos_set_clock(&s, minuteOf(0, 23, 0), 0);
    EXPECT_EQ(qmos_quiet(&s, 0), 1);
    qmos_set_clock(&s, minuteOf(0, 6, 0), 0);
    // 23:00 is quiet and 06:00 is not, so the end hour is excluded.
    EXPECT_EQ(qmos_quiet(&s, 0), 0);
    qmos_event(&s, QM_EV_TAP2, 0, 1000);
    // The TAP2 rule starts timer 2 at 1000 ms with 60000 ms left; timers 0, 1 and 5 report 0.
    EXPECT_EQ(qmos_timer_left(&s, 2, 1000), 60000u);
    EXPECT_EQ(qmos_timer_left(&s, 2, 61000), 0u); // passed, not yet ticked
    EXPECT_EQ(qmos_timer_left(&s, 0, 1000), 0u);
    EXPECT_EQ(qmos_timer_left(&s, 5, 1000), 0u);
    EXPECT_EQ(qmos_timer_left(&s, 1, 1000), 0u);
}

TEST_F(DeviceCore, LightStateReportsOnlyARunningLight)
{
    boot();
    uint8_t color = 99, pattern = 99;
    // With no light running, the call returns 0 and leaves the outputs unchanged.
    EXPECT_EQ(qmos_light_state(&s, &color, &pattern), 0);
    EXPECT_EQ(color, 99);
    ASSERT_EQ(load(ProgramBuilder().rules({rule(QM_EV_TAP2, QM_ACT_LIGHT, qmos_pack_light(4, 2, 0))}).bytes()), 1);
    qmos_event(&s, QM_EV_TAP2, 0, 0);
    // Either output pointer may be null.
    EXPECT_EQ(qmos_light_state(&s, &color, nullptr), 1);
    EXPECT_EQ(color, 4);
    EXPECT_EQ(qmos_light_state(&s, nullptr, &pattern), 1);
    EXPECT_EQ(pattern, 2);
}

// Thirty key=value pairs make a line longer than 111 characters, and only the first 111 reach
// trace.
TEST(TraceLine, IsCutAfter111Characters)
{
    qm_line_t line;
    // 4294967295 is the widest 32-bit time, so this is the longest possible prefix.
    qm_line_start(&line, 4294967295u, "TEXT");
    for (int i = 0; i < 30; ++i)
        qm_line_kv(&line, "key", 1234567);
    qm_hal_t hal{};
    std::string got;
    hal.ctx = &got;
    hal.trace = [](void *c, const char *text) { *static_cast<std::string *>(c) = text; };
    qm_line_send(&hal, &line);
    EXPECT_EQ(got.size(), 111u);
    EXPECT_EQ(got.substr(0, 28), "4294967295 TEXT key=1234567 ");
    qm_line_start(&line, 0, "A");
    qm_line_ks(&line, "k", "v");
    // kv and ks end with a space, while s, raw and u append their text directly, which gives "0 A
    // k=v w!0".
    qm_line_s(&line, "w");
    qm_line_raw(&line, "!");
    qm_line_u(&line, 0);
    qm_line_send(&hal, &line);
    EXPECT_EQ(got, "0 A k=v w!0");
}

} // namespace
