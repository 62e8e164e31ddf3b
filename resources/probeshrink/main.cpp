// orbel-probeshrink <in.ktx> <out.ktx> <factor>: makes a baked light probe
// (a KTX 1.1 cube map of half floats, one prefiltered image per mip level)
// smaller by `factor` on each side, every level averaged down box by box.
// Our sky is a smooth gradient: at an eighth of balsam's smallest bake the
// lit models look the same, and each 3D view loads a 260 KB probe instead
// of 16 MB. Exits 1 with a message on anything it does not expect.

#include <QFile>
#include <QtCore/qfloat16.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The twelve bytes every input must begin with; the output begins with the same bytes.
constexpr std::array<unsigned char, 12> kIdentifier{0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
// Header words are copied in the machine's byte order, so the endianness field reads as this value
// only when the file was written in that same order.
constexpr std::uint32_t kLittleEndian = 0x04030201;
constexpr std::uint32_t kHalfFloat = 0x140B; // GL_HALF_FLOAT
constexpr std::uint32_t kRgba = 0x1908;      // GL_RGBA
constexpr std::size_t kChannels = 4;

// The header's thirteen fields after the identifier, in file order.
enum Field {
    Endianness,
    GlType,
    GlTypeSize,
    GlFormat,
    GlInternalFormat,
    GlBaseInternalFormat,
    PixelWidth,
    PixelHeight,
    PixelDepth,
    ArrayElements,
    Faces,
    MipLevels,
    KeyValueBytes,
    FieldCount
};

// Rounds a byte count up to a multiple of four, e.g. 6 becomes 8 and 8 stays 8.
std::size_t padded(std::size_t size) { return (size + 3) / 4 * 4; }

// A forward-only cursor over the input that hands out pointers into it. It holds a reference, so
// the bytes must outlive it.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : bytes_(bytes) {}
    bool take(std::size_t count, const char *&out)
    {
        // The check is written as a subtraction so that a huge count cannot wrap at_ + count. at_
        // never passes the size, so the subtraction itself cannot wrap either. On failure the
        // cursor stays where it was.
        if (count > static_cast<std::size_t>(bytes_.size()) - at_)
            return false;
        out = bytes_.constData() + at_;
        at_ += count;
        return true;
    }
    bool word(std::uint32_t &out)
    {
        const char *p = nullptr;
        if (!take(4, p))
            return false;
        std::memcpy(&out, p, 4);
        return true;
    }

private:
    const QByteArray &bytes_;
    std::size_t at_ = 0;
};

void putWord(QByteArray &out, std::uint32_t value) { out.append(reinterpret_cast<const char *>(&value), 4); }

// One face of `side` texels averaged down by `factor` into `side / factor`.
QByteArray shrinkFace(const char *face, std::size_t side, std::size_t factor)
{
    const std::size_t values = side * side * kChannels;
    std::vector<qfloat16> halves(values);
    // The face pointer can be unaligned inside the file's bytes, so its texels are copied out
    // before they are read as half floats.
    std::memcpy(halves.data(), face, values * sizeof(qfloat16));
    std::vector<float> in(values);
    qFloatFromFloat16(in.data(), halves.data(), static_cast<qsizetype>(values));

    // The caller must ensure side divides by factor; otherwise the texels past the last full box
    // would index beyond out.
    const std::size_t small = side / factor;
    std::vector<float> out(small * small * kChannels, 0.0f);
    // Each input texel adds 1/factor² of itself to its box, so every output texel is the mean of
    // its box. With side 8 and factor 2, texel (5, 3) lands in output texel (2, 1) with weight
    // 0.25.
    const float share = 1.0f / float(factor * factor);
    for (std::size_t y = 0; y < side; ++y)
        for (std::size_t x = 0; x < side; ++x)
            for (std::size_t c = 0; c < kChannels; ++c)
                out[((y / factor) * small + x / factor) * kChannels + c] += in[(y * side + x) * kChannels + c] * share;

    std::vector<qfloat16> result(out.size());
    qFloatToFloat16(result.data(), out.data(), static_cast<qsizetype>(out.size()));
    return QByteArray(reinterpret_cast<const char *>(result.data()),
                      static_cast<qsizetype>(result.size() * sizeof(qfloat16)));
}

bool fail(const std::string &why)
{
    std::fprintf(stderr, "orbel-probeshrink: %s\n", why.c_str());
    return false;
}

// Steps, in order: check the identifier and header, copy the key-value block unchanged, then for
// each mip level read its size word and six faces and write them shrunk. out is only appended to;
// on failure it is left partly written.
bool shrink(const QByteArray &bytes, std::size_t factor, QByteArray &out)
{
    Reader in(bytes);
    const char *identifier = nullptr;
    if (!in.take(kIdentifier.size(), identifier) || std::memcmp(identifier, kIdentifier.data(), kIdentifier.size()) != 0)
        return fail("not a KTX 1.1 file");
    std::array<std::uint32_t, FieldCount> header{};
    for (std::uint32_t &field : header)
        if (!in.word(field))
            return fail("truncated header");
    if (header[Endianness] != kLittleEndian || header[GlType] != kHalfFloat || header[GlFormat] != kRgba ||
        header[Faces] != 6 || header[ArrayElements] != 0 || header[PixelDepth] != 0 ||
        header[PixelWidth] != header[PixelHeight] || header[MipLevels] == 0)
        return fail("not a little-endian cube map of RGBA half floats");
    const std::size_t side = header[PixelWidth];
    const std::size_t levels = header[MipLevels];
    // Because MipLevels is already known not to be zero, levels - 1 cannot wrap. The shifted value
    // is the smallest level's side, and every larger level is a power-of-two multiple of it. For
    // example, side 512 with 7 levels gives 8, which divides by 8; side 256 with 9 levels gives 1,
    // which does not. Factor 0 is rejected before the modulo.
    if (factor == 0 || (side >> (levels - 1)) % factor != 0)
        return fail("the smallest level does not divide by the factor");
    const char *keyValues = nullptr;
    if (!in.take(header[KeyValueBytes], keyValues))
        return fail("truncated key-value data");

    out.append(reinterpret_cast<const char *>(kIdentifier.data()), kIdentifier.size());
    // Only the width and height change: the level count and every other field are copied, so each
    // output level is side / factor shifted by its level.
    std::array<std::uint32_t, FieldCount> smaller = header;
    smaller[PixelWidth] = smaller[PixelHeight] = static_cast<std::uint32_t>(side / factor);
    for (std::uint32_t field : smaller)
        putWord(out, field);
    out.append(keyValues, header[KeyValueBytes]);

    for (std::size_t level = 0; level < levels; ++level) {
        const std::size_t levelSide = side >> level;
        const std::size_t faceBytes = levelSide * levelSide * kChannels * sizeof(qfloat16);
        std::uint32_t imageSize = 0;
        // For a cube map that is not an array, the image size word counts one face only, so it is
        // compared with a single face's bytes.
        if (!in.word(imageSize) || imageSize != faceBytes)
            return fail("level " + std::to_string(level) + " has an unexpected size");
        QByteArray faces;
        for (int face = 0; face < 6; ++face) {
            const char *data = nullptr;
            // Faces are stored padded to four bytes. For RGBA half floats, side² × 8 is already a
            // multiple of four, so the padding is zero.
            if (!in.take(padded(faceBytes), data))
                return fail("truncated level " + std::to_string(level));
            faces += shrinkFace(data, levelSide, factor);
        }
        putWord(out, static_cast<std::uint32_t>(faces.size() / 6)); // one face's size, padding-free for half RGBA
        out += faces;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        fail("usage: orbel-probeshrink <in.ktx> <out.ktx> <factor>");
        return 1;
    }
    QFile input(QFile::decodeName(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        fail(std::string("cannot read ") + argv[1]);
        return 1;
    }
    QByteArray out;
    // strtoul gives 0 for a factor that is not a number, and shrink rejects a factor of 0.
    if (!shrink(input.readAll(), std::strtoul(argv[3], nullptr, 10), out))
        return 1;
    QFile output(QFile::decodeName(argv[2]));
    // A short write counts as a failure, just like a failed open.
    if (!output.open(QIODevice::WriteOnly) || output.write(out) != out.size()) {
        fail(std::string("cannot write ") + argv[2]);
        return 1;
    }
    return 0;
}
