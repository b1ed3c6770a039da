#include "app/scene/PackTemplates.h"

#include <algorithm>
#include <string>

#include "app/scene/DesignData.h"
#include "foundation/core/IntVariable.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/DolarGainText.h"
#include "gameplay/PickupPack.h"
#include "gameplay/PickupSpawner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"

namespace sr::app {

namespace {
// The capacity level at the top of the shop.
constexpr int TopCapacityLevel = 15;

// The cart's slot grid keeps 7 x 3 slots a layer (PickupSpawner's width and height).
constexpr int SlotsPerLayer = 7 * 3;

int TopCapacity() { return SlotsPerLayer * PickupSpawner::LayersFor(TopCapacityLevel); }

int ValueOf(PickupType type) {
    const std::string path = "Packs/" + std::string(ToString(type));
    const IntVariable* value = DesignData::Load<IntVariable>(
        path, "a " + std::string(ToString(type)) + " pack sells for " + std::to_string(PackTemplates::DefaultValue(type)) + "$");
    if (value == nullptr) return PackTemplates::DefaultValue(type);
    if (value->Value < 0 || value->Value > PackTemplates::MaxValue) {
        DesignData::ReportOnce(path, "Value " + std::to_string(value->Value) + " is outside 0.." +
                                       std::to_string(PackTemplates::MaxValue) + "; " +
                                       std::to_string(PackTemplates::DefaultValue(type)) + "$ is used");
        return PackTemplates::DefaultValue(type);
    }
    return value->Value;
}
}  // namespace

int PackTemplates::PoolSize(PickupType type) {
    int most = 0;
    for (const CustomLevel* level : platform::Resources::LoadAll<CustomLevel>(CustomLevel::ResourcesFolder)) {
        most = std::max(most, level->layout.GoodsCount(type));
    }
    return std::max(LoadAllowance(), most);
}

int PackTemplates::LoadAllowance() { return TopCapacity() + InFlightAllowance; }

int PackTemplates::DefaultValue(PickupType type) {
    static constexpr int values[PickupTypeCount] = {5, 8, 4, 12, 25, 40};
    const int index = static_cast<int>(type);
    return index >= 0 && index < PickupTypeCount ? values[index] : 5;
}

const std::vector<Pool>& PackTemplates::Pools() {
    static const std::vector<Pool> pools = [] {
        std::vector<Pool> made;
        for (int kind = 0; kind < PickupTypeCount; ++kind) {
            const auto type = static_cast<PickupType>(kind);
            platform::GameObject& pack = platform::Templates::Create(std::string(ToString(type)));
            pack.transform().SetLocalScale(glm::vec3(0.28f));
            pack.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube);
            pack.AddComponent<PickupPack>(type, ValueOf(type));
            // Made as a store needs them (LevelManager reserves its goods'
            // packs when it spawns the store): most kinds are absent from most
            // stores. The authored levels are counted only for a store whose
            // goods of this kind outgrow a full cart.
            made.push_back({std::string(ToString(type)), &pack, LoadAllowance(), true, [type] { return PoolSize(type); }});
        }
        platform::GameObject& text = platform::Templates::Create("DolarGainText");
        text.AddComponent<platform::WorldText>().SetFontSize(3.0f);
        text.AddComponent<DolarGainText>();
        made.push_back({"DolarGainText", &text, DolarTextPoolSize});
        return made;
    }();
    return pools;
}

}  // namespace sr::app
