#pragma once

#include <string_view>

#include "platform/async/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneCarry.h"

namespace sr {

// Tells, once per start of the game, whether this is the first session of
// the calendar day and for how many days in a row before today the game was
// played: DailyActivityDetected(IsFirstDailySession, ConsecutiveDaysCount).
// Two keys of the preference store (not a savable set) keep what it needs:
// the local date-time of the last session start as text (SessionDate's
// form) and the streak as an integer.
//
// Start waits one more frame, then DetectDailyActivity runs. The scene is
// rebuilt for every level, so the component notes in the engine's scene carry
// that the start has been counted, and the managers of later scenes of the
// same run do nothing.
//
// Scene building: one object "DailyActivityManager" with this component.
class DailyActivityManager final : public platform::Cloneable<DailyActivityManager> {
public:
    static constexpr std::string_view LastSessionKey = "LastSession";
    static constexpr std::string_view ConsecutiveDaysCountKey = "ConsecutiveDaysCount";
    // In the scene carry: this run's start has been counted.
    static constexpr platform::CarryKey<bool> Detected{"DailyActivityManager.detected"};

    // One frame later, DetectDailyActivity, unless this run's start was counted already.
    void Start() override;

    // Compares the calendar day of the stored last session with today
    // (platform::WallClock, local time): the same day keeps the streak and is
    // not a first session; the next day adds one to the streak; any other day
    // (a first start, a gap, a clock set back) sets it to 0. Stores now and
    // the streak, flushes the store, then raises DailyActivityDetected.
    // A stored date that cannot be read, or a negative streak, counts as a
    // first start, with one warning.
    void DetectDailyActivity();

private:
    platform::Routine DetectNextFrame();
};

}  // namespace sr
