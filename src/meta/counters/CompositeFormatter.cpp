#include "meta/counters/CompositeFormatter.h"

#include <iterator>

#include "platform/log/Log.h"

namespace sr {

CompositeFormatter& CompositeFormatter::operator=(const CompositeFormatter& other) {
    if (this != &other) {
        owner_ = other.owner_;
        buffer_.clear();
        warned_ = false;
    }
    return *this;
}

template <class T>
std::string_view CompositeFormatter::FormatValue(std::string_view format, const T& value) {
    buffer_.clear();
    try {
        fmt::format_to(std::back_inserter(buffer_), fmt::runtime(format), value);
    } catch (const fmt::format_error& error) {
        buffer_.clear();
        buffer_.append(format.data(), format.data() + format.size());
        if (!warned_) {
            warned_ = true;
            platform::Log::Warning("[" + owner_ + "] '" + std::string(format) +
                                   "' is not a format text with one {0} (" + error.what() + "); shown as written");
        }
    }
    return {buffer_.data(), buffer_.size()};
}

std::string_view CompositeFormatter::Format(std::string_view format, int value) { return FormatValue(format, value); }

std::string_view CompositeFormatter::Format(std::string_view format, std::string_view value) {
    return FormatValue(format, value);
}

}  // namespace sr
