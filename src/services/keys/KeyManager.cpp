/*
 * Fills the service keys from the asset's JSON and registers that loader for its type name through
 * a static initialiser.
 */
#include "services/keys/KeyManager.h"

#include "platform/resources/AssetTypes.h"

namespace sr {

KeyManager::~KeyManager() = default;

// Fields are read independently, so a malformed member empties its own field and the rest still
// load.
void KeyManager::Load(KeyManager& keys, const nlohmann::json& object, platform::AssetLoadContext& context) {
    // The name goes in twice, for the lookup and as the warning path; they agree because the
    // member is at the top level.
    keys.localizationGameSheet = UniversalKey::Read(object, "localizationGameSheet", "localizationGameSheet", context);
    keys.flurry = MobileKeyPair::Read(object, "flurry", "flurry", context);
    keys.appLovinSDK = UniversalKey::Read(object, "appLovinSDK", "appLovinSDK", context);
    keys.appLovinInterstitial = MobileKeyPair::Read(object, "appLovinInterstitial", "appLovinInterstitial", context);
    keys.appLovinRewarded = MobileKeyPair::Read(object, "appLovinRewarded", "appLovinRewarded", context);
    keys.appsFlyer = UniversalKey::Read(object, "appsFlyer", "appsFlyer", context);
    keys.appStoreAppId = UniversalKey::Read(object, "appStoreAppId", "appStoreAppId", context);
}

// A static member, so the registration may name the private loader.
const bool KeyManager::registered = platform::AssetTypes::Register<KeyManager>("KeyManager", &KeyManager::Load);

}  // namespace sr
