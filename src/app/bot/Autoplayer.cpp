#include "app/bot/Autoplayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <utility>

#include <glm/geometric.hpp>

#include "foundation/core/IntVariable.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/EnergyBar.h"
#include "gameplay/EnergyPickup.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PickupDisplay.h"
#include "gameplay/PlayerController.h"
#include "gameplay/ShopController.h"
#include "meta/panels/LevelPanel.h"
#include "meta/panels/RevivePanel.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace sr::app {

namespace {

// Frames between two plans while driving.
constexpr int ReplanFrames = 10;
// How many of the nearest goods the expert weighs (its tie-break may prefer
// one a few hundredths further off).
constexpr std::size_t NearestConsidered = 3;
// Pursuit: the path point aimed at lies this far ahead at most.
constexpr float LookAhead = 1.6f;
// Frames the first home frames are left alone: the level spawns on the first.
constexpr int SettleFrames = 10;
// Frames between two taps on the shop.
constexpr int TapFrames = 4;
// Frames an empty cart waits in the base for a win its sales should bring.
constexpr int WinWaitFrames = 180;
// Seconds in the base with nothing left to take before the level is given up.
constexpr float GiveUpSeconds = 5.0f;
// Energy drained per 0.1 s of driving at full deflection, and the real period
// of a tick at a 0.02 s physics step (five single-precision steps fall short of 0.1).
constexpr float DrainPerTick = 0.01f;
constexpr float TickSeconds = 0.12f;
// The run fails at this energy.
constexpr float Exhausted = -0.1f;

glm::vec2 Ground(glm::vec3 p) { return {p.x, p.z}; }

int Points(PickupType type) { return type == PickupType::FoodPack ? 2 : 1; }

int LoadPoints(const Cart& cart) {
    int points = 0;
    for (const auto& pack : cart.pickupDisplays) {
        if (const PickupPack* p = pack.Get()) points += Points(p->type);
    }
    return points;
}

bool PassesGoal(int points) {
    const LevelManager* manager = LevelManager::instance.Get();
    return manager != nullptr && BaseContainer::PassesGoal(points, manager->startCount);
}

// Energy drained per unit of way at the player's speed, with a margin, would
// leave too little at the end of `distance` (negative: no way is known).
bool EnergyShortOfTheWay(float distance) {
    const PlayerController* player = PlayerController::instance.Get();
    const EnergyBar* energy = EnergyBar::instance.Get();
    if (player == nullptr || energy == nullptr || distance < 0.0f) return false;
    const float speed = std::max(1.0f, (player->speed + 10.0f) * player->playerSpeed);
    const float drainPerUnit = DrainPerTick / (TickSeconds * speed);
    const float need = distance * drainPerUnit * 1.3f + 0.04f;
    return energy->current - need < Exhausted + 0.08f;
}

}  // namespace

Autoplayer::Autoplayer(Hands hands, std::ostream& out, unsigned seed, Style style)
    : hands_(std::move(hands)), out_(out), style_(style), random_(seed) {
    subscriptions_.Add<&Autoplayer::OnLevelStarted>(this);
    subscriptions_.Add<&Autoplayer::OnLevelFinished>(this);
    subscriptions_.Add<&Autoplayer::OnReviveUsed>(this);
    subscriptions_.Add<&Autoplayer::OnLevelTransitionFinished>(this);
    subscriptions_.Add<&Autoplayer::OnRewardPanelRequested>(this);
}

void Autoplayer::Stick(glm::vec2 deflection) {
    held_ = deflection;
    platform::Input::QueueStick(deflection);
}

void Autoplayer::Release() { Stick(glm::vec2(0.0f)); }

const LevelLayout* Autoplayer::CurrentLayout() const {
    const LevelSpawned* spawned = LevelSpawned::Last();
    const CustomLevel* level = spawned != nullptr ? spawned->CustomLevel.Get() : nullptr;
    return level != nullptr ? &level->layout : nullptr;
}

void Autoplayer::Reset() {
    manager_ = LevelManager::instance;
    framesInScene_ = 0;
    state_ = State::Home;
    // Handed the controls in the middle of a level (a script's `bot on`): play it on.
    if (const LevelPanel* hud = LevelPanel::instance.Get(); hud != nullptr && hud->isShown) {
        state_ = State::Driving;
        if (const LevelStarted* started = LevelStarted::Last()) levelIndex_ = started->LevelIndex;
        startedAt_ = platform::Time::time();
        currencyAtStart_ = GameState::Default().Get<CurrencySavable>().Value();
        revivesLeft_ = 1;
        upgradesAtStart_ = {ShopController::LevelOf(ShopController::Upgrade::Energy),
                            ShopController::LevelOf(ShopController::Upgrade::Capacity),
                            ShopController::LevelOf(ShopController::Upgrade::Speed)};
    }
    tapCooldown_ = 0;
    layout_ = nullptr;
    planner_.reset();
    homeField_.reset();
    path_.clear();
    loadPoints_ = 0;
    pauseFor_ = 0.0f;
    lookIn_ = 0.0f;
    nudgeFrames_ = 0;
    stuckCheckIn_ = 0;
}

void Autoplayer::BeforeFrame() {
    if (platform::Scene::Current() == nullptr) return;
    if (!(LevelManager::instance == manager_)) Reset();
    ++framesInScene_;
    state_ = Step();
}

Autoplayer::State Autoplayer::Step() {
    switch (state_) {
        case State::Home: return AtHome();
        case State::Summary: return AtSummary();
        case State::Reward: return AtReward();
        case State::Waiting: return Wait();
        case State::Driving:
        case State::Unloading:
        case State::AtBase: return Play();
    }
    return state_;
}

Autoplayer::State Autoplayer::AtHome() {
    Release();
    if (framesInScene_ < SettleFrames) return State::Home;
    if (tapCooldown_ > 0) {
        --tapCooldown_;
        return State::Home;
    }
    // A fresh store: the privacy-policy gate covers everything until accepted.
    if (hands_.tap("acceptButton") || BuyUpgrade()) {
        tapCooldown_ = TapFrames;
        return State::Home;
    }
    // The rating prompt covers the home screen after some levels: not now.
    if (hands_.tap("rateDeclineButton")) {
        out_ << "rating: not now\n" << std::flush;
        tapCooldown_ = TapFrames;
        return State::Home;
    }
    // The play button takes the tap once the home screen has finished appearing.
    return hands_.tap("playButton") ? State::Waiting : State::Home;
}

std::optional<Autoplayer::Spending> Autoplayer::Style::SpendingNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Spending> kNames[] = {
        {"even", Spending::Even},         {"none", Spending::None},         {"cheapest", Spending::Cheapest},
        {"energy", Spending::Energy},     {"capacity", Spending::Capacity}, {"speed", Spending::Speed}};
    for (const auto& [text, spending] : kNames) {
        if (text == name) return spending;
    }
    return std::nullopt;
}

bool Autoplayer::BuyUpgrade() {
    if (style_.spending == Spending::None) return false;
    const ShopController* shop = ShopController::instance.Get();
    if (shop == nullptr || !shop->gameObject().activeInHierarchy()) return false;
    using Upgrade = ShopController::Upgrade;
    struct Choice {
        Upgrade upgrade;
        const char* button;
        int level;
        int price;
    };
    // Listed energy first, so that a tie goes to it: every trip costs energy.
    std::vector<Choice> choices;
    for (const auto& [upgrade, button] : {std::pair{Upgrade::Energy, "BuyEnergy"}, std::pair{Upgrade::Capacity, "BuyCapacity"},
                                          std::pair{Upgrade::Speed, "BuySpeed"}}) {
        const int level = ShopController::LevelOf(upgrade);
        if (level >= shop->max) continue;
        choices.push_back({upgrade, button, level, shop->PriceAt(upgrade, level)});
    }
    switch (style_.spending) {
        case Spending::Cheapest:
            std::stable_sort(choices.begin(), choices.end(),
                             [](const Choice& a, const Choice& b) { return a.price < b.price; });
            break;
        case Spending::Energy:
        case Spending::Capacity:
        case Spending::Speed: {
            const Upgrade only = style_.spending == Spending::Energy     ? Upgrade::Energy
                                 : style_.spending == Spending::Capacity ? Upgrade::Capacity
                                                                         : Upgrade::Speed;
            std::erase_if(choices, [only](const Choice& c) { return c.upgrade != only; });
            break;
        }
        default:
            std::stable_sort(choices.begin(), choices.end(),
                             [](const Choice& a, const Choice& b) { return a.level < b.level; });
            break;
    }
    const int currency = GameState::Default().Get<CurrencySavable>().Value();
    for (const Choice& choice : choices) {
        if (currency < choice.price) continue;
        return hands_.tap(choice.button);
    }
    return false;
}

Autoplayer::State Autoplayer::Wait() {
    Release();
    return State::Waiting;
}

Autoplayer::State Autoplayer::Play() {
    const std::optional<Sight> sight = LookAtStore();
    if (!sight) {
        Release();
        return state_;
    }
    switch (state_) {
        case State::Unloading: return Unload(*sight);
        case State::AtBase: return StayAtBase(*sight);
        default: return Drive(*sight);
    }
}

std::optional<Autoplayer::Sight> Autoplayer::LookAtStore() {
    const PlayerController* player = PlayerController::instance.Get();
    const Cart* cart = Cart::instance.Get();
    const BaseContainer* base = BaseContainer::instance.Get();
    if (player == nullptr || cart == nullptr || base == nullptr || !player->IsAlive) return std::nullopt;
    if (!PlanStore()) return std::nullopt;
    return Sight{*cart, *base, Ground(player->transform().position())};
}

bool Autoplayer::PlanStore() {
    if (layout_ == CurrentLayout() && planner_) return true;
    layout_ = CurrentLayout();
    if (layout_ == nullptr) return false;
    planner_ = std::make_unique<GridPlanner>(*layout_, PlanningCell, PlanningClearance);
    approachOf_.clear();
    // Every way home at once: the distances from the base to every cell.
    home_ = planner_->NearestFree(layout_->base.center);
    homeField_ = std::make_unique<GridPlanner>(*planner_);
    homeField_->SearchFrom(home_);
    replanIn_ = 0;
    return true;
}

Autoplayer::State Autoplayer::Drive(const Sight& sight) {
    if (sight.base.isPlayerIn) {
        // A new stay: once the load on board is sold, the base holds this much.
        visit_ = {sight.base.amount + loadPoints_, 0, std::nullopt};
        return Unload(sight);
    }
    loadPoints_ = LoadPoints(sight.cart);
    if (!Holding(sight.position)) {
        PlanIfDue(sight);
        SteerAlongPath(sight.position);
    }
    return State::Driving;
}

Autoplayer::State Autoplayer::Unload(const Sight& sight) {
    if (!sight.base.isPlayerIn) return Drive(sight);
    // Leaving now would keep the rest of the load; and a load that wins is
    // waited for, though not for ever: a win that has not come a few
    // seconds after the last sale is not coming, and the store has more.
    if (!sight.cart.pickupDisplays.empty() ||
        (PassesGoal(visit_.expectedSold) && ++visit_.emptyCartFrames < WinWaitFrames)) {
        Release();
        return State::Unloading;
    }
    // A person stops a moment after a sale (not after a visit with nothing to sell).
    if (loadPoints_ > 0) pauseFor_ = style_.pauseSeconds;
    return StayAtBase(sight);
}

Autoplayer::State Autoplayer::StayAtBase(const Sight& sight) {
    if (!sight.base.isPlayerIn) return Drive(sight);
    // Whatever is on board is sold before it sets out.
    if (!sight.cart.pickupDisplays.empty()) {
        Release();
        return State::AtBase;
    }
    if (Holding(sight.position)) return State::AtBase;
    // A plan that leads home, where it is, finds nothing to set out for.
    if (PlanIfDue(sight) && !target_) {
        GiveUpInTime();
        return State::AtBase;
    }
    SteerAlongPath(sight.position);
    return State::AtBase;
}

bool Autoplayer::Holding(glm::vec2 position) {
    return Pausing() || Nudging() || CaughtOnCorner(position) || BetweenLooks();
}

bool Autoplayer::Pausing() {
    if (pauseFor_ <= 0.0f) return false;
    pauseFor_ -= platform::Time::unscaledDeltaTime();
    Release();
    return true;
}

bool Autoplayer::Nudging() {
    if (nudgeFrames_ <= 0) return false;
    --nudgeFrames_;
    Stick(nudge_);
    return true;
}

bool Autoplayer::CaughtOnCorner(glm::vec2 position) {
    if (--stuckCheckIn_ > 0) return false;
    stuckCheckIn_ = 20;
    const float moved = glm::length(position - lastPosition_);
    const float pushed = glm::length(held_);
    lastPosition_ = position;
    // A body that has not moved for a while is caught on a corner: push aside.
    const bool caught = moved < 0.3f && pushed > 1e-4f;
    if (!caught) return false;
    const glm::vec2 along = held_ / pushed;
    const float side = std::uniform_int_distribution<int>(0, 1)(random_) == 0 ? 1.0f : -1.0f;
    nudge_ = glm::vec2(-along.y, along.x) * side * 0.8f - along * 0.6f;
    nudgeFrames_ = 12;
    replanIn_ = 0;
    lookIn_ = 0.0f;
    Stick(nudge_);
    return true;
}

bool Autoplayer::BetweenLooks() {
    if (style_.lookSeconds <= 0.0f) return false;
    lookIn_ -= platform::Time::unscaledDeltaTime();
    if (lookIn_ > 0.0f) {
        Stick(held_);
        return true;
    }
    lookIn_ = style_.lookSeconds;
    replanIn_ = 0;
    return false;
}

bool Autoplayer::PlanIfDue(const Sight& sight) {
    if (--replanIn_ > 0 && !path_.empty()) return false;
    replanIn_ = ReplanFrames;
    Plan(sight);
    return true;
}

void Autoplayer::Plan(const Sight& sight) {
    const glm::vec2 from = homeField_->NearestFree(sight.position);
    const Candidate* chosen = nullptr;
    if (!ShouldGoBack(sight, homeField_->DistanceTo(from))) {
        FindCandidates(sight);
        chosen = Choose();
    }
    if (chosen != nullptr) {
        goal_ = chosen->approach;
        target_ = chosen->at;
        path_ = planner_->PathTo(goal_);
        return;
    }
    // A load to bring home, or nothing left to take: the way home, read
    // backwards off the base's distances.
    goal_ = home_;
    target_.reset();
    path_ = homeField_->PathTo(from);
    std::reverse(path_.begin(), path_.end());
}

bool Autoplayer::ShouldGoBack(const Sight& sight, float distanceToBase) const {
    if (sight.cart.isFull) return true;
    // Running short of energy sends a load home to be sold. An empty cart has
    // nothing to bring: it goes on collecting until the energy is gone, and
    // the failed run's summary pays for what it then carries.
    if (sight.cart.pickupDisplays.empty()) return false;
    return PassesGoal(sight.base.amount + LoadPoints(sight.cart)) || EnergyShortOfTheWay(distanceToBase);
}

void Autoplayer::FindCandidates(const Sight& sight) {
    approaches_.clear();
    targets_.clear();
    const auto consider = [&](glm::vec2 at) {
        // A good whose nearest free cell is further off than the last
        // straight drive lies behind a wall: there is no getting at it.
        const auto bitsOf = [](float value) { return std::bit_cast<std::uint32_t>(value); };
        const std::uint64_t key = (std::uint64_t{bitsOf(at.x)} << 32) | bitsOf(at.y);
        auto known = approachOf_.find(key);
        if (known == approachOf_.end()) known = approachOf_.emplace(key, planner_->NearestFree(at)).first;
        const glm::vec2 approach = known->second;
        if (glm::length(approach - at) >= FinalApproach) return;
        approaches_.push_back(approach);
        targets_.push_back(at);
    };
    platform::Scene& scene = *platform::Scene::Current();
    if (!sight.cart.isFull) {
        for (const PickupDisplay* good : scene.FindObjectsOfType<PickupDisplay>()) {
            const platform::SphereCollider* trigger = good->collider.Get();
            if (trigger != nullptr && trigger->enabled()) consider(Ground(good->transform().position()));
        }
    }
    const EnergyBar* energy = EnergyBar::instance.Get();
    // A pickup refills a quarter of the bar: worth a detour once that much is gone.
    if (energy != nullptr && energy->current <= 0.75f * energy->FullEnergy()) {
        for (const EnergyPickup* pickup : scene.FindObjectsOfType<EnergyPickup>()) {
            consider(Ground(pickup->transform().position()));
        }
    }
    // The search stops at the nearest few; a plain player keeps to its
    // good wherever it is, so it looks at them all.
    const std::size_t enough = style_.choiceAmong <= 1 ? NearestConsidered : std::numeric_limits<std::size_t>::max();
    candidates_.clear();
    std::uniform_real_distribution<float> tieBreak(0.0f, 0.05f);
    for (const std::size_t i : planner_->SearchNearest(sight.position, approaches_, enough)) {
        candidates_.push_back({planner_->DistanceTo(approaches_[i]) + tieBreak(random_), approaches_[i], targets_[i]});
    }
}

const Autoplayer::Candidate* Autoplayer::Choose() {
    if (candidates_.empty()) return nullptr;
    const auto nearer = [](const Candidate& a, const Candidate& b) { return a.score < b.score; };
    if (style_.choiceAmong <= 1) return &*std::min_element(candidates_.begin(), candidates_.end(), nearer);
    // A person keeps to the good they set out for while it is still there.
    if (target_) {
        for (const Candidate& candidate : candidates_) {
            if (glm::length(candidate.at - *target_) < 1e-2f) return &candidate;
        }
    }
    const std::size_t among = std::min<std::size_t>(static_cast<std::size_t>(style_.choiceAmong), candidates_.size());
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(among), candidates_.end(), nearer);
    return &candidates_[std::uniform_int_distribution<std::size_t>(0, among - 1)(random_)];
}

void Autoplayer::GiveUpInTime() {
    // As a person would, with the home button, once it is plain that no win
    // is coming: what is left cannot be reached.
    const float now = platform::Time::unscaledTime();
    if (!visit_.idleSince) visit_.idleSince = now;
    if (now - *visit_.idleSince >= GiveUpSeconds && hands_.tap("BackToHomeButton")) visit_.idleSince = now;
    Release();
}

void Autoplayer::SteerAlongPath(glm::vec2 position) {
    glm::vec2 direction = Steer(position, path_);
    if (target_ && glm::length(goal_ - position) < FinalApproach) direction = *target_ - position;
    const float length = glm::length(direction);
    if (length <= 1e-4f) return Stick(glm::vec2(0.0f));
    Stick(WithAimError(direction / length) * style_.deflection);
}

glm::vec2 Autoplayer::Steer(glm::vec2 position, const std::vector<glm::vec2>& path) const {
    if (path.empty()) return goal_ - position;
    std::size_t closest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const glm::vec2 d = path[i] - position;
        const float length = glm::dot(d, d);
        if (length < best) {
            best = length;
            closest = i;
        }
    }
    std::size_t aim = closest;
    while (aim + 1 < path.size()) {
        if (glm::length(path[aim + 1] - position) > LookAhead) break;
        ++aim;
    }
    const glm::vec2 towards = path[aim] - position;
    return glm::length(towards) > 0.05f ? towards : goal_ - position;
}

glm::vec2 Autoplayer::WithAimError(glm::vec2 direction) {
    if (style_.aimErrorDegrees <= 0.0f) return direction;
    const float error = std::normal_distribution<float>(0.0f, style_.aimErrorDegrees)(random_) * 0.017453293f;
    const float c = std::cos(error);
    const float s = std::sin(error);
    return {c * direction.x - s * direction.y, s * direction.x + c * direction.y};
}

Autoplayer::State Autoplayer::AtSummary() {
    Release();
    if (tapCooldown_ > 0) {
        --tapCooldown_;
        return State::Summary;
    }
    // A level started by a script before the privacy policy was accepted
    // ends with the gate still over the summary: accept it first.
    if (hands_.tap("acceptButton")) {
        tapCooldown_ = TapFrames;
        return State::Summary;
    }
    bool tapped = false;
    switch (lastResult_) {
        case LevelResult::Completed:
            // The plain way on; it takes the tap once it has grown in.
            tapped = hands_.tap("nextLevelButtonBasic");
            break;
        case LevelResult::Failed: {
            // One paid second chance per level, when the balance covers it.
            const int currency = GameState::Default().Get<CurrencySavable>().Value();
            if (revivesLeft_ > 0 && currency >= ReviveCost() && hands_.tap("reviveButtonCurrency")) {
                --revivesLeft_;
                tapped = true;
                break;
            }
            if (hands_.tap("declineReviveButton")) {
                tapped = true;
                leaving_ = true;
                Report("Failed");
            }
            break;
        }
        default:
            // An abandoned level goes through the transition by itself.
            return State::Waiting;
    }
    if (tapped) return State::Waiting;
    tapCooldown_ = TapFrames;
    return State::Summary;
}

Autoplayer::State Autoplayer::AtReward() {
    Release();
    if (tapCooldown_ > 0) {
        --tapCooldown_;
        return State::Reward;
    }
    // The simulated ad screen would wait for a tap of its own.
    const bool simulatedAds = GameSettings::Default().Get<FakeAdsSavable>().Value();
    if (!rewardAdTried_ && !simulatedAds) {
        // Each claim button takes the tap once it has grown in; the ad one comes first.
        if (hands_.tap("claimRewardButton")) {
            rewardAdTried_ = true;
            out_ << "reward: claim by ad\n" << std::flush;
            return State::Reward;
        }
        tapCooldown_ = TapFrames;
        return State::Reward;
    }
    // Hidden while an ad plays and while a claim is given; back when the ad was not shown.
    if (hands_.tap("claimRewardBasicButton")) {
        out_ << "reward: claim plainly\n" << std::flush;
        return State::Waiting;
    }
    tapCooldown_ = TapFrames;
    return State::Reward;
}

int Autoplayer::ReviveCost() {
    const platform::Scene* scene = platform::Scene::Current();
    const RevivePanel* panel = scene != nullptr ? scene->FindObjectOfType<RevivePanel>() : nullptr;
    const IntVariable* cost = panel != nullptr ? panel->reviveCost.Get() : nullptr;
    return cost != nullptr ? cost->Value : 0;
}

void Autoplayer::Report(const char* result) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %d: %s in %.1f s, earned %d$, held %d$, upgrades %d/%d/%d, revives %d\n", levelIndex_ + 1,
                  result, platform::Time::time() - startedAt_,
                  GameState::Default().Get<CurrencySavable>().Value() - currencyAtStart_, currencyAtStart_,
                  upgradesAtStart_[0], upgradesAtStart_[1], upgradesAtStart_[2], 1 - revivesLeft_);
    out_ << line << std::flush;
}

void Autoplayer::OnLevelStarted(const LevelStarted& record) {
    state_ = State::Driving;
    levelIndex_ = record.LevelIndex;
    startedAt_ = platform::Time::time();
    currencyAtStart_ = GameState::Default().Get<CurrencySavable>().Value();
    revivesLeft_ = 1;
    upgradesAtStart_ = {ShopController::LevelOf(ShopController::Upgrade::Energy),
                        ShopController::LevelOf(ShopController::Upgrade::Capacity),
                        ShopController::LevelOf(ShopController::Upgrade::Speed)};
    path_.clear();
    replanIn_ = 0;
    pauseFor_ = style_.pauseSeconds;
}

void Autoplayer::OnLevelFinished(const LevelFinished& record) {
    state_ = State::Summary;
    lastResult_ = record.LevelResult;
    tapCooldown_ = 0;
    // A failed run is reported once it is given up, since a revive goes on with it.
    if (record.LevelResult == LevelResult::Failed) return;
    leaving_ = true;
    Report(std::string(ToString(record.LevelResult)).c_str());
}

void Autoplayer::OnReviveUsed(const ReviveUsed&) {
    // Driving anew: where it stands counts as a fresh arrival, the base included.
    state_ = State::Driving;
    path_.clear();
    replanIn_ = 0;
    pauseFor_ = style_.pauseSeconds;
}

void Autoplayer::OnRewardPanelRequested(const RewardPanelRequested&) {
    state_ = State::Reward;
    rewardAdTried_ = false;
    tapCooldown_ = 0;
}

void Autoplayer::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    // The level is over once the next scene is on screen.
    if (!leaving_) return;
    leaving_ = false;
    ++finished_;
}

}  // namespace sr::app
