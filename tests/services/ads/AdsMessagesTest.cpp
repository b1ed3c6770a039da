/*
 * Checks which ad results make the AdsMessages panel appear and which label it then shows. Build
 * assembles the panel with its two labels, and the tests raise AdFinished directly, so no ads
 * component or network takes part. Only a rewarded NotReady or NoConnection opens the panel, which
 * then hides again without a tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/ads/AdsMessages.h"
#include "services/ads/AdsTestSupport.h"

namespace sr {
namespace {

enum class Message { None, NotReady, NoConnection };

// One ad result and the label it should bring up; None means the panel stays hidden.
struct MessageCase {
    const char* name;
    AdType type;
    AdResult result;
    Message shown;
};

class AdsMessagesTest : public adstest::AdsFixture, public ::testing::WithParamInterface<MessageCase> {
protected:
    void Build() {
        messages = &MakePanel<AdsMessages>("AdsMessages");
        platform::GameObject& content = Content(*messages).gameObject();
        messages->notReadyMessage = platform::Handle<platform::Text>(
            &MakeElement("notReadyMessage", content, {600, 200}).AddComponent<platform::Text>());
        messages->noConnectionMessage = platform::Handle<platform::Text>(
            &MakeElement("noConnectionMessage", content, {600, 200}).AddComponent<platform::Text>());
        // Both labels are assigned before this activation, so the panel does not become active
        // without them.
        messages->gameObject().SetActive(true);
        Frames(2);
    }
    bool LabelActive(const platform::Handle<platform::Text>& label) const {
        // This is also false while a parent is inactive, so a label counts only when its whole
        // branch is active.
        return label->gameObject().activeInHierarchy();
    }

    AdsMessages* messages = nullptr;
};

TEST_P(AdsMessagesTest, ARewardedFailurePopsItsMessageInAndOutWithoutInput) {
    Build();
    ASSERT_TRUE(Hidden(*messages));
    AdFinished::Raise(GetParam().type, GetParam().result, "Revive");
    if (GetParam().shown == Message::None) {
        // A second of frames gives a message that opens late the time to show itself.
        Run(1.0);
        EXPECT_TRUE(Hidden(*messages));
        return;
    }
    EXPECT_FALSE(Hidden(*messages));
    // Comparing both labels with the expected message also proves that the other one is off.
    EXPECT_EQ(LabelActive(messages->notReadyMessage), GetParam().shown == Message::NotReady);
    EXPECT_EQ(LabelActive(messages->noConnectionMessage), GetParam().shown == Message::NoConnection);
    // In, then out again at once: the show and the hide animations, nothing more.
    Run(2 * messages->animationDuration + 0.1);
    EXPECT_TRUE(Hidden(*messages));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AdsMessagesTest,
    ::testing::Values(MessageCase{"RewardedNotReady", AdType::Rewarded, AdResult::NotReady, Message::NotReady},
                      MessageCase{"RewardedNoConnection", AdType::Rewarded, AdResult::NoConnection, Message::NoConnection},
                      MessageCase{"RewardedWatched", AdType::Rewarded, AdResult::Watched, Message::None},
                      MessageCase{"RewardedSkipped", AdType::Rewarded, AdResult::Skipped, Message::None},
                      MessageCase{"InterstitialNotReady", AdType::Interstitial, AdResult::NotReady, Message::None},
                      MessageCase{"InterstitialNoConnection", AdType::Interstitial, AdResult::NoConnection,
                                  Message::None}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(AdsMessagesTest, ASecondFailureSwitchesToItsOwnMessage) {
    Build();
    AdFinished::Raise(AdType::Rewarded, AdResult::NoConnection, "Revive");
    Run(1.0);
    AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, "Revive");
    // No frame runs after the second record, so the labels must switch while it is being raised.
    EXPECT_TRUE(LabelActive(messages->notReadyMessage));
    EXPECT_FALSE(LabelActive(messages->noConnectionMessage));
}

}  // namespace
}  // namespace sr
