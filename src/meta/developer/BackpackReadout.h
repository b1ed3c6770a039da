#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// The backpack test room's readout of the scene's backpack: how many items
// it holds ("{0}" of `itemsFormat`) and how many of its cells they take
// ("{0}" of `cellsFormat`, filled with "taken/all"), side by side on a label. Each change, and the
// first reading, is also raised as BackpackContentChanged, so a script sees
// what the test keys did. Read after the frame's updates (LateUpdate).
class BackpackReadout final : public platform::Cloneable<BackpackReadout> {
public:
    platform::Handle<platform::Text> label;
    std::string itemsFormat = "{0}";
    std::string cellsFormat = "{0}";

    void LateUpdate() override;

private:
    // The last reading shown; none yet.
    int shownItems_ = -1;
    int shownTaken_ = -1;
    int shownCells_ = -1;
};

}  // namespace sr
