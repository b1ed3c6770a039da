/*
 * Checks how an animator stores named parameters and what happens when a name is read or written
 * as the wrong kind. A fresh, empty scene with one "Player" object is built for every test, and
 * the animator on it starts without parameters. Setters create a parameter on first use and fix
 * its kind, while getters leave unknown names uncreated. The kind mismatch test has two bodies,
 * chosen by NDEBUG, because debug builds stop where release builds log and carry on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using platform::Animator;
using Type = platform::Animator::ParameterType;

class AnimatorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The empty scene has to be loaded first, since scene() is where the object is then
        // created.
        Load([](platform::Scene&) {});
        animator = &scene().CreateObject("Player").AddComponent<Animator>();
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EachKindKeepsItsOwnValueUnderItsOwnName) {
    animator->SetBool("IsRunning", true);
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Combo", 3);
    animator->SetTrigger("Jump");

    EXPECT_TRUE(animator->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Combo"), 3);
    // A trigger has no getter of its own here; its set state is read through GetBool.
    EXPECT_TRUE(animator->GetBool("Jump"));
    EXPECT_EQ(animator->TypeOf("IsRunning"), Type::Bool);
    EXPECT_EQ(animator->TypeOf("Speed"), Type::Float);
    EXPECT_EQ(animator->TypeOf("Combo"), Type::Int);
    EXPECT_EQ(animator->TypeOf("Jump"), Type::Trigger);
    EXPECT_EQ(animator->parameterCount(), 4u);

    animator->SetBool("IsRunning", false);
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, UnknownNamesReadAsDefaultsWithoutBeingCreatedOrLogged) {
    testsupport::LogCapture log;
    EXPECT_FALSE(animator->GetBool("IsRunning"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Combo"), 0);
    EXPECT_FALSE(animator->HasParameter("IsRunning"));
    // The three reads above must not have added entries, or this count would be 3.
    EXPECT_EQ(animator->parameterCount(), 0u);

    animator->SetBool("IsRunning", true);
    EXPECT_TRUE(animator->HasParameter("IsRunning"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilReset) {
    animator->SetTrigger("Celebrate");
    Frames(3);
    EXPECT_TRUE(animator->GetBool("Celebrate"));
    animator->ResetTrigger("Celebrate");
    EXPECT_FALSE(animator->GetBool("Celebrate"));

    // Resetting an unknown trigger declares it, cleared.
    animator->ResetTrigger("Wave");
    EXPECT_EQ(animator->TypeOf("Wave"), Type::Trigger);
    EXPECT_FALSE(animator->GetBool("Wave"));
}

TEST_F(AnimatorTest, AParameterKeepsTheKindItWasCreatedWith) {
    animator->SetBool("IsRunning", true);
#ifdef NDEBUG
    testsupport::LogCapture log;
    animator->SetFloat("IsRunning", 0.0f);
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    EXPECT_EQ(animator->GetInteger("IsRunning"), 0);
    // One line comes from the SetFloat and one from the GetInteger; the GetBool between them
    // matches the kind and adds none.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[Animator] Player: parameter 'IsRunning' is a Bool, not a Float; it is left unchanged");
#else
    // The threadsafe style runs the test again in a fresh child process up to the dying statement,
    // so SetUp is repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(animator->SetFloat("IsRunning", 0.0f), "another kind");
    EXPECT_DEATH(animator->GetInteger("IsRunning"), "another kind");
#endif
}

TEST_F(AnimatorTest, AnInstantiatedCopyStartsWithTheParametersAndThenGoesItsOwnWay) {
    animator->SetBool("IsRunning", true);
    animator->SetFloat("Blend", 0.25f);
    platform::GameObject& copy = scene().Instantiate(animator->gameObject());
    Animator* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(copied->GetFloat("Blend"), 0.25f);

    copied->SetBool("IsRunning", false);
    // The write to the copy must not reach the original, so the parameters cannot be shared
    // between the two.
    EXPECT_TRUE(animator->GetBool("IsRunning"));
}

}  // namespace
