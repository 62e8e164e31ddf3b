/*
 * Parses a .glb byte string into a Scene. readGlb checks the file header and the first chunk's
 * header, parses that chunk as JSON, and builds one Node per "nodes" entry in file order, so the
 * indices in children, parent and roots are the file's own. A node's local matrix is its
 * sixteen-number "matrix" or, when that is absent, trs() of its translation, rotation and scale.
 * Its box comes from meshBounds. Exceptions from the JSON library, including out-of-range at()
 * lookups, are caught and reported like any other failure.
 */
#include "gltfscene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>

namespace Gltf {
namespace {

// Reads four bytes at `at` as a little-endian unsigned integer, starting from the highest byte:
// bytes 02 00 00 00 give 2. The caller must make sure at + 4 stays within the bytes.
std::uint32_t readU32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

Vec3 vec3(const nlohmann::json &value)
{
    if (!value.is_array() || value.size() != 3)
        throw std::runtime_error("a vector of three numbers was expected");
    return {value[0].get<double>(), value[1].get<double>(), value[2].get<double>()};
}

// T * R * S from translation, rotation (x, y, z, w quaternion) and scale.
Matrix trs(const nlohmann::json &node)
{
    const Vec3 t = node.contains("translation") ? vec3(node["translation"]) : Vec3{0, 0, 0};
    const Vec3 s = node.contains("scale") ? vec3(node["scale"]) : Vec3{1, 1, 1};
    double x = 0, y = 0, z = 0, w = 1;
    if (node.contains("rotation")) {
        const auto &r = node["rotation"];
        if (!r.is_array() || r.size() != 4)
            throw std::runtime_error("a rotation of four numbers was expected");
        x = r[0].get<double>(), y = r[1].get<double>(), z = r[2].get<double>(), w = r[3].get<double>();
    }
    const Matrix rotation{1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),     0,
                          2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),     0,
                          2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y), 0,
                          0,                       0,                       0,                       1};
    Matrix m = rotation;
    // Scaling each of the first three columns by its own scale component gives R * S. Writing the
    // translation into the fourth column afterwards makes it T * R * S. With no rotation, scale
    // (2, 1, 1) and translation (5, 0, 0), m[0] becomes 2 and m[12] becomes 5, and a missing part
    // falls back to its identity value.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m[column * 4 + row] *= s[column];
    m[12] = t[0], m[13] = t[1], m[14] = t[2];
    return m;
}

// Unions the POSITION accessors' min and max per axis over all the mesh's primitives. Primitives
// without POSITION are skipped, and a node with no mesh, or with no such primitive, gets no box.
std::optional<Box> meshBounds(const nlohmann::json &doc, const nlohmann::json &node)
{
    if (!node.contains("mesh"))
        return std::nullopt;
    const auto &mesh = doc.at("meshes").at(node["mesh"].get<std::size_t>());
    std::optional<Box> box;
    for (const auto &primitive : mesh.at("primitives")) {
        const auto &attributes = primitive.at("attributes");
        if (!attributes.contains("POSITION"))
            continue;
        const auto &accessor = doc.at("accessors").at(attributes["POSITION"].get<std::size_t>());
        const Box b{vec3(accessor.at("min")), vec3(accessor.at("max"))};
        if (!box) {
            box = b;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            box->min[k] = std::min(box->min[k], b.min[k]);
            box->max[k] = std::max(box->max[k], b.max[k]);
        }
    }
    return box;
}

} // namespace

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Column-major product a * b: entry (row, column) sums a's row times b's column. So
// multiply(parent, local) maps a point by local first and then by parent.
Matrix multiply(const Matrix &a, const Matrix &b)
{
    Matrix m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return m;
}

Vec3 transformPoint(const Matrix &m, const Vec3 &p)
{
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

std::optional<Scene> readGlb(std::string_view bytes, std::string *error)
{
    auto fail = [&](const std::string &why) -> std::optional<Scene> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Needs at least the 12-byte file header and the first chunk's 8-byte header. The magic word
    // and version 2 are checked; the total length at offset 8 is not.
    if (bytes.size() < 20 || readU32(bytes, 0) != 0x46546C67 || readU32(bytes, 4) != 2)
        return fail("not a glTF 2.0 binary");
    const std::uint32_t jsonLength = readU32(bytes, 12);
    // The first chunk must be JSON and fit in the bytes after offset 20. Subtracting 20 cannot
    // wrap, because the size is known to be at least 20 here. A binary chunk after it is never
    // read.
    if (readU32(bytes, 16) != 0x4E4F534A || jsonLength > bytes.size() - 20)
        return fail("the JSON chunk is missing or cut short");
    try {
        const auto doc = nlohmann::json::parse(bytes.substr(20, jsonLength));
        Scene scene;
        const auto &nodes = doc.value("nodes", nlohmann::json::array());
        for (const auto &n : nodes) {
            Node node;
            if (const auto name = n.find("name"); name != n.end() && name->is_string())
                node.name = name->get_ref<const std::string &>();
            if (n.contains("matrix")) {
                const auto &m = n["matrix"];
                if (!m.is_array() || m.size() != 16)
                    return fail("a node matrix needs sixteen numbers");
                for (std::size_t i = 0; i < 16; ++i)
                    node.local[i] = m[i].get<double>();
            } else {
                node.local = trs(n);
            }
            for (const auto &child : n.value("children", nlohmann::json::array()))
                node.children.push_back(child.get<int>());
            node.mesh = meshBounds(doc, n);
            scene.nodes.push_back(std::move(node));
        }
        // Parent links are set only once every node exists, so a child may be listed before its
        // own node. A node named as a child twice, or as its own child, fails.
        const int count = static_cast<int>(scene.nodes.size());
        for (int i = 0; i < count; ++i) {
            for (int child : scene.nodes[static_cast<std::size_t>(i)].children) {
                if (child < 0 || child >= count || scene.nodes[static_cast<std::size_t>(child)].parent != -1 || child == i)
                    return fail("the node tree is not a tree");
                scene.nodes[static_cast<std::size_t>(child)].parent = i;
            }
        }
        // Roots come from the scene named by "scene", or scene 0. Without a "scenes" array the
        // roots stay empty, and each root found must have no parent.
        const std::size_t sceneIndex = doc.value("scene", 0);
        if (doc.contains("scenes")) {
            for (const auto &root : doc["scenes"].at(sceneIndex).value("nodes", nlohmann::json::array())) {
                const int r = root.get<int>();
                if (r < 0 || r >= count || scene.nodes[static_cast<std::size_t>(r)].parent != -1)
                    return fail("a scene root is not a root node");
                scene.roots.push_back(r);
            }
        }
        return scene;
    } catch (const std::exception &e) {
        return fail(e.what());
    }
}

} // namespace Gltf
