/*
 * Tests sequences, which place tweens, intervals and callbacks on one timeline, and the manager
 * that drives them. Tests build a sequence over Box values, move time with Advance and compare the
 * values with hand-worked ones. Callbacks made by Note record their name and the test's clock in
 * ran, so order and timing can both be checked. Groups cover starting, placement, ending, loops,
 * ownership, and targets and time.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTestSupport.h"

namespace platform {
namespace {

// Every step below is 1/16 s, so times add up exactly in binary.
constexpr float Tick = 0.0625f;

// A value to animate. The tween's getter and setter capture this, so a Box must stay in place for
// as long as its tween can run. With linear easing the value equals the share of the duration that
// has passed.
struct Box {
    float value = 0.0f;
    Tween To(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

// Records what ran and at which time of the test's clock.
class SequenceFixture : public testing::TweenFixture {
protected:
    float clock = 0.0f;
    std::vector<std::pair<std::string, float>> ran;

    // The name is held by the closure itself, so the callback may run in a later step and more
    // than once.
    std::function<void()> Note(std::string name) {
        return [this, name = std::move(name)] { ran.emplace_back(name, clock); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : ran) names.push_back(entry.first);
        return names;
    }
    void Advance(int ticks = 1, float seconds = Tick) {
        for (int i = 0; i < ticks; ++i) {
            // The clock moves before the step, so a callback records the time at the end of the
            // step that ran it: a callback due at 0.25 is noted as 0.25 on the fourth tick.
            clock += seconds;
            Step(seconds);
        }
    }
};

// --- starting ---

class SequenceStart : public SequenceFixture {};

TEST_F(SequenceStart, ZeroLengthSequenceRunsItsCallbacksOnTheNextUpdateNotWhenBuilt) {
    // The panel pattern: show without animation.
    Box opacity;
    Box scale;
    // A value the tween never produces, so a callback that did not run cannot pass for one that
    // saw 0 or 1.
    float opacityAtCallback = -1.0f;
    float scaleAtCallback = -1.0f;
    Sequence sequence = Sequence::Create();
    sequence.Insert(0.0f, opacity.To(1.0f, 0.0f))
        .Insert(0.0f, scale.To(1.0f, 0.0f))
        .AppendCallback([&] {
            opacityAtCallback = opacity.value;
            scaleAtCallback = scale.value;
            ran.emplace_back("OnShow", clock);
        })
        .OnComplete(Note("complete"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(opacity.value, 0.0f);
    Advance();
    EXPECT_EQ(Names(), (std::vector<std::string>{"OnShow", "complete"}));
    // Tweens and callback all sit at time 0; the tweens must be applied first, or the callback
    // would still see 0.
    EXPECT_EQ(opacityAtCallback, 1.0f);
    EXPECT_EQ(scaleAtCallback, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// Made inside a frame, before that frame's tween update (a component's
// Update, a tap, a routine): the panel's 0.25 s opening at 60 frames a second.
struct BuiltInAFrameCase {
    const char* name;
    bool sequence;
};

class SequenceBuiltInAFrame : public SequenceFixture, public ::testing::WithParamInterface<BuiltInAFrameCase> {};

TEST_P(SequenceBuiltInAFrame, StartsInTheNextFrameAndEndsFifteenFramesLater) {
    constexpr float Frame60 = 1.0f / 60.0f;
    Box opacity;
    int endedInFrame = -1;
    int frame = 0;
    // The frame is opened by hand instead of with Step, so the tween can be made between the
    // frame's start and its tween update.
    Time::BeginFrame(Frame60);  // frame 0: the tween is made inside it
    if (GetParam().sequence) {
        Sequence::Create().Insert(0.0f, opacity.To(1.0f, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] {
            endedInFrame = frame;
        });
    } else {
        opacity.To(1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { endedInFrame = frame; });
    }
    TweenManager::Update(Frame60, Frame60);
    EXPECT_EQ(opacity.value, 0.0f) << "nothing moves in the frame that made it";
    // The callback reads frame by reference, so it must be the loop's own counter. The limit of 20
    // makes a tween that never ends fail the test instead of hanging it.
    for (frame = 1; frame <= 20 && endedInFrame < 0; ++frame) {
        Step(Frame60);
        // One frame of 1/60 s is 1/15 of the 0.25 s duration.
        if (frame == 1) EXPECT_NEAR(opacity.value, 1.0f / 15.0f, 1e-5f) << "the first frame after moves by its time";
    }
    EXPECT_EQ(endedInFrame, 15);
    EXPECT_EQ(opacity.value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SequenceBuiltInAFrame,
                         ::testing::Values(BuiltInAFrameCase{"ATween", false}, BuiltInAFrameCase{"ASequence", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceStart, AnUpdateWithoutANewFrameStartsNothingMadeInTheFrame) {
    Box box;
    Step(Tick);
    box.To(1.0f, 1.0f).SetEase(Ease::Linear);
    // Time passes to the manager but no new frame has begun, so a tween made in this frame must
    // stay at its start.
    TweenManager::Update(Tick, Tick);  // the same frame once more
    EXPECT_EQ(box.value, 0.0f);
    Step(Tick);
    EXPECT_FLOAT_EQ(box.value, Tick);
}

TEST_F(SequenceStart, TweenBuiltInsideASequenceCallbackStartsOnTheNextUpdate) {
    Box box;
    Sequence::Create().AppendCallback([&] { box.To(1.0f, 1.0f); });
    Advance();
    // The tween was created while the manager was updating; that same update must not advance it.
    EXPECT_EQ(box.value, 0.0f);
    Advance();
    EXPECT_FLOAT_EQ(box.value, Tick);
}

TEST_F(SequenceStart, DelayedCallRunsOnceAfterItsDelay) {
    Tween::DelayedCall(0.25f, Note("called"));
    // Three ticks make 0.1875 s, short of the delay; the next three pass it and leave room for a
    // wrong second call.
    Advance(3);
    EXPECT_TRUE(ran.empty());
    Advance(3);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].second, 0.25f);
}

// --- the timeline ---

class SequenceTimeline : public SequenceFixture {};

TEST_F(SequenceTimeline, AppendInsertIntervalAndCallbacksRunAtTheirTimes) {
    Box a;
    Box b;
    float aAtC1 = -1.0f;
    float bAtC1 = -1.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(a.To(1.0f, 0.5f))  // 0 .. 0.5
        .AppendCallback([&] {
            aAtC1 = a.value;
            bAtC1 = b.value;
            ran.emplace_back("c1", clock);
        })                                 // 0.5
        .AppendInterval(0.25f)             // end 0.75
        .AppendCallback(Note("c2"))        // 0.75
        .Insert(0.25f, b.To(1.0f, 1.0f))   // 0.25 .. 1.25
        .InsertCallback(0.125f, Note("c0"))
        .OnComplete(Note("complete"));
    // The length is the furthest end of any step: b runs until 0.25 + 1.0 = 1.25, beyond the
    // appended part that ends at 0.75.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Advance(6);  // 0.375
    EXPECT_FLOAT_EQ(a.value, 0.75f);
    // b has been running for 0.375 - 0.25 = 0.125 s of its one second.
    EXPECT_FLOAT_EQ(b.value, 0.125f);
    Advance(14);  // 1.25
    // The order follows the timeline and not the building: "c0" was added last and runs first.
    const std::vector<std::pair<std::string, float>> expected = {
        {"c0", 0.125f}, {"c1", 0.5f}, {"c2", 0.75f}, {"complete", 1.25f}};
    EXPECT_EQ(ran, expected);
    // Tweens placed before a callback have moved when it runs.
    EXPECT_EQ(aAtC1, 1.0f);
    // At 0.5 b is 0.25 s into its second, although it was inserted after the callback.
    EXPECT_FLOAT_EQ(bAtC1, 0.25f);
    EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTimeline, JoinAndPrependIntervalPlaceStepsAndStartsAreReadWhenReached) {
    Box a;
    Box b;
    Box c;
    Sequence sequence = Sequence::Create();
    sequence.Append(a.To(1.0f, 0.5f))
        .Join(b.To(1.0f, 0.25f))   // with a, at 0
        .Append(c.To(1.0f, 0.5f))  // after a, at 0.5
        .PrependInterval(0.25f);   // everything 0.25 later
    // After the shift a runs from 0.25 to 0.75, b from 0.25 to 0.5 and c from 0.75 to 1.25.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Advance(2);  // 0.125: nothing reached yet
    EXPECT_EQ(a.value, 0.0f);
    a.value = 5.0f;  // read as a's start when the timeline reaches it
    Advance(4);      // 0.375
    // a is 0.125 s into its 0.5 s, a quarter of the way from 5 to 1, so it stands at 4. Had the
    // start been read when the tween was built, it would be 0.25.
    EXPECT_FLOAT_EQ(a.value, 5.0f - 4.0f * 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_EQ(c.value, 0.0f);
    Advance(8);  // 0.875
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 0.25f);
}

TEST_F(SequenceTimeline, ConsecutiveTweensOfOneValueContinueFromEachOther) {
    // The counter pulse: up, then back, on the same scale.
    Box scale;
    scale.value = 1.0f;
    // The second tween must take its start from where the first ends, 2, and not from the 1 that
    // held when both were built.
    Sequence::Create().Append(scale.To(2.0f, 0.25f)).Append(scale.To(1.5f, 0.25f));
    Advance(2);
    EXPECT_FLOAT_EQ(scale.value, 1.5f);
    Advance(4);  // 0.375: halfway back from 2
    EXPECT_FLOAT_EQ(scale.value, 1.75f);
    Advance(2);
    EXPECT_EQ(scale.value, 1.5f);
}

TEST_F(SequenceTimeline, DelayOfATweenInsideCountsOnTheTimeline) {
    Box box;
    Sequence sequence = Sequence::Create();
    sequence.Append(box.To(1.0f, 0.25f).SetDelay(0.25f)).AppendCallback(Note("end"));
    // The delay takes up room in the sequence: 0.25 waiting plus 0.25 moving, so the callback
    // lands at 0.5.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Advance(4);
    EXPECT_EQ(box.value, 0.0f);
    Advance(2);
    // At 0.375 the tween is 0.125 s past its delay, half of its duration.
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    Advance(2);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].second, 0.5f);
}

// --- complete and kill ---

class SequenceEnding : public SequenceFixture {};

TEST_F(SequenceEnding, CompleteRunsPendingCallbacksInTimeOrderOnceThenOnComplete) {
    Box box;
    Sequence sequence = Sequence::Create();
    sequence.InsertCallback(0.5f, Note("b"))
        .InsertCallback(0.125f, Note("a"))
        .Append(box.To(1.0f, 1.0f))
        .AppendCallback(Note("c"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Advance(4);  // 0.25: "a" has run
    sequence.Complete();
    // "a" is not repeated, the pending callbacks run by time although "b" was added before "a",
    // and OnComplete comes before OnKill.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "complete", "kill"}));
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    Advance(20);
    // The sequence has already ended, so completing it again does nothing and the count stays at
    // five.
    sequence.Complete();
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(SequenceEnding, CompleteBeforeTheFirstUpdateStillJumpsToTheEnd) {
    // Showing a panel twice in a row completes the first, unstarted, show.
    Box opacity;
    Box scale;
    Sequence first = Sequence::Create();
    first.Insert(0.0f, opacity.To(1.0f, 0.25f)).Insert(0.0f, scale.To(1.0f, 0.25f)).AppendCallback(Note("OnShow"));
    // No update has run yet, so completing has to start the steps as well as finish them.
    first.Complete();
    EXPECT_EQ(Names(), (std::vector<std::string>{"OnShow"}));
    EXPECT_EQ(opacity.value, 1.0f);
    EXPECT_EQ(scale.value, 1.0f);
    Advance(8);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SequenceEnding, CompleteOfALoopingSequenceEndsItsLastLoopWithoutReplayingEarlierOnes) {
    Box box;
    Sequence sequence = Sequence::Create();
    sequence.Append(box.To(1.0f, 0.25f)).AppendCallback(Note("end")).SetLoops(3, LoopType::Incremental);
    Advance(2);
    sequence.Complete();
    EXPECT_EQ(Names(), (std::vector<std::string>{"end"}));
    // Each loop adds 1, so the end value is 3 even though two loops were never played. The "end"
    // callback runs only once, for the loop that is completed.
    EXPECT_EQ(box.value, 3.0f);
}

TEST_F(SequenceEnding, KillStopsWhereItIsAndRunsNothingButOnKill) {
    Box box;
    int tweenKilled = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(box.To(1.0f, 0.5f).OnKill([&] { ++tweenKilled; }))
        .AppendCallback(Note("pending"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Advance(4);
    sequence.Kill();
    EXPECT_EQ(Names(), (std::vector<std::string>{"kill"}));
    // Killing the sequence also kills the tweens inside it, and their own OnKill runs.
    EXPECT_EQ(tweenKilled, 1);
    Advance(8);
    EXPECT_FLOAT_EQ(box.value, 0.5f);
    EXPECT_EQ(ran.size(), 1u);
    sequence.Kill();
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SequenceEnding, KillInsideItsOwnCallbackStopsEverythingAfterIt) {
    Box box;
    Sequence sequence = Sequence::Create();
    sequence.Insert(0.0f, box.To(1.0f, 1.0f))
        .InsertCallback(0.25f, [&] {
            ran.emplace_back("killer", clock);
            // Kills the sequence from within its own update; the rest of that update must notice,
            // since "after" is due at the same time.
            sequence.Kill();
        })
        .InsertCallback(0.25f, Note("after"))
        .InsertCallback(0.5f, Note("later"))
        .OnKill(Note("kill"));
    Advance(8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"killer", "kill"}));
    // The tween had already moved to 0.25 when the killing callback ran, and it stays there.
    EXPECT_FLOAT_EQ(box.value, 0.25f);
}

// --- loops ---

class SequenceLoops : public SequenceFixture {
protected:
    Box x;
    Box y;
    int atStart = 0;
    int atEnd = 0;
    // One loop lasts 0.5 s, or eight ticks: x moves in the first half and y in the second, with a
    // counter at either end. The loop tests below share it, so changing a duration changes all
    // their numbers.
    Sequence TwoSteps(int loops, LoopType type) {
        Sequence sequence = Sequence::Create();
        sequence.InsertCallback(0.0f, [this] { ++atStart; })
            .Append(x.To(1.0f, 0.25f))
            .Append(y.To(1.0f, 0.25f))
            .AppendCallback([this] { ++atEnd; })
            .SetLoops(loops, type);
        return sequence;
    }
};

TEST_F(SequenceLoops, RestartRewindsEveryTweenAndRunsTheCallbacksEveryLoop) {
    Sequence sequence = TwoSteps(3, LoopType::Restart);
    Advance(10);  // loop 1 at 0.125
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    EXPECT_EQ(y.value, 0.0f);  // back at its start although nothing plays it yet
    Advance(4);   // loop 1 at 0.375
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_FLOAT_EQ(y.value, 0.5f);
    // 24 ticks in all make 1.5 s, exactly three loops.
    Advance(10);
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_EQ(y.value, 1.0f);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceLoops, ALongFrameIntoTheNextLoopEntersItFromItsStart) {
    TwoSteps(2, LoopType::Restart);
    Advance(6);        // loop 0 at 0.375
    // The position in the timeline is the same before and after this step, so the loop number must
    // be compared too. The step has to finish loop 0, run its end callback, rewind, and run the
    // start callback of loop 1.
    Advance(1, 0.5f);  // loop 1 at 0.375: the same point of the timeline
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_FLOAT_EQ(y.value, 0.5f);
}

TEST_F(SequenceLoops, YoyoPlaysBackwardsEverySecondLoopAndCallbacksOnlyForwards) {
    TwoSteps(3, LoopType::Yoyo);
    // 0.625 s is 0.125 into the second loop, which runs from the end: 0.5 - 0.125 = 0.375.
    Advance(10);  // loop 1, backwards, timeline 0.375
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_FLOAT_EQ(y.value, 0.5f);
    Advance(4);   // timeline 0.125
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    EXPECT_EQ(y.value, 0.0f);
    Advance(4);   // loop 2, forwards, 0.125
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    EXPECT_EQ(y.value, 0.0f);
    Advance(6);
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_EQ(y.value, 1.0f);
    // Of three loops only the first and the third run forwards, so each callback runs twice.
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);
}

TEST_F(SequenceLoops, IncrementalAddsTheChangeOfEveryTweenEachLoop) {
    TwoSteps(3, LoopType::Incremental);
    Advance(10);  // loop 1 at 0.125
    // Loop 1 starts from the 1 reached in loop 0, and x is halfway through its next change of 1.
    EXPECT_FLOAT_EQ(x.value, 1.5f);
    EXPECT_EQ(y.value, 1.0f);
    Advance(14);
    EXPECT_EQ(x.value, 3.0f);
    EXPECT_EQ(y.value, 3.0f);
    EXPECT_EQ(atEnd, 3);
}

TEST_F(SequenceLoops, EndlessPulseIsKilledByIdAndStaysWhereItWas) {
    Box scale;
    scale.value = 1.0f;
    Sequence::Create()
        .SetId("CartFullText")
        .Append(scale.To(1.5f, 0.25f))
        .Append(scale.To(1.0f, 0.25f))
        .SetLoops(-1, LoopType::Restart);
    Advance(8 * 5 + 2);  // five loops and an eighth of a second
    // An eighth of a second is half of the first tween, which goes from 1 to 1.5.
    EXPECT_FLOAT_EQ(scale.value, 1.25f);
    // Returns how many were killed. The id is the only hold on this sequence, as the test keeps no
    // handle to it.
    EXPECT_EQ(TweenManager::KillById("CartFullText"), 1);
    Advance(4);
    EXPECT_FLOAT_EQ(scale.value, 1.25f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(SequenceLoops, NestedSequenceReplaysInEveryLoopOfItsParent) {
    Box box;
    Sequence inner = Sequence::Create();
    inner.Append(box.To(1.0f, 0.25f)).AppendCallback(Note("inner"));
    Sequence outer = Sequence::Create();
    outer.AppendInterval(0.125f).Append(inner).SetLoops(2, LoopType::Restart);
    // Duration counts the loops: (0.125 + 0.25) * 2.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Advance(8);  // loop 1 at 0.125: the inner sequence just began again
    // At 0.5 s the second loop has just got past its interval, so the inner tween is back at its
    // start.
    EXPECT_EQ(box.value, 0.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"inner"}));
    Advance(4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"inner", "inner"}));
    EXPECT_EQ(box.value, 1.0f);
}

// --- ownership ---

class SequenceOwnership : public SequenceFixture {};

TEST_F(SequenceOwnership, TweensInsideAreDrivenOnlyByTheirSequence) {
    Box box;
    Tween nested = box.To(1.0f, 1.0f);
    Sequence sequence = Sequence::Create();
    sequence.Append(nested);
    // Appending hands the tween over to the sequence, so only the sequence is still counted as
    // active.
    EXPECT_EQ(TweenManager::ActiveCount(), 1u);
    Advance(4);
    sequence.Pause();
    Advance(4);
    EXPECT_FLOAT_EQ(box.value, 0.25f);
    EXPECT_FALSE(nested.IsPlaying());
    nested.Kill();
    nested.Complete();
    // Kill and Complete on a tween inside a sequence are refused with one log line each, and the
    // tween stays active.
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_TRUE(nested.IsActive());
    sequence.Play();
    Advance(12);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceOwnership, RefusesTweensThatStartedOrBelongElsewhereAndChangesAfterStart) {
    Box box;
    Tween running = box.To(1.0f, 1.0f);
    Advance();
    Sequence first = Sequence::Create();
    // Refused because the tween has already been playing on its own for a tick.
    first.Append(running);
    EXPECT_EQ(logged.size(), 1u);
    Tween shared = box.To(2.0f, 1.0f);
    first.Append(shared);
    Sequence second = Sequence::Create();
    // Refused because the tween already belongs to the first sequence.
    second.Append(shared);
    EXPECT_EQ(logged.size(), 2u);
    Advance();
    first.AppendCallback(Note("late"));
    EXPECT_EQ(logged.size(), 3u);
    // Only the shared tween counts; the refused tween and the late callback added nothing to the
    // length.
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
}

// --- targets and time ---

class SequenceTargets : public SequenceFixture {};

TEST_F(SequenceTargets, DestroyedTargetOfATweenInsideDropsTheWholeSequenceSilently) {
    Scene scene(0);
    GameObject& object = scene.CreateObject("popup");
    Sequence sequence = Sequence::Create();
    sequence.Append(DOScale(object.transform(), 2.0f, 0.5f))
        .AppendCallback(Note("deactivate"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Advance(4);
    scene.DestroyImmediate(object);
    Advance(8);
    // Not even OnKill runs: once a target is gone, the callbacks may refer to objects that went
    // with it.
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(logged.empty());
}

TEST_F(SequenceTargets, SequenceOwnedByADestroyedComponentRunsNoCallback) {
    Scene scene(0);
    GameObject& owner = scene.CreateObject("panel");
    // There is no tween here whose target could vanish, so the owner given to Create is the only
    // thing that ties the sequence to the object.
    Sequence::Create(owner.transform().Ref()).AppendInterval(0.25f).AppendCallback(Note("OnHide"));
    Advance(2);
    scene.DestroyImmediate(owner);
    Advance(4);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(SequenceTargets, UnscaledSequenceRunsWhileGameTimeStands) {
    Box box;
    Sequence::Create().Append(box.To(1.0f, 0.5f)).AppendCallback(Note("done")).SetUpdate(true);
    // Game time stands at 0 while real time moves a tick per frame; eight ticks make the 0.5 s of
    // the tween.
    for (int i = 0; i < 8; ++i) Frame(0.0f, Tick);
    EXPECT_EQ(box.value, 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace platform
