#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace sr {

// The members that can be read by name (ExtensionMethods::GetValue_Imp):
// for each registered class its fields and its properties (member functions
// or other readers that compute a value), and the base class whose members it
// also has. C++ keeps no names of members at run time, so a class is readable
// only with what it registers here, usually from a namespace-scope
// initializer in its own source file:
//
//     const bool registered = MemberRegistry::Register<Shelf>()
//         .Base<Fixture>()
//         .Field("capacity", &Shelf::capacity)
//         .Property("Count", [](const Shelf& shelf) { return shelf.Count(); });
//
// Values are read as copies into std::any; a member whose type is a range
// (a vector, an array, a string...) also gives its elements by index.
// Registration is done before main or on the main thread; reads, main thread only.
class MemberRegistry {
public:
    // Reads a member from an object of exactly its registered class.
    using Reader = std::function<std::any(const void* object)>;
    // Reads element `index` of a range member; an empty value when too short.
    using ElementReader = std::function<std::any(const void* object, std::size_t index)>;
    // Turns a pointer to a registered class into one to its base class.
    using BaseCast = const void* (*)(const void* object);

    // What a class registers, added to in any order; kept for the process.
    template <class Class>
    class Entry {
    public:
        // A data member, by pointer to member (of Class or of a base of it).
        template <class Value, class Owner>
            requires std::is_base_of_v<Owner, Class>
        Entry& Field(std::string name, Value Owner::*member) {
            AddMember(type(), std::move(name), true,
                      [member](const void* object) { return std::any(Of(object).*member); },
                      ElementsOf<Value>([member](const void* object) -> const Value& { return Of(object).*member; }));
            return *this;
        }

        // A computed value: `read(const Class&)` gives it.
        template <class Read>
            requires std::is_invocable_v<const Read&, const Class&>
        Entry& Property(std::string name, Read read) {
            using Value = std::remove_cvref_t<std::invoke_result_t<const Read&, const Class&>>;
            AddMember(type(), std::move(name), false,
                      [read](const void* object) { return std::any(Value(std::invoke(read, Of(object)))); },
                      ElementsOf<Value>([read](const void* object) -> Value { return std::invoke(read, Of(object)); }));
            return *this;
        }

        // The base class whose members are searched after Class's own.
        template <class BaseClass>
            requires std::is_base_of_v<BaseClass, Class>
        Entry& Base() {
            SetBase(type(), typeid(BaseClass), [](const void* object) -> const void* {
                return static_cast<const BaseClass*>(static_cast<const Class*>(object));
            });
            return *this;
        }

        // Lets `const bool registered = Register<C>()...;` stand as an initializer.
        operator bool() const { return true; }

    private:
        static std::type_index type() { return typeid(Class); }
        static const Class& Of(const void* object) { return *static_cast<const Class*>(object); }

        // The element reader of a range-valued member, or none for any other.
        template <class Value, class Get>
        static ElementReader ElementsOf(Get get) {
            if constexpr (std::ranges::input_range<const Value>) {
                return [get](const void* object, std::size_t index) -> std::any {
                    decltype(auto) range = get(object);
                    using Element = std::ranges::range_value_t<const Value>;
                    if constexpr (std::ranges::random_access_range<const Value> && std::ranges::sized_range<const Value>) {
                        if (index >= static_cast<std::size_t>(std::ranges::size(range))) return {};
                        return std::any(Element(std::ranges::begin(range)[static_cast<std::ptrdiff_t>(index)]));
                    } else {
                        std::size_t at = 0;
                        for (auto&& element : range) {
                            if (at++ == index) return std::any(Element(element));
                        }
                        return {};
                    }
                };
            } else {
                return nullptr;
            }
        }
    };

    // The entry of `Class`, created on first use.
    template <class Class>
    static Entry<Class> Register() {
        Declare(typeid(Class));
        return Entry<Class>();
    }

    // Whether `type` registered anything.
    static bool IsRegistered(std::type_index type);

    // The value of the member called `name` of `object`, whose class is
    // exactly `type`: the first field of that name, else the first property,
    // on the class and then on each base in turn. Empty when none has that
    // name or the class is not registered.
    static std::any Read(std::type_index type, const void* object, std::string_view name);
    // Element `index` of the member that Read would pick; empty when that
    // member is no range, is too short, or there is none.
    static std::any ReadElement(std::type_index type, const void* object, std::string_view name, std::size_t index);

private:
    static void Declare(std::type_index type);
    // Throws std::logic_error when the class already has a member of that
    // kind and name: a second one could never be read.
    static void AddMember(std::type_index type, std::string name, bool isField, Reader read, ElementReader element);
    // Throws std::logic_error when the class already names another base.
    static void SetBase(std::type_index type, std::type_index base, BaseCast cast);
};

}  // namespace sr
