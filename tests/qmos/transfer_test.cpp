// What the device does with the optical frames it receives: faces, v1
// programs, and v2 programs collected part by part, loaded once.

#include <gtest/gtest.h>

#include <string>

#include "fakehost.h"
#include "qmos/osstate.h"
#include "qmos/transfer.h"

namespace {

// The cells of one frame copy (CRC-8 appended) between the leading and
// trailing dark cells the generators use.
Bytes frameCells(Bytes frame)
{
    // The CRC-8 is computed over the frame's own bytes and is sent as the frame's last byte.
    frame.push_back(qmos_crc8(frame.data(), static_cast<int32_t>(frame.size())));
    // Four dark cells open the transmission. Then come sixteen cells that alternate, starting dark
    // (0, 1, 0, 1 and so on).
    Bytes cells(4, 0);
    for (int i = 0; i < 16; ++i)
        cells.push_back(static_cast<uint8_t>(i & 1));
    for (uint8_t b : frame) {
        // Each bit, most significant first, becomes two cells: the bit and then its complement. So
        // a 1 is lit then dark, and a 0 is dark then lit. A 26-byte part frame plus its CRC gives
        // 4 + 16 + 27 × 16 + 8 = 460 cells.
        for (int bit = 7; bit >= 0; --bit) {
            cells.push_back((b >> bit) & 1);
            cells.push_back(1 - ((b >> bit) & 1));
        }
    }
    // Eight dark cells close the frame.
    cells.insert(cells.end(), 8, 0);
    return cells;
}

// One part frame holds the leading byte 0xA7, the target device, the payload length, the sequence
// number and the part byte, followed by the payload. frameCells then appends the CRC.
Bytes partCells(uint8_t target, uint8_t seq, uint8_t partByte, const Bytes &payload)
{
    Bytes frame = {0xA7, target, static_cast<uint8_t>(payload.size()), seq, partByte};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frameCells(frame);
}

// The parts of a v2 program as separate transmissions.
std::vector<Bytes> parts(const Bytes &program, uint8_t target, uint8_t seq)
{
    std::vector<Bytes> out;
    // Rounds up to whole 21-byte parts: 49 bytes give n = 3, with parts of 21, 21 and 7 bytes.
    const size_t n = (program.size() + 20) / 21;
    for (size_t k = 0; k < n; ++k) {
        const size_t from = 21 * k;
        const size_t len = std::min<size_t>(21, program.size() - from);
        // The part byte keeps the part count in its low four bits and the part's index in its high
        // four bits. For n = 3 the parts carry 0x03, 0x13 and 0x23.
        out.push_back(partCells(target, seq, static_cast<uint8_t>(n + 16 * k),
                                Bytes(program.begin() + static_cast<long>(from),
                                      program.begin() + static_cast<long>(from + len))));
    }
    return out;
}

Bytes a7(const Bytes &program, uint8_t target, uint8_t seq)
{
    const int32_t len = static_cast<int32_t>(program.size());
    // Called once with no buffer to learn how many cells the whole transmission needs, then again
    // to fill a buffer of that size.
    Bytes cells(static_cast<size_t>(qmos_optical_frames_a7(program.data(), len, target, seq, nullptr, 0)));
    qmos_optical_frames_a7(program.data(), len, target, seq, cells.data(), static_cast<int32_t>(cells.size()));
    return cells;
}

// A program of n rules with a clock: 4 + 4 + 3n + 2 bytes.
Bytes programWith(uint8_t nrules, uint8_t ver, uint32_t clock = 5000)
{
    ProgramBuilder b;
    b.ver(ver).clock(clock);
    for (uint8_t i = 0; i < nrules; ++i)
        b.add(rule(QM_EV_TAP2, QM_ACT_NOTIFY, i));
    return b.bytes();
}

// Lines without their time, so a test need not know when a frame ended.
Lines texts(const Lines &lines)
{
    Lines out;
    for (const std::string &l : lines)
        out.push_back(l.substr(l.find(' ') + 1));
    return out;
}

struct DeviceOptical : testing::Test {
    FakeHost host;
    qmos_t s{};
    // The fake clock in milliseconds; every optical sample advances it by one.
    uint32_t now = 1000;

    qm_state_t *st() { return qm_state(&s); }
    // Starts the device at the current time and throws away what booting logged and called. Each
    // test then sees only what its own frames cause.
    void boot(uint32_t device = QM_DEV_RING)
    {
        qmos_init(&s, device, &host.hal, now);
        host.take();
        host.takeCalls();
    }
    void send(const Bytes &cells)
    {
        // Each cell lasts 50 samples of 1 ms, at level 900 when lit and 100 when dark. The 500 ms
        // of darkness that follows comes before the test looks at the host.
        for (uint8_t c : cells) {
            for (int ms = 0; ms < 50; ++ms)
                qmos_optical_sample(&s, c ? 900 : 100, now++);
        }
        dark(500);
    }
    void dark(uint32_t ms)
    {
        for (uint32_t i = 0; i < ms; ++i)
            qmos_optical_sample(&s, 100, now++);
    }
};

TEST_F(DeviceOptical, FaceCommandShowsTheFaceOnce)
{
    boot(QM_DEV_RING);
    // The same two-call sizing as a7, here for face 3 on the ring with sequence 9.
    Bytes cells(static_cast<size_t>(qmos_optical_frames_a5(3, QM_DEV_RING, 9, nullptr, 0)));
    qmos_optical_frames_a5(3, QM_DEV_RING, 9, cells.data(), static_cast<int32_t>(cells.size()));
    send(cells);
    EXPECT_EQ(texts(host.take()), (Lines{"EPAPER face=3"}));
    EXPECT_EQ(host.takeCalls(), (Lines{"epaper 3"}));
    EXPECT_EQ(qmos_face(&s), 3);
    // Exactly one save follows, and byte 6 of the saved record holds the new face.
    ASSERT_EQ(host.saves.size(), 1u);
    EXPECT_EQ(host.saves[0][6], 3);
}

TEST_F(DeviceOptical, FaceCommandKeepsTheFaceRulesOfTheAction)
{
    boot(QM_DEV_RING);
    Bytes cells(QM_OPTICAL_A5_CELLS);
    qmos_optical_frames_a5(5, QM_DEV_RING, 1, cells.data(), QM_OPTICAL_A5_CELLS); // the ring has 5 faces
    send(cells);
    qmos_optical_frames_a5(255, QM_DEV_RING, 2, cells.data(), QM_OPTICAL_A5_CELLS); // previous wraps
    send(cells);
    // Face 5 is past the ring's last face and is skipped with reason cap. Face 255 steps back from
    // the current face and wraps round to face 4.
    EXPECT_EQ(texts(host.take()), (Lines{"SKIP EPAPER reason=cap", "EPAPER face=4"}));
}

TEST_F(DeviceOptical, FramesForAnotherDeviceAreIgnored)
{
    // A belt receives a face command and a program, both addressed to the ring; neither logs nor
    // saves anything.
    boot(QM_DEV_BELT);
    Bytes cells(QM_OPTICAL_A5_CELLS);
    qmos_optical_frames_a5(3, QM_DEV_RING, 9, cells.data(), QM_OPTICAL_A5_CELLS);
    send(cells);
    send(a7(programWith(2, 1), QM_DEV_RING, 1));
    EXPECT_TRUE(host.take().empty());
    EXPECT_TRUE(host.saves.empty());
}

TEST_F(DeviceOptical, V1ProgramLoadsFromOneFrame)
{
    boot(QM_DEV_SHOE);
    // A six-byte v1 program sent in a single a6 frame. The log reports version 4 and 2 rules, and
    // the program's format becomes 1.
    const Bytes v1 = {4, 2, 0x12, 3, 0x23, 0};
    Bytes cells(static_cast<size_t>(qmos_optical_frames_a6(v1.data(), 6, QM_DEV_SHOE, 1, nullptr, 0)));
    qmos_optical_frames_a6(v1.data(), 6, QM_DEV_SHOE, 1, cells.data(), static_cast<int32_t>(cells.size()));
    send(cells);
    EXPECT_EQ(texts(host.take()), (Lines{"PROGRAM ok ver=4 rules=2 bytes=6 from=optical-v1"}));
    EXPECT_EQ(st()->prog.format, 1);
    EXPECT_EQ(host.saves.size(), 1u);
}

TEST_F(DeviceOptical, MultiPartProgramLoadsWithItsClockFromTheTransferStart)
{
    boot(QM_DEV_RING);
    const Bytes program = programWith(13, 7, 5000); // 49 bytes: three parts
    const uint32_t start = now;
    send(a7(program, QM_DEV_RING, 3));
    const Lines lines = texts(host.take());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "PROGRAM ok ver=7 rules=13 bytes=49 from=optical");
    EXPECT_EQ(lines[1].rfind("CLOCK ", 0), 0u);
    ASSERT_EQ(st()->prog.raw_len, 49);
    EXPECT_EQ(Bytes(st()->prog.raw, st()->prog.raw + 49), program);
    // The clock counts from the moment the first part's frame began to shine,
    // after the four dark cells that open the transmission.
    EXPECT_EQ(st()->clock_min, 5000u);
    // The four opening dark cells of 50 ms each put the earliest possible reference at start +
    // 200.
    EXPECT_GE(st()->clock_ref, start + 200);
    EXPECT_LE(st()->clock_ref, start + 600);
    // After loading, no collection remains active.
    EXPECT_FALSE(st()->a7_active);
}

TEST_F(DeviceOptical, PartsInAnyOrderComplete)
{
    boot(QM_DEV_RING);
    const Bytes program = programWith(13, 7);
    const std::vector<Bytes> sent = parts(program, QM_DEV_RING, 4);
    ASSERT_EQ(sent.size(), 3u);
    // The parts arrive last, first, first again, then middle. Only the middle part completes the
    // set of three.
    send(sent[2]);
    send(sent[0]);
    send(sent[0]); // a part again within the minute: one delivery
    EXPECT_TRUE(host.take().empty());
    send(sent[1]);
    EXPECT_EQ(texts(host.take())[0], "PROGRAM ok ver=7 rules=13 bytes=49 from=optical");
    EXPECT_EQ(Bytes(st()->prog.raw, st()->prog.raw + st()->prog.raw_len), program);
}

TEST_F(DeviceOptical, ARepeatedTransferLoadsOnceWithinTenMinutes)
{
    boot(QM_DEV_RING);
    const Bytes program = programWith(8, 2);
    send(a7(program, QM_DEV_RING, 6));
    EXPECT_EQ(texts(host.take())[0], "PROGRAM ok ver=2 rules=8 bytes=34 from=optical");
    dark(120000); // past the receiver's minute, inside the ten minutes
    send(a7(program, QM_DEV_RING, 6));
    // The same program with the same sequence 6, within ten minutes, is neither loaded again nor
    // logged.
    EXPECT_TRUE(host.take().empty());
    send(a7(program, QM_DEV_RING, 7)); // a new sequence number
    EXPECT_EQ(texts(host.take())[0], "PROGRAM ok ver=2 rules=8 bytes=34 from=optical");
    dark(600000);
    send(a7(program, QM_DEV_RING, 7)); // ten minutes on, the same again
    EXPECT_EQ(texts(host.take())[0], "PROGRAM ok ver=2 rules=8 bytes=34 from=optical");
}

TEST_F(DeviceOptical, MalformedPartsAreIgnored)
{
    boot(QM_DEV_RING);
    const Bytes payload(21, 0x11);
    send(partCells(QM_DEV_RING, 1, 0x33, payload));                // index 3 of 3
    send(partCells(QM_DEV_RING, 1, 0x08, payload));                // 8 parts
    send(partCells(QM_DEV_RING, 1, 0x00, payload));                // 0 parts
    send(partCells(QM_DEV_RING, 1, 0x03, Bytes(20, 0x11)));        // a short part that is not the last
    send(partCells(QM_DEV_RING, 1, 0x21, Bytes{}));                // empty (and index 2 of 1)
    // None of these frames starts a collection, so nothing is held and nothing is logged.
    EXPECT_FALSE(st()->a7_active);
    EXPECT_EQ(st()->a7_have, 0);
    EXPECT_TRUE(host.take().empty());
}

TEST_F(DeviceOptical, AnotherSequenceRestartsTheCollection)
{
    boot(QM_DEV_RING);
    const Bytes first = programWith(8, 1);  // 34 bytes: two parts
    const Bytes second = programWith(8, 2);
    const std::vector<Bytes> a = parts(first, QM_DEV_RING, 1);
    const std::vector<Bytes> b = parts(second, QM_DEV_RING, 2);
    send(a[0]);
    send(b[1]); // discards the first transfer's part
    send(a[1]); // and this one restarts again: nothing completes
    EXPECT_TRUE(host.take().empty());
    // Sequence 2's parts now arrive in reverse order, and the collection completes with the second
    // program.
    send(b[1]);
    send(b[0]);
    EXPECT_EQ(texts(host.take())[0], "PROGRAM ok ver=2 rules=8 bytes=34 from=optical");
}

TEST_F(DeviceOptical, SevenFullPartsAreTooLongToLoad)
{
    boot(QM_DEV_RING);
    // 147 bytes fill seven 21-byte parts exactly. Seven parts are accepted by the part byte, since
    // only eight were refused above. The result is logged as reason=format and no program format
    // is set.
    Bytes big(147, 0x42);
    big[0] = 2;
    send(a7(big, QM_DEV_RING, 1));
    EXPECT_EQ(texts(host.take()), (Lines{"PROGRAM reject reason=format"}));
    EXPECT_EQ(st()->prog.format, 0);
}

TEST_F(DeviceOptical, ABadAssembledProgramIsRejectedAndTheOldOneStays)
{
    boot(QM_DEV_RING);
    // Loads a first program of version 1 and discards its log.
    send(a7(programWith(2, 1), QM_DEV_RING, 1));
    host.take();
    Bytes spoiled = programWith(9, 5);
    // Flipping the lowest bit of the last byte makes the assembled program fail its CRC check, so
    // version 1 stays loaded.
    spoiled.back() ^= 0x01;
    send(a7(spoiled, QM_DEV_RING, 2));
    EXPECT_EQ(texts(host.take()), (Lines{"PROGRAM reject reason=crc"}));
    EXPECT_EQ(qmos_program_ver(&s), 1);
}

TEST_F(DeviceOptical, NullStateIsHarmless)
{
    // A null state must simply return.
    qmos_optical_sample(nullptr, 5, 0);
}

} // namespace
