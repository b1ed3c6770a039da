#pragma once

#include "platform/scene/Component.h"

namespace sr {

// Turns the device's back key into EscapeClicked, once per press.
class EscapeManager : public platform::Cloneable<EscapeManager> {
public:
    void Update() override;
};

}  // namespace sr
