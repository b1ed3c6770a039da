/*
 * Tests the command-line and script parsers directly, without starting the game.
 * ParseRunnerOptions and ParseScript each return what they read together with an error text that
 * is empty on success, so a test looks at the error before it trusts the fields. Some option tests
 * walk RunnerOptionTable instead of a fixed list, so an option added there without a case or a
 * help line fails. The script tests hold that one bad line refuses the whole script, with a
 * message that gives the line number and shows stray bytes escaped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/Script.h"

namespace {

using sr::app::ParseRunnerOptions;
using sr::app::ParseScript;
using sr::app::RunnerOption;
using sr::app::RunnerOptions;
using sr::app::RunnerOptionTable;
using sr::app::ScriptCommand;

// One long command line: an option that took a word too many or too few would shift the rest and
// show up as an error or a wrong field. --bot has to be among them, because --levels and
// --bot-style are refused without it.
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
    // A lone dash is taken as the value, not as the start of another option.
    EXPECT_EQ(*o.tracePath, "-");
    EXPECT_EQ(*o.prefsDir, "/tmp/p");
    EXPECT_TRUE(o.printPrefs);
    // --pref may be repeated; the entries add up in the order given.
    ASSERT_EQ(o.prefs.size(), 2u);
    EXPECT_EQ(o.prefs[1].key, "b");
    EXPECT_EQ(o.prefs[1].type, "string");
    // The key ends at the first '=' and the type at the first ':' after it. The rest is the value
    // as it stands, so "b=string:x=y:z" gives b, string and "x=y:z".
    EXPECT_EQ(o.prefs[1].value, "x=y:z");
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(*o.language, "German");
    EXPECT_EQ(o.screen, glm::ivec2(720, 1280));
    // The order is X,Y,W,H, so 40 is y. The area ends at 40 + 1200 = 1240, within the screen
    // height of 1280.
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
    // Compared as a double: 1/60 rounded to float on the way would miss by far more than this
    // check allows.
    EXPECT_DOUBLE_EQ(result.options.frameDt, 1.0 / 60.0);
    EXPECT_EQ(result.options.platform, "desktop");
    EXPECT_EQ(result.options.botStyle, "expert");
    EXPECT_EQ(result.options.botUpgrades, "even");
}

TEST(RunnerOptions, MalformedOptionsAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Several rows sit right at an edge. 1899-12-31T23:59:59 and 2200-01-01T00:00:00 are the last
    // second before and the first second after the accepted years, 2026-02-30 has the right form
    // but is no real day, and a safe area 200 wide cannot fit a screen of 100.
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
        {{"--now", "0000-01-01T00:00:00"}, "--now"},
        {{"--now", "9999-12-31T23:59:59"}, "--now"},
        {{"--now", "1899-12-31T23:59:59"}, "--now"},
        {{"--now", "2200-01-01T00:00:00"}, "--now"},
        {{"--levels", "2"}, "--levels"},
        {{"--bot", "--bot-style", "sloppy"}, "--bot-style"},
        {{"--bot-style", "plain"}, "--bot-style"},
    };
    for (const Case& c : cases) {
        const auto result = ParseRunnerOptions(c.args);
        // Only the option's name is looked for here; the exact sentences are held by
        // RefusalsKeepTheirWording.
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << result.error;
    }
}

// Each row of the table stores into its own field: a row wired to the wrong
// member, or a new row nobody tried, fails here.
TEST(RunnerOptions, EveryOptionInTheTableStoresItsDocumentedForm) {
    // args is a complete command line, including --bot where the option needs it, and stored tells
    // whether the value reached its field. Where DefaultsMatchTheContract pins a default, the case
    // uses another value, so a row that stores nothing fails too.
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const RunnerOptions&)> stored;
    };
    // Some values are the largest accepted: 4294967295 for --seed, 1 second for --fixed-dt and
    // 1000000 for --levels. The fractions, such as 0.5, 0.25 and 2.5, are exact in binary, so
    // comparing them with == is reliable.
    const std::map<std::string, Case> cases = {
        {"--headless", {{"--headless"}, [](const RunnerOptions& o) { return o.headless; }}},
        {"--script", {{"--script", "-"}, [](const RunnerOptions& o) { return o.scriptPath == "-"; }}},
        {"--seconds", {{"--seconds", "0.5"}, [](const RunnerOptions& o) { return o.seconds == 0.5; }}},
        {"--trace", {{"--trace", "t.jsonl"}, [](const RunnerOptions& o) { return o.tracePath == "t.jsonl"; }}},
        {"--prefs", {{"--prefs", "p"}, [](const RunnerOptions& o) { return o.prefsDir == "p"; }}},
        {"--print-prefs", {{"--print-prefs"}, [](const RunnerOptions& o) { return o.printPrefs; }}},
        {"--pref",
         {{"--pref", "a=float:-0.5"},
          [](const RunnerOptions& o) {
              return o.prefs.size() == 1 && o.prefs[0].key == "a" && o.prefs[0].type == "float" &&
                     o.prefs[0].value == "-0.5";
          }}},
        {"--resources", {{"--resources", "r"}, [](const RunnerOptions& o) { return o.resourcesDir == "r"; }}},
        {"--seed", {{"--seed", "4294967295"}, [](const RunnerOptions& o) { return o.seed == 4294967295u; }}},
        {"--now",
         {{"--now", "2026-12-22T10:00:00"}, [](const RunnerOptions& o) { return o.now == "2026-12-22T10:00:00"; }}},
        {"--language", {{"--language", "French"}, [](const RunnerOptions& o) { return o.language == "French"; }}},
        {"--screen",
         {{"--screen", "16384x1"}, [](const RunnerOptions& o) { return o.screen == glm::ivec2(16384, 1); }}},
        {"--safe-area",
         {{"--safe-area", "1,2.5,3,4"},
          [](const RunnerOptions& o) { return o.safeArea == glm::vec4(1.0f, 2.5f, 3.0f, 4.0f); }}},
        {"--fixed-dt", {{"--fixed-dt", "1"}, [](const RunnerOptions& o) { return o.fixedDt == 1.0f; }}},
        {"--frame-dt", {{"--frame-dt", "0.25"}, [](const RunnerOptions& o) { return o.frameDt == 0.25; }}},
        {"--platform", {{"--platform", "ios"}, [](const RunnerOptions& o) { return o.platform == "ios"; }}},
        {"--bot", {{"--bot"}, [](const RunnerOptions& o) { return o.bot; }}},
        {"--levels",
         {{"--bot", "--levels", "1000000"}, [](const RunnerOptions& o) { return o.levels == 1000000; }}},
        {"--bot-style",
         {{"--bot", "--bot-style", "plain"}, [](const RunnerOptions& o) { return o.botStyle == "plain"; }}},
        {"--bot-upgrades",
         {{"--bot", "--bot-upgrades", "cheapest"}, [](const RunnerOptions& o) { return o.botUpgrades == "cheapest"; }}},
        {"--analytics",
         {{"--analytics", "events.jsonl"}, [](const RunnerOptions& o) { return o.analyticsPath == "events.jsonl"; }}},
        {"--help", {{"--help"}, [](const RunnerOptions& o) { return o.help; }}},
        {"-h", {{"-h"}, [](const RunnerOptions& o) { return o.help; }}},
    };
    for (const RunnerOption& option : RunnerOptionTable()) {
        const std::string name(option.name);
        const auto found = cases.find(name);
        // Must be fatal, since found is dereferenced on the next line.
        ASSERT_NE(found, cases.end()) << name << " has no case here";
        const auto result = ParseRunnerOptions(found->second.args);
        EXPECT_EQ(result.error, "") << name;
        EXPECT_TRUE(found->second.stored(result.options)) << name;
    }
    // Each table row found its case above, so with no name twice in the table, equal sizes leave
    // no case over. --help and -h count as two rows, though both set help.
    EXPECT_EQ(cases.size(), RunnerOptionTable().size()) << "a case names an option the table lacks";
}

TEST(RunnerOptions, AnOptionWithoutItsValueIsRefusedNamingIt) {
    for (const RunnerOption& option : RunnerOptionTable()) {
        // An empty value text marks a plain switch, which has nothing to leave out.
        if (option.value.empty()) continue;
        const std::string name(option.name);
        // The option stands last, so no following word could be taken as its value.
        const auto result = ParseRunnerOptions({"--headless", name});
        // The table supplies the end of the sentence: for --pref it is "KEY=TYPE:VALUE", for
        // --screen "a value".
        EXPECT_EQ(result.error, "option " + name + " needs " + std::string(option.missing));
    }
}

// The refusals a person reads, word for word: scripts and people match on them.
TEST(RunnerOptions, RefusalsKeepTheirWording) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Messages quote the value as typed, so 1e-300 is not reformatted. An empty word counts as a
    // missing value for --script and --platform, but --frame-dt reports it as '' that is not a
    // number. A bad value is reported ahead of a missing --bot, as "lazy" shows. Among the edges,
    // 4294967296 and 2147483648 are one past the largest unsigned and signed 32-bit integers, and
    // a safe area 1081 wide is one pixel too wide for the default screen of 1080.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--pref"}, "option --pref needs KEY=TYPE:VALUE"},
        {{"--screen"}, "option --screen needs a value"},
        {{"--script", ""}, "option --script needs a value"},
        {{"--platform", ""}, "option --platform needs a value"},
        {{"--seconds", "x"}, "option --seconds: 'x' is not a number"},
        {{"--seconds", "-0.5"}, "option --seconds: must not be negative"},
        {{"--fixed-dt", "x"}, "option --fixed-dt: 'x' is not a number"},
        {{"--fixed-dt", "1.01"}, "option --fixed-dt: must be above 0 and at most 1 second"},
        {{"--frame-dt", ""}, "option --frame-dt: '' is not a number"},
        {{"--frame-dt", "0"}, "option --frame-dt: must be above 0 and at most 1 second"},
        {{"--frame-dt", "1e-300"}, "option --frame-dt: 1e-300 is below the limit of 0.0001 seconds"},
        {{"--fixed-dt", "0.00005"}, "option --fixed-dt: 0.00005 is below the limit of 0.0001 seconds"},
        {{"--seconds", "1e308"}, "option --seconds: 1e308 is more than the limit of 86400 seconds (a day)"},
        {{"--seed", "x"}, "option --seed: 'x' is not a non-negative integer"},
        {{"--seed", "4294967296"}, "option --seed: '4294967296' is not a non-negative integer"},
        {{"--bot", "--levels", "x"}, "option --levels: 'x' is not a non-negative integer"},
        {{"--bot", "--levels", "0"}, "option --levels: must be between 1 and 1000000"},
        {{"--screen", "10x"}, "option --screen: '10x' is not WIDTHxHEIGHT in pixels"},
        {{"--safe-area", "0,0,1,-1"}, "option --safe-area: '0,0,1,-1' is not X,Y,W,H in pixels"},
        {{"--safe-area", "0,0,1081,10"}, "option --safe-area: the area does not fit the screen"},
        {{"--now", "2026-13-01T00:00:00"},
         "option --now: '2026-13-01T00:00:00' is not a date-time YYYY-MM-DDTHH:MM:SS of a real day in the years 1900 to "
         "2199"},
        {{"--platform", "web"}, "option --platform: 'web' is not android, ios or desktop"},
        {{"--bot-style", "lazy"}, "option --bot-style: 'lazy' is not expert or plain"},
        {{"--bot-style", "plain"}, "option --bot-style needs --bot"},
        {{"--bot", "--bot-upgrades", "all"},
         "option --bot-upgrades: 'all' is not even, none, cheapest, energy, capacity or speed"},
        {{"--bot-upgrades", "none"}, "option --bot-upgrades needs --bot"},
        {{"--levels", "2"}, "option --levels needs --bot"},
        {{"--pref", "=int:1"}, "option --pref: '=int:1' is not KEY=TYPE:VALUE"},
        {{"--pref", "k=int:2147483648"}, "option --pref k: '2147483648' is not a 32-bit integer"},
        {{"--pref", "k=float:inf"}, "option --pref k: 'inf' is not a number"},
        {{"--pref", "k=text:a"}, "option --pref k: type 'text' is not int, float or string"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRunnerOptions(c.args).error, c.error) << c.args[0];
}

TEST(RunnerOptions, ASafeAreaIsCheckedAgainstAScreenGivenAfterIt) {
    // 1200 is too wide for the default 1080 but fits 1280, so the area cannot be judged until all
    // the options have been read.
    EXPECT_EQ(ParseRunnerOptions({"--safe-area", "0,0,1200,100", "--screen", "1280x720"}).error, "");
    // The reverse: 1000 would fit the default width but not the 720 that follows.
    EXPECT_NE(ParseRunnerOptions({"--safe-area", "0,0,1000,100", "--screen", "720x1280"}).error, "");
}

// Printed after every refusal; people and scripts read it, so its layout stays.
TEST(RunnerOptions, TheUsageKeepsItsFixedLayout) {
    // Spelled out in full, spaces and last newline included, so a new option has to be added here
    // by hand as well.
    EXPECT_EQ(sr::app::RunnerUsage(),
              "usage: storerun [--headless] [--script FILE|-] [--seconds S] [--trace FILE|-] [--prefs DIR]\n"
              "                [--print-prefs] [--pref KEY=TYPE:VALUE]... [--resources DIR] [--seed N]\n"
              "                [--now YYYY-MM-DDTHH:MM:SS] [--language NAME] [--screen WxH]\n"
              "                [--safe-area X,Y,W,H] [--fixed-dt S] [--frame-dt S]\n"
              "                [--platform android|ios|desktop] [--bot] [--levels N]\n"
              "                [--bot-style expert|plain] [--bot-upgrades POLICY] [--analytics FILE]\n");
}

TEST(RunnerOptions, TheHelpGivesEachOptionItsMeaningOnItsOwnLine) {
    const std::string help = sr::app::RunnerHelp();
    // Fatal, because the next step cuts the usage off by its length, which makes sense only if the
    // help begins with it.
    ASSERT_EQ(help.rfind(sr::app::RunnerUsage(), 0), 0u) << "the help starts with the usage";
    std::set<std::string> listed;
    std::istringstream lines(help.substr(sr::app::RunnerUsage().size()));
    for (std::string line; std::getline(lines, line);) {
        // Option lines are those that start with two spaces and a dash; other text in the help is
        // passed over. Two identical lines would merge in the set and make the count below fall
        // short.
        if (line.rfind("  -", 0) == 0) listed.insert(line);
    }
    ASSERT_EQ(listed.size(), RunnerOptionTable().size());
    for (const RunnerOption& option : RunnerOptionTable()) {
        std::string start = "  " + std::string(option.name);
        if (!option.value.empty()) start += " " + std::string(option.value);
        // At least two spaces must follow the name and value. They keep one option from matching
        // another's line: "  --bot  " is not the start of "  --bot-style ...".
        start += "  ";
        // A line matches when it begins with start and ends with the meaning; the padding between
        // them is free. The size test comes before the subtraction, which would wrap round for a
        // line shorter than the meaning.
        const auto line = std::find_if(listed.begin(), listed.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0 && l.size() > option.meaning.size() &&
                   l.compare(l.size() - option.meaning.size(), std::string::npos, option.meaning) == 0;
        });
        EXPECT_NE(line, listed.end()) << option.name;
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
    // This line ends in \r\n, so the carriage return must have been dropped for the word to be
    // read as "lost".
    EXPECT_FALSE(result.commands[9].flag) << "focus lost";
    // The screen size travels in the same field as the stick's direction.
    EXPECT_EQ(result.commands[12].vector, glm::vec2(720, 1280));
    EXPECT_EQ(result.commands[15].kind, ScriptCommand::Kind::Quit);
}

TEST(RunnerScript, EachVerbGivesItsOwnKindOfCommand) {
    using Kind = ScriptCommand::Kind;
    // Zero is accepted for wait and frames, and 86400 seconds and 100000000 frames are the largest
    // values allowed. The next test refuses 86400.5 and 100000001, so the two tables together fix
    // the limits from both sides.
    const std::pair<const char*, Kind> cases[] = {
        {"wait 0", Kind::Wait},         {"frames 0", Kind::Frames},         {"until LevelStarted", Kind::Until},
        {"wait 86400", Kind::Wait},     {"frames 100000000", Kind::Frames}, {"until LevelStarted 86400", Kind::Until},
        {"tap a", Kind::Tap},           {"stick 0 0", Kind::Stick},         {"key back", Kind::Key},
        {"toggle a on", Kind::Toggle},  {"slider a 1", Kind::Slider},       {"focus gained", Kind::Focus},
        {"pause", Kind::Pause},         {"resume", Kind::Resume},           {"screen 1x1", Kind::Screen},
        {"bot on", Kind::Bot},          {"start", Kind::Start},             {"quit", Kind::Quit},
        {"expect a", Kind::Expect},
    };
    for (const auto& [line, kind] : cases) {
        const auto result = ParseScript(std::string(line) + "\n");
        ASSERT_EQ(result.error, "") << line;
        // Fatal, since commands[0] is read next.
        ASSERT_EQ(result.commands.size(), 1u) << line;
        EXPECT_EQ(result.commands[0].kind, kind) << line;
    }
}

TEST(RunnerScript, MalformedLinesRefuseTheWholeScriptNamingTheLine) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Too many words are refused as well as too few: "wait 1 2" and "pause now" both fail. Zero is
    // no valid time for until, although wait accepts it.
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
        {"wait 1e308", "'1e308' is more than the limit of 86400 seconds (a day)"},
        {"until LevelStarted 86400.5", "'86400.5' is more than the limit of 86400 seconds (a day)"},
        {"frames 1e12", "'1e12' is more than the limit of 100000000 frames"},
        {"frames 100000001", "'100000001' is more than the limit of 100000000 frames"},
    };
    for (const Case& c : cases) {
        const auto result = ParseScript(std::string("wait 1\n") + c.line + "\n");
        EXPECT_TRUE(result.commands.empty()) << c.line;
        EXPECT_EQ(result.error.rfind("line 2: ", 0), 0u) << c.line << " gave: " << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.line << " gave: " << result.error;
    }
}

}  // namespace

namespace {

TEST(RunnerScript, StrayBytesAreNamedWithTheirLineAndColumnAndShownEscaped) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        // A std::string, because some rows hold a NUL that a C string would stop at.
        std::string line;
        std::string error;  // whole, after "line 2"
    };
    // Columns count bytes from 1: in "tap play\aButton" the bell follows eight others, so it is at
    // column 9. Control bytes are refused even inside a comment, and a carriage return is refused
    // unless it ends the line. Bytes that are not valid UTF-8 get no column; they appear escaped
    // in the ordinary error for the word they stand in.
    const Case cases[] = {
        {"a NUL inside a word", "wait\0 1"s, ", column 5: a NUL byte (\\x00); a script is text, one command a line"},
        {"a NUL in a comment", "wait 1 # \0"s, ", column 10: a NUL byte (\\x00); a script is text, one command a line"},
        {"a bell", "tap play\aButton", ", column 9: a control byte (\\x07); a script is text, one command a line"},
        {"a carriage return inside the line", "wait\r1",
         ", column 5: a control byte (\\x0d); a script is text, one command a line"},
        {"a delete", "wait 1\x7f", ", column 7: a control byte (\\x7f); a script is text, one command a line"},
        {"a byte that is no UTF-8", "w\xffit 1", ": unknown command 'w\\xffit'"},
        {"a cut UTF-8 sequence", "caf\xc3 1", ": unknown command 'caf\\xc3'"},
        {"well-formed UTF-8 stays readable", "caf\xc3\xa9 1", ": unknown command 'caf\xc3\xa9'"},
        {"a backslash is doubled, so an escape cannot be faked", "wait \\x00",
         ": '\\\\x00' is not a non-negative number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ParseScript("wait 1\n" + c.line + "\nwait 2\n");
        EXPECT_TRUE(result.commands.empty());
        // The case supplies what follows the number, either ", column 5: ..." for a control byte
        // or ": unknown command ..." for a bad word.
        EXPECT_EQ(result.error, "line 2" + c.error);
    }
}

TEST(RunnerScript, ALeadingByteOrderMarkAndTabsBetweenWordsAreNoMistakes) {
    const auto result = ParseScript("\xEF\xBB\xBFwait\t1\nframes 2\r\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(result.commands[1].line, 2);
    // Further down, the mark is simply part of the word, so the command is unknown. It is
    // well-formed UTF-8, which is why the message shows it unescaped.
    const auto later = ParseScript("wait 1\n\xEF\xBB\xBFwait 1\n");
    EXPECT_EQ(later.error, "line 2: unknown command '\xEF\xBB\xBFwait'") << "only at the very start";
}

TEST(RunnerScript, EscapedBytesKeepTextAndShowEverythingElseAsHex) {
    // The second row gives its length of 4 because the text begins with a NUL and would otherwise
    // be empty. Well-formed sequences of three and four bytes pass through unchanged, while each
    // byte of a malformed one is written as its own \x pair. Doubling the backslash keeps a typed
    // \x00 distinct from a real NUL byte.
    const std::pair<std::string, std::string> cases[] = {
        {"plain words", "plain words"},
        {std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},                  // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},         // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe2\x82\xac \xf0\x9f\x9b\x92", "\xe2\x82\xac \xf0\x9f\x9b\x92"},
        {"a\\b", "a\\\\b"},
    };
    for (const auto& [raw, shown] : cases) EXPECT_EQ(sr::app::EscapeBytes(raw), shown) << shown;
}

TEST(RunnerScript, TheKeyCommandNamesTheBackKeyAndTheBackpackTestKeys) {
    using platform::Key;
    // Key words are matched by case: "a" is a key and "A" is not. An empty optional stands for a
    // word that names no key.
    const std::pair<const char*, std::optional<Key>> cases[] = {
        {"back", Key::Back}, {"a", Key::A}, {"d", Key::D}, {"w", Key::W}, {"s", Key::S}, {"c", Key::C},
        {"t", Key::T},       {"x", std::nullopt}, {"A", std::nullopt}, {"escape", std::nullopt},
    };
    for (const auto& [word, key] : cases) {
        EXPECT_EQ(sr::app::ScriptKey(word), key) << word;
        const auto result = ParseScript(std::string("key ") + word + "\n");
        // The parser must agree with ScriptKey: a key line is accepted exactly when the word names
        // a key.
        EXPECT_EQ(result.error.empty(), key.has_value()) << word << " gave: " << result.error;
    }
}

}  // namespace
