/*
 * Simulates an ad network as a small state machine per ad unit: Idle, Loading, Ready, Showing and
 * back to Idle. The game's calls move a unit along, and the behaviour settings decide whether a
 * step finishes by itself or waits for a test to finish it with calls such as FillLoad or Close.
 * Results reach the game as callbacks posted through AdsSdk, while readiness is polled. One mutex
 * guards the behaviour, the units and the recorded settings, and Post is called with it held, so
 * this code relies on Post not running callbacks inline: one that called back in would deadlock.
 */
#include "platform/sdk/SimulatedAdsSdk.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/sdk/AdsSdk.h"

namespace platform {

// Settings for a run without a test at the controls: initialisation, loads and shows all finish
// inside the call that starts them.
SimulatedAdsSdk::Behaviour SimulatedAdsSdk::Automatic() {
    Behaviour automatic;
    automatic.initializeAtOnce = true;
    automatic.loads = LoadOutcome::Fill;
    automatic.playToEnd = true;
    return automatic;
}

SimulatedAdsSdk::SimulatedAdsSdk() : SimulatedAdsSdk(Behaviour()) {}

SimulatedAdsSdk::SimulatedAdsSdk(Behaviour behaviour) : behaviour_(behaviour) {}

void SimulatedAdsSdk::SetSdkKey(std::string_view sdkKey) {
    const std::lock_guard<std::mutex> lock(mutex_);
    sdkKey_ = std::string(sdkKey);
}

void SimulatedAdsSdk::SetHasUserConsent(bool hasUserConsent) {
    const std::lock_guard<std::mutex> lock(mutex_);
    hasUserConsent_ = hasUserConsent;
}

void SimulatedAdsSdk::SetIsAgeRestrictedUser(bool isAgeRestrictedUser) {
    const std::lock_guard<std::mutex> lock(mutex_);
    isAgeRestrictedUser_ = isAgeRestrictedUser;
}

void SimulatedAdsSdk::SetDoNotSell(bool doNotSell) {
    const std::lock_guard<std::mutex> lock(mutex_);
    doNotSell_ = doNotSell;
}

void SimulatedAdsSdk::InitializeSdk() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Remembered even when nothing is posted yet, because CompleteInitialization refuses to act
    // without a request.
    initializationRequested_ = true;
    // Once initialised, every further request is answered at once, as networks do.
    if (initialized_ || behaviour_.initializeAtOnce) {
        initialized_ = true;
        AdsSdk::Post(AdsSdkCallback::Initialized({}));
    }
}

bool SimulatedAdsSdk::IsInitialized() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return initialized_;
}

void SimulatedAdsSdk::Load(AdFormat format, std::string_view adUnitId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto found = units_.find(adUnitId);
    // The map needs its own copy of the id, as the view may not outlive the call.
    if (found == units_.end()) found = units_.emplace(std::string(adUnitId), Unit{}).first;
    Unit& unit = found->second;
    // A unit that is already loading, ready or showing ignores the request without any callback,
    // so a repeated load cannot disturb an ad in progress.
    if (unit.state != UnitState::Idle) return;
    // Set on each accepted load, so an idle id can come back with the other format.
    unit.format = format;
    switch (behaviour_.loads) {
        case LoadOutcome::Wait: unit.state = UnitState::Loading; return;
        case LoadOutcome::Fill: unit.state = UnitState::Ready; return;
        // The state stays Idle, so the next Load tries again. Fill, by contrast, posts nothing:
        // the game learns of it through IsReady.
        case LoadOutcome::Fail: AdsSdk::Post(AdsSdkCallback::LoadFailed(format, found->first, NoFillError())); return;
    }
}

bool SimulatedAdsSdk::IsReady(AdFormat format, std::string_view adUnitId) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    // The format must match too: a unit loaded as Rewarded is not ready when asked for as
    // Interstitial.
    return found != units_.end() && found->second.format == format && found->second.state == UnitState::Ready;
}

void SimulatedAdsSdk::Show(AdFormat format, std::string_view adUnitId, std::string_view placement) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    if (found == units_.end() || found->second.format != format || found->second.state != UnitState::Ready) {
        // Released first so that logging runs without the mutex; this is why the method uses
        // unique_lock rather than lock_guard.
        lock.unlock();
        Log::Warning("[AdsSdk] No ad is loaded for " + std::string(adUnitId) + "; nothing is shown");
        return;
    }
    Unit& unit = found->second;
    unit.state = UnitState::Showing;
    unit.placement = std::string(placement);
    // Without playToEnd the unit stays Showing until Close, and GrantReward can be called in
    // between.
    if (!behaviour_.playToEnd) return;
    // Taken while the placement is still set, since it is cleared below.
    const AdInfo info = InfoOf(found->first, unit);
    // The reward is posted ahead of Hidden: a rewarded show gives ReceivedReward then Hidden, an
    // interstitial gives Hidden alone.
    if (format == AdFormat::Rewarded) AdsSdk::Post(AdsSdkCallback::ReceivedReward(info, Reward()));
    AdsSdk::Post(AdsSdkCallback::Hidden(format, info));
    // An ad is used up by one show, so IsReady is false until another Load succeeds.
    unit.state = UnitState::Idle;
    unit.placement.clear();
}

void SimulatedAdsSdk::ShowMediationDebugger() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++debuggerShown_;
}

bool SimulatedAdsSdk::CompleteInitialization() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // False when nobody asked or when it is already done, so this posts at most one report; later
    // ones come from InitializeSdk.
    if (!initializationRequested_ || initialized_) return false;
    initialized_ = true;
    AdsSdk::Post(AdsSdkCallback::Initialized({}));
    return true;
}

bool SimulatedAdsSdk::FillLoad(std::string_view adUnitId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    // Only a load left waiting can be filled; an unknown, idle, ready or showing unit is left as
    // it is.
    if (found == units_.end() || found->second.state != UnitState::Loading) return false;
    found->second.state = UnitState::Ready;
    return true;
}

bool SimulatedAdsSdk::FailLoad(std::string_view adUnitId, AdErrorInfo error) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    if (found == units_.end() || found->second.state != UnitState::Loading) return false;
    // Back to Idle, so the game may load the unit again after the failure.
    found->second.state = UnitState::Idle;
    AdsSdk::Post(AdsSdkCallback::LoadFailed(found->second.format, found->first, std::move(error)));
    return true;
}

bool SimulatedAdsSdk::GrantReward(std::string_view adUnitId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    if (found == units_.end() || found->second.state != UnitState::Showing ||
        found->second.format != AdFormat::Rewarded) {
        return false;
    }
    // The state stays Showing, so a second call posts a second reward; Close is what ends the ad.
    AdsSdk::Post(AdsSdkCallback::ReceivedReward(InfoOf(found->first, found->second), Reward()));
    return true;
}

bool SimulatedAdsSdk::Close(std::string_view adUnitId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    if (found == units_.end() || found->second.state != UnitState::Showing) return false;
    Unit& unit = found->second;
    // Built before the placement is cleared, or the report would carry an empty one. No reward is
    // implied: a rewarded ad closed without GrantReward posts only Hidden.
    AdsSdk::Post(AdsSdkCallback::Hidden(unit.format, InfoOf(found->first, unit)));
    unit.state = UnitState::Idle;
    unit.placement.clear();
    return true;
}

void SimulatedAdsSdk::SetBehaviour(Behaviour behaviour) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Affects later calls only. A unit already Loading still needs FillLoad or FailLoad, and a
    // pending initialisation still needs CompleteInitialization or another InitializeSdk.
    behaviour_ = behaviour;
}

SimulatedAdsSdk::UnitState SimulatedAdsSdk::StateOf(std::string_view adUnitId) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    // An id that was never loaded reads as Idle, and asking does not add it to the map.
    return found != units_.end() ? found->second.state : UnitState::Idle;
}

std::string SimulatedAdsSdk::PlacementOf(std::string_view adUnitId) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = units_.find(adUnitId);
    return found != units_.end() ? found->second.placement : std::string();
}

std::string SimulatedAdsSdk::sdkKey() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Returned as a copy, so the caller holds no reference to guarded data once the lock is gone.
    return sdkKey_;
}

std::optional<bool> SimulatedAdsSdk::hasUserConsent() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Empty means that SetHasUserConsent was not called, since the setter stores only true or
    // false. The next two getters work alike.
    return hasUserConsent_;
}

std::optional<bool> SimulatedAdsSdk::isAgeRestrictedUser() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return isAgeRestrictedUser_;
}

std::optional<bool> SimulatedAdsSdk::doNotSell() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return doNotSell_;
}

bool SimulatedAdsSdk::initializationRequested() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return initializationRequested_;
}

int SimulatedAdsSdk::debuggerShown() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return debuggerShown_;
}

// Takes no lock itself: the callers already hold the mutex, and locking it again would deadlock.
AdInfo SimulatedAdsSdk::InfoOf(const std::string& id, const Unit& unit) const {
    return {id, unit.placement, std::string(NetworkName)};
}

}  // namespace platform
