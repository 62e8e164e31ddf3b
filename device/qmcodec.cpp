/*
 * Turns a Program into format v2 bytes and back, and splits such bytes into checksummed optical
 * frames. encode checks the limits and field ranges, then writes a four-byte header, the optional
 * clock, quiet-hours and schedule sections in that order, three bytes per rule, and a big-endian
 * CRC-16. decode checks the format, CRC and flags, then reads the sections in the same order.
 * Every failure throws Bad.
 */
#include "device/qmcodec.h"

#include "qmos/crc.h"

#include <algorithm>
#include <string>

namespace Qm {
namespace {

constexpr std::size_t maxRules = 24;
constexpr std::size_t maxSchedules = 7;
constexpr std::uint8_t formatV2 = 2;
// These are bits of header byte 3; decode rejects any flags value above 7, that is, any bit beyond
// these three.
constexpr std::uint8_t flagQuiet = 1;
constexpr std::uint8_t flagSchedules = 2;
constexpr std::uint8_t flagClock = 4;
constexpr std::uint8_t kindDaily = 1;
constexpr std::uint8_t kindEvery = 2;

bool within(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value >= low && value <= high;
}

// Keeps only the low 8 bits, so a version of 257 is written as 1.
std::uint8_t byte(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

std::string limitText(const char *what, std::size_t limit)
{
    return what + std::to_string(limit) + " 個まで";
}

} // namespace

// The device library counts bytes in 32 bits; programs and frames are a few hundred at most.
std::uint16_t crc16(std::span<const std::uint8_t> bytes)
{
    return qmos_crc16(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::uint8_t crc8(std::span<const std::uint8_t> bytes)
{
    return qmos_crc8(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

std::string hex(std::span<const std::uint8_t> bytes)
{
    // Writes two lowercase digits per byte, high nibble first: byte 0x3c gives "3c", and empty
    // input gives an empty string.
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

Bytes encode(const Program &program)
{
    if (program.rules.size() > maxRules)
        throw Bad(limitText("決まりは ", maxRules));
    if (program.schedules.size() > maxSchedules)
        throw Bad(limitText("予定は ", maxSchedules));

    // Byte 3 starts at 0 and gains one flag bit as each section is written; the sections follow
    // the order in which decode reads them.
    Bytes out{formatV2, byte(program.ver), static_cast<std::uint8_t>(program.rules.size()), 0};
    if (program.clock) {
        out[3] |= flagClock;
        // The clock is written little-endian: 0x01020304 becomes 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>((*program.clock >> shift) & 0xFF));
    }
    if (program.quiet) {
        const auto &quiet = *program.quiet;
        if (quiet.size() != 2 || !within(quiet[0], 0, 23) || !within(quiet[1], 0, 23))
            throw Bad("静かな時間は 0..23 時");
        out[3] |= flagQuiet;
        out.push_back(byte(quiet[0]));
        out.push_back(byte(quiet[1]));
    }
    if (!program.schedules.empty()) {
        out[3] |= flagSchedules;
        out.push_back(static_cast<std::uint8_t>(program.schedules.size()));
        for (const Sched &s : program.schedules) {
            if (s.kind == SchedKind::daily) {
                if (!within(s.h, 0, 23) || !within(s.m, 0, 59))
                    throw Bad("時刻が違います");
                // Only the low 7 bits of days are kept; larger values are not rejected.
                out.insert(out.end(), {kindDaily, byte(s.h), byte(s.m), byte(s.days & 0x7F)});
            } else if (s.kind == SchedKind::every) {
                if (!within(s.min, 1, 255) || !within(s.from, 0, 23) || !within(s.to, 0, 23))
                    throw Bad("くり返しが違います");
                out.insert(out.end(), {kindEvery, byte(s.min), byte(s.from), byte(s.to)});
            } else {
                throw Bad("予定の種類が違います");
            }
        }
    }
    for (const Rule2 &r : program.rules) {
        if (!within(r.ev, 1, 19) || !within(r.evArg, 0, 7) || !within(r.cond, 0, 3)
            || !within(r.act, 1, 11) || !within(r.arg, 0, 255))
            throw Bad("対応していない決まり");
        // evArg goes in the top 3 bits above a 5-bit event, and cond in the top 2 bits above a
        // 6-bit action: ev 12 with evArg 7 gives 236.
        out.insert(out.end(), {byte(r.evArg * 32 + r.ev), byte(r.cond * 64 + r.act), byte(r.arg)});
    }
    // The CRC covers every byte written so far and goes last, high byte first.
    const std::uint16_t crc = crc16(out);
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
    out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return out;
}

Program decode(std::span<const std::uint8_t> bytes)
{
    // Six bytes is the smallest program: the four-byte header plus the two CRC bytes.
    if (bytes.size() < 6 || bytes[0] != formatV2)
        throw Bad("v2 のプログラムではありません");
    const std::size_t end = bytes.size() - 2;
    const auto stored = static_cast<std::uint16_t>((bytes[end] << 8) | bytes[end + 1]);
    if (crc16(bytes.first(end)) != stored)
        throw Bad("CRC が合いません");
    const std::uint8_t ruleCount = bytes[2];
    const std::uint8_t flags = bytes[3];
    if (ruleCount > maxRules || flags > 7)
        throw Bad("形が違います");

    Program program;
    program.ver = bytes[1];
    std::size_t p = 4;
    if (flags & flagClock) {
        // The clock needs bytes 4 to 7 ahead of the CRC, so at least 10 bytes; it sits right after
        // the header.
        if (bytes.size() < 10)
            throw Bad("長さが合いません");
        program.clock = static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8
                        | static_cast<std::uint32_t>(bytes[6]) << 16
                        | static_cast<std::uint32_t>(bytes[7]) << 24;
        p = 8;
    }
    if (flags & flagQuiet) {
        if (p + 2 > end)
            throw Bad("長さが合いません");
        program.quiet = std::vector<std::int64_t>{bytes[p], bytes[p + 1]};
        p += 2;
    }
    if (flags & flagSchedules) {
        if (p >= end)
            throw Bad("長さが合いません");
        const std::uint8_t count = bytes[p++];
        // A count of 0 is rejected; encode sets this flag only for a non-empty list.
        if (count < 1 || count > maxSchedules)
            throw Bad("予定の数が違います");
        for (std::uint8_t i = 0; i < count; ++i, p += 4) {
            if (p + 4 > end)
                throw Bad("長さが合いません");
            Sched s;
            if (bytes[p] == kindDaily) {
                s.kind = SchedKind::daily;
                s.h = bytes[p + 1];
                s.m = bytes[p + 2];
                s.days = bytes[p + 3];
            } else if (bytes[p] == kindEvery) {
                s.kind = SchedKind::every;
                s.min = bytes[p + 1];
                s.from = bytes[p + 2];
                s.to = bytes[p + 3];
            } else {
                throw Bad("予定の種類が違います");
            }
            program.schedules.push_back(s);
        }
    }
    // The rules must fill exactly what remains: end 10, p 4 and two rules give 6 = 3 × 2.
    if (end - p != std::size_t{3} * ruleCount)
        throw Bad("長さが合いません");
    for (; p < end; p += 3) {
        // This reverses encode's packing; the bit widths already keep evArg and cond within their
        // ranges.
        Rule2 r{bytes[p] & 0x1F, bytes[p] >> 5, bytes[p + 1] >> 6, bytes[p + 1] & 0x3F, bytes[p + 2]};
        if (!within(r.ev, 1, 19) || !within(r.act, 1, 11))
            throw Bad("対応していない決まり");
        program.rules.push_back(r);
    }
    return program;
}

std::vector<Bytes> opticalChunks(std::span<const std::uint8_t> bytes, std::int64_t target,
                                 std::int64_t seq)
{
    if (bytes.size() > opticalMaxBytes)
        throw Bad("長すぎます");
    std::vector<Bytes> frames;
    // Ceiling division: one byte more than opticalPartBytes makes 2 parts, and empty input gives
    // no frames.
    const std::size_t parts = (bytes.size() + opticalPartBytes - 1) / opticalPartBytes;
    for (std::size_t i = 0; i < parts; ++i) {
        const auto payload = bytes.subspan(i * opticalPartBytes,
                                           std::min(opticalPartBytes, bytes.size() - i * opticalPartBytes));
        // Five header bytes go before the payload; the last packs the part count plus 16 times the
        // index, so part 2 of 3 gives 19.
        Bytes frame{0xA7, byte(target), static_cast<std::uint8_t>(payload.size()), byte(seq),
                    static_cast<std::uint8_t>(parts + 16 * i)};
        frame.insert(frame.end(), payload.begin(), payload.end());
        frame.push_back(crc8(frame));
        frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace Qm
