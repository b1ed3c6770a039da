#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/events/AbstractEvent.h"
#include "foundation/events/Callback.h"
#include "foundation/events/DispatchObserver.h"
#include "foundation/events/EventQueue.h"
#include "foundation/events/RecordAllocator.h"

namespace sr {

class EventProcessed;

namespace detail {
// The state of one channel. Kept outside Event<T> because T is still
// incomplete where Event<T> is instantiated as its base.
template <class T>
struct Channel {
    std::vector<Callback<T>> list;  // the listeners after SetLast, in order of addition
    bool setLastPresent = true;
    std::optional<T> last;
    bool walking = false;  // a dispatch of this channel is running
    bool retired = false;  // the walked list was set aside during this dispatch
    std::vector<Callback<T>> walked;  // the list a running dispatch walks, once edited
};

// Never destroyed: listeners may still be removed by static destructors.
template <class T>
struct ChannelStorage {
    union Storage {
        Channel<T> channel;
        constexpr Storage() : channel() {}
        ~Storage() {}
    };
    static inline constinit Storage storage{};
};
}  // namespace detail

// The channel of record type T, which derives from Event<T>. Each channel has
// its own listener list, whose first entry is the channel's SetLast, and its
// own Last record; both live for the whole process and survive scene reloads.
//
// Raising: T::Raise(fields...), T::Invoke(record) or record.Invoke(). A raise
// made outside any dispatch returns after the whole cascade it caused, and
// every EventProcessed of it, has been dispatched; a raise made by a listener
// only appends to the queue (see EventQueue). Records are plain values: the
// outermost one is dispatched where it stands, queued ones are copied.
// Main thread only.
template <class T>
class Event : public AbstractEvent {
public:
    // Appends `callback`; a callback added twice is called twice per record.
    static void AddListener(Callback<T> callback) { Edit().push_back(callback); }

    // Removes the last entry equal to `callback`; no effect when there is none.
    static void RemoveListener(Callback<T> callback) {
        Channel& ch = channel();
        for (std::size_t i = ch.list.size(); i-- > 0;) {
            if (ch.list[i] == callback) {
                auto& list = Edit();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
        if (ch.setLastPresent && callback == SetLastCallback()) ch.setLastPresent = false;
    }

    // Removes every entry equal to `callback`, for a target that is going
    // away (see Subscriptions): unlike RemoveListener, a dispatch of this
    // channel that is running skips the entries it has not reached yet. Those
    // are overwritten in the walked list, so the walk itself checks nothing.
    static void Disconnect(Callback<T> callback) {
        Channel& ch = channel();
        if (std::find(ch.list.begin(), ch.list.end(), callback) != ch.list.end()) std::erase(Edit(), callback);
        // Retired by this edit or an earlier one; the walked list may still
        // hold entries RemoveListener already took out of the live one.
        if (ch.retired) std::replace(ch.walked.begin(), ch.walked.end(), callback, InertCallback());
    }

    // Raises `record`.
    static void Invoke(const T& record) {
        if (EventQueue::Idle()) {
            DispatchOutermost(record);
        } else {
            EventQueue::Queue(DeferredAction{Copy(record), &RunQueued, &Release});
        }
    }

    // Builds a record from its fields and raises it.
    template <class... Args>
    static void Raise(Args&&... args) {
        const T record(std::forward<Args>(args)...);
        Invoke(record);
    }

    // Raises this record on its own channel.
    void Invoke() const { Invoke(static_cast<const T&>(*this)); }

    // The last record dispatched on this channel; null before the first.
    // Valid until the next dispatch on this channel.
    static const T* Last() {
        const Channel& ch = channel();
        return ch.last ? &*ch.last : nullptr;
    }

    // Stores a copy of `record` as Last. The first listener of every channel.
    static void SetLast(const T& record) {
        Channel& ch = channel();
        if (ch.last) {
            if (&*ch.last != &record) *ch.last = record;
        } else {
            ch.last.emplace(record);
        }
        if constexpr (requires(T& kept) { T::PinLast(kept); }) T::PinLast(*ch.last);
    }

    // The number of listeners, SetLast included.
    static std::size_t ListenerCount() { return channel().list.size() + (channel().setLastPresent ? 1 : 0); }

    std::string_view TypeName() const override { return T::RecordName; }
    const AnalyticsMarks& Analytics() const override { return T::Marks; }
    const AbstractEvent* LastOfItsChannel() const override { return Last(); }

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

private:
    template <class U>
    friend class Event;
    using List = std::vector<Callback<T>>;

    using Channel = detail::Channel<T>;
    static Channel& channel() { return detail::ChannelStorage<T>::storage.channel; }

    static Callback<T> SetLastCallback() { return Callback<T>::template Of<&Event::SetLast>(); }

    // What a disconnected entry becomes in a list that is being walked.
    static void Ignore(const T&) {}
    static Callback<T> InertCallback() { return Callback<T>::template Of<&Event::Ignore>(); }

    // The list to change. During a dispatch of this channel the list being
    // walked is set aside first (its buffer moves, so the walk goes on).
    static List& Edit() {
        Channel& ch = channel();
        if (ch.walking && !ch.retired) {
            ch.walked = std::move(ch.list);
            ch.list = ch.walked;
            ch.retired = true;
        }
        return ch.list;
    }

    struct WalkGuard {
        Channel& ch;
        ~WalkGuard() {
            ch.walking = false;
            if (ch.retired) {
                ch.retired = false;
                List().swap(ch.walked);
            }
        }
    };

    // Hands `record` to every listener of the channel, SetLast first.
    static void Dispatch(const T& record) {
        if (g_dispatchObserver != nullptr) g_dispatchObserver(record);
        Channel& ch = channel();
        const Callback<T>* it = ch.list.data();
        const Callback<T>* const end = it + ch.list.size();
        const bool setLast = ch.setLastPresent;
        ch.walking = true;
        WalkGuard guard{ch};
        if (setLast) SetLast(record);
        for (; it != end; ++it) (*it)(record);
    }

    static void DispatchOutermost(const T& record) {
        EventQueue::BeginDirect();
        try {
            Dispatch(record);
        } catch (...) {
            EventQueue::EndDirect();
            EventQueue::DropAfterFailure();
            throw;
        }
        EventQueue::EndDirect();
        // Everything its listeners raised, breadth first.
        EventQueue::ProcessQueue();
        if constexpr (!std::is_same_v<T, EventProcessed>) DispatchProcessed<EventProcessed>(record, true);
    }

    // A queued record: dispatched, then its EventProcessed at once, before
    // anything its listeners raised (those wait behind this entry).
    static void RunQueued(const AbstractEvent& erased) {
        const T& record = static_cast<const T&>(erased);
        Dispatch(record);
        if constexpr (!std::is_same_v<T, EventProcessed>) DispatchProcessed<EventProcessed>(record, false);
    }

    // Deferred to instantiation, where EventProcessed is complete.
    template <class P>
    static void DispatchProcessed(const T& record, bool outermost) {
        const P processed(&record);
        if (outermost) {
            P::Invoke(processed);
        } else {
            P::Dispatch(processed);
        }
    }

    static const AbstractEvent* Copy(const T& record) {
        RecordAllocator<T> allocator;
        T* copy = allocator.allocate(1);
        try {
            ::new (static_cast<void*>(copy)) T(record);
        } catch (...) {
            allocator.deallocate(copy, 1);
            throw;
        }
        return copy;
    }

    static void Release(const AbstractEvent* erased) noexcept {
        T* record = const_cast<T*>(static_cast<const T*>(erased));
        record->~T();
        RecordAllocator<T>().deallocate(record, 1);
    }
};

}  // namespace sr

#include "foundation/events/EventProcessed.h"
