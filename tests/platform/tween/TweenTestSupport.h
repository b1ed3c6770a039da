#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace platform::testing {

// Every tween test starts and ends with an empty manager and the default
// ease, and records the warnings and errors logged meanwhile.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::Clear();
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
    }

    // `count` updates of `seconds` each, scaled and unscaled alike.
    static void Step(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) TweenManager::Update(seconds, seconds);
    }

    std::vector<std::string> logged;

private:
    int token_ = 0;
};

}  // namespace platform::testing
