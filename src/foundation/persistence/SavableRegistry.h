#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/Savable.h"

namespace sr {

// The savable classes a stored text may create: class name -> factory. It
// starts with the whole catalogue of the game; nothing else can be created
// from a stored type marker, whatever the text says. Main thread only.
class SavableRegistry {
public:
    using Factory = std::shared_ptr<Savable> (*)();

    // The code-module name every stored type marker carries after the class
    // name ("CurrencySavable, StoreRun"). Fixed once shipped: stored texts
    // name it.
    static constexpr std::string_view ModuleName = "StoreRun";

    // Adds T, a concrete savable with a parameterless constructor, under its
    // ClassName(). A name already registered keeps its first class (one
    // warning). Call before the sets that should read T are loaded.
    template <class T>
    static void Register() {
        Add(std::string(std::make_shared<T>()->ClassName()), &Create<T>);
    }

    // The factory of `typeName` when it is registered and `assemblyName` is
    // ModuleName; null otherwise.
    static Factory BindToType(std::string_view assemblyName, std::string_view typeName);

    // Whether a class of this name is registered.
    static bool IsRegistered(std::string_view className);

private:
    template <class T>
    static std::shared_ptr<Savable> Create() {
        return std::make_shared<T>();
    }
    static void Add(std::string className, Factory factory);
};

}  // namespace sr
