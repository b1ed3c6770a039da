#pragma once

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace sr {

// Keeps its object active exactly while developer mode is on: checked when
// it starts and at every savable change. It listens from creation to
// destruction, also while its object is inactive, so it must be created on
// an active object (the first check then hides it when the mode is off).
class DeveloperModeVisibility final : public platform::Cloneable<DeveloperModeVisibility> {
public:
    void Awake() override;
    void Start() override;

    // Any savable: the mode may be among those just reloaded or written.
    void OnSavableChanged(const SavableChanged& record);

private:
    void Apply();
    Subscriptions subscriptions_;
};

}  // namespace sr
