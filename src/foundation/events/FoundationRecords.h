#pragma once

// Records of the preference store and savables.
// Each record is declared with SR_RECORD (RecordDeclaration.h): its fields are
// public, filled by the constructor in declaration order and only read afterwards.

#include <memory>
#include <string_view>

#include "foundation/events/Event.h"
#include "foundation/events/RecordDeclaration.h"

namespace sr {

class Savable;

// Traces a savable by its class name.
void TraceByClassName(FieldSink& sink, std::string_view name, const std::shared_ptr<Savable>& savable);

SR_RECORD(PrefsChanged)
};

// The savable whose value changed.
SR_RECORD(SavableChanged, (std::shared_ptr<sr::Savable>, Savable, TraceByClassName))
};

}  // namespace sr
