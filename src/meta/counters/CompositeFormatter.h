#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace sr {

// Formats the game's authored composite texts with one argument: "{0}" is
// the argument, "{{" and "}}" are literal braces, and a text without a
// placeholder is shown unchanged. Counters format on every tween step, so the
// result is built in a buffer kept from call to call.
//
// A text that does not parse (an unknown placeholder, a stray brace) or asks
// for a width or precision past TextFormat's limit is shown as written:
// authored data must never stop the game. It is reported once
// per formatter, since the same text comes back every frame.
class CompositeFormatter {
public:
    // `owner` prefixes the warning about a malformed text ("[Counter] ...").
    explicit CompositeFormatter(std::string owner = "CompositeFormatter") : owner_(std::move(owner)) {}
    // A copy starts with an empty buffer and reports again.
    CompositeFormatter(const CompositeFormatter& other) : owner_(other.owner_) {}
    CompositeFormatter& operator=(const CompositeFormatter& other);

    // `format` with `value` as argument 0. The view is valid until the next
    // call on this formatter.
    std::string_view Format(std::string_view format, int value);
    std::string_view Format(std::string_view format, std::string_view value);

private:
    template <class T>
    std::string_view FormatValue(std::string_view format, const T& value);
    void Report(std::string_view format, std::string_view why);

    std::string owner_;
    fmt::memory_buffer buffer_;
    bool warned_ = false;
    // The last text whose widths were checked, and what was wrong with them.
    std::string checkedFormat_;
    std::string widthProblem_;
    bool checked_ = false;
};

}  // namespace sr
