/*
 * Does for a text in the 3D scene what LevelIndexDisplay does for an interface label: the authored
 * text is kept once as the format, and the number is rebuilt from the saved index on enable and on
 * each level transition.
 */
#include "meta/counters/LevelIndexDisplaySceneObject.h"

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void LevelIndexDisplaySceneObject::Awake() {
    text = gameObject().GetComponentInChildren<platform::WorldText>();
    if (const platform::WorldText* label = text.Get()) {
        // Must be taken while the label still holds its authored text; after a Refresh the "{0}"
        // is gone from it.
        key = label->text();
    } else {
        platform::Log::Warning("[LevelIndexDisplaySceneObject] " + std::string(GetName()) + ": no active label on the object or below it");
    }
    AddListener<&LevelIndexDisplaySceneObject::OnLevelTransitionStarted>(this);
}

void LevelIndexDisplaySceneObject::OnEnable() { Refresh(); }

void LevelIndexDisplaySceneObject::OnDestroy() { RemoveListener<&LevelIndexDisplaySceneObject::OnLevelTransitionStarted>(this); }

void LevelIndexDisplaySceneObject::Refresh() {
    platform::WorldText* label = text.Get();
    // Without a label, which Awake has already warned about, a refresh does nothing.
    if (label == nullptr) return;
    const int number = GameState::Default().Get<LevelIndexSavable>().Value() + offset + 1;
    // An empty formatString falls back to the key, so a key of "Level {0}" with number 5 shows
    // "Level 5".
    label->SetText(formatter.Format(formatString.empty() ? key : formatString, number));
}

void LevelIndexDisplaySceneObject::OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }

}  // namespace sr
