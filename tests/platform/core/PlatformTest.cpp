/*
 * Checks that opening an address is first traced as a platform call and then passed to the
 * installed back end. The observer and the back end write to the same journal, so its order shows
 * which came first. The fixture installs both and takes them out again, since they are
 * process-wide.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Platform.h"
#include "platform/core/PlatformCalls.h"
#include "support/EngineFixture.h"

namespace {

using platform::Platform;

class RecordingOpener : public platform::UrlBackend {
public:
    explicit RecordingOpener(std::vector<std::string>& journal) : journal_(journal) {}
    void Open(std::string_view url) override { journal_.push_back("open " + std::string(url)); }

private:
    // Refers to the fixture's vector, so the opener must not be used after the fixture is gone.
    std::vector<std::string>& journal_;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            // Log calls are left out so that a warning, such as the one for an empty address, does
            // not disturb the exact journal comparison.
            if (operation != "Log") journal.push_back(std::string(operation) + " " + args.dump());
        });
        Platform::SetUrlBackend(std::make_shared<RecordingOpener>(journal));
    }
    void TearDown() override {
        // Back end and observer both reach into this fixture's journal, so they are removed before
        // it is destroyed.
        Platform::SetUrlBackend(nullptr);
        platform::SetPlatformCallObserver(nullptr);
        platform::Log::SetEcho(true, false);
    }
    std::vector<std::string> journal;
};

TEST_F(PlatformTest, OpenUrlIsTracedThenHandedToTheBackEnd) {
    Platform::OpenURL("mailto:support@example.com?subject=Hi");
    EXPECT_EQ(journal, (std::vector<std::string>{R"(OpenURL {"url":"mailto:support@example.com?subject=Hi"})",
                                                 "open mailto:support@example.com?subject=Hi"}));
}

TEST_F(PlatformTest, AnEmptyAddressIsTracedAndWarnedAboutButNotOpened) {
    testsupport::LogCapture log;
    Platform::OpenURL("");
    EXPECT_EQ(journal, (std::vector<std::string>{R"(OpenURL {"url":""})"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[Platform]"), std::string::npos);
}

TEST_F(PlatformTest, WithoutABackEndNothingIsOpened) {
    Platform::SetUrlBackend(nullptr);
    Platform::OpenURL("https://example.com/privacy");
    // The request is still traced; just the "open" entry is absent.
    EXPECT_EQ(journal, (std::vector<std::string>{R"(OpenURL {"url":"https://example.com/privacy"})"}));
}

}  // namespace
