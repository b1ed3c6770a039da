#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// The backpack test room's readout of the scene's backpack: how many items
// it holds and how many of its cells they take, on a label through `format`
// ("{0}" items, "{1}" taken cells, "{2}" cells in all). Each change, and the
// first reading, is also raised as BackpackContentChanged, so a script sees
// what the test keys did. Read after the frame's updates (LateUpdate).
class BackpackReadout final : public platform::Cloneable<BackpackReadout> {
public:
    platform::Handle<platform::Text> label;
    std::string format = "{0} / {1} / {2}";

    void LateUpdate() override;

private:
    // The last reading shown; none yet.
    int shownItems_ = -1;
    int shownTaken_ = -1;
    int shownCells_ = -1;
};

}  // namespace sr
