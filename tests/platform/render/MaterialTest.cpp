/*
 * Checks a material's named properties, its keywords, copying, and blending between two materials.
 * Properties are set and read back by name, and the blending tests build on that: they fill a
 * start and an end material, call Lerp on a target and compare what the target then holds. The
 * target may itself be one of the inputs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace {

using platform::Material;

// Setting a float under a name that already holds a vector replaces nothing: both values are kept,
// and the getter decides which is read. SetColor without a name writes Material::MainColor.
// Reading an absent property yields zeros, so only HasColor and HasFloat can tell "absent" from
// "set to zero".
TEST(MaterialTest, ColoursAndVectorsAreOneKindOfPropertyAndFloatsAnother) {
    Material material("Checkout");
    material.SetVector("_StripesDirection", {1, 0, 0, 0});
    material.SetFloat("_StripesDirection", 7.0f);
    material.SetColor({0.5f, 0.25f, 1, 1});

    EXPECT_EQ(material.GetColor("_StripesDirection"), glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(material.GetFloat("_StripesDirection"), 7.0f);
    EXPECT_EQ(material.GetColor(Material::MainColor), glm::vec4(0.5f, 0.25f, 1, 1));

    EXPECT_FALSE(material.HasColor("_Emission"));
    EXPECT_EQ(material.GetColor("_Emission"), glm::vec4(0.0f));
    EXPECT_FALSE(material.HasFloat("_Glossiness"));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
}

// Enabling is not counted: VIGNETTE is switched on twice, yet one DisableKeyword turns it off. The
// list comes back sorted, with BLOOM first although it was enabled second.
TEST(MaterialTest, KeywordsSwitchOnAndOffIdempotently) {
    Material material("Post");
    material.EnableKeyword("VIGNETTE");
    material.EnableKeyword("BLOOM");
    material.EnableKeyword("VIGNETTE");
    material.DisableKeyword("GRAIN");  // never on: nothing happens
    EXPECT_EQ(material.enabledKeywords(), (std::vector<std::string>{"BLOOM", "VIGNETTE"}));

    material.DisableKeyword("VIGNETTE");
    EXPECT_FALSE(material.IsKeywordEnabled("VIGNETTE"));
    EXPECT_TRUE(material.IsKeywordEnabled("BLOOM"));
}

TEST(MaterialTest, ACopyIsIndependentOfItsOriginal) {
    Material original("Shelf");
    original.SetColor({1, 1, 1, 1});
    original.EnableKeyword("EMISSION");
    Material copy = original;
    copy.SetColor({0, 0, 0, 1});
    copy.DisableKeyword("EMISSION");
    EXPECT_EQ(original.color(), glm::vec4(1, 1, 1, 1));
    EXPECT_TRUE(original.IsKeywordEnabled("EMISSION"));
}

// One blend factor with the main colour and the _Glow value expected for it.
struct LerpCase {
    float t;
    glm::vec4 colour;
    float glow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LerpCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const LerpCase& c, std::ostream* out) { *out << "t = " << c.t; }

class MaterialLerpTest : public ::testing::TestWithParam<LerpCase> {};

// At t = 0.25 red rises from 0 to 0.25, blue falls from 1 to 0.75 and _Glow reaches 0.25 * 4 = 1.
// Factors outside 0 to 1 give the nearer end: -1 acts like 0 and 2 like 1.
TEST_P(MaterialLerpTest, BlendsEveryPropertyByTheClampedFactor) {
    Material start("Normal");
    start.SetColor({0, 0, 1, 1});
    start.SetFloat("_Glow", 0.0f);
    Material end("Red");
    end.SetColor({1, 0, 0, 1});
    end.SetFloat("_Glow", 4.0f);

    Material target("Renderer's own");
    // Neither input has this property, so the blend must leave it on the target; Lerp writes into
    // the target without emptying it first.
    target.SetFloat("_Untouched", 3.0f);
    target.Lerp(start, end, GetParam().t);

    const glm::vec4 colour = target.color();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], GetParam().colour[i], 1e-6f) << "component " << i;
    EXPECT_NEAR(target.GetFloat("_Glow"), GetParam().glow, 1e-6f);
    EXPECT_EQ(target.GetFloat("_Untouched"), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Factors, MaterialLerpTest,
                         ::testing::Values(LerpCase{0.0f, {0, 0, 1, 1}, 0.0f}, LerpCase{0.25f, {0.25f, 0, 0.75f, 1}, 1.0f},
                                           LerpCase{1.0f, {1, 0, 0, 1}, 4.0f}, LerpCase{-1.0f, {0, 0, 1, 1}, 0.0f},
                                           LerpCase{2.0f, {1, 0, 0, 1}, 4.0f}));

TEST(MaterialTest, LerpFromItselfClosesTheRemainingDifferenceStepByStep) {
    // The warning pulse blends a renderer's material with its aim, starting
    // from wherever the material is now.
    Material pulse("Pulse");
    pulse.SetColor({0, 0, 0, 1});
    Material aim("Red");
    aim.SetColor({1, 0, 0, 1});

    // The target is also the start, so each value has to be read before it is overwritten. Every
    // call covers half of what is left: red goes from 0 to 0.5, then by half of the remaining 0.5
    // to 0.75.
    pulse.Lerp(pulse, aim, 0.5f);
    EXPECT_FLOAT_EQ(pulse.color().r, 0.5f);
    pulse.Lerp(pulse, aim, 0.5f);
    EXPECT_FLOAT_EQ(pulse.color().r, 0.75f);
    EXPECT_FLOAT_EQ(pulse.color().a, 1.0f);
}

// A missing side does not count as zero. At t = 0.5 that would give 1 for _OnlyStart and half the
// vector for _OnlyEnd, whereas both arrive whole.
TEST(MaterialTest, APropertyOnlyOneSideHasIsTakenFromThatSide) {
    Material start("A");
    start.SetFloat("_OnlyStart", 2.0f);
    Material end("B");
    end.SetVector("_OnlyEnd", {0, 1, 0, 0});
    Material target("T");
    target.Lerp(start, end, 0.5f);
    EXPECT_EQ(target.GetFloat("_OnlyStart"), 2.0f);
    EXPECT_EQ(target.GetVector("_OnlyEnd"), glm::vec4(0, 1, 0, 0));
}

}  // namespace
