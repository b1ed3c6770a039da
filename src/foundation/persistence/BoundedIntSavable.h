#pragma once

#include <climits>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// An int savable whose values the game keeps within [Min(), Max()]. A stored
// value outside them (an edited file, a save of a build with other limits) is
// brought to the nearer limit when read, with one warning naming the savable,
// the value and the range; the rest of the set reads as usual. Values the game
// writes are not checked: the code that writes them keeps them in range.
class BoundedIntSavable : public SingleValueSavable<int> {
public:
    virtual int Min() const = 0;
    virtual int Max() const = 0;

protected:
    int Admit(int stored) const override;
};

}  // namespace sr
