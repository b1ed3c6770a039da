/*
 * Turns an asset's JSON into a price list and answers what the purchase at a given level costs.
 * Load either accepts the whole list or swaps in the built-in one with a single warning. PriceAt
 * checks the list again on each query, because prices is a public field and starts empty on an
 * object that was never loaded.
 */
#include "gameplay/ShopData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/resources/AssetTypes.h"

namespace sr {

ShopData::~ShopData() = default;

const std::vector<int>& ShopData::DefaultPrices() {
    // Built on the first call and shared afterwards. It holds RequiredEntries values, so it passes
    // IsUsable itself.
    static const std::vector<int> prices = {100, 150, 225, 325, 450, 600, 800, 1050,
                                            1350, 1700, 2100, 2600, 3200, 3900, 4700};
    return prices;
}

bool ShopData::IsUsable(const std::vector<int>& list) {
    return static_cast<int>(list.size()) >= RequiredEntries &&
           std::none_of(list.begin(), list.end(), [](int price) { return price < 0; });
}

int ShopData::PriceAt(int level) const { return PriceIn(IsUsable(prices) ? prices : DefaultPrices(), level); }

int ShopData::PriceIn(const std::vector<int>& list, int level) {
    if (list.empty()) return DefaultPrices().front();
    // Level 4 reads entry 3, which is 325 in the built-in list; level 0 reads entry 0 (100) and
    // level 20 reads entry 14 (4700).
    const int last = static_cast<int>(list.size()) - 1;
    // Levels below 1 price as level 1, levels past the list as its top.
    return list[static_cast<std::size_t>(std::clamp(level, 1, last + 1) - 1)];
}

void ShopData::Load(ShopData& data, const nlohmann::json& object, platform::AssetLoadContext& context) {
    // Returning its result both reports the reason and ends the load, so the first problem found
    // is the one named.
    const auto useDefault = [&](const std::string& why) {
        context.Warn("prices", why + "; the built-in prices are used");
        data.prices = DefaultPrices();
    };
    const nlohmann::json* list = platform::AssetLoadContext::Member(object, "prices");
    if (list == nullptr) return useDefault("missing");
    if (!list->is_array()) return useDefault("expected an array of prices");

    // Entries gather here, and data.prices is replaced only after all of them have passed.
    std::vector<int> read;
    read.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        // Checked here rather than through the context, so that one broken
        // list gives one warning.
        if (!entry.is_number() || entry.get<double>() != std::floor(entry.get<double>())) {
            return useDefault("entry " + std::to_string(i) + " is not a whole number");
        }
        // The range is tested as a double, before the cast, since converting a value too large for
        // int is undefined.
        const double value = entry.get<double>();
        if (value < 0.0 || value > 2147483647.0) {
            return useDefault("entry " + std::to_string(i) + " (" + entry.dump() + ") is out of range");
        }
        read.push_back(static_cast<int>(value));
    }
    // Longer lists are kept whole.
    if (static_cast<int>(read.size()) < RequiredEntries) {
        return useDefault(std::to_string(read.size()) + " entries, at least " + std::to_string(RequiredEntries) +
                          " are needed (one for every level up to the top)");
    }
    data.prices = std::move(read);
}

// A static member, so the registration may name the private loader.
const bool ShopData::registered = platform::AssetTypes::Register<ShopData>("ShopData", &ShopData::Load);

}  // namespace sr
