#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/Script.h"

namespace {

using sr::app::ParseRunnerOptions;
using sr::app::ParseScript;
using sr::app::ScriptCommand;

TEST(RunnerOptions, EveryOptionIsRead) {
    const auto result = ParseRunnerOptions({"--headless", "--script", "s.txt", "--seconds", "2.5", "--trace", "-",
                                            "--prefs", "/tmp/p", "--print-prefs", "--pref", "a=int:3", "--pref",
                                            "b=string:x=y:z", "--resources", "res", "--seed", "7", "--now",
                                            "2026-12-22T10:00:00", "--language", "German", "--screen", "720x1280",
                                            "--safe-area", "0,40,720,1200", "--fixed-dt", "0.01", "--frame-dt",
                                            "0.02", "--platform", "android", "--bot", "--levels", "3", "--bot-style",
                                            "plain"});
    ASSERT_EQ(result.error, "");
    const auto& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.scriptPath, "s.txt");
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(*o.tracePath, "-");
    EXPECT_EQ(*o.prefsDir, "/tmp/p");
    EXPECT_TRUE(o.printPrefs);
    ASSERT_EQ(o.prefs.size(), 2u);
    EXPECT_EQ(o.prefs[1].key, "b");
    EXPECT_EQ(o.prefs[1].type, "string");
    EXPECT_EQ(o.prefs[1].value, "x=y:z");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.language, "German");
    EXPECT_EQ(o.screen, glm::ivec2(720, 1280));
    EXPECT_FLOAT_EQ(o.safeArea->y, 40.0f);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.01f);
    EXPECT_EQ(o.platform, "android");
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(*o.levels, 3);
    EXPECT_EQ(o.botStyle, "plain");
}

TEST(RunnerOptions, DefaultsMatchTheContract) {
    const auto result = ParseRunnerOptions({});
    ASSERT_EQ(result.error, "");
    EXPECT_FALSE(result.options.headless);
    EXPECT_EQ(result.options.screen, glm::ivec2(1080, 1920));
    EXPECT_FLOAT_EQ(result.options.fixedDt, 0.02f);
    EXPECT_DOUBLE_EQ(result.options.frameDt, 1.0 / 60.0);
    EXPECT_EQ(result.options.platform, "desktop");
    EXPECT_EQ(result.options.botStyle, "expert");
}

TEST(RunnerOptions, MalformedOptionsAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--script"}, "--script"},
        {{"--seconds", "abc"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--frame-dt", "0"}, "--frame-dt"},
        {{"--seed", "-4"}, "--seed"},
        {{"--screen", "100"}, "--screen"},
        {{"--screen", "0x100"}, "--screen"},
        {{"--safe-area", "1,2,3"}, "--safe-area"},
        {{"--screen", "100x100", "--safe-area", "0,0,200,100"}, "--safe-area"},
        {{"--pref", "novalue"}, "--pref"},
        {{"--pref", "k=int:1.5"}, "--pref"},
        {{"--pref", "k=bool:1"}, "--pref"},
        {{"--pref", "k=int:99999999999"}, "--pref"},
        {{"--platform", "windows"}, "--platform"},
        {{"--now", "2026-02-30T10:00:00"}, "--now"},
        {{"--now", "yesterday"}, "--now"},
        {{"--levels", "2"}, "--levels"},
        {{"--bot", "--bot-style", "sloppy"}, "--bot-style"},
        {{"--bot-style", "plain"}, "--bot-style"},
    };
    for (const Case& c : cases) {
        const auto result = ParseRunnerOptions(c.args);
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << result.error;
    }
}

TEST(RunnerScript, CommandsAreParsedWithTheirLines) {
    const auto result = ParseScript(
        "# a comment\n"
        "\n"
        "wait 1.5\n"
        "frames 10  # trailing comment\n"
        "until LevelStarted 30\n"
        "until LevelFinished\n"
        "tap playButton\n"
        "stick 0.5 -1\n"
        "key back\n"
        "toggle musicSettingToggle off\n"
        "slider LevelSelectSlider 3\n"
        "focus lost\r\n"
        "pause\nresume\nscreen 720x1280\nbot on\nstart\nquit\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 16u);
    EXPECT_EQ(result.commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(result.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(result.commands[0].number, 1.5);
    EXPECT_EQ(result.commands[2].name, "LevelStarted");
    EXPECT_DOUBLE_EQ(result.commands[3].number, 600.0) << "until waits 600 s by default";
    EXPECT_EQ(result.commands[5].vector, glm::vec2(0.5f, -1.0f));
    EXPECT_FALSE(result.commands[7].flag);
    EXPECT_FALSE(result.commands[9].flag) << "focus lost";
    EXPECT_EQ(result.commands[12].vector, glm::vec2(720, 1280));
    EXPECT_EQ(result.commands[15].kind, ScriptCommand::Kind::Quit);
}

TEST(RunnerScript, MalformedLinesRefuseTheWholeScriptNamingTheLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    const Case cases[] = {
        {"jump", "unknown command"},
        {"wait", "wait SECONDS"},
        {"wait -2", "non-negative"},
        {"wait 1 2", "wait SECONDS"},
        {"frames 1.5", "frame count"},
        {"until NoSuchRecord", "not a record type"},
        {"until LevelStarted 0", "positive"},
        {"tap", "tap NAME"},
        {"stick 2 0", "[-1, 1]"},
        {"stick a b", "two numbers"},
        {"key home", "back"},
        {"toggle t maybe", "'on' or 'off'"},
        {"slider s high", "not a number"},
        {"focus sideways", "lost"},
        {"pause now", "pause"},
        {"screen 12", "WIDTHxHEIGHT"},
        {"bot maybe", "'on' or 'off'"},
    };
    for (const Case& c : cases) {
        const auto result = ParseScript(std::string("wait 1\n") + c.line + "\n");
        EXPECT_TRUE(result.commands.empty()) << c.line;
        EXPECT_EQ(result.error.rfind("line 2: ", 0), 0u) << c.line << " gave: " << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.line << " gave: " << result.error;
    }
}

}  // namespace
