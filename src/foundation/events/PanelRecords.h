#pragma once

// Records of the screens and the collection.
// Each record is declared with SR_RECORD (RecordDeclaration.h): its fields are
// public, filled by the constructor in declaration order and only read afterwards.

#include <string>
#include <string_view>

#include "foundation/events/CollectibleType.h"
#include "foundation/events/Event.h"
#include "foundation/events/RecordDeclaration.h"
#include "platform/core/Handle.h"

namespace sr {

class Collectible;

// Traces a collectible by its identifier (CollectibleIdentity::UniqueIdOf).
void TraceByUniqueId(FieldSink& sink, std::string_view name, const platform::Handle<Collectible>& collectible);

SR_RECORD(EscapeClicked)
};

SR_RECORD(BackToHomeRequested)
};

SR_RECORD(SettingsPanelRequested)
};

SR_ANALYTICS_RECORD(CollectionPanelRequested, ())
};

SR_RECORD(DeveloperPanelRequested)
};

// The developer panel asks for the backpack test room.
SR_RECORD(BackpackRoomRequested)
};

// What the backpack test room's backpack holds changed: the items stored
// and the cells they take.
SR_RECORD(BackpackContentChanged, (int, ItemCount), (int, TakenCells))
};

SR_RECORD(PolicyAccepted)
};

SR_RECORD(RewardPanelRequested)
};

SR_ANALYTICS_RECORD(ComboMultiplierChanged, (ComboMultiplier), (int, ComboMultiplier))
};

// A collectible was unlocked.
SR_ANALYTICS_RECORD(CollectibleUnlocked, (CollectibleId, CollectibleType),
                    (platform::Handle<sr::Collectible>, Collectible, TraceByUniqueId))
    // The carried collectible's identifier, read now.
    std::string CollectibleId() const;
    // The carried collectible's kind.
    sr::CollectibleType CollectibleType() const;
};

SR_RECORD(CollectionElementFeatured, (platform::Handle<sr::Collectible>, Collectible, TraceByUniqueId))
};

SR_RECORD(CollectionSectionChanged, (sr::CollectibleType, Type))
};

SR_RECORD(CurrencyItemChanged, (std::string, UniqueId))
};

}  // namespace sr
