#pragma once

// Records of the store run: goods, cart, base, checkout and upgrades.
// Each record is declared with SR_RECORD (RecordDeclaration.h): its fields are
// public, filled by the constructor in declaration order and only read afterwards.

#include <string>

#include "foundation/events/Event.h"
#include "foundation/events/PickupType.h"
#include "foundation/events/RecordDeclaration.h"
#include "platform/core/Handle.h"
#include "platform/scene/Transform.h"

namespace sr {

class PickupDisplay;

// The cart took the shelf good `Pickup`.
SR_RECORD(PickupCollectionUpdated, (sr::PickupType, Type), (platform::Handle<sr::PickupDisplay>, Pickup))
};

// 2 for a food good, else 1.
SR_RECORD(AddProgress, (int, Value))
};

SR_RECORD(CartFull)
};

SR_RECORD(CartNotFull)
};

SR_RECORD(ContentsOfCart)
};

// The player entered the base; `Container` is the checkout counter.
SR_RECORD(BaseVisited, (platform::Handle<platform::Transform>, Container))
};

// The player left the base; `Container` is the checkout counter.
SR_RECORD(BaseExit, (platform::Handle<platform::Transform>, Container))
};

// A pack reached the checkout and sold for `Value`.
SR_RECORD(GetCurrencyFromPack, (int, Value), (sr::PickupType, Type))
};

SR_RECORD(AddEnergy)
};

SR_RECORD(AddCapacity)
};

SR_RECORD(AddSpeed)
};

// The money the running level has taken so far changed to `Total`: at each
// sale, when a failed run's load is paid for, and 0 at a level's start.
SR_RECORD(RunTakingsChanged, (int, Total))
};

// The first-level hint moved to `Step`: "Drag" (how to steer), "Checkout"
// (where a full cart goes), "Done" (finished for good) or "Hidden" (put
// away unfinished, shown again on the next first level).
SR_RECORD(FirstLevelHintChanged, (std::string, Step))
};

}  // namespace sr
