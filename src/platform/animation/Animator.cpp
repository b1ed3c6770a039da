/*
 * Stores named animation parameters in one map and checks the kind on every typed access. Setters
 * go through Writable, which adds a missing entry, and getters through Readable, which adds none.
 * Both return a pointer to the stored Parameter, or null after ReportMismatch when the kind
 * differs; callers turn that null into a skipped write or a default result.
 */
#include "platform/animation/Animator.h"

#include <cassert>
#include <string>

#include "platform/log/Log.h"

namespace platform {

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = Writable(name, ParameterType::Bool)) parameter->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const auto found = parameters_.find(name);
    if (found == parameters_.end()) return false;
    // Reading a trigger as a bool tells whether it is set, as the engine allows.
    if (found->second.type == ParameterType::Trigger) return found->second.boolValue;
    // A trigger must not get this far, since Readable would report it as a mismatch with Bool. A
    // Float or Int is reported there and reads as false.
    const Parameter* parameter = Readable(name, ParameterType::Bool);
    return parameter != nullptr && parameter->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = Writable(name, ParameterType::Float)) parameter->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Readable(name, ParameterType::Float);
    return parameter != nullptr ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* parameter = Writable(name, ParameterType::Int)) parameter->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* parameter = Readable(name, ParameterType::Int);
    return parameter != nullptr ? parameter->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = Writable(name, ParameterType::Trigger)) parameter->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = Writable(name, ParameterType::Trigger)) parameter->boolValue = false;
}

bool Animator::HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }

std::optional<Animator::ParameterType> Animator::TypeOf(std::string_view name) const {
    const auto found = parameters_.find(name);
    if (found == parameters_.end()) return std::nullopt;
    return found->second.type;
}

std::string_view Animator::TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float: return "Float";
        case ParameterType::Int: return "Int";
        case ParameterType::Bool: return "Bool";
        case ParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "Bool";
}

Animator::Parameter* Animator::Writable(std::string_view name, ParameterType type) {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        Parameter created;
        created.type = type;
        // The map's transparent comparator lets find take the string_view as it is; a std::string
        // is built only here, when the map needs a key of its own.
        found = parameters_.emplace(std::string(name), created).first;
    }
    // After SetFloat("x", 1.5f), SetInteger("x", 2) finds Float where Int is asked, so it gets
    // null and floatValue stays 1.5.
    if (found->second.type != type) {
        ReportMismatch(name, found->second.type, type);
        return nullptr;
    }
    return &found->second;
}

const Animator::Parameter* Animator::Readable(std::string_view name, ParameterType type) const {
    const auto found = parameters_.find(name);
    if (found == parameters_.end()) return nullptr;
    if (found->second.type != type) {
        ReportMismatch(name, found->second.type, type);
        return nullptr;
    }
    return &found->second;
}

void Animator::ReportMismatch(std::string_view name, ParameterType actual, ParameterType asked) const {
    // Both callers come here only when the kinds differ, so this fails wherever asserts are
    // enabled; with NDEBUG the warning below is what remains.
    assert(actual == asked && "an animator parameter is used as another kind than it was created with");
    Log::Warning("[Animator] " + std::string(GetName()) + ": parameter '" + std::string(name) + "' is a " +
                 std::string(TypeName(actual)) + ", not a " + std::string(TypeName(asked)) +
                 "; it is left unchanged");
}

}  // namespace platform
