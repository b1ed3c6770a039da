// The rating prompt in the built game: a won level 4 leads through the
// summary and the reload to the prompt over the home screen, whose answer
// is stored for good; the autoplayer gets past it and plays on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::Time;
using testsupport::Trace;

// The saved level is the fourth.
const std::string AtLevelFour =
    R"('DefaultGameState=string:[{"$type":"LevelIndexSavable, StoreRun","Value":3}]')";

// Each test starts from a stored level index of 3 and reads the outcome twice: from the trace for
// what happened during the run, and from the prefs printed at its end for what was stored.
class RatingScenario : public testsupport::ScenarioTest {
protected:
    // A script that can't be opened gives an empty text, not an error. For rating_prompt this
    // shows up in PlayLevelFour, where the tap to replace is then not found.
    static std::string Text(const std::string& name) {
        std::ifstream in(testsupport::ScenarioPath(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The design data with the small hand-driven store as levels 4 and 5.
    std::string ResourcesWithSmallFourAndFive() const {
        const fs::path root = ResourcesWithFirstLevel("SmallStore");
        // Level numbers in the file names count from 1 and the stored index from 0, so index 3
        // plays Level04 and index 4 plays Level05. Level05 is replaced too because the autoplayer
        // test goes on to win it.
        for (const char* level : {"Level04", "Level05"}) {
            fs::copy_file(root / "Levels" / "Level01.asset.json", root / "Levels" / (std::string(level) + ".asset.json"),
                          fs::copy_options::overwrite_existing);
        }
        return root.string();
    }
    // Level 4 won by the collect-and-sell route, then the prompt answered
    // as rating_prompt does, with its five-star tap replaced by `stars`
    // and its submit tap by `answer`.
    GameOutcome PlayLevelFour(const std::string& stars, const std::string& answer) const {
        std::string prompt = Text("rating_prompt");
        // 13 and 20 are the lengths of the searched texts and must change with them. If a text is
        // missing, find returns npos and replace throws std::out_of_range, so a renamed button
        // fails the test instead of leaving the script unchanged.
        prompt.replace(prompt.find("tap RateStar5"), 13, stars);
        prompt.replace(prompt.find("tap rateSubmitButton"), 20, answer);
        const fs::path script = dir / "rating.txt";
        // Both parts form one script, so the prompt is answered in the same run that won the
        // level. Nothing is put between them: the first text has to end its own last line. The
        // temporary stream closes the file at the end of this statement, before the game reads it.
        std::ofstream(script) << Text("collect_sell_win") << prompt;
        return PlayScript(script, "--pref " + AtLevelFour + " --resources " + ResourcesWithSmallFourAndFive());
    }
    // The printed store: key -> {"type", "value"}.
    static json Printed(const std::string& output) {
        // The newline put in front lets an object at the very start of the output match, and
        // shifts every position by one, so start is the brace itself in output. For "ab\n{\n" the
        // match is at 3, and output[3] is the brace. rfind takes the last such object, past
        // earlier log lines.
        const std::size_t start = ("\n" + output).rfind("\n{\n");
        if (start == std::string::npos) return json::object();
        const json prefs = json::parse(output.substr(start), nullptr, false);
        return prefs.is_object() ? prefs : json::object();
    }
};

TEST_F(RatingScenario, ThePromptOfLevelFourOutlivesTheReloadAndFiveStarsOpenTheWebPageForGood) {
    const GameOutcome outcome = PlayLevelFour("tap RateStar5", "tap rateSubmitButton");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto finished = trace.Events("LevelFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["fields"]["LevelIndex"], 3);
    EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Completed");
    // The whole list is compared, so a second transition or a second submitted rating fails as
    // well as a wrong order.
    EXPECT_EQ(trace.Order({"LevelSummaryFinished", "LevelTransitionStarted", "LevelTransitionFinished",
                           "RatingSubmitted"}),
              (std::vector<std::string>{"LevelSummaryFinished", "LevelTransitionStarted", "LevelTransitionFinished",
                                        "RatingSubmitted"}))
        << "answered in the reloaded scene, after the cover opened";
    const auto rated = trace.Events("RatingSubmitted");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0]["fields"]["Rating"], 5);
    const auto urls = trace.Calls("OpenURL");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["args"]["url"], "https://storerun.example/") << "the desktop's store page is the web page";
    EXPECT_GE(Time(rated[0]) - Time(trace.Events("LevelTransitionFinished")[0]), 0.25) << "after its opening";

    const json prefs = Printed(outcome.out);
    // This has to be an ASSERT: prefs is const, and indexing a const json with an absent key is
    // undefined.
    ASSERT_TRUE(prefs.contains("Rated")) << outcome.out;
    EXPECT_EQ(prefs["Rated"]["value"], 1);
}

TEST_F(RatingScenario, FewerStarsOpenTheFeedbackMailAndNotNowStoresNothing) {
    {
        const GameOutcome outcome = PlayLevelFour("tap RateStar2", "tap rateSubmitButton");
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        const auto urls = Trace(TracePath()).Calls("OpenURL");
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0]["args"]["url"],
                  "mailto:support@storerun.example?subject=Store%20Run%20Feedback&body=Send%20us%20some%20feedback.");
        EXPECT_EQ(Printed(outcome.out)["Rated"]["value"], 1);
    }
    // Prefs outlive a run. Without this the Rated stored by the first half would still be printed
    // after the second, and its last check would fail.
    fs::remove_all(PrefsDir());
    {
        // Two stars are chosen before declining, so the choice alone must neither open anything
        // nor be stored.
        const GameOutcome outcome = PlayLevelFour("tap RateStar2", "tap rateDeclineButton");
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        const Trace trace(TracePath());
        EXPECT_TRUE(trace.Calls("OpenURL").empty());
        EXPECT_TRUE(trace.Events("RatingSubmitted").empty());
        EXPECT_FALSE(Printed(outcome.out).contains("Rated")) << outcome.out;
    }
}

TEST_F(RatingScenario, TheAutoplayerAnswersThePromptAndPlaysOn) {
    const GameOutcome outcome =
        Run("--bot --levels 2 --print-prefs --pref " + AtLevelFour + " --resources " + ResourcesWithSmallFourAndFive());
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("rating: not now"), std::string::npos) << outcome.out;
    const Trace trace(TracePath());
    const auto started = trace.Events("LevelStarted");
    ASSERT_EQ(started.size(), 2u) << outcome.out;
    // Starting from index 3, the second of the two levels has index 4.
    EXPECT_EQ(started[1]["fields"]["LevelIndex"], 4) << "level 5 was played after the prompt";
    EXPECT_FALSE(Printed(outcome.out).contains("Rated"));
}

}  // namespace
