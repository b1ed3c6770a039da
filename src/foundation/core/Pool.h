#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"

namespace sr {

// One entry of ObjectPooler's editor list: `size` copies of `template_`,
// requested under `tag`. The template is usually made with
// platform::Templates::Create; a scene object serves too. (`template` is a
// keyword, hence the underscore.)
struct Pool {
    std::string tag;
    platform::Handle<platform::GameObject> template_;
    int size = 0;
    // When set, the copies are made as they are first needed (ObjectPooler::
    // Reserve, or a request that finds every copy made so far handed out)
    // instead of all on creation; the ring hands them out in the same order.
    bool madeOnDemand = false;
};

}  // namespace sr
