#pragma once

#include <string>

namespace sr::tools {

// The compiled-in culture table (src/foundation/core/CultureTableData.inc)
// as read now from ICU through sr::Culture: for every system language's
// culture, every currency's first culture and the invariant culture, the
// pieces its number and currency texts are made of. Throws
// std::runtime_error when a culture writes a text that the pieces cannot
// say (digits that are not Latin, groups of changing sizes).
std::string WriteCultureTable();

}  // namespace sr::tools
