#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::Transform;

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
    child.SetPosition({10, 0, -4});
    ExpectVecNear(child.localPosition(), {2, 0, 0});  // world -z is local +x after a yaw of 90
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& a = scene().CreateObject("a").transform();
    a.SetPosition({5, 0, 0});
    Transform& item = scene().CreateObject("item").transform();
    item.SetPosition({1, 2, 3});

    item.SetParent(&a, true);
    ExpectVecNear(item.position(), {1, 2, 3});
    ExpectVecNear(item.localPosition(), {-4, 2, 3});

    item.SetParent(nullptr, true);
    item.SetLocalPosition({1, 0, 0});
    item.SetParent(&a, false);
    ExpectVecNear(item.localPosition(), {1, 0, 0});
    ExpectVecNear(item.position(), {6, 0, 0});
}

TEST_F(TransformTest, ParentInsideOwnSubtreeIsRefused) {
    testsupport::LogCapture log;
    Transform& a = scene().CreateObject("a").transform();
    Transform& b = scene().CreateObject("b", &a).transform();
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& eye = scene().CreateObject("eye").transform();
    eye.SetPosition({0, 0, 0});
    eye.LookAt({3, 0, 4});
    ExpectVecNear(eye.forward(), {0.6f, 0, 0.8f});
    ExpectVecNear(eye.up(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 angles[] = {{0, 0, 0}, {30, 45, 60}, {0, 270, 0}, {350, 10, 5}};
    for (const auto& a : angles) ExpectVecNear(platform::EulerAngles(platform::Euler(a)), a);
}

TEST_F(TransformTest, DeactivatingAParentDeactivatesTheChildInTheHierarchy) {
    platform::GameObject& parent = scene().CreateObject("parent");
    platform::GameObject& child = scene().CreateObject("child", &parent.transform());
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
}

}  // namespace
