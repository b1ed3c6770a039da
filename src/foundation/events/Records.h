#pragma once

// Every event record type of the game.
#include "foundation/events/EventProcessed.h"
#include "foundation/events/FoundationRecords.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/StoreRunRecords.h"
