/*
 * Tests transforms in a hierarchy: world poses through parents, reparenting, look-at, Euler angles
 * and activity. The single tests compare hand-worked numbers within a small tolerance. The
 * table-driven part takes a different way: it applies one write to a chain whose matrices have
 * already been read and to a newly built twin, then requires both to agree bit for bit. The scene
 * comes from the fixture, which loads an empty one before each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::Transform;

// The tolerance absorbs the float rounding that rotations bring in; it is per component, so a
// failure names the axis.
void ExpectVecNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParentChain) {
    Transform& parent = scene().CreateObject("parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(platform::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = scene().CreateObject("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) into +x; the parent's scale doubles the offset.
    ExpectVecNear(child.position(), {12, 0, 0});
    ExpectVecNear(child.forward(), {1, 0, 0});
    // The offset from the parent is (0, 0, -4) in the world; undoing the yaw gives (4, 0, 0) and
    // undoing the scale of 2 gives (2, 0, 0).
    child.SetPosition({10, 0, -4});
    ExpectVecNear(child.localPosition(), {2, 0, 0});  // world -z is local +x after a yaw of 90
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& a = scene().CreateObject("a").transform();
    a.SetPosition({5, 0, 0});
    Transform& item = scene().CreateObject("item").transform();
    item.SetPosition({1, 2, 3});

    // With true the world position stays and the local one is worked out again: x becomes 1 - 5 =
    // -4.
    item.SetParent(&a, true);
    ExpectVecNear(item.position(), {1, 2, 3});
    ExpectVecNear(item.localPosition(), {-4, 2, 3});

    item.SetParent(nullptr, true);
    item.SetLocalPosition({1, 0, 0});
    // With false the local position stays and the world one follows the new parent: x becomes 5 +
    // 1 = 6.
    item.SetParent(&a, false);
    ExpectVecNear(item.localPosition(), {1, 0, 0});
    ExpectVecNear(item.position(), {6, 0, 0});
}

TEST_F(TransformTest, ParentInsideOwnSubtreeIsRefused) {
    testsupport::LogCapture log;
    Transform& a = scene().CreateObject("a").transform();
    Transform& b = scene().CreateObject("b", &a).transform();
    // b is already a child of a, so accepting this would close a loop that a walk up the parents
    // could never leave. The refusal leaves a without a parent and logs one line.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& eye = scene().CreateObject("eye").transform();
    eye.SetPosition({0, 0, 0});
    eye.LookAt({3, 0, 4});
    // The target is 5 away (3, 4, 5 triangle), so the unit direction is 3/5 and 4/5.
    ExpectVecNear(eye.forward(), {0.6f, 0, 0.8f});
    ExpectVecNear(eye.up(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 angles[] = {{0, 0, 0}, {30, 45, 60}, {0, 270, 0}, {350, 10, 5}};
    // The comparison is direct, so angles must come back between 0 and 360: 270 may not return as
    // -90, nor 350 as -10, although they mean the same turn.
    for (const auto& a : angles) ExpectVecNear(platform::EulerAngles(platform::Euler(a)), a);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesTheChildInTheHierarchy) {
    platform::GameObject& parent = scene().CreateObject("parent");
    platform::GameObject& child = scene().CreateObject("child", &parent.transform());
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Find still reaches a child that is inactive in the hierarchy.
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
}

// The world pose is kept between reads; every write anywhere along the
// chain of parents must show in the next read, exactly as a pose worked out
// afresh (an object of the same chain built from scratch).
struct ChainWrite {
    const char* name;
    // Takes the transforms by role rather than capturing them, so the same write can be applied to
    // two separate chains.
    std::function<void(Transform& top, Transform& middle, Transform& leaf, Transform& other)> write;
    // False for a write meant to leave the leaf's world pose alone; it switches off the final
    // check that something changed.
    bool movesTheLeaf = true;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const ChainWrite& c, std::ostream* out) { *out << c.name; }

class TransformChainWriteTest : public TransformTest, public ::testing::WithParamInterface<ChainWrite> {};

TEST_P(TransformChainWriteTest, AKeptWorldPoseFollowsEveryWriteAlongTheChain) {
    // Builds top, middle and leaf as a chain plus an unrelated fourth transform, in the order of
    // the parameters of write. Both calls must set identical values, or the exact comparison below
    // means nothing.
    const auto build = [this](const char* prefix) {
        std::array<Transform*, 4> chain{};
        chain[0] = &scene().CreateObject(std::string(prefix) + "top").transform();
        chain[1] = &scene().CreateObject(std::string(prefix) + "middle", chain[0]).transform();
        chain[2] = &scene().CreateObject(std::string(prefix) + "leaf", chain[1]).transform();
        chain[3] = &scene().CreateObject(std::string(prefix) + "other").transform();
        chain[0]->SetPosition({1, 2, 3});
        chain[0]->SetRotation(platform::Euler(0, 30, 0));
        chain[1]->SetLocalPosition({0, 0, 2});
        chain[1]->SetLocalScale({2, 1, 2});
        chain[2]->SetLocalPosition({1, 0, 0});
        chain[3]->SetPosition({-5, 0, 4});
        chain[3]->SetRotation(platform::Euler(0, -60, 0));
        return chain;
    };
    const std::array<Transform*, 4> kept = build("kept ");
    // Read (and so kept) before the write.
    const glm::mat4 before = kept[2]->localToWorldMatrix();
    (void)kept[1]->localToWorldMatrix();
    GetParam().write(*kept[0], *kept[1], *kept[2], *kept[3]);

    const std::array<Transform*, 4> fresh = build("fresh ");
    GetParam().write(*fresh[0], *fresh[1], *fresh[2], *fresh[3]);
    // The fourth transform is left out because the rows use it only as a new parent.
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::mat4 expected = fresh[i]->localToWorldMatrix();
        const glm::mat4 actual = kept[i]->localToWorldMatrix();
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                // Exact equality is fair here because both chains run the same arithmetic on the
                // same inputs; a tolerance could hide a slightly stale pose.
                EXPECT_EQ(actual[column][row], expected[column][row]) << "transform " << i << " [" << column << "][" << row << "]";
            }
        }
        EXPECT_EQ(kept[i]->position(), fresh[i]->position()) << "transform " << i;
    }
    // Without this a write that did nothing would pass, since both chains would still agree.
    if (GetParam().movesTheLeaf) EXPECT_NE(kept[2]->localToWorldMatrix(), before) << "the write moves or turns the leaf";
}

// The detaching row is the one marked false, as it should leave the leaf in place. In the look-at
// row the order counts: the direction is taken from the leaf's old position, and only then is the
// leaf moved.
const ChainWrite kChainWrites[] = {
    {"TopMoved", [](Transform& top, Transform&, Transform&, Transform&) { top.SetPosition({4, 0, -1}); }},
    {"TopTurned", [](Transform& top, Transform&, Transform&, Transform&) { top.SetLocalRotation(platform::Euler(10, 80, 0)); }},
    {"TopRotatedBy", [](Transform& top, Transform&, Transform&, Transform&) { top.Rotate({0, 45, 0}); }},
    {"MiddleScaled", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalScale({0.5f, 3, 1}); }},
    {"MiddleTurnedByEuler", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetLocalEulerAngles({0, 90, 0}); }},
    {"MiddleMovedToAnotherParent",
     [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, false); }},
    {"MiddleDetachedKeepingItsPlace", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetParent(nullptr); }, false},
    {"LeafPlacedInTheWorld", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetPosition({7, 1, 7}); }},
    {"LeafTurnedInTheWorld", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetRotation(platform::Euler(0, 15, 0)); }},
    {"LeafMovedUnderTheTop", [](Transform& top, Transform&, Transform& leaf, Transform&) { leaf.SetParent(&top, false); }},
    {"LeafLookingAtAPoint", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.LookAt({0, 0, 20}); leaf.SetLocalPosition({0, 1, 0}); }},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, TransformChainWriteTest, ::testing::ValuesIn(kChainWrites),
                         [](const ::testing::TestParamInfo<ChainWrite>& info) { return info.param.name; });

}  // namespace
