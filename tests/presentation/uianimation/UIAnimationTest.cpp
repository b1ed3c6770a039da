/*
 * Steps interface animations frame by frame and compares the angle on screen with the one worked
 * out from speed and time. The tests first cover the shared protocol, in which the first frame
 * decides whether an animation starts and Play and Stop switch it afterwards. Then come the
 * endless spin, the wobble between two limits, and the composite that passes Play and Stop to the
 * animations below it. Objects are built inactive, given their fields, then activated, so that the
 * first frame sees the final settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "presentation/uianimation/UIAnimation.h"
#include "presentation/uianimation/UICompositeAnimation.h"
#include "presentation/uianimation/UIRotateAnimation.h"
#include "presentation/uianimation/UIShakeAnimation.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The element's world rotation about Z, in degrees within (-180, 180].
float ZAngle(const platform::Transform& transform) {
    const float z = transform.eulerAngles().z;
    // Lets negative turns be compared directly: 330 becomes -30, while exactly 180 stays as it is.
    return z > 180.0f ? z - 360.0f : z;
}

// Frames of 1/60 s on a clock that starts at zero; the game may be paused.
class UIAnimationTest : public testsupport::EngineFixture {
protected:
    // The empty scene gives Make and the tests something to create their objects in.
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }
    void TearDown() override {
        // The time scale is global, and a test that pauses the game leaves it at 0; without this
        // the tests after it would run paused.
        platform::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    // An inactive object carrying a T: set its fields, then activate it.
    template <class T>
    T& Make(const std::string& name, platform::Transform* parent = nullptr) {
        // The object is switched off before the component is added, so that nothing starts with
        // default fields. The reference returned belongs to the scene.
        platform::GameObject& object = scene().CreateObject(name, parent);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
};

// --- the protocol -----------------------------------------------------------

struct AutoPlayCase {
    const char* name;
    bool autoPlay;
    bool turns;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const AutoPlayCase& c, std::ostream* os) { *os << c.name; }

class UIAnimationAutoPlayTest : public UIAnimationTest, public ::testing::WithParamInterface<AutoPlayCase> {};

// Thirty frames are half a second, so 60 degrees a second give 30 degrees. The first frame must
// count as a turning one for this to come out.
TEST_P(UIAnimationAutoPlayTest, TheFirstFrameDecidesWhetherItRuns) {
    auto& spin = Make<UIRotateAnimation>("Spin");
    spin.speed = 60.0f;
    spin.autoPlay = GetParam().autoPlay;
    spin.gameObject().SetActive(true);
    EXPECT_FALSE(spin.isPlaying) << "nothing is decided before the first frame";
    Frames(30);
    EXPECT_EQ(spin.isPlaying, GetParam().autoPlay);
    EXPECT_NEAR(ZAngle(spin.transform()), GetParam().turns ? 30.0f : 0.0f, 0.01f);
}

// The lambda makes the case's name the suffix of the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, UIAnimationAutoPlayTest,
                         ::testing::Values(AutoPlayCase{"AutoPlay", true, true}, AutoPlayCase{"Manual", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the spin -----------------------------------------------------------------

TEST_F(UIAnimationTest, ASpinTurnsOnUnscaledTimeFreezesOnStopAndResumesFromThere) {
    auto& spin = Make<UIRotateAnimation>("Spin");
    spin.speed = 90.0f;
    spin.gameObject().SetActive(true);
    // The first frame applies autoPlay. Letting it pass first means that Play is not overruled,
    // and the 60 turning frames are counted from a clear start.
    Frames(1);
    platform::Time::SetTimeScale(0.0f);  // a paused game
    spin.Play();
    // One second of unscaled time at 90 degrees a second; with the scale at 0, scaled time would
    // leave the angle at 0.
    Frames(60);
    EXPECT_NEAR(spin.currentRotation, 90.0f, 0.01f);
    EXPECT_NEAR(ZAngle(spin.transform()), 90.0f, 0.01f);

    spin.Stop();
    Frames(30);
    EXPECT_NEAR(ZAngle(spin.transform()), 90.0f, 0.01f) << "frozen where it was";
    spin.Play();
    Frames(30);
    // Half a second more adds 45 to the frozen 90. Had time run on during the stop, it would be
    // 180.
    EXPECT_NEAR(ZAngle(spin.transform()), 135.0f, 0.01f);
}

// The parent is turned by 40 degrees, so a spin that set its local rotation would show 40 - 30 =
// 10 in the world instead of -30.
TEST_F(UIAnimationTest, ASpinSetsTheWorldRotationWhateverItsParentsTurn) {
    platform::GameObject& parent = scene().CreateObject("Parent");
    parent.transform().SetRotation(platform::Euler(0.0f, 0.0f, 40.0f));
    auto& spin = Make<UIRotateAnimation>("Spin", &parent.transform());
    spin.speed = -30.0f;
    spin.autoPlay = true;
    spin.gameObject().SetActive(true);
    Frames(60);  // the first frame starts it and turns it already
    EXPECT_NEAR(ZAngle(spin.transform()), -30.0f, 0.01f);
}

// --- the wobble ---------------------------------------------------------------

TEST_F(UIAnimationTest, AWobbleSwingsBetweenItsLimitsAndTurnsExactlyAtEachEnd) {
    auto& shake = Make<UIShakeAnimation>("Shake");
    shake.speed = 120.0f;  // 2 degrees a frame
    shake.autoPlay = true;
    shake.gameObject().SetActive(true);
    // Starts the wobble and already moves it by 2 degrees, so the first end is reached on the 15th
    // frame counted from here.
    Frames(1);

    // Every turning point of 2.5 s of swinging, with the angle the element showed there.
    std::vector<float> turns;
    float lowest = 0.0f;
    float highest = 0.0f;
    float direction = shake.direction;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        const float shown = ZAngle(shake.transform());
        lowest = std::min(lowest, shown);
        highest = std::max(highest, shown);
        // A flip of direction must fall in the same frame that shows the limit, which is why the
        // angle is stored together with it.
        if (shake.direction != direction) {
            turns.push_back(shown);
            direction = shake.direction;
        }
    }
    EXPECT_NEAR(highest, 30.0f, 1e-3f);
    EXPECT_NEAR(lowest, -30.0f, 1e-3f);
    // 0 -> +30 in 0.25 s, then 0.5 s per swing: turns at 0.25, 0.75, 1.25, 1.75, 2.25 s.
    ASSERT_EQ(turns.size(), 5u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_NEAR(turns[i], i % 2 == 0 ? 30.0f : -30.0f, 1e-3f) << "turn " << i;
    }
}

// Unlike the spin, which freezes, a stopped wobble sets the element upright but keeps its angle
// for the next Play.
TEST_F(UIAnimationTest, AStoppedWobbleStandsUprightAndPlayedAgainContinuesFromItsLastAngle) {
    auto& shake = Make<UIShakeAnimation>("Shake");
    shake.speed = 60.0f;
    shake.limit = 45.0f;
    shake.autoPlay = true;
    shake.gameObject().SetActive(true);
    Frames(20);  // 20 degrees, the first frame included
    ASSERT_NEAR(ZAngle(shake.transform()), 20.0f, 0.01f);

    shake.Stop();
    // Checked before another frame runs: Stop itself has to reset the rotation.
    EXPECT_NEAR(ZAngle(shake.transform()), 0.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(ZAngle(shake.transform()), 0.0f, 1e-4f);
    shake.Play();
    Frames(1);
    // The kept 20 degrees plus one frame at 60 degrees a second, which is 1 degree.
    EXPECT_NEAR(ZAngle(shake.transform()), 21.0f, 0.01f) << "not from 0";
}

struct StillCase {
    const char* name;
    float speed;
    float limit;
    std::size_t warnings;
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class UIShakeStillTest : public UIAnimationTest, public ::testing::WithParamInterface<StillCase> {};

// Without speed or without room the wobble must hold still without complaint; a negative limit
// must hold still as well, and log a single line over 90 frames.
TEST_P(UIShakeStillTest, NeverMoves) {
    auto& shake = Make<UIShakeAnimation>("Shake");
    shake.speed = GetParam().speed;
    shake.limit = GetParam().limit;
    shake.autoPlay = true;
    shake.gameObject().SetActive(true);
    // The capture starts after activation, so the expected warning has to come from the frames and
    // not from setting the fields.
    testsupport::LogCapture log;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        // An ASSERT, so that a moving element stops the test at its first wrong frame and does not
        // fail 90 times.
        ASSERT_NEAR(ZAngle(shake.transform()), 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(log.lines.size(), GetParam().warnings) << "a bad limit is reported once, not every frame";
}

INSTANTIATE_TEST_SUITE_P(Cases, UIShakeStillTest,
                         ::testing::Values(StillCase{"NoSpeed", 0.0f, 30.0f, 0}, StillCase{"NoRoom", 90.0f, 0.0f, 0},
                                           StillCase{"NegativeLimit", 90.0f, -10.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIAnimationTest, AWobbleKeepsSwingingWhileTheGameIsPaused) {
    auto& shake = Make<UIShakeAnimation>("Shake");
    shake.speed = 60.0f;
    shake.autoPlay = true;
    shake.gameObject().SetActive(true);
    Frames(1);
    // One frame has passed, so this is about 1 degree. Fifteen more bring it to 16, short of the
    // limit of 30, so no turn disturbs the sum.
    const float before = ZAngle(shake.transform());
    platform::Time::SetTimeScale(0.0f);
    Frames(15);
    EXPECT_NEAR(ZAngle(shake.transform()), before + 15.0f, 0.01f);
}

// --- the group ----------------------------------------------------------------

// A composite on a root, with a spin beside it, a wobble on an active child
// and a spin on an inactive grandchild.
class UICompositeAnimationTest : public UIAnimationTest {
protected:
    // Make leaves the root inactive, and the tests activate it once the whole tree stands, because
    // the composite collects its members when it is created and not again at Play.
    void SetUp() override {
        UIAnimationTest::SetUp();
        composite = &Make<UICompositeAnimation>("Group");
        platform::GameObject& root = composite->gameObject();
        sibling = &root.AddComponent<UIRotateAnimation>();
        sibling->speed = 60.0f;
        platform::GameObject& child = scene().CreateObject("Child", &root.transform());
        wobble = &child.AddComponent<UIShakeAnimation>();
        wobble->speed = 60.0f;
        platform::GameObject& hidden = scene().CreateObject("Hidden", &child.transform());
        hidden.SetActive(false);
        hiddenSpin = &hidden.AddComponent<UIRotateAnimation>();
        hiddenSpin->speed = 60.0f;
    }
    // Resolves the composite's handles to plain pointers in their stored order, so that a test can
    // compare the whole list at once.
    std::vector<UIAnimation*> Members() const {
        std::vector<UIAnimation*> members;
        for (const auto& member : composite->animations) members.push_back(member.Get());
        return members;
    }

    UICompositeAnimation* composite = nullptr;
    UIRotateAnimation* sibling = nullptr;
    UIShakeAnimation* wobble = nullptr;
    UIRotateAnimation* hiddenSpin = nullptr;
};

TEST_F(UICompositeAnimationTest, FindsEveryOtherAnimationBelowItInactiveOnesIncludedButNotItself) {
    composite->gameObject().SetActive(true);
    // The order matters in this comparison: the root's own components first, then the child's,
    // then the grandchild's.
    const std::vector<UIAnimation*> expected{sibling, wobble, hiddenSpin};
    EXPECT_EQ(Members(), expected);
}

// The group only forwards the calls. Its own isPlaying stays false, so that flag cannot be used to
// ask whether the members run.
TEST_F(UICompositeAnimationTest, PlayAndStopReachEveryMemberButLeaveItsOwnFlag) {
    composite->gameObject().SetActive(true);
    Frames(1);
    composite->Play();
    EXPECT_TRUE(sibling->isPlaying);
    EXPECT_TRUE(wobble->isPlaying);
    // The flag is set even though its object is inactive.
    EXPECT_TRUE(hiddenSpin->isPlaying);
    EXPECT_FALSE(composite->isPlaying);
    Frames(30);
    EXPECT_NEAR(ZAngle(sibling->transform()), 30.0f, 0.01f);
    // Thirty frames of 1 degree bring the wobble just to its limit, so it shows the same 30
    // degrees as the spin.
    EXPECT_NEAR(ZAngle(wobble->transform()), 30.0f, 0.01f);

    composite->Stop();
    EXPECT_FALSE(sibling->isPlaying);
    EXPECT_FALSE(wobble->isPlaying);
    EXPECT_FALSE(hiddenSpin->isPlaying);
    // Only the wobble can show this by its angle: its Stop returns it to 0, while a spin would
    // keep its 30 degrees.
    EXPECT_NEAR(ZAngle(wobble->transform()), 0.0f, 1e-4f) << "the wobble's own Stop ran";
}

TEST_F(UICompositeAnimationTest, APlayedGroupSkipsMembersDestroyedSinceItWasCreated) {
    composite->gameObject().SetActive(true);
    Frames(1);
    // The composite still has its entry for the wobble, so Play and Stop must both notice that the
    // member is gone. The fixture's wobble pointer must not be used after this.
    scene().DestroyImmediate(*wobble);
    composite->Play();
    EXPECT_TRUE(sibling->isPlaying);
    EXPECT_TRUE(hiddenSpin->isPlaying);
    composite->Stop();
    EXPECT_FALSE(sibling->isPlaying);
    EXPECT_FALSE(hiddenSpin->isPlaying);
}

}  // namespace
}  // namespace sr
