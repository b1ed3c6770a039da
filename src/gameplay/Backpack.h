#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/Slot.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sr {

class Item;

// A box of max_X x max_Y x max_Z cells carried by the player, packed first
// fit. Cell id = x + max_X * (z + max_Z * y): x runs fastest, then z, then
// the layer y. Each cell has a pivot object under the backpack, built once
// when the backpack starts; a stored item hangs under the pivot of its first
// cell and lists the cells it holds in its own `slots`. Items come out last
// in, first out, or all at once. On a desktop the keys A, D, W and S drop the
// test items item1 ... item4 into it, C clears it and T throws the last item
// away. One per scene that uses it, reached through `instance`.
//
// Cells: free -> taken (AddItem) -> free (TakeItem, ClearSlots).
class Backpack final : public platform::Cloneable<Backpack> {
public:
    // Instantiated once per cell as the cell's pivot; without it the cells
    // get empty pivot objects.
    platform::Handle<platform::GameObject> slotPivot;
    // Test item templates for the keys A, D, W and S.
    platform::Handle<platform::GameObject> item1;
    platform::Handle<platform::GameObject> item2;
    platform::Handle<platform::GameObject> item3;
    platform::Handle<platform::GameObject> item4;
    // Where test items are created; the scene root when unset.
    platform::Handle<platform::Transform> tu;
    int max_X = 5;
    int max_Y = 5;
    int max_Z = 10;
    // The stored items, oldest first.
    std::vector<platform::Handle<Item>> items;
    // The cell pivots, indexed by cell id.
    std::vector<platform::Handle<platform::Transform>> itemPivots;
    // The cells, indexed by id.
    std::vector<Slot> slots;
    // The backpack of the current scene, set on creation; reads as none once
    // it is destroyed.
    static inline platform::Handle<Backpack> instance;
    // Edge length of one cell in the backpack's local units.
    float scaleValue = 1.0f;

    Backpack() = default;

    // Stores `item` in the first free cell (in id order) where its x * y * z
    // box of cells is free and inside the grid: reserves the box, appends the
    // item to `items`, hangs it under that cell's pivot keeping its world
    // position and gives it the pivot's rotation. Returns the item's local
    // position inside that cell, ((x, y, z) * scaleValue / 2 - 1), or the
    // zero vector when nothing fits. The zero vector is also a real position
    // (a 2 x 2 x 2 item with cells of 1): callers that must know whether the
    // item went in use TryAddItem. Valid once the backpack has started.
    glm::vec3 AddItem(Item& item);
    // As AddItem, but answers "no room" with no value, so a placement at the
    // zero position is told apart from a refusal. An item that is already
    // stored is refused with a warning.
    std::optional<glm::vec3> TryAddItem(Item& item);
    // Takes the last stored item out and frees each cell in its `slots`
    // (the list itself is kept). Null, with a warning, when the backpack is
    // empty or the last item was destroyed by someone else (its cells then
    // stay taken until ClearSlots).
    Item* TakeItem();
    // Destroys every stored item's object at once, empties `items` and frees
    // every cell.
    void ClearSlots();
    // Whether `item`'s box fits inside the grid with its first corner at
    // `slot` and every cell of it is free. Pure.
    bool CheckSlots(const Slot& slot, const Item& item) const;
    // Marks the cells of `item`'s box from `slot` taken and appends their ids
    // to the item's `slots`, x offset outermost, z innermost. Call only after
    // CheckSlots said yes.
    void DisableSlots(const Slot& slot, Item& item);

    void Awake() override;
    // Builds the grid of cells and pivots.
    void Start() override;
    // Reads the test keys.
    void Update() override;

private:
    void BuildGrid();
    // The id of the cell (i, j, k) cells away from `slot` along x, y and z.
    int OffsetCell(const Slot& slot, int i, int j, int k) const;
    void DropTestItem(const platform::Handle<platform::GameObject>& original, std::string_view field);
};

}  // namespace sr
