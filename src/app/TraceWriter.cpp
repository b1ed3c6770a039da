/*
 * Writes dispatched records and platform calls as trace lines to a stream that the caller owns and
 * must keep alive. WriteRecord and WritePlatformCall each build an ordered JSON object with the
 * frame and time, plus a readable text in the Pretty format, and hand both to Write, which prints
 * the one that fits. Write and Flush clear errno before they touch the stream and then call Check,
 * which keeps the first failure; from then on both do nothing.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/JsonNumbers.h"
#include "foundation/events/AbstractEvent.h"
#include "foundation/events/FieldSink.h"
#include "platform/time/Time.h"

namespace sr::app {
namespace {

// Collects fields as the record's VisitFields calls it. The ordered object keeps insertion order,
// so the fields appear in the trace in the order they are visited.
class JsonFieldSink final : public FieldSink {
public:
    // Starts as an empty object, not null, so a record without fields is written as {}.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();

    void Int(std::string_view name, std::int64_t value) override { object[std::string(name)] = value; }
    void Float(std::string_view name, float value) override { object[std::string(name)] = FloatJson(value); }
    void Bool(std::string_view name, bool value) override { object[std::string(name)] = value; }
    void String(std::string_view name, std::string_view value) override { object[std::string(name)] = value; }
    void Enum(std::string_view name, std::string_view member) override { object[std::string(name)] = member; }
    void Vector2(std::string_view name, glm::vec2 v) override {
        object[std::string(name)] = {FloatJson(v.x), FloatJson(v.y)};
    }
    void Vector3(std::string_view name, glm::vec3 v) override {
        object[std::string(name)] = {FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)};
    }
    void Reference(std::string_view name, std::string_view identity, bool present) override {
        if (present) {
            object[std::string(name)] = identity;
        } else {
            // An absent reference is written as null rather than left out, so the key is there
            // either way.
            object[std::string(name)] = nullptr;
        }
    }
    // Only the type name of the nested record is written; its own fields are not visited, so the
    // output cannot nest without end.
    void Record(std::string_view name, const AbstractEvent* record) override {
        if (record != nullptr) {
            object[std::string(name)] = record->TypeName();
        } else {
            object[std::string(name)] = nullptr;
        }
    }
    void StringMap(std::string_view name, const std::map<std::string, std::string>& value) override {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (const auto& [key, text] : value) map[key] = text;
        object[std::string(name)] = std::move(map);
    }
};

double TraceTime() {
    // Microseconds are plenty and keep the lines short.
    return std::round(platform::Time::realtimeSinceStartup() * 1e6) / 1e6;
}

}  // namespace

TraceWriter::TraceWriter(std::ostream& out, Format format) : out_(out), format_(format) {}

nlohmann::ordered_json TraceWriter::Fields(const AbstractEvent& record) {
    JsonFieldSink sink;
    record.VisitFields(sink);
    // The object is a member of the sink, so without the explicit move it would be copied.
    return std::move(sink.object);
}

void TraceWriter::Write(const nlohmann::ordered_json& line, std::string_view pretty) {
    if (Failed()) return;
    // A successful call need not reset errno, so an old value could otherwise be reported as the
    // reason for this failure.
    errno = 0;
    if (format_ == Format::Json) {
        // An indent of -1 puts the object on one line, and line breaks inside strings are escaped,
        // so each line holds one object. The replace handler substitutes invalid UTF-8, where the
        // default would throw.
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        Check();
        return;
    }
    char stamp[48];
    // Fixed widths keep the columns aligned: 12.5 seconds at frame 750 gives "   12.500s  frame
    // 750  ".
    std::snprintf(stamp, sizeof stamp, "%9.3fs  frame %6lld  ", TraceTime(),
                  static_cast<long long>(platform::Time::frameCount()));
    out_ << stamp << pretty << '\n';
    Check();
}

void TraceWriter::Check() {
    // The reason doubles as the failure flag, so it must never be set to an empty text; the
    // fallback wording below sees to that when errno is 0.
    if (out_ || Failed()) return;
    // The stream keeps no reason; the failed write just set errno.
    failure_ = errno != 0 ? std::strerror(errno) : "a write error";
}

void TraceWriter::WriteRecord(const AbstractEvent& record) {
    // A person reading along needs each moment once, not its bookkeeping echo.
    if (format_ == Format::Pretty && record.TypeName() == "EventProcessed") return;
    nlohmann::ordered_json line;
    line["frame"] = platform::Time::frameCount();
    line["time"] = TraceTime();
    line["event"] = record.TypeName();
    line["fields"] = Fields(record);
    std::string pretty;
    if (format_ == Format::Pretty) {
        pretty = std::string(record.TypeName());
        // A record without fields shows its name alone, with no {} after it.
        if (!line["fields"].empty()) pretty += " " + line["fields"].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    Write(line, pretty);
}

void TraceWriter::WritePlatformCall(std::string_view operation, const nlohmann::ordered_json& args) {
    nlohmann::ordered_json line;
    line["frame"] = platform::Time::frameCount();
    line["time"] = TraceTime();
    // This key stands where a record's line has "event", which is how the two sorts of line are
    // told apart.
    line["platform"] = operation;
    line["args"] = args;
    std::string pretty;
    if (format_ == Format::Pretty) {
        pretty = "platform " + std::string(operation) + " " +
                 args.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    Write(line, pretty);
}

// A buffered stream may take a line without complaint and fail only when it is flushed, so
// Failed() can turn true here for earlier writes.
void TraceWriter::Flush() {
    if (Failed()) return;
    errno = 0;
    out_.flush();
    Check();
}

}  // namespace sr::app
