/*
 * Turns the JSON values of an asset file into typed fields. Each Read overload keeps one contract:
 * a good value is written to `out` and gives true, a bad one is warned about with file and field,
 * gives false and leaves `out` as it was, so the caller's earlier value stands. Checks therefore
 * come before any write. Resolve follows a reference through Resources instead and answers with
 * null when there is nothing to point at.
 */
#include "platform/resources/AssetLoadContext.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {
constexpr std::string_view kReferencePrefix = "asset:";

// For a value of the wrong kind: names its JSON type, not its content, as in "expected a string,
// found number".
std::string Found(const nlohmann::json& value) { return std::string(", found ") + value.type_name(); }

// Short enough for a log line; long authored strings are cut.
std::string Quoted(const nlohmann::json& value) {
    std::string text = value.dump();
    // 77 bytes and the three dots make 80 again.
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

// True for an empty array, so callers check the size as well.
bool AllNumbers(const nlohmann::json& array) {
    return std::all_of(array.begin(), array.end(), [](const nlohmann::json& item) { return item.is_number(); });
}

// Every number of `array` a float can hold (checked as a double, before it is narrowed).
bool AllFloats(const nlohmann::json& array) {
    // Each item must already be known to be a number, since get<double> throws on anything else;
    // callers test that first. 1e39 is a fine double but is refused here, as narrowing it to float
    // would be undefined.
    return std::all_of(array.begin(), array.end(), [](const nlohmann::json& item) {
        const double number = item.get<double>();
        return std::isfinite(number) && std::fabs(number) <= static_cast<double>(FLT_MAX);
    });
}
}  // namespace

// Null means the field is absent or `object` is no object. A field that is present but holds JSON
// null gives a valid pointer to that null. The pointer leads into `object` and lives no longer
// than it.
const nlohmann::json* AssetLoadContext::Member(const nlohmann::json& object, std::string_view field) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(field);
    return found != object.end() ? &*found : nullptr;
}

// The one place where warnings are counted, so the count and the log stay in step.
void AssetLoadContext::Warn(std::string_view field, std::string_view why) {
    ++warnings_;
    Log::Warning("[Resources] " + file_ + ": " + std::string(field) + ": " + std::string(why));
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, bool& out) {
    // No conversion from look-alikes: 0, 1 and "true" are refused.
    if (!value.is_boolean()) {
        Warn(field, "expected true or false" + Found(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, int& out) {
    // Has to be tested before is_number_integer, which is true for unsigned numbers too; a huge
    // unsigned value read as int64 could turn negative and slip past the range check. 3000000000
    // is refused here.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) {
            Warn(field, Quoted(value) + " is outside the int range");
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    // Signed values, such as a parsed -5, arrive here.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            Warn(field, Quoted(value) + " is outside the int range");
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_float()) {
        // Writers that only know doubles put 100 as 100.0; take those, refuse fractions.
        const double number = value.get<double>();
        // 100.0 equals its truncation and passes; 2.5 does not.
        if (!std::isfinite(number) || number != std::trunc(number)) {
            Warn(field, "expected an integer, found " + Quoted(value));
            return false;
        }
        // Needed before the cast, which is undefined for a value int cannot hold: 1e10 is whole
        // and finite but stops here. Both limits are exact as doubles.
        if (number < static_cast<double>(INT_MIN) || number > static_cast<double>(INT_MAX)) {
            Warn(field, Quoted(value) + " is outside the int range");
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    Warn(field, "expected an integer" + Found(value));
    return false;
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, double& out) {
    // Integers count as numbers too, so 3 reads as 3.0.
    if (!value.is_number()) {
        Warn(field, "expected a number" + Found(value));
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        Warn(field, Quoted(value) + " is not a finite number");
        return false;
    }
    out = number;
    return true;
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, float& out) {
    double number = 0.0;
    // The double overload has already warned when it fails, so no second warning is given here.
    if (!Read(value, field, number)) return false;
    if (std::fabs(number) > static_cast<double>(FLT_MAX)) {
        Warn(field, Quoted(value) + " is outside the float range");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, std::string& out) {
    if (!value.is_string()) {
        Warn(field, "expected a string" + Found(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, glm::vec2& out) {
    // The size must match exactly and both items must be numbers before either is read, so `out`
    // is never half written: [1, "a"] changes nothing.
    if (!value.is_array() || value.size() != 2 || !AllNumbers(value)) {
        Warn(field, "expected an array of 2 numbers, found " + Quoted(value));
        return false;
    }
    if (!AllFloats(value)) {
        Warn(field, Quoted(value) + " holds a number outside the float range");
        return false;
    }
    out = glm::vec2(value[0].get<float>(), value[1].get<float>());
    return true;
}

bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, glm::vec3& out) {
    // [1, 2] is refused, not filled up with a zero.
    if (!value.is_array() || value.size() != 3 || !AllNumbers(value)) {
        Warn(field, "expected an array of 3 numbers, found " + Quoted(value));
        return false;
    }
    if (!AllFloats(value)) {
        Warn(field, Quoted(value) + " holds a number outside the float range");
        return false;
    }
    out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    return true;
}

// Reads every key into a list, sorts the list by time and only then builds the curve, so a single
// bad key refuses the whole curve and leaves `out` alone. A key is an array of 2 or 4 numbers or
// an object with named members, and both forms may be mixed. An empty array is accepted and gives
// a curve built from no keys.
bool AssetLoadContext::Read(const nlohmann::json& value, std::string_view field, Curve& out) {
    if (!value.is_array()) {
        Warn(field, "expected an array of curve keys" + Found(value));
        return false;
    }
    // (key, tangents authored) pairs, sorted together so the flags follow their keys.
    std::vector<std::pair<Keyframe, bool>> keys;
    keys.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& item = value[i];
        const std::string where = "key " + std::to_string(i) + ": ";
        Keyframe key;
        bool hasTangents = false;
        if (item.is_array()) {
            // Tangents come as a pair: [0, 1] and [0, 1, 0, 2] pass, while [0, 1, 0.5] has only
            // one and is refused.
            if ((item.size() != 2 && item.size() != 4) || !AllNumbers(item)) {
                Warn(field, where + "expected [time, value] or [time, value, inTangent, outTangent], found " +
                                Quoted(item));
                return false;
            }
            if (!AllFloats(item)) {
                Warn(field, where + Quoted(item) + " holds a number outside the float range");
                return false;
            }
            key.time = item[0].get<float>();
            key.value = item[1].get<float>();
            if (item.size() == 4) {
                key.inTangent = item[2].get<float>();
                key.outTangent = item[3].get<float>();
                hasTangents = true;
            }
        } else if (item.is_object()) {
            const nlohmann::json* time = Member(item, "time");
            const nlohmann::json* keyValue = Member(item, "value");
            const nlohmann::json* in = Member(item, "inTangent");
            const nlohmann::json* outTangent = Member(item, "outTangent");
            if (time == nullptr || keyValue == nullptr || !time->is_number() || !keyValue->is_number()) {
                Warn(field, where + "needs the numbers \"time\" and \"value\"");
                return false;
            }
            // The first test catches one tangent without the other. Past it both are present or
            // both absent, so checking `in` alone is enough before using either.
            if ((in == nullptr) != (outTangent == nullptr) || (in != nullptr && (!in->is_number() || !outTangent->is_number()))) {
                Warn(field, where + "give both \"inTangent\" and \"outTangent\" as numbers, or neither");
                return false;
            }
            // Gathered into a temporary array only so that AllFloats can check the object form as
            // it does the array form.
            const nlohmann::json numbers = in != nullptr ? nlohmann::json{*time, *keyValue, *in, *outTangent}
                                                         : nlohmann::json{*time, *keyValue};
            if (!AllFloats(numbers)) {
                Warn(field, where + Quoted(item) + " holds a number outside the float range");
                return false;
            }
            key.time = time->get<float>();
            key.value = keyValue->get<float>();
            if (in != nullptr) {
                key.inTangent = in->get<float>();
                key.outTangent = outTangent->get<float>();
                hasTangents = true;
            }
        } else {
            Warn(field, where + "expected an array or an object" + Found(item));
            return false;
        }
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
            Warn(field, where + "time and value must be finite numbers");
            return false;
        }
        keys.emplace_back(key, hasTangents);
    }
    // Keys may be authored in any order. Stable, so keys at the same time keep their authored
    // order: [1, 0] followed by [1, 5] stays a step from 0 up to 5.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.time < b.first.time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> keep;
    // Splits the pairs into two parallel lists: keep[i] tells whether key i came with tangents.
    // [[2, 5], [0, 1, 0, 3]] sorts to times 0 and 2, with keep true, false.
    for (const auto& [key, hasTangents] : keys) {
        sorted.push_back(key);
        keep.push_back(hasTangents);
    }
    Curve curve(std::move(sorted));
    curve.UseLinearTangents(keep);
    // Reached only when every key was good.
    out = std::move(curve);
    return true;
}

Asset* AssetLoadContext::Resolve(const nlohmann::json& value, std::string_view field) {
    // An explicit null is a legal way to say "no asset", so it gets no warning, unlike the
    // failures below.
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        Warn(field, "expected a reference \"asset:<path>\"" + Found(value));
        return nullptr;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // rfind from position 0 can match only at the start, which makes it a prefix test. The size
    // test refuses a bare "asset:" with no path after it.
    if (text.rfind(kReferencePrefix, 0) != 0 || text.size() == kReferencePrefix.size()) {
        Warn(field, "expected a reference \"asset:<path>\", found " + Quoted(value));
        return nullptr;
    }
    // A view into the JSON's own string, which works because `text` is a reference and not a copy.
    // "asset:items/sword" gives items/sword.
    const std::string_view path = std::string_view(text).substr(kReferencePrefix.size());
    Asset* found = Resources::LoadAsset(path);
    if (found == nullptr) {
        Warn(field, "no loadable asset at " + Quoted(value) + " (looked for " + std::string(path) + ".asset.json)");
    }
    // Returned as a plain Asset, whatever its type; a mismatch with the field is worded by
    // WrongReferenceType.
    return found;
}

void AssetLoadContext::WrongReferenceType(const nlohmann::json& value, std::string_view field, const Asset& found,
                                          std::string_view expected) {
    // typeid of a reference to a polymorphic class gives the object's real type, not Asset. A type
    // without a known name comes back empty, and the message then falls back to general words.
    const std::string_view actual = AssetTypes::NameOf(std::type_index(typeid(found)));
    Warn(field, Quoted(value) + " is " + (actual.empty() ? std::string("an asset of another type")
                                                        : "a " + std::string(actual)) +
                    ", expected " + (expected.empty() ? std::string("the field's type") : "a " + std::string(expected)));
}

}  // namespace platform
