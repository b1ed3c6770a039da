#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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
    // Runs `run` in a child process, as a launch of its own (the game's SDK
    // stand-ins keep what an earlier run in the process set), and returns
    // its exit code, or -1 when it did not exit.
    static int InChild(const std::function<int()>& run) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(run());
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    platform::DeviceInfo saved_;
};

TEST_F(RunnerSteppedTest, SteppingFrameByFrameRecordsWhatARunOfAsManyFramesRecords) {
    // The policy is accepted, a level started and the stick held: the trace
    // holds the gate, home, the level's start and ten seconds of picking up.
    const std::string between[] = {"tap acceptButton", "tap playButton\nstick 0.6 0.8"};
    const int frames[] = {30, 30, 600};
    const sr::app::RunnerOptions scriptedOptions = Options("run");
    const int scriptedCode = InChild([&] {
        const std::string text = "frames 30\n" + between[0] + "\nframes 30\n" + between[1] + "\nframes 600\n";
        const sr::app::ScriptResult script = sr::app::ParseScript(text);
        if (!script.error.empty()) return 90;
        std::ostringstream out, err;
        sr::app::Runner runner(scriptedOptions, script.commands, out, err);
        return runner.Run();
    });
    ASSERT_EQ(scriptedCode, sr::app::ExitDone);
    // The stepped run carries no commands of its own: its host gives them
    // between frames, where the script has them.
    const sr::app::RunnerOptions steppedOptions = Options("stepped");
    const int steppedCode = InChild([&] {
        std::ostringstream out, err;
        sr::app::Runner runner(steppedOptions, {}, out, err);
        if (runner.Begin()) return 91;
        for (int part = 0; part < 3; ++part) {
            for (int i = 0; i < frames[part]; ++i) runner.Step();
            if (part == 2) break;
            const sr::app::ScriptResult commands = sr::app::ParseScript(between[part] + "\n");
            if (!commands.error.empty()) return 92;
            for (const auto& command : commands.commands) {
                if (!runner.Execute(command).ok) return 93;
            }
        }
        if (runner.Quitting()) return 94;
        return runner.End();
    });
    ASSERT_EQ(steppedCode, sr::app::ExitDone) << "91: Begin refused, 92: a command did not parse, 93: a command "
                                                 "failed, 94: the run quit by itself";
    const std::string scripted = Read(*scriptedOptions.tracePath);
    const std::string stepped = Read(*steppedOptions.tracePath);
    for (const char* record : {"\"PolicyAccepted\"", "\"LevelStartRequested\"", "\"PickupCollectionUpdated\""}) {
        ASSERT_NE(scripted.find(record), std::string::npos) << "the scripted run has no " << record;
    }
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
