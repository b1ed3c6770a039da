#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/resources/Asset.h"

namespace platform {

class AssetLoadContext;

// The design asset types that asset files may name in "$type". Each type
// registers once, before the first load that meets its files, with a loader
// that fills a default-constructed asset from the file's JSON object:
//
//   AssetTypes::Register<IntVariable>("IntVariable",
//       [](IntVariable& asset, const nlohmann::json& j, AssetLoadContext& ctx) {
//           asset.Value = ctx.Field(j, "Value", asset.Value);
//       });
//
// Registration is usually done by a namespace-scope initializer in the type's
// own source file, beside an out-of-line member of the type, so that every
// program that uses the type also links its registration. Main thread only.
class AssetTypes {
public:
    template <class T>
    using Loader = std::function<void(T& asset, const nlohmann::json& object, AssetLoadContext& context)>;

    // What Resources needs of one registered type.
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Asset>()> create;
        std::function<void(Asset&, const nlohmann::json&, AssetLoadContext&)> load;
    };

    // Registers T under `typeName`. Registering the same name again replaces
    // the loader (a warning when it now names another type). Returns true, so
    // it can initialize a namespace-scope constant.
    template <class T>
    static bool Register(std::string typeName, Loader<T> loader) {
        static_assert(std::is_base_of_v<Asset, T>, "asset types derive from platform::Asset");
        static_assert(std::is_default_constructible_v<T>, "asset types are created empty, then loaded");
        Entry entry;
        entry.name = std::move(typeName);
        entry.type = typeid(T);
        entry.create = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
        entry.load = [loader = std::move(loader)](Asset& asset, const nlohmann::json& object,
                                                  AssetLoadContext& context) {
            if (loader) loader(static_cast<T&>(asset), object, context);
        };
        Add(std::move(entry));
        return true;
    }

    // The entry registered under `typeName`; null when none. Valid until the next Register.
    static const Entry* Find(std::string_view typeName);

    // The name T was registered under; empty when T is not registered.
    template <class T>
    static std::string_view NameOf() {
        return NameOf(std::type_index(typeid(T)));
    }
    static std::string_view NameOf(std::type_index type);

private:
    static void Add(Entry entry);
};

}  // namespace platform
