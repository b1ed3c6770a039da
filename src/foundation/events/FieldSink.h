#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sr {

class AbstractEvent;

// Receives the fields of a record (AbstractEvent::VisitFields). The trace writer
// and the analytics serializer are sinks. Each call names the field as declared.
class FieldSink {
public:
    virtual ~FieldSink() = default;

    virtual void Int(std::string_view name, std::int64_t value) = 0;
    virtual void Float(std::string_view name, float value) = 0;
    virtual void Bool(std::string_view name, bool value) = 0;
    virtual void String(std::string_view name, std::string_view value) = 0;
    // An enumeration, by member name.
    virtual void Enum(std::string_view name, std::string_view member) = 0;
    virtual void Vector2(std::string_view name, glm::vec2 value) = 0;
    virtual void Vector3(std::string_view name, glm::vec3 value) = 0;
    // A scene object, component, asset or savable, by the name that identifies it;
    // `present` is false for a reference that is empty or already destroyed.
    virtual void Reference(std::string_view name, std::string_view identity, bool present) = 0;
    // Another record, by its type name.
    virtual void Record(std::string_view name, const AbstractEvent* record) = 0;
    virtual void StringMap(std::string_view name, const std::map<std::string, std::string>& value) = 0;
};

}  // namespace sr
