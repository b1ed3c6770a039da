/*
 * Counts the backpack's items and taken cells after each frame's updates, and writes the label and
 * raises a record only when a count differs from the last reading.
 */
#include "meta/developer/BackpackReadout.h"

#include <algorithm>
#include <string>

#include "foundation/events/PanelRecords.h"
#include "gameplay/Backpack.h"
#include "gameplay/Item.h"
#include "gameplay/Slot.h"
#include "services/localization/TextFormat.h"

namespace sr {

void BackpackReadout::LateUpdate() {
    const Backpack* const backpack = Backpack::instance.Get();
    if (backpack == nullptr) return;
    // Handles that no longer lead to an item are left out of the count.
    const int items = static_cast<int>(std::count_if(backpack->items.begin(), backpack->items.end(),
                                                     [](const platform::Handle<Item>& item) { return item.Get() != nullptr; }));
    const int cells = static_cast<int>(backpack->slots.size());
    const int taken = static_cast<int>(
        std::count_if(backpack->slots.begin(), backpack->slots.end(), [](const Slot& slot) { return !slot.isAvaiable; }));
    // Before its first frame the backpack has no cells yet: nothing to report.
    if (cells == 0) return;
    // The stored counts start at -1, which no real count equals, so the first reading with cells
    // passes.
    if (items == shownItems_ && taken == shownTaken_ && cells == shownCells_) return;
    shownItems_ = items;
    shownTaken_ = taken;
    shownCells_ = cells;
    if (platform::Text* text = label.Get()) {
        text->SetText(TextFormat::Format(itemsFormat, items) + "   " +
                      TextFormat::Format(cellsFormat, std::to_string(taken) + "/" + std::to_string(cells)));
    }
    // Raised even when no label is set; 2 items on 5 of 20 cells send 2 and 5.
    BackpackContentChanged::Raise(items, taken);
}

}  // namespace sr
