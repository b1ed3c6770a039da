/*
 * Pins how a look table reads its JSON and answers lookups by object name, particle name and
 * sprite path. An object without a look yields null, while particles and sprites fall back to a
 * default look. Some tests write small tables into the temporary folder; others load the project's
 * Looks.json and hold it against the goods, collectibles and levels that need looks. The level
 * test walks each level's template tree and matches its drawn objects to the table by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/CustomLevel.h"
#include "platform/desktop/LookTable.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::desktop::LookTable;
using platform::desktop::Shape;
using platform::desktop::SpriteShape;

// Replaces any earlier file of that name. The stream is a temporary, so it is flushed and closed
// at the end of its statement, before the caller opens the returned path.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file) << text;
    return file;
}

TEST(LookTableTest, CopiesOfAnObjectLookLikeTheOriginal) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"Ring", "Ring"},
        {"Ring(Clone)", "Ring"},
        {"Ring(Clone)(Clone)", "Ring"},
        {"Ring (Clone)", "Ring"},
        {"(Clone)", ""},
        {"Clone", "Clone"},
        {"Ring(Clone) Shelf", "Ring(Clone) Shelf"},
    };
    // Only suffixes at the end are stripped, repeatedly and along with a space before them.
    // "Ring(Clone) Shelf" keeps its name because the suffix is in the middle, and a bare "(Clone)"
    // leaves an empty name.
    for (const auto& c : cases) EXPECT_EQ(LookTable::BaseName(c.name), c.base) << c.name;
}

TEST(LookTableTest, TheProjectsTableTellsTheSixGoodsApartByShapeAndColour) {
    LookTable table;
    ASSERT_TRUE(table.Load(std::filesystem::path(STORERUN_RESOURCES_DIR) / "Render" / "Looks.json"));
    const char* goods[] = {"SmallShelfItemPack", "ShelfItemPack", "FoodPack", "ClothPack", "Neckless", "Ring"};
    for (int a = 0; a < 6; ++a) {
        const auto* first = table.ObjectFor(goods[a]);
        ASSERT_NE(first, nullptr) << goods[a];
        ASSERT_FALSE(first->parts.empty());
        // Starting at a + 1 compares each of the 15 pairs once. The second lookup uses a "(Clone)"
        // name, so it depends on the suffix being stripped.
        for (int b = a + 1; b < 6; ++b) {
            const auto* second = table.ObjectFor(std::string(goods[b]) + "(Clone)");
            ASSERT_NE(second, nullptr) << goods[b];
            // The main part (the first) differs in colour clearly, and in shape
            // or proportions.
            const glm::vec4 ca = first->parts[0].color;
            const glm::vec4 cb = second->parts[0].color;
            // The distance is taken over red, green and blue only, so a difference in alpha does
            // not count. Reds of 1.0 and 0.8 with equal green and blue are 0.2 apart and would
            // fail.
            EXPECT_GT(glm::length(glm::vec3(ca) - glm::vec3(cb)), 0.3f) << goods[a] << " / " << goods[b];
            // All three must match for two goods to count as the same, so another shape, another
            // transform of the main part or another number of parts is enough.
            const bool sameShape = first->parts[0].shape == second->parts[0].shape &&
                                   first->parts[0].local == second->parts[0].local &&
                                   first->parts.size() == second->parts.size();
            EXPECT_FALSE(sameShape) << goods[a] << " / " << goods[b];
        }
    }
}

TEST(LookTableTest, BrokenEntriesAreSkippedWithAWarningAndLookupsFallBack) {
    testsupport::LogCapture log;
    // The text is valid JSON as a whole and only entries inside it are malformed, which is why
    // Load is expected to succeed.
    const auto file = WriteTemp("storerun-looks-test.json", R"({
      "objects": {
        "Good": { "parts": [ { "shape": "Box", "scale": [1, 2, 3], "color": [1, 0, 0, 1] },
                             { "shape": "Teapot" },
                             { "shape": "Sphere", "scale": [1, 2] },
                             "not an object" ] },
        "NoParts": { "colour": [1, 1, 1, 1] }
      },
      "particles": { "Puff": { "colors": [[0, 1, 0, 1], [1, 2]], "speed": "fast", "size": 0.5 } },
      "sprites": { "Hud/Coin": { "shape": "Coin", "tint": [1, 1, 0, 1] }, "Hud/Odd": { "shape": "Blob" } }
    })");
    LookTable table;
    ASSERT_TRUE(table.Load(file));

    const auto* good = table.ObjectFor("Good");
    ASSERT_NE(good, nullptr);
    ASSERT_EQ(good->parts.size(), 2u);  // the teapot and the non-object are dropped
    EXPECT_EQ(good->parts[0].shape, Shape::Box);
    // glm matrices are indexed by column, then row, so [1][1] is the y scale: 2 out of [1, 2, 3].
    EXPECT_EQ(good->parts[0].local[1][1], 2.0f);
    EXPECT_EQ(good->parts[1].shape, Shape::Sphere);
    EXPECT_EQ(good->parts[1].local[1][1], 1.0f);  // a malformed scale leaves the default
    EXPECT_EQ(table.ObjectFor("Missing"), nullptr);
    // An entry that lists no parts counts as absent, so callers get null and not a look with
    // nothing to draw.
    EXPECT_EQ(table.ObjectFor("NoParts"), nullptr);

    const auto& puff = table.ParticleFor("Puff(Clone)");
    // The colour with two numbers is dropped and the green one stays.
    ASSERT_EQ(puff.colors.size(), 1u);
    EXPECT_EQ(puff.speed, 3.0f);  // not a number: the default
    EXPECT_EQ(puff.size, 0.5f);
    EXPECT_EQ(table.ParticleFor("Other").colors.size(), 1u);

    EXPECT_EQ(table.SpriteFor("Hud/Coin").shape, SpriteShape::Coin);
    // An unknown shape name costs the sprite its shape, not its lookup: it is drawn rounded.
    EXPECT_EQ(table.SpriteFor("Hud/Odd").shape, SpriteShape::Rounded);
    EXPECT_EQ(table.SpriteFor("Nothing/Here").tint, glm::vec4(1.0f));

    // Only the two unknown shape names are logged, the object's before the sprite's. The short
    // scale, the non-object part, the short colour and the textual speed are passed over without a
    // line.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Teapot"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Blob"), std::string::npos);
    std::filesystem::remove(file);
}

TEST(LookTableTest, AnUnreadableTableWarnsOnceAndDrawsEverythingPlainly) {
    const struct {
        const char* what;
        const char* text;  // null: no file at all
    } cases[] = {{"missing", nullptr}, {"not JSON", "{ objects: "}, {"an array", "[1, 2]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        // The "missing" case needs a path where nothing exists, so a leftover file is deleted
        // first. The other cases then point `file` at the text they write.
        std::filesystem::path file = std::filesystem::temp_directory_path() / "storerun-looks-absent.json";
        std::filesystem::remove(file);
        if (c.text != nullptr) file = WriteTemp("storerun-looks-broken.json", c.text);
        LookTable table;
        // An array parses as JSON but is no table, so it fails like the other two.
        EXPECT_FALSE(table.Load(file));
        EXPECT_EQ(log.lines.size(), 1u);
        // A table that failed to load still answers lookups, with null for objects and the rounded
        // default for sprites.
        EXPECT_EQ(table.ObjectFor("Ring"), nullptr);
        EXPECT_EQ(table.SpriteFor("Home/Play").shape, SpriteShape::Rounded);
    }
}

// Every collectible the game ships has a look of its own, drawn when it is
// worn or pictured, and its authored preview has a sprite look (what the
// collection shows until a picture is rendered).
TEST(LookTableTest, EveryShippedCollectibleHasALookAndAPreviewSprite) {
    platform::desktop::LookTable table;
    const std::filesystem::path resources(STORERUN_RESOURCES_DIR);
    ASSERT_TRUE(table.Load(resources / "Render" / "Looks.json"));
    std::ifstream file(resources / "Collection" / "ItemCollection.asset.json");
    const nlohmann::json collection = nlohmann::json::parse(file);
    const auto& templates = collection.at("Templates");
    // Without a minimum, an empty list would let the loop below pass without checking anything.
    ASSERT_GE(templates.size(), 12u);
    // The address of the look returned for an unlisted path marks the fallback. Comparing
    // addresses below tells a listed sprite from an unlisted one even if their values are equal.
    const platform::desktop::SpriteLook& fallback = table.SpriteFor("No/Such/Sprite");
    for (const auto& entry : templates) {
        const std::string name = entry.at("name");
        SCOPED_TRACE(name);
        const platform::desktop::ObjectLook* look = table.ObjectFor(name + "(Clone)");
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->parts.empty());
        // A template without a "preview" field reads as an empty string, which the next line
        // rejects.
        const std::string preview = entry.value("preview", std::string());
        ASSERT_FALSE(preview.empty());
        EXPECT_NE(&table.SpriteFor(preview), &fallback);
    }
}


// Every piece a shipped level draws has a look of its own (a name spelled
// differently in the builder and the table would show a bare box), and
// every solid standing on the floor casts a soft shadow.
class ShippedLevelLooksTest : public testsupport::EngineFixture {};

// Visits `t` itself first, then its descendants depth first. A return inside `visit` skips one
// object only, not the children below it.
void Walk(const platform::Transform& t, const std::function<void(const platform::GameObject&)>& visit) {
    visit(t.gameObject());
    for (const platform::Transform* child : t.children()) Walk(*child, visit);
}

TEST_F(ShippedLevelLooksTest, EveryDrawnPieceOfEveryLevelHasALookAndWhatStandsOnTheFloorAShadow) {
    LookTable table;
    ASSERT_TRUE(table.Load(std::filesystem::path(STORERUN_RESOURCES_DIR) / "Render" / "Looks.json"));
    platform::Resources::SetRoot(STORERUN_RESOURCES_DIR);
    // Clearing the cache after setting the root makes LoadAll read from this folder and not hand
    // back levels an earlier test left cached.
    platform::Resources::ClearCache();
    const auto levels = platform::Resources::LoadAll<sr::CustomLevel>(sr::CustomLevel::ResourcesFolder);
    ASSERT_GE(levels.size(), 12u);
    int standing = 0, signs = 0;
    for (const auto& level : levels) {
        const platform::GameObject* store = level->Template();
        ASSERT_NE(store, nullptr);
        Walk(store->transform(), [&](const platform::GameObject& object) {
            const auto* renderer = object.GetComponent<platform::MeshRenderer>();
            if (renderer == nullptr) return;
            const auto* material = renderer->sharedMaterial().get();
            // Pieces drawn with the "Stripes" shader are exempt from needing a look.
            if (material != nullptr && material->shader() == "Stripes") return;
            SCOPED_TRACE(object.name());
            const auto* look = table.ObjectFor(object.name());
            // A fatal assertion leaves only this lambda, so the walk goes on and reports further
            // pieces without a look.
            ASSERT_NE(look, nullptr);
            if (object.name().rfind("Sign", 0) == 0) ++signs;
            const platform::Transform& t = object.transform();
            // The floor is y = 0 and the mesh is taken as one unit tall around its centre. A piece
            // scaled to height 2 stands on it at y = 1, as |1 - 0.5 * 2| = 0; at y = 3 the result
            // is 2 and it is passed over.
            const bool onTheFloor = std::abs(t.position().y - 0.5f * t.lossyScale().y) < 0.05f;
            if (!onTheFloor) return;
            ++standing;
            bool shadow = false;
            for (const auto& part : look->parts) shadow = shadow || part.shape == Shape::Blob;
            EXPECT_TRUE(shadow) << "stands on the floor without a shadow";
        });
    }
    // These minimums make sure the walk really reached standing pieces and signs, since the checks
    // inside it pass trivially when nothing qualifies.
    EXPECT_GT(standing, 20);
    EXPECT_GT(signs, 6);
    // The fixture takes the level templates with it: the cached levels that
    // hold them go first, so a later test loads the levels afresh.
    platform::Resources::ClearCache();
}

}  // namespace
