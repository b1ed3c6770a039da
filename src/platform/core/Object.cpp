#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<ObjectSlot> slots = std::vector<ObjectSlot>(1);  // slot 0 is never used
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
// Never destroyed: objects that outlive main (templates, cached assets) still
// give their slots back from their destructors at exit.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

ObjectRef Take(Object* object) {
    Registry& r = registry();
    std::uint32_t slot;
    if (!r.free.empty()) {
        slot = r.free.back();
        r.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[slot].object = object;
    ++r.live;
    return ObjectRef{slot, r.slots[slot].generation};
}
}  // namespace

Object::Object() : ref_(Take(this)) { ++created_; }

Object::Object(const Object&) : ref_(Take(this)) { ++created_; }

Object::~Object() {
    Registry& r = registry();
    ObjectSlot& slot = r.slots[ref_.slot];
    slot.object = nullptr;
    // Generation 0 marks an empty reference; skip it when wrapping around.
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(ref_.slot);
    --r.live;
    ++destroyed_;
}

Object* Object::Find(ObjectRef ref) {
    if (ref.generation == 0) return nullptr;
    Registry& r = registry();
    if (ref.slot >= r.slots.size()) return nullptr;
    const ObjectSlot& slot = r.slots[ref.slot];
    return slot.generation == ref.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return registry().live; }

}  // namespace platform
