/*
 * Keeps two sums of the run's money: total_ grows at the sale, landed_ when the coin carrying the
 * money arrives. Apart from saturation, total_ equals landed_ plus the values in flights_, and
 * each path below has to keep that so. A sale joins a flight, starts one through Launch or goes
 * straight to Land; Update moves the coins and lands them. A failed run ends all flights at once
 * and shows the total beside the cart.
 */
#include "presentation/hud/RunTakingsCounter.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/SaturatingMath.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "meta/counters/CompositeFormatter.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/hud/ScreenPlacement.h"

namespace sr {

namespace {

// The coin rises off the checkout before it heads for the counter.
constexpr float ArcHeight = 160.0f;
// World units above the checkout's origin where the coins appear.
constexpr float CheckoutTop = 2.0f;
// Seconds between two coins sent off.
constexpr float LaunchSpacing = 0.06f;

}  // namespace

void RunTakingsCounter::Awake() {
    Counter::Awake();
    // An inactive coin counts as free in Launch, so they all have to start inactive.
    for (const auto& coin : coins) {
        if (platform::RectTransform* alive = coin.Get()) alive->gameObject().SetActive(false);
    }
    ShowFailedRun(false);
    subscriptions_.Add<&RunTakingsCounter::OnLevelStarted>(this);
    subscriptions_.Add<&RunTakingsCounter::OnGetCurrencyFromPack>(this);
    subscriptions_.Add<&RunTakingsCounter::OnContentsOfCart>(this);
    subscriptions_.Add<&RunTakingsCounter::OnReviveUsed>(this);
}

void RunTakingsCounter::OnLevelStarted(const LevelStarted&) {
    // Flights go first, without landing: a coin left over would bring the old level's money into
    // the new count.
    StopFlights();
    ShowFailedRun(false);
    landed_ = 0;
    Initialize(0);
    ChangeTotal(0);
}

void RunTakingsCounter::OnGetCurrencyFromPack(const GetCurrencyFromPack& record) {
    ChangeTotal(AddSaturated(total_, record.Value));
    // Sales close together ride on the coin last sent off; with every coin
    // in the air the money waits for the last one. Only with none flying
    // does it land at once.
    if (!flights_.empty() && flights_.back().elapsed < LaunchSpacing) {
        flights_.back().value = AddSaturated(flights_.back().value, record.Value);
        return;
    }
    // On false nothing was changed, so the value still has to be added to a flight or landed
    // below.
    if (Launch(record.Value)) return;
    if (!flights_.empty()) {
        flights_.back().value = AddSaturated(flights_.back().value, record.Value);
        return;
    }
    Land(record.Value);
}

void RunTakingsCounter::OnContentsOfCart(const ContentsOfCart&) {
    platform::RunAsync(FailedRun(platform::Handle<RunTakingsCounter>(this)), "RunTakingsCounter.FailedRun");
}

platform::Routine RunTakingsCounter::FailedRun(platform::Handle<RunTakingsCounter> counter) {
    // The cart counts its load when it starts its summary, in the same frame.
    co_await platform::NextFrame();
    RunTakingsCounter* const self = counter.Get();
    // The wait runs across a frame, in which the counter may be destroyed; hence the handle,
    // resolved only afterwards.
    if (self == nullptr) co_return;
    const Cart* const cart = Cart::instance.Get();
    const int load = cart != nullptr ? cart->valueOfCart : 0;
    self->ChangeTotal(AddSaturated(self->total_, load));
    // Coins still flying land now: the run is over.
    for (const Flight& flight : self->flights_) self->landed_ = AddSaturated(self->landed_, flight.value);
    self->StopFlights();
    self->landed_ = AddSaturated(self->landed_, load);
    self->Set(self->landed_);
    if (platform::Text* label = self->failedRunText.Get()) {
        CompositeFormatter formatter{"RunTakingsCounter"};
        label->SetText(formatter.Format(self->failedRunFormat, self->total_));
    }
    // Shown before it is placed, since PlaceFailedRun returns early while the holder is inactive.
    self->ShowFailedRun(true);
    self->PlaceFailedRun();
}

// Hides the label only; both sums keep the load that was counted.
void RunTakingsCounter::OnReviveUsed(const ReviveUsed&) { ShowFailedRun(false); }

void RunTakingsCounter::ChangeTotal(int total) {
    total_ = total;
    RunTakingsChanged::Raise(total_);
}

void RunTakingsCounter::Land(int value) {
    landed_ = AddSaturated(landed_, value);
    Set(landed_);
}

// Sends a free coin off with `value` and tells whether it could. It fails when a needed object is
// missing, the counter is inactive, the checkout has no screen point or no coin is free.
bool RunTakingsCounter::Launch(int value) {
    const platform::RectTransform* const layer = coinLayer.Get();
    const platform::RectTransform* const target = coinTarget.Get();
    const BaseContainer* const base = BaseContainer::instance.Get();
    if (layer == nullptr || target == nullptr || base == nullptr || !isActiveAndEnabled()) return false;
    const platform::Transform* const checkout = base->checkoutCounter.Get();
    if (checkout == nullptr) return false;
    const std::optional<glm::vec2> start =
        ScreenPlacement::WorldToScreen(checkout->position() + glm::vec3(0.0f, CheckoutTop, 0.0f));
    if (!start) return false;
    for (const auto& coin : coins) {
        platform::RectTransform* const free = coin.Get();
        // Activity is the only mark of a coin in use, so the end of a flight must deactivate it or
        // it is never sent again.
        if (free == nullptr || free->gameObject().activeSelf()) continue;
        const glm::vec2 from = ScreenPlacement::ScreenToLayer(*layer, *start);
        const glm::vec2 to = ScreenPlacement::ScreenToLayer(*layer, ScreenPlacement::ScreenCentre(*target));
        free->SetAnchoredPosition(from);
        free->gameObject().SetActive(true);
        // Both ends are fixed at launch in the layer's units; the flight does not follow later
        // changes of the view.
        flights_.push_back({coin, from, to, 0.0f, value});
        return true;
    }
    return false;
}

void RunTakingsCounter::Update() {
    const float step = platform::Time::deltaTime();
    for (auto flight = flights_.begin(); flight != flights_.end();) {
        flight->elapsed += step;
        platform::RectTransform* const coin = flight->coin.Get();
        // A flightSeconds of 0 or less lands the coin on its next Update. With 0.6, a coin 0.3
        // seconds old has t at 0.5: it is a quarter of the way along the line and lifted by the
        // full ArcHeight.
        const float t = flightSeconds > 0.0f ? std::min(flight->elapsed / flightSeconds, 1.0f) : 1.0f;
        if (coin != nullptr) {
            // Ease in: slow off the checkout, quick into the counter.
            const float eased = t * t;
            const glm::vec2 straight = flight->from + (flight->to - flight->from) * eased;
            const float lift = ArcHeight * std::sin(t * 3.1415927f);
            coin->SetAnchoredPosition(straight + glm::vec2(0.0f, lift));
        }
        // A flight whose coin was destroyed ends now, so its money still lands.
        if (t < 1.0f && coin != nullptr) {
            ++flight;
            continue;
        }
        // Copied out because erase destroys the flight; landing after that means CoinsInFlight()
        // no longer counts it when Set runs. The iterator from erase already points at the next
        // flight.
        const int value = flight->value;
        if (coin != nullptr) coin->gameObject().SetActive(false);
        flight = flights_.erase(flight);
        Land(value);
    }
}

// Repeated each frame so the label keeps to the cart's point on screen.
void RunTakingsCounter::LateUpdate() { PlaceFailedRun(); }

// Puts the coins back as free and forgets their values; a caller that wants the money counted must
// add it first.
void RunTakingsCounter::StopFlights() {
    for (const Flight& flight : flights_) {
        if (platform::RectTransform* coin = flight.coin.Get()) coin->gameObject().SetActive(false);
    }
    flights_.clear();
}

void RunTakingsCounter::ShowFailedRun(bool shown) {
    platform::RectTransform* const holder = failedRun.Get();
    if (holder != nullptr && holder->gameObject().activeSelf() != shown) holder->gameObject().SetActive(shown);
}

void RunTakingsCounter::PlaceFailedRun() {
    platform::RectTransform* const holder = failedRun.Get();
    const platform::RectTransform* const layer = coinLayer.Get();
    const Cart* const cart = Cart::instance.Get();
    if (holder == nullptr || layer == nullptr || cart == nullptr || !holder->gameObject().activeSelf()) return;
    const std::optional<glm::vec2> point = ScreenPlacement::WorldToScreen(cart->transform().position());
    // Without a screen point the label keeps its last position.
    if (!point) return;
    holder->SetAnchoredPosition(ScreenPlacement::ScreenToLayer(*layer, *point) + failedRunOffset);
}

}  // namespace sr
