/*
 * Serialises a Model into glTF 2.0 binary bytes. writeGlb walks the node tree through
 * Writer::node, which writes each node's JSON entry. For a node with a mesh, it also appends
 * vertex and index data to one shared binary chunk, recording matching accessor and buffer-view
 * entries. writeGlb then assembles the top-level JSON with the materials, pads both chunks to four
 * bytes and puts the file and chunk headers in front. Numbers are rounded to float before they are
 * printed, so the text agrees with the binary data.
 */
#include "glb.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace ModelGen {
namespace {

constexpr std::uint32_t kArrayBuffer = 34962;
constexpr std::uint32_t kElementArrayBuffer = 34963;
constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;

// Rounds to float first, then prints nine significant digits, which is enough to give back the
// same float. This keeps the JSON values equal to the floats stored in the binary chunk.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(value)));
    return text;
}

std::string vec3(const Vec3 &v)
{
    std::string out = "[";
    for (int k = 0; k < 3; ++k) {
        out += number(v[k]);
        out += k < 2 ? "," : "]";
    }
    return out;
}

// Little-endian, lowest byte first: 2 becomes 02 00 00 00.
void putU32(std::string &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void putF32(std::string &out, double value)
{
    const float f = static_cast<float>(value);
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    putU32(out, bits);
}

// glTF chunk lengths must be multiples of four bytes. The JSON chunk is padded with spaces and the
// binary one with zeros.
void pad(std::string &out, char with)
{
    while (out.size() % 4 != 0)
        out.push_back(with);
}

// Collects the JSON arrays and the binary chunk while the node tree is walked.
class Writer {
public:
    // JSON arrays kept as comma-joined text without brackets, and the counts that give each next
    // entry its index.
    std::string nodes, meshes, accessors, views, bin;
    int nodeCount = 0, meshCount = 0, accessorCount = 0, viewCount = 0;

    // Writes the children before the node itself, so children get lower indices and the root gets
    // the highest: a root with two leaf children yields 0 and 1 for the children and 2 for the
    // root. A zero translation is left out, and mesh data is appended in the same post-order.
    int node(const Node &n)
    {
        std::vector<int> children;
        for (const Node &child : n.children)
            children.push_back(node(child));
        std::string json = "{\"name\":\"" + n.name + "\"";
        if (n.translation != Vec3{0, 0, 0})
            json += ",\"translation\":" + vec3(n.translation);
        if (n.mesh)
            json += ",\"mesh\":" + std::to_string(mesh(*n.mesh, n.material, n.name));
        if (!children.empty()) {
            json += ",\"children\":[";
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (i)
                    json += ",";
                json += std::to_string(children[i]);
            }
            json += "]";
        }
        json += "}";
        append(nodes, json);
        return nodeCount++;
    }

private:
    static void append(std::string &list, const std::string &item)
    {
        if (!list.empty())
            list += ",";
        list += item;
    }

    int view(std::size_t offset, std::size_t length, std::uint32_t target)
    {
        append(views, "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" +
                          std::to_string(length) + ",\"target\":" + std::to_string(target) + "}");
        return viewCount++;
    }

    // Stores 12 bytes per vector, so the binary chunk stays 4-byte aligned without padding. Only
    // positions ask for min and max, which glTF requires for POSITION accessors.
    int vectors(const std::vector<Vec3> &values, bool bounds)
    {
        const std::size_t offset = bin.size();
        Vec3 lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                std::numeric_limits<double>::max()};
        Vec3 hi{-lo[0], -lo[1], -lo[2]};
        for (const Vec3 &v : values) {
            for (int k = 0; k < 3; ++k) {
                // Bounds of the stored floats, as the validator recomputes them.
                const double stored = static_cast<float>(v[k]);
                putF32(bin, stored);
                lo[k] = std::min(lo[k], stored);
                hi[k] = std::max(hi[k], stored);
            }
        }
        const int v = view(offset, bin.size() - offset, kArrayBuffer);
        std::string json = "{\"bufferView\":" + std::to_string(v) + ",\"componentType\":" + std::to_string(kFloat) +
                           ",\"count\":" + std::to_string(values.size()) + ",\"type\":\"VEC3\"";
        if (bounds)
            json += ",\"min\":" + vec3(lo) + ",\"max\":" + vec3(hi);
        append(accessors, json + "}");
        return accessorCount++;
    }

    int indices(const std::vector<std::uint32_t> &values, std::size_t vertexCount)
    {
        // Indices use 16 bits when the mesh has at most 65535 vertices, so every index, at most
        // 65534, fits. The view is recorded before padding, so its length excludes the two zero
        // bytes that an odd count of 16-bit indices leaves.
        const bool narrow = vertexCount <= 0xffff;
        const std::size_t offset = bin.size();
        for (std::uint32_t i : values) {
            if (narrow) {
                bin.push_back(static_cast<char>(i & 0xff));
                bin.push_back(static_cast<char>(i >> 8));
            } else {
                putU32(bin, i);
            }
        }
        const int v = view(offset, bin.size() - offset, kElementArrayBuffer);
        pad(bin, '\0');
        append(accessors, "{\"bufferView\":" + std::to_string(v) + ",\"componentType\":" +
                              std::to_string(narrow ? kUnsignedShort : kUnsignedInt) + ",\"count\":" +
                              std::to_string(values.size()) + ",\"type\":\"SCALAR\"}");
        return accessorCount++;
    }

    // One primitive per mesh. Positions, normals and indices each become an accessor and a view,
    // in that order, in the shared binary chunk.
    int mesh(const Mesh &m, int material, const std::string &name)
    {
        const int position = vectors(m.positions, true);
        const int normal = vectors(m.normals, false);
        const int index = indices(m.indices, m.positions.size());
        append(meshes, "{\"name\":\"" + name + "\",\"primitives\":[{\"attributes\":{\"POSITION\":" +
                           std::to_string(position) + ",\"NORMAL\":" + std::to_string(normal) + "},\"indices\":" +
                           std::to_string(index) + ",\"material\":" + std::to_string(material) + "}]}");
        return meshCount++;
    }
};

} // namespace

std::string writeGlb(const Model &model)
{
    Writer w;
    // The tree is walked first so that every mesh's data is in w.bin before the buffer's
    // byteLength is written.
    const int root = w.node(model.root);
    std::string materials;
    for (const Material &m : model.materials) {
        materials += (materials.empty() ? "" : ",");
        materials += "{\"name\":\"" + m.name + "\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" +
                     number(m.baseColor[0]) + "," + number(m.baseColor[1]) + "," + number(m.baseColor[2]) +
                     ",1],\"metallicFactor\":" + number(m.metallic) + ",\"roughnessFactor\":" +
                     number(m.roughness) + "}}";
    }
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"orbel-modelgen\"},\"scene\":0,"
                       "\"scenes\":[{\"nodes\":[" + std::to_string(root) + "]}],\"nodes\":[" + w.nodes +
                       "],\"meshes\":[" + w.meshes + "],\"materials\":[" + materials + "],\"accessors\":[" +
                       w.accessors + "],\"bufferViews\":[" + w.views + "],\"buffers\":[{\"byteLength\":" +
                       std::to_string(w.bin.size()) + "}]}";
    // Padding with spaces keeps the chunk valid JSON, since parsers skip trailing whitespace.
    pad(json, ' ');
    std::string bin = w.bin;
    pad(bin, '\0');

    std::string out;
    putU32(out, 0x46546C67); // "glTF"
    putU32(out, 2);
    // Total length is the 12-byte file header plus two chunks, each with an 8-byte header and a
    // body. For example, 100 bytes of JSON and 400 of binary give 528.
    putU32(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    putU32(out, static_cast<std::uint32_t>(json.size()));
    putU32(out, 0x4E4F534A); // "JSON"
    out += json;
    putU32(out, static_cast<std::uint32_t>(bin.size()));
    putU32(out, 0x004E4942); // "BIN\0"
    out += bin;
    return out;
}

} // namespace ModelGen
