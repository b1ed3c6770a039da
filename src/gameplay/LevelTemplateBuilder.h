#pragma once

#include <string>

#include "gameplay/LevelLayout.h"
#include "platform/scene/GameObject.h"

namespace sr {

// Turns a level's description into its template object tree, the way a
// designer would lay the store out in the editor:
//
//   <name>            LevelStart
//     Floor           a plane under the whole floor
//     Wall            solid box (one per wall, boundary walls first)
//     Shelf           holder of one shelf
//       ShelfBody     solid box
//       Sign<Kind>    the aisle's sign over the shelf's middle (drawn only)
//       <Kind>        one per good: PickupDisplay with its trigger sphere
//     Base            trigger volume, BaseContainer, CheckoutCash
//       CheckoutCounter, CheckoutSign (its localized caption), CheckoutProgress,
//       DropA, DropB, DollarFountain
//     EnergyPickup    solid sphere, EnergyPickup (one per pickup)
//     PlayerStart
class LevelTemplateBuilder {
public:
    // Radius of a good's trigger sphere.
    static constexpr float GoodRadius = 0.6f;
    // Radius of an energy pickup's solid sphere.
    static constexpr float EnergyPickupRadius = 0.5f;
    // Height of an aisle sign's middle over the floor.
    static constexpr float SignHeight = 2.3f;

    // Builds the template (it lives for the process, like every template)
    // and returns its root. `layout` should have a base and a player start.
    static platform::GameObject& Build(const LevelLayout& layout, const std::string& name);
};

}  // namespace sr
