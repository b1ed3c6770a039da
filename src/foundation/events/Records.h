#pragma once

// Every event record type of the game.
#include "foundation/events/EventProcessed.h"
#include "foundation/events/FoundationRecords.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"

#include <memory>
#include <span>
#include <string_view>

namespace sr {

// The catalogue of record types: every type declared with SR_RECORD or
// SR_ANALYTICS_RECORD, registered by its declaration. For tools that name
// records in text (the runner's `until`). Complete once main has started.

// The names of every record type, in alphabetical order.
std::span<const std::string_view> RecordTypeNames();
// True when `name` is exactly the name of a record type.
bool IsRecordTypeName(std::string_view name);

}  // namespace sr
