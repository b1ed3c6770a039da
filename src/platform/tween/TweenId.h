#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The identifier a tween may carry so that code which did not keep its
// handle can still find it (TweenManager::KillById, CompleteById). Either an
// integer or a text; the integer 7 and the text "7" are different ids.
// An empty id matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(std::int64_t{value}) {}
    TweenId(std::int64_t value) : value_(value) {}
    TweenId(const char* text) : value_(std::string(text != nullptr ? text : "")) {}
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(std::string_view text) : value_(std::string(text)) {}

    bool Empty() const { return std::holds_alternative<std::monostate>(value_); }
    // The id as text, for logs ("#7" for an integer, the text itself otherwise).
    std::string ToString() const;

    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, std::int64_t, std::string> value_;
};

}  // namespace platform
