#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "openal/Loopback.h"
#include "presentation/audio/AmbientSoundFixture.h"

namespace sr {
namespace {

using namespace testsupport;

// The ambience loop heard through OpenAL Soft's loopback device, which
// counts the plays that sound at once.
class AmbientSoundTest : public AmbientSoundFixture {
protected:
    void TearDown() override {
        AmbientSoundFixture::TearDown();
        output.reset();
    }
    void Heard(double seconds) override {
        if (output) output->Render(seconds);
    }

    std::unique_ptr<LoopbackOutput> output;
};

TEST_F(AmbientSoundTest, EachPlayStartsTheTransitionBeforeThePreviousEndsSoTheyOverlap) {
    output = std::make_unique<LoopbackOutput>();
    ASSERT_NE(output->device, nullptr) << "OpenAL Soft's loopback device is missing";
    Build(&store);
    Advance(2.0);
    EXPECT_EQ(output->device->PlayingCount(), 1u);
    Advance(2.0);  // t = 4: the second play started at 3, the first runs until 5
    EXPECT_EQ(output->device->PlayingCount(), 2u);
    Advance(1.5);  // t = 5.5: the first is over
    EXPECT_EQ(output->device->PlayingCount(), 1u);
    Advance(4.0);
    ASSERT_EQ(plays.size(), 4u);
    // Each 3 s after the one before (5 s less the 2 s overlap), give or take the frame it falls in.
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], 3.0f - 1e-3f);
        EXPECT_LE(plays[i] - plays[i - 1], 3.0f + 2 * Step + 1e-3f);
    }
}

}  // namespace
}  // namespace sr
