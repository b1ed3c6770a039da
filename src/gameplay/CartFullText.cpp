/*
 * Sets the label's rotation afresh each frame, overriding any inherited turn.
 */
#include "gameplay/CartFullText.h"

#include "platform/scene/Transform.h"

namespace sr {

void CartFullText::Update() { transform().SetRotation(platform::Euler(45.0f, 0.0f, 0.0f)); }

}  // namespace sr
