#pragma once

#include <string>
#include <string_view>

#include "foundation/core/SaturatingMath.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "meta/counters/CompositeFormatter.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace sr {

// The one-based number of the level about to be played, on a label of kind
// `Label` (an interface text or a text in the 3D scene). The label's authored
// text is a localization key whose text has one "{0}" for the number. The
// level summary advances the saved level index before the level transition
// starts, so a refresh at LevelTransitionStarted shows the next level's number.
//
// Scene building: set offset (and formatString, when localized) before
// activation; the label must be active then. `Derived` names itself with a
// static `ClassName` for its warnings.
template <class Derived, class Label>
class LevelNumberLabel : public platform::Cloneable<Derived> {
public:
    // Added to the one-based level number.
    int offset = 0;
    // The first active label on the object or below it; found on creation.
    platform::Handle<Label> text;
    // The label's authored text, taken on creation.
    std::string key;
    // The format shown: the translation of key, set by whoever localizes the
    // display. Empty: key itself, which is what the lookup gives for a key
    // without translation.
    std::string formatString;

    // Takes the label and its key, then listens to level transitions.
    void Awake() override {
        text = this->gameObject().template GetComponentInChildren<Label>();
        if (const Label* label = text.Get()) {
            key = label->text();
        } else {
            platform::Log::Warning("[" + std::string(Derived::ClassName) + "] " + std::string(this->GetName()) +
                                   ": no active label on the object or below it");
        }
        subscriptions_.Add<&LevelNumberLabel::OnLevelTransitionStarted>(this);
    }
    // Refreshes the number.
    void OnEnable() override { Refresh(); }

    // Shows LevelIndexSavable + offset + 1 through the format. Any time.
    void Refresh() {
        Label* label = text.Get();
        if (label == nullptr) return;
        const int number = AddSaturated(AddSaturated(GameState::Default().Get<LevelIndexSavable>().Value(), offset), 1);
        label->SetText(formatter.Format(formatString.empty() ? key : formatString, number));
    }
    // Refresh().
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }

private:
    CompositeFormatter formatter{std::string(Derived::ClassName)};
    Subscriptions subscriptions_;
};

}  // namespace sr
