/*
 * Checks how a start of the game is classed against the stored last session: first of its day or
 * not, and how many days in a row. Each start shuts the engine down, sets the wall clock and loads
 * a scene with a manager, which waits one frame and then reports and stores its result.
 * Preferences outlive such a restart, so a test can chain several starts or plant earlier values.
 * Further tests rebuild the scene within one start and reopen the preference file to see what was
 * saved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/Prefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/time/WallClock.h"
#include "presentation/TraceJournal.h"
#include "services/activity/DailyActivityManager.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// One start of the game: a scene holding only the manager, the wall clock
// set to `now`, the detections journaled as "DailyActivityDetected <first>
// <count>" and warnings captured. The store is the in-memory one, emptied
// before and after.
class DailyActivityManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        // Registered once per test, and it goes on recording across the restarts made by
        // StartGameAt, so the journal lists the detections of all starts in order.
        journal.Watch<DailyActivityDetected>([](const DailyActivityDetected& record) {
            return std::string(record.IsFirstDailySession ? "true " : "false ") +
                   std::to_string(record.ConsecutiveDaysCount);
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The clock is static state, so the set time has to be undone or later tests would run on
        // it.
        platform::WallClock::UseSystemClock();
        Prefs::DeleteAll();
    }

    // Starts the game at local time `now` ("YYYY-MM-DDTHH:MM:SS").
    void StartGameAt(const char* now) {
        // Shutting down is what makes this a new start: merely loading a scene again does not lead
        // to another detection. The clock is set before Load, so the manager finds the new time
        // from its first frame. A malformed time throws through value() and fails the test.
        platform::Engine::Shutdown();
        platform::Time::Reset();
        platform::WallClock::SetStart(platform::WallClock::ParseLocal(now).value());
        Load([](platform::Scene& scene) {
            scene.CreateObject("DailyActivityManager").AddComponent<DailyActivityManager>();
        });
    }
    std::vector<std::string> Detections() const { return journal.Starting("DailyActivityDetected"); }
    // The fallbacks here and below are values that the manager is not expected to store, so an
    // absent key cannot be mistaken for an empty text or a count of 0.
    static std::string StoredLastSession() { return Prefs::GetString(DailyActivityManager::LastSessionKey, "(none)"); }
    static std::int32_t StoredCount() { return Prefs::GetInt(DailyActivityManager::ConsecutiveDaysCountKey, -100); }

    testsupport::TraceJournal journal;
    testsupport::LogCapture log;
};

TEST_F(DailyActivityManagerTest, DetectsOnceOneFrameAfterTheFirstAndStoresNowAndTheStreak) {
    StartGameAt("2024-06-11T14:05:09");
    Frames(1);
    EXPECT_TRUE(Detections().empty()) << "the first frame only waits";
    EXPECT_EQ(StoredLastSession(), "(none)");
    // The detection falls in this second frame. Two frames pass well within a second, so the
    // stored text still shows the time the clock was set to.
    Frames(1);
    EXPECT_EQ(Detections(), (std::vector<std::string>{"DailyActivityDetected true 0"}));
    EXPECT_EQ(StoredLastSession(), "06/11/2024 14:05:09");
    EXPECT_EQ(StoredCount(), 0);
    // Further frames must add nothing: the manager detects once and does not poll.
    Frames(30);
    EXPECT_EQ(Detections().size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

struct StartCase {
    const char* name;
    std::optional<std::string> storedLast;  // nothing: the key is absent
    // Absent is different from 0 as an input, though a start on the same day without a stored
    // count also reports 0.
    std::optional<std::int32_t> storedCount;
    const char* now;
    // The flag and the count as the journal writes them, for example "true 4" for the first
    // session of a day with a count of 4.
    std::string detected;
    const char* storedAfter;
    std::int32_t countAfter;
    std::size_t warnings;
};

TEST_F(DailyActivityManagerTest, ComparesCalendarDaysOfTheLastSessionAndNow) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // Calendar days decide, not elapsed hours. From 23:59:59 to 00:00:01 is two seconds but one
    // day on, so the count rises from 0 to 1; 06/09 23:59:59 to 06/11 00:00:01 is barely over 24
    // hours but two days on, so it falls to 0. The same day keeps the count and reports false, and
    // a clock set back resets it. At the largest int32 the count stays put, as adding one would
    // overflow. Unreadable dates and negative counts give 0 and a warning.
    const StartCase cases[] = {
        {"first start ever", {}, {}, "2024-06-11T14:05:09", "true 0", "06/11/2024 14:05:09", 0, 0},
        {"first start, a streak left from before", {}, 4, "2024-06-11T14:05:09", "true 0", "06/11/2024 14:05:09", 0,
         0},
        {"same day, earlier", "06/11/2024 08:00:00", 3, "2024-06-11T18:30:00", "false 3", "06/11/2024 18:30:00", 3, 0},
        {"same day, no streak stored", "06/11/2024 08:00:00", {}, "2024-06-11T08:00:00", "false 0",
         "06/11/2024 08:00:00", 0, 0},
        {"next day", "06/10/2024 12:00:00", 3, "2024-06-11T12:00:00", "true 4", "06/11/2024 12:00:00", 4, 0},
        {"just after midnight", "06/10/2024 23:59:59", 0, "2024-06-11T00:00:01", "true 1", "06/11/2024 00:00:01", 1,
         0},
        {"next day, more than 24 hours on", "06/10/2024 00:00:00", 1, "2024-06-11T23:59:59", "true 2",
         "06/11/2024 23:59:59", 2, 0},
        {"new year", "12/31/2023 23:00:00", 7, "2024-01-01T00:30:00", "true 8", "01/01/2024 00:30:00", 8, 0},
        {"leap day", "02/28/2024 10:00:00", 1, "2024-02-29T10:00:00", "true 2", "02/29/2024 10:00:00", 2, 0},
        {"a missed day", "06/09/2024 23:59:59", 5, "2024-06-11T00:00:01", "true 0", "06/11/2024 00:00:01", 0, 0},
        {"a year later, same date", "06/11/2023 12:00:00", 5, "2024-06-11T12:00:00", "true 0",
         "06/11/2024 12:00:00", 0, 0},
        {"clock set back a day", "06/12/2024 12:00:00", 5, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0,
         0},
        {"longest streak stays", "06/10/2024 12:00:00", Max, "2024-06-11T12:00:00",
         "true " + std::to_string(Max), "06/11/2024 12:00:00", Max, 0},
        {"text that is no date", "garbage", 5, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0, 1},
        {"another date form", "2024-06-10T12:00:00", 5, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0,
         1},
        {"no such month", "13/10/2024 12:00:00", 5, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0, 1},
        {"no such day", "06/31/2024 12:00:00", 5, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0, 1},
        {"empty text", "", 5, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0, 1},
        {"negative streak", "06/10/2024 12:00:00", -3, "2024-06-11T12:00:00", "true 0", "06/11/2024 12:00:00", 0, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so preferences, journal and log are all emptied first;
        // otherwise a case would start from what the previous one stored.
        Prefs::DeleteAll();
        // An absent key is a first start and gives no warning, whereas a stored empty text counts
        // as unreadable and gives one.
        if (c.storedLast) Prefs::SetString(DailyActivityManager::LastSessionKey, *c.storedLast);
        if (c.storedCount) Prefs::SetInt(DailyActivityManager::ConsecutiveDaysCountKey, *c.storedCount);
        journal.lines.clear();
        log.lines.clear();
        StartGameAt(c.now);
        Frames(2);
        EXPECT_EQ(Detections(), (std::vector<std::string>{"DailyActivityDetected " + c.detected}));
        EXPECT_EQ(StoredLastSession(), c.storedAfter);
        EXPECT_EQ(StoredCount(), c.countAfter);
        // An assertion, because the next line indexes the first captured line.
        ASSERT_EQ(log.lines.size(), c.warnings);
        if (c.warnings == 1) EXPECT_NE(log.lines[0].find("[DailyActivityManager]"), std::string::npos) << log.lines[0];
    }
}

// Preferences are kept between the starts. The second start on 06/10 reports false and leaves 0,
// 06/11 and 06/12 raise the count to 1 and 2, the gap before 06/14 resets it, and 06/15 begins
// again with 1.
TEST_F(DailyActivityManagerTest, StartsOnConsecutiveDaysCountTheDaysAfterTheFirst) {
    const char* const starts[] = {"2024-06-10T09:00:00", "2024-06-10T21:00:00", "2024-06-11T23:59:00",
                                  "2024-06-12T00:01:00", "2024-06-14T10:00:00", "2024-06-15T10:00:00"};
    for (const char* now : starts) {
        StartGameAt(now);
        Frames(2);
    }
    EXPECT_EQ(Detections(), (std::vector<std::string>{"DailyActivityDetected true 0", "DailyActivityDetected false 0",
                                                      "DailyActivityDetected true 1", "DailyActivityDetected true 2",
                                                      "DailyActivityDetected true 0", "DailyActivityDetected true 1"}));
    EXPECT_EQ(StoredLastSession(), "06/15/2024 10:00:00");
}

TEST_F(DailyActivityManagerTest, TheScenesOfLaterLevelsDoNotCountTheStartAgain) {
    StartGameAt("2024-06-10T23:59:59");
    Frames(2);
    // Past midnight, the next level's scene is built.
    Run(2.0);
    // The rebuilt scene has a new manager and the date is now 06/11, so only a memory of the
    // detection that outlives the component keeps the count from rising to 1.
    platform::Engine::LoadSceneNow(0);
    Frames(3);
    platform::Engine::LoadSceneNow(0);
    Frames(3);
    EXPECT_EQ(Detections(), (std::vector<std::string>{"DailyActivityDetected true 0"}));
    EXPECT_EQ(StoredLastSession(), "06/10/2024 23:59:59");
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(DailyActivityManagerTest, ASceneRebuiltBeforeTheDetectionStillCountsTheStartOnce) {
    StartGameAt("2024-06-11T12:00:00");
    Frames(1);
    // The first manager is replaced during its waiting frame. The start must not count as handled
    // merely because a manager has begun to wait, or nothing would be detected at all.
    platform::Engine::LoadSceneNow(0);
    Frames(4);
    EXPECT_EQ(Detections(), (std::vector<std::string>{"DailyActivityDetected true 0"}));
}

TEST_F(DailyActivityManagerTest, WhatItStoresIsFlushedToTheFile) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("storerun-daily-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));
    Prefs::SetString(DailyActivityManager::LastSessionKey, "06/10/2024 12:00:00");
    Prefs::SetInt(DailyActivityManager::ConsecutiveDaysCountKey, 2);
    Prefs::Save();

    StartGameAt("2024-06-11T12:00:00");
    Frames(2);
    // Opening the file again drops whatever was set but not saved.
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));
    // Read into locals so that the store can be closed and the folder removed before the checks; a
    // failed check then leaves no folder behind.
    const std::string last = StoredLastSession();
    const std::int32_t count = StoredCount();
    platform::PreferenceStore::Close();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(last, "06/11/2024 12:00:00");
    EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace sr
