/*
 * Removes carried values, all or by name, whatever their type.
 */
#include "platform/scene/SceneCarry.h"

namespace platform {

void SceneCarry::Clear() { values_.clear(); }

void SceneCarry::Drop(std::string_view name) {
    // The map's std::less<> compares the view without building a string.
    const auto found = values_.find(name);
    if (found != values_.end()) values_.erase(found);
}

}  // namespace platform
