/*
 * Drives tweens through hand-made frames and checks the values they write, the callbacks they run
 * and the state their handles report. A test creates a tween over a local value or a scene
 * transform, advances time with Step or Frame from the shared fixture, then compares the result
 * with a figure worked out from the ease, the duration and the elapsed time. The curves themselves
 * are checked without any tween, by calling the easing functions directly. Creation moves nothing
 * by itself, so a test has to step, complete or kill a tween before its effect can be seen. Active
 * tweens and logged messages are counted across a whole test, so an extra tween or message changes
 * those expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Scene.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTestSupport.h"

namespace platform {
namespace {

using testing::TweenFixture;

// A float that tests read and tweens write.
struct TweenBox {
    float value = 0.0f;
    // Both lambdas hold this, so the box must stay at the same address and outlive the tween. The
    // tests declare boxes as locals ahead of the steps that use them.
    Tween To(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the abs. The min guards against rounding: two equal
    // unit quaternions can give a dot a hair above 1, and acos would then return NaN.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot of two unit quaternions is the cosine of half the angle between them, so the result
    // is doubled: a dot of about 0.7071 gives 45 degrees, reported as 90.
    return glm::degrees(2.0f * std::acos(dot));
}

// --- starting ---

class TweenStart : public TweenFixture {};

TEST_F(TweenStart, DoesNotMoveWhenCreatedAndReadsItsStartAtTheFirstUpdate) {
    TweenBox box;
    Tween tween = box.To(10.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_FALSE(tween.IsStarted());
    // Changed after creation: the tween starts from what it finds when it starts.
    box.value = 4.0f;
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.value, 5.5f);  // 4 + 6 * 0.25: only this update's time counts
    EXPECT_TRUE(tween.IsStarted());
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

TEST_F(TweenStart, TweenCreatedInsideACallbackStartsOnTheNextUpdate) {
    TweenBox outer;
    TweenBox inner;
    Tween created;
    bool innerStarted = false;
    outer.To(1.0f, 10.0f).OnUpdate([&] {
        // The guard makes the callback create one tween only. The default handle is inactive on
        // the first call; after that either the handle is active or innerStarted is already true.
        // The outer tween lasts 10 s, so it keeps calling this through both steps.
        if (created.IsActive() || innerStarted) return;
        created = inner.To(10.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] { innerStarted = true; });
    });
    Step(0.1f);
    EXPECT_TRUE(created.IsActive());
    EXPECT_FALSE(innerStarted);
    EXPECT_EQ(inner.value, 0.0f);
    Step(0.1f);
    EXPECT_TRUE(innerStarted);
    // 10 * 0.1: the step in which the tween was created does not count towards its time, otherwise
    // this would read 2.
    EXPECT_FLOAT_EQ(inner.value, 1.0f);
}

TEST_F(TweenStart, ZeroDurationTweenLandsOnItsEndAtTheFirstUpdate) {
    TweenBox box;
    int completed = 0;
    Tween tween = box.To(3.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(box.value, 0.0f);
    // Even a step of no time is an update, and that is all a zero-length tween needs to start,
    // write its end and complete.
    Step(0.0f);
    EXPECT_EQ(box.value, 3.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenStart, DelayHoldsTheStartAndTheRestOfTheFrameIsPlayed) {
    TweenBox box;
    bool started = false;
    box.To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(0.25f);
    EXPECT_FALSE(started);
    EXPECT_EQ(box.value, 0.0f);
    Step(0.5f);  // 0.25 s beyond the delay
    EXPECT_TRUE(started);
    // 0.25 + 0.5 is 0.75 s, of which the delay takes 0.5, so the tween has played 0.25 s and
    // stands at 10 * 0.25.
    EXPECT_FLOAT_EQ(box.value, 2.5f);
}

// --- eases ---

class EaseCurves : public ::testing::TestWithParam<int> {};

TEST_P(EaseCurves, StartAtZeroEndAtOneAndJoinTheirEndsContinuously) {
    // The parameter is a plain int so that a range can generate it. This relies on the enum values
    // running from 0 to EaseCount - 1 without gaps.
    const auto ease = static_cast<Ease>(GetParam());
    SCOPED_TRACE(std::string(Easing::Name(ease)));
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
    // The ends are pinned, so a formula that is off near them shows here.
    EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 2e-3f);
    // The tolerance has to admit curves that are steep at an end. A quarter circle rises by sqrt(2
    // * 1e-6), about 0.0014, over this tiny distance, which is still below 0.002.
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    // Names must survive a round trip, so two eases sharing a name would fail here for at least
    // one of them.
    EXPECT_EQ(Easing::Parse(Easing::Name(ease)), ease);
}

// Range leaves out its upper bound, so the last case is EaseCount - 1. The ease name becomes part
// of the test name, which GoogleTest requires to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryEase, EaseCurves, ::testing::Range(0, EaseCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Easing::Name(static_cast<Ease>(info.param)));
                         });

TEST(EaseValues, KnownPointsOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float s = Easing::DefaultOvershoot;
    // Expected values come from the formulas, not from earlier output. InOutCubic at 0.75 is 1 -
    // (2 * 0.25)^3 / 2 = 0.9375, and OutBounce at 0.5 lies in its second arc: 7.5625 * (0.5 - 1.5
    // / 2.75)^2 + 0.75 = 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(std::numbers::pi_v<float> / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(std::numbers::pi_v<float> / 4.0f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::cos(std::numbers::pi_v<float> / 4.0f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1.0f) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 1.0f + 0.25f * (-(s + 1.0f) * 0.5f + s)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.1f, 1.0f + 0.5f * std::sin(0.25f * 2.0f * std::numbers::pi_v<float> / 3.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
    }
    // The midpoint is where the two halves of an in-out curve meet, so a mismatch between the
    // branches would show as a jump here.
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
}

TEST(EaseValues, OutIsTheMirrorOfInForEveryFamily) {
    const std::pair<Ease, Ease> families[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},     {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},   {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : families) {
        // Starting at 0.05 keeps both t and 1 - t off the pinned ends, where the comparison would
        // hold whatever the formula. For OutQuad at 0.25 the mirror gives 1 - 0.75^2 = 0.4375.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-5f)
                << Easing::Name(out) << " at " << t;
        }
    }
}

TEST(EaseValues, InOutIsTheInCurveOnTheFirstHalfAndSymmetric) {
    // Back and Elastic are left out of this table and are checked only for symmetry below. In the
    // commonly used formulas their in-out forms have constants of their own, so they are not
    // simply the in curve at half size.
    const std::pair<Ease, Ease> families[] = {
        {Ease::InSine, Ease::InOutSine},   {Ease::InQuad, Ease::InOutQuad}, {Ease::InCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::InOutQuart}, {Ease::InQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::InOutCirc},   {Ease::InBounce, Ease::InOutBounce},
    };
    for (const auto& [in, inOut] : families) {
        for (float t = 0.05f; t < 0.5f; t += 0.05f) {
            // The first half plays the whole in curve at double speed and half height: InOutQuad
            // at 0.25 is InQuad(0.5) / 2 = 0.125.
            EXPECT_NEAR(Easing::Evaluate(inOut, t), Easing::Evaluate(in, 2.0f * t) / 2.0f, 1e-5f)
                << Easing::Name(inOut) << " at " << t;
        }
    }
    // Symmetry about the midpoint covers the second half: the value at 1 - t must be as far below
    // 1 as the value at t is above 0.
    for (Ease inOut : {Ease::InOutBack, Ease::InOutElastic, Ease::InOutSine, Ease::InOutBounce}) {
        for (float t = 0.05f; t < 0.5f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(inOut, 1.0f - t), 1.0f - Easing::Evaluate(inOut, t), 1e-5f)
                << Easing::Name(inOut) << " at " << t;
        }
    }
}

TEST(EaseValues, BackCurvesOvershootByTheirParameter) {
    float highest = 0.0f;
    float lowest = 0.0f;
    // Steps of 0.01 are fine enough to find the peak of each curve well within the 0.005 tolerance
    // used below.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    }
    // The standard overshoot peaks about 10 % past the end.
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    // More overshoot, further out; none at all is the cubic.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
    for (float t = 0.1f; t < 1.0f; t += 0.2f) {
        // With an overshoot of 0 the back formula 1 + (s + 1)(t - 1)^3 + s(t - 1)^2 loses its last
        // term and is left as 1 + (t - 1)^3, the cubic.
        EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, t, 0.0f), Easing::Evaluate(Ease::OutCubic, t), 1e-6f);
    }
}

class TweenEase : public TweenFixture {};

TEST_F(TweenEase, DefaultIsOutQuadAndACustomCurveReplacesIt) {
    TweenBox plain;
    TweenBox custom;
    plain.To(1.0f, 1.0f);
    custom.To(1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Step(0.5f);
    // OutQuad at the midpoint is 1 - 0.5^2 = 0.75, whereas the custom cube gives 0.5^3 = 0.125, so
    // neither tween can pass with the other's curve.
    EXPECT_FLOAT_EQ(plain.value, 0.75f);
    EXPECT_FLOAT_EQ(custom.value, 0.125f);
}

TEST_F(TweenEase, OutBackTweenPassesItsEndAndSettlesOnIt) {
    TweenBox box;
    box.To(1.0f, 1.0f).SetEase(Ease::OutBack);
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Step(0.05f);
        highest = std::max(highest, box.value);
    }
    // The peak has to be collected while stepping, because the final value alone would not tell
    // this ease from one that never overshoots.
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(box.value, 1.0f);
}

// --- loops ---

struct LoopCase {
    LoopType type;
    // Values expected at 0.25, 1.25 and 2.25 s, the same point of three successive one-second
    // loops, and after the last loop has ended.
    float at025, at125, at225, atEnd;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failure would
// show the struct as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << "loop type " << static_cast<int>(c.type);
}

// Joins the tween fixture with a loop parameter. The endless test below uses the same class
// through TEST_F, where no parameter is set and GetParam must not be called.
class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ThreeLoopsOfAZeroToTenTween) {
    const LoopCase c = GetParam();
    TweenBox box;
    int steps = 0;
    int completed = 0;
    Tween tween = box.To(10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completed; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.value, c.at025);
    // Four quarter-second frames advance exactly one loop, so the tween is again a quarter of the
    // way through. Restart reads 2.5 again, Yoyo is on its way back at 10 - 2.5 = 7.5, and
    // Incremental has added a whole loop: 10 + 2.5 = 12.5.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(box.value, c.at125);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(box.value, c.at225);
    // The last 0.75 s brings the total to 3 s. Yoyo ends at 10 and not at 0 because its third loop
    // runs forwards; an even count would bring it back to its start.
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(box.value, c.atEnd);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(EveryLoopType, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 2.5f, 2.5f, 2.5f, 10.0f},
                                           LoopCase{LoopType::Yoyo, 2.5f, 7.5f, 2.5f, 10.0f},
                                           LoopCase{LoopType::Incremental, 2.5f, 12.5f, 22.5f, 30.0f}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             switch (info.param.type) {
                                 case LoopType::Restart: return std::string("Restart");
                                 case LoopType::Yoyo: return std::string("Yoyo");
                                 case LoopType::Incremental: return std::string("Incremental");
                             }
                             // Reached only for a value outside the enumerators above; it also
                             // gives the function a return on every path.
                             return std::string("Unknown");
                         });

TEST_F(TweenLoops, EndlessLoopsNeverCompleteAndCountTheirLoops) {
    TweenBox box;
    bool completed = false;
    Tween tween = box.To(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        completed = true;
    });
    Step(0.125f, 100);  // 12.5 s: 25 loops
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
    // 12.5 s falls exactly on a loop boundary, and 0.125 has an exact binary form, so a hundred
    // steps add up without rounding and the count is reliably 25.
    EXPECT_EQ(tween.CompletedLoops(), 25);
    EXPECT_NEAR(box.value, 25.0f, 1e-4f);
    EXPECT_TRUE(std::isinf(tween.Duration()));
    // Complete ends an endless tween at the end of its current loop.
    Step(0.125f);
    tween.Complete();
    EXPECT_TRUE(completed);
    // The extra step is a quarter of the way into the 26th loop. Each loop adds 1, so the end of
    // that loop is 26.
    EXPECT_NEAR(box.value, 26.0f, 1e-4f);
}

// --- callbacks, kill and complete ---

class TweenLifecycle : public TweenFixture {
protected:
    // Log of callback names in the order they ran. Tweens made by Recorded append to it through
    // this, so two of them in one test would share the log.
    std::vector<std::string> calls;
    Tween Recorded(TweenBox& box, float duration) {
        return box.To(1.0f, duration)
            .OnStart([this] { calls.push_back("start"); })
            .OnUpdate([this] { calls.push_back("update"); })
            .OnStepComplete([this] { calls.push_back("step"); })
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
    }
};

TEST_F(TweenLifecycle, CallbacksRunInOrderOnceEach) {
    TweenBox box;
    Recorded(box, 0.2f);
    // The first frame starts and updates, the second reaches 0.2 s and finishes, and the third
    // must add nothing. This is why two updates are expected, with kill after complete.
    Step(0.1f, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenLifecycle, KillStopsWhereItIsAndRunsOnlyOnKill) {
    TweenBox box;
    Tween tween = Recorded(box, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Drops the start and update entries of the first step, so that what follows is due to the
    // kill alone.
    calls.clear();
    tween.Kill();
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(tween.IsActive());
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_EQ(calls.size(), 1u);
    tween.Kill();  // a finished handle does nothing
    tween.Complete();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenLifecycle, KillWithCompleteAndCompleteJumpToTheEnd) {
    TweenBox first;
    TweenBox second;
    Tween a = Recorded(first, 1.0f);
    Tween b = second.To(5.0f, 1.0f);
    // Not started yet: completing takes the start values first.
    a.Kill(true);
    EXPECT_EQ(first.value, 1.0f);
    // Jumping to the end is not silent: a tween that never had a frame still reports its start and
    // one update before it completes, and the kill callback closes the sequence.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
    Step(0.5f);
    // Unlike the first tween, this one is already under way when it is completed, so both the
    // unstarted and the running case are covered.
    b.Complete();
    EXPECT_EQ(second.value, 5.0f);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenLifecycle, KillingOrCompletingInsideItsOwnCallbackIsSafe) {
    TweenBox killed;
    TweenBox completed;
    int updates = 0;
    int completions = 0;
    // Declared before the tween is built because the callback captures the handle by reference.
    // The callback first runs during Step, by which time the assignment has been made.
    Tween self;
    self = killed.To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    Tween other;
    other = completed.To(2.0f, 1.0f)
                .OnUpdate([&] { other.Complete(); })
                .OnComplete([&] {
                    ++completions;
                    other.Complete();  // asked again while completing: nothing more
                });
    Step(0.25f, 4);
    EXPECT_EQ(updates, 2);
    // The second update comes at 0.5 s, after that frame's value was written, so killing there
    // keeps 0.5 and the two later frames change nothing.
    EXPECT_FLOAT_EQ(killed.value, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completed.value, 2.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenLifecycle, PausedTweenHoldsAndResumesWherePaused) {
    TweenBox box;
    Tween tween = box.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.25f, 2);
    // The half second spent paused is neither played nor made up for later: after Play, one more
    // quarter second leads to 0.5 and not to 1.
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    tween.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenLifecycle, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    TweenBox failing;
    TweenBox other;
    failing.To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([] { throw std::runtime_error("boom"); });
    other.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // The value is written before the update callback runs, so the exception costs neither this
    // tween its step nor the other one its turn.
    EXPECT_FLOAT_EQ(failing.value, 0.5f);
    EXPECT_FLOAT_EQ(other.value, 0.5f);
    // An assertion rather than an expectation, because the next lines index the first entry and
    // must not run on an empty log.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("[Tween]"), std::string::npos);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

// --- ids and unscaled time ---

class TweenIds : public TweenFixture {};

TEST_F(TweenIds, KillAndCompleteByIdTouchOnlyThatId) {
    TweenBox a;
    TweenBox b;
    TweenBox c;
    TweenBox d;
    int killedA = 0;
    a.To(1.0f, 1.0f).SetId("pulse").OnKill([&] { ++killedA; });
    b.To(1.0f, 1.0f).SetId("pulse");
    c.To(3.0f, 1.0f).SetId(7);
    // The text "7" and the number 7 are different ids, so completing by the number must leave this
    // tween running.
    d.To(4.0f, 1.0f).SetId("7");
    Step(0.1f);
    EXPECT_TRUE(TweenManager::IsTweening("pulse"));
    EXPECT_EQ(TweenManager::KillById("pulse"), 2);
    EXPECT_EQ(killedA, 1);
    EXPECT_FALSE(TweenManager::IsTweening("pulse"));
    EXPECT_EQ(TweenManager::CompleteById(7), 1);
    EXPECT_EQ(c.value, 3.0f);
    EXPECT_TRUE(TweenManager::IsTweening("7"));
    EXPECT_LT(d.value, 4.0f);
    // An empty id matches nothing, not everything. The tween with the text id is the one still
    // active afterwards.
    EXPECT_EQ(TweenManager::KillById(TweenId{}), 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 1u);
}

TEST_F(TweenIds, UnscaledTweenMovesWhileGameTimeStands) {
    TweenBox scaled;
    TweenBox unscaled;
    scaled.To(1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is scaled game time and the second unscaled time, so this frame is a
    // paused game in which real time goes on. The next frame is the reverse.
    Frame(0.0f, 0.5f);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    Frame(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
}

// --- value kinds ---

class TweenValues : public TweenFixture {};

TEST_F(TweenValues, FromAndRelativeChooseTheStartAndTheEnd) {
    TweenBox from;
    TweenBox relative;
    // From replaces the value read at the start, so halfway is 6 + (10 - 6) * 0.5 = 8.
    from.To(10.0f, 1.0f).SetEase(Ease::Linear).From(6);
    relative.value = 2.0f;
    // A relative end is added to the start: 2 + 3 = 5. Taken as absolute, it would land on 3.
    relative.To(3.0f, 1.0f).SetRelative();
    Step(0.5f);
    EXPECT_FLOAT_EQ(from.value, 8.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(relative.value, 5.0f);
    TweenBox mismatched;
    // A vector cannot be the start of a float tween. The mismatch is reported as one log message
    // and does not throw.
    mismatched.To(1.0f, 1.0f).From(glm::vec3(1.0f));
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(TweenValues, IntegerTweenRoundsEveryStep) {
    int shown = 0;
    std::vector<int> seen;
    Tween::To([&] { return shown; },
              [&](int v) {
                  shown = v;
                  seen.push_back(v);
              },
              10, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.26f);
    Step(0.5f);
    Step(0.5f);
    // The exact values are 2.6, 7.6 and, past the end, 10. Truncating instead of rounding would
    // give 2 and 7.
    EXPECT_EQ(seen, (std::vector<int>{3, 8, 10}));
}

TEST_F(TweenValues, VectorAndColourTweensBlendEveryComponent) {
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    glm::vec2 anchored(0.0f, 0.0f);
    Tween::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1.0f, 0.0f, 0.5f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, glm::vec2(0.0f, 200.0f), 1.0f)
        .SetEase(Ease::OutCubic);
    Step(0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.b, 0.75f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    // OutCubic at the midpoint is 1 - 0.5^3 = 0.875, and 200 * 0.875 = 175.
    EXPECT_FLOAT_EQ(anchored.y, 175.0f);
}

TEST_F(TweenValues, RotationTakesTheShortestArc) {
    glm::quat rotation = Euler(0.0f, 350.0f, 0.0f);
    Tween::To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, Euler(0.0f, 10.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    // From 350 to 10 degrees is 20 degrees through zero, so halfway is 0. Blending the angles as
    // plain numbers would pass through 180.
    EXPECT_LT(AngleBetween(rotation, Euler(0.0f, 0.0f, 0.0f)), 0.01f);
    Step(0.5f);
    EXPECT_LT(AngleBetween(rotation, Euler(0.0f, 10.0f, 0.0f)), 0.01f);
}

TEST_F(TweenValues, IncrementalRotationKeepsTurning) {
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    Tween::To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, Euler(0.0f, 60.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Step(0.5f, 5);  // two and a half loops: 150 degrees
    EXPECT_LT(AngleBetween(rotation, Euler(0.0f, 150.0f, 0.0f)), 0.01f);
}

// --- paths ---

class TweenPath : public TweenFixture {
protected:
    glm::vec3 position{0.0f};
    Tween Path(std::vector<glm::vec3> waypoints, PathOptions options) {
        // The three seconds are shared by the segments. The starting position counts as the first
        // point, so three waypoints make three segments of one second each when time is split
        // evenly.
        return Tween::PathTo([this] { return position; }, [this](glm::vec3 p) { position = p; }, std::move(waypoints),
                             3.0f, options)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenPath, UniformPathReachesEachWaypointAtItsSegmentTimeAndCurvesBetween) {
    const std::vector<glm::vec3> waypoints = {{2, 0, 0}, {2, 2, 0}, {0, 2, 1}};
    Path(waypoints, PathOptions{10, false});
    // With points 0, 0, (2, 0, 0) and (2, 2, 0), the midpoint is (-p0 + 9 p1 + 9 p2 - p3) / 16: x
    // is (18 - 2) / 16 = 1 and y is -2 / 16 = -0.125.
    Step(0.5f);
    // Halfway along the first segment, whose start is its own outer neighbour:
    // the Catmull-Rom point (1, -0.125, 0), not the chord's midpoint.
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.y, -0.125f, 1e-5f);
    for (const glm::vec3& waypoint : waypoints) {
        // The first half step of each pass ends a segment, at 1, 2 and 3 s; the second moves on to
        // the middle of the next one. After the last waypoint the tween is finished and the extra
        // step has no effect.
        Step(0.5f);
        EXPECT_LT(glm::distance(position, waypoint), 1e-5f);
        Step(0.5f);
    }
}

TEST_F(TweenPath, ConstantSpeedPathPassesThroughEveryWaypointAtEvenSpeed) {
    // Segments of length 1, 4 and 1: equal time per segment is several
    // times faster in the middle.
    const std::vector<glm::vec3> waypoints = {{1, 0, 0}, {1, 4, 0}, {0, 4, 0}};
    // Fastest over slowest step of a run sampled every 10 ms.
    const auto speedRatio = [&](PathOptions options) {
        // Each run must begin at the origin, because the tween takes its start from position and
        // the previous run left that at the last waypoint.
        position = glm::vec3(0.0f);
        Tween tween = Path(waypoints, options);
        std::vector<glm::vec3> samples = {position};
        while (tween.IsActive()) {
            Step(0.01f);
            samples.push_back(position);
        }
        for (const glm::vec3& waypoint : waypoints) {
            float nearest = 1e9f;
            for (const glm::vec3& sample : samples) nearest = std::min(nearest, glm::distance(sample, waypoint));
            // Samples fall near a waypoint rather than on it. Roughly 6 units in 3 s is about 0.02
            // per sample at even speed, so 0.03 leaves a little room.
            EXPECT_LT(nearest, 0.03f);
        }
        EXPECT_EQ(samples.back(), waypoints.back());
        float slowest = 1e9f;
        float fastest = 0.0f;
        for (std::size_t i = 1; i + 1 < samples.size(); ++i) {  // the last step may be partial
            const float step = glm::distance(samples[i - 1], samples[i]);
            slowest = std::min(slowest, step);
            fastest = std::max(fastest, step);
        }
        return fastest / slowest;
    };
    // Shows first that this path really is uneven when time is split equally. Without that, the
    // two limits below could pass on any path and prove nothing.
    ASSERT_GT(speedRatio(PathOptions{10, false}), 3.0f);
    // The length table is piecewise linear, so the speed is even to within
    // what its resolution allows.
    EXPECT_LT(speedRatio(PathOptions{}), 1.6f);
    EXPECT_LT(speedRatio(PathOptions{50, true}), 1.1f);
}

TEST_F(TweenPath, DOPathMovesATransformThroughItsWaypoints) {
    Scene scene(0);
    GameObject& object = scene.CreateObject("particle");
    object.transform().SetPosition({0, 0, 0});
    const std::vector<glm::vec3> waypoints = {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}};
    DOPath(object.transform(), waypoints, 1.0f, PathOptions{10, false}).SetEase(Ease::Linear);
    Step(0.5f);  // the first waypoint equals the start and is not repeated
    // Dropping the duplicate leaves two segments of half a second. Had it been kept there would be
    // three, and this moment would fall in the middle of the second one.
    EXPECT_LT(glm::distance(object.transform().position(), glm::vec3(1, 2, 0)), 1e-5f);
    Step(0.5f);
    EXPECT_EQ(object.transform().position(), glm::vec3(3, 0, 0));
}

// --- targets and transforms ---

class TweenTargets : public TweenFixture {};

TEST_F(TweenTargets, TweenOfADestroyedObjectIsDroppedSilently) {
    Scene scene(0);
    GameObject& object = scene.CreateObject("x");
    int callbacks = 0;
    Tween tween = DOMove(object.transform(), {5, 0, 0}, 1.0f)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Step(0.1f);
    EXPECT_EQ(callbacks, 1);
    scene.DestroyImmediate(object);
    Step(0.1f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    // The handle outlives its tween, and completing through it must stay without effect and run no
    // callback.
    tween.Complete();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(logged.empty());
}

TEST_F(TweenTargets, KillOrCompleteOfADestroyedTargetRunsNoCallback) {
    Scene scene(0);
    GameObject& object = scene.CreateObject("x");
    int callbacks = 0;
    Tween a = DOScale(object.transform(), 2.0f, 1.0f).OnKill([&] { ++callbacks; });
    Tween b = DOScale(object.transform(), 3.0f, 1.0f).OnComplete([&] { ++callbacks; });
    scene.DestroyImmediate(object);
    // No step comes between the destruction and these calls, so Kill and Complete must notice the
    // missing target themselves and not rely on an update to drop the tween.
    a.Kill();
    b.Complete();
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTargets, KillTargetKillsEveryTweenOfThatTargetOnly) {
    Scene scene(0);
    Transform& a = scene.CreateObject("a").transform();
    Transform& b = scene.CreateObject("b").transform();
    int killed = 0;
    DOMove(a, {1, 0, 0}, 1.0f).OnKill([&] { ++killed; });
    DOScale(a, 2.0f, 1.0f).OnKill([&] { ++killed; });
    Tween other = DOMove(b, {1, 0, 0}, 1.0f);
    EXPECT_EQ(TweenManager::KillTarget(a.Ref()), 2);
    EXPECT_EQ(killed, 2);
    EXPECT_TRUE(other.IsActive());
    Step(1.0f);
    // The scale tween was killed before its first update, so it never wrote anything and the
    // object keeps its original scale.
    EXPECT_EQ(a.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(b.position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTargets, TransformShortcutsLandOnTheirEnds) {
    Scene scene(0);
    Transform& parent = scene.CreateObject("parent").transform();
    parent.SetPosition({1, 0, 0});
    Transform& child = scene.CreateObject("child", &parent).transform();
    Transform& other = scene.CreateObject("other").transform();
    DOMove(child, {5, 0, 0}, 1.0f);
    DOScale(child, glm::vec3(2, 3, 4), 1.0f);
    DOLocalMove(other, {0, 2, 0}, 1.0f);
    DORotate(other, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_LT(AngleBetween(other.rotation(), Euler(0, 45, 0)), 0.01f);
    // Completes the tweens as it kills them, so all four jump from halfway to their ends.
    TweenManager::KillAll(true);
    EXPECT_EQ(child.position(), glm::vec3(5, 0, 0));
    // The parent stands at x = 1 without rotation or scale, so world x = 5 is local x = 4. This
    // tells a world move from a local one.
    EXPECT_EQ(child.localPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(child.localScale(), glm::vec3(2, 3, 4));
    EXPECT_EQ(other.localPosition(), glm::vec3(0, 2, 0));
    EXPECT_LT(AngleBetween(other.rotation(), Euler(0, 90, 0)), 0.01f);
    DOLocalRotate(child, {0, 0, 30}, 0.0f);
    Step(0.0f);
    EXPECT_LT(AngleBetween(child.localRotation(), Euler(0, 0, 30)), 0.01f);
}

}  // namespace
}  // namespace platform
