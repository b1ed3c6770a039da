/*
 * Loads feedback placements from JSON through the resource system and checks the entries, clip
 * references and warnings that result. Most tests write a temporary asset with the list given as
 * raw JSON, then load it by its resource path; the last one reads the project's own placement
 * instead. Bad data costs a warning and perhaps an entry, but the asset itself still loads. Loaded
 * assets are cached, so writing the same path again has an effect only after the cache is cleared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"
#include "presentation/TempResources.h"
#include "presentation/feedback/FeedbackPlacementData.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class FeedbackPlacementDataTest : public ::testing::Test {
protected:
    // Bad input is logged on purpose here, so echoing is off during a test; the checks read the
    // captured lines instead.
    void SetUp() override { platform::Log::SetEcho(false, false); }
    void TearDown() override { platform::Log::SetEcho(true, false); }

    // The text is pasted in as it stands, so it can be any JSON value, even an object where the
    // list belongs. The file name carries the .asset.json ending, which the load path leaves out.
    const FeedbackPlacementData* LoadPlacement(const std::string& feedbacks) {
        resources.Write("Feedback/Placement.asset.json",
                        R"({"$type": "FeedbackPlacementData", "feedbacks": )" + feedbacks + "}");
        return platform::Resources::Load<FeedbackPlacementData>("Feedback/Placement");
    }

    testsupport::TempResources resources;
    testsupport::LogCapture log;
};

TEST_F(FeedbackPlacementDataTest, EntriesReadKindsByNameOrValueAndReferenceTheirClips) {
    // Written before the placement is loaded, so that its clip reference has an asset to resolve
    // to.
    resources.Write("Feedback/Clips/Pop.asset.json", R"({"$type": "AudioClip", "file": "Sounds/pop.wav"})");
    const FeedbackPlacementData* placement = LoadPlacement(R"([
        {"feedbackEventType": "ItemCollected", "vibrationType": "LightImpact", "audioClip": "asset:Feedback/Clips/Pop"},
        {"feedbackEventType": 5, "vibrationType": 6, "audioClip": null},
        {"feedbackEventType": "Confetti"}
    ])");
    ASSERT_NE(placement, nullptr);
    ASSERT_EQ(placement->feedbacks.size(), 3u);
    const FeedbackEventData& pop = placement->feedbacks[0];
    EXPECT_EQ(pop.feedbackEventType, FeedbackEventType::ItemCollected);
    EXPECT_EQ(pop.vibrationType, VibrationType::LightImpact);
    ASSERT_NE(pop.audioClip.Get(), nullptr);
    // The JSON gives no name, so this one comes from the last part of the asset's path.
    EXPECT_EQ(pop.audioClip->GetName(), "Pop");
    EXPECT_EQ(pop.audioClip->file, "Sounds/pop.wav");
    // The file stores 5 and 6 for this entry. Renumbering either enum would change the meaning of
    // placements that use numbers.
    EXPECT_EQ(placement->feedbacks[1].feedbackEventType, FeedbackEventType::ItemReturned);
    EXPECT_EQ(placement->feedbacks[1].vibrationType, VibrationType::HeavyImpact);
    EXPECT_EQ(placement->feedbacks[1].audioClip.Get(), nullptr);
    // Leaving out the vibration or the clip is allowed and, as the empty log below shows, brings
    // no warning.
    EXPECT_EQ(placement->feedbacks[2].vibrationType, VibrationType::None);
    EXPECT_TRUE(log.lines.empty());
}

struct BadEntryCase {
    const char* name;
    const char* feedbacks;
    std::size_t kept;          // entries read
    const char* warnedField;   // the field the one warning names
};

// The cost depends on the field. An entry without a valid moment is dropped, while one with an
// unknown haptic kind or a missing clip stays and plays None or no sound. A moment of 13 in second
// place therefore keeps one entry and is reported as feedbacks[1].
TEST_F(FeedbackPlacementDataTest, ABadEntryIsReportedOnceWithItsFieldAndTheRestIsKept) {
    const BadEntryCase cases[] = {
        {"unknown moment", R"([{"feedbackEventType": "Explosion"}, {"feedbackEventType": "NoEnergy"}])", 1,
         "feedbacks[0].feedbackEventType"},
        {"moment out of range", R"([{"feedbackEventType": "NoEnergy"}, {"feedbackEventType": 13}])", 1,
         "feedbacks[1].feedbackEventType"},
        {"missing moment", R"([{"vibrationType": "Success"}])", 0, "feedbacks[0].feedbackEventType"},
        {"entry not an object", R"([7, {"feedbackEventType": "NoEnergy"}])", 1, "feedbacks[0]"},
        {"unknown haptic kind plays None", R"([{"feedbackEventType": "NoEnergy", "vibrationType": "Rumble"}])", 1,
         "feedbacks[0].vibrationType"},
        {"clip that is no asset", R"([{"feedbackEventType": "NoEnergy", "audioClip": "asset:Feedback/Nope"}])", 1,
         "feedbacks[0].audioClip"},
        {"list not an array", R"({"feedbackEventType": "NoEnergy"})", 0, "feedbacks"},
    };
    for (const BadEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same path; without this, the load would return the placement of
        // the case before.
        platform::Resources::ClearCache();
        log.lines.clear();
        const FeedbackPlacementData* placement = LoadPlacement(c.feedbacks);
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->feedbacks.size(), c.kept);
        ASSERT_EQ(log.lines.size(), 1u);
        // The closing colon makes the match exact: a warning about feedbacks[0] does not pass for
        // one about feedbacks.
        EXPECT_NE(log.lines[0].find("Feedback/Placement.asset.json: " + std::string(c.warnedField) + ":"),
                  std::string::npos)
            << log.lines[0];
        for (const FeedbackEventData& entry : placement->feedbacks) {
            EXPECT_EQ(entry.feedbackEventType, FeedbackEventType::NoEnergy);
            EXPECT_EQ(entry.audioClip.Get(), nullptr);
            // Success appears only in the entry without a moment, so finding it would mean that
            // entry had been kept.
            EXPECT_NE(entry.vibrationType, VibrationType::Success);
        }
    }
}

TEST_F(FeedbackPlacementDataTest, TheGamesPlacementGivesEveryMomentAHapticKind) {
    resources.UseProjectResources();
    const auto all = platform::Resources::LoadAll<FeedbackPlacementData>(FeedbackPlacementData::ResourcesFolder);
    ASSERT_EQ(all.size(), 1u);
    std::set<FeedbackEventType> mapped;
    for (const FeedbackEventData& entry : all[0]->feedbacks) {
        // A set counts a moment once however many entries it has, so the size reaches the full
        // count only when each moment has at least one entry that vibrates.
        if (entry.vibrationType != VibrationType::None) mapped.insert(entry.feedbackEventType);
    }
    EXPECT_EQ(static_cast<int>(mapped.size()), FeedbackEventTypeCount);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace sr
