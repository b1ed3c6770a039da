#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/core/AssetSingleton.h"
#include "meta/collection/Collectible.h"
#include "platform/core/Handle.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"
#include "platform/scene/Scene.h"

namespace sr {

template <class T = void>
class Collection;

// The design asset that lists every collectible: `Collection<>` (the
// abstract collection) is what the game reads, through
// `Collection<>::Instance()` — the one collection among the loadable
// resources, none when there is none; more than one throws std::logic_error
// on every access (AssetSingleton). Concrete collections derive from
// Collection<T>.
template <>
class Collection<void> : public AssetSingleton<Collection<void>> {
public:
    // For each template, in display order, its Collectible; an empty handle
    // where the template object has none (or is gone). A new vector each call.
    virtual std::vector<platform::Handle<Collectible>> Collectibles() const = 0;

protected:
    Collection() = default;
};

// A collection over template objects that carry a component T (a scene
// component type). Asset file of a registered concrete type:
//   { "$type": "ItemCollection",
//     "Templates": [ { "name": "Hat", "type": "Currency", "preview": "Collection/Previews/Hat" }, ... ] }
// Loading creates one template object (platform::Templates) per entry, named
// as written — the name is the item's UniqueId, which the saved progress
// keeps — with a Collectible of the given kind and preview (and a T when T
// is not the Collectible itself). A missing "type" is None, a missing
// "preview" empty. A T that has a static
// Configure(T&, GameObject& holder, const json& entry, AssetLoadContext&, std::string_view at)
// reads its own fields from the entry (Wearable does). Entries without a usable name, with a name used before or
// holding "(Clone)", are skipped with one warning each naming the field; an
// unknown kind warns and reads as None.
template <class T>
class Collection : public Collection<void> {
    static_assert(std::is_base_of_v<platform::Component, T>, "a collection's templates carry a scene component");

public:
    // The template objects' T components, in display order.
    std::vector<platform::Handle<T>> Templates;

    std::vector<platform::Handle<Collectible>> Collectibles() const override {
        std::vector<platform::Handle<Collectible>> found;
        found.reserve(Templates.size());
        for (const platform::Handle<T>& entry : Templates) {
            const T* component = entry.Get();
            found.emplace_back(component != nullptr ? component->gameObject().template GetComponent<Collectible>()
                                                    : nullptr);
        }
        return found;
    }

    // Registers TCollection (a Collection<T>) under `typeName` with the loader above.
    template <class TCollection>
    static bool RegisterAs(std::string typeName) {
        static_assert(std::is_base_of_v<Collection<T>, TCollection>, "registers a collection of this T");
        return platform::AssetTypes::Register<TCollection>(
            std::move(typeName), [](TCollection& collection, const nlohmann::json& object,
                                    platform::AssetLoadContext& context) { LoadTemplates(collection, object, context); });
    }

protected:
    Collection() = default;

private:
    static void LoadTemplates(Collection<T>& collection, const nlohmann::json& object,
                              platform::AssetLoadContext& context) {
        const nlohmann::json* list = platform::AssetLoadContext::Member(object, "Templates");
        if (list == nullptr) return;
        if (!list->is_array()) {
            context.Warn("Templates", "expected an array of templates");
            return;
        }
        std::unordered_set<std::string> names;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string at = "Templates[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                context.Warn(at, "expected an object; entry skipped");
                continue;
            }
            // Members are named with their entry in warnings ("Templates[2].name").
            const nlohmann::json* nameField = platform::AssetLoadContext::Member(entry, "name");
            if (nameField != nullptr && !nameField->is_string()) {
                context.Warn(at + ".name", std::string("expected a string, found ") + nameField->type_name() +
                                               "; entry skipped");
                continue;
            }
            const std::string name = nameField != nullptr ? nameField->get<std::string>() : std::string();
            if (name.empty()) {
                context.Warn(at + ".name", "missing or empty; entry skipped");
                continue;
            }
            if (name.find(Collectible::InstanceTag) != std::string::npos) {
                context.Warn(at + ".name", "\"" + name + "\" holds \"(Clone)\", which identifiers drop; entry skipped");
                continue;
            }
            if (!names.insert(name).second) {
                context.Warn(at + ".name", "\"" + name + "\" is used by an earlier entry; entry skipped");
                continue;
            }
            CollectibleType kind = CollectibleType::None;
            if (const nlohmann::json* typeField = platform::AssetLoadContext::Member(entry, "type")) {
                const std::string typeName = context.Value(*typeField, at + ".type", std::string());
                if (const auto parsed = ParseCollectibleType(typeName)) {
                    kind = *parsed;
                } else if (typeField->is_string()) {
                    context.Warn(at + ".type", "unknown kind \"" + typeName + "\"; None is used");
                }
            }

            platform::GameObject& holder = platform::Templates::Create(name);
            Collectible& collectible = holder.AddComponent<Collectible>();
            collectible.type = kind;
            if (const nlohmann::json* previewField = platform::AssetLoadContext::Member(entry, "preview")) {
                collectible.preview = context.Value(*previewField, at + ".preview", std::string());
            }
            if constexpr (std::is_base_of_v<T, Collectible>) {
                collection.Templates.emplace_back(static_cast<T*>(&collectible));
            } else {
                T& component = holder.AddComponent<T>();
                // A T with fields of its own reads them from the same entry.
                if constexpr (requires { T::Configure(component, holder, entry, context, at); }) {
                    T::Configure(component, holder, entry, context, at);
                }
                collection.Templates.emplace_back(&component);
            }
        }
    }
};

}  // namespace sr
