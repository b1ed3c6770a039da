#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/Asset.h"
#include "platform/resources/AssetLoadContext.h"

namespace sr {

// The price list of one upgrade (type name "ShopData", in resources/Shop/).
// Entry k - 1 is the price of the purchase made at level k (from k to
// k + 1). The shop reads the entry of the current level even at the top
// level, so a list needs RequiredEntries entries. Asset file:
//   { "$type": "ShopData", "prices": [50, 80, ...] }
// A list that is missing, is not an array of whole non-negative numbers or
// has fewer than RequiredEntries entries is reported once (file and field)
// and replaced by DefaultPrices(), so a broken file never makes upgrades free
// or unreachable.
class ShopData final : public platform::Asset {
public:
    // The resources folder that holds the price lists.
    static constexpr std::string_view ResourcesFolder = "Shop";
    // One price for every level from 1 to the top level, 15.
    static constexpr int RequiredEntries = 15;

    std::vector<int> prices;

    ShopData() = default;
    ~ShopData() override;

    // The built-in list used in place of a broken one: RequiredEntries rising prices.
    static const std::vector<int>& DefaultPrices();

    // Whether `list` can serve as a price list (enough entries, none negative).
    static bool IsUsable(const std::vector<int>& list);

    // The price of the purchase made at `level`: prices[level - 1], with the
    // index kept inside the list (a stored level out of range reads the
    // nearest entry); DefaultPrices() stands in for an unusable list.
    int PriceAt(int level) const;
    // list[level - 1], the index kept inside `list` (a non-empty list).
    static int PriceIn(const std::vector<int>& list, int level);

private:
    static void Load(ShopData& data, const nlohmann::json& object, platform::AssetLoadContext& context);
    static const bool registered;
};

}  // namespace sr
