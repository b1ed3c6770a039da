/*
 * Exercises levels written as JSON: loading reads a description into a layout, and the first
 * request for the template builds the store's objects from it. A fault in the description costs
 * one warning naming the field; a fault in the base or the player's start makes the level
 * unplayable, while others give way to a default or drop an entry. The error and limit tests
 * replace one piece of a good description and load the result from temporary resources. The last
 * parts check the project's own levels and the spawning of a level into a loaded store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/persistence/Prefs.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/EnergyPickup.h"
#include "gameplay/LevelStart.h"
#include "gameplay/PickupDisplay.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TargetArrow.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/Resources.h"
#include "presentation/TempResources.h"
#include "StoreSceneSupport.h"

namespace sr {
namespace {

// The good description, with 5 + 3 = 8 goods. The cases below find and replace pieces of this
// text, so its wording and spacing are part of the tests: reformatting it makes their searches
// fail. Points are given as x and z.
constexpr const char* kLevel = R"({
  "$type": "CustomLevel",
  "floor": [20, 30],
  "walls": [ { "position": [0, 5], "size": [6, 1] } ],
  "shelves": [
    { "position": [-5, 0], "size": [6, 1], "type": "FoodPack", "count": 5, "spacing": 1.0 },
    { "position": [6, 0], "size": [1, 6], "type": "Ring", "count": 3, "spacing": 2.0, "side": "back" }
  ],
  "base": { "position": [0, -10], "size": [6, 4] },
  "energyPickups": [ [4, 8], [-4, 8] ],
  "playerStart": [1, -5]
})";

class CustomLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The echo is off because these tests provoke warnings on purpose; the capture keeps the
        // lines for checking.
        platform::Log::SetEcho(false, false);
        log = std::make_unique<testsupport::LogCapture>();
    }
    void TearDown() override {
        // The capture ends before the echo is switched back on, the reverse of the order in SetUp.
        log.reset();
        platform::Log::SetEcho(true, false);
    }

    // Writes the text as a resource file and loads it by its path without the extension. The
    // result is null when the text cannot be parsed.
    CustomLevel* LoadText(const std::string& text) {
        resources.Write("Levels/Test.asset.json", text);
        return platform::Resources::Load<CustomLevel>("Levels/Test");
    }
    // The warnings that name the level's file.
    std::vector<std::string> FileWarnings() const {
        std::vector<std::string> found;
        for (const std::string& line : log->lines) {
            if (line.find("Levels/Test.asset.json") != std::string::npos) found.push_back(line);
        }
        return found;
    }

    testsupport::TempResources resources;
    std::unique_ptr<testsupport::LogCapture> log;
};

TEST_F(CustomLevelTest, TheTemplateIsBuiltOnTheFirstAskOnlyAndNeverForALevelThatCannotBePlayed) {
    // The number of platform objects created so far. Differences from it show what loading and
    // building make, without looking for the objects.
    const std::uint64_t before = platform::Object::CreatedCount();
    const CustomLevel* level = LoadText(kLevel);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->usable);
    EXPECT_EQ(platform::Object::CreatedCount(), before + 1) << "loading makes the asset and reads the plan, no store object";
    EXPECT_FALSE(level->levelTemplate);

    const platform::GameObject* first = level->Template();
    ASSERT_NE(first, nullptr);
    const std::uint64_t built = platform::Object::CreatedCount();
    // A lower bound is enough here: the build must add more than one object for the asset and one
    // per shelf. How many objects a store takes in all is left open.
    EXPECT_GT(built, before + level->layout.shelves.size()) << "the store's objects come with the first ask";
    EXPECT_EQ(level->Template(), first) << "a second ask hands out the same template";
    EXPECT_EQ(platform::Object::CreatedCount(), built) << "and builds nothing more";
    EXPECT_EQ(first->GetComponentsInChildren<PickupDisplay>(true).size(), 8u) << "every good of the plan is there";

    // Without a base the asset still loads, but it is marked unusable and gives no template
    // instead of half a store.
    resources.Write("Levels/NoBase.asset.json", R"({ "$type": "CustomLevel", "floor": [20, 30], "playerStart": [0, 0] })");
    const CustomLevel* unplayable = platform::Resources::Load<CustomLevel>("Levels/NoBase");
    ASSERT_NE(unplayable, nullptr);
    EXPECT_FALSE(unplayable->usable);
    EXPECT_EQ(unplayable->Template(), nullptr);
}

TEST_F(CustomLevelTest, ADescriptionBecomesTheStoreLayoutAndItsTemplate) {
    const CustomLevel* level = LoadText(kLevel);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(FileWarnings().empty());
    ASSERT_TRUE(level->usable);
    const LevelLayout& layout = level->layout;
    EXPECT_EQ(layout.walls.size(), 5u) << "four boundary walls and the authored one";
    ASSERT_EQ(layout.shelves.size(), 2u);
    // A shelf along x holds its goods in front (-z); one along z behind (+x) when so authored.
    EXPECT_FLOAT_EQ(layout.shelves[0].goods.front().x, -7.0f);
    EXPECT_FLOAT_EQ(layout.shelves[0].goods.front().y, -0.5f - LevelLayout::GoodsOffset);
    // This shelf is 1 wide around x = 6, so its back face is at 6.5. Its three goods, 2 apart, run
    // along z from -2 to 2.
    EXPECT_FLOAT_EQ(layout.shelves[1].goods.front().x, 6.5f + LevelLayout::GoodsOffset);
    EXPECT_FLOAT_EQ(layout.shelves[1].goods.front().y, -2.0f);
    EXPECT_EQ(layout.GoodsCount(), 8);

    const platform::GameObject* root = level->Template();
    ASSERT_NE(root, nullptr);
    const auto goods = root->GetComponentsInChildren<PickupDisplay>(true);
    ASSERT_EQ(goods.size(), 8u);
    // The goods come out in the order of the shelves, so the first and the last one stand for the
    // two kinds.
    EXPECT_EQ(goods.front()->type, PickupType::FoodPack);
    EXPECT_EQ(goods.back()->type, PickupType::Ring);
    for (const PickupDisplay* good : goods) {
        const auto* trigger = good->gameObject().GetComponent<platform::SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        // Goods must be triggers: a solid sphere would block the player instead of letting the
        // cart reach them.
        EXPECT_TRUE(trigger->isTrigger());
    }
    EXPECT_EQ(root->GetComponentsInChildren<BaseContainer>(true).size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<EnergyPickup>(true).size(), 2u);
    int solidBoxes = 0;
    // Adds 1 for each box that is not a trigger. A solid box on the base or an energy pickup would
    // raise the count above the walls and shelves.
    for (const auto* box : root->GetComponentsInChildren<platform::BoxCollider>(true)) solidBoxes += !box->isTrigger();
    EXPECT_EQ(solidBoxes, 5 + 2) << "walls and shelf bodies";
    EXPECT_NE(root->GetComponent<LevelStart>(), nullptr);
}

// One fault made in the good description. The flag usable separates faults that leave nothing to
// play from those that the loader can work around.
struct BrokenLevelCase {
    const char* name;
    const char* from;  // replaced in the good description
    const char* to;
    const char* field;  // named in the one warning
    bool usable;
};

class CustomLevelErrors : public CustomLevelTest, public ::testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(CustomLevelErrors, AreReportedOnceWithTheFieldAndASafeDefault) {
    const BrokenLevelCase& c = GetParam();
    std::string text = kLevel;
    const std::size_t at = text.find(c.from);
    // Catches a case whose text no longer occurs in the description; without it the replace would
    // throw on the missing position. The first match alone is replaced, so a pattern that occurs
    // twice changes the earlier one.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const CustomLevel* level = LoadText(text);
    ASSERT_NE(level, nullptr);
    const std::vector<std::string> warnings = FileWarnings();
    // Exactly one: the default put in for a bad field must not lead to a second complaint further
    // on.
    ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "no warning" : warnings[0]);
    EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
    EXPECT_EQ(level->usable, c.usable);
    // The flag and the template must agree, since callers may go by either one.
    EXPECT_EQ((level->Template() != nullptr), c.usable) << "a level that cannot be played has no template";
}

// Names become part of the test names, so they must be unique and made of letters and digits.
// NoPlayerStart also removes the comma before the field, which keeps the text valid JSON.
// RowLongerThanShelf asks for three goods 5 apart, a row of 10 on a shelf 6 long. A colon at the
// end of a field pins where its name stops in the warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomLevelErrors,
    ::testing::Values(
        BrokenLevelCase{"NoBase", R"("base": { "position": [0, -10], "size": [6, 4] },)", "", "base", false},
        BrokenLevelCase{"BaseWithoutSize", R"("size": [6, 4])", R"("sise": [6, 4])", "base.size", false},
        BrokenLevelCase{"NoPlayerStart", R"(,
  "playerStart": [1, -5])", "", "playerStart", false},
        BrokenLevelCase{"PlayerStartNotAPoint", "[1, -5]", "\"here\"", "playerStart", false},
        BrokenLevelCase{"UnknownKindOfGoods", "\"Ring\"", "\"Bracelet\"", "shelves[1].type", true},
        BrokenLevelCase{"RowLongerThanShelf", R"("count": 3, "spacing": 2.0)", R"("count": 3, "spacing": 5.0)",
                   "shelves[1].spacing", true},
        BrokenLevelCase{"WallWithoutPosition", R"({ "position": [0, 5], "size": [6, 1] })", R"({ "size": [6, 1] })",
                   "walls[0].position", true},
        BrokenLevelCase{"FloorNotASize", "[20, 30]", "[20, -3]", "floor", true},
        BrokenLevelCase{"PickupNotAPoint", "[4, 8]", "[4]", "energyPickups[0]", true},
        BrokenLevelCase{"CountNotANumber", R"("count": 5)", R"("count": "five")", "shelves[0].count:", true},
        BrokenLevelCase{"NegativeCount", R"("count": 5)", R"("count": -5)", "shelves[0].count: -5 is below 0", true},
        BrokenLevelCase{"SpacingNotANumber", R"("spacing": 1.0 })", R"("spacing": [1] })", "shelves[0].spacing:", true},
        BrokenLevelCase{"SideNotAText", R"("side": "back")", R"("side": 1)", "shelves[1].side:", true},
        BrokenLevelCase{"KindNotAText", R"("type": "FoodPack")", R"("type": 4)", "shelves[0].type:", true}),
    [](const ::testing::TestParamInfo<BrokenLevelCase>& info) { return std::string(info.param.name); });

// Like BrokenLevelCase, with the limit the warning must quote and with what is left in the store.
// The good description has 8 goods and 2 energy pickups, so smaller numbers show what the refusal
// cost.
struct LimitCase {
    const char* name;
    const char* from;  // replaced in the good description
    const char* to;
    const char* field;  // named in the one warning, with the limit
    const char* limit;
    bool usable;
    int goods;  // left in the store
    std::size_t pickups;
};

class CustomLevelLimits : public CustomLevelTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CustomLevelLimits, NumbersPastWhatTheGameHoldsAreRefusedNamingTheLimit) {
    const LimitCase& c = GetParam();
    std::string text = kLevel;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const CustomLevel* level = LoadText(text);
    ASSERT_NE(level, nullptr);
    const std::vector<std::string> warnings = FileWarnings();
    ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "no warning" : warnings[0]);
    // The field is matched with the separators around it, so a warning about a longer or shorter
    // field name does not count.
    EXPECT_NE(warnings[0].find(std::string(": ") + c.field + ": "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::string("limit of ") + c.limit), std::string::npos) << warnings[0];
    EXPECT_EQ(level->usable, c.usable);
    const LevelLayout& layout = level->layout;
    // Checked for unusable levels too: the goods and pickups that were read stay in the layout
    // even when the base or the player's start is refused.
    EXPECT_EQ(layout.GoodsCount(), c.goods);
    EXPECT_EQ(layout.energyPickups.size(), c.pickups);
    // Whatever was kept lies within the limits.
    const auto within = [](glm::vec2 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= CustomLevel::MaxExtent &&
               std::fabs(p.y) <= CustomLevel::MaxExtent;
    };
    EXPECT_TRUE(within(layout.floorSize));
    // Sizes must also be above zero, so a refused size may not leave behind a box without extent.
    for (const GroundBox& box : layout.Obstacles()) {
        EXPECT_TRUE(within(box.center) && within(box.size) && box.size.x > 0.0f && box.size.y > 0.0f);
    }
    for (const glm::vec2 pickup : layout.energyPickups) EXPECT_TRUE(within(pickup));
    // Holds for a refused start as well: the level is unusable then, but the layout still may not
    // carry the bad point.
    EXPECT_TRUE(within(layout.playerStart));
}

// A count past the limit is not cut down to it: with 261 goods asked for, the first shelf gets
// none and the 3 rings remain. WideSpacing keeps its single ring, which makes 5 + 1 = 6. The cases
// just past a limit, 261 and 1000.5, guard the edge; the huge ones guard the conversion to float,
// except 1e30, which fits a float and is simply too far away.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomLevelLimits,
    ::testing::Values(
        LimitCase{"GoodsOnAShelf", "\"count\": 5", "\"count\": 100000", "shelves[0].count", "260", true, 3, 2},
        LimitCase{"GoodsJustPastTheShelfLimit", "\"count\": 5", "\"count\": 261", "shelves[0].count", "260", true,
                  3, 2},
        LimitCase{"PickupFarAway", "[4, 8]", "[1e39, -1e39]", "energyPickups[0]", "1000", true, 8, 1},
        LimitCase{"PickupJustPast", "[4, 8]", "[4, 1000.5]", "energyPickups[0]", "1000", true, 8, 1},
        LimitCase{"PlayerStartFarAway", "[1, -5]", "[1e39, 1e39]", "playerStart", "1000", false, 8, 2},
        LimitCase{"BaseFarAway", R"("position": [0, -10])", R"("position": [0, -1e30])", "base.position", "1000",
                  false, 8, 2},
        LimitCase{"HugeFloor", "[20, 30]", "[1e39, 30]", "floor", "1000", true, 8, 2},
        LimitCase{"HugeWall", R"({ "position": [0, 5], "size": [6, 1] })", R"({ "position": [0, 5], "size": [6, 2e3] })",
                  "walls[0].size", "1000", true, 8, 2},
        LimitCase{"WallFarAway", R"({ "position": [0, 5], "size": [6, 1] })",
                  R"({ "position": [-1e300, 5], "size": [6, 1] })", "walls[0].position", "1000", true, 8, 2},
        LimitCase{"HugeShelf", R"("position": [-5, 0], "size": [6, 1])", R"("position": [-5, 0], "size": [1e39, 1])",
                  "shelves[0].size", "1000", true, 3, 2},
        LimitCase{"WideSpacing", R"("count": 3, "spacing": 2.0)", R"("count": 1, "spacing": 5e3)", "shelves[1].spacing",
                  "1000", true, 6, 2}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A list past its limit keeps its first entries; goods past the store's
// limit leave the shelves that would pass it empty.
TEST_F(CustomLevelTest, ListsAndGoodsPastTheirLimitsKeepWhatFitsWithOneWarningEach) {
    // Changed as parsed JSON, not by replacing text, because the lists are filled in loops up to
    // the limits.
    nlohmann::json level = nlohmann::json::parse(kLevel);
    level["walls"] = nlohmann::json::array();
    for (std::size_t i = 0; i < CustomLevel::MaxWalls + 5; ++i) level["walls"].push_back({{"position", {0, 5}}, {"size", {1, 1}}});
    level["energyPickups"] = nlohmann::json::array();
    for (std::size_t i = 0; i < CustomLevel::MaxEnergyPickups + 1; ++i) level["energyPickups"].push_back({1, 1});
    level["shelves"] = nlohmann::json::array();
    // Shelves full to the brim: the store's limit falls inside the last one.
    const int perShelf = CustomLevel::MaxShelfGoods;
    // Whole-number division: 6600 / 260 gives 25 full shelves with 6500 goods. The loop below runs
    // one further, and its 26th shelf would bring the total to 6760, past the limit.
    const int fullShelves = CustomLevel::MaxGoods / perShelf;
    for (int i = 0; i <= fullShelves; ++i) {
        // Wide enough that the limit on goods is the one thing wrong: 260 goods 0.75 apart take
        // 259 x 0.75 = 194.25 of the 200 units.
        level["shelves"].push_back({{"position", {0, i}}, {"size", {200, 0.5}}, {"type", "Ring"}, {"count", perShelf},
                                    {"spacing", 0.75}});
    }
    const CustomLevel* loaded = LoadText(level.dump());
    ASSERT_NE(loaded, nullptr);
    const std::vector<std::string> warnings = FileWarnings();
    // Counts the warnings containing a piece of text, so that a repeated warning shows up as 2
    // where a plain search would miss it.
    const auto named = [&](const std::string& part) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    // One for each list that is too long and one for the goods, not one per entry left out.
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(named(": walls: 105 entries are more than the limit of 100"), 1);
    EXPECT_EQ(named(": energyPickups: 121 entries are more than the limit of 120"), 1);
    EXPECT_EQ(named(": shelves[" + std::to_string(fullShelves) + "].count: the store's goods would pass the limit of 6600"), 1);
    EXPECT_TRUE(loaded->usable);
    // The four boundary walls come on top and do not use up the limit on authored ones.
    EXPECT_EQ(loaded->layout.walls.size(), 4u + CustomLevel::MaxWalls);
    EXPECT_EQ(loaded->layout.energyPickups.size(), CustomLevel::MaxEnergyPickups);
    EXPECT_EQ(loaded->layout.shelves.size(), static_cast<std::size_t>(fullShelves) + 1) << "the last still stands";
    // The last shelf is left empty, not filled with the 100 goods that would still have fitted, so
    // the total stays at 6500.
    EXPECT_EQ(loaded->layout.GoodsCount(), fullShelves * perShelf);
}

TEST_F(CustomLevelTest, AnUnknownKindLeavesTheShelfStandingEmpty) {
    std::string text = kLevel;
    // The 6 is the length of the replaced text with its quotes.
    text.replace(text.find("\"Ring\""), 6, "\"Bracelet\"");
    const CustomLevel* level = LoadText(text);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->layout.shelves.size(), 2u) << "still an obstacle";
    EXPECT_TRUE(level->layout.shelves[1].goods.empty());
    // The 5 goods of the food shelf remain; the shelf of unknown kind adds none to the template.
    EXPECT_EQ(level->Template()->GetComponentsInChildren<PickupDisplay>(true).size(), 5u);
}

TEST_F(CustomLevelTest, AFileThatIsNotJsonGivesNoLevel) {
    // The text breaks off before its closing brace. This gives no asset at all, unlike a readable
    // description without a base, which loads and is marked unusable.
    EXPECT_EQ(LoadText("{ \"$type\": \"CustomLevel\", "), nullptr);
    EXPECT_EQ(FileWarnings().size(), 1u);
}

// The authored levels: every one playable, each larger than the one before.
TEST(AuthoredLevels, GrowInSizeAndGoods) {
    // This test does not use the fixture above, so it switches the echo off and on again itself.
    platform::Log::SetEcho(false, false);
    testsupport::LogCapture log;
    testsupport::TempResources resources;
    // From here the loads see the project's own resources, which is where the authored levels are.
    resources.UseProjectResources();
    const std::vector<CustomLevel*> levels = platform::Resources::LoadAll<CustomLevel>(CustomLevel::ResourcesFolder);
    // The first line is read for the message just when the check fails, and then there is at least
    // one.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // Stops the test here if too few levels were found, since the checks after the loop read the
    // first and the last one.
    ASSERT_GE(levels.size(), 6u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(std::string(levels[i]->GetName()));
        EXPECT_TRUE(levels[i]->usable);
        // The first level has nothing to be compared with. The comparison follows the order in
        // which LoadAll returns the levels.
        if (i == 0) continue;
        const LevelLayout& before = levels[i - 1]->layout;
        const LevelLayout& now = levels[i]->layout;
        // Goods must strictly increase from level to level, while the floor's area may stay the
        // same.
        EXPECT_GT(now.GoodsCount(), before.GoodsCount());
        EXPECT_GE(now.floorSize.x * now.floorSize.y, before.floorSize.x * before.floorSize.y);
    }
    // One flag per kind, with the shelf's type as the index, so several shelves of a kind still
    // count once.
    std::vector<bool> kinds(PickupTypeCount, false);
    for (const ShelfLayout& shelf : levels.back()->layout.shelves) kinds[static_cast<std::size_t>(shelf.type)] = true;
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), true), PickupTypeCount) << "the last level holds every kind";
    // A cart at capacity level 1 holds 63 packs, so the first level needs at least 127 goods.
    EXPECT_GT(levels.front()->layout.GoodsCount(), 2 * 63) << "level 1 takes a plain cart more than two trips";
    platform::Log::SetEcho(true, false);
}

// Instantiating a level joins it to the scene: the player stands at its
// start, the cart drops at this base, and the arrow points at it.
class LevelStartTest : public gameplay_test::StoreFixture {};

TEST_F(LevelStartTest, SpawningALevelPlacesThePlayerAndWiresCartAndArrow) {
    testsupport::TempResources resources;
    resources.Write("Levels/Test.asset.json", kLevel);
    const CustomLevel* level = platform::Resources::Load<CustomLevel>("Levels/Test");
    ASSERT_NE(level, nullptr);
    // The arrow is added while the store loads, so that it is already in the scene when the level
    // is spawned and wired up.
    gameplay_test::StoreScene store = LoadStore([](platform::Scene& scene, gameplay_test::StoreScene&) {
        scene.CreateObject("Arrow").AddComponent<TargetArrow>();
    });
    // The template is copied, not placed itself. The checks below therefore look for the base
    // inside the copy.
    platform::GameObject& spawned = scene().Instantiate(*level->Template());
    const glm::vec3 at = store.player->transform().position();
    // The start [1, -5] gives x and z; the height is not part of the description.
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, -5.0f);
    const BaseContainer* base = spawned.GetComponentInChildren<BaseContainer>();
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(store.cart->startPos.size(), 2u);
    // The store from the fixture has a base of its own, so this shows that the cart's drop places
    // were moved over to the new level's base.
    EXPECT_EQ(store.cart->startPos[0]->gameObject().GetComponentInParent<BaseContainer>(), base);
    const TargetArrow* arrow = scene().FindObjectOfType<TargetArrow>();
    EXPECT_EQ(arrow->target.Get(), &base->transform());
    // The eight goods of the copy alone: the template's own goods must not turn up in the scene.
    EXPECT_EQ(scene().FindObjectsOfType<PickupDisplay>().size(), 8u);
}

}  // namespace
}  // namespace sr
