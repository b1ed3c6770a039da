#pragma once

// How a record type is declared. Its name, its fields in order and its
// analytics marks are written once, in one macro call, and everything else
// follows from that call: the members, the constructor, the trace fields, the
// analytics marks and the record's entry in the catalogue (Records.h).
//
//     // A level has started, needing `RequiredProgress`; `Difficulty` is in [0, 1].
//     SR_ANALYTICS_RECORD(LevelStarted, (LevelIndex), (int, LevelIndex), (int, RequiredProgress), (float, Difficulty))
//         // The one-based number shown to the player.
//         int DisplayIndex() const { return LevelIndex + 1; }
//     };
//
// SR_RECORD(Name, fields...) declares a record that is not an analytics event,
// SR_ANALYTICS_RECORD(Name, (parameters...), fields...) one that is; each
// parameter names a field or a member function `V P() const` whose value is
// read when asked (VisitComputed hands those).
//
// A field is (Type, Name), or (Type, Name, Trace) where its trace form is
// special: `Trace(sink, "Name", value)` then hands it to the sink. Otherwise
// its type gives the form (detail::TraceField). A type with a comma in it
// needs an alias first.
//
// The macro opens `class Name final : public Event<Name> {` and declares, public:
//  - RecordName and Marks, which Event<Name> reads (and, private, the catalogue entry);
//  - the fields, in order;
//  - an explicit constructor taking the fields in order; when the record
//    declares `void OnBuilt() const`, the constructor ends by calling it;
//  - VisitFields (and VisitComputed for analytics records);
//  - MakeBlank<>(), the record with every field value-initialised, for tools
//    and tests; a template, so that only code that builds one instantiates
//    the record's construction (its vtable and channel), not every file that
//    includes the declaration.
// The declaration goes on with the record's own members and ends with `};`.
//
// A class that derives from Event<itself> by hand, with RecordName, Marks and
// VisitFields, works on the bus as well but is not catalogued: tests declare
// their own records so, to keep them out of the game's catalogue.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/events/AbstractEvent.h"
#include "foundation/events/FieldSink.h"
#include "foundation/events/MacroForEach.h"

namespace platform {
template <class T>
class Handle;
}

namespace sr::detail {

template <class T>
inline constexpr bool IsHandle = false;
template <class T>
inline constexpr bool IsHandle<platform::Handle<T>> = true;

template <class T>
inline constexpr bool IsFunction = false;
template <class Signature>
inline constexpr bool IsFunction<std::function<Signature>> = true;

template <class T>
inline constexpr bool NoTraceForm = false;

// Hands `value` to `sink` under `name`, in the form its type gives. Functions
// are left out: nothing outside the process could read them.
template <class T>
void TraceField(FieldSink& sink, std::string_view name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        sink.Bool(name, value);
    } else if constexpr (std::is_same_v<T, int>) {
        sink.Int(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
        sink.Float(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        sink.String(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        sink.Enum(name, ToString(value));
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        sink.Vector2(name, value);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        sink.Vector3(name, value);
    } else if constexpr (IsHandle<T>) {
        sink.Reference(name, value.Name(), value.Alive());
    } else if constexpr (std::is_same_v<T, const AbstractEvent*>) {
        sink.Record(name, value);
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
        sink.StringMap(name, value);
    } else if constexpr (IsFunction<T>) {
    } else {
        static_assert(NoTraceForm<T>, "this field type has no trace form: give the field a Trace of its own");
    }
}

// An analytics parameter that is a field: VisitFields hands it already.
template <class R, class M>
    requires(!std::is_function_v<M>)
void TraceComputed(FieldSink&, std::string_view, const R&, M R::*) {}

// An analytics parameter computed by a member function: read now.
template <class R, class V>
void TraceComputed(FieldSink& sink, std::string_view name, const R& record, V (R::*read)() const) {
    TraceField(sink, name, (record.*read)());
}

template <class... Names>
constexpr std::array<std::string_view, sizeof...(Names)> NameArray(Names... names) {
    return {std::string_view(names)...};
}

// What a record does once built, when it does anything.
template <class R>
void AfterBuilding(const R& record) {
    if constexpr (requires { record.OnBuilt(); }) record.OnBuilt();
}

// Enters one record type into the catalogue of record types (Records.h). Every
// declared record type has one, built before main; never destroyed.
class RecordRegistration {
public:
    explicit RecordRegistration(std::string_view name);

    const std::string_view name;
    const RecordRegistration* const next;
};

}  // namespace sr::detail

#define SR_RECORD(Name, ...) SR_DETAIL_RECORD(Name, static constexpr ::sr::AnalyticsMarks Marks{};, __VA_ARGS__)

#define SR_ANALYTICS_RECORD(Name, parameters, ...) SR_DETAIL_RECORD(Name, SR_DETAIL_ANALYTICS parameters, __VA_ARGS__)

#define SR_DETAIL_RECORD(Name, marks, ...)                                                                         \
    class Name final : public ::sr::Event<Name> {                                                                  \
        using Self = Name;                                                                                         \
                                                                                                                   \
    public:                                                                                                        \
        static constexpr std::string_view RecordName = #Name;                                                      \
        marks                                                                                                      \
        SR_FOR_EACH(SR_DETAIL_MEMBER, __VA_ARGS__)                                                                 \
        explicit Name(SR_FOR_EACH_COMMA(SR_DETAIL_PARAMETER, __VA_ARGS__))                                         \
            __VA_OPT__( : SR_FOR_EACH_COMMA(SR_DETAIL_INITIALIZER, __VA_ARGS__)) {                                 \
            ::sr::detail::AfterBuilding(*this);                                                                    \
        }                                                                                                          \
        void VisitFields([[maybe_unused]] ::sr::FieldSink& sink) const override {                                  \
            SR_FOR_EACH(SR_DETAIL_VISIT, __VA_ARGS__)                                                              \
        }                                                                                                          \
        template <class Blank = Name>                                                                              \
        static Blank MakeBlank() {                                                                                 \
            return Blank(SR_FOR_EACH_COMMA(SR_DETAIL_BLANK, __VA_ARGS__));                                         \
        }                                                                                                          \
                                                                                                                   \
    private:                                                                                                       \
        static inline const ::sr::detail::RecordRegistration registration_{RecordName};                            \
                                                                                                                   \
    public:

#define SR_DETAIL_ANALYTICS(...)                                                                                   \
    static constexpr auto AnalyticsParameters =                                                                    \
        ::sr::detail::NameArray(SR_FOR_EACH_COMMA(SR_DETAIL_STRING, __VA_ARGS__));                                 \
    static constexpr ::sr::AnalyticsMarks Marks{true, AnalyticsParameters};                                        \
    void VisitComputed([[maybe_unused]] ::sr::FieldSink& sink) const override {                                    \
        SR_FOR_EACH(SR_DETAIL_TRACE_COMPUTED, __VA_ARGS__)                                                         \
    }

// Each takes one field, (Type, Name) or (Type, Name, Trace).
#define SR_DETAIL_MEMBER(field) SR_DETAIL_MEMBER_ field
#define SR_DETAIL_MEMBER_(Type, Name, ...) Type Name;
#define SR_DETAIL_PARAMETER(field) SR_DETAIL_PARAMETER_ field
#define SR_DETAIL_PARAMETER_(Type, Name, ...) Type Name
#define SR_DETAIL_INITIALIZER(field) SR_DETAIL_INITIALIZER_ field
#define SR_DETAIL_INITIALIZER_(Type, Name, ...) Name(std::move(Name))
#define SR_DETAIL_VISIT(field) SR_DETAIL_VISIT_ field
#define SR_DETAIL_VISIT_(Type, Name, ...) SR_DETAIL_FIRST(__VA_ARGS__ __VA_OPT__(, )::sr::detail::TraceField)(sink, #Name, Name);
#define SR_DETAIL_BLANK(field) SR_DETAIL_BLANK_ field
#define SR_DETAIL_BLANK_(Type, Name, ...) std::type_identity_t<Type>{}
#define SR_DETAIL_FIRST(first, ...) first

#define SR_DETAIL_TRACE_COMPUTED(parameter) ::sr::detail::TraceComputed(sink, #parameter, *this, &Self::parameter);
