/*
 * Tests the optical link from both ends. The qmos_optical_frames_* encoders turn a face command
 * (A5), a V1 program (A6) or a V2 program cut into parts (A7) into a list of on/off cells, and
 * each is called twice: once with no buffer to learn the cell count, then once to fill it. The
 * helpers here read the cells back as Manchester-coded bytes behind a 16-cell preamble, to check
 * layout, lengths and refusals. The Light harness then plays the cells into a qm_optical_t
 * receiver one millisecond sample at a time and collects the qm_frame_t records it delivers.
 * Samples can be spoiled with glitches, gaps, clock drift or odd levels on the way.
 */
#include "qmos/crc.h"
#include "qmos/optical.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the cells of an A5 face command. The first call, given no buffer, returns the count, and
// the second call must fill exactly that many cells.
Bytes cellsA5(uint32_t value, uint32_t target, uint32_t seq)
{
    Bytes cells(static_cast<size_t>(qmos_optical_frames_a5(value, target, seq, nullptr, 0)));
    EXPECT_EQ(qmos_optical_frames_a5(value, target, seq, cells.data(), static_cast<int32_t>(cells.size())),
              static_cast<int32_t>(cells.size()));
    return cells;
}

// Uses the same two-call pattern for an A6 frame. A refused payload gives a count of 0 and so an
// empty vector.
Bytes cellsA6(const Bytes &v1, uint32_t target, uint32_t seq)
{
    const int32_t len = static_cast<int32_t>(v1.size());
    Bytes cells(static_cast<size_t>(qmos_optical_frames_a6(v1.data(), len, target, seq, nullptr, 0)));
    EXPECT_EQ(qmos_optical_frames_a6(v1.data(), len, target, seq, cells.data(),
                                     static_cast<int32_t>(cells.size())),
              static_cast<int32_t>(cells.size()));
    return cells;
}

// Uses the same pattern for A7, whose V2 program is cut into parts of up to 21 bytes.
Bytes cellsA7(const Bytes &v2, uint32_t target, uint32_t seq)
{
    const int32_t len = static_cast<int32_t>(v2.size());
    Bytes cells(static_cast<size_t>(qmos_optical_frames_a7(v2.data(), len, target, seq, nullptr, 0)));
    EXPECT_EQ(qmos_optical_frames_a7(v2.data(), len, target, seq, cells.data(),
                                     static_cast<int32_t>(cells.size())),
              static_cast<int32_t>(cells.size()));
    return cells;
}

Bytes program(size_t n)
{
    Bytes b(n);
    // Gives deterministic test bytes, byte i = (i*37 + 11) mod 256, so the first three are 11, 48
    // and 85.
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i * 37 + 11);
    return b;
}

// Reads the Manchester byte whose first cell is at k.
uint8_t byteAt(const Bytes &cells, size_t k)
{
    uint8_t v = 0;
    // Each bit takes two cells that must differ, and the bit is the first of the pair. Bits come
    // most significant first, so cells 1,0 give a 1 and cells 0,1 give a 0.
    for (size_t j = 0; j < 8; ++j) {
        EXPECT_NE(cells[k + 2 * j], cells[k + 2 * j + 1]) << "cell pair at " << k + 2 * j;
        v = static_cast<uint8_t>(v << 1 | cells[k + 2 * j]);
    }
    return v;
}

// Reads n frame bytes of the copy whose preamble starts at cell k.
Bytes frameAt(const Bytes &cells, size_t k, size_t n)
{
    // The preamble is 16 cells alternating 0,1,0,1. The bytes follow at 16 cells each, so byte i
    // starts at k + 16 + 16*i.
    for (size_t j = 0; j < 16; ++j)
        EXPECT_EQ(cells[k + j], j & 1) << "preamble cell " << j;
    Bytes out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(byteAt(cells, k + 16 + 16 * i));
    return out;
}

// Returns true when the n cells from `from` are all off; the tests use it for the lead-in, the
// pauses and the tail.
bool allZero(const Bytes &cells, size_t from, size_t n)
{
    for (size_t i = from; i < from + n; ++i) {
        if (cells[i])
            return false;
    }
    return true;
}

TEST(DeviceOpticalFrames, FaceCommandSequence)
{
    // The count is 308 cells: 4 dark cells, three copies of 96 cells (16 preamble + 5 bytes of
    // 16), 4-cell pauses after the first two copies and 8 dark cells at the end, so 4 + 288 + 8 +
    // 8.
    EXPECT_EQ(qmos_optical_frames_a5(3, 2, 9, nullptr, 0), 308);
    Bytes small(307, 0xEE);
    // A buffer one cell short makes the call return 0.
    EXPECT_EQ(qmos_optical_frames_a5(3, 2, 9, small.data(), 307), 0);
    EXPECT_EQ(small[306], 0); // what fits is still written, nothing beyond

    const Bytes cells = cellsA5(3, 2, 9);
    ASSERT_EQ(cells.size(), 308u);
    EXPECT_TRUE(allZero(cells, 0, 4));
    const uint8_t body[4] = {0xA5, 0x02, 0x03, 0x09};
    // The frame is type A5, target, value, sequence and a CRC-8 over those four bytes.
    const Bytes frame = {0xA5, 0x02, 0x03, 0x09, qmos_crc8(body, 4)};
    for (size_t copy = 0; copy < 3; ++copy) {
        // Copy c starts at 4 + 100*c, because each copy is 96 cells followed by a 4-cell pause.
        const size_t at = 4 + copy * (96 + 4);
        EXPECT_EQ(frameAt(cells, at, 5), frame) << "copy " << copy;
        if (copy < 2) {
            EXPECT_TRUE(allZero(cells, at + 96, 4));
        }
    }
    // 4 + 3*96 + 2*4 = 300, so the last 8 cells are the dark tail.
    EXPECT_TRUE(allZero(cells, 300, 8));
}

TEST(DeviceOpticalFrames, TargetAndSequenceKeepTheirLowByte)
{
    // Only the low byte of value, target and sequence reaches the cells: 0x1FE, 0x102 and 0x309
    // give the same cells as 0xFE, 2 and 9.
    EXPECT_EQ(cellsA5(0x1FE, 0x102, 0x309), cellsA5(0xFE, 2, 9));
}

TEST(DeviceOpticalFrames, V1ProgramFrame)
{
    // With a null pointer, a length of 27 or -1 is refused with 0. Length 0 needs 210 cells: 4
    // lead-in, two 96-cell copies of the 6-byte frame, a 6-cell pause and 8 tail cells.
    EXPECT_EQ(qmos_optical_frames_a6(nullptr, 27, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(qmos_optical_frames_a6(nullptr, -1, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(qmos_optical_frames_a6(nullptr, 0, 0, 0, nullptr, 0), 210);
    const Bytes v1 = {1, 2, 0x11, 0x35, 0x22, 3};
    const Bytes cells = cellsA6(v1, 1, 4);
    // Each payload byte adds 16 cells to each of the two copies, hence 32 cells per byte.
    ASSERT_EQ(cells.size(), 210u + 32 * 6);
    // The A6 frame is type, target, length, sequence, the payload and a CRC-8 over everything
    // before it. It is sent twice with a 6-cell pause between the copies.
    Bytes frame = {0xA6, 1, 6, 4};
    frame.insert(frame.end(), v1.begin(), v1.end());
    frame.push_back(qmos_crc8(frame.data(), static_cast<int32_t>(frame.size())));
    // With a 6-byte payload the frame has 11 bytes, so one copy is 16 + 16*11 = 192 cells.
    const size_t copy = 16 + 16 * frame.size();
    EXPECT_EQ(frameAt(cells, 4, frame.size()), frame);
    EXPECT_TRUE(allZero(cells, 4 + copy, 6));
    EXPECT_EQ(frameAt(cells, 4 + copy + 6, frame.size()), frame);
    EXPECT_TRUE(allZero(cells, cells.size() - 8, 8));
}

TEST(DeviceOpticalFrames, V2ProgramIsCutInto21ByteParts)
{
    const Bytes v2 = program(47);
    const Bytes cells = cellsA7(v2, 2, 5);
    // 47 bytes make parts of 21, 21 and 5. The fifth frame byte is the part count plus 16 times
    // the part index, so the parts carry 0x03, 0x13 and 0x23.
    const size_t lens[3] = {21, 21, 5};
    const uint8_t partBytes[3] = {0x03, 0x13, 0x23};
    size_t at = 4;
    for (size_t k = 0; k < 3; ++k) {
        Bytes frame = {0xA7, 2, static_cast<uint8_t>(lens[k]), 5, partBytes[k]};
        frame.insert(frame.end(), v2.begin() + static_cast<long>(21 * k),
                     v2.begin() + static_cast<long>(21 * k + lens[k]));
        frame.push_back(qmos_crc8(frame.data(), static_cast<int32_t>(frame.size())));
        const size_t copy = 16 + 16 * frame.size();
        EXPECT_EQ(frameAt(cells, at, frame.size()), frame) << "part " << k;
        EXPECT_EQ(frameAt(cells, at + copy + 6, frame.size()), frame) << "part " << k;
        // Each part is two copies with a 6-cell pause between them. Parts are separated by another
        // 6 cells, with none after the last part.
        at += 2 * copy + 6 + (k < 2 ? 6 : 0);
    }
    EXPECT_EQ(at + 8, cells.size());

    // 147 bytes is accepted as seven 27-byte frames (5 header bytes, 21 payload bytes, CRC), each
    // sent twice. 148 bytes, an empty program or a buffer one cell short all give 0.
    EXPECT_EQ(qmos_optical_frames_a7(program(147).data(), 147, 0, 0, nullptr, 0),
              4 + 7 * (2 * (16 + 16 * 27) + 6) + 6 * 6 + 8);
    EXPECT_EQ(qmos_optical_frames_a7(program(148).data(), 148, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(qmos_optical_frames_a7(v2.data(), 0, 0, 0, nullptr, 0), 0);
    const int32_t need = qmos_optical_frames_a7(v2.data(), 47, 0, 0, nullptr, 0);
    Bytes tooSmall(static_cast<size_t>(need - 1));
    EXPECT_EQ(qmos_optical_frames_a7(v2.data(), 47, 0, 0, tooSmall.data(), need - 1), 0);
}

// Plays cells into a receiver, one sample per ms, and collects what it
// delivers. Each cell lasts cellMs samples; `spoil` may change a sample.
struct Light {
    // These are the sample values played for off and on cells. Tests change them to try weak,
    // extreme and inverted levels.
    int32_t dark = 0;
    int32_t lit = 1000;
    // Sets the samples per cell; the tests change it from 50 to model a slow or fast sender.
    int32_t cellMs = 50;
    qm_optical_t rx;
    std::vector<qm_frame_t> frames;
    // Counts the samples fed so far, one per ms; `spoil` receives it as the absolute time.
    long sample = 0;

    Light() { qm_optical_init(&rx); }

    void feed(int32_t x)
    {
        qm_frame_t rec;
        // The record is filled with 0xEE so that a field the receiver did not write shows up as a
        // wrong value.
        std::memset(&rec, 0xEE, sizeof rec);
        // Only a nonzero return means rec holds a finished frame.
        if (qm_optical_feed(&rx, x, &rec))
            frames.push_back(rec);
        ++sample;
    }
    template <typename Spoil>
    void play(const Bytes &cells, Spoil spoil)
    {
        // Each cell becomes cellMs samples before any spoiling.
        for (uint8_t c : cells) {
            for (int32_t ms = 0; ms < cellMs; ++ms)
                feed(spoil(sample, c ? lit : dark));
        }
    }
    void play(const Bytes &cells)
    {
        play(cells, [](long, int32_t x) { return x; });
    }
    // Tests feed darkness after the cells so that the receiver keeps sampling past the end of the
    // last copy.
    void darkFor(int32_t ms)
    {
        for (int32_t i = 0; i < ms; ++i)
            feed(dark);
    }
};

Bytes payloadOf(const qm_frame_t &f)
{
    return Bytes(f.payload, f.payload + f.len);
}

TEST(DeviceOpticalReceiver, FaceCommandIsDeliveredOnce)
{
    Light light;
    light.play(cellsA5(3, 2, 9));
    light.darkFor(1000);
    // Three copies are sent, but the command is delivered only once.
    ASSERT_EQ(light.frames.size(), 1u);
    const qm_frame_t &f = light.frames[0];
    EXPECT_EQ(f.type, 0xA5);
    EXPECT_EQ(f.target, 2);
    EXPECT_EQ(f.value, 3);
    EXPECT_EQ(f.seq, 9);
    // A face command carries no payload and no part number.
    EXPECT_EQ(f.len, 0);
    EXPECT_EQ(f.part, 0);
    EXPECT_EQ(payloadOf(f), Bytes{});
}

TEST(DeviceOpticalReceiver, V1ProgramArrivesBitExact)
{
    // The payload includes 0xA5, the face command's type byte, and 0xFF, and both must come
    // through unchanged.
    const Bytes v1 = {7, 3, 0x11, 0x35, 0x22, 3, 0xA5, 0xFF};
    Light light;
    light.play(cellsA6(v1, 1, 200));
    light.darkFor(1000);
    ASSERT_EQ(light.frames.size(), 1u);
    EXPECT_EQ(light.frames[0].type, 0xA6);
    EXPECT_EQ(light.frames[0].target, 1);
    EXPECT_EQ(light.frames[0].seq, 200);
    EXPECT_EQ(payloadOf(light.frames[0]), v1);
}

TEST(DeviceOpticalReceiver, LongestV1ProgramAndEmptyOne)
{
    // Covers 0 and 26 bytes, the shortest and the longest payload the A6 encoder accepts.
    for (size_t n : {size_t{0}, size_t{26}}) {
        const Bytes v1 = program(n);
        Light light;
        light.play(cellsA6(v1, 0, 1));
        light.darkFor(1000);
        ASSERT_EQ(light.frames.size(), 1u) << n << " bytes";
        EXPECT_EQ(payloadOf(light.frames[0]), v1);
    }
}

// Joins payloads in delivery order, so the program only comes back whole if parts arrive in order.
Bytes reassemble(const std::vector<qm_frame_t> &frames)
{
    Bytes out;
    for (const qm_frame_t &f : frames)
        out.insert(out.end(), f.payload, f.payload + f.len);
    return out;
}

TEST(DeviceOpticalReceiver, MultiPartProgramReassemblesBitExact)
{
    for (size_t n : {size_t{1}, size_t{21}, size_t{47}, size_t{113}, size_t{147}}) {
        const Bytes v2 = program(n);
        Light light;
        light.play(cellsA7(v2, 2, 77));
        light.darkFor(1000);
        // This is ceil(n / 21): 1 and 21 bytes give 1 part, 47 give 3 and 147 give 7.
        const size_t parts = (n + 20) / 21;
        ASSERT_EQ(light.frames.size(), parts) << n << " bytes";
        for (size_t k = 0; k < parts; ++k) {
            EXPECT_EQ(light.frames[k].type, 0xA7);
            EXPECT_EQ(light.frames[k].seq, 77);
            // The part byte is the count plus 16 times the index, e.g. 0x13 for the second of
            // three parts.
            EXPECT_EQ(light.frames[k].part, parts + 16 * k);
        }
        EXPECT_EQ(reassemble(light.frames), v2) << n << " bytes";
    }
}

TEST(DeviceOpticalReceiver, RepeatsWithinAMinuteAreDropped)
{
    Light light;
    light.play(cellsA5(3, 2, 9));
    // Each A5 play is 308 cells of 50 ms, or 15400 ms. The repeat therefore begins 20 s after the
    // first delivery's cells end.
    light.darkFor(20000);
    light.play(cellsA5(3, 2, 9)); // the same command again: dropped
    light.play(cellsA5(3, 2, 10)); // a new sequence number: delivered
    light.play(cellsA5(3, 2, 9));  // another key came between: delivered
    light.darkFor(1000);
    ASSERT_EQ(light.frames.size(), 3u);
    EXPECT_EQ(light.frames[1].seq, 10);
    EXPECT_EQ(light.frames[2].seq, 9);

    light.darkFor(60000); // past a minute the same command counts again
    light.play(cellsA5(3, 2, 9));
    light.darkFor(1000);
    EXPECT_EQ(light.frames.size(), 4u);
}

TEST(DeviceOpticalReceiver, ShortGlitchesAreIgnored)
{
    const Bytes v2 = program(47);
    Light light;
    // The level bounces for 2 ms after the start of every sixth cell, and a
    // 1 ms flash of the opposite level hits the middle of every sixth cell,
    // some of them in the pauses between copies, which then do not flush.
    light.play(cellsA7(v2, 2, 1), [&light](long t, int32_t x) {
        // The cell index is t / 50. Cells whose index is 1 mod 6 are bounced at samples 1 and 2.
        // Cells whose index is 4 mod 6 get a flash at sample 25, 26 or 27, chosen by (t / 300) mod
        // 3. For example, t = 52 is cell 1, sample 2, and is bounced.
        const long inCell = t % 50;
        const bool bounce = (t / 50) % 6 == 1 && inCell >= 1 && inCell < 3;
        const bool flash = (t / 50) % 6 == 4 && inCell == 25 + (t / 300) % 3;
        // lit + dark - x swaps the two levels, turning lit into dark and dark into lit.
        return bounce || flash ? light.lit + light.dark - x : x;
    });
    light.darkFor(1000);
    EXPECT_EQ(reassemble(light.frames), v2);
}

TEST(DeviceOpticalReceiver, SlowOrFastSenderClocksAreRead)
{
    // Cells last 44 to 56 ms instead of 50, which is 12 % and 6 % slow or fast.
    for (int32_t cellMs : {44, 47, 53, 56}) {
        const Bytes v1 = program(20);
        Light light;
        light.cellMs = cellMs;
        light.play(cellsA6(v1, 0, 3));
        light.darkFor(1000);
        ASSERT_EQ(light.frames.size(), 1u) << cellMs << " ms cells";
        EXPECT_EQ(payloadOf(light.frames[0]), v1);
    }
}

TEST(DeviceOpticalReceiver, AGapInOneCopyIsSurvivedByTheOther)
{
    const Bytes v1 = program(12);
    const Bytes cells = cellsA6(v1, 0, 3);
    // Sample 5200 falls in cell 104, inside the first copy, which runs from cell 4 for 16 + 16*17
    // = 288 cells. The 400 ms cut covers 8 cells.
    const long firstCopyMiddle = (4 + 100) * 50;
    for (bool lit : {false, true}) {
        Light light;
        // 400 ms of darkness (or light) cut into the first copy.
        light.play(cells, [&](long t, int32_t x) {
            return t >= firstCopyMiddle && t < firstCopyMiddle + 400 ? (lit ? light.lit : light.dark) : x;
        });
        light.darkFor(1000);
        ASSERT_EQ(light.frames.size(), 1u);
        EXPECT_EQ(payloadOf(light.frames[0]), v1);
    }
}

TEST(DeviceOpticalReceiver, ACorruptedCopyIsSkippedByItsCrc)
{
    const Bytes v1 = program(12);
    const Bytes cells = cellsA6(v1, 0, 3);
    // A 12-byte payload makes a 17-byte frame, so one copy is 16 + 16*17 = 288 cells.
    const size_t copyCells = 16 + 16 * (12 + 5);
    Bytes spoiled = cells;
    // Swap one Manchester pair of a payload byte in the first copy: still
    // well-formed, but the CRC-8 no longer matches.
    const size_t pair = 4 + 16 + 16 * 6 + 4;
    // Cell 120 = 4 lead-in + 16 preamble + 6 bytes of 16 + 4. That is the third bit of frame byte
    // 6, the third payload byte, and swapping the pair inverts that bit.
    std::swap(spoiled[pair], spoiled[pair + 1]);
    Light light;
    light.play(spoiled);
    light.darkFor(1000);
    ASSERT_EQ(light.frames.size(), 1u);
    EXPECT_EQ(payloadOf(light.frames[0]), v1);
    EXPECT_GT(light.sample, static_cast<long>(4 + copyCells) * 50); // from the second copy
}

TEST(DeviceOpticalReceiver, WeakSignalDeliversNothing)
{
    Light light;
    // A 10-unit swing between dark and lit must yield no frame at all.
    light.dark = 100;
    light.lit = 110;
    light.play(cellsA5(1, 0, 1));
    light.darkFor(1000);
    EXPECT_TRUE(light.frames.empty());
}

TEST(DeviceOpticalReceiver, ExtremeLightLevelsAreRead)
{
    // Levels at the ends of the 32-bit range: the envelope's differences and
    // thresholds do not fit 32 bits.
    const Bytes v2 = program(30);
    Light light;
    light.dark = -2147483647 - 1;
    light.lit = 2147483647;
    light.play(cellsA7(v2, 1, 2));
    light.darkFor(1000);
    EXPECT_EQ(reassemble(light.frames), v2);

    Light inverted; // lit darker than dark: nothing is read as a frame
    inverted.dark = 2147483647;
    inverted.lit = -2147483647 - 1;
    inverted.play(cellsA5(1, 0, 1));
    inverted.darkFor(1000);
    EXPECT_TRUE(inverted.frames.empty());
}

TEST(DeviceOpticalReceiver, NullArgumentsAreHarmless)
{
    // With a null receiver or a null record, init simply returns and feed returns 0.
    qm_optical_init(nullptr);
    qm_frame_t rec;
    EXPECT_EQ(qm_optical_feed(nullptr, 5, &rec), 0);
    qm_optical_t rx;
    qm_optical_init(&rx);
    EXPECT_EQ(qm_optical_feed(&rx, 5, nullptr), 0);
}

} // namespace
