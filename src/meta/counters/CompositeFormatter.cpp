/*
 * Formats one int or string into an authored text, with both overloads sharing FormatValue. A text
 * first passes a width check, remembered for the last text seen, and is then parsed by fmt;
 * failing either step returns the text as written and logs one warning. The result lives in the
 * formatter's own buffer, so each call overwrites the previous one.
 */
#include "meta/counters/CompositeFormatter.h"

#include <iterator>

#include "platform/log/Log.h"
#include "services/localization/TextFormat.h"

namespace sr {

// Only the owner name is taken over. Clearing the buffer ends any view handed out earlier by this
// formatter, and the width check and the warning start afresh.
CompositeFormatter& CompositeFormatter::operator=(const CompositeFormatter& other) {
    if (this != &other) {
        owner_ = other.owner_;
        buffer_.clear();
        warned_ = false;
        checkedFormat_.clear();
        widthProblem_.clear();
        checked_ = false;
    }
    return *this;
}

void CompositeFormatter::Report(std::string_view format, std::string_view why) {
    if (warned_) return;
    warned_ = true;
    platform::Log::Warning("[" + owner_ + "] '" + std::string(format) + "' is not a format text with one {0} (" +
                           std::string(why) + "); shown as written");
}

template <class T>
std::string_view CompositeFormatter::FormatValue(std::string_view format, const T& value) {
    buffer_.clear();
    // The widths are checked once per text (the same text comes back on
    // every step): a padding of "{0:2000000000}" would fill gigabytes.
    if (!checked_ || format != checkedFormat_) {
        checkedFormat_.assign(format);
        widthProblem_ = TextFormat::WidthProblem(format);
        // Tells "nothing checked yet" apart from an empty text, which would otherwise equal the
        // initial checkedFormat_.
        checked_ = true;
    }
    if (!widthProblem_.empty()) {
        buffer_.append(format.data(), format.data() + format.size());
        Report(format, widthProblem_);
        return {buffer_.data(), buffer_.size()};
    }
    try {
        fmt::format_to(std::back_inserter(buffer_), fmt::runtime(format), value);
    } catch (const fmt::format_error& error) {
        // fmt may have written part of the text before it throws: "Lv {0} {x}" can leave "Lv 5 "
        // behind, so the buffer is emptied before the raw text goes in.
        buffer_.clear();
        buffer_.append(format.data(), format.data() + format.size());
        Report(format, error.what());
    }
    return {buffer_.data(), buffer_.size()};
}

std::string_view CompositeFormatter::Format(std::string_view format, int value) { return FormatValue(format, value); }

std::string_view CompositeFormatter::Format(std::string_view format, std::string_view value) {
    return FormatValue(format, value);
}

}  // namespace sr
