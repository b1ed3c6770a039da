/*
 * Turns the saved level index into a spawned template and follows the level records. Start spawns
 * the first level and lists its goods; a LevelTransitionStarted destroys the current instance and
 * spawns again. LoadLevel tries its sources in a fixed order: repeat, test level, saved index,
 * random pick. OnLevelFinished only sets the repeat flag that the next LoadLevel reads, so a
 * result has to be raised before the transition it should affect. Win runs beside this as a
 * coroutine that ends by raising LevelFinished.
 */
#include "gameplay/LevelManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/core/ObjectPooler.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "gameplay/CameraController.h"
#include "gameplay/PickupDisplay.h"
#include "gameplay/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "presentation/feedback/FeedbackEventManager.h"

namespace sr {

namespace {
// Where the win's score pops up: the base around the checkout, where the
// winning sale was made. Its centre, not the counter at its edge, which the
// camera following the player in the base shows at the screen's border.
glm::vec3 CheckoutPosition() {
    // With no base registered the score pops up at the world origin, so the win sequence does not
    // depend on one.
    const BaseContainer* base = BaseContainer::instance.Get();
    return base != nullptr ? base->transform().position() : glm::vec3(0.0f);
}

// The win sequence: an asynchronous sequence, so its wait follows real time
// and it resumes outside any dispatch.
platform::Routine WinSequence() {
    // The player, cart and camera are each skipped when absent, so the sequence still reaches
    // LevelFinished without them.
    if (PlayerController* player = PlayerController::instance.Get()) {
        if (auto* animator = player->animator.Get()) animator->SetBool("IsRunning", false);
        if (auto* body = player->rb.Get()) body->SetVelocity(glm::vec3(0.0f));
        player->IsAlive = false;
    }
    if (Cart* cart = Cart::instance.Get()) cart->SummaryCart();
    if (CameraController* camera = CameraController::instance.Get()) camera->PlayConfetii();
    co_await platform::Delay(500);
    if (auto* feedback = FeedbackEventManager::instance.Get()) feedback->PlayFeedback(FeedbackEventType::ShopCleared, 1.0f);
    // The cart is read after the wait: what it earned meanwhile counts.
    const Cart* cart = Cart::instance.Get();
    // Adds what the round has earned to what the cart still holds: 40 and 15 give 55. Without a
    // cart it is 0, and the score record is raised all the same.
    const int earned = cart != nullptr ? cart->roundCurrency + cart->valueOfCart : 0;
    // Has to precede the ScoreAdded::Last() read below, because LevelFinished takes its final
    // score from that record.
    ScoreAdded::Raise(earned, earned, CheckoutPosition());
    const LevelStartRequested* started = LevelStartRequested::Last();
    const ScoreAdded* score = ScoreAdded::Last();
    // Raised last, once the score is in. Completed makes OnLevelFinished clear the repeat flag, so
    // the next transition goes on from the index instead of replaying this level.
    LevelFinished::Raise(started != nullptr ? started->Index : 0, LevelResult::Completed,
                         score != nullptr ? score->TotalScore : 100);
}
}  // namespace

int LevelManager::CheckValueAndAssign(int proposedValue, int limit, int alternateValue, const std::string& warningInfo) {
    // The limit itself is excluded: 3 with limit 3 and alternate 0 becomes 0. When the proposed
    // value already equals the alternate nothing changes, so no warning is logged even if it
    // missed the limit.
    const int value = proposedValue < limit ? proposedValue : alternateValue;
    if (value != proposedValue) {
        std::string text;
        try {
            // The text is known only at run time, so fmt checks it here and throws on a bad
            // format.
            text = fmt::format(fmt::runtime(warningInfo), alternateValue);
        } catch (const fmt::format_error&) {
            // A malformed authored text is shown as written.
            text = warningInfo;
        }
        platform::Log::Warning(text);
    }
    return value;
}

void LevelManager::Awake() {
    instance = platform::Handle<LevelManager>(this);
    subscriptions_.Add<&LevelManager::OnLevelTransitionStarted>(this);
    subscriptions_.Add<&LevelManager::OnLevelStartRequested>(this);
    subscriptions_.Add<&LevelManager::OnLevelFinished>(this);
}

void LevelManager::Start() {
    _playedLevelsSize = std::max(0, _playedLevelsSize);
    // The memory of played levels must be smaller than the random range, or GetRandomLevel could
    // search forever. With 5 levels and a minimum of 0, a size of 4 is kept and leaves one index
    // free, while 5 falls back to 0.
    _usedPlayedLevelsSize =
        CheckValueAndAssign(_playedLevelsSize, static_cast<int>(_customLevels.size()) - _usedMinRandomLevel, 0,
                            "[LevelManager] Played Levels Size changed to {0}!");
    _palyedLevels.clear();
    Cleanup();
    Spawn();
    // Collected after Spawn so that the goods of the new level are in the scene to be found.
    pickups.clear();
    if (platform::Scene* scene = gameObject().scene()) {
        for (PickupDisplay* pickup : scene->FindObjectsOfType<PickupDisplay>()) pickups.emplace_back(pickup);
    }
    startCount = static_cast<int>(pickups.size());
}

void LevelManager::Cleanup() {
    if (platform::GameObject* level = _currentLevelInstance.Get()) gameObject().scene()->DestroyImmediate(*level);
    _currentLevelInstance = nullptr;
}

void LevelManager::Spawn() { LoadLevel(GameState::Default().Get<LevelIndexSavable>().Value()); }

void LevelManager::LoadLevel(int lvlIndex) {
    // Set after a failed or exited level. The level comes from the last LevelSpawned record, and
    // the queue of played indices is left as it was.
    if (_repeatLevel) {
        const LevelSpawned* last = LevelSpawned::Last();
        // Repeating before anything was ever spawned has nothing to repeat.
        if (last != nullptr && last->CustomLevel) LoadAsset(last->CustomLevel);
        return;
    }
    if (_testLevel) {
        LoadAsset(_testLevel);
        return;
    }
    if (_customLevels.empty()) {
        platform::Log::Warning("[LevelManager] You have no level prefabs");
        return;
    }
    // An index outside the list switches to a random pick: with 5 levels, 0 to 4 load directly and
    // 5 or more is drawn.
    if (lvlIndex < 0 || lvlIndex >= static_cast<int>(_customLevels.size())) lvlIndex = GetRandomLevel();
    LoadAsset(_customLevels[static_cast<std::size_t>(lvlIndex)]);
    // The newest index goes to the back and the oldest are dropped from the front. With a size of
    // 2, the queue 1, 3 followed by 4 becomes 3, 4; with a size of 0 nothing is remembered.
    _palyedLevels.push_back(lvlIndex);
    while (static_cast<int>(_palyedLevels.size()) > _usedPlayedLevelsSize) _palyedLevels.pop_front();
}

// Draws again until the pick is not among the remembered indices. It needs a non-empty level list,
// which LoadLevel checks before calling.
int LevelManager::GetRandomLevel() const {
    const int count = static_cast<int>(_customLevels.size());
    // Start guarantees the queue holds fewer indices than the range has values.
    while (true) {
        const int pick = platform::Random::Range(_usedMinRandomLevel, count);
        if (std::find(_palyedLevels.begin(), _palyedLevels.end(), pick) == _palyedLevels.end()) return pick;
    }
}

void LevelManager::LoadAsset(const platform::Handle<CustomLevel>& customLevel) {
    const CustomLevel* level = customLevel.Get();
    if (level == nullptr) return;
    if (const platform::GameObject* levelTemplate = level->Template()) {
        _currentLevelInstance = platform::Handle<platform::GameObject>(&gameObject().scene()->Instantiate(*levelTemplate));
        ReservePacks(*level);
    } else {
        platform::Log::Warning("[LevelManager] Level '" + std::string(level->GetName()) + "' has no level template");
    }
    // Raised with or without a template, so a repeat finds this level through
    // LevelSpawned::Last(). An empty handle returns earlier and leaves the previous record in
    // place.
    LevelSpawned::Raise(customLevel);
}

void LevelManager::ReservePacks(const CustomLevel& level) {
    ObjectPooler* const pooler = ObjectPooler::instance.Get();
    if (pooler == nullptr) return;
    // Relies on the PickupType values running from 0 to PickupTypeCount - 1 without gaps.
    for (int kind = 0; kind < PickupTypeCount; ++kind) {
        const auto type = static_cast<PickupType>(kind);
        if (const int goods = level.layout.GoodsCount(type); goods > 0) pooler->Reserve(Cart::PoolTag(type), goods);
    }
}

void LevelManager::StartLevel(int levelIndex) {
    const auto x = static_cast<float>(levelIndex);
    // The cast drops the fraction, so a curve value of 7.9 requires 7.
    const int requiredProgress = static_cast<int>(_requiredProgressCurve.Evaluate(x));
    const float difficulty = std::clamp(_difficultyCurve.Evaluate(x), 0.0f, 1.0f);
    LevelStarted::Raise(levelIndex, requiredProgress, difficulty);
}

void LevelManager::OnLevelStartRequested(const LevelStartRequested& record) { StartLevel(record.Index); }

void LevelManager::OnLevelFinished(const LevelFinished& record) {
    _repeatLevel = record.LevelResult == LevelResult::Failed || record.LevelResult == LevelResult::Exited;
}

void LevelManager::OnLevelTransitionStarted(const LevelTransitionStarted&) {
    // Must come before Spawn, which overwrites the only handle to the current instance; the old
    // level would otherwise stay in the scene beside the new one.
    Cleanup();
    Spawn();
}

void LevelManager::Win() { platform::RunAsync(WinSequence(), "LevelManager.Win"); }

}  // namespace sr
