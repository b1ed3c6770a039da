/*
 * Fills a DesignSetup from its JSON asset object. Static initialisation registers Load with
 * platform::AssetTypes under the type name, which ties the asset files to this class. Load then
 * asks the load context for one typed reference per field and stores the handles, which the
 * header's accessors read.
 */
#include "foundation/core/DesignSetup.h"

#include "platform/resources/AssetTypes.h"

namespace sr {

DesignSetup::~DesignSetup() = default;

void DesignSetup::Load(DesignSetup& setup, const nlohmann::json& object, platform::AssetLoadContext& context) {
    // The quoted key is what gets looked up in the asset's JSON, so a key respelled here must be
    // respelled in the asset file too, or the reference is no longer found.
    setup.facebookUrl = context.Reference<StringVariable>(object, "facebookUrl");
    setup.facebookAppUrl = context.Reference<StringVariable>(object, "facebookAppUrl");
    setup.instagramUrl = context.Reference<StringVariable>(object, "instagramUrl");
    setup.instagramAppUrl = context.Reference<StringVariable>(object, "instagramAppUrl");
    setup.twitterUrl = context.Reference<StringVariable>(object, "twitterUrl");
    setup.twitterAppUrl = context.Reference<StringVariable>(object, "twitterAppUrl");
    setup.policyUrl = context.Reference<StringVariable>(object, "policyUrl");
    setup.termsUrl = context.Reference<StringVariable>(object, "termsUrl");
    setup.supprotEmail = context.Reference<StringVariable>(object, "supprotEmail");
    setup.getCurrencyValue = context.Reference<IntVariable>(object, "getCurrencyValue");
    setup.unlockCost = context.Reference<IntVariable>(object, "unlockCost");
    setup.scoreToCurrencyMultipier = context.Reference<FloatVariable>(object, "scoreToCurrencyMultipier");
    setup.scoreToRewardMultiplierCurve = context.Reference<CurveVariable>(object, "scoreToRewardMultiplierCurve");
}

// A static member, so the registration may name the private loader.
const bool DesignSetup::registered = platform::AssetTypes::Register<DesignSetup>("DesignSetup", &DesignSetup::Load);

}  // namespace sr
