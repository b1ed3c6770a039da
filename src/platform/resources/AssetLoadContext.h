#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/resources/Asset.h"
#include "platform/resources/AssetTypes.h"

namespace platform {

// Handed to an asset type's loader while one asset file is being read. Its
// helpers read the file's members with the kinds the engine's serializer
// accepts and report every problem as one warning naming the file and the
// field ("[Resources] <file>: <field>: <why>"); the value then keeps its
// default, so a loader never has to check kinds itself.
//
// Value kinds: bool (true/false); int (a JSON integer, or a number with no
// fraction, inside the int range); double (any finite number); float (one
// a float holds); string; glm::vec2 / glm::vec3 (an array of 2 / 3 numbers a
// float holds); Curve (an array of keys, numbers a float holds,
// each [time, value], [time, value, inTangent, outTangent] or an object with
// "time", "value" and optional "inTangent", "outTangent"; keys without
// tangents get the slopes of the straight segments beside them).
//
// A missing member keeps its default without a warning, as a field the
// designer never set; an explicit null is a member of the wrong kind, except
// for references, where null means "none".
class AssetLoadContext {
public:
    // `file`: the asset file's path under the resources root, for messages.
    explicit AssetLoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    // object[field] read as V, or `defaultValue` (see the kinds above).
    template <class V>
    V Field(const nlohmann::json& object, std::string_view field, V defaultValue) {
        const nlohmann::json* member = Member(object, field);
        return member != nullptr ? Value(*member, field, std::move(defaultValue)) : defaultValue;
    }

    // `value` itself read as V (an array element, say); `field` names it in warnings.
    template <class V>
    V Value(const nlohmann::json& value, std::string_view field, V defaultValue) {
        V read = defaultValue;
        return Read(value, field, read) ? read : defaultValue;
    }

    // The asset that object[field] names as "asset:<path under the resources
    // root without .asset.json>", loaded now when it is not loaded yet. None
    // for a missing or null member; none with a warning when the string is not
    // such a reference, names no loadable asset, or names an asset that is not
    // a T. An asset that is still being loaded (a reference cycle) is returned
    // as it is: a loader must not read the fields of what it references.
    template <class T>
    Handle<T> Reference(const nlohmann::json& object, std::string_view field) {
        const nlohmann::json* member = Member(object, field);
        return member != nullptr ? ReferenceValue<T>(*member, field) : Handle<T>();
    }

    // As Reference, for a reference that is `value` itself.
    template <class T>
    Handle<T> ReferenceValue(const nlohmann::json& value, std::string_view field) {
        Asset* found = Resolve(value, field);
        if (found == nullptr) return {};
        T* typed = dynamic_cast<T*>(found);
        if (typed == nullptr) {
            WrongReferenceType(value, field, *found, AssetTypes::NameOf<T>());
            return {};
        }
        return Handle<T>(typed);
    }

    // Logs one warning about `field` of this file.
    void Warn(std::string_view field, std::string_view why);
    // Warnings logged through this context so far.
    int warningCount() const { return warnings_; }

    // The member `field` of `object`; null when absent or when `object` is not a JSON object.
    static const nlohmann::json* Member(const nlohmann::json& object, std::string_view field);

private:
    bool Read(const nlohmann::json& value, std::string_view field, bool& out);
    bool Read(const nlohmann::json& value, std::string_view field, int& out);
    bool Read(const nlohmann::json& value, std::string_view field, float& out);
    bool Read(const nlohmann::json& value, std::string_view field, double& out);
    bool Read(const nlohmann::json& value, std::string_view field, std::string& out);
    bool Read(const nlohmann::json& value, std::string_view field, glm::vec2& out);
    bool Read(const nlohmann::json& value, std::string_view field, glm::vec3& out);
    bool Read(const nlohmann::json& value, std::string_view field, Curve& out);

    Asset* Resolve(const nlohmann::json& value, std::string_view field);
    void WrongReferenceType(const nlohmann::json& value, std::string_view field, const Asset& found,
                            std::string_view expected);

    std::string file_;
    int warnings_ = 0;
};

}  // namespace platform
