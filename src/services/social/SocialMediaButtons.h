#pragma once

#include <string>

#include "foundation/core/StringVariable.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// Three buttons that open the game's pages on Twitter, Facebook and
// Instagram. A click opens the network's app link at once and, one second
// of game time later, its web page as the fallback for a device without the
// app, unless by then the game has lost focus or been paused (taken as the
// sign that the app link opened another app) and has not come back. While
// time stands still (time scale 0) the fallback waits with it.
//
// Scene building, before activation: the three buttons and the six
// addresses (StringVariable design assets, from DesignSetup). Place the
// component on an object that stays active while its buttons' screen is
// hidden, so closing the screen within the second does not drop the
// fallback. It wires the buttons' clicks itself; what is missing is
// reported on creation.
class SocialMediaButtons final : public platform::Cloneable<SocialMediaButtons> {
public:
    // How long the app link has to take the player away before the web page opens.
    static constexpr float FallbackDelay = 1.0f;

    SocialMediaButtons() = default;
    // A copy shares no button wiring with its original.
    SocialMediaButtons(const SocialMediaButtons& other);

    platform::Handle<platform::Button> twitterButton;
    platform::Handle<platform::Button> facebookButton;
    platform::Handle<platform::Button> instagramButton;
    platform::Handle<StringVariable> twitterUrl;
    platform::Handle<StringVariable> twitterAppUrl;
    platform::Handle<StringVariable> instagramUrl;
    platform::Handle<StringVariable> instagramAppUrl;
    platform::Handle<StringVariable> facebookUrl;
    platform::Handle<StringVariable> facebookAppUrl;
    // The game is away: it has lost focus or is paused, and has not come back.
    bool isPaused = false;

    // Wires the three buttons; reports the buttons and addresses not set.
    void Awake() override;
    // Unwires the buttons.
    void OnDestroy() override;

    // Each plays the click and starts OpenIntent with its network's app
    // link and web page (an address not set reads as empty).
    void OnInstagramButtonClicked();
    void OnFacebookButtonClicked();
    void OnTwitterButtonClicked();

    // Opens `appUrl`, waits FallbackDelay seconds of game time, then opens
    // `wwwSite` unless isPaused is set at that moment.
    platform::Routine OpenIntent(std::string appUrl, std::string wwwSite);

    // Losing focus or being paused sets isPaused; it is cleared once the
    // game has both its focus back and is no longer paused.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Open(const platform::Handle<StringVariable>& appUrl, const platform::Handle<StringVariable>& wwwSite);

    bool focusLost_ = false;
    bool paused_ = false;
    platform::UiEvent<>::Token twitterToken_ = 0;
    platform::UiEvent<>::Token facebookToken_ = 0;
    platform::UiEvent<>::Token instagramToken_ = 0;
};

}  // namespace sr
