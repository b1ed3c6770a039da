/*
 * Checks the project's own sound files and the table that assigns them to feedback moments, by
 * loading both from the project's resources and decoding the samples. A warning logged on the way
 * fails the test as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/Resources.h"
#include "presentation/TempResources.h"
#include "presentation/feedback/FeedbackPlacementData.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The game's own sound files and where they are placed.
class GameSoundsTest : public testsupport::EngineFixture {
protected:
    testsupport::TempResources resources;
};

TEST_F(GameSoundsTest, EverySoundIsAShortMono22kClipThatDecodesWithoutWarnings) {
    resources.UseProjectResources();
    testsupport::LogCapture log;
    const auto clips = platform::Resources::LoadAll<platform::AudioClip>("Sounds");
    // The lower limit keeps the loop from passing on an empty or half-filled folder.
    ASSERT_GE(clips.size(), 14u);
    for (const platform::AudioClip* clip : clips) {
        SCOPED_TRACE(std::string(clip->GetName()));
        const platform::WavFile* wav = clip->samples();
        // The format checks below read through this pointer, so a clip that did not decode ends
        // the test here.
        ASSERT_NE(wav, nullptr);
        EXPECT_EQ(wav->sampleRate, 22050);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 20.0f);
        // Loops are the only long sounds; an effect that drags on is a mistake.
        const bool loop = clip->GetName() == "MusicLoop" || clip->GetName() == "AmbientStore";
        // Loops are recognised by their exact names, so a renamed or new loop falls under the 2 s
        // limit until it is added above.
        if (!loop) EXPECT_LE(clip->length(), 2.0f);
        // The ambience overlaps itself by 2 s: it must be longer than that.
        if (clip->GetName() == "AmbientStore") EXPECT_GT(clip->length(), 4.0f);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GameSoundsTest, EveryFeedbackMomentHasASoundThatDecodes) {
    resources.UseProjectResources();
    testsupport::LogCapture log;
    const auto all = platform::Resources::LoadAll<FeedbackPlacementData>(FeedbackPlacementData::ResourcesFolder);
    ASSERT_EQ(all.size(), 1u);
    std::set<FeedbackEventType> sounded;
    for (const FeedbackEventData& entry : all[0]->feedbacks) {
        const platform::AudioClip* clip = entry.audioClip.Get();
        // An entry without a clip, or with one that does not decode, does not count. Several
        // entries for one moment count once, because this is a set.
        if (clip != nullptr && clip->samples() != nullptr) sounded.insert(entry.feedbackEventType);
    }
    EXPECT_EQ(sounded.size(), static_cast<std::size_t>(FeedbackEventTypeCount));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace sr
