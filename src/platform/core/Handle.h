#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/CloneContext.h"
#include "platform/core/Object.h"

namespace platform {

// A reference to an engine object that knows when the object is gone.
// Never hold raw pointers to scene objects or components across frames;
// hold a Handle. A handle copied while a template tree is being instantiated
// is redirected to the copy of its target when the target is part of the tree.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ref_(object != nullptr ? static_cast<const Object*>(object)->Ref() : ObjectRef{}) {}
    Handle(T& object) : Handle(&object) {}

    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    Handle(const Handle<U>& other) : ref_(other.Ref()) {
        CloneContext::Track(&ref_);
    }

    Handle(const Handle& other) : ref_(other.ref_) { CloneContext::Track(&ref_); }
    Handle& operator=(const Handle& other) = default;
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&&) noexcept = default;

    // The object, or null when it was destroyed (or the handle is empty).
    T* Get() const { return static_cast<T*>(Object::Find(ref_)); }

    // Throws MissingReferenceError when the object is gone.
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }

    bool Alive() const { return Object::Find(ref_) != nullptr; }
    explicit operator bool() const { return Alive(); }

    ObjectRef Ref() const { return ref_; }

    // The target's name for traces; empty when it is gone.
    std::string_view Name() const {
        const Object* object = Object::Find(ref_);
        return object != nullptr ? object->GetName() : std::string_view{};
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.ref_ == b.ref_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.Alive(); }

private:
    T* Require() const {
        T* object = Get();
        if (object == nullptr) throw MissingReferenceError("The object of type has been destroyed but is still accessed");
        return object;
    }

    ObjectRef ref_;
};

}  // namespace platform
