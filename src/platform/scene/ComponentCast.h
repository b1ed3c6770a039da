#pragma once

#include "platform/core/CachedCast.h"
#include "platform/scene/Component.h"

namespace platform::detail {

// dynamic_cast<T*> of a component, remembered per dynamic type (CachedCast):
// scene queries ask it of every component they meet.
template <class T>
using ComponentCast = CachedCast<T, Component>;

}  // namespace platform::detail
