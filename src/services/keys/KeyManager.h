#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/core/AssetSingleton.h"
#include "platform/resources/AssetLoadContext.h"
#include "services/keys/MobileKeyPair.h"
#include "services/keys/UniversalKey.h"

namespace sr {

// The one place of every key and identifier the game hands to outside
// services (type name "KeyManager", in resources/KeyManagement/). None of
// them is in the program: they are design data, held scrambled (see
// SecureAssetString). An empty key means the service is not configured,
// and its caller switches it off.
//
// Asset file: "$type": "KeyManager", then one member per field below, named
// like the field: a UniversalKey object { "key": ... } or a MobileKeyPair
// object { "androidKey": ..., "iOSKey": ... }. A field left out reads as
// empty; a malformed one warns (file and field) and reads as empty. To add
// or change a key, put the ToJson() of the key object built from the plain
// texts under its field, e.g. UniversalKey{SecureAssetString("...")}.ToJson().
class KeyManager final : public AssetSingleton<KeyManager> {
public:
    // The resources folder that holds the asset.
    static constexpr std::string_view ResourcesFolder = "KeyManagement";

    KeyManager() = default;
    ~KeyManager() override;

    // Valid while the asset lives (the whole process once loaded).
    const UniversalKey& LocalizationGameSheet() const { return localizationGameSheet; }
    const MobileKeyPair& Flurry() const { return flurry; }
    const UniversalKey& AppLovinSDK() const { return appLovinSDK; }
    const MobileKeyPair& AppLovinInterstitial() const { return appLovinInterstitial; }
    const MobileKeyPair& AppLovinRewarded() const { return appLovinRewarded; }
    const UniversalKey& AppsFlyer() const { return appsFlyer; }
    const UniversalKey& AppStoreAppId() const { return appStoreAppId; }

private:
    static void Load(KeyManager& keys, const nlohmann::json& object, platform::AssetLoadContext& context);
    static const bool registered;

    UniversalKey localizationGameSheet;
    MobileKeyPair flurry;
    UniversalKey appLovinSDK;
    MobileKeyPair appLovinInterstitial;
    MobileKeyPair appLovinRewarded;
    UniversalKey appsFlyer;
    UniversalKey appStoreAppId;
};

}  // namespace sr
