#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "app/Script.h"
#include "foundation/persistence/Prefs.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// A host that owns the loop (a browser page) runs the game with Begin, one
// Step a frame and End: the run must be the one Run plays for a script of as
// many frames, record for record.
class RunnerSteppedTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        sr::Prefs::DeleteAll();
        saved_ = platform::Device::Info();
        dir_ = fs::temp_directory_path() / ("storerun-stepped-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        platform::Device::Mutable() = saved_;
        platform::Log::SetEcho(true, false);
    }

    sr::app::RunnerOptions Options(const std::string& name) const {
        sr::app::RunnerOptions options;
        options.headless = true;
        options.seed = 7;
        options.now = "2026-03-01 12:00:00";
        options.prefsDir = (dir_ / (name + "-prefs")).string();
        options.tracePath = (dir_ / (name + ".trace")).string();
        return options;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    platform::DeviceInfo saved_;
};

TEST_F(RunnerSteppedTest, SteppingFrameByFrameRecordsWhatARunOfAsManyFramesRecords) {
    // The policy is accepted at frame 30, so the trace holds the gate, the
    // home screen's boot and the first frames of play.
    constexpr int Frames = 240;
    std::string scripted;
    {
        const sr::app::ScriptResult script =
            sr::app::ParseScript("frames 30\ntap PolicyButton\nframes " + std::to_string(Frames - 30) + "\n");
        ASSERT_TRUE(script.error.empty()) << script.error;
        const sr::app::RunnerOptions options = Options("run");
        std::ostringstream out, err;
        sr::app::Runner runner(options, script.commands, out, err);
        ASSERT_EQ(runner.Run(), sr::app::ExitDone) << err.str();
        scripted = Read(*options.tracePath);
    }
    sr::Prefs::DeleteAll();
    std::string stepped;
    {
        const sr::app::ScriptResult tap = sr::app::ParseScript("tap PolicyButton\n");
        ASSERT_TRUE(tap.error.empty());
        const sr::app::RunnerOptions options = Options("stepped");
        std::ostringstream out, err;
        // The tap is given as the script would, between the frames; the
        // stepped run carries no commands of its own.
        sr::app::Runner runner(options, {}, out, err);
        ASSERT_EQ(runner.Begin(), std::nullopt) << err.str();
        for (int i = 0; i < 30; ++i) runner.Step();
        ASSERT_TRUE(runner.Execute(tap.commands.front()).ok);
        for (int i = 30; i < Frames; ++i) runner.Step();
        EXPECT_FALSE(runner.Quitting());
        ASSERT_EQ(runner.End(), sr::app::ExitDone) << err.str();
        stepped = Read(*options.tracePath);
    }
    ASSERT_NE(scripted.find("\"frame\":239"), std::string::npos) << "the scripted run did not reach its last frame";
    EXPECT_EQ(stepped, scripted);
}

TEST_F(RunnerSteppedTest, BeginRefusesWhatRunRefusesAndOpensNothing) {
    sr::app::RunnerOptions options = Options("refused");
    // A trace over the save's own database would be written into the save.
    options.tracePath = (fs::path(*options.prefsDir) / "prefs.sqlite").string();
    std::ostringstream out, err;
    sr::app::Runner runner(options, {}, out, err);
    EXPECT_EQ(runner.Begin(), std::optional<int>(sr::app::ExitRefused));
    EXPECT_NE(err.str().find("--trace"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(*options.prefsDir + "/prefs.sqlite"));
}

}  // namespace
