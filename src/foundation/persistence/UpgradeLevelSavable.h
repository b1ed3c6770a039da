#pragma once

#include "foundation/persistence/BoundedIntSavable.h"

namespace sr {

// The level of one of the shop's upgrades: 0 before the shop's first start,
// then 1 and up, by one a purchase.
class UpgradeLevelSavable : public BoundedIntSavable {
public:
    // Far beyond the price list's top level, and beyond any purchase count.
    static constexpr int MaxUpgradeLevel = 1'000'000;

    int Min() const override { return 0; }
    int Max() const override { return MaxUpgradeLevel; }
};

}  // namespace sr
