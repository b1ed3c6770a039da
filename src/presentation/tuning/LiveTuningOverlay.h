#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

class EditValues;

// Lists every value of the EditValues on its object in the window's live
// tuning panel while it is enabled (its object sits under the developer
// mode's visibility, so the panel exists only in developer mode), and picks
// the look-up table the panel's choice names.
class LiveTuningOverlay final : public platform::Cloneable<LiveTuningOverlay> {
public:
    platform::Handle<EditValues> values;
    // Index into ColorLookUpTables::LookNames.
    int lutChoice = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The chosen table becomes EditValues' SourceLut (before EditValues copies it).
    void Update() override;
};

}  // namespace sr
