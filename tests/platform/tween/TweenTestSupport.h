#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace platform::testing {

// Every tween test starts and ends with an empty manager and the default
// ease, and records the warnings and errors logged meanwhile.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Clear();
        Time::Reset();
        TweenManager::SetDefaultEase(Ease::OutQuad);
        Log::SetEcho(false, false);
        token_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) logged.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveListener(token_);
        Log::SetEcho(true, false);
        TweenManager::Clear();
        Time::Reset();
    }

    // `count` frames of `seconds` each, scaled and unscaled alike: each
    // begins a new engine frame, then updates the tweens. What a test builds
    // between two steps was made at the end of the frame before.
    static void Step(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) Frame(seconds, seconds);
    }
    // One frame whose tween update moves scaled and unscaled tweens by these times.
    static void Frame(float scaled, float unscaled) {
        Time::BeginFrame(unscaled);
        TweenManager::Update(scaled, unscaled);
    }

    std::vector<std::string> logged;

private:
    int token_ = 0;
};

}  // namespace platform::testing
