#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/core/AssetSingleton.h"
#include "foundation/core/CurveVariable.h"
#include "foundation/core/FloatVariable.h"
#include "foundation/core/IntVariable.h"
#include "foundation/core/StringVariable.h"
#include "platform/core/Handle.h"
#include "platform/resources/AssetLoadContext.h"

namespace sr {

// The asset that gathers the game's design variables in one place for the
// designers (type name "DesignSetup", in resources/DesignSetup/). The game's
// components reference the same variable assets directly; the read-only
// accessors below serve tools and tests. Each field of the asset file is a
// reference "asset:<path>" named like the field.
class DesignSetup final : public AssetSingleton<DesignSetup> {
public:
    // The resources folder that holds the asset.
    static constexpr std::string_view ResourcesFolder = "DesignSetup";

    DesignSetup() = default;
    ~DesignSetup() override;

    // The referenced variables; null when the asset file leaves one out or it cannot be loaded.
    const StringVariable* FacebookUrl() const { return facebookUrl.Get(); }
    const StringVariable* FacebookAppUrl() const { return facebookAppUrl.Get(); }
    const StringVariable* InstagramUrl() const { return instagramUrl.Get(); }
    const StringVariable* InstagramAppUrl() const { return instagramAppUrl.Get(); }
    const StringVariable* TwitterUrl() const { return twitterUrl.Get(); }
    const StringVariable* TwitterAppUrl() const { return twitterAppUrl.Get(); }
    const StringVariable* PolicyUrl() const { return policyUrl.Get(); }
    const StringVariable* TermsUrl() const { return termsUrl.Get(); }
    const StringVariable* SupprotEmail() const { return supprotEmail.Get(); }
    const IntVariable* GetCurrencyValue() const { return getCurrencyValue.Get(); }
    const IntVariable* UnlockCost() const { return unlockCost.Get(); }
    const FloatVariable* ScoreToCurrencyMultipier() const { return scoreToCurrencyMultipier.Get(); }
    const CurveVariable* ScoreToRewardMultiplierCurve() const { return scoreToRewardMultiplierCurve.Get(); }

private:
    static void Load(DesignSetup& setup, const nlohmann::json& object, platform::AssetLoadContext& context);
    static const bool registered;

    platform::Handle<StringVariable> facebookUrl;
    platform::Handle<StringVariable> facebookAppUrl;
    platform::Handle<StringVariable> instagramUrl;
    platform::Handle<StringVariable> instagramAppUrl;
    platform::Handle<StringVariable> twitterUrl;
    platform::Handle<StringVariable> twitterAppUrl;
    platform::Handle<StringVariable> policyUrl;
    platform::Handle<StringVariable> termsUrl;
    platform::Handle<StringVariable> supprotEmail;
    platform::Handle<IntVariable> getCurrencyValue;
    platform::Handle<IntVariable> unlockCost;
    platform::Handle<FloatVariable> scoreToCurrencyMultipier;
    platform::Handle<CurveVariable> scoreToRewardMultiplierCurve;
};

}  // namespace sr
