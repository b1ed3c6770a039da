#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sr {
class AbstractEvent;
}

namespace sr::app {

// Writes what happens during a run, one line per dispatched record (at the
// start of its dispatch) and per platform call, in the order they happen.
// Json: the runner's trace format. Pretty: a line a person reads.
class TraceWriter {
public:
    enum class Format { Json, Pretty };

    TraceWriter(std::ostream& out, Format format);

    void WriteRecord(const AbstractEvent& record);
    void WritePlatformCall(std::string_view operation, const nlohmann::ordered_json& args);
    void Flush();

    // Whether a write or flush failed (a full disk, a closed pipe); nothing
    // is written after the first failure.
    bool Failed() const { return !failure_.empty(); }
    // What the system said when it first failed.
    const std::string& FailureReason() const { return failure_; }

    // Every field of a record as a JSON object (numbers and booleans as JSON,
    // enumerations by member name, vectors as arrays, references by name).
    static nlohmann::ordered_json Fields(const AbstractEvent& record);

private:
    void Write(const nlohmann::ordered_json& line, std::string_view pretty);
    // Notes the first failure of the stream.
    void Check();

    std::ostream& out_;
    Format format_;
    std::string failure_;
};

}  // namespace sr::app
