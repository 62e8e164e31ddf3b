#include "app/cli/vectorscli.h"

#include "device/qm.h"
#include "device/qmcodec.h"
#include "device/qmjson.h"
#include "support/hextext.h"
#include "support/jsonnumber.h"
#include "support/jsonread.h"
#include "support/linetext.h"
#include "support/safefile.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

namespace VectorsCLI {

namespace {

using nlohmann::json;

// The one vector a one-bit change is tried on: the first whose "length" is above 6.
constexpr std::int64_t oneBitMinLength = 6;
constexpr std::size_t flippedByte = 4;
constexpr std::int64_t opticalSequence = 9;

std::string textOr(const json &vector, const char *key, std::string fallback)
{
    const auto found = vector.find(key);
    return found != vector.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// An "optical" holding anything but texts counts as absent.
std::vector<std::string> texts(const json &vector, const char *key)
{
    const auto found = vector.find(key);
    if (found == vector.end() || !found->is_array())
        return {};
    std::vector<std::string> list;
    for (const json &item : *found) {
        if (!item.is_string())
            return {};
        list.push_back(item.get<std::string>());
    }
    return list;
}

std::string listText(const std::vector<std::string> &list)
{
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += '"' + LineText::escaped(list[i]) + '"';
    }
    return text + "]";
}

// Two digits a byte, a final single digit a byte of its own; nothing when any
// character is not a hexadecimal digit.
std::optional<Qm::Bytes> strictHex(std::string_view text)
{
    Qm::Bytes bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < std::min(i + 2, text.size()); ++j) {
            const int digit = HexText::digit(text[j]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// One vector: its entry is printed, the result says whether it passed.
bool checkVector(const json &vector, std::ostream &out)
{
    // Texts of the file are escaped: none may start a line of its own.
    const std::string name = LineText::escaped(textOr(vector, "name", "?"));
    const std::string expectedHex = textOr(vector, "hex", "");
    const std::vector<std::string> expectedFrames = texts(vector, "optical");
    const Qm::Device *device = Qm::device(textOr(vector, "device", ""));
    const std::int64_t target = device ? device->id : -1;
    const auto programJson = vector.find("program");
    const Program program = Qm::program(programJson != vector.end() && programJson->is_object()
                                            ? *programJson
                                            : json::object());

    Qm::Bytes bytes;
    Qm::Bytes again;
    std::vector<std::string> frames;
    try {
        bytes = Qm::encode(program);
        again = Qm::encode(Qm::decode(bytes));
        for (const Qm::Bytes &frame : Qm::opticalChunks(bytes, target, opticalSequence))
            frames.push_back(Qm::hex(frame));
    } catch (const Qm::Bad &bad) {
        out << "NG " << name << ' ' << LineText::escaped(bad.message()) << '\n';
        return false;
    }

    const std::string hex = Qm::hex(bytes);
    const bool passed = hex == expectedHex && again == bytes && frames == expectedFrames;
    out << (passed ? "OK " : "NG ") << name << ' ' << bytes.size() << " バイト " << hex;
    if (!passed)
        out << "\n   正解 " << LineText::escaped(expectedHex) << "\n   区切り " << listText(frames) << " / "
            << listText(expectedFrames);
    out << '\n';
    return passed;
}

// The one-bit check on the first vector long enough for it; nothing to report
// (nullopt) without such a vector or without a "hex" text.
std::optional<bool> checkOneBit(const json &vectors)
{
    for (const json &vector : vectors) {
        const auto length = vector.find("length");
        if (length == vector.end())
            continue;
        const auto value = JsonNumber::strictInt(*length);
        if (!value || *value <= oneBitMinLength)
            continue;
        const auto hex = vector.find("hex");
        if (hex == vector.end() || !hex->is_string())
            return std::nullopt;
        // A "hex" that is no hexadecimal text, or too short to hold the byte
        // to change, fails the check instead of passing it unseen.
        std::optional<Qm::Bytes> bytes = strictHex(hex->get<std::string>());
        if (!bytes || bytes->size() <= flippedByte)
            return false;
        (*bytes)[flippedByte] ^= 1;
        try {
            Qm::decode(*bytes);
            return false;
        } catch (const Qm::Bad &) {
            return true;
        }
    }
    return std::nullopt;
}

} // namespace

std::string defaultPath() { return QDir::homePath().toStdString() + "/work/qmos/spec/vectors.json"; }

int check(const std::optional<std::string> &path, std::ostream &out)
{
    const std::string file = path.value_or(defaultPath());
    const std::optional<std::string> text = SafeFile::read(file);
    json root = JsonRead::parse(text.value_or("")).value_or(json());
    const auto vectors = root.is_object() ? root.find("vectors") : root.end();
    bool readable = text && root.is_object() && vectors != root.end() && vectors->is_array();
    if (readable)
        for (const json &vector : *vectors)
            readable = readable && vector.is_object();
    if (!readable) {
        out << "NG vectors.json が読めません: " << LineText::escaped(file) << '\n';
        return 1;
    }

    std::size_t failures = 0;
    for (const json &vector : *vectors)
        if (!checkVector(vector, out))
            ++failures;
    if (const std::optional<bool> oneBit = checkOneBit(*vectors)) {
        out << (*oneBit ? "OK" : "NG") << " 1 ビット変えたら CRC で読まない\n";
        if (!*oneBit)
            ++failures;
    }

    if (failures > 0) {
        out << failures << " 件 NG\n";
        return 1;
    }
    out << "全部合格 (" << vectors->size() << " 件)\n";
    return 0;
}

} // namespace VectorsCLI
