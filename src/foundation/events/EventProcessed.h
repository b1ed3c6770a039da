#pragma once

#include "foundation/events/Event.h"
#include "foundation/events/RecordDeclaration.h"

namespace sr {

// Follows the dispatch of every other record; through this one channel an
// observer sees all traffic. Never produces another EventProcessed.
// `InnerEvent` is the record whose dispatch has just ended: valid while this
// record is dispatched; the copy kept as Last refers to the inner channel's Last.
SR_RECORD(EventProcessed, (const AbstractEvent*, InnerEvent))
    // Keeps the kept copy's inner record valid after the dispatch.
    static void PinLast(EventProcessed& kept) {
        if (kept.InnerEvent != nullptr) kept.InnerEvent = kept.InnerEvent->LastOfItsChannel();
    }
};

}  // namespace sr
