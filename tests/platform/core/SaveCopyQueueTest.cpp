#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SaveCopyQueue.h"

namespace {

using platform::SaveCopyQueue;

enum class QueueStep { StartReading, ReadingFinished, Ask, AskUrgent, CopyFinished };

struct QueueStepExpectation {
    QueueStep step;
    bool starts;    // whether the call says to start a copy now
    int running;    // copies running after it
};

struct SaveCopyCase {
    std::string name;
    std::vector<QueueStepExpectation> steps;
};

bool ApplyQueueStep(SaveCopyQueue& queue, QueueStep step) {
    switch (step) {
        case QueueStep::StartReading: queue.StartReading(); return false;
        case QueueStep::ReadingFinished: return queue.ReadingFinished();
        case QueueStep::Ask: return queue.Ask(false);
        case QueueStep::AskUrgent: return queue.Ask(true);
        case QueueStep::CopyFinished: return queue.CopyFinished();
    }
    return false;
}

class SaveCopyQueueTest : public ::testing::TestWithParam<SaveCopyCase> {};

TEST_P(SaveCopyQueueTest, StartsCopiesWhenTheyAreDue) {
    SaveCopyQueue queue;
    const std::vector<QueueStepExpectation>& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(ApplyQueueStep(queue, steps[i].step), steps[i].starts) << "step " << i;
        EXPECT_EQ(queue.running(), steps[i].running) << "step " << i;
    }
    EXPECT_FALSE(queue.waiting()) << "a copy asked for was never started";
}

using S = QueueStep;

INSTANTIATE_TEST_SUITE_P(
    Pages, SaveCopyQueueTest,
    ::testing::Values(
        SaveCopyCase{"OneCopyAtATime",
                     {{S::Ask, true, 1}, {S::CopyFinished, false, 0}, {S::Ask, true, 1}, {S::CopyFinished, false, 0}}},
        // Asked twice while one runs: a single copy follows it.
        SaveCopyCase{"CopiesAskedMeanwhileFollowAsOne",
                     {{S::Ask, true, 1},
                      {S::Ask, false, 1},
                      {S::Ask, false, 1},
                      {S::CopyFinished, true, 1},
                      {S::CopyFinished, false, 0}}},
        // The page closes while a copy runs: the last one starts at once
        // instead of waiting for a page that may be gone by then.
        SaveCopyCase{"AnUrgentCopyStartsBesideARunningOne",
                     {{S::Ask, true, 1}, {S::AskUrgent, true, 2}, {S::CopyFinished, false, 1},
                      {S::CopyFinished, false, 0}}},
        // It also takes the place of one waiting: nothing newer is left to copy.
        SaveCopyCase{"AnUrgentCopyReplacesOneWaiting",
                     {{S::Ask, true, 1}, {S::Ask, false, 1}, {S::AskUrgent, true, 2}, {S::CopyFinished, false, 1},
                      {S::CopyFinished, false, 0}}},
        // Asked again after the urgent one: it waits for both to finish.
        SaveCopyCase{"AnOrdinaryCopyWaitsForAllRunning",
                     {{S::Ask, true, 1}, {S::AskUrgent, true, 2}, {S::Ask, false, 2}, {S::CopyFinished, false, 1},
                      {S::CopyFinished, true, 1}, {S::CopyFinished, false, 0}}},
        // Before the saves are read, no copy may write over them, urgent or not.
        SaveCopyCase{"NothingIsCopiedWhileTheSavesAreRead",
                     {{S::StartReading, false, 0}, {S::Ask, false, 0}, {S::AskUrgent, false, 0},
                      {S::ReadingFinished, true, 1}, {S::CopyFinished, false, 0}}},
        SaveCopyCase{"ReadingWithNothingAskedStartsNoCopy",
                     {{S::StartReading, false, 0}, {S::ReadingFinished, false, 0}, {S::Ask, true, 1},
                      {S::CopyFinished, false, 0}}}),
    [](const ::testing::TestParamInfo<SaveCopyCase>& info) { return info.param.name; });

}  // namespace
