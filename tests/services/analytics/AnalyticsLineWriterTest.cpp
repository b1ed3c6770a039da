/*
 * Feeds AnalyticsEventInvoked records to an AnalyticsLineWriter and reads back the JSON lines it
 * puts into a string stream. Events raised before the policy is accepted leave no line. The
 * fixture pins the wall clock, so the time stamps can be compared as text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/events/ServiceRecords.h"
#include "platform/time/WallClock.h"
#include "services/analytics/AnalyticsLineWriter.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace sr {
namespace {

class AnalyticsLineWriterTest : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // One second before midnight, so a short run crosses into the next day. Set after the base
        // set-up and undone in TearDown, because the clock is global.
        platform::WallClock::SetStart(*platform::WallClock::ParseLocal("2025-03-01T23:59:59"));
    }
    void TearDown() override {
        platform::WallClock::UseSystemClock();
        AnalyticsFixture::TearDown();
    }
    // Splits on line breaks, so a raw line break inside a value would show up as an extra line.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::ostringstream out;
};

TEST_F(AnalyticsLineWriterTest, WritesOneFlushedLinePerEventOnceThePolicyIsAcceptedAndNothingFromBefore) {
    AnalyticsLineWriter writer(out);
    AnalyticsEventInvoked::Raise("ReviveUsed", AnalyticsValues{{"Currency", "5"}});
    EXPECT_EQ(out.str(), "") << "dropped before the acceptance";

    // Only the stored acceptance changes, with no PolicyAccepted raised, and the writer built
    // earlier still starts writing.
    AcceptPolicy();
    Run(0.5);
    AnalyticsEventInvoked::Raise("LevelFinished", AnalyticsValues{{"TotalScore", "120"}, {"LevelResult", "Completed"},
                                                                  {"Currency", "-3"}});
    Run(1.0);
    AnalyticsEventInvoked::Raise("CollectionPanelRequested", AnalyticsValues{});

    // Parameters come out sorted by key, not in the order given. 23:59:59 plus 0.5 s gives
    // 23:59:59.500; one more second gives 00:00:00.500 on the next day, while "seconds" goes on
    // from 0.5 to 1.5.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"event":"LevelFinished","parameters":{"Currency":"-3","LevelResult":"Completed",)"
                           R"("TotalScore":"120"},"time":"2025-03-01T23:59:59.500","seconds":0.5})",
                           R"({"event":"CollectionPanelRequested","parameters":{},"time":"2025-03-02T00:00:00.500",)"
                           R"("seconds":1.5})",
                       }));
    EXPECT_EQ(writer.linesWritten(), 2u);
}

TEST_F(AnalyticsLineWriterTest, TextsThatNeedEscapingStayValidJson) {
    AcceptPolicy();
    AnalyticsLineWriter writer(out);
    AnalyticsEventInvoked::Raise("AdLureShown", AnalyticsValues{{"SourceId", "say \"hi\"\n\\"}});
    // The value holds quotes, a line break and a backslash. Unescaped, the first line would end in
    // the middle of the text and the parse would throw.
    const auto line = nlohmann::json::parse(Lines().at(0));
    EXPECT_EQ(line["parameters"]["SourceId"], "say \"hi\"\n\\");
}

}  // namespace
}  // namespace sr
