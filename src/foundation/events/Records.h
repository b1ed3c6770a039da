#pragma once

// Every event record type of the game.
#include "foundation/events/EventProcessed.h"
#include "foundation/events/FoundationRecords.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"

#include <span>
#include <string_view>

namespace sr {

// The names of every record type, for tools that name records in text.
std::span<const std::string_view> RecordTypeNames();
bool IsRecordTypeName(std::string_view name);

}  // namespace sr
