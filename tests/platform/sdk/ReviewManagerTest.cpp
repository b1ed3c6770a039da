/*
 * Tests the in-app review flow: a client requests a review, then launches it with the info it
 * received. Both calls return an operation that is polled with IsDone, and the simulated service
 * completes it as frames run, so the tests move time on with Run or Frames. The observer collects
 * the traced calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/SimulatedReviewService.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class ReviewManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            calls.push_back(std::string(operation) + " " + args.dump());
        });
        Load([](Scene&) {});
    }
    void TearDown() override {
        SetPlatformCallObserver(nullptr);
        ReviewManager::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    std::vector<std::string> calls;
};

TEST_F(ReviewManagerTest, EveryCallIsAnnouncedAndTheSimulatedStoreAnswersLaterOnTheFrameClock) {
    // The settings are the request delay and the dialog time in milliseconds, and whether requests
    // are refused. Runs of 0.2 and 0.4 s in total fall either side of 300 ms, and 0.9 and 1.1 s
    // either side of 1000 ms.
    auto service = std::make_shared<SimulatedReviewService>(SimulatedReviewService::Settings{300, 1000, false});
    ReviewManager::SetBackend(service);
    ReviewManager client;
    const auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone()) << "answered later, never inside the call";
    Run(0.2);
    EXPECT_FALSE(request->IsDone());
    Run(0.2);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->info().has_value());
    EXPECT_TRUE(request->error().empty());

    const auto launch = client.LaunchReviewFlow(*request->info());
    Run(0.9);
    EXPECT_FALSE(launch->IsDone()) << "the dialog is still up";
    Run(0.2);
    EXPECT_TRUE(launch->IsDone());
    // A finished launch carries no info; only its completion can be seen.
    EXPECT_FALSE(launch->info().has_value());
    const std::string token = request->info()->token;
    EXPECT_EQ(calls, (std::vector<std::string>{"CreateReviewClient {}", "RequestReviewFlow {}",
                                               "LaunchReviewFlow {\"token\":\"" + token + "\"}",
                                               "ReviewDialogShown {\"token\":\"" + token + "\"}"}));
    EXPECT_EQ(service->requestsMade(), 1u);
    EXPECT_EQ(service->dialogsShown(), 1u);
}

TEST_F(ReviewManagerTest, ARefusedRequestCompletesWithAnErrorAndNoReview) {
    ReviewManager::SetBackend(std::make_shared<SimulatedReviewService>(SimulatedReviewService::Settings{0, 0, true}));
    ReviewManager client;
    const auto request = client.RequestReviewFlow();
    // Even with both delays at zero the answer comes from the frame loop, so frames must pass.
    Frames(2);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->info().has_value());
    EXPECT_FALSE(request->error().empty());
}

TEST_F(ReviewManagerTest, ARequestNobodyWaitsForAnyMoreEndsQuietly) {
    ReviewManager client;  // the default stand-in
    { const auto dropped = client.RequestReviewFlow(); }
    testsupport::LogCapture log;
    // Long enough for an answer to fall due after the caller has let go of the operation.
    Run(1.0);
    EXPECT_TRUE(log.lines.empty());
}

TEST(ReviewOperationTest, CompletesOnceAndKeepsItsFirstAnswer) {
    ReviewOperation operation;
    // An empty reason is replaced by a text, so a non-empty error() remains a reliable sign of
    // failure.
    operation.Fail("");
    // The operation is already done, so this answer is ignored and info() stays empty.
    operation.Succeed(ReviewInfo{"late"});
    EXPECT_TRUE(operation.IsDone());
    EXPECT_FALSE(operation.info().has_value());
    EXPECT_EQ(operation.error(), "unknown error") << "a failure always says it failed";
}

}  // namespace
}  // namespace platform
