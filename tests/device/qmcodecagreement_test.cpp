// The composer's codec and the device's codec side by side on many generated
// programs: the same bytes out, the same content back, and the same verdict on
// input the device's ranges allow.

#include "device/qmcodec.h"

#include "qmos/program.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>

namespace {

// Draws random programs that mostly fit the encoder's ranges, with rare out-of-range fields, a 1 %
// chance of one schedule or one rule over the limit and 2 % unknown schedule kinds, so both
// encoders see valid programs as well as refusals. A fixed seed makes each test's sequence
// repeatable.
class ProgramGenerator {
public:
    explicit ProgramGenerator(std::uint64_t seed) : rng(seed) {}

    // Both bounds are inclusive.
    std::int64_t pick(std::int64_t low, std::int64_t high)
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    // Mostly in [low, high], now and then any byte value.
    std::int64_t field(std::int64_t low, std::int64_t high)
    {
        // About 1 field in 250 becomes a random byte, which may fall outside the range and so
        // exercise refusal.
        return chance(0.004) ? pick(0, 255) : pick(low, high);
    }

    Program program()
    {
        Program p;
        p.ver = pick(0, 255);
        if (chance(0.5))
            p.clock = static_cast<std::uint32_t>(pick(0, 0xFFFFFFFF));
        if (chance(0.5))
            p.quiet = std::vector<std::int64_t>{field(0, 23), field(0, 23)};
        const std::int64_t schedules = chance(0.01) ? 8 : pick(0, 7);
        for (std::int64_t i = 0; i < schedules; ++i)
            p.schedules.push_back(sched());
        const std::int64_t rules = chance(0.01) ? 25 : pick(0, 24);
        for (std::int64_t i = 0; i < rules; ++i)
            p.rules.push_back(Rule2{field(1, 19), field(0, 7), field(0, 3), field(1, 11), pick(0, 255)});
        return p;
    }

    std::mt19937_64 rng;

private:
    Sched sched()
    {
        Sched s;
        // 0..1 gives weekly (2 %), 2..49 daily (48 %) and 50..99 every (50 %); days spans the
        // whole byte so the seven-bit mask is exercised.
        const std::int64_t kind = pick(0, 99);
        if (kind < 2) {
            s.kind = "weekly";
        } else if (kind < 50) {
            s.kind = "daily";
            s.h = field(0, 23);
            s.m = field(0, 59);
            s.days = pick(0, 255);
        } else {
            s.kind = "every";
            s.min = field(1, 255);
            s.from = field(0, 23);
            s.to = field(0, 23);
        }
        return s;
    }
};

// The device's record of a program whose values all fit a byte.
qmos_program_t record(const Program &p)
{
    qmos_program_t r{};
    r.ver = static_cast<std::uint8_t>(p.ver & 0xFF);
    r.has_clock = p.clock.has_value();
    r.clock = p.clock.value_or(0);
    if (p.quiet) {
        r.has_quiet = true;
        r.quiet_from = static_cast<std::uint8_t>(p.quiet->at(0));
        r.quiet_to = static_cast<std::uint8_t>(p.quiet->at(1));
    }
    // The counts come from the whole lists while the copies below stop at QM_MAX_SCHED and
    // QM_MAX_RULES, so a list one over the limit reaches the device encoder with its true count.
    r.nsched = static_cast<std::uint8_t>(p.schedules.size());
    for (std::size_t i = 0; i < p.schedules.size() && i < QM_MAX_SCHED; ++i) {
        const Sched &s = p.schedules[i];
        const auto b = [](std::int64_t v) { return static_cast<std::uint8_t>(v); };
        // Kinds other than daily and every are written as kind byte 7 with zero fields.
        if (s.kind == "daily")
            std::copy_n(std::array{std::uint8_t{1}, b(s.h), b(s.m), b(s.days)}.begin(), 4, r.sched[i]);
        else if (s.kind == "every")
            std::copy_n(std::array{std::uint8_t{2}, b(s.min), b(s.from), b(s.to)}.begin(), 4, r.sched[i]);
        else
            std::copy_n(std::array<std::uint8_t, 4>{7, 0, 0, 0}.begin(), 4, r.sched[i]);
    }
    r.nrules = static_cast<std::uint8_t>(p.rules.size());
    for (std::size_t i = 0; i < p.rules.size() && i < QM_MAX_RULES; ++i) {
        const Rule2 &x = p.rules[i];
        r.rules[i] = qm_rule_t{static_cast<std::uint8_t>(x.ev), static_cast<std::uint8_t>(x.evArg),
                               static_cast<std::uint8_t>(x.cond), static_cast<std::uint8_t>(x.act),
                               static_cast<std::uint8_t>(x.arg)};
    }
    return r;
}

// A readable text of everything a record holds, so that two can be compared.
std::string describe(const qmos_program_t &r)
{
    std::ostringstream out;
    out << "ver " << int(r.ver) << " clock " << (r.has_clock ? std::to_string(r.clock) : "-");
    if (r.has_quiet)
        out << " quiet " << int(r.quiet_from) << "-" << int(r.quiet_to);
    out << " sched";
    // The loops stop at the array sizes, so a count above the maximum prints only the stored
    // entries; comparing two such texts compares the records field by field.
    for (int i = 0; i < r.nsched && i < QM_MAX_SCHED; ++i)
        out << " [" << int(r.sched[i][0]) << "," << int(r.sched[i][1]) << "," << int(r.sched[i][2]) << ","
            << int(r.sched[i][3]) << "]";
    out << " rules";
    for (int i = 0; i < r.nrules && i < QM_MAX_RULES; ++i)
        out << " (" << int(r.rules[i].ev) << "," << int(r.rules[i].evArg) << "," << int(r.rules[i].cond) << ","
            << int(r.rules[i].act) << "," << int(r.rules[i].arg) << ")";
    return out.str();
}

std::optional<Qm::Bytes> composerEncode(const Program &p)
{
    try {
        return Qm::encode(p);
    } catch (const Qm::Bad &) {
        return std::nullopt;
    }
}

std::optional<Qm::Bytes> deviceEncode(const Program &p)
{
    const qmos_program_t r = record(p);
    std::uint8_t out[QM_PROG_MAX_BYTES];
    const int32_t n = qmos_encode_program(&r, out, sizeof out);
    // A return of 0 is how qmos_encode_program refuses, matched against a Qm::Bad from the
    // composer.
    if (n == 0)
        return std::nullopt;
    return Qm::Bytes(out, out + n);
}

std::optional<Program> composerDecode(const Qm::Bytes &bytes)
{
    try {
        return Qm::decode(bytes);
    } catch (const Qm::Bad &) {
        return std::nullopt;
    }
}

std::optional<qmos_program_t> deviceDecode(const Qm::Bytes &bytes)
{
    qmos_program_t r;
    if (!qmos_decode_program(bytes.data(), static_cast<int32_t>(bytes.size()), &r))
        return std::nullopt;
    return r;
}

// What the device refuses on reading but the composer takes as it comes.
bool withinDeviceRanges(const Program &p, std::size_t length)
{
    // Returns false where the device refuses and the composer decodes on: too long, a quiet hour
    // above 23, a daily hour above 23 or minute above 59, or an every interval of 0 or an hour
    // above 23.
    if (length > QM_PROG_MAX_BYTES)
        return false;
    if (p.quiet && (p.quiet->at(0) > 23 || p.quiet->at(1) > 23))
        return false;
    for (const Sched &s : p.schedules) {
        if (s.kind == "daily" && (s.h > 23 || s.m > 59))
            return false;
        if (s.kind == "every" && (s.min < 1 || s.from > 23 || s.to > 23))
            return false;
    }
    return true;
}

void fixCrc(Qm::Bytes &bytes)
{
    if (bytes.size() < 2)
        return;
    // Rewrites the CRC over all but the last two bytes, so a damaged body gets past the checksum
    // and reaches the later checks in both decoders.
    const std::uint16_t crc = Qm::crc16(std::span(bytes).first(bytes.size() - 2));
    bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc >> 8);
    bytes.back() = static_cast<std::uint8_t>(crc & 0xFF);
}

Qm::Bytes mutate(ProgramGenerator &gen, Qm::Bytes bytes)
{
    // at() picks an index within the current size; it is called only after the empty check, and in
    // the insert loop it sees the size grow.
    const auto at = [&] { return static_cast<std::size_t>(gen.pick(0, static_cast<std::int64_t>(bytes.size()) - 1)); };
    if (bytes.empty())
        return bytes;
    // Either flips one bit, replaces one byte, truncates to any length including zero, inserts
    // 1..40 random bytes, or rewrites a header byte or the first section byte.
    switch (gen.pick(0, 5)) {
    case 0: bytes[at()] ^= static_cast<std::uint8_t>(1u << gen.pick(0, 7)); break;
    case 1: bytes[at()] = static_cast<std::uint8_t>(gen.pick(0, 255)); break;
    case 2: bytes.resize(static_cast<std::size_t>(gen.pick(0, static_cast<std::int64_t>(bytes.size())))); break;
    case 3:
        for (std::int64_t n = gen.pick(1, 40); n > 0; --n)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at()), static_cast<std::uint8_t>(gen.pick(0, 255)));
        break;
    default: {
        // The header and the first section byte steer the reader the most.
        const auto index = static_cast<std::size_t>(gen.pick(2, 4));
        // Index 2 is the rule count, tried up to 30 to cross the limit of 24; indexes 3 and 4 get
        // 0..9, which crosses the flag limit at 8.
        if (index < bytes.size())
            bytes[index] = static_cast<std::uint8_t>(gen.pick(0, index == 2 ? 30 : 9));
        break;
    }
    }
    // One time in ten the old CRC stays, so CRC refusals are compared too.
    if (gen.chance(0.9))
        fixCrc(bytes);
    return bytes;
}

TEST(QmCodecAgreement, EncodersWriteTheSameBytesAndRefuseTheSamePrograms)
{
    // With the fixed seed a failure repeats, and the failing program's index and record are
    // printed.
    ProgramGenerator gen(20260101);
    int written = 0;
    for (int i = 0; i < 20000; ++i) {
        const Program p = gen.program();
        const auto ours = composerEncode(p);
        const auto device = deviceEncode(p);
        ASSERT_EQ(ours.has_value(), device.has_value()) << "program " << i << ": " << describe(record(p));
        if (!ours)
            continue;
        ++written;
        // Comparing as hex text makes a failure print both byte strings readably.
        ASSERT_EQ(Qm::hex(*ours), Qm::hex(*device)) << "program " << i;
    }
    // The generator keeps most programs valid, so the byte comparison carries weight.
    EXPECT_GT(written, 10000);
}

TEST(QmCodecAgreement, DecodersGiveBackTheSameContent)
{
    ProgramGenerator gen(7);
    for (int i = 0; i < 20000; ++i) {
        const auto bytes = composerEncode(gen.program());
        if (!bytes)
            continue;
        const auto ours = composerDecode(*bytes);
        const auto device = deviceDecode(*bytes);
        ASSERT_TRUE(ours && device) << Qm::hex(*bytes);
        // Contents are compared through record and describe, so the composer's Program and the
        // device's record meet in one text form.
        ASSERT_EQ(describe(record(*ours)), describe(*device)) << Qm::hex(*bytes);
    }
}

TEST(QmCodecAgreement, DecodersAgreeOnDamagedPrograms)
{
    ProgramGenerator gen(1234567);
    int deviceAccepted = 0, onlyComposerAccepted = 0;
    for (int i = 0; i < 30000; ++i) {
        auto valid = composerEncode(gen.program());
        if (!valid)
            continue;
        Qm::Bytes bytes = *valid;
        // One to three rounds of damage per program.
        for (std::int64_t n = gen.pick(1, 3); n > 0; --n)
            bytes = mutate(gen, bytes);
        const auto ours = composerDecode(bytes);
        const auto device = deviceDecode(bytes);
        // Any program the device takes, the composer must take with the same content; the composer
        // may take more, but only outside the device's ranges.
        if (device) {
            ++deviceAccepted;
            ASSERT_TRUE(ours) << Qm::hex(bytes);
            ASSERT_EQ(describe(record(*ours)), describe(*device)) << Qm::hex(bytes);
        } else if (ours) {
            ++onlyComposerAccepted;
            // The composer reads on only where the device checks a range it does not.
            ASSERT_FALSE(withinDeviceRanges(*ours, bytes.size())) << Qm::hex(bytes);
        }
    }
    // Both counts must be large enough to show that each branch was actually exercised.
    EXPECT_GT(deviceAccepted, 1000);
    EXPECT_GT(onlyComposerAccepted, 100);
}

} // namespace
