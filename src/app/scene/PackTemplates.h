#pragma once

#include <vector>

#include "foundation/core/Pool.h"
#include "foundation/events/PickupType.h"

namespace sr::app {

// The pooled objects of the store: one pack template per kind of goods, with
// its dollar value from resources/Packs/<Kind>.asset.json (an IntVariable),
// and the floating dollar text. Templates live for the process, so they are
// made once, on the first call.
class PackTemplates {
public:
    // Packs that may still be on their way to the checkout when the next
    // goods are taken: the checkout takes 2 s per pack, and a cart passing a
    // shelf takes a few dozen goods in that time at most.
    static constexpr int InFlightAllowance = 64;

    // Copies in the pool of `type`: a full top-capacity load (357) plus the
    // packs in flight, and never fewer than the goods of that kind in any
    // authored level (a level draws at most one copy per good, so then no
    // copy is handed out twice in a level at all, food included, whose ring
    // turns twice per slot).
    static int PoolSize(PickupType type);
    // The first part of that: a full top-capacity load plus the packs in
    // flight. The pools make this many copies without counting the levels'
    // goods, which they do only when one would need more.
    static int LoadAllowance();
    // One dollar text per visit, each shown for a second.
    static constexpr int DolarTextPoolSize = 8;

    // The value a kind's pack is sold for when its file is missing.
    static int DefaultValue(PickupType type);
    // The most a pack may be authored to sell for: a full cart of the top
    // capacity at this value still fits a 32-bit sum.
    static constexpr int MaxValue = 1'000'000;

    // The pooler's editor list: the six pack pools, then "DolarGainText".
    static const std::vector<Pool>& Pools();
};

}  // namespace sr::app
