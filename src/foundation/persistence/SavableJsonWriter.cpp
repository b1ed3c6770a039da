#include "foundation/persistence/SavableJsonWriter.h"

#include <cassert>
#include <charconv>

#include <nlohmann/json.hpp>

namespace sr {
namespace {

// The indentation of an element, of its members, and of a map's entries.
constexpr std::string_view ElementIndent = "  ";
constexpr std::string_view MemberIndent = "    ";
constexpr std::string_view EntryIndent = "      ";

// Plain printable ASCII needs no escaping; anything else is left to the JSON
// library, so control characters, non-ASCII text and invalid UTF-8 come out
// exactly as it writes them.
bool NeedsNoEscaping(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

void SavableJsonWriter::AppendString(std::string& out, std::string_view text) {
    if (NeedsNoEscaping(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Replacing invalid UTF-8 instead of throwing: a write must never fail
    // because of what a caller stored.
    out += nlohmann::ordered_json(std::string(text))
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SavableJsonWriter::BeginSet() {
    elements_ = 0;
    out_ += '[';
}

void SavableJsonWriter::EndSet() { out_ += elements_ == 0 ? "]" : "\n]"; }

void SavableJsonWriter::BeginElement(std::string_view className, std::string_view moduleName) {
    out_ += elements_++ == 0 ? "\n" : ",\n";
    out_ += ElementIndent;
    out_ += "{\n";
    out_ += MemberIndent;
    out_ += "\"$type\": ";
    if (NeedsNoEscaping(className) && NeedsNoEscaping(moduleName)) {
        // The usual case, without building the marker first.
        out_ += '"';
        out_ += className;
        out_ += ", ";
        out_ += moduleName;
        out_ += '"';
        return;
    }
    std::string marker(className);
    marker += ", ";
    marker += moduleName;
    AppendString(out_, marker);
}

void SavableJsonWriter::EndElement() {
    out_ += '\n';
    out_ += ElementIndent;
    out_ += '}';
}

void SavableJsonWriter::MemberName(std::string_view name) {
    out_ += ",\n";
    out_ += MemberIndent;
    AppendString(out_, resolver_.ResolvePropertyName(name));
    out_ += ": ";
}

void SavableJsonWriter::BoolMember(std::string_view name, bool value) {
    MemberName(name);
    out_ += value ? "true" : "false";
}

void SavableJsonWriter::IntMember(std::string_view name, int value) {
    MemberName(name);
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    assert(error == std::errc{});
    out_.append(digits, end);
}

void SavableJsonWriter::StringMember(std::string_view name, std::string_view value) {
    MemberName(name);
    AppendString(out_, value);
}

void SavableJsonWriter::MapMember(std::string_view name, const InsertionOrderedMap<std::string, bool>& map) {
    MemberName(name);
    if (map.Empty()) {
        out_ += "{}";
        return;
    }
    out_ += '{';
    mapEntries_ = 0;
    // Keys that resolution leaves alone cannot collide; that is every key of
    // the game's collectibles, so the check below is the only cost.
    bool changed = false;
    for (const auto& [key, value] : map) {
        if (resolver_.ResolvePropertyName(key) != key) {
            changed = true;
            break;
        }
    }
    if (!changed) {
        for (const auto& [key, value] : map) MapEntry(key, value);
    } else {
        InsertionOrderedMap<std::string, bool> resolved;
        for (const auto& [key, value] : map) resolved.Set(resolver_.ResolvePropertyName(key), value);
        for (const auto& [key, value] : resolved) MapEntry(key, value);
    }
    out_ += '\n';
    out_ += MemberIndent;
    out_ += '}';
}

void SavableJsonWriter::MapEntry(std::string_view resolvedKey, bool value) {
    out_ += mapEntries_++ == 0 ? "\n" : ",\n";
    out_ += EntryIndent;
    AppendString(out_, resolvedKey);
    out_ += value ? ": true" : ": false";
}

}  // namespace sr
