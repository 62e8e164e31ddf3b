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
#include <map>
#include <regex>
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

    const std::regex idLine(R"(^(\s*)id: (\w+)\s*$)");
    const std::regex colourLine(R"(^(\s*baseColor: "#)([0-9a-fA-F]{8})(".*)$)");
    std::istringstream lines(*qml);
    std::string out, line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, colourLine)) {
            out += m[1].str() + srgbColour(m[2].str()) + m[3].str() + "\n";
            continue;
        }
        out += line + "\n";
        if (std::regex_match(line, m, idLine)) {
            if (const auto found = names.find(m[2].str()); found != names.end())
                out += m[1].str() + "objectName: \"" + found->second + "\"\n";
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
