/*
 * Holds each event enum to a written list of its member names, in which the position is the
 * numeric value. ExpectMembers checks both directions, name from value and value from name, and
 * then values and texts outside the list. One test runs it for each enum, and the static_asserts
 * at the end show that the lookups also work at compile time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/events/AdResult.h"
#include "foundation/events/AdType.h"
#include "foundation/events/CollectibleType.h"
#include "foundation/events/LevelResult.h"
#include "foundation/events/PickupType.h"
#include "foundation/events/SwipeDirection.h"
#include "foundation/events/VibrationType.h"
#include "presentation/feedback/FeedbackEventType.h"

namespace sr {
namespace {

// Every member name of `E`, by value: stored prefs, designs and traces keep
// these values and names, so each is pinned here.
template <class E>
void ExpectMembers(const std::vector<std::string_view>& names, int count,
                   std::optional<E> (*parse)(std::string_view)) {
    // A fatal check, since the loop below uses values up to count as indexes into names.
    ASSERT_EQ(count, static_cast<int>(names.size()));
    // Besides pinning the width, a fixed underlying type makes the casts of count and -1 below
    // well defined, though no member has those values.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    for (int value = 0; value < count; ++value) {
        SCOPED_TRACE(names[value]);
        EXPECT_EQ(ToString(static_cast<E>(value)), names[value]);
        EXPECT_EQ(parse(names[value]), static_cast<E>(value));
    }
    EXPECT_EQ(ToString(static_cast<E>(count)), "") << "a value past the last member names none";
    EXPECT_EQ(ToString(static_cast<E>(-1)), "");
    EXPECT_EQ(parse(""), std::nullopt);
    // For LevelResult this asks for "Failed " with a trailing space, which must not be trimmed
    // into a match.
    EXPECT_EQ(parse(std::string(names[0]) + " "), std::nullopt) << "only an exact name matches";
}

TEST(NamedEnum, EveryEnumKeepsItsMembersValuesAndNames) {
    // Read by position: Failed is 0, Completed 1, Exited 2. A member put in the middle would shift
    // the values behind it, so the order matters as much as the spelling.
    ExpectMembers<LevelResult>({"Failed", "Completed", "Exited"}, LevelResultCount, &ParseLevelResult);
    ExpectMembers<AdResult>({"NoConnection", "NotReady", "Skipped", "Watched"}, AdResultCount, &ParseAdResult);
    ExpectMembers<AdType>({"Interstitial", "Rewarded"}, AdTypeCount, &ParseAdType);
    ExpectMembers<SwipeDirection>({"Left", "Right", "Up", "Down"}, SwipeDirectionCount, &ParseSwipeDirection);
    ExpectMembers<CollectibleType>({"None", "RewardProgress", "Currency"}, CollectibleTypeCount,
                                   &ParseCollectibleType);
    ExpectMembers<PickupType>({"SmallShelfItemPack", "ShelfItemPack", "FoodPack", "ClothPack", "Neckless", "Ring"},
                              PickupTypeCount, &ParsePickupType);
    ExpectMembers<VibrationType>({"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                  "HeavyImpact", "None"},
                                 VibrationTypeCount, &ParseVibrationType);
    ExpectMembers<FeedbackEventType>({"UiButtonClicked", "RewardClaim", "ItemCollected", "UpgradePurchased",
                                      "UpgradeFailed", "ItemReturned", "BoosterCollected", "ShopCleared", "LowEnergy",
                                      "NoEnergy", "ItemSold", "FullCapacity", "Confetti"},
                                     FeedbackEventTypeCount, &ParseFeedbackEventType);
}

// Names are constant expressions, as the hand-written tables were.
static_assert(ToString(LevelResult::Exited) == "Exited");
// Compiles only while ParsePickupType is constexpr, so a lookup that works at run time alone
// breaks the build here.
static_assert(ParsePickupType("Ring") == PickupType::Ring);
// Matching minds the case: "Rewarded" is a member of AdType, "rewarded" is not.
static_assert(!ParseAdType("rewarded").has_value());

}  // namespace
}  // namespace sr
