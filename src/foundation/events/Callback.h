#pragma once

#include <type_traits>

namespace sr {

// A listener of records of type T: a target object and an operation on it.
// Two callbacks are equal when both the target and the operation match, so an
// owner removes its listener by building the same callback again.
template <class T>
class Callback {
public:
    using Thunk = void (*)(void* target, const T& record);

    // A member function `void C::Method(const T&)` of `object`.
    template <auto Method, class C>
    static Callback Of(C* object) {
        return Callback(const_cast<std::remove_const_t<C>*>(object),
                        [](void* target, const T& record) { (static_cast<C*>(target)->*Method)(record); });
    }

    // A free or static function `void Function(const T&)`.
    template <void (*Function)(const T&)>
    static Callback Of() {
        return Callback(nullptr, [](void*, const T& record) { Function(record); });
    }

    // A callable object (a lambda held by the caller); the object must outlive
    // its registration. Its identity is its address.
    template <class F>
        requires std::is_invocable_v<F&, const T&>
    static Callback Of(F* functor) {
        return Callback(functor, [](void* target, const T& record) { (*static_cast<F*>(target))(record); });
    }

    void operator()(const T& record) const { thunk_(target_, record); }

    const void* Target() const { return target_; }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.target_ == b.target_ && a.thunk_ == b.thunk_;
    }

private:
    Callback(void* target, Thunk thunk) : target_(target), thunk_(thunk) {}

    void* target_;
    Thunk thunk_;
};

namespace detail {
template <class M>
struct MemberListener;
template <class C, class T>
struct MemberListener<void (C::*)(const T&)> {
    using Owner = C;
    using Record = T;
};
template <class C, class T>
struct MemberListener<void (C::*)(const T&) const> {
    using Owner = const C;
    using Record = T;
};
}  // namespace detail

// Adds `owner->Method` as a listener of the record type Method takes. An
// owner that can go away while the process runs registers through its
// Subscriptions instead, which remove it with the owner.
//   AddListener<&LevelManager::OnLevelStarted>(this);
template <auto Method, class C>
void AddListener(C* owner) {
    using Record = typename detail::MemberListener<decltype(Method)>::Record;
    Record::AddListener(Callback<Record>::template Of<Method>(owner));
}

// Removes the last registration of `owner->Method`; no effect when there is none.
template <auto Method, class C>
void RemoveListener(C* owner) {
    using Record = typename detail::MemberListener<decltype(Method)>::Record;
    Record::RemoveListener(Callback<Record>::template Of<Method>(owner));
}

}  // namespace sr
