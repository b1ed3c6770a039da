#include "meta/developer/ClearPrefsButton.h"

#include "foundation/persistence/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sr {

void ClearPrefsButton::OnPointerClick(const platform::PointerEventData&) {
    Prefs::DeleteAll();
    // Committed at once: a game closed before the reload must not bring the old data back.
    Prefs::Save();
    const platform::Scene* const scene = gameObject().scene();
    platform::Engine::LoadScene(scene != nullptr ? scene->buildIndex() : 0);
}

}  // namespace sr
