// orbel-scenefix <model.glb> <scene.qml>: mends the QML scene that balsam
// made from one of our models, in place.
// - balsam gives each node an id (its glTF name lower-cased) but no
//   objectName, and ids cannot be reached from outside the component: every
//   named node gets its glTF name as objectName, so the application can find
//   "Shell" and hide "Charger".
// - balsam copies glTF's linear base colour factors into colour texts, which
//   Qt reads as sRGB: each base colour is encoded to sRGB, so the model shows
//   the colours its file holds.

#include "resources/gltf/gltfscene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::optional<std::string> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int toSrgb(int linearByte)
{
    const double l = linearByte / 255.0;
    const double s = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(s * 255)), 0, 255);
}

std::string srgbColour(const std::string &argb)
{
    char out[10];
    const int a = std::stoi(argb.substr(0, 2), nullptr, 16);
    const int r = std::stoi(argb.substr(2, 2), nullptr, 16);
    const int g = std::stoi(argb.substr(4, 2), nullptr, 16);
    const int b = std::stoi(argb.substr(6, 2), nullptr, 16);
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x", a, toSrgb(r), toSrgb(g), toSrgb(b));
    return out;
}

// A scene line split around the part that gets mended.
struct LineParts {
    std::string before, value, after;
};

std::size_t indentOf(const std::string &line)
{
    std::size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    return i;
}

// `<indent>baseColor: "#aarrggbb"<rest>`: before is up to the '#', value the eight digits.
std::optional<LineParts> colourLine(const std::string &line)
{
    static const std::string key = "baseColor: \"#";
    const std::size_t start = indentOf(line);
    if (line.compare(start, key.size(), key) != 0)
        return std::nullopt;
    const std::size_t digits = start + key.size();
    if (line.size() < digits + 9 || line[digits + 8] != '"')
        return std::nullopt;
    for (std::size_t i = digits; i < digits + 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i])))
            return std::nullopt;
    return LineParts{line.substr(0, digits), line.substr(digits, 8), line.substr(digits + 8)};
}

// `<indent>id: <word>` with nothing after it but spaces: before is the indent, value the id.
std::optional<LineParts> idLine(const std::string &line)
{
    static const std::string key = "id: ";
    const std::size_t start = indentOf(line);
    if (line.compare(start, key.size(), key) != 0)
        return std::nullopt;
    std::size_t end = start + key.size();
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
        ++end;
    if (end == start + key.size() || indentOf(line.substr(end)) != line.size() - end)
        return std::nullopt;
    return LineParts{line.substr(0, start), line.substr(start + key.size(), end - start - key.size()), {}};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbel-scenefix <model.glb> <scene.qml>\n");
        return 2;
    }
    const auto glb = readFile(argv[1]);
    const auto qml = readFile(argv[2]);
    std::string error;
    const auto scene = glb ? Gltf::readGlb(*glb, &error) : std::nullopt;
    if (!scene || !qml) {
        std::fprintf(stderr, "orbel-scenefix: cannot read %s: %s\n", scene ? argv[2] : argv[1],
                     error.empty() ? "unreadable file" : error.c_str());
        return 1;
    }
    std::map<std::string, std::string> names; // balsam's id -> glTF name
    for (const Gltf::Node &node : scene->nodes) {
        std::string id = node.name;
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
        names.emplace(id, node.name);
    }

    std::istringstream lines(*qml);
    std::string out, line;
    while (std::getline(lines, line)) {
        if (const auto colour = colourLine(line)) {
            out += colour->before + srgbColour(colour->value) + colour->after + "\n";
            continue;
        }
        out += line + "\n";
        if (const auto id = idLine(line)) {
            if (const auto found = names.find(id->value); found != names.end())
                out += id->before + "objectName: \"" + found->second + "\"\n";
        }
    }
    std::ofstream write(argv[2], std::ios::binary | std::ios::trunc);
    write << out;
    write.close();
    if (!write) {
        std::fprintf(stderr, "orbel-scenefix: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
