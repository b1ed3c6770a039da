#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// The event of an interface control (a button's click, a toggle's or a
// slider's change): a list of listeners called in the order they were added.
//
// Listeners usually capture the component that added them, so a copy made
// when a template is instantiated starts with no listeners: the copy's own
// components bind theirs when they are created, as the originals did.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = int;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Adds a listener; returns the token that removes exactly this one.
    // May be called from inside Invoke: the new listener is called from the next Invoke on.
    Token AddListener(Listener listener) {
        const Token token = ++lastToken_;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    // Removes the listener of `token`; false when it is not (or no longer) here.
    // Inside Invoke the removed listener is still called in that Invoke.
    bool RemoveListener(Token token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->token == token) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes every listener.
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener present when the call starts, in order. An
    // exception from a listener ends the call and reaches the caller (the
    // engine callback that started the work logs it).
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (entry.listener) entry.listener(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
};

}  // namespace platform
