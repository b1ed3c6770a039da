/*
 * Checks how the canvas groups above a UI element combine into one alpha, one interactable flag
 * and one ray cast flag. A table puts optional groups on two nested panels over a single image,
 * and a parameterised test reads the outcome by separate routes: the state computed from the
 * image, the search for the group that stops input, the draw list and a ray cast. Plain tests add
 * groups above the canvas, several on one object, and alphas out of range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using platform::CanvasGroup;
using platform::GameObject;

// Settings of one group; an absent one means no group on that object.
struct GroupSettings {
    // The defaults describe a group that changes nothing, so a case shows the effect of the fields
    // it sets. The helpers below fill the fields by position, so this order must match their
    // braces.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

// Groups on the outer panel and the inner panel above an image, and what the
// image must end up with.
struct GroupCase {
    std::string label;
    std::optional<GroupSettings> outer;
    std::optional<GroupSettings> inner;
    float alpha;
    bool interactable;
    bool hit;
    std::string notInteractableBecause;  // name of the group reported, or empty
};

// GoogleTest finds this overload by argument-dependent lookup to print a case, so it has to stay
// in the namespace of GroupCase.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.label; }

class CanvasGroupChainTest : public uitest::UiFixture, public ::testing::WithParamInterface<GroupCase> {
protected:
    // No settings means no component at all, which is a different case from a disabled group: that
    // one exists and must still count for nothing.
    static void Apply(GameObject& object, const std::optional<GroupSettings>& settings) {
        if (!settings) return;
        auto& group = object.AddComponent<CanvasGroup>();
        group.SetAlpha(settings->alpha);
        group.SetInteractable(settings->interactable);
        group.SetBlocksRaycasts(settings->blocksRaycasts);
        group.SetIgnoreParentGroups(settings->ignoreParentGroups);
        group.SetEnabled(settings->enabled);
    }
};

TEST_P(CanvasGroupChainTest, CombinesTheGroupsAboveAnElement) {
    const GroupCase& c = GetParam();
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    GameObject& outer = MakeStretched("outer", canvas);
    GameObject& inner = MakeStretched("inner", outer);
    GameObject& image = MakeElement("image", inner, {200, 200});
    image.AddComponent<platform::Image>();
    Apply(outer, c.outer);
    Apply(inner, c.inner);

    const CanvasGroup::State state = CanvasGroup::StateOf(image);
    EXPECT_NEAR(state.alpha, c.alpha, 1e-6f);
    EXPECT_EQ(state.interactable, c.interactable);
    const CanvasGroup* blocker = CanvasGroup::FindNotInteractable(image);
    EXPECT_EQ(blocker != nullptr ? std::string(blocker->GetName()) : std::string(), c.notInteractableBecause);

    // The draw list's one-pass walk agrees with the walk up the chain.
    const auto items = ui().DrawList();
    // Even at alpha 0 the image must stay in the draw list; the assert also guards the index
    // below.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].groups, state);

    // The image is the only graphic in the scene, so a non-empty result at the canvas centre means
    // that it was hit. That is why the flag below must equal the hit.
    const bool hit = !ui().RaycastAll({540.0f, 960.0f}).empty();
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(state.blocksRaycasts, c.hit);
}

GroupSettings Alpha(float a) { return {a, true, true, false, true}; }
GroupSettings NotInteractable() { return {1.0f, false, true, false, true}; }
GroupSettings PassThrough() { return {1.0f, true, false, false, true}; }
// Changes its own copy, so the helpers nest: Disabled(Ignoring(Alpha(1.0f))) yields a group with
// both switches changed.
GroupSettings Ignoring(GroupSettings settings) {
    settings.ignoreParentGroups = true;
    return settings;
}
GroupSettings Disabled(GroupSettings settings) {
    settings.enabled = false;
    return settings;
}

// Alphas 0.5 and 0.4 leave the image at 0.2; an inner group of 0.8 that ignores its parents keeps
// 0.8 instead of 0.4. Test names use the index because GoogleTest does not accept the spaces in
// the labels.
INSTANTIATE_TEST_SUITE_P(
    Chains, CanvasGroupChainTest,
    ::testing::Values(
        GroupCase{"no groups", std::nullopt, std::nullopt, 1.0f, true, true, ""},
        GroupCase{"alphas multiply", Alpha(0.5f), Alpha(0.4f), 0.2f, true, true, ""},
        GroupCase{"an invisible group is still hit", Alpha(0.0f), std::nullopt, 0.0f, true, true, ""},
        GroupCase{"outer not interactable", NotInteractable(), std::nullopt, 1.0f, false, true, "outer"},
        GroupCase{"inner not interactable", std::nullopt, NotInteractable(), 1.0f, false, true, "inner"},
        GroupCase{"the nearest group is named", NotInteractable(), NotInteractable(), 1.0f, false, true, "inner"},
        GroupCase{"outer lets ray casts through", PassThrough(), std::nullopt, 1.0f, true, false, ""},
        GroupCase{"inner ignores the outer's input switches", NotInteractable(), Ignoring(Alpha(1.0f)), 1.0f, true,
                  true, ""},
        GroupCase{"inner ignores the outer's ray cast switch", PassThrough(), Ignoring(Alpha(1.0f)), 1.0f, true, true,
                  ""},
        GroupCase{"inner ignores the outer's alpha", Alpha(0.5f), Ignoring(Alpha(0.8f)), 0.8f, true, true, ""},
        GroupCase{"an ignoring group still applies itself", std::nullopt, Ignoring(PassThrough()), 1.0f, true, false,
                  ""},
        GroupCase{"a disabled group counts for nothing", Disabled(NotInteractable()), Disabled(PassThrough()), 1.0f,
                  true, true, ""},
        GroupCase{"a disabled ignoring group does not end the chain", NotInteractable(),
                  Disabled(Ignoring(Alpha(1.0f))), 1.0f, false, true, "outer"}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return "case" + std::to_string(info.index); });

class CanvasGroupTest : public uitest::UiFixture {};

TEST_F(CanvasGroupTest, GroupsAboveTheCanvasCountAndSeveralOnOneObjectAllCount) {
    LoadEmpty();
    GameObject& holder = scene().CreateObject("holder");
    holder.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& canvas = MakeCanvas();
    canvas.transform().SetParent(&holder.transform());
    // Holder and canvas give 0.5 times 0.5, so 0.25. The second group on the canvas adds only its
    // switch, and both must show in the result.
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    GameObject& image = MakeElement("image", canvas, {100, 100});
    image.AddComponent<platform::Image>();

    const auto items = ui().DrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].groups.alpha, 0.25f, 1e-6f);
    EXPECT_FALSE(items[0].groups.interactable);
    EXPECT_EQ(items[0].groups, CanvasGroup::StateOf(image));
}

TEST_F(CanvasGroupTest, AlphaIsClampedToTheUnitRange) {
    LoadEmpty();
    auto& group = MakeCanvas().AddComponent<CanvasGroup>();
    group.SetAlpha(1.5f);
    EXPECT_EQ(group.alpha(), 1.0f);
    group.SetAlpha(-0.25f);
    EXPECT_EQ(group.alpha(), 0.0f);
}

}  // namespace
