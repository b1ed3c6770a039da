/*
 * Exercises the backpack's cell grid and the ways a good gets into it. A direct AddItem, or the
 * player's trigger, stores the good itself; a collision or TakeToDestination stores a hidden clone
 * of the good's cube, which replaces the good after a timed flight. LoadBackpack builds the scene
 * and runs one frame, so the slots and pivots exist before a test touches them. Expected cell
 * numbers follow one layout, x fastest, then z, then y, and first-fit placement makes them
 * predictable from the order in which items are added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "gameplay/Backpack.h"
#include "gameplay/Item.h"
#include "gameplay/StoreSceneSupport.h"
#include "platform/physics/Collision.h"

namespace sr::gameplay_test {
namespace {

// Extents in whole cells, not world units, passed on to Item in the same x, y, z order.
struct Size {
    int x, y, z;
};

// The tolerance is absolute and applies to each axis separately. Flights and positions converted
// through a rotated parent pass a looser one, since float error builds up there.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Ids come out in slot order, which is ascending because each id equals its index. Tests can
// therefore compare the result with a sorted list.
std::vector<int> TakenCells(const Backpack& backpack) {
    std::vector<int> taken;
    for (const Slot& slot : backpack.slots) {
        if (!slot.isAvaiable) taken.push_back(slot.id);
    }
    return taken;
}

// Matches the reference, not the size, so another item with equal extents does not count as this
// one.
bool Stored(const Backpack& backpack, const Item& item) {
    return std::any_of(backpack.items.begin(), backpack.items.end(),
                       [&](const platform::Handle<Item>& stored) { return stored.Ref() == item.Ref(); });
}

// The store scene plus a backpack standing at (0, 2, -1), turned 90 degrees,
// its cells cloned from a pivot template. Frames are one physics step long.
class BackpackTest : public StoreFixture {
protected:
    // Fifty of these steps make one second, the length of a good's flight, so frame counts in the
    // flight tests depend on this value.
    static constexpr double Step = 0.02;
    static inline const glm::vec3 BackpackPosition{0.0f, 2.0f, -1.0f};

    struct Loaded {
        StoreScene store;
        platform::Handle<Backpack> backpack;
    };

    // Loads the scene; `configure` sets the backpack's fields before it wakes.
    // One frame runs, so the grid is built.
    Loaded LoadBackpack(const std::function<void(platform::Scene&, Backpack&)>& configure = {},
                        bool withBackpack = true) {
        // The lambda captures by value, so a shared holder is what carries the handle back out of
        // it. The handle stays empty when withBackpack is false, and such tests must not
        // dereference it.
        auto backpack = std::make_shared<platform::Handle<Backpack>>();
        StoreScene store = LoadStore([backpack, configure, withBackpack](platform::Scene& scene, StoreScene&) {
            if (!withBackpack) return;
            platform::GameObject& pivot = platform::Templates::Create("SlotPivot");
            platform::GameObject& object = scene.CreateObject("Backpack");
            // Kept inactive while the component is added and filled in. Otherwise the backpack
            // could wake before slotPivot and the configured limits are set, and build its grid
            // from the wrong values.
            object.SetActive(false);
            object.transform().SetPosition(BackpackPosition);
            // A rotation other than identity lets the tests tell whether pivots and stored items
            // really follow the backpack.
            object.transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
            auto& added = object.AddComponent<Backpack>();
            added.slotPivot = &pivot;
            if (configure) configure(scene, added);
            object.SetActive(true);
            *backpack = &added;
        });
        store.energy->current = 1.0f;
        Frames(1, Step);
        return {store, *backpack};
    }

    // A template carrying an Item of `size`: what a good stores as its copy.
    static platform::GameObject& CopyTemplate(Size size, const std::string& name = "StoredCopy") {
        // Clones carry the template's name followed by "(Clone)", which is the text ClonesNamed is
        // given to count stored copies.
        platform::GameObject& copy = platform::Templates::Create(name);
        copy.AddComponent<Item>(size.x, size.y, size.z);
        return copy;
    }

    // A backpack good of `size` lying at `position`, with a flat flight.
    static Item& MakeItem(platform::Scene& scene, Size size, glm::vec3 position = glm::vec3(3.0f, 0.0f, 3.0f)) {
        platform::GameObject& object = scene.CreateObject("Good");
        object.transform().SetPosition(position);
        auto& item = object.AddComponent<Item>(size.x, size.y, size.z);
        // The cube is a separate template of the same size, so the stored copy fills as many cells
        // as the good would.
        item.cube = &CopyTemplate(size);
        // Height 0 from time 0 to 1 leaves a straight path; a test that checks the arc puts in its
        // own curve.
        item.pickupTrajectory = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
        return item;
    }

    // The whole name must match, so the template's bare name does not find its clones.
    static std::size_t ClonesNamed(const platform::Scene& scene, const std::string& name) {
        return static_cast<std::size_t>(std::count_if(scene.objects().begin(), scene.objects().end(),
                                                      [&](const auto& object) { return object->name() == name; }));
    }

    bool Warned(const std::string& prefix) const {
        // rfind with position 0 can only match at the start of the line, which makes this a prefix
        // test. It looks at every warning collected so far, not just the latest.
        return std::any_of(Warnings().begin(), Warnings().end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
};

// --- the grid ---

TEST_F(BackpackTest, StartBuildsOnePivotPerCellXFastestThenZThenLayers) {
    Loaded loaded = LoadBackpack([](platform::Scene&, Backpack& backpack) { backpack.scaleValue = 0.5f; });
    Backpack& backpack = *loaded.backpack;
    // The default grid is 5 wide, 5 high and 10 deep: 5 * 5 * 10 = 250 cells.
    ASSERT_EQ(backpack.slots.size(), 250u);
    ASSERT_EQ(backpack.itemPivots.size(), 250u);
    EXPECT_EQ(backpack.transform().childCount(), 250u);
    for (std::size_t i = 0; i < backpack.slots.size(); ++i) {
        ASSERT_EQ(backpack.slots[i].id, static_cast<int>(i));
        ASSERT_TRUE(backpack.slots[i].isAvaiable);
    }
    // The id is x + 5 * z + 50 * y. For cell (2, 3, 7) that gives 2 + 35 + 150 = 187, and the last
    // cell (4, 4, 9) gives 4 + 45 + 200 = 249.
    const struct {
        int x, y, z, id;
    } cells[] = {{0, 0, 0, 0},  {4, 0, 0, 4},   {0, 0, 1, 5},  {4, 0, 9, 49},
                 {0, 1, 0, 50}, {2, 3, 7, 187}, {4, 4, 9, 249}};
    for (const auto& c : cells) {
        const std::string what = "cell " + std::to_string(c.id);
        const Slot& slot = backpack.slots[static_cast<std::size_t>(c.id)];
        EXPECT_EQ(slot.x, c.x) << what;
        EXPECT_EQ(slot.y, c.y) << what;
        EXPECT_EQ(slot.z, c.z) << what;
        const platform::Transform& pivot = *backpack.itemPivots[static_cast<std::size_t>(c.id)];
        EXPECT_EQ(pivot.parent(), &backpack.transform()) << what;
        EXPECT_EQ(pivot.gameObject().name(), "SlotPivot(Clone)") << what;
        // With scaleValue 0.5, cell 187 lies at (1, 1.5, 3.5) in the backpack's own space.
        ExpectNear(pivot.localPosition(), 0.5f * glm::vec3(c.x, c.y, c.z), what);
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1; abs accepts both.
        EXPECT_NEAR(std::abs(glm::dot(pivot.rotation(), backpack.transform().rotation())), 1.0f, 1e-5f) << what;
    }
}

// --- AddItem ---

TEST_F(BackpackTest, AddItemPutsEachItemInTheFirstCellWhereItsBoxFits) {
    // On each axis the position is size / 2 - 1: 1 gives -0.5, 2 gives 0, 5 gives 1.5 and 10 gives
    // 4. A box may not wrap around a row: after a four-wide item only cell 4 is left in the row,
    // so a two-wide one moves on to cell 5. A failed AddItem returns the zero vector.
    const struct {
        const char* name;
        std::vector<Size> before;
        Size item;
        std::optional<int> cell;
        glm::vec3 position;
    } cases[] = {
        {"a unit item in an empty backpack", {}, {1, 1, 1}, 0, {-0.5f, -0.5f, -0.5f}},
        {"six wide never fits", {}, {6, 1, 1}, std::nullopt, {0.0f, 0.0f, 0.0f}},
        {"six tall never fits", {}, {1, 6, 1}, std::nullopt, {0.0f, 0.0f, 0.0f}},
        {"after a two-wide item", {{2, 1, 1}}, {1, 1, 1}, 2, {-0.5f, -0.5f, -0.5f}},
        {"past the row's end", {{4, 1, 1}}, {2, 1, 1}, 5, {0.0f, -0.5f, -0.5f}},
        {"around a taken cell", {{1, 1, 1}}, {5, 1, 1}, 5, {1.5f, -0.5f, -0.5f}},
        {"a full layer sends it up", {{5, 1, 10}}, {1, 1, 1}, 50, {-0.5f, -0.5f, -0.5f}},
        {"the whole depth", {}, {1, 1, 10}, 0, {-0.5f, -0.5f, 4.0f}},
        {"a full backpack", {{5, 5, 10}}, {1, 1, 1}, std::nullopt, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh scene, so cells taken in one case cannot shift the first fit in
        // the next.
        Loaded loaded = LoadBackpack();
        Backpack& backpack = *loaded.backpack;
        for (const Size& size : c.before) {
            ASSERT_TRUE(backpack.TryAddItem(MakeItem(scene(), size)).has_value()) << c.name;
        }
        // Read after the setup items are in, so a refused item can be shown to leave the grid
        // exactly as it was.
        const std::vector<int> takenBefore = TakenCells(backpack);
        Item& item = MakeItem(scene(), c.item);

        const glm::vec3 position = backpack.AddItem(item);

        ExpectNear(position, c.position, c.name);
        if (c.cell) {
            ASSERT_FALSE(item.slots.empty()) << c.name;
            // The first listed cell is the box's lowest corner, and its pivot becomes the item's
            // parent.
            EXPECT_EQ(item.slots.front(), *c.cell) << c.name;
            EXPECT_EQ(item.transform().parent(), backpack.itemPivots[static_cast<std::size_t>(*c.cell)].Get())
                << c.name;
            EXPECT_TRUE(Stored(backpack, item)) << c.name;
            // The taken cells grow by as many as the item lists. A cell listed twice, or one that
            // was taken before, would make the growth smaller.
            EXPECT_EQ(TakenCells(backpack).size(), takenBefore.size() + item.slots.size()) << c.name;
            EXPECT_EQ(item.slots.size(), static_cast<std::size_t>(c.item.x * c.item.y * c.item.z)) << c.name;
        } else {
            EXPECT_TRUE(item.slots.empty()) << c.name;
            EXPECT_EQ(item.transform().parent(), nullptr) << c.name;
            EXPECT_FALSE(Stored(backpack, item)) << c.name;
            EXPECT_EQ(TakenCells(backpack), takenBefore) << c.name;
        }
    }
}

TEST_F(BackpackTest, ABoxListsItsCellsXOffsetOutermostZInnermost) {
    Loaded loaded = LoadBackpack();
    Item& item = MakeItem(scene(), {2, 2, 2});
    loaded.backpack->AddItem(item);
    // Offsets run x, then y, then z: (0,0,0) is 0, (0,0,1) is 5, (0,1,0) is 50 and (0,1,1) is 55.
    // The same four follow with x = 1.
    EXPECT_EQ(item.slots, (std::vector<int>{0, 5, 50, 55, 1, 6, 51, 56}));
    EXPECT_EQ(TakenCells(*loaded.backpack), (std::vector<int>{0, 1, 5, 6, 50, 51, 55, 56}));
}

// AddItem returns the zero vector for both outcomes, so a caller that must know whether the item
// was stored needs the optional from TryAddItem.
TEST_F(BackpackTest, TryAddItemTellsAPlacementAtTheCellOriginFromNoRoom) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    // Two cells of size 1 put a 2 x 2 x 2 item's position at the cell's origin.
    const std::optional<glm::vec3> first = backpack.TryAddItem(MakeItem(scene(), {2, 2, 2}));
    ASSERT_TRUE(first.has_value());
    ExpectNear(*first, glm::vec3(0.0f), "placed at the origin");
    EXPECT_FALSE(backpack.TryAddItem(MakeItem(scene(), {6, 1, 1})).has_value());
    EXPECT_EQ(backpack.items.size(), 1u);
}

TEST_F(BackpackTest, StoringKeepsTheItemsWorldPositionAndTakesThePivotsRotation) {
    Loaded loaded = LoadBackpack();
    Item& item = MakeItem(scene(), {1, 1, 1}, glm::vec3(4.0f, 0.5f, 7.0f));
    // Differs from the backpack's 90 degrees, so a rotation left unchanged would be noticed.
    item.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
    loaded.backpack->AddItem(item);
    // Storing changes the parent but does not move the item in the world; bringing it to its cell
    // is a separate step. The looser tolerance allows for the conversion through the rotated
    // parent.
    ExpectNear(item.transform().position(), glm::vec3(4.0f, 0.5f, 7.0f), "world position", 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(item.transform().rotation(), loaded.backpack->itemPivots[0]->rotation())), 1.0f,
                1e-5f);
}

TEST_F(BackpackTest, AnItemAlreadyStoredIsRefusedWithAWarning) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    Item& item = MakeItem(scene(), {1, 1, 1});
    backpack.AddItem(item);
    // A second add must not claim another box, or the item would hold cells that its single entry
    // in items does not account for.
    EXPECT_FALSE(backpack.TryAddItem(item).has_value());
    EXPECT_EQ(backpack.items.size(), 1u);
    EXPECT_EQ(TakenCells(backpack), std::vector<int>{0});
    EXPECT_EQ(item.slots, std::vector<int>{0});
    EXPECT_TRUE(Warned("[Backpack]"));
}

// --- TakeItem and ClearSlots ---

TEST_F(BackpackTest, TakeItemReturnsItemsLastInFirstOutFreeingExactlyTheirCells) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    Item& a = MakeItem(scene(), {2, 1, 1});  // cells 0, 1
    Item& b = MakeItem(scene(), {1, 1, 1});  // cell 2
    Item& c = MakeItem(scene(), {1, 2, 1});  // cells 3, 53
    for (Item* item : {&a, &b, &c}) backpack.AddItem(*item);
    ASSERT_EQ(TakenCells(backpack), (std::vector<int>{0, 1, 2, 3, 53}));

    // The rows depend on one another, as each take changes the grid for the next. The first frees
    // 3 and 53, the tall item's two layers, and leaves 0 to 2 alone.
    const struct {
        const Item* expected;
        std::vector<int> stillTaken;
    } takes[] = {{&c, {0, 1, 2}}, {&b, {0, 1}}, {&a, {}}};
    for (const auto& take : takes) {
        EXPECT_EQ(backpack.TakeItem(), take.expected);
        EXPECT_EQ(TakenCells(backpack), take.stillTaken);
    }
    EXPECT_TRUE(backpack.items.empty());
    // An empty backpack answers with null and a warning, so callers have to check the result.
    EXPECT_EQ(backpack.TakeItem(), nullptr);
    EXPECT_TRUE(Warned("[Backpack]"));
}

TEST_F(BackpackTest, CellsFreedByTakeItemAreUsedAgain) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    backpack.AddItem(MakeItem(scene(), {1, 1, 1}));
    backpack.AddItem(MakeItem(scene(), {3, 1, 1}));  // cells 1 ... 3
    backpack.TakeItem();
    Item& next = MakeItem(scene(), {4, 1, 1});
    backpack.AddItem(next);
    // Cell 0 is still held, so the four-wide item starts at 1. Had cells 1 to 3 stayed taken, it
    // would have gone to the next row, at cell 5.
    EXPECT_EQ(next.slots, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BackpackTest, ClearSlotsDestroysEveryStoredItemAtOnceAndFreesEveryCell) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    // Handles can still be asked whether their object is alive after ClearSlots, when plain Item
    // references would dangle.
    std::vector<platform::Handle<platform::GameObject>> objects;
    for (const Size size : {Size{2, 1, 1}, Size{1, 3, 1}, Size{5, 1, 2}}) {
        Item& item = MakeItem(scene(), size);
        backpack.AddItem(item);
        objects.emplace_back(&item.gameObject());
    }
    backpack.ClearSlots();
    // At once: no frame has ended since.
    for (const auto& object : objects) EXPECT_FALSE(object.Alive());
    EXPECT_TRUE(backpack.items.empty());
    EXPECT_TRUE(TakenCells(backpack).empty());
    // Landing in cell 0 again shows that the cells are usable, not merely marked free.
    Item& next = MakeItem(scene(), {1, 1, 1});
    backpack.AddItem(next);
    EXPECT_EQ(next.slots, std::vector<int>{0});
}

// --- the instance ---

TEST_F(BackpackTest, TheInstanceIsTheScenesBackpackAndReadsAsNoneOnceItIsDestroyed) {
    Loaded loaded = LoadBackpack();
    EXPECT_EQ(Backpack::instance.Get(), loaded.backpack.Get());
    scene().Destroy(loaded.backpack->gameObject());
    // Lets the destruction go through before the instance is read.
    Frames(1, Step);
    EXPECT_EQ(Backpack::instance.Get(), nullptr);
}

// --- goods taken by the player ---

TEST_F(BackpackTest, OnlyTheTouchOfThePlayersBodyTakesAGood) {
    Loaded loaded = LoadBackpack();
    platform::GameObject& crate = scene().CreateObject("Crate");
    platform::GameObject& player = loaded.store.player->gameObject();
    platform::Rigidbody* const body = loaded.store.player->rb.Get();
    platform::GameObject& cart = loaded.store.cart->gameObject();
    // The rigidbody decides, not the touching object: the cart counts because its collision
    // reports the player's body, while the crate reports none.
    const struct {
        const char* name;
        platform::GameObject* other;
        platform::Rigidbody* rigidbody;
        bool taken;
    } cases[] = {
        {"the player's own collider", &player, body, true},
        {"the cart's collider on the player's body", &cart, body, true},
        {"a body without a player", &crate, nullptr, false},
    };
    for (const auto& c : cases) {
        Item& item = MakeItem(scene(), {1, 1, 1});
        platform::Collision collision;
        collision.gameObject = c.other;
        collision.rigidbody = c.rigidbody;
        item.OnCollisionEnter(collision);
        EXPECT_EQ(!item.IsAlive, c.taken) << c.name;
        EXPECT_EQ(item.myItem.Alive(), c.taken) << c.name;
    }
    // All three cases share one scene, so the two accepted goods add up here.
    EXPECT_EQ(loaded.backpack->items.size(), 2u);
}

TEST_F(BackpackTest, AGoodTouchedTwiceIsTakenOnceAndStoresAHiddenCopy) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    Item& item = MakeItem(scene(), {1, 1, 1});
    platform::Collision collision;
    collision.gameObject = &loaded.store.player->gameObject();
    collision.rigidbody = loaded.store.player->rb.Get();

    item.OnCollisionEnter(collision);
    // The first touch already cleared IsAlive, so this one must not make another clone or take
    // another cell.
    item.OnCollisionEnter(collision);

    EXPECT_FALSE(item.IsAlive);
    EXPECT_EQ(ClonesNamed(scene(), "StoredCopy(Clone)"), 1u);
    ASSERT_EQ(backpack.items.size(), 1u);
    Item* const copy = item.myItem.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &item);
    EXPECT_EQ(backpack.items[0].Get(), copy);
    // The cell is reserved at the touch, but the copy stays hidden until the flying good arrives.
    EXPECT_FALSE(copy->gameObject().activeSelf());
    // The flight heads for the backpack as a whole; end separately holds the copy's position
    // within its cell.
    EXPECT_EQ(item.destination.Get(), &backpack.transform());
    ExpectNear(item.end, glm::vec3(-0.5f), "end");
    EXPECT_EQ(TakenCells(backpack), std::vector<int>{0});
}

TEST_F(BackpackTest, ATakenGoodFliesFiftyOneStepsThenItsCopyShowsInItsCell) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    const glm::vec3 start(3.0f, 0.0f, 3.0f);
    Item& item = MakeItem(scene(), {1, 1, 1}, start);
    // Height 2 t: checks the arc is read at the flight time in seconds.
    item.pickupTrajectory = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f);

    item.TakeToDestination();
    // The first step ran at once; after 24 more, t = 0.5.
    Frames(24, Step);
    // Half of the way from (3, 0, 3) to (0, 2, -1) is (1.5, 1, 1), and the curve adds 2 * 0.5 = 1
    // of height, giving (1.5, 2, 1).
    ExpectNear(item.transform().position(), start + (BackpackPosition - start) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f),
               "halfway", 1e-4f);
    // Fifty single-precision steps of 0.02 stay below 1: a 51st is drawn.
    Frames(26, Step);
    ASSERT_TRUE(item.gameObject().activeSelf());
    // By now 51 steps have run, about 1.02 seconds, yet the good must be at the backpack with
    // height 2, not past it.
    ExpectNear(item.transform().position(), BackpackPosition + glm::vec3(0.0f, 2.0f, 0.0f), "at the backpack", 1e-3f);
    Frames(1, Step);
    // The swap comes one frame after the last drawn step: the good is hidden and its copy appears.
    EXPECT_FALSE(item.gameObject().activeSelf());
    Item* const copy = item.myItem.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().parent(), backpack.itemPivots[0].Get());
    ExpectNear(copy->transform().localPosition(), glm::vec3(-0.5f), "copy in its cell");
}

TEST_F(BackpackTest, AGoodWhoseCopySitsAtTheCellOriginStillFliesAndIsReplaced) {
    Loaded loaded = LoadBackpack();
    Item& item = MakeItem(scene(), {2, 2, 2});
    item.TakeToDestination();
    // Zero is a proper end position here, although a good without room has the same one. The
    // flight must therefore not use end to decide whether the good was stored.
    ExpectNear(item.end, glm::vec3(0.0f), "end");
    ASSERT_NE(item.transform().position(), glm::vec3(3.0f, 0.0f, 3.0f));  // on its way
    // The same 24 + 26 + 1 frames as a flight followed step by step, the first step having run
    // inside TakeToDestination.
    Frames(51, Step);
    EXPECT_FALSE(item.gameObject().activeSelf());
    ASSERT_TRUE(item.myItem.Alive());
    EXPECT_TRUE(item.myItem->gameObject().activeSelf());
}

TEST_F(BackpackTest, AGoodWithoutRoomIsUsedUpButNotStoredAndStaysWhereItIs) {
    // Limits of 1 shrink the grid to a single cell, so one unit item fills it.
    Loaded loaded = LoadBackpack([](platform::Scene&, Backpack& backpack) {
        backpack.max_X = 1;
        backpack.max_Y = 1;
        backpack.max_Z = 1;
    });
    Backpack& backpack = *loaded.backpack;
    ASSERT_EQ(backpack.slots.size(), 1u);
    backpack.AddItem(MakeItem(scene(), {1, 1, 1}));
    const glm::vec3 start(3.0f, 0.0f, 3.0f);
    Item& item = MakeItem(scene(), {1, 1, 1}, start);

    item.TakeToDestination();
    // Longer than a full flight of 51 frames, so a good still in place has not merely been caught
    // before landing.
    Frames(60, Step);

    EXPECT_FALSE(item.IsAlive);
    ExpectNear(item.end, glm::vec3(0.0f), "end");
    EXPECT_TRUE(item.gameObject().activeSelf());
    ExpectNear(item.transform().position(), start, "resting");
    // The copy is cloned before room is looked for, so it exists but stays hidden and outside the
    // backpack.
    ASSERT_TRUE(item.myItem.Alive());
    EXPECT_FALSE(item.myItem->gameObject().activeSelf());
    EXPECT_FALSE(Stored(backpack, *item.myItem));
    EXPECT_EQ(backpack.items.size(), 1u);
    // Used up: a second touch does not try again.
    item.TakeToDestination();
    // Still one clone: a used-up good must not leave another hidden copy behind each time it is
    // touched.
    EXPECT_EQ(ClonesNamed(scene(), "StoredCopy(Clone)"), 1u);
}

TEST_F(BackpackTest, AGoodThatCannotBeStoredWarnsAndStaysAlive) {
    const struct {
        const char* name;
        bool withBackpack;
        bool withCube;
        bool cubeHasItem;
    } cases[] = {
        {"no backpack in the scene", false, true, true},
        {"no cube template", true, false, true},
        {"a cube without an Item", true, true, false},
    };
    for (const auto& c : cases) {
        LoadBackpack({}, c.withBackpack);
        Item& item = MakeItem(scene(), {1, 1, 1});
        if (!c.withCube) item.cube = nullptr;
        if (!c.cubeHasItem) item.cube = &platform::Templates::Create("Bare");
        // Counted after the setup, so exactly one new warning has to come from the attempt itself,
        // and the two frames after it must add no more.
        const std::size_t warningsBefore = Warnings().size();

        item.TakeToDestination();
        Frames(2, Step);

        EXPECT_TRUE(item.IsAlive) << c.name;
        EXPECT_FALSE(item.myItem.Alive()) << c.name;
        EXPECT_EQ(Warnings().size(), warningsBefore + 1) << c.name;
        EXPECT_TRUE(Warned("[Item]")) << c.name;
        // A cube without an Item must not leave a stray clone in the scene.
        EXPECT_EQ(ClonesNamed(scene(), "Bare(Clone)"), 0u) << c.name;
    }
}

// --- the player's trigger ---

TEST_F(BackpackTest, ThePlayersTriggerHandsTheGoodItselfToTheBackpack) {
    Loaded loaded = LoadBackpack();
    Item& item = MakeItem(scene(), {1, 1, 1});
    auto& collider = item.gameObject().AddComponent<platform::SphereCollider>();
    collider.SetIsTrigger(true);

    loaded.store.player->OnTriggerEnter(collider);
    // A collider without an Item is none of the backpack's business.
    loaded.store.player->OnTriggerEnter(*loaded.store.cartCollider);

    // The trigger route stores the good itself: no clone is made, and IsAlive stays true because
    // TakeToDestination is not involved.
    ASSERT_EQ(loaded.backpack->items.size(), 1u);
    EXPECT_EQ(loaded.backpack->items[0].Get(), &item);
    EXPECT_EQ(item.transform().parent(), loaded.backpack->itemPivots[0].Get());
    EXPECT_TRUE(item.IsAlive);
    EXPECT_EQ(ClonesNamed(scene(), "StoredCopy(Clone)"), 0u);
}

TEST_F(BackpackTest, WithoutABackpackThePlayersTriggerIgnoresGoodsSilently) {
    Loaded loaded = LoadBackpack({}, false);
    Item& item = MakeItem(scene(), {1, 1, 1});
    auto& collider = item.gameObject().AddComponent<platform::SphereCollider>();
    collider.SetIsTrigger(true);
    loaded.store.player->OnTriggerEnter(collider);
    Frames(10, Step);
    EXPECT_TRUE(item.slots.empty());
    EXPECT_EQ(item.transform().parent(), nullptr);
    // Unlike TakeToDestination, which warns when there is no backpack, the trigger route must stay
    // quiet, as a store without one is a valid setup.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(BackpackTest, DrivingIntoAGoodStoresItThroughThePhysics) {
    const struct {
        const char* name;
        bool trigger;
    } cases[] = {
        // The player's body entering the good's trigger hands the good itself over.
        {"a trigger good", true},
        // Bumping into a solid good takes it: its copy is stored.
        {"a solid good", false},
    };
    for (const auto& c : cases) {
        Loaded loaded = LoadBackpack();
        // Placed straight ahead along z, where pushing the stick forward drives the player.
        Item& item = MakeItem(scene(), {1, 1, 1}, glm::vec3(0.0f, 0.0f, 3.0f));
        item.gameObject().AddComponent<platform::SphereCollider>().SetIsTrigger(c.trigger);
        platform::Input::QueueStick(glm::vec2(0.0f, 1.0f));
        // Stops as soon as something is stored and gives up after 40 frames, 0.8 seconds, so a
        // missed contact fails the check below instead of looping forever.
        for (int i = 0; i < 40 && loaded.backpack->items.empty(); ++i) Frames(1, Step);
        platform::Input::QueueStick(glm::vec2(0.0f, 0.0f));

        ASSERT_EQ(loaded.backpack->items.size(), 1u) << c.name;
        // Picked only after the loop, because myItem is not set until a solid good has been
        // touched.
        const Item* const expected = c.trigger ? &item : item.myItem.Get();
        EXPECT_EQ(loaded.backpack->items[0].Get(), expected) << c.name;
        EXPECT_EQ(item.IsAlive, c.trigger) << c.name;
    }
}

// --- the test keys ---

TEST_F(BackpackTest, LetterKeysAreDownOnlyInTheFrameAfterTheyWereQueuedApartFromBack) {
    LoadBackpack();
    platform::Input::QueueKeyDown(platform::Key::A);
    platform::Input::QueueKeyDown(platform::Key::Back);
    // A queued key becomes visible with the next frame and is gone after the one that follows, so
    // code polling GetKeyDown sees one press once.
    Frames(1, Step);
    EXPECT_TRUE(platform::Input::GetKeyDown(platform::Key::A));
    EXPECT_TRUE(platform::Input::GetKeyDown(platform::Key::Back));
    for (const platform::Key other :
         {platform::Key::C, platform::Key::D, platform::Key::S, platform::Key::T, platform::Key::W}) {
        EXPECT_FALSE(platform::Input::GetKeyDown(other));
    }
    Frames(1, Step);
    EXPECT_FALSE(platform::Input::GetKeyDown(platform::Key::A));
    EXPECT_FALSE(platform::Input::GetKeyDown(platform::Key::Back));
}

TEST_F(BackpackTest, EachLetterKeyDropsItsOwnTestItemUnderTuIntoTheBackpack) {
    platform::Handle<platform::Transform> tu;
    Loaded loaded = LoadBackpack([&tu](platform::Scene& scene, Backpack& backpack) {
        platform::GameObject& holder = scene.CreateObject("TestItems");
        holder.transform().SetPosition(glm::vec3(-3.0f, 0.0f, 2.0f));
        backpack.tu = &holder.transform();
        tu = &holder.transform();
        // Pointers to the four fields let the loop fill them by width, with width 1 going to item1
        // and so on.
        platform::Handle<platform::GameObject>* const fields[] = {&backpack.item1, &backpack.item2, &backpack.item3,
                                                                  &backpack.item4};
        for (int width = 1; width <= 4; ++width) {
            platform::GameObject& original = platform::Templates::Create("TestItem" + std::to_string(width));
            auto& item = original.AddComponent<Item>(width, 1, 1);
            // The cube matches the original's width, so the stored copy can be recognised by its
            // x.
            item.cube = &CopyTemplate({width, 1, 1});
            *fields[width - 1] = &original;
        }
    });
    Backpack& backpack = *loaded.backpack;
    const struct {
        platform::Key key;
        int width;
    } keys[] = {{platform::Key::A, 1}, {platform::Key::D, 2}, {platform::Key::W, 3}, {platform::Key::S, 4}};
    std::size_t expected = 0;
    for (const auto& k : keys) {
        platform::Input::QueueKeyDown(k.key);
        // Running extra frames would expose a key that drops an item in more than one of them.
        Frames(3, Step);  // a key counts in one frame only
        ++expected;
        ASSERT_EQ(backpack.items.size(), expected) << k.width;
        EXPECT_EQ(backpack.items.back()->x, k.width);
        // The dropped clone stays under tu. Storing moves an item under a pivot, so what the
        // backpack holds is the copy made from its cube.
        ASSERT_EQ(tu->childCount(), expected);
        EXPECT_EQ(tu->GetChild(expected - 1)->gameObject().name(), "TestItem" + std::to_string(k.width) + "(Clone)");
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(BackpackTest, TThrowsTheLastItemAwayCClearsAndTOnAnEmptyBackpackDoesNothing) {
    Loaded loaded = LoadBackpack();
    Backpack& backpack = *loaded.backpack;
    Item& first = MakeItem(scene(), {2, 1, 1});
    Item& last = MakeItem(scene(), {1, 1, 1});
    backpack.AddItem(first);
    backpack.AddItem(last);
    // Taken before any key is pressed, since the Item references must not be used once their
    // objects are destroyed.
    const platform::Handle<platform::GameObject> firstObject(&first.gameObject());
    const platform::Handle<platform::GameObject> lastObject(&last.gameObject());

    platform::Input::QueueKeyDown(platform::Key::T);
    Frames(1, Step);
    EXPECT_FALSE(lastObject.Alive());
    EXPECT_TRUE(firstObject.Alive());
    EXPECT_EQ(TakenCells(backpack), (std::vector<int>{0, 1}));

    platform::Input::QueueKeyDown(platform::Key::C);
    Frames(1, Step);
    EXPECT_FALSE(firstObject.Alive());
    EXPECT_TRUE(backpack.items.empty());
    EXPECT_TRUE(TakenCells(backpack).empty());

    // TakeItem warns when called on an empty backpack, but the T key must do nothing at all there:
    // no object appears or goes, and no warning is logged.
    const std::size_t objectsBefore = scene().objects().size();
    platform::Input::QueueKeyDown(platform::Key::T);
    Frames(1, Step);
    EXPECT_EQ(scene().objects().size(), objectsBefore);
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
}  // namespace sr::gameplay_test
