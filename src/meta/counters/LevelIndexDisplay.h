#pragma once

#include <string>

#include "foundation/events/LevelFlowRecords.h"
#include "meta/counters/CompositeFormatter.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// The one-based number of the level about to be played, on a interface text label.
// The label's authored text is a localization key whose text has one "{0}"
// for the number. The level summary advances the saved level index before
// the level transition starts, so a refresh at LevelTransitionStarted shows
// the next level's number.
//
// Scene building: set offset (and formatString, when localized) before
// activation; the label must be active then.
class LevelIndexDisplay final : public platform::Cloneable<LevelIndexDisplay> {
public:
    // Added to the one-based level number.
    int offset = 0;
    // The first active text label on the object or below it; found on creation.
    platform::Handle<platform::Text> text;
    // The label's authored text, taken on creation.
    std::string key;
    // The format shown: the translation of key, set by whoever localizes the
    // display. Empty: key itself, which is what the lookup gives for a key
    // without translation.
    std::string formatString;

    // Takes the label and its key, then listens to level transitions.
    void Awake() override;
    // Refreshes the number.
    void OnEnable() override;
    void OnDestroy() override;

    // Shows LevelIndexSavable + offset + 1 through the format. Any time.
    void Refresh();
    // Refresh().
    void OnLevelTransitionStarted(const LevelTransitionStarted& record);

private:
    CompositeFormatter formatter{"LevelIndexDisplay"};
};

}  // namespace sr
