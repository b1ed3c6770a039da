/*
 * Raises ScoreAdded and looks at the text popups a ScoreFeedbackMessage shows for it. The
 * component is not called directly: the event carries the score and the world position, and the
 * tests read the result from graphicPool and currentIndex. One test checks text, place and slot
 * for positive, zero and negative scores; the other checks that a copy and its original listen
 * separately. No frame runs between raises, so popups stay up and add up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "presentation/floating/FloatingFixture.h"
#include "presentation/floating/ScoreFeedbackMessage.h"

namespace sr {
namespace {

class ScoreFeedbackMessageTest : public floatingtest::FloatingFixture {
protected:
    // The popups of `score` showing now.
    static std::vector<const platform::Text*> ShownBy(const ScoreFeedbackMessage& score) {
        std::vector<const platform::Text*> shown;
        for (const auto& slot : score.graphicPool) {
            // A slot may hold no graphic yet, and one that exists may be inactive; neither counts
            // as showing.
            if (const platform::Text* text = slot.Get(); text != nullptr && text->gameObject().activeSelf()) {
                shown.push_back(text);
            }
        }
        return shown;
    }
};

TEST_F(ScoreFeedbackMessageTest, APositiveScorePopsUpPlusItsValueWhereItWasGainedAndNoneOtherDoes) {
    ScoreFeedbackMessage& score = MakePopups<ScoreFeedbackMessage, platform::Text>("ScoreFeedbackMessage");
    Frames(1, Frame);
    // At 192 canvas units per world unit, (1.40625, 2.5) lands at (270, 480). Depth 4 in the last
    // row moves nothing, as the camera is orthographic.
    const struct {
        int score;
        glm::vec3 at;
        const char* text;  // null: nothing pops up
        glm::vec2 placed;
    } cases[] = {
        {25, {1.40625f, 2.5f, 10.0f}, "+25", {270.0f, 480.0f}},
        {0, {0.0f, 0.0f, 10.0f}, nullptr, {}},  // a level resetting its score
        {-5, {0.0f, 0.0f, 10.0f}, nullptr, {}},
        {1234, {-2.8125f, -5.0f, 4.0f}, "+1234", {-540.0f, -960.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        // Taken before the raise, as the popup goes into the slot currentIndex names at that
        // moment.
        const int slot = score.currentIndex;
        const std::size_t before = ShownBy(score).size();
        const std::uint64_t made = platform::Object::CreatedCount();
        ScoreAdded::Raise(c.score, 100, c.at);
        if (c.text == nullptr) {
            EXPECT_EQ(ShownBy(score).size(), before);
            EXPECT_EQ(score.currentIndex, slot);
            EXPECT_EQ(platform::Object::CreatedCount(), made) << "not even a copy is made";
            continue;
        }
        EXPECT_EQ(ShownBy(score).size(), before + 1);
        const platform::Text* shown = score.graphicPool[slot].Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), c.text);
        EXPECT_TRUE(Near(PlaceOf(*shown), c.placed));
    }
}

TEST_F(ScoreFeedbackMessageTest, ListensWhileItLivesAndACopyListensOnItsOwn) {
    ScoreFeedbackMessage& score = MakePopups<ScoreFeedbackMessage, platform::Text>("ScoreFeedbackMessage");
    platform::GameObject& copyObject = scene().Instantiate(score.gameObject(), &canvas->transform());
    auto& copy = *copyObject.GetComponent<ScoreFeedbackMessage>();
    Frames(1, Frame);

    ScoreAdded::Raise(7, 7, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(ShownBy(score).size(), 1u);
    EXPECT_EQ(ShownBy(copy).size(), 1u) << "once each: the copy took none of its original's listeners";

    scene().DestroyImmediate(score.gameObject());
    // The copy alone is left to hear this; its first popup is still up, so 1 + 1 = 2.
    ScoreAdded::Raise(8, 15, glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(ShownBy(copy).size(), 2u);
}

}  // namespace
}  // namespace sr
