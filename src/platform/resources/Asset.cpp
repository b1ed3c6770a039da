#include "platform/resources/Asset.h"

namespace platform {

// Out of line so the type information of assets has a single home.
Asset::~Asset() = default;

}  // namespace platform
