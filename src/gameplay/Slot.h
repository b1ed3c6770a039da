#pragma once

namespace sr {

// One cell of the backpack's grid: its index in the backpack's lists, its
// coordinates in cells and whether an item holds it.
struct Slot {
    int id = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    // True while no item holds the cell.
    bool isAvaiable = true;
};

}  // namespace sr
