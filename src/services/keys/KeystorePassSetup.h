#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/core/AssetSingleton.h"
#include "platform/resources/AssetLoadContext.h"
#include "services/keys/UniversalKey.h"

namespace sr {

// The two passwords of the release signing keystore (type name
// "KeystorePassSetup", folder "KeystorePassSetup"). Only the build tooling
// needs them, so the game's data does not ship the asset: Instance() is
// then none, quietly, and nothing in the game asks for it. Asset file:
// "$type": "KeystorePassSetup", "keystorePass" and "keyaliasPass", each a
// UniversalKey object { "key": ... }.
class KeystorePassSetup final : public AssetSingleton<KeystorePassSetup> {
public:
    // The resources folder that would hold the asset.
    static constexpr std::string_view ResourcesFolder = "KeystorePassSetup";

    KeystorePassSetup() = default;
    ~KeystorePassSetup() override;

    // Valid while the asset lives.
    const UniversalKey& KeystorePass() const { return keystorePass; }
    const UniversalKey& KeyaliasPass() const { return keyaliasPass; }

private:
    static void Load(KeystorePassSetup& setup, const nlohmann::json& object, platform::AssetLoadContext& context);
    static const bool registered;

    UniversalKey keystorePass;
    UniversalKey keyaliasPass;
};

}  // namespace sr
