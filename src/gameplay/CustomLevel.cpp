#include "gameplay/CustomLevel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/LevelTemplateBuilder.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"

namespace sr {

namespace {

using platform::AssetLoadContext;

std::string Indexed(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }
std::string Member(const std::string& at, std::string_view field) { return at + "." + std::string(field); }

bool Positive(glm::vec2 size) { return size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y); }

// A box given as { "position": [x, z], "size": [sx, sz] }; false (warned) when
// either is missing or unusable.
// `consequence` ends the warning: what becomes of the entry.
bool ReadBox(const nlohmann::json& object, const std::string& at, AssetLoadContext& context, GroundBox& box,
             std::string_view consequence = "; it is left out") {
    const auto refuse = [&](const std::string& field, const std::string& why) {
        context.Warn(field, why + std::string(consequence));
        return false;
    };
    if (!object.is_object()) return refuse(at, "expected an object with \"position\" and \"size\"");
    const nlohmann::json* position = AssetLoadContext::Member(object, "position");
    const nlohmann::json* size = AssetLoadContext::Member(object, "size");
    if (position == nullptr) return refuse(Member(at, "position"), "missing");
    if (size == nullptr) return refuse(Member(at, "size"), "missing");
    if (!position->is_array() || position->size() != 2 || !(*position)[0].is_number() || !(*position)[1].is_number()) {
        return refuse(Member(at, "position"), "expected [x, z]");
    }
    if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number()) {
        return refuse(Member(at, "size"), "expected [along x, along z]");
    }
    box.center = glm::vec2((*position)[0].get<float>(), (*position)[1].get<float>());
    box.size = glm::vec2((*size)[0].get<float>(), (*size)[1].get<float>());
    if (!Positive(box.size) || !std::isfinite(box.center.x) || !std::isfinite(box.center.y)) {
        return refuse(Member(at, "size"), "both sides must be positive numbers");
    }
    return true;
}

// The array member `field`, or null (warned when present but not an array).
const nlohmann::json* ReadArray(const nlohmann::json& object, std::string_view field, AssetLoadContext& context) {
    const nlohmann::json* list = AssetLoadContext::Member(object, field);
    if (list == nullptr) return nullptr;
    if (!list->is_array()) {
        context.Warn(field, "expected an array");
        return nullptr;
    }
    return list;
}

void ReadFloor(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const glm::vec2 fallback = layout.floorSize;
    const nlohmann::json* floor = AssetLoadContext::Member(object, "floor");
    if (floor == nullptr) {
        context.Warn("floor", "missing; a floor of 30 x 30 is used");
        return;
    }
    const glm::vec2 size = context.Value(*floor, "floor", glm::vec2(0.0f));
    if (!Positive(size)) {
        context.Warn("floor", "both sides must be positive; a floor of 30 x 30 is used");
        layout.floorSize = fallback;
        return;
    }
    layout.floorSize = size;
}

void AddBoundary(LevelLayout& layout) {
    const glm::vec2 half = layout.floorSize * 0.5f;
    const float t = LevelLayout::BoundaryThickness;
    const float w = layout.floorSize.x + 2.0f * t;
    layout.walls.push_back({{0.0f, -half.y - t * 0.5f}, {w, t}});
    layout.walls.push_back({{0.0f, half.y + t * 0.5f}, {w, t}});
    layout.walls.push_back({{-half.x - t * 0.5f, 0.0f}, {t, layout.floorSize.y}});
    layout.walls.push_back({{half.x + t * 0.5f, 0.0f}, {t, layout.floorSize.y}});
}

void ReadWalls(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* walls = ReadArray(object, "walls", context);
    if (walls == nullptr) return;
    for (std::size_t i = 0; i < walls->size(); ++i) {
        GroundBox box;
        if (ReadBox((*walls)[i], Indexed("walls", i), context, box)) layout.walls.push_back(box);
    }
}

// Places the row of goods along the shelf's long side. A row longer than the
// shelf is squeezed onto it, with a warning.
void PlaceGoods(ShelfLayout& shelf, const std::string& at, AssetLoadContext& context) {
    const bool alongX = shelf.body.size.x >= shelf.body.size.y;
    const float length = alongX ? shelf.body.size.x : shelf.body.size.y;
    const float depth = alongX ? shelf.body.size.y : shelf.body.size.x;
    if (shelf.count > 1 && shelf.spacing * static_cast<float>(shelf.count - 1) > length) {
        context.Warn(Member(at, "spacing"), "the row of " + std::to_string(shelf.count) +
                                                " goods is longer than the shelf; it is squeezed onto it");
        shelf.spacing = length / static_cast<float>(shelf.count - 1);
    }
    const float side = (shelf.back ? 1.0f : -1.0f) * (depth * 0.5f + LevelLayout::GoodsOffset);
    for (int i = 0; i < shelf.count; ++i) {
        const float along = (static_cast<float>(i) - static_cast<float>(shelf.count - 1) * 0.5f) * shelf.spacing;
        shelf.goods.push_back(alongX ? shelf.body.center + glm::vec2(along, side)
                                     : shelf.body.center + glm::vec2(side, along));
    }
}

void ReadShelves(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* shelves = ReadArray(object, "shelves", context);
    if (shelves == nullptr) return;
    for (std::size_t i = 0; i < shelves->size(); ++i) {
        const nlohmann::json& entry = (*shelves)[i];
        const std::string at = Indexed("shelves", i);
        ShelfLayout shelf;
        if (!ReadBox(entry, at, context, shelf.body)) continue;
        const std::string typeName = context.Field(entry, "type", std::string());
        const std::optional<PickupType> type = ParsePickupType(typeName);
        shelf.count = std::max(0, context.Field(entry, "count", 0));
        shelf.spacing = context.Field(entry, "spacing", 1.0f);
        if (!(shelf.spacing > 0.0f)) {
            context.Warn(Member(at, "spacing"), "must be positive; 1 is used");
            shelf.spacing = 1.0f;
        }
        const std::string side = context.Field(entry, "side", std::string("front"));
        if (side != "front" && side != "back") context.Warn(Member(at, "side"), "expected \"front\" or \"back\"; front is used");
        shelf.back = side == "back";
        if (!type) {
            // The shelf still stands in the way; it just holds nothing.
            context.Warn(Member(at, "type"), "'" + typeName + "' is not a kind of goods; the shelf stands empty");
            shelf.count = 0;
        } else {
            shelf.type = *type;
        }
        PlaceGoods(shelf, at, context);
        layout.shelves.push_back(std::move(shelf));
    }
}

void ReadBase(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* base = AssetLoadContext::Member(object, "base");
    if (base == nullptr) {
        context.Warn("base", "missing; the level cannot be played and is left out");
        return;
    }
    layout.hasBase = ReadBox(*base, "base", context, layout.base, "; the level cannot be played and is left out");
}

void ReadPlayerStart(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* start = AssetLoadContext::Member(object, "playerStart");
    if (start == nullptr) {
        context.Warn("playerStart", "missing; the level cannot be played and is left out");
        return;
    }
    if (!start->is_array() || start->size() != 2 || !(*start)[0].is_number() || !(*start)[1].is_number()) {
        context.Warn("playerStart", "expected [x, z]; the level cannot be played and is left out");
        return;
    }
    layout.playerStart = glm::vec2((*start)[0].get<float>(), (*start)[1].get<float>());
    layout.hasPlayerStart = true;
}

void ReadEnergyPickups(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* pickups = ReadArray(object, "energyPickups", context);
    if (pickups == nullptr) return;
    for (std::size_t i = 0; i < pickups->size(); ++i) {
        const int before = context.warningCount();
        const glm::vec2 at = context.Value((*pickups)[i], Indexed("energyPickups", i), glm::vec2(0.0f));
        if (context.warningCount() == before) layout.energyPickups.push_back(at);
    }
}

}  // namespace

CustomLevel::~CustomLevel() = default;

void CustomLevel::Load(CustomLevel& level, const nlohmann::json& object, platform::AssetLoadContext& context) {
    LevelLayout layout;
    ReadFloor(object, context, layout);
    AddBoundary(layout);
    ReadWalls(object, context, layout);
    ReadShelves(object, context, layout);
    ReadBase(object, context, layout);
    ReadEnergyPickups(object, context, layout);
    ReadPlayerStart(object, context, layout);
    level.layout = std::move(layout);
    level.usable = level.layout.hasBase && level.layout.hasPlayerStart;
    if (level.usable) {
        std::string name = context.file();
        const std::size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        const std::size_t dot = name.find('.');
        if (dot != std::string::npos) name.erase(dot);
        level.levelTemplate = &LevelTemplateBuilder::Build(level.layout, name);
    }
}

// A static member, so the registration may name the private loader.
const bool CustomLevel::registered = platform::AssetTypes::Register<CustomLevel>("CustomLevel", &CustomLevel::Load);

}  // namespace sr
