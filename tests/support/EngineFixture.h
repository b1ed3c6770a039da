#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace testsupport {

// Collects warnings and errors logged while it lives.
class LogCapture {
public:
    LogCapture() {
        token_ = platform::Log::AddListener([this](platform::LogLevel level, std::string_view text) {
            if (level != platform::LogLevel::Info) lines.emplace_back(text);
        });
    }
    ~LogCapture() { platform::Log::RemoveListener(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int token_;
};

// Destroys, when it goes, the templates created while it lived.
class TemplateScope {
public:
    TemplateScope() : mark_(platform::Templates::Count()) {}
    ~TemplateScope() { platform::Templates::DestroyCreatedAfter(mark_); }
    TemplateScope(const TemplateScope&) = delete;
    TemplateScope& operator=(const TemplateScope&) = delete;

private:
    std::size_t mark_;
};

// A fresh engine per test: the clock reset, scene 0 built by `Build`, torn
// down at the end. Frames advance the simulated clock by `frameDt`.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        platform::Time::Reset();
        platform::Input::Reset();
    }
    void TearDown() override {
        platform::Engine::Shutdown();
        platform::Input::Reset();
        platform::Log::SetEcho(true, false);
    }

    void Load(std::function<void(platform::Scene&)> build) {
        platform::Engine::RegisterScene(0, std::move(build));
        platform::Engine::LoadSceneNow(0);
    }
    void Frames(int count, double frameDt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) platform::Engine::Frame(frameDt);
    }
    // Runs frames until `seconds` of simulated time have passed.
    void Run(double seconds, double frameDt = 1.0 / 60.0) {
        const int count = static_cast<int>(seconds / frameDt + 0.5);
        Frames(count, frameDt);
    }
    platform::Scene& scene() { return platform::Engine::scene(); }

private:
    TemplateScope templates_;  // the test's own templates go with it
};

}  // namespace testsupport
