#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// Plays several interface animations as one: every other UIAnimation on its
// object and below it (inactive ones included), found when it is created.
// Its own isPlaying is left alone; each member keeps its own.
//
// Scene building: put the members in place before the composite's object is
// activated; members added later are not found.
class UICompositeAnimation final : public platform::Cloneable<UICompositeAnimation, UIAnimation> {
public:
    // The members, in the order the hierarchy was walked (depth first, the
    // components of an object in the order they were added).
    std::vector<platform::Handle<UIAnimation>> animations;

    // Collects the members.
    void Awake() override;

    // Play() on each member still alive, in order.
    void Play() override;
    // Stop() on each member still alive, in order.
    void Stop() override;
};

}  // namespace sr
