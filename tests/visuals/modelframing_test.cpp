/*
 * Checks ModelFraming: the per-device framing table and its default, and the placement that scales
 * and centres a glTF scene on a focus node or on the whole model. It also covers boxes computed
 * through node transforms and the refusal of input that is not a GLB. The data tests read the real
 * .glb files from the build tree. They apply each returned placement to boxes as the model node
 * would be scaled and moved.
 */
#include "views/visuals/modelframing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

Gltf::Scene readModel(const std::string &name)
{
    // The file is read whole in binary mode. A missing file gives empty bytes, so readGlb fails
    // and its message is reported.
    std::ifstream in(std::string(ORBEL_BINARY_DIR) + "/resources/models/" + name + ".glb", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto scene = Gltf::readGlb(bytes.str(), &error);
    EXPECT_TRUE(scene) << error;
    return scene.value_or(Gltf::Scene{});
}

// The longest edge of an axis-aligned box.
double largestSide(const Gltf::Box &b)
{
    return std::max({b.max[0] - b.min[0], b.max[1] - b.min[1], b.max[2] - b.min[2]});
}

// Where the placement puts a box: scaled and moved like the model node.
Gltf::Box placed(const Gltf::Box &b, const ModelFraming::Placement &p)
{
    Gltf::Box out;
    for (int k = 0; k < 3; ++k) {
        out.min[k] = b.min[k] * p.scale + p.position[k];
        out.max[k] = b.max[k] * p.scale + p.position[k];
    }
    return out;
}

TEST(ModelFramingTable, RowsAndTheDefault)
{
    // The ring focuses on Shell and hides Charger. An unknown device gets no focus, hides nothing,
    // and uses tilt 0.3 and zoom 1.
    const auto ring = ModelFraming::framing("ring");
    EXPECT_EQ(ring.focus, "Shell");
    EXPECT_EQ(ring.hide, std::vector<std::string>{"Charger"});
    EXPECT_FLOAT_EQ(ring.tilt, 0.85f);
    EXPECT_FLOAT_EQ(ring.zoom, 0.62f);
    EXPECT_FLOAT_EQ(ModelFraming::framing("shoe").tilt, 0.32f);
    EXPECT_FLOAT_EQ(ModelFraming::framing("belt").zoom, 1.05f);
    const auto other = ModelFraming::framing("watch");
    EXPECT_FALSE(other.focus);
    EXPECT_TRUE(other.hide.empty());
    EXPECT_FLOAT_EQ(other.tilt, 0.3f);
    EXPECT_FLOAT_EQ(other.zoom, 1.0f);
}

TEST(ModelFramingData, TheRingIsFramedByItsShellAlone)
{
    const Gltf::Scene ring = readModel("ring");
    const int shell = ModelFraming::find(ring, "Shell");
    ASSERT_GE(shell, 0);
    ASSERT_GE(ModelFraming::find(ring, "Charger"), 0);
    // Framing Shell makes its largest side 1.5 × zoom (0.93) and puts its centre, min + max, at
    // the origin on all three axes.
    const auto placement = ModelFraming::place(ring, ModelFraming::framing("ring"));
    ASSERT_TRUE(placement);
    const Gltf::Box shellBox = placed(*ModelFraming::box(ring, shell, -1), *placement);
    EXPECT_NEAR(largestSide(shellBox), 1.5 * 0.62, 1e-6);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(shellBox.min[k] + shellBox.max[k], 0, 1e-6);
    // The charger sits below the ring, outside the framed box.
    const Gltf::Box chargerBox = placed(*ModelFraming::box(ring, ModelFraming::find(ring, "Charger"), -1), *placement);
    // The charger reaches lower in y than the framed shell.
    EXPECT_LT(chargerBox.min[1], shellBox.min[1]);
}

TEST(ModelFramingData, WholeModelsAreCentredAtTheirSize)
{
    for (const char *name : {"shoe", "belt"}) {
        SCOPED_TRACE(name);
        const Gltf::Scene scene = readModel(name);
        const auto framing = ModelFraming::framing(name);
        const auto placement = ModelFraming::place(scene, framing);
        ASSERT_TRUE(placement);
        // Without a focus, the whole first root is framed to 1.5 × zoom.
        const Gltf::Box whole = placed(*ModelFraming::box(scene, scene.roots.at(0), -1), *placement);
        EXPECT_NEAR(largestSide(whole), 1.5 * static_cast<double>(framing.zoom), 1e-6);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(whole.min[k] + whole.max[k], 0, 1e-6);
    }
}

TEST(ModelFramingData, BoxesFollowNodeTransforms)
{
    // A parent moved by (1, 0, 0) and turned a quarter about z, holding a
    // child moved by (0, 2, 0) whose mesh is the unit cube around its origin.
    Gltf::Scene scene;
    Gltf::Node parent;
    parent.local = Gltf::identity();
    const double c = 0, s = 1; // a quarter turn
    // The matrix is column-major: the first column (c, s) sends x to y, the second (−s, c) sends y
    // to −x, and the last column holds the move (1, 0, 0).
    parent.local = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    parent.children = {1};
    Gltf::Node child;
    child.local = Gltf::identity();
    child.local[13] = 2;
    child.mesh = Gltf::Box{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    child.parent = 0;
    scene.nodes = {parent, child};
    scene.roots = {0};
    // In the parent's space the child is only moved up by 2, so its bottom sits at 2 − 0.5.
    const auto inParent = ModelFraming::box(scene, 1, 0);
    ASSERT_TRUE(inParent);
    EXPECT_NEAR(inParent->min[1], 1.5, 1e-9);
    // In the roots' space the child's origin (0, 2, 0) turns to (−2, 0, 0) and then moves to (−1,
    // 0, 0), so x spans −1.5..−0.5.
    const auto inRoots = ModelFraming::box(scene, 1, -1);
    ASSERT_TRUE(inRoots);
    // The quarter turn carries +y to -x: the child lands around (-1, 0, 0).
    EXPECT_NEAR(inRoots->min[0], -1.5, 1e-9);
    EXPECT_NEAR(inRoots->max[0], -0.5, 1e-9);
    EXPECT_NEAR(inRoots->min[1], -0.5, 1e-9);
    // Its own box in its own space is untouched.
    EXPECT_NEAR(ModelFraming::box(scene, 1, 1)->max[1], 0.5, 1e-9);
    // A space that is not above the node gives nothing.
    EXPECT_FALSE(ModelFraming::box(scene, 0, 1));
}

TEST(ModelFramingData, AFlatBoxIsScaledWithoutDividingByZero)
{
    // The box has no size, so its size is taken as 0.0001. At zoom 1 that gives a scale of 1.5 /
    // 0.0001, and the position brings the point at 2 to the origin.
    const auto p = ModelFraming::place(Gltf::Box{{2, 2, 2}, {2, 2, 2}}, 1.0);
    EXPECT_DOUBLE_EQ(p.scale, 1.5 / 0.0001);
    EXPECT_DOUBLE_EQ(p.position[0], -2 * p.scale);
}

TEST(ModelFramingData, AFocusThatIsMissingFramesTheWholeModel)
{
    const Gltf::Scene ring = readModel("ring");
    ModelFraming::Framing f = ModelFraming::framing("ring");
    // An unknown focus name falls back to framing the whole model, still at the ring's zoom.
    f.focus = "Nothing";
    const auto placement = ModelFraming::place(ring, f);
    ASSERT_TRUE(placement);
    const Gltf::Box whole = placed(*ModelFraming::box(ring, ring.roots.at(0), -1), *placement);
    EXPECT_NEAR(largestSide(whole), 1.5 * 0.62, 1e-6);
}

TEST(GltfReading, RefusesWhatIsNotAGlb)
{
    std::string error;
    // Refused inputs: empty input, 64 bytes that are not a GLB, and 20 bytes that begin with glTF
    // but hold no complete file. Each failure leaves a message in error.
    EXPECT_FALSE(Gltf::readGlb("", &error));
    EXPECT_FALSE(Gltf::readGlb(std::string(64, 'x'), &error));
    std::string cut = "glTF";
    cut += std::string("\x02\0\0\0\x40\0\0\0\xff\0\0\0JSON", 16);
    EXPECT_FALSE(Gltf::readGlb(cut, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
