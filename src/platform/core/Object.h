#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Identifies one object for its whole life: a slot of the object registry and
// the slot's generation when the object took it. Once the object is destroyed
// the slot's generation moves on, so every reference to it reads as none.
struct ObjectRef {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no object

    bool Empty() const { return generation == 0; }
    // Slot and generation as one number, for maps keyed by object.
    std::uint64_t Key() const { return (static_cast<std::uint64_t>(slot) << 32) | generation; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// Raised when a destroyed object is used through a handle, as the engine
// would. Asynchronous sequences that meet it end quietly.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything the engine owns and the game refers to: scene objects,
// components and design assets. Not copyable by accident: copies are made
// only by instantiation, which gives the copy a registry slot of its own.
class Object {
public:
    virtual ~Object();

    Object(const Object&);
    Object& operator=(const Object&) = delete;

    ObjectRef Ref() const { return ref_; }

    // The name the object is known by: its own for scene objects and assets,
    // its scene object's for components.
    virtual std::string_view GetName() const = 0;

    // The live object of `ref`, or null when it is gone (or never was).
    // Inline: handles and the frame's walks ask it all the time.
    static Object* Find(ObjectRef ref) {
        if (ref.slot >= slotCount_) return nullptr;
        // A slot's generation is never 0, so an empty reference finds nothing.
        const RegistrySlot& slot = slots_[ref.slot];
        return slot.generation == ref.generation ? slot.object : nullptr;
    }
    // Number of live objects, for tests and leak checks.
    static std::size_t LiveCount();
    // Objects created / destroyed since the process started; they only ever
    // grow, so the difference of two readings is what happened in between
    // (copies made by instantiation count as created). Any time; cheap
    // enough for the frame loop, which reads them to know that nothing it
    // holds has gone.
    static std::uint64_t CreatedCount() { return created_; }
    static std::uint64_t DestroyedCount() { return destroyed_; }

protected:
    Object();

private:
    friend class ObjectRegistry;
    struct RegistrySlot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    ObjectRef ref_;
    // The registry's slots (Object.cpp), seen here so Find can be inline.
    static inline const RegistrySlot* slots_ = nullptr;
    static inline std::size_t slotCount_ = 0;
    static inline std::uint64_t created_ = 0;
    static inline std::uint64_t destroyed_ = 0;
};

}  // namespace platform
