#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/events/AbstractEvent.h"
#include "foundation/events/Callback.h"
#include "foundation/events/DispatchObserver.h"
#include "foundation/events/EventQueue.h"
#include "foundation/events/RecordAllocator.h"

namespace sr {

class EventProcessed;

// The channel of record type T, which derives from Event<T>. Each channel has
// its own listener list (first entry: the channel's SetLast) and its own Last
// record; both live for the whole process and survive scene reloads.
//
// Raising: T::Raise(fields...) or T(fields...).Invoke(). A raise made outside
// any dispatch returns after the whole cascade it caused has been dispatched;
// a raise made by a listener only appends to the queue (see EventQueue).
// Main thread only.
template <class T>
class Event : public AbstractEvent {
public:
    using Ptr = std::shared_ptr<const T>;

    // Appends `callback`; a callback added twice is called twice per record.
    static void AddListener(Callback<T> callback) { Channel::Get().Edit().push_back(callback); }

    // Removes the last entry equal to `callback`; no effect when there is none.
    static void RemoveListener(Callback<T> callback) {
        auto& channel = Channel::Get();
        const auto& list = *channel.listeners;
        auto found = std::find(list.rbegin(), list.rend(), callback);
        if (found == list.rend()) return;
        const auto index = static_cast<std::size_t>(std::distance(list.begin(), found.base()) - 1);
        auto& edited = channel.Edit();
        edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Raises `record`, which must not be null.
    static void Invoke(Ptr record) {
        std::shared_ptr<const AbstractEvent> erased = record;
        EventQueue::Queue(DeferredAction{&Dispatch, erased});
        if constexpr (!std::is_same_v<T, EventProcessed>) RaiseProcessed<EventProcessed>(std::move(erased));
    }

    // Builds a record from its fields and raises it.
    template <class... Args>
    static void Raise(Args&&... args) {
        Invoke(Make(std::forward<Args>(args)...));
    }

    // Raises a copy of this record on its own channel.
    void Invoke() const { Invoke(Make(static_cast<const T&>(*this))); }

    // The last record dispatched on this channel; null before the first.
    static const Ptr& Last() { return Channel::Get().last; }

    // Stores `record` as Last. The first listener of every channel.
    static void SetLast(const T& record) {
        auto& channel = Channel::Get();
        // During a dispatch the shared record is at hand; keep it instead of a copy.
        if (channel.dispatching != nullptr && channel.dispatching->get() == &record) {
            channel.last = *channel.dispatching;
        } else {
            channel.last = Make(record);
        }
    }

    // The number of listeners, SetLast included.
    static std::size_t ListenerCount() { return Channel::Get().listeners->size(); }

    // Builds a shared record with pooled storage.
    template <class... Args>
    static Ptr Make(Args&&... args) {
        return std::allocate_shared<const T>(RecordAllocator<T>{}, std::forward<Args>(args)...);
    }

    std::string_view TypeName() const override { return T::Name; }
    const AnalyticsMarks& Analytics() const override { return T::Marks; }

protected:
    Event() = default;

private:
    using List = std::vector<Callback<T>>;

    struct Channel {
        // Copy on write: a dispatch holds the list it started with, so edits
        // made by listeners never change the list being walked.
        std::shared_ptr<List> listeners = std::make_shared<List>(List{Callback<T>::template Of<&Event::SetLast>()});
        Ptr last;
        const Ptr* dispatching = nullptr;

        List& Edit() {
            if (listeners.use_count() > 1) listeners = std::make_shared<List>(*listeners);
            return *listeners;
        }
        static Channel& Get() {
            static Channel channel;
            return channel;
        }
    };

    static void Dispatch(const std::shared_ptr<const AbstractEvent>& erased) {
        auto& channel = Channel::Get();
        Ptr record = std::static_pointer_cast<const T>(erased);
        if (auto observer = GetDispatchObserver()) observer(*record);
        const std::shared_ptr<List> listeners = channel.listeners;
        channel.dispatching = &record;
        try {
            for (const auto& callback : *listeners) callback(*record);
        } catch (...) {
            channel.dispatching = nullptr;
            throw;
        }
        channel.dispatching = nullptr;
    }

    // Deferred to instantiation, where EventProcessed is complete.
    template <class P>
    static void RaiseProcessed(std::shared_ptr<const AbstractEvent> inner) {
        P::Invoke(P::Make(std::move(inner)));
    }
};

}  // namespace sr

#include "foundation/events/EventProcessed.h"
