#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "foundation/events/PickupType.h"

namespace sr {

// A rectangle on the ground plane: centre and size along world x and z.
struct GroundBox {
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};

    // Whether the ground point `p` (x, z) lies inside, grown by `margin` on every side.
    bool Contains(glm::vec2 p, float margin = 0.0f) const {
        const glm::vec2 half = size * 0.5f + glm::vec2(margin);
        return p.x >= center.x - half.x && p.x <= center.x + half.x && p.y >= center.y - half.y &&
               p.y <= center.y + half.y;
    }
};

// One shelf: a solid body with a single row of goods of one kind standing
// just outside one of its long faces ("front" faces -z for a shelf that runs
// along x, -x for one that runs along z; "back" the other face).
struct ShelfLayout {
    GroundBox body;
    PickupType type = PickupType::SmallShelfItemPack;
    int count = 0;
    float spacing = 1.0f;
    bool back = false;
    // Where the goods stand (x, z), worked out from the fields above.
    std::vector<glm::vec2> goods;
};

// The store of one level as the designers describe it, in ground
// coordinates (x, z). The floor is centred on the origin and walled in all
// round; `walls` holds those four boundary walls followed by the authored ones.
struct LevelLayout {
    // Distance of a good from the face of its shelf.
    static constexpr float GoodsOffset = 0.35f;
    // Thickness of the boundary walls around the floor.
    static constexpr float BoundaryThickness = 1.0f;

    glm::vec2 floorSize{30.0f, 30.0f};
    std::vector<GroundBox> walls;
    std::vector<ShelfLayout> shelves;
    GroundBox base{{0.0f, 0.0f}, {6.0f, 6.0f}};
    std::vector<glm::vec2> energyPickups;
    glm::vec2 playerStart{0.0f};
    bool hasBase = false;
    bool hasPlayerStart = false;

    // Shelf goods in the whole store.
    int GoodsCount() const {
        int total = 0;
        for (const ShelfLayout& shelf : shelves) total += static_cast<int>(shelf.goods.size());
        return total;
    }
    // Shelf goods of one kind (each becomes a pack of that kind in the cart).
    int GoodsCount(PickupType type) const {
        int total = 0;
        for (const ShelfLayout& shelf : shelves) {
            if (shelf.type == type) total += static_cast<int>(shelf.goods.size());
        }
        return total;
    }
    // What the player cannot drive through: every wall and every shelf body.
    std::vector<GroundBox> Obstacles() const {
        std::vector<GroundBox> all = walls;
        for (const ShelfLayout& shelf : shelves) all.push_back(shelf.body);
        return all;
    }
};

}  // namespace sr
