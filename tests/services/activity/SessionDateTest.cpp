/*
 * Checks the date type behind the stored session text: strict parsing, zero-padded writing, day
 * numbers for comparing calendar days, and conversion from a clock moment. The tests run from
 * tables of text and expected fields, and need neither scene nor engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/activity/SessionDate.h"

namespace sr {
namespace {

// The text puts the month first while SessionDate lists the year first, so "03/07/2024" stands
// beside {2024, 3, 7}. No value means that the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<SessionDate> expected;
};

TEST(SessionDateTest, ReadsOnlyTheStoredFormOfADateThatExists) {
    // Several refused texts have the same 19 characters as the valid form, such as the one with a
    // leading space and a cut-off second, so a length check is not enough. Signs as in "-9" and
    // "+024" must fail even where a number parser would take them. 2000 is a leap year, being
    // divisible by 400, while 1900 is not.
    const ParseCase cases[] = {
        {"03/07/2024 14:05:09", SessionDate{2024, 3, 7, 14, 5, 9}},
        {"01/01/0001 00:00:00", SessionDate::MinValue()},
        {"12/31/9999 23:59:59", SessionDate{9999, 12, 31, 23, 59, 59}},
        {"02/29/2024 12:00:00", SessionDate{2024, 2, 29, 12, 0, 0}},
        {"02/29/2000 12:00:00", SessionDate{2000, 2, 29, 12, 0, 0}},
        // Another form.
        {"", std::nullopt},
        {"2024-03-07T14:05:09", std::nullopt},
        {"3/7/2024 14:05:09", std::nullopt},
        {"03/07/2024 2:05:09 PM", std::nullopt},
        {"03/07/2024 14:05:09 ", std::nullopt},
        {" 03/07/2024 14:05:0", std::nullopt},
        {"03-07-2024 14:05:09", std::nullopt},
        {"03/07/2024T14:05:09", std::nullopt},
        {"0a/07/2024 14:05:09", std::nullopt},
        {"03/07/2024 14:05:-9", std::nullopt},
        {"03/07/+024 14:05:09", std::nullopt},
        // The form, but no such date or time.
        {"13/07/2024 14:05:09", std::nullopt},
        {"00/07/2024 14:05:09", std::nullopt},
        {"03/00/2024 14:05:09", std::nullopt},
        {"04/31/2024 14:05:09", std::nullopt},
        {"02/29/2023 14:05:09", std::nullopt},
        {"02/29/1900 14:05:09", std::nullopt},
        {"03/07/0000 14:05:09", std::nullopt},
        {"03/07/2024 24:00:00", std::nullopt},
        {"03/07/2024 14:60:09", std::nullopt},
        {"03/07/2024 14:05:60", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(SessionDate::Parse(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(SessionDateTest, WritesEveryFieldZeroPaddedAndReadsItsOwnTextBack) {
    const SessionDate dates[] = {
        SessionDate{2024, 3, 7, 14, 5, 9},
        SessionDate::MinValue(),
        SessionDate{9999, 12, 31, 23, 59, 59},
        SessionDate{987, 10, 1, 0, 0, 1},
    };
    // Matched to the dates by index, so both lists must keep the same order and length. The year
    // 987 shows the padding to four digits, "0987".
    const char* const texts[] = {"03/07/2024 14:05:09", "01/01/0001 00:00:00", "12/31/9999 23:59:59",
                                 "10/01/0987 00:00:01"};
    for (std::size_t i = 0; i < std::size(dates); ++i) {
        EXPECT_EQ(dates[i].Format(), texts[i]);
        EXPECT_EQ(SessionDate::Parse(dates[i].Format()), dates[i]) << texts[i];
    }
}

TEST(SessionDateTest, DayNumbersOfCalendarNeighboursDifferByOneWhateverTheTimeOfDay) {
    // The text must be valid, since value() throws on a refused one.
    const auto day = [](const char* text) { return SessionDate::Parse(text).value().DayNumber(); };
    EXPECT_EQ(day("01/01/1970 00:00:00"), 0);
    // One second before the day numbered 0 is already day -1: days before 1970 round down, not
    // towards zero. Rounding towards zero would give two neighbouring days the same number.
    EXPECT_EQ(day("12/31/1969 23:59:59"), -1);
    EXPECT_EQ(day("06/11/2024 00:00:00"), day("06/11/2024 23:59:59"));
    EXPECT_EQ(day("06/11/2024 00:00:01") - day("06/10/2024 23:59:59"), 1);
    EXPECT_EQ(day("03/01/2024 00:00:00") - day("02/29/2024 12:00:00"), 1);
    EXPECT_EQ(day("03/01/2023 00:00:00") - day("02/28/2023 12:00:00"), 1);
    EXPECT_EQ(day("01/01/2025 00:10:00") - day("12/31/2024 23:50:00"), 1);
    // The 2023 full years hold 2023 * 365 + 490 leap days = 738885 days, and 11 June is 162 days
    // after 1 January 2024, together 739047.
    EXPECT_EQ(day("06/11/2024 00:00:00") - day("01/01/0001 00:00:00"), 739047);
}

TEST(SessionDateTest, TheLocalDateOfAClockMomentIsTheOneTheClockWasSetTo) {
    // The first two moments lie one second apart on either side of midnight, so a conversion that
    // shifted the time by a zone offset would show up as a wrong day or hour.
    const char* const moments[] = {"2024-06-11T00:00:00", "2024-06-10T23:59:59", "1999-12-31T12:34:56"};
    const SessionDate expected[] = {{2024, 6, 11, 0, 0, 0}, {2024, 6, 10, 23, 59, 59}, {1999, 12, 31, 12, 34, 56}};
    for (std::size_t i = 0; i < std::size(moments); ++i) {
        EXPECT_EQ(SessionDate::FromLocal(platform::WallClock::ParseLocal(moments[i]).value()), expected[i])
            << moments[i];
    }
}

}  // namespace
}  // namespace sr
