/*
 * Exercises two kinds of singleton and two random ranges under one fixture. Sfx is looked up in
 * the current scene and TestSetup among the assets under the resources root; both give null when
 * there is none and throw when there are two. The fixture touches process-wide state (log echo,
 * resource cache and root, random generator), so TearDown has to put it back. A test that writes
 * assets calls UseTempResources before Write, which places its files in the folder made there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/AssetSingleton.h"
#include "foundation/core/DesignSetup.h"
#include "foundation/core/FloatRange.h"
#include "foundation/core/IntRange.h"
#include "foundation/core/SceneSingleton.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/resources/AssetTypes.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sr {
namespace {
namespace fs = std::filesystem;

// An empty component is enough, since the tests need only its identity and its Instance() lookup.
class Sfx final : public platform::Cloneable<Sfx, SceneSingleton<Sfx>> {};

class TestSetup final : public AssetSingleton<TestSetup> {
public:
    int Value = 0;
};

// Registration is a side effect of initialising this constant, so the "$type" name is known before
// a test writes its first asset. Nothing reads the bool itself, hence maybe_unused.
[[maybe_unused]] const bool testSetupRegistered = platform::AssetTypes::Register<TestSetup>(
    "TestSingletonSetup", [](TestSetup& setup, const nlohmann::json& j, platform::AssetLoadContext& ctx) {
        setup.Value = ctx.Field(j, "Value", setup.Value);
    });

// Records warnings; leaves the engine, the cache, the resources root and the
// random generator as it found them.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the test body can replace the root through UseTempResources. The cleared
        // cache keeps assets loaded by earlier tests from answering in this one.
        previousRoot_ = platform::Resources::Root();
        platform::Resources::ClearCache();
        platform::Log::SetEcho(false, false);
        token_ = platform::Log::AddListener([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Warning) warnings_.emplace_back(text);
        });
    }
    void TearDown() override {
        // The engine goes down while the listener is still in place, and the listener goes before
        // the fixture whose vector it fills.
        platform::Engine::Shutdown();
        platform::Log::RemoveListener(token_);
        platform::Log::SetEcho(true, false);
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot_);
        // Seeding also replaces a fixed source that a test set with SetSource, so later draws vary
        // again.
        platform::Random::Seed(1);
        // Empty unless UseTempResources ran. With an error_code, remove_all reports a failed
        // removal without throwing, so a leftover folder does not fail the test.
        if (!tempRoot_.empty()) {
            std::error_code ignored;
            fs::remove_all(tempRoot_, ignored);
        }
    }

    // A scene 0 whose every load creates `count` active objects with an Sfx,
    // named "Sfx <load>.<index>".
    static void RegisterSfxScene(int count) {
        // Shared ownership, because the lambda is run by later loads, after this function has
        // returned. With count 2 the first load names its objects "Sfx 1.0" and "Sfx 1.1", and the
        // second starts at "Sfx 2.0".
        auto loads = std::make_shared<int>(0);
        platform::Engine::RegisterScene(0, [loads, count](platform::Scene& scene) {
            ++*loads;
            for (int i = 0; i < count; ++i) {
                scene.CreateObject("Sfx " + std::to_string(*loads) + "." + std::to_string(i)).AddComponent<Sfx>();
            }
        });
    }

    // A resources root of this test's own, in the temporary folder.
    void UseTempResources() {
        // The process id and the test name keep tests that run side by side apart. A folder left
        // behind under the same name is removed first, so old assets are not found.
        tempRoot_ = fs::temp_directory_path() /
                    ("storerun-singleton-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tempRoot_);
        fs::create_directories(tempRoot_);
        platform::Resources::SetRoot(tempRoot_);
    }
    void Write(const std::string& relative, std::string_view text) const {
        const fs::path file = tempRoot_ / relative;
        // Missing parent folders are made here, so a test can place an asset at any depth.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::vector<std::string> warnings_;

private:
    fs::path previousRoot_;
    fs::path tempRoot_;
    int token_ = 0;
};

TEST_F(SingletonTest, SceneSingletonFindsTheInstanceOfTheNewSceneAfterAReload) {
    RegisterSfxScene(1);
    platform::Engine::LoadSceneNow(0);
    Sfx* const first = Sfx::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Sfx 1.0");
    // A second call within the same scene gives the same object.
    EXPECT_EQ(Sfx::Instance(), first);
    const platform::Handle<Sfx> firstHandle(first);

    platform::Engine::LoadSceneNow(0);

    EXPECT_FALSE(firstHandle.Alive());
    Sfx* const second = Sfx::Instance();
    ASSERT_NE(second, nullptr);
    // The name tells the new object from the old one. Comparing the two pointers would not, since
    // a new object may be given the address of a destroyed one.
    EXPECT_EQ(second->gameObject().name(), "Sfx 2.0");
    EXPECT_EQ(second, platform::Scene::Current()->FindObjectOfType<Sfx>());
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsNone) {
    RegisterSfxScene(1);
    platform::Engine::LoadSceneNow(0);
    Sfx* const found = Sfx::Instance();
    ASSERT_NE(found, nullptr);

    // The instance was already found once, so this shows that an earlier answer is not handed out
    // after its object is destroyed.
    platform::Scene::Current()->DestroyImmediate(found->gameObject());

    EXPECT_EQ(Sfx::Instance(), nullptr);
    platform::Scene::Current()->CreateObject("Late").AddComponent<Sfx>();
    ASSERT_NE(Sfx::Instance(), nullptr);
    EXPECT_EQ(Sfx::Instance()->gameObject().name(), "Late");
}

TEST_F(SingletonTest, TwoInstancesFailEveryAccessAndInactiveOnesDoNotCount) {
    RegisterSfxScene(2);
    platform::Engine::LoadSceneNow(0);

    EXPECT_THROW(Sfx::Instance(), std::logic_error);
    // Asked twice, because the first failure must not leave one of the two remembered for the next
    // call.
    EXPECT_THROW(Sfx::Instance(), std::logic_error);

    // With one of the two inactive a single candidate remains, and the lookup works again after
    // having thrown.
    platform::Scene::Current()->Find("Sfx 1.0")->SetActive(false);
    ASSERT_NE(Sfx::Instance(), nullptr);
    EXPECT_EQ(Sfx::Instance()->gameObject().name(), "Sfx 1.1");
}

TEST_F(SingletonTest, SceneSingletonIsNoneWithoutAScene) {
    platform::Engine::Shutdown();
    EXPECT_EQ(Sfx::Instance(), nullptr);
}

TEST_F(SingletonTest, AssetSingletonLoadsTheOneAssetOnceAndKeepsIt) {
    UseTempResources();
    // The folder plays no part in the search, which goes by "$type". The asset's name comes from
    // the file name without its ending, here "Setup".
    Write("Somewhere/Deep/Setup.asset.json", R"({"$type": "TestSingletonSetup", "Value": 4})");

    TestSetup* const setup = TestSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Value, 4);
    EXPECT_EQ(setup->GetName(), "Setup");

    // Kept for the process: a second asset appearing later is never looked for.
    Write("Other/Setup2.asset.json", R"({"$type": "TestSingletonSetup", "Value": 5})");
    // A new search would meet two assets and throw, as the next test shows, so the same pointer
    // here means that no search was made.
    EXPECT_EQ(TestSetup::Instance(), setup);
}

TEST_F(SingletonTest, TwoAssetsOfTheSingletonTypeFailEveryAccess) {
    UseTempResources();
    Write("A/Setup.asset.json", R"({"$type": "TestSingletonSetup", "Value": 1})");
    Write("B/Setup.asset.json", R"({"$type": "TestSingletonSetup", "Value": 2})");

    EXPECT_THROW(TestSetup::Instance(), std::logic_error);
    EXPECT_THROW(TestSetup::Instance(), std::logic_error);
}

TEST_F(SingletonTest, AssetSingletonIsNoneWithoutAnAssetAndLooksAgainLater) {
    UseTempResources();
    // An asset of another type under the same root must not be taken for the setup.
    Write("A/Widget.asset.json", R"({"$type": "IntVariable", "Value": 1})");

    EXPECT_EQ(TestSetup::Instance(), nullptr);

    // A search that finds nothing is not remembered, so the asset written now is found at the next
    // access.
    Write("A/Setup.asset.json", R"({"$type": "TestSingletonSetup", "Value": 3})");
    ASSERT_NE(TestSetup::Instance(), nullptr);
    EXPECT_EQ(TestSetup::Instance()->Value, 3);
}

TEST_F(SingletonTest, TheAuthoredDesignSetupIsFoundOnceWithEveryVariable) {
    // Instance() throws when the type has two assets, so a duplicate is reported here, before the
    // setup is used.
    ASSERT_NO_THROW(DesignSetup::Instance());
    const DesignSetup* const setup = DesignSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(platform::Resources::LoadAll<DesignSetup>(DesignSetup::ResourcesFolder).size(), 1u);

    const StringVariable* const strings[] = {setup->FacebookUrl(),   setup->FacebookAppUrl(), setup->InstagramUrl(),
                                             setup->InstagramAppUrl(), setup->TwitterUrl(),   setup->TwitterAppUrl(),
                                             setup->PolicyUrl(),     setup->TermsUrl(),       setup->SupprotEmail()};
    for (const StringVariable* variable : strings) {
        ASSERT_NE(variable, nullptr);
        EXPECT_FALSE(variable->Value.empty()) << variable->GetName();
    }
    EXPECT_EQ(setup->PolicyUrl()->Value, "https://storerun.example/privacy");
    EXPECT_EQ(setup->SupprotEmail()->Value, "support@storerun.example");
    ASSERT_NE(setup->GetCurrencyValue(), nullptr);
    EXPECT_EQ(setup->GetCurrencyValue()->Value, 100);
    ASSERT_NE(setup->UnlockCost(), nullptr);
    EXPECT_EQ(setup->UnlockCost()->Value, 500);
    ASSERT_NE(setup->ScoreToCurrencyMultipier(), nullptr);
    // 1.0f has an exact float form and can be compared with plain equality. The curve values below
    // have none, so they are compared with EXPECT_FLOAT_EQ, which allows a few units of rounding.
    EXPECT_EQ(setup->ScoreToCurrencyMultipier()->Value, 1.0f);
    ASSERT_NE(setup->ScoreToRewardMultiplierCurve(), nullptr);
    const platform::Curve& curve = setup->ScoreToRewardMultiplierCurve()->Value;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.1304f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 0.055f);
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), 0.0208f);

    // The variables are the same objects the components reach on their own.
    EXPECT_EQ(setup->UnlockCost(), platform::Resources::Load<IntVariable>("DesignSetup/Variables/UnlockCost"));
    // Warnings about other assets are let through; only a text that mentions "DesignSetup/" fails
    // the test.
    for (const std::string& warning : warnings_) {
        EXPECT_EQ(warning.find("DesignSetup/"), std::string::npos) << warning;
    }
}

TEST_F(SingletonTest, IntRangeYieldsOnlyValuesBelowItsMax) {
    const IntRange range(3, 5);
    EXPECT_EQ(range.Min(), 3);
    EXPECT_EQ(range.Max(), 5);

    // A fixed seed makes the counts repeatable. Of 10000 draws about 5000 fall on each value, so a
    // limit of 4500 leaves wide room and still catches a lopsided draw.
    platform::Random::Seed(2024);
    int threes = 0;
    int fours = 0;
    for (int i = 0; i < 10000; ++i) {
        const int value = range.RandomValue();
        ASSERT_TRUE(value == 3 || value == 4) << value;
        (value == 3 ? threes : fours)++;
    }
    EXPECT_GT(threes, 4500);
    EXPECT_GT(fours, 4500);

    platform::Random::SetSource([] { return 0xFFFFFFFFu; });
    // Even the largest raw word must give Max - 1, here 4 and not 5.
    EXPECT_EQ(range.RandomValue(), 4);
    // With equal bounds no value lies below the max, and the bound itself is returned.
    EXPECT_EQ(IntRange(5, 5).RandomValue(), 5);
}

TEST_F(SingletonTest, FloatRangeCanYieldBothBounds) {
    const FloatRange range(3.0f, 5.0f);
    EXPECT_EQ(range.Min(), 3.0f);
    EXPECT_EQ(range.Max(), 5.0f);

    // The largest raw word is the top of the draw.
    platform::Random::SetSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(range.RandomValue(), 5.0f);
    platform::Random::SetSource([] { return 1u; });
    // A raw word of 1 lands on the lower bound itself, compared exactly.
    EXPECT_EQ(range.RandomValue(), 3.0f);

    // Seeding puts the generator back in place of the fixed source above; otherwise each draw
    // would be 3.0 and highest would never rise.
    platform::Random::Seed(99);
    // Each starts at the far bound, so the draws have to pull it across. Over a width of 2, about
    // 50 of the 10000 draws fall within 0.01 of each end, enough for the two limits below.
    float lowest = 5.0f;
    float highest = 3.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = range.RandomValue();
        ASSERT_GE(value, 3.0f);
        ASSERT_LE(value, 5.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 3.01f);
    EXPECT_GT(highest, 4.99f);
}

}  // namespace
}  // namespace sr
