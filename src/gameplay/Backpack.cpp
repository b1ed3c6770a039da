/*
 * Packs items into a grid of cells and gives the cells back. Start builds the cells; TryAddItem
 * then looks for a corner with CheckSlots and reserves the box with DisableSlots, which also
 * records the cell ids in the item. TakeItem frees cells from that record, while ClearSlots resets
 * the whole grid. A cell id indexes both `slots` and `itemPivots`, so the two lists must grow in
 * step.
 */
#include "gameplay/Backpack.h"

#include <algorithm>
#include <string>
#include <utility>

#include "gameplay/Item.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace sr {

// Makes the backpack reachable before its grid exists: until Start has run there are no cells, so
// AddItem returns the zero vector.
void Backpack::Awake() { instance = this; }

void Backpack::Start() { BuildGrid(); }

// Appends to `slots` and `itemPivots` without clearing them, so it must run once; a second run
// would add cells whose ids lie past the grid.
void Backpack::BuildGrid() {
    platform::Scene* const scene = gameObject().scene();
    if (scene == nullptr) return;
    const platform::GameObject* const pivotTemplate = slotPivot.Get();
    if (pivotTemplate == nullptr) platform::Log::Warning("[Backpack] slotPivot is not set; the cells get empty pivots");
    platform::Transform& self = transform();
    // The nesting has to match OffsetCell: x innermost, then z, then y. In the default 5 x 5 x 10
    // grid the cell x 1, y 2, z 3 gets id 1 + 5 * (3 + 10 * 2) = 116.
    for (int y = 0; y < max_Y; ++y) {
        for (int z = 0; z < max_Z; ++z) {
            for (int x = 0; x < max_X; ++x) {
                platform::GameObject& pivot =
                    pivotTemplate != nullptr
                        ? scene->Instantiate(*pivotTemplate, self.position(), self.rotation(), &self)
                        : scene->CreateObject("SlotPivot", &self);
                pivot.transform().SetLocalPosition(scaleValue * glm::vec3(x, y, z));
                // The id is the pivot count before this cell's pivot is added, so the slot must be
                // pushed first; the other way round ids would start at 1.
                slots.push_back(Slot{static_cast<int>(itemPivots.size()), x, y, z});
                itemPivots.emplace_back(&pivot.transform());
            }
        }
    }
}

// In the default grid one step along x adds 1 to the id, one along z adds 5 and one along y adds
// 50. Nothing here stops a step over an edge; CheckSlots rules that out by coordinates.
int Backpack::OffsetCell(const Slot& slot, int i, int j, int k) const { return slot.id + i + max_X * (k + j * max_Z); }

bool Backpack::CheckSlots(const Slot& slot, const Item& item) const {
    // Compared in coordinates because ids alone would hide an overrun: from x = 4 in a grid 5
    // wide, one more step along x gives a valid id, but of the cell at x = 0 in the next z row.
    if (slot.x + item.x > max_X || slot.y + item.y > max_Y || slot.z + item.z > max_Z) return false;
    if (item.x <= 0) return true;
    for (int i = 0; i < item.x; ++i) {
        for (int j = 0; j < item.y; ++j) {
            for (int k = 0; k < item.z; ++k) {
                const int cell = OffsetCell(slot, i, j, k);
                // Only a grid whose sizes changed after it was built can point outside it.
                if (cell < 0 || cell >= static_cast<int>(slots.size())) return false;
                if (!slots[static_cast<std::size_t>(cell)].isAvaiable) return false;
            }
        }
    }
    return true;
}

void Backpack::DisableSlots(const Slot& slot, Item& item) {
    for (int i = 0; i < item.x; ++i) {
        for (int j = 0; j < item.y; ++j) {
            for (int k = 0; k < item.z; ++k) {
                const int cell = OffsetCell(slot, i, j, k);
                // A cell outside the grid is neither marked nor recorded, and the rest of the box
                // is still reserved.
                if (cell < 0 || cell >= static_cast<int>(slots.size())) {
                    platform::Log::Warning("[Backpack] DisableSlots reached past the grid; call CheckSlots first");
                    continue;
                }
                slots[static_cast<std::size_t>(cell)].isAvaiable = false;
                item.slots.push_back(cell);
            }
        }
    }
}

glm::vec3 Backpack::AddItem(Item& item) { return TryAddItem(item).value_or(glm::vec3(0.0f)); }

std::optional<glm::vec3> Backpack::TryAddItem(Item& item) {
    const platform::Handle<Item> handle(&item);
    if (std::find(items.begin(), items.end(), handle) != items.end()) {
        platform::Log::Warning("[Backpack] " + std::string(item.GetName()) + " is stored already");
        return std::nullopt;
    }
    // Testing the corner first saves walking the box for taken cells. It also matters for an item
    // of zero size, which CheckSlots accepts without looking at a single cell.
    const auto first = std::find_if(slots.begin(), slots.end(),
                                    [&](const Slot& slot) { return slot.isAvaiable && CheckSlots(slot, item); });
    if (first == slots.end()) return std::nullopt;

    const Slot slot = *first;
    platform::Transform* const pivot = static_cast<std::size_t>(slot.id) < itemPivots.size()
                                           ? itemPivots[static_cast<std::size_t>(slot.id)].Get()
                                           : nullptr;
    // The item counts as stored even if its pivot turns out to be gone: it is then not reparented
    // or turned, but its cells are reserved and a position is still returned.
    items.push_back(handle);
    if (pivot != nullptr) {
        item.transform().SetParent(pivot, true);
        item.transform().SetRotation(pivot->rotation());
    } else {
        platform::Log::Warning("[Backpack] The pivot of cell " + std::to_string(slot.id) + " is gone");
    }
    DisableSlots(slot, item);
    // With cells of 1, a 4 x 2 x 1 item gets (4 * 0.5 - 1, 2 * 0.5 - 1, 1 * 0.5 - 1) = (1, 0,
    // -0.5).
    const float half = scaleValue * 0.5f;
    return glm::vec3(static_cast<float>(item.x) * half - 1.0f, static_cast<float>(item.y) * half - 1.0f,
                     static_cast<float>(item.z) * half - 1.0f);
}

Item* Backpack::TakeItem() {
    if (items.empty()) {
        platform::Log::Warning("[Backpack] TakeItem on an empty backpack");
        return nullptr;
    }
    const platform::Handle<Item> last = items.back();
    // Removed before the handle is checked, so an item destroyed elsewhere is dropped from the
    // list and the next call reaches the one stored before it.
    items.pop_back();
    Item* const item = last.Get();
    if (item == nullptr) {
        platform::Log::Warning("[Backpack] The last stored item was destroyed elsewhere; its cells stay taken");
        return nullptr;
    }
    // Only the cells are released here; the item keeps its parent pivot, so moving or destroying
    // it is up to the caller.
    for (const int cell : item->slots) {
        if (cell >= 0 && cell < static_cast<int>(slots.size())) slots[static_cast<std::size_t>(cell)].isAvaiable = true;
    }
    return item;
}

void Backpack::ClearSlots() {
    platform::Scene* const scene = gameObject().scene();
    // Taken out of the field first: destruction callbacks may look at the backpack.
    const std::vector<platform::Handle<Item>> stored = std::move(items);
    // A moved-from vector is valid but its content is unspecified; clearing it guarantees that it
    // is empty.
    items.clear();
    for (const auto& handle : stored) {
        if (Item* const item = handle.Get(); item != nullptr && scene != nullptr) {
            scene->DestroyImmediate(item->gameObject());
        }
    }
    // Resets the whole grid instead of following each item's list, which also frees cells still
    // held for items that were destroyed elsewhere.
    for (Slot& slot : slots) slot.isAvaiable = true;
}

// `field` serves only to name the template in the warnings.
void Backpack::DropTestItem(const platform::Handle<platform::GameObject>& original, std::string_view field) {
    const platform::GameObject* const source = original.Get();
    platform::Scene* const scene = gameObject().scene();
    if (source == nullptr || scene == nullptr) {
        platform::Log::Warning("[Backpack] " + std::string(field) + " is not set");
        return;
    }
    platform::GameObject& copy = scene->Instantiate(*source, tu.Get());
    Item* const item = copy.GetComponent<Item>();
    if (item == nullptr) {
        platform::Log::Warning("[Backpack] " + std::string(field) + " carries no Item");
        return;
    }
    item->TakeToDestination();
}

void Backpack::Update() {
    using platform::Input;
    using platform::Key;
    // The keys are tested independently and in this order, so C pressed in the same frame as a
    // drop key clears after the drop.
    if (Input::GetKeyDown(Key::A)) DropTestItem(item1, "item1");
    if (Input::GetKeyDown(Key::D)) DropTestItem(item2, "item2");
    if (Input::GetKeyDown(Key::W)) DropTestItem(item3, "item3");
    if (Input::GetKeyDown(Key::S)) DropTestItem(item4, "item4");
    if (Input::GetKeyDown(Key::C)) ClearSlots();
    // An empty backpack has nothing to throw away; that is not worth a warning here.
    if (Input::GetKeyDown(Key::T) && !items.empty()) {
        // TakeItem must come before the destruction, because it reads the cells to free from the
        // item itself.
        Item* const taken = TakeItem();
        platform::Scene* const scene = gameObject().scene();
        if (taken != nullptr && scene != nullptr) scene->DestroyImmediate(taken->gameObject());
    }
}

}  // namespace sr
