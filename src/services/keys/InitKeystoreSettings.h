#pragma once

namespace sr {

// The build tooling's start-up hook that fills the signing settings from
// KeystorePassSetup. The tooling is not part of the game, so at run time
// the class holds nothing and does nothing; it stays so that the tooling
// and the game name the same thing.
class InitKeystoreSettings final {
public:
    InitKeystoreSettings() = delete;
};

}  // namespace sr
