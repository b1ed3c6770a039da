/*
 * Exercises coroutine routines through a component that writes each step it reaches into a log,
 * which the tests then compare with the expected order. Component routines go through StartRoutine
 * and belong to their component, so they end with its deactivation or destruction. Free sequences
 * go through RunAsync, have no owning component and reach the scene through a handle. Time moves
 * only when a test calls Frames or Run, so whatever is logged before that was run by the start
 * call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using platform::Routine;

class Runner : public platform::Component {
public:
    std::vector<std::string> log;

    // The resume entry holds the game time in whole milliseconds, with 0.5 added so that the cast
    // rounds to nearest: 0.5 s gives "game@500". A test cuts off the five characters of "game@" to
    // read the number back.
    Routine WaitGame(float seconds) {
        log.push_back("begin");
        co_await platform::WaitForSeconds(seconds);
        log.push_back("game@" + std::to_string(static_cast<int>(platform::Time::time() * 1000 + 0.5)));
    }
    // Nothing is logged before the first wait, so an empty log after starting this routine means
    // that it has not been resumed.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await platform::NextFrame();
            log.push_back("frame" + std::to_string(platform::Time::frameCount()));
        }
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await platform::NextFrame();
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    // Logs nothing until a physics step has released it, so the entry marks the step and not the
    // start.
    Routine Steps() {
        co_await platform::WaitForFixedUpdate();
        log.push_back("step");
    }
    // Says "<name> gone" when its frame is destroyed, finished or stopped.
    Routine Held(std::string name, int frames) {
        // The note is a local of the coroutine, so it lives in the coroutine's frame and its
        // destructor runs on a normal end as well as when a suspended routine is dropped. It
        // writes through the runner pointer, so the component must still exist at that moment.
        const ReleaseNote note{this, std::move(name)};
        for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
    }
    // Deactivates its own object from its body on the first frame.
    Routine DeactivatesOwner() {
        const ReleaseNote note{this, "self-stopped"};
        co_await platform::NextFrame();
        // The routine is running while its owner is deactivated, so its frame cannot be destroyed
        // here; the wait below is where it ends.
        gameObject().SetActive(false);
        co_await platform::NextFrame();
        // Reaching this entry would mean that the stop was lost; the test's exact log comparison
        // would then fail.
        log.push_back("ran on after its stop");
    }

private:
    struct ReleaseNote {
        Runner* runner;
        std::string name;
        ~ReleaseNote() { runner->log.push_back(name + " gone"); }
    };
};

class RoutineTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
        runner = &scene().CreateObject("runner").AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartingRunsTheBodyUpToItsFirstWait) {
    runner->StartRoutine(runner->WaitGame(0.5f));
    EXPECT_EQ(runner->log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameTimeWaitFollowsTheScaledClock) {
    runner->StartRoutine(runner->WaitGame(0.5f));
    Run(0.4);
    // At 0.4 s the 0.5 s wait is still pending, so "begin" is the sole entry.
    EXPECT_EQ(runner->log.size(), 1u);
    platform::Time::SetTimeScale(0.0f);
    Run(5.0);
    EXPECT_EQ(runner->log.size(), 1u) << "a paused game does not advance game-time waits";
    platform::Time::SetTimeScale(1.0f);
    // Brings the scaled time to about 0.6 s, past the 0.5 s that the wait needs; the 5 s run at
    // scale 0 added nothing.
    Run(0.2);
    ASSERT_EQ(runner->log.size(), 2u);
    // Resumed in the first frame at or after 0.5 s of game time.
    const int ms = std::stoi(runner->log[1].substr(5));
    EXPECT_GE(ms, 500);
    // Waits are checked once per frame, so the resume may come late by up to one frame; the bound
    // leaves 17 ms for that.
    EXPECT_LE(ms, 517);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterUpdate) {
    // Taken before the start, so the first resume is expected at start + 1, in the frame after the
    // one the routine was started in.
    const auto start = platform::Time::frameCount();
    runner->StartRoutine(runner->Frames(3));
    // Two frames more than the routine waits for, so an extra resume after its end would show up.
    Frames(5);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame" + std::to_string(start + 1),
                                                     "frame" + std::to_string(start + 2),
                                                     "frame" + std::to_string(start + 3)}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    Frames(1);
    // One frame finishes both: the outer routine continues in the same frame in which the inner
    // one ends, without a further wait.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
    EXPECT_EQ(platform::RoutineScheduler::Instance().CountOwnedBy(runner->Ref()), 0u);
}

TEST_F(RoutineTest, RoutinesStopByHandleWithDeactivationAndWithTheOwner) {
    const auto byHandle = runner->StartRoutine(runner->Frames(10));
    runner->StopRoutine(byHandle);
    Frames(2);
    EXPECT_TRUE(runner->log.empty());

    runner->StartRoutine(runner->Frames(10));
    runner->gameObject().SetActive(false);
    // Reactivating the object does not bring the stopped routine back.
    runner->gameObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(runner->log.empty()) << "deactivation stops the routines of the object";

    runner->StartRoutine(runner->Frames(10));
    Frames(1);
    EXPECT_EQ(runner->log.size(), 1u);
    scene().DestroyImmediate(runner->gameObject());
    Frames(3);
    // Count covers all owners, so nothing may be left behind by the destroyed object or by the two
    // earlier stops.
    EXPECT_EQ(platform::RoutineScheduler::Instance().Count(), 0u);
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterTheNextPhysicsStep) {
    runner->StartRoutine(runner->Steps());
    Frames(1, 0.01);  // no step due yet
    EXPECT_TRUE(runner->log.empty());
    // Together the two frames advance 0.021 s, enough for a step where 0.010 s was not.
    Frames(1, 0.011);
    EXPECT_EQ(runner->log, std::vector<std::string>{"step"});
}

// An asynchronous sequence that works on a component of the scene.
Routine Toucher(platform::Handle<Runner> target, std::vector<std::string>& out) {
    // The sequence holds a reference to the caller's vector across its wait, so that vector must
    // outlive the sequence.
    out.push_back("start");
    co_await platform::Delay(1000);
    target->log.push_back("touched");  // throws when the target is gone
    out.push_back("done");
}

TEST_F(RoutineTest, AsyncSequenceSurvivesAReloadAndEndsQuietlyWhenItsTargetIsGone) {
    std::vector<std::string> out;
    testsupport::LogCapture log;
    platform::RunAsync(Toucher(platform::Handle<Runner>(runner), out));
    // The reload destroys the runner while the sequence is waiting, so the fixture's runner
    // pointer must not be used after this.
    platform::Engine::LoadScene(0);
    // Two seconds is well past the 1000 ms delay, so the sequence does wake and meets the dead
    // handle; "done" is then missing from the output.
    Run(2.0);
    EXPECT_EQ(out, std::vector<std::string>{"start"});
    EXPECT_TRUE(log.lines.empty()) << "a sequence whose object is gone ends without an error";
    EXPECT_EQ(platform::RoutineScheduler::Instance().Count(), 0u);
}

TEST_F(RoutineTest, AsyncDelayFollowsRealTimeEvenWhenTheGameIsPaused) {
    std::vector<std::string> out;
    platform::RunAsync(Toucher(platform::Handle<Runner>(runner), out));
    platform::Time::SetTimeScale(0.0f);
    Run(0.9);
    EXPECT_EQ(out.size(), 1u);
    // Real time reaches 1.1 s here, past the 1000 ms delay, although game time has stood still at
    // scale 0.
    Run(0.2);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(out, (std::vector<std::string>{"start", "done"}));
    EXPECT_EQ(runner->log, std::vector<std::string>{"touched"});
}

Routine Failing() {
    // The wait puts the throw into a later frame, where no caller of RunAsync is left to catch it
    // and the scheduler has to report it.
    co_await platform::Delay(10);
    throw std::runtime_error("sequence broke");
}

TEST_F(RoutineTest, AsyncSequenceErrorIsReportedOnce) {
    testsupport::LogCapture log;
    platform::RunAsync(Failing(), "Failing");
    Run(0.1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("sequence broke"), std::string::npos);
}

// The scheduler keeps, per owner, how many routines it holds, and takes
// finished ones out only when one may have finished: each routine's frame
// must still go the moment it ends, whichever way, and only its own owner's
// stop may reach it.
TEST_F(RoutineTest, EveryWayARoutineEndsReleasesItsFrameAtOnceAndOnlyItsOwnerStopsIt) {
    auto& scheduler = platform::RoutineScheduler::Instance();
    Runner& other = scene().CreateObject("other").AddComponent<Runner>();
    const auto stopped = runner->StartRoutine(runner->Held("by handle", 100));
    runner->StartRoutine(runner->Held("finished", 1));
    runner->StartRoutine(runner->Held("by owner", 100));
    other.StartRoutine(other.Held("other's", 100));
    other.StartRoutine(other.DeactivatesOwner());
    // Three routines belong to this runner; the two started on the other object must not be
    // counted.
    EXPECT_EQ(scheduler.CountOwnedBy(runner->Ref()), 3u);

    runner->StopRoutine(stopped);
    EXPECT_EQ(runner->log, std::vector<std::string>{"by handle gone"});
    // In this frame "finished" passes its single wait and ends, and the other object deactivates
    // itself, which stops both of its routines.
    Frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"by handle gone", "finished gone"}));
    // Stopped from inside its own body: it ends when the body next waits.
    EXPECT_EQ(other.log, (std::vector<std::string>{"other's gone", "self-stopped gone"}));

    // The owner has routines again after its others ended; a stop of an
    // owner without any reaches nothing.
    runner->StartRoutine(runner->Held("again", 100));
    scene().CreateObject("idle").AddComponent<Runner>().StopAllRoutines();
    Frames(2);
    // The two left are "by owner" and "again"; stopping the idle owner must not have touched them.
    EXPECT_EQ(scheduler.CountOwnedBy(runner->Ref()), 2u);
    runner->gameObject().SetActive(false);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"by handle gone", "finished gone", "by owner gone", "again gone"}));
    // Zero over all owners shows that the other object's routines have left the scheduler too, not
    // just had their frames released.
    EXPECT_EQ(scheduler.Count(), 0u);
}

}  // namespace
