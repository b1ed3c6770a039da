#include "services/keys/KeystorePassSetup.h"

#include "platform/resources/AssetTypes.h"

namespace sr {

KeystorePassSetup::~KeystorePassSetup() = default;

void KeystorePassSetup::Load(KeystorePassSetup& setup, const nlohmann::json& object,
                             platform::AssetLoadContext& context) {
    setup.keystorePass = UniversalKey::Read(object, "keystorePass", "keystorePass", context);
    setup.keyaliasPass = UniversalKey::Read(object, "keyaliasPass", "keyaliasPass", context);
}

// A static member, so the registration may name the private loader.
const bool KeystorePassSetup::registered =
    platform::AssetTypes::Register<KeystorePassSetup>("KeystorePassSetup", &KeystorePassSetup::Load);

}  // namespace sr
