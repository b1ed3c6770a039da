/*
 * Checks the helpers of ExtensionMethods group by group: powers of two, rounding, ranges, texts,
 * flag enumerations, lists, dictionaries and camera bounds. Most tests are tables of inputs and
 * expected results that lean on the edges, such as empty input, ties, overflow, or a list passed
 * to itself. The random generator and the screen size are shared state, so the tests that change
 * them set them again afterwards. Only the camera test needs a scene and therefore the engine
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <list>
#include <map>
#include <ranges>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/core/ExtensionMethods.h"
#include "foundation/events/LevelResult.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sr {

// A flags enumeration written by hand, with its member list.
enum class Access : int { None = 0, Read = 1, Write = 2, ReadWrite = 3, Execute = 4, Unset = -1 };
// The unnamed parameter carries only the type, so that an overload can be chosen by enumeration.
// The list has to be kept in step with the enumerators above, and its order is the order in which
// GetFlags returns them.
constexpr std::array<Access, 6> EnumMemberValues(Access) {
    return {Access::None, Access::Read, Access::Write, Access::ReadWrite, Access::Execute, Access::Unset};
}

namespace {

using X = ExtensionMethods;

// Values of 1 and below give 1 in both directions. The cases around 2^25 are there because a float
// has 24 significant bits and cannot tell 2^25 - 1 or 2^25 + 1 from 2^25.
TEST(ExtensionMethodsPowers, ComeFromTheBitsAndHoldWhereAFloatLogarithmSlips) {
    const std::pair<int, int> ceil[] = {
        {INT_MIN, 1}, {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {9, 16},
        {1 << 25, 1 << 25},              // 2^25 - 1 rounds up to 2^25 as a float
        {(1 << 25) + 1, 1 << 26},        {1 << 30, 1 << 30},
    };
    for (const auto& [value, expected] : ceil) EXPECT_EQ(X::CeilPower2(value), expected) << value;
    // 2^30 is the largest power of two an int holds, so rounding up anything above it throws.
    // Rounding down has no such limit: INT_MAX gives 2^30.
    EXPECT_THROW(X::CeilPower2((1 << 30) + 1), std::overflow_error);
    EXPECT_THROW(X::CeilPower2(INT_MAX), std::overflow_error);

    const std::pair<int, int> floor[] = {
        {INT_MIN, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 4}, {8, 8},
        {(1 << 25) - 1, 1 << 24},        // as a float this is 2^25
        {INT_MAX, 1 << 30},
    };
    for (const auto& [value, expected] : floor) EXPECT_EQ(X::FloorPower2(value), expected) << value;
}

TEST(ExtensionMethodsNumbers, WholeNumbersFromFloatsRoundHalvesToEvenAndRefuseWhatNoIntHolds) {
    struct Case {
        float value;
        int round, ceil, floor;
    };
    // The halves show the rule: 2.5 goes to 2 and 3.5 to 4, the even neighbour each time.
    // 0.49999997f is the largest float below 0.5, and adding 0.5 to it already rounds to 1.
    const Case cases[] = {
        {2.5f, 2, 3, 2},      {3.5f, 4, 4, 3},   {-2.5f, -2, -2, -3},     {-0.5f, 0, 0, -1},
        {0.49999997f, 0, 1, 0},  // floor(x + 0.5) gives 1 here
        {1.2f, 1, 2, 1},      {-1.7f, -2, -1, -2}, {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(X::CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(X::FloorToInt(c.value), c.floor) << c.value;
    }
    // 2147483648 is 2^31, one more than INT_MAX, and -2147483904 is the next float below INT_MIN.
    // INT_MIN itself is a float and is accepted in the table above.
    for (const float bad : {std::nanf(""), 2147483648.0f, -2147483904.0f, INFINITY, -INFINITY}) {
        EXPECT_THROW(X::RoundToInt(bad), std::out_of_range) << bad;
        EXPECT_THROW(X::CeilToInt(bad), std::out_of_range) << bad;
        EXPECT_THROW(X::FloorToInt(bad), std::out_of_range) << bad;
    }
    // 0.625 is exact in binary, so this is a true half: 62.5 hundredths go to the even 62.
    EXPECT_EQ(X::Round2dec(0.625f), 0.62f);
}

TEST(ExtensionMethodsNumbers, RangesIncludeBothBoundsAndBoolsReadSigns) {
    EXPECT_TRUE(X::IsInRange(5, 5, 5));
    EXPECT_TRUE(X::IsInRange(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(X::IsInRange(6, 5, 5));
    EXPECT_FALSE(X::IsInRange(-0.1f, 0.0f, 1.0f));
    EXPECT_FALSE(X::IsInRange(3, 5, 1));  // an inverted range holds nothing

    // The second argument decides what a negative number means; in these cases zero stays false
    // and a positive number true whatever it is.
    EXPECT_TRUE(X::ToBool(-3, true));
    EXPECT_FALSE(X::ToBool(-3, false));
    EXPECT_FALSE(X::ToBool(0, true));
    EXPECT_TRUE(X::ToBool(7, false));
    EXPECT_EQ(X::ToInt(true), 1);
    EXPECT_EQ(X::ToInt(false), 0);
}

// Empty lines go first, then the count applies to what is left: the second case becomes a, b, c
// and loses a. The rest is joined without a final line feed. A negative count removes no line but
// still drops the empty ones.
TEST(ExtensionMethodsTexts, RemoveFirstLinesDropsEmptyLinesBeforeCounting) {
    struct Case {
        const char* text;
        int remove;
        const char* expected;
    };
    const Case cases[] = {
        {"a\nb\nc", 1, "b\nc"},
        {"\n\na\n\nb\n\nc\n", 1, "b\nc"},
        {"a\nb", 0, "a\nb"},
        {"a\n\nb", -2, "a\nb"},
        {"a\nb", 2, ""},
        {"a\nb", 5, ""},
        {"", 1, ""},
        {"only", 0, "only"},
        {"a\r\nb\r\n", 0, "a\r\nb\r"},  // the line separator is a line feed alone
    };
    for (const Case& c : cases) EXPECT_EQ(X::RemoveFirstLines(c.text, c.remove), c.expected) << c.text << " / " << c.remove;
}

// A member belongs to a value when all its bits are set in it. ReadWrite is 3, which contains 0,
// 1, 2 and 3 but not 4. Unset is -1, with all bits set, so it contains the other members too; the
// expected list without None leaves out Unset as well.
TEST(ExtensionMethodsEnumerations, FlagsAreTheMembersContainedAndNoneAlwaysQualifies) {
    EXPECT_EQ(X::GetFlags(Access::ReadWrite),
              (std::vector<Access>{Access::None, Access::Read, Access::Write, Access::ReadWrite}));
    EXPECT_EQ(X::GetFlagsWithoutNone(Access::ReadWrite),
              (std::vector<Access>{Access::Read, Access::Write, Access::ReadWrite}));
    EXPECT_EQ(X::GetFlags(Access::None), (std::vector<Access>{Access::None}));
    EXPECT_EQ(X::GetFlagsWithoutNone(Access::Unset),
              (std::vector<Access>{Access::Read, Access::Write, Access::ReadWrite, Access::Execute}));
    // An enumeration declared with SR_ENUM lists its members itself (0, 1, 2).
    EXPECT_EQ(X::GetFlags(LevelResult::Exited), (std::vector<LevelResult>{LevelResult::Failed, LevelResult::Exited}));
    EXPECT_EQ(X::IntValue(LevelResult::Exited), 2);
    EXPECT_EQ(X::IntValue(Access::Unset), -1);
}

TEST(ExtensionMethodsLists, RandomElementIsNoneForAnEmptyListAndReachesEveryElement) {
    // A fixed seed makes the counts below the same on every run.
    platform::Random::Seed(3);
    std::vector<int> empty;
    EXPECT_EQ(X::GetRandomElement(empty), nullptr);
    std::vector<int> four{10, 20, 30, 40};
    std::map<int, int> picked;
    for (int i = 0; i < 400; ++i) ++picked[*X::GetRandomElement(four)];
    EXPECT_EQ(picked.size(), 4u);
    // 400 draws over four elements average 100 each, so more than 60 leaves room for chance but
    // catches a strong bias.
    for (const auto& [value, times] : picked) EXPECT_GT(times, 60) << value;
    *X::GetRandomElement(four) = 0;  // the element itself, not a copy
    EXPECT_EQ(std::ranges::count(four, 0), 1);
    // The generator is shared, so it is seeded again to give later tests a known state.
    platform::Random::Seed(1);
}

TEST(ExtensionMethodsLists, InsertionsReturnTheSameListAndRefusePositionsOutsideIt) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(&X::AddAt(list, 1, 9), &list);
    EXPECT_EQ(list, (std::vector<int>{1, 9, 2, 3}));
    // The position may equal the size, which appends. With five elements afterwards, 6 is the
    // first position tried that is refused, and the refused calls leave the size at 5.
    X::AddAt(list, 4, 7);  // at the end
    EXPECT_EQ(list, (std::vector<int>{1, 9, 2, 3, 7}));
    EXPECT_THROW(X::AddAt(list, 6, 0), std::out_of_range);
    EXPECT_THROW(X::AddAt(list, -1, 0), std::out_of_range);
    EXPECT_EQ(list.size(), 5u);

    std::vector<int> pair{1, 2};
    // Inserting a vector's own range through its iterators is undefined, since the insertion moves
    // the elements being read, so this case needs the items copied first.
    EXPECT_EQ(&X::AddRangeAt(pair, 1, pair), &pair);  // the list into itself
    EXPECT_EQ(pair, (std::vector<int>{1, 1, 2, 2}));
    X::AddRangeAt(pair, 0, std::list<int>{8, 9});
    EXPECT_EQ(pair, (std::vector<int>{8, 9, 1, 1, 2, 2}));
    // The position is checked even when there is nothing to insert.
    EXPECT_THROW(X::AddRangeAt(pair, 7, std::vector<int>{}), std::out_of_range);
}

TEST(ExtensionMethodsLists, RemoveTakesOneOccurrenceOfEachItem) {
    std::vector<int> list{1, 2, 1, 3};
    // The first 1 and the 3 go, the second 1 stays, and the 4, which is not in the list, is
    // ignored.
    EXPECT_EQ(&X::Remove(list, std::vector<int>{1, 4, 3}), &list);
    EXPECT_EQ(list, (std::vector<int>{2, 1}));
    // The list is both source and target here; walking it while erasing from it would skip
    // elements.
    X::Remove(list, list);
    EXPECT_TRUE(list.empty());
}

TEST(ExtensionMethodsLists, ForEachVisitsInOrderWithIndexesAndReturnsTheSource) {
    std::vector<std::string> words{"a", "b", "c"};
    std::vector<std::string> seen;
    // The callback may take the index as a second argument, counted from 0, or the element alone
    // as below. The returned reference is the source itself, so calls can be chained.
    EXPECT_EQ(&X::ForEach(words, [&](const std::string& w, int i) { seen.push_back(w + std::to_string(i)); }), &words);
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "b1", "c2"}));
    X::ForEach(words, [](std::string& w) { w += "!"; });
    EXPECT_EQ(words, (std::vector<std::string>{"a!", "b!", "c!"}));
}

// The result is a view that asks for a key only as the walk reaches an element, which keysAsked
// makes visible: 0 after the call and 1 after begin().
TEST(ExtensionMethodsLists, DistinctByIsLazyKeepsFirstsInOrderAndStartsAfreshOnEachPass) {
    const std::vector<std::string> fruit{"apple", "avocado", "banana", "blueberry", "cherry", "apricot"};
    int keysAsked = 0;
    const auto distinct = X::DistinctBy(fruit, [&](const std::string& name) {
        ++keysAsked;
        return name.front();
    });
    EXPECT_EQ(keysAsked, 0);  // nothing is read before the walk
    auto it = distinct.begin();
    EXPECT_EQ(*it, "apple");
    EXPECT_EQ(keysAsked, 1);
    // Each pass must start with no keys seen; if they were kept from the first pass, the second
    // would find nothing.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> firsts;
        for (const std::string& name : distinct) firsts.push_back(name);
        EXPECT_EQ(firsts, (std::vector<std::string>{"apple", "banana", "cherry"})) << pass;
    }
    std::vector<std::string> two;
    // Leaving a walk early must be possible, and what was read so far stays correct.
    for (const std::string& name : distinct) {
        if (two.size() == 2) break;
        two.push_back(name);
    }
    EXPECT_EQ(two, (std::vector<std::string>{"apple", "banana"}));
    const std::vector<int> none;
    const auto nothing = X::DistinctBy(none, [](int v) { return v; });
    EXPECT_TRUE(nothing.begin() == nothing.end());
}

TEST(ExtensionMethodsLists, MinAndMaxObjectTakeTheFirstOnATieAndNoneFromNothing) {
    struct Shop {
        std::string name;
        int price;
    };
    // Prices 2 and 9 occur twice each, so the names show which of the tied elements was taken.
    std::vector<Shop> shops{{"b", 5}, {"a", 2}, {"c", 9}, {"d", 2}, {"e", 9}};
    // The key may be a pointer to a member or a callable, as the next line shows. The result is a
    // pointer, null for an empty list.
    EXPECT_EQ(X::MinObject(shops, &Shop::price)->name, "a");
    EXPECT_EQ(X::MaxObject(shops, [](const Shop& s) { return s.price; })->name, "c");
    std::vector<Shop> empty;
    EXPECT_EQ(X::MinObject(empty, &Shop::price), nullptr);
    EXPECT_EQ(X::MaxObject(empty, &Shop::price), nullptr);
}

TEST(ExtensionMethodsDictionaries, IncrementDefaultsCopiesSumsAndZips) {
    std::map<std::string, int> counts;
    // A missing key starts from zero, so the two calls give 0 + 2 + 3 = 5.
    X::Increment(counts, "a", 2);
    X::Increment(counts, "a", 3);
    EXPECT_EQ(counts.at("a"), 5);
    std::unordered_map<int, float> floats;
    X::Increment(floats, 1, 0.5f);
    EXPECT_EQ(floats.at(1), 0.5f);
    std::map<int, double> doubles{{1, 1.0}};
    X::Increment(doubles, 1, -2.5);
    EXPECT_EQ(doubles.at(1), -1.5);

    EXPECT_EQ(X::GetValueOrDefault(counts, "a", 9), 5);
    EXPECT_EQ(X::GetValueOrDefault(counts, "z", 9), 9);
    EXPECT_EQ(X::GetValueOrDefault(counts, "z"), 0);
    const std::map<std::string, std::string> names{{"k", "v"}};
    EXPECT_EQ(X::GetValueOrDefault(names, std::string("x"), std::string("none")), "none");
    EXPECT_FALSE(counts.contains("z"));  // asking adds nothing

    std::map<std::string, int> copy = X::ShallowCopy(counts);
    copy["a"] = 0;
    EXPECT_EQ(counts.at("a"), 5);

    std::map<std::string, int> sumTo{{"a", 1}, {"b", 2}};
    // Amounts of shared keys are added, b becoming 2 + 3 = 5, and keys found only in the source
    // are inserted.
    X::Sum(sumTo, std::map<std::string, int>{{"b", 3}, {"c", 4}});
    EXPECT_EQ(sumTo, (std::map<std::string, int>{{"a", 1}, {"b", 5}, {"c", 4}}));
    // Source and target are the same map, so each amount must be doubled exactly once.
    X::Sum(sumTo, sumTo);
    EXPECT_EQ(sumTo, (std::map<std::string, int>{{"a", 2}, {"b", 10}, {"c", 8}}));

    std::map<std::string, double> zipTo{{"a", 2.0}, {"keep", 7.0}};
    // For a key the target lacks, the function gets 0 as its first argument: b is 0 * 5 = 0. A key
    // found only in the target keeps its value.
    X::Zip(zipTo, std::map<std::string, double>{{"a", 3.0}, {"b", 5.0}}, [](double x, double y) { return x * y; });
    EXPECT_EQ(zipTo, (std::map<std::string, double>{{"a", 6.0}, {"b", 0.0}, {"keep", 7.0}}));
}

class OrthographicBoundsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved = platform::Device::Info().screenSize;
        Load([](platform::Scene&) {});
    }
    // The screen size outlives the test, so the saved one is put back before the base fixture is
    // torn down.
    void TearDown() override {
        platform::Device::SetScreenSize(saved);
        EngineFixture::TearDown();
    }
    glm::ivec2 saved{};
};

TEST_F(OrthographicBoundsTest, CoverTheViewAroundTheCameraAndRefuseAScreenWithoutHeight) {
    platform::Device::SetScreenSize({1080, 1920});
    platform::GameObject& object = scene().CreateObject("Camera");
    object.transform().SetPosition({2, 3, -10});
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    // Half the visible height, so the view is 8 units high and 8 * 1080 / 1920 = 4.5 units wide.
    camera.orthographicSize = 4;
    const Bounds bounds = X::GetOrthographicBounds(camera);
    EXPECT_EQ(bounds.center, glm::vec3(2, 3, -10));
    EXPECT_FLOAT_EQ(bounds.size().x, 8.0f * 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(bounds.size().y, 8.0f);
    EXPECT_FLOAT_EQ(bounds.extents.z, 100.0f);
    // The width depends on the ratio of width to height, which does not exist for a height of
    // zero.
    platform::Device::SetScreenSize({1080, 0});
    EXPECT_THROW(X::GetOrthographicBounds(camera), std::domain_error);
}

}  // namespace
}  // namespace sr
