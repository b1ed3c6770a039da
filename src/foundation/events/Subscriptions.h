#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "foundation/events/Callback.h"
#include "platform/core/Object.h"
#include "platform/scene/DestroyHooks.h"

namespace sr {

// The listeners one owner put on the bus, taken off together when the owner
// goes. A component holds one as a member and registers in Awake, with
// nothing to remove by hand:
//   subscriptions_.Add<&LevelPanel::OnLevelStarted>(this);
// (one that listens only while enabled registers in OnEnable and calls
// Clear in OnDisable).
//
// Destruction and Clear disconnect (Event<T>::Disconnect): no registration
// made here is called again, not even by a dispatch that is already running
// and has not reached it yet; a plain RemoveListener lets the current record
// through. That is what makes deleting an owner from inside a dispatch safe.
// When the first owner added is an engine object (a component), the scene
// also clears this right after that owner's OnDestroy, so a record raised by
// a later OnDestroy of the same teardown does not reach it either.
//
// Registrations belong to the object that made them, so a copy (a component
// copied by instantiation) starts with none and assignment keeps the
// assignee's own; the copy subscribes in its own Awake. Main thread only.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) noexcept {}
    Subscriptions& operator=(const Subscriptions&) noexcept { return *this; }
    ~Subscriptions() { Clear(); }

    // Adds `owner->Method` as a listener of the record type Method takes,
    // after every listener already there (an owner adding the same method
    // twice is called twice). `owner` must outlive this object's hold on it.
    template <auto Method, class C>
    void Add(C* owner) {
        using Record = typename detail::MemberListener<decltype(Method)>::Record;
        Keep(const_cast<std::remove_const_t<C>*>(owner), &DisconnectMember<Method, C>);
        if constexpr (std::is_base_of_v<platform::Object, C>) LinkTo(static_cast<const platform::Object*>(owner)->Ref());
        Record::AddListener(Callback<Record>::template Of<Method>(owner));
    }

    // Adds the callable `*functor` as a listener of T; the functor must
    // outlive this object's hold on it.
    template <class T, class F>
        requires std::is_invocable_v<F&, const T&>
    void Add(F* functor) {
        Keep(functor, &DisconnectFunctor<T, F>);
        T::AddListener(Callback<T>::Of(functor));
    }

    // Disconnects every registration made here (each one's every entry), in
    // order of addition; afterwards this holds none and may add again.
    void Clear();

    // The number of registrations held.
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        void* target;
        void (*disconnect)(void* target);
    };

    // Kept before the bus is asked: should the bus then fail to grow, a
    // later disconnect of a callback it never got changes nothing.
    void Keep(void* target, void (*disconnect)(void*)) { entries_.push_back(Entry{target, disconnect}); }

    template <auto Method, class C>
    static void DisconnectMember(void* target) {
        using Record = typename detail::MemberListener<decltype(Method)>::Record;
        Record::Disconnect(Callback<Record>::template Of<Method>(static_cast<C*>(target)));
    }

    template <class T, class F>
    static void DisconnectFunctor(void* target) {
        T::Disconnect(Callback<T>::Of(static_cast<F*>(target)));
    }

    // Clears this after the OnDestroy of `owner`, unless linked already.
    void LinkTo(platform::ObjectRef owner);
    static void ClearAfterDestroy(void* self) { static_cast<Subscriptions*>(self)->Clear(); }

    std::vector<Entry> entries_;
    platform::ObjectRef owner_;  // empty while not linked to an owner's destruction
};

}  // namespace sr
