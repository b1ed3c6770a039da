/*
 * Turns the gap between the stored session date and the current one into a streak count, once per
 * run. Start and the resumed routine both check the carry flag, and DetectDailyActivity sets it
 * before it reads, stores and announces anything.
 */
#include "services/activity/DailyActivityManager.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/Prefs.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/WallClock.h"
#include "services/activity/SessionDate.h"

namespace sr {

void DailyActivityManager::Start() {
    if (platform::Engine::carry().Has(Detected)) return;
    StartRoutine(DetectNextFrame(), "DailyActivityManager.DetectNextFrame");
}

platform::Routine DailyActivityManager::DetectNextFrame() {
    co_await platform::NextFrame();
    // A second scene may have been built meanwhile; only one counts.
    if (platform::Engine::carry().Has(Detected)) co_return;
    DetectDailyActivity();
}

void DailyActivityManager::DetectDailyActivity() {
    platform::Engine::carry().Set(Detected, true);

    const std::string minValueText = SessionDate::MinValue().Format();
    // An absent key yields 01/01/0001, which lies far more than one day from any present-day date,
    // so a first start falls into the reset branch below without a case of its own.
    const std::string lastText = Prefs::GetString(LastSessionKey, minValueText);
    std::int32_t count = Prefs::GetInt(ConsecutiveDaysCountKey, 0);

    std::optional<SessionDate> last = SessionDate::Parse(lastText);
    if (!last || count < 0) {
        const std::string what = !last ? std::string(LastSessionKey) + " \"" + lastText + "\" is not a date"
                                       : std::string(ConsecutiveDaysCountKey) + " " + std::to_string(count) +
                                             " is negative";
        platform::Log::Warning("[DailyActivityManager] The stored " + what + "; this start counts as the first");
        last = SessionDate::MinValue();
        count = 0;
    }

    const SessionDate now = SessionDate::FromLocal(platform::WallClock::Now());
    // Counts calendar days, not spans of 24 hours: a session at 23:59 followed by one at 00:01
    // gives 1, and two sessions on the same date give 0.
    const std::int64_t days = now.DayNumber() - last->DayNumber();
    bool isFirstDailySession = true;
    if (days == 0) {
        isFirstDailySession = false;
    } else if (days == 1) {
        // At the largest value the streak stays put, since adding one would overflow a signed
        // integer.
        if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    } else {
        count = 0;
    }

    // Stored before the record goes out, so a listener that fails cannot
    // make the next start count this one again.
    Prefs::SetString(LastSessionKey, now.Format());
    Prefs::SetInt(ConsecutiveDaysCountKey, count);
    Prefs::Save();
    DailyActivityDetected::Raise(isFirstDailySession, count);
}

}  // namespace sr
