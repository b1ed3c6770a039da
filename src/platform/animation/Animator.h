#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace platform {

// The animation controller of a character: named parameters that the game
// sets and the renderer reads to choose and blend the character's motion.
// There is no state machine here yet, so nothing consumes a trigger: it
// stays set until ResetTrigger.
//
// A parameter is created, with the kind of its setter, the first time it is
// set; a controller authored in an editor would declare them up front and
// warn about unknown names, but ours has no authored list to check against,
// so an unknown name is simply added and nothing is logged. Reading a name
// that was never set gives the kind's default (false, 0, 0.0) and creates
// nothing. A parameter keeps its kind: setting or reading it as another kind
// is a programming error (asserted; in release builds a warning, and the
// value is left alone).
//
// Parameters are plain state: they are kept while the component is disabled
// or its object inactive, and copied when the object is instantiated.
class Animator final : public Cloneable<Animator> {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };

    // Playback speed the renderer applies to the motion (1: as authored).
    float speed = 1.0f;

    // No parameters yet; they appear as they are set.
    Animator() = default;

    // Sets the bool parameter `name`, creating it as a bool when unknown.
    void SetBool(std::string_view name, bool value);
    // The bool (or trigger: whether it is set) parameter `name`; false when unknown.
    bool GetBool(std::string_view name) const;

    // Sets the float parameter `name`, creating it as a float when unknown.
    void SetFloat(std::string_view name, float value);
    // The float parameter `name`; 0 when unknown.
    float GetFloat(std::string_view name) const;

    // Sets the int parameter `name`, creating it as an int when unknown.
    void SetInteger(std::string_view name, int value);
    // The int parameter `name`; 0 when unknown.
    int GetInteger(std::string_view name) const;

    // Sets the trigger `name`, creating it when unknown; it stays set until ResetTrigger.
    void SetTrigger(std::string_view name);
    // Clears the trigger `name`, creating it (cleared) when unknown.
    void ResetTrigger(std::string_view name);

    // Whether a parameter of that name exists (of any kind).
    bool HasParameter(std::string_view name) const;
    // The kind of the parameter `name`; empty when unknown.
    std::optional<ParameterType> TypeOf(std::string_view name) const;
    // The number of parameters created so far.
    std::size_t parameterCount() const { return parameters_.size(); }

    // The kind's name as warnings spell it ("Bool", "Trigger", ...).
    static std::string_view TypeName(ParameterType type);

private:
    struct Parameter {
        ParameterType type = ParameterType::Bool;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools and triggers
    };

    // The parameter `name` of `type`, created when unknown; null (after the
    // mismatch is reported) when it exists with another kind.
    Parameter* Writable(std::string_view name, ParameterType type);
    // The parameter `name` when it exists and is readable as `type`; null
    // when unknown, null after a report when it is of another kind.
    const Parameter* Readable(std::string_view name, ParameterType type) const;
    void ReportMismatch(std::string_view name, ParameterType actual, ParameterType asked) const;

    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace platform
