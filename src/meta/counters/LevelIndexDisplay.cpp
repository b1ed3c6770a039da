/*
 * Writes the level number into an interface label. Awake keeps the label's authored text as the
 * format, and each enable or level transition formats the number again from the saved level index.
 */
#include "meta/counters/LevelIndexDisplay.h"

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void LevelIndexDisplay::Awake() {
    text = gameObject().GetComponentInChildren<platform::Text>();
    if (const platform::Text* label = text.Get()) {
        // Read before the first Refresh, which overwrites the label's text with the formatted
        // number.
        key = label->text();
    } else {
        platform::Log::Warning("[LevelIndexDisplay] " + std::string(GetName()) + ": no active label on the object or below it");
    }
    AddListener<&LevelIndexDisplay::OnLevelTransitionStarted>(this);
}

void LevelIndexDisplay::OnEnable() { Refresh(); }

void LevelIndexDisplay::OnDestroy() { RemoveListener<&LevelIndexDisplay::OnLevelTransitionStarted>(this); }

void LevelIndexDisplay::Refresh() {
    platform::Text* label = text.Get();
    if (label == nullptr) return;
    // The saved index counts from zero: index 4 with offset 0 shows 5, and with offset 2 shows 7.
    const int number = GameState::Default().Get<LevelIndexSavable>().Value() + offset + 1;
    label->SetText(formatter.Format(formatString.empty() ? key : formatString, number));
}

void LevelIndexDisplay::OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }

}  // namespace sr
