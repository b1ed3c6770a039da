#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace sr {

// The members of one stored element that a savable may restore itself from,
// as the set reader found them, before any of them is checked. A value that
// is an array or an object keeps only its kind (an empty array or object):
// no savable stores one, so its content is never needed.
struct StoredElement {
    using Entries = std::vector<std::pair<std::string, nlohmann::json>>;

    // "Value"; empty when the member is absent or null (null members are ignored).
    std::optional<nlohmann::json> value;
    // The kind of "Dictionary"; empty when the member is absent or null.
    std::optional<nlohmann::json::value_t> dictionaryKind;
    // The members of "Dictionary" in stored order, when it is an object.
    Entries dictionary;

    // How a warning names a kind of JSON value: "a string", "an object", ...
    static std::string_view KindName(nlohmann::json::value_t kind) {
        using Kind = nlohmann::json::value_t;
        switch (kind) {
            case Kind::null: return "null";
            case Kind::boolean: return "true or false";
            case Kind::number_integer:
            case Kind::number_unsigned: return "an integer";
            case Kind::number_float: return "a number with a fraction or exponent";
            case Kind::string: return "a string";
            case Kind::array: return "an array";
            case Kind::object: return "an object";
            default: return "not a JSON value";
        }
    }
};

}  // namespace sr
