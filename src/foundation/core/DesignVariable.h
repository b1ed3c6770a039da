#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/resources/Asset.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"

namespace sr {

// Common shape of the single-value design assets (IntVariable, ...): one
// public field `Value`, set by the designers, read by the components that
// reference the asset at the moment they use it. Asset file:
//   { "$type": "IntVariable", "Value": 500 }
// A missing "Value" keeps the type's default; one of the wrong kind warns
// and keeps it too.
template <class TValue>
class DesignVariable : public platform::Asset {
public:
    TValue Value{};

    // Registers TVariable under `typeName` with the loader that reads "Value".
    template <class TVariable>
    static bool RegisterAs(std::string typeName) {
        return platform::AssetTypes::Register<TVariable>(
            std::move(typeName),
            [](TVariable& variable, const nlohmann::json& object, platform::AssetLoadContext& context) {
                variable.Value = context.Field(object, "Value", variable.Value);
            });
    }

protected:
    DesignVariable() = default;
};

}  // namespace sr
