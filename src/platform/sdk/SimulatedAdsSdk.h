#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/AdsSdkBackend.h"
#include "platform/sdk/AdsSdkData.h"

namespace platform {

// A stand-in ad network for tests and developer builds. What it does by
// itself is set by its Behaviour; everything else waits for a script step
// (CompleteInitialization, FillLoad, FailLoad, GrantReward, Close), which
// any thread may take, as a real network's threads would. Every report is
// posted to AdsSdk's queue, so the game sees it at its next drain, on the
// main thread.
//
// An ad unit is Idle, Loading (one load in flight), Ready (one ad loaded)
// or Showing. Load on an Idle unit makes it Loading (a load asked in any
// other state changes nothing, as a network keeps one load or one ad per
// unit); a filled load makes it Ready; Show on a Ready unit makes it
// Showing; closing makes it Idle again. A unit's format is the one of its
// last load.
class SimulatedAdsSdk final : public AdsSdkBackend {
public:
    // What a load does by itself: stay in flight until a script step, or
    // succeed or fail at once.
    enum class LoadOutcome { Wait, Fill, Fail };
    enum class UnitState { Idle, Loading, Ready, Showing };

    struct Behaviour {
        // InitializeSdk completes at once; otherwise at CompleteInitialization.
        bool initializeAtOnce = false;
        LoadOutcome loads = LoadOutcome::Wait;
        // A shown ad plays to the end by itself: a rewarded one reports its
        // reward and then closes, an interstitial closes.
        bool playToEnd = false;
    };

    // The network of a developer build: initialises at once, fills every
    // load and plays every ad to the end.
    static Behaviour Automatic();

    // The error a failed load reports unless a script step gives another.
    static AdErrorInfo NoFillError() { return {204, "No fill"}; }
    // The reward every rewarded ad reports.
    static AdReward Reward() { return {"Reward", 1}; }
    // The network name in the ad info of every report.
    static constexpr std::string_view NetworkName = "Simulated";

    // Waits for a script step in everything (a default Behaviour).
    SimulatedAdsSdk();
    explicit SimulatedAdsSdk(Behaviour behaviour);

    // --- the SDK (called by AdsSdk on the main thread) ---
    void SetSdkKey(std::string_view sdkKey) override;
    void SetHasUserConsent(bool hasUserConsent) override;
    void SetIsAgeRestrictedUser(bool isAgeRestrictedUser) override;
    void SetDoNotSell(bool doNotSell) override;
    void InitializeSdk() override;
    bool IsInitialized() const override;
    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat format, std::string_view adUnitId) const override;
    // A unit that is not Ready shows nothing, reports nothing and logs a warning.
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) override;
    // Counts the request (see debuggerShown).
    void ShowMediationDebugger() override;

    // --- script steps (any thread); false, changing nothing, when the step does not apply ---
    // Completes an initialisation that was asked for and is not complete yet.
    bool CompleteInitialization();
    // The load in flight on the unit succeeds.
    bool FillLoad(std::string_view adUnitId);
    // The load in flight on the unit fails with `error`.
    bool FailLoad(std::string_view adUnitId, AdErrorInfo error = NoFillError());
    // The rewarded ad showing on the unit reports the reward (it keeps showing).
    bool GrantReward(std::string_view adUnitId);
    // The ad showing on the unit closes.
    bool Close(std::string_view adUnitId);
    // Replaces the behaviour for what happens from now on.
    void SetBehaviour(Behaviour behaviour);

    // --- what the game told it (any thread) ---
    UnitState StateOf(std::string_view adUnitId) const;
    // The placement of the ad showing on the unit; empty when none is.
    std::string PlacementOf(std::string_view adUnitId) const;
    std::string sdkKey() const;
    // The consent flags as last set; none when never set.
    std::optional<bool> hasUserConsent() const;
    std::optional<bool> isAgeRestrictedUser() const;
    std::optional<bool> doNotSell() const;
    bool initializationRequested() const;
    int debuggerShown() const;

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        std::string placement;
    };
    // The info of the ad on `id`. Called with the lock held.
    AdInfo InfoOf(const std::string& id, const Unit& unit) const;

    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::map<std::string, Unit, std::less<>> units_;
    std::string sdkKey_;
    std::optional<bool> hasUserConsent_;
    std::optional<bool> isAgeRestrictedUser_;
    std::optional<bool> doNotSell_;
    bool initializationRequested_ = false;
    bool initialized_ = false;
    int debuggerShown_ = 0;
};

}  // namespace platform
