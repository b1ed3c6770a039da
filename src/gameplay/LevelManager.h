#pragma once

#include <deque>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "gameplay/CustomLevel.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

class PickupDisplay;

// Decides which level is loaded, starts it on request with its required
// progress and difficulty, and runs the win sequence. One per scene.
class LevelManager : public platform::Component {
public:
    // The manager of the current scene, set on creation.
    static inline platform::Handle<LevelManager> instance;

    platform::Handle<CustomLevel> _testLevel;
    std::vector<platform::Handle<CustomLevel>> _customLevels;
    platform::Curve _requiredProgressCurve;
    platform::Curve _difficultyCurve;
    int _playedLevelsSize = 0;

    // Every shelf good found after the first spawn; a good removes itself when taken.
    std::vector<platform::Handle<PickupDisplay>> pickups;
    int startCount = 0;

    // Starts the win sequence and returns at once.
    void Win();

    // `proposedValue` when below `limit`, else `alternateValue`; a change is
    // logged with `warningInfo` formatted with `alternateValue` as {0}.
    static int CheckValueAndAssign(int proposedValue, int limit, int alternateValue, const std::string& warningInfo);

    void Cleanup();
    void Spawn();
    void LoadLevel(int lvlIndex);
    void LoadAsset(const platform::Handle<CustomLevel>& customLevel);
    int GetRandomLevel() const;
    void StartLevel(int levelIndex);

    void Awake() override;
    void Start() override;

    void OnLevelStartRequested(const LevelStartRequested& record);
    void OnLevelTransitionStarted(const LevelTransitionStarted& record);
    void OnLevelFinished(const LevelFinished& record);

    const std::deque<int>& PlayedLevels() const { return _palyedLevels; }
    platform::GameObject* CurrentLevelInstance() const { return _currentLevelInstance.Get(); }

private:
    // Has the pools make, before play, the packs the store's goods become.
    static void ReservePacks(const CustomLevel& level);

    std::deque<int> _palyedLevels;
    int _usedMinRandomLevel = 0;
    int _usedPlayedLevelsSize = 0;
    platform::Handle<platform::GameObject> _currentLevelInstance;
    bool _repeatLevel = false;
    Subscriptions subscriptions_;
};

}  // namespace sr
