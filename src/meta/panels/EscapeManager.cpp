/*
 * Polls the back key each frame; GetKeyDown reports only the press, so holding it raises nothing
 * further.
 */
#include "meta/panels/EscapeManager.h"

#include "foundation/events/PanelRecords.h"
#include "platform/input/Input.h"

namespace sr {

void EscapeManager::Update() {
    if (platform::Input::GetKeyDown(platform::Key::Back)) EscapeClicked::Raise();
}

}  // namespace sr
