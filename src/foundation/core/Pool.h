#pragma once

#include <functional>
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
    // For a pool made on demand: when set, `size` is only the copies it may
    // make without asking, and this gives its whole size (never below
    // `size`). It is asked once, when a request or a reservation would need
    // a copy past `size`, so a costly count is left out of runs that never
    // need that many.
    std::function<int()> fullSize = nullptr;
};

}  // namespace sr
