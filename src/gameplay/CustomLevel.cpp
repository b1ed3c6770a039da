/*
 * Reads a custom level from JSON into a LevelLayout and builds a scene template from it on first
 * request. Load runs the readers one after another on a local layout. A faulty entry is warned
 * about through the context and then left out or replaced by a default, so one mistake does not
 * lose the whole level. Only the base and the player start are required; without both, usable
 * stays false and Template builds nothing. The floor must be read before the boundary walls, which
 * are placed from its size.
 */
#include "gameplay/CustomLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "gameplay/LevelTemplateBuilder.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"

namespace sr {

namespace {

using platform::AssetLoadContext;

std::string Indexed(std::string_view list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }
std::string Member(const std::string& at, std::string_view field) { return at + "." + std::string(field); }

// object[field] read as V through the context, named `at.field` in warnings
// (a list entry's member says which entry it belongs to).
template <class V>
V FieldOf(AssetLoadContext& context, const nlohmann::json& object, const std::string& at, std::string_view field,
          V defaultValue) {
    // A missing member gives the default without a warning; one that is present goes through the
    // context under its full name, such as shelves[2].count.
    const nlohmann::json* member = AssetLoadContext::Member(object, field);
    return member != nullptr ? context.Value(*member, Member(at, field), std::move(defaultValue)) : defaultValue;
}

// The format keeps six significant digits and drops trailing zeros, so 30 prints as 30 and 1234567
// as 1.23457e+06. The longest such text fits the buffer easily.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const std::string kExtent = Number(CustomLevel::MaxExtent);

// A pair of numbers [a, b], or empty with the reason. A point lies within
// the largest extent of the centre; a size has two sides above 0 and at most
// that extent. Read as doubles, so that no authored number is narrowed to a
// float before it has been checked.
enum class Pair { Point, Size };

// On failure the reason goes into why, without the field's name, which the caller adds. On success
// why is left as it was.
std::optional<glm::vec2> ReadPair(const nlohmann::json& value, Pair kind, std::string& why) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        why = kind == Pair::Point ? "expected [x, z]" : "expected [along x, along z]";
        return std::nullopt;
    }
    const double a = value[0].get<double>();
    const double b = value[1].get<double>();
    for (const double v : {a, b}) {
        if (!std::isfinite(v)) {
            why = Number(v) + " is not a finite number";
            return std::nullopt;
        }
        // Written as a negated comparison so that 0 is refused along with negative sides. Points
        // skip this test, since their coordinates may be negative.
        if (kind == Pair::Size && !(v > 0.0)) {
            why = "both sides must be positive numbers";
            return std::nullopt;
        }
        // A value exactly at the limit is still accepted.
        if (std::fabs(v) > CustomLevel::MaxExtent) {
            why = kind == Pair::Point ? Number(v) + " lies beyond the limit of " + kExtent + " from the centre"
                                      : Number(v) + " is above the limit of " + kExtent + " a side";
            return std::nullopt;
        }
    }
    // Narrowed only here, after both numbers have passed the checks.
    return glm::vec2(static_cast<float>(a), static_cast<float>(b));
}

// A box given as { "position": [x, z], "size": [sx, sz] }; false (warned) when
// either is missing or unusable.
// `consequence` ends the warning: what becomes of the entry.
bool ReadBox(const nlohmann::json& object, const std::string& at, AssetLoadContext& context, GroundBox& box,
             std::string_view consequence = "; it is left out") {
    // Warns and returns false, so each failed check below can end the function in one statement.
    const auto refuse = [&](const std::string& field, const std::string& why) {
        context.Warn(field, why + std::string(consequence));
        return false;
    };
    if (!object.is_object()) return refuse(at, "expected an object with \"position\" and \"size\"");
    const nlohmann::json* position = AssetLoadContext::Member(object, "position");
    const nlohmann::json* size = AssetLoadContext::Member(object, "size");
    if (position == nullptr) return refuse(Member(at, "position"), "missing");
    if (size == nullptr) return refuse(Member(at, "size"), "missing");
    std::string why;
    const std::optional<glm::vec2> center = ReadPair(*position, Pair::Point, why);
    if (!center) return refuse(Member(at, "position"), why);
    const std::optional<glm::vec2> sides = ReadPair(*size, Pair::Size, why);
    if (!sides) return refuse(Member(at, "size"), why);
    // Both pairs are valid by now; a refused entry leaves box untouched.
    box.center = *center;
    box.size = *sides;
    return true;
}

// The entries of a list past its limit are left out, with one warning.
std::size_t Limited(const nlohmann::json& list, std::string_view field, std::size_t limit, AssetLoadContext& context) {
    if (list.size() <= limit) return list.size();
    context.Warn(field, std::to_string(list.size()) + " entries are more than the limit of " + std::to_string(limit) +
                            "; those past it are left out");
    return limit;
}

// The array member `field`, or null (warned when present but not an array).
const nlohmann::json* ReadArray(const nlohmann::json& object, std::string_view field, AssetLoadContext& context) {
    const nlohmann::json* list = AssetLoadContext::Member(object, field);
    // An absent list is allowed and gives no warning; the level just has none of these entries.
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
        // The layout keeps the floor size it was created with.
        return;
    }
    std::string why;
    const std::optional<glm::vec2> size = ReadPair(*floor, Pair::Size, why);
    if (!size) {
        context.Warn("floor", why + "; a floor of 30 x 30 is used");
        layout.floorSize = fallback;
        return;
    }
    layout.floorSize = *size;
}

// Puts four walls just outside the floor edges. For a floor of 30 x 20 and a thickness of 1, two
// walls 32 long lie at z = -10.5 and 10.5, and two walls 20 long at x = -15.5 and 15.5. The longer
// pair covers the corners, so the walls meet without a gap or an overlap.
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
    // The limit applies to the authored list alone; the four boundary walls already in
    // layout.walls do not count towards it.
    const std::size_t count = Limited(*walls, "walls", CustomLevel::MaxWalls, context);
    for (std::size_t i = 0; i < count; ++i) {
        GroundBox box;
        if (ReadBox((*walls)[i], Indexed("walls", i), context, box)) layout.walls.push_back(box);
    }
}

// Places the row of goods along the shelf's long side. A row longer than the
// shelf is squeezed onto it, with a warning.
void PlaceGoods(ShelfLayout& shelf, const std::string& at, AssetLoadContext& context) {
    // A square shelf counts as lying along x.
    const bool alongX = shelf.body.size.x >= shelf.body.size.y;
    const float length = alongX ? shelf.body.size.x : shelf.body.size.y;
    const float depth = alongX ? shelf.body.size.y : shelf.body.size.x;
    // The row is measured from first to last good, which is count - 1 gaps. Five goods at spacing
    // 1 need 4; on a shelf 3 long the spacing becomes 3 / 4 = 0.75. Requiring more than one good
    // also keeps the division below from dividing by zero.
    if (shelf.count > 1 && shelf.spacing * static_cast<float>(shelf.count - 1) > length) {
        context.Warn(Member(at, "spacing"), "the row of " + std::to_string(shelf.count) +
                                                " goods is longer than the shelf; it is squeezed onto it");
        shelf.spacing = length / static_cast<float>(shelf.count - 1);
    }
    // The front is the side towards smaller z for a shelf along x, and towards smaller x for one
    // along z. The goods stand GoodsOffset beyond that face, not on the shelf's centre line.
    const float side = (shelf.back ? 1.0f : -1.0f) * (depth * 0.5f + LevelLayout::GoodsOffset);
    for (int i = 0; i < shelf.count; ++i) {
        // Centres the row on the shelf. Five goods at spacing 0.75 land at -1.5, -0.75, 0, 0.75
        // and 1.5, and a single good lands at 0.
        const float along = (static_cast<float>(i) - static_cast<float>(shelf.count - 1) * 0.5f) * shelf.spacing;
        shelf.goods.push_back(alongX ? shelf.body.center + glm::vec2(along, side)
                                     : shelf.body.center + glm::vec2(side, along));
    }
}

void ReadShelves(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* shelves = ReadArray(object, "shelves", context);
    if (shelves == nullptr) return;
    const std::size_t count = Limited(*shelves, "shelves", CustomLevel::MaxShelves, context);
    // Running total for the store, compared with MaxGoods before each shelf is accepted with its
    // goods.
    int goods = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const nlohmann::json& entry = (*shelves)[i];
        const std::string at = Indexed("shelves", i);
        ShelfLayout shelf;
        // Only a bad box removes the shelf itself. The faults below keep it as an obstacle and
        // empty it or put a default in place of the bad value.
        if (!ReadBox(entry, at, context, shelf.body)) continue;
        const nlohmann::json* typeField = AssetLoadContext::Member(entry, "type");
        const std::string typeName = typeField != nullptr && typeField->is_string() ? typeField->get<std::string>()
                                                                                     : std::string();
        const std::optional<PickupType> type = ParsePickupType(typeName);
        // A shelf without a count gets 0 and stands empty with no warning.
        shelf.count = FieldOf(context, entry, at, "count", 0);
        if (shelf.count < 0) {
            context.Warn(Member(at, "count"), std::to_string(shelf.count) + " is below 0; the shelf stands empty");
            shelf.count = 0;
        } else if (shelf.count > CustomLevel::MaxShelfGoods) {
            context.Warn(Member(at, "count"), std::to_string(shelf.count) + " is above the limit of " +
                                                  std::to_string(CustomLevel::MaxShelfGoods) +
                                                  " goods a shelf; the shelf stands empty");
            shelf.count = 0;
        } else if (goods + shelf.count > CustomLevel::MaxGoods) {
            context.Warn(Member(at, "count"), "the store's goods would pass the limit of " +
                                                  std::to_string(CustomLevel::MaxGoods) + "; the shelf stands empty");
            shelf.count = 0;
        }
        shelf.spacing = FieldOf(context, entry, at, "spacing", 1.0f);
        // The negated comparison also catches a value that is not a number, which a plain test for
        // 0 or less would let through.
        if (!(shelf.spacing > 0.0f) || shelf.spacing > static_cast<float>(CustomLevel::MaxExtent)) {
            context.Warn(Member(at, "spacing"), "must be positive and within the limit of " + kExtent + "; 1 is used");
            shelf.spacing = 1.0f;
        }
        const std::string side = FieldOf(context, entry, at, "side", std::string("front"));
        if (side != "front" && side != "back") context.Warn(Member(at, "side"), "expected \"front\" or \"back\"; front is used");
        // Any text other than back means front, including the unknown ones just warned about.
        shelf.back = side == "back";
        if (!type) {
            // The shelf still stands in the way; it just holds nothing.
            const std::string found = typeField == nullptr  ? std::string("missing")
                                      : typeField->is_string() ? "'" + typeName + "' is not a kind of goods"
                                                               : std::string("expected the name of a kind of goods, found ") +
                                                                     typeField->type_name();
            context.Warn(Member(at, "type"), found + "; the shelf stands empty");
            shelf.count = 0;
        } else {
            shelf.type = *type;
        }
        // Added after the type check, so a shelf emptied for any of these reasons uses up none of
        // the store's limit.
        goods += shelf.count;
        // With a count of 0 this adds no goods positions, and the shelf is stored with its body
        // alone.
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
    // The box reader's result becomes hasBase, so a base with a bad position or size counts the
    // same as a missing one.
    layout.hasBase = ReadBox(*base, "base", context, layout.base, "; the level cannot be played and is left out");
}

void ReadPlayerStart(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* start = AssetLoadContext::Member(object, "playerStart");
    if (start == nullptr) {
        context.Warn("playerStart", "missing; the level cannot be played and is left out");
        return;
    }
    std::string why;
    const std::optional<glm::vec2> at = ReadPair(*start, Pair::Point, why);
    if (!at) {
        context.Warn("playerStart", why + "; the level cannot be played and is left out");
        return;
    }
    layout.playerStart = *at;
    // Set only after the position has been read. A level that starts at the centre is thus
    // distinct from one with no start at all.
    layout.hasPlayerStart = true;
}

void ReadEnergyPickups(const nlohmann::json& object, AssetLoadContext& context, LevelLayout& layout) {
    const nlohmann::json* pickups = ReadArray(object, "energyPickups", context);
    if (pickups == nullptr) return;
    const std::size_t count = Limited(*pickups, "energyPickups", CustomLevel::MaxEnergyPickups, context);
    for (std::size_t i = 0; i < count; ++i) {
        std::string why;
        // Each entry is judged alone: a bad one is dropped with a warning that names its index,
        // and the rest keep their order.
        const std::optional<glm::vec2> at = ReadPair((*pickups)[i], Pair::Point, why);
        if (at) {
            layout.energyPickups.push_back(*at);
        } else {
            context.Warn(Indexed("energyPickups", i), why + "; it is left out");
        }
    }
}

}  // namespace

CustomLevel::~CustomLevel() = default;

void CustomLevel::Load(CustomLevel& level, const nlohmann::json& object, platform::AssetLoadContext& context) {
    // Filled as a local and moved into the level only when all readers are done, so the level's
    // layout is replaced as a whole.
    LevelLayout layout;
    ReadFloor(object, context, layout);
    AddBoundary(layout);
    ReadWalls(object, context, layout);
    ReadShelves(object, context, layout);
    ReadBase(object, context, layout);
    ReadEnergyPickups(object, context, layout);
    ReadPlayerStart(object, context, layout);
    level.layout = std::move(layout);
    // Faults in the floor, walls, shelves or energy pickups do not count here, as each of them has
    // a fallback.
    level.usable = level.layout.hasBase && level.layout.hasPlayerStart;
    if (level.usable) {
        // The template takes the file's name without its folders and from the first dot on nothing
        // more, so levels/shop.v2.json becomes shop.
        std::string name = context.file();
        const std::size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        const std::size_t dot = name.find('.');
        if (dot != std::string::npos) name.erase(dot);
        level.templateName_ = std::move(name);
    }
}

// Returns null for a level that is not usable. The first successful call builds the template from
// the layout and later calls return the stored one, so a change to the layout after that does not
// show in it.
const platform::GameObject* CustomLevel::Template() const {
    if (!levelTemplate && usable) {
        // Built once and kept for the process, as every template is.
        auto& self = const_cast<CustomLevel&>(*this);
        self.levelTemplate = &LevelTemplateBuilder::Build(layout, templateName_);
    }
    return levelTemplate.Get();
}

// A static member, so the registration may name the private loader.
const bool CustomLevel::registered = platform::AssetTypes::Register<CustomLevel>("CustomLevel", &CustomLevel::Load);

}  // namespace sr
