/*
 * Decides whether a control may react and tracks whether it is held.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::FindNotInteractable(gameObject()) == nullptr;
}

bool Selectable::IsReady() const { return isActiveAndEnabled() && IsInteractable(); }

// A press refused here stays unpressed, even if the control becomes ready before the release.
void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsReady(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace platform
