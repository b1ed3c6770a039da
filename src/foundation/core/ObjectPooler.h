#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/core/IPooledObject.h"
#include "foundation/core/Pool.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sr {

// Ring pools of scene objects by tag. On creation (Awake) it makes every
// pool's copies as deactivated children of its own object, except for pools
// made on demand, whose copies are made by Reserve or when a request finds
// every copy made so far handed out; Instantiate then hands out the copies
// of a tag in turn, each going straight back to the end of its queue whether
// or not its last user still shows it. The pooler never
// destroys or deactivates a copy again: a user that is done with one
// deactivates it itself. One pooler per scene, rebuilt with it.
//
// Cases the design leaves open, handled softly:
//   - a second entry with a tag already used is ignored (no copies), with a
//     warning when the pooler is created;
//   - an entry without a template, or with a negative size, makes no copies
//     (warning on creation);
//   - a request for a tag without an entry, or for a tag whose queue is empty
//     (size 0 and the cases above), warns and returns none;
//   - a copy destroyed by someone else leaves its queue with a warning when
//     its turn comes, and the next copy is handed out instead.
class ObjectPooler final : public platform::Cloneable<ObjectPooler> {
public:
    using Queue = std::deque<platform::Handle<platform::GameObject>>;

    // The pooler of the current scene, set on its creation; none once that scene is gone.
    static inline platform::Handle<ObjectPooler> instance;

    // Editor-set, in order; read on creation only.
    std::vector<Pool> pools;
    // Built on creation: the copies of each tag, next to be handed out first.
    // Read it; editing it is the pooler's business.
    std::unordered_map<std::string, Queue> poolDictionary;

    ObjectPooler() = default;
    explicit ObjectPooler(std::vector<Pool> pools) : pools(std::move(pools)) {}
    // A copy takes the editor list only; its own creation builds its queues.
    ObjectPooler(const ObjectPooler& other) : Cloneable(other), pools(other.pools) {}

    // Hands out the next copy of `tag`: makes `parent` its parent (null: the
    // scene root), places it at the world `position` and `rotation`, activates
    // it, calls OnPooled on its first IPooledObject component and moves it to
    // the back of its queue. Returns that component, or null when the copy
    // has none (it is handed out all the same) or there is no copy to hand out.
    IPooledObject* Instantiate(std::string_view tag, glm::vec3 position, glm::quat rotation,
                               platform::Transform* parent);

    // Makes copies of an on-demand pool until `count` of its copies were
    // made (never more than its size), so that the requests of a level that
    // needs that many make nothing while it is played. Nothing for an
    // unknown tag or a pool made whole on creation.
    void Reserve(std::string_view tag, int count);

    void Awake() override;

private:
    // What is left to make of an on-demand pool. The copies made and not yet
    // handed out (`fresh`) stand at the front of the tag's queue, in order.
    struct OnDemand {
        platform::Handle<platform::GameObject> original;
        int size = 0;
        int made = 0;
        int fresh = 0;
        // Asked once for the whole size when `size` copies were made and one more is wanted.
        std::function<int()> fullSize;
    };

    // Whether the pool may make one more copy (asks its whole size, once, when needed).
    static bool MayMakeAnother(OnDemand& pool);
    // Makes the pool's next copy, to be handed out after the fresh ones.
    void MakeCopy(OnDemand& pool, Queue& queue);

    std::unordered_map<std::string, OnDemand> onDemand_;
};

}  // namespace sr
