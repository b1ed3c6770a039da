#include "platform/core/Object.h"

#include <vector>

namespace platform {

// The slots behind every ObjectRef; Object::Find reads them through
// Object::slots_, which follows the vector whenever it grows.
class ObjectRegistry {
public:
    // Never destroyed: objects that outlive main (templates, cached assets)
    // still give their slots back from their destructors at exit.
    static ObjectRegistry& Get() {
        static ObjectRegistry* const registry = new ObjectRegistry;
        return *registry;
    }

    ObjectRef Take(Object* object) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
            Publish();
        }
        slots_[slot].object = object;
        ++live_;
        return ObjectRef{slot, slots_[slot].generation};
    }

    void Give(ObjectRef ref) {
        Object::RegistrySlot& slot = slots_[ref.slot];
        slot.object = nullptr;
        // Generation 0 marks an empty reference; skip it when wrapping around.
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(ref.slot);
        --live_;
    }

    std::size_t Live() const { return live_; }

private:
    ObjectRegistry() { Publish(); }
    void Publish() {
        Object::slots_ = slots_.data();
        Object::slotCount_ = slots_.size();
    }

    std::vector<Object::RegistrySlot> slots_ = std::vector<Object::RegistrySlot>(1);  // slot 0 is never used
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

Object::Object() : ref_(ObjectRegistry::Get().Take(this)) { ++created_; }

Object::Object(const Object&) : ref_(ObjectRegistry::Get().Take(this)) { ++created_; }

Object::~Object() {
    ObjectRegistry::Get().Give(ref_);
    ++destroyed_;
}

std::size_t Object::LiveCount() { return ObjectRegistry::Get().Live(); }

}  // namespace platform
