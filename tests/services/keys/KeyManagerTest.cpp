/*
 * Checks which key text the key types give on each platform, and how the two key assets are read
 * from a resources folder. The platform is a global device setting, so a shared base fixture saves
 * it before each test and restores it afterwards. Parameterised tests fill key objects by hand and
 * compare their result per platform. The asset tests either write a JSON file into a temporary
 * folder or switch to the project's own resources, then ask for the instance and look at its keys
 * and at the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Device.h"
#include "presentation/TempResources.h"
#include "services/keys/KeyManager.h"
#include "services/keys/KeystorePassSetup.h"
#include "services/keys/MobileKeyPair.h"
#include "services/keys/MobileKeyPairWithEnviro.h"
#include "services/keys/UniversalKey.h"
#include "services/keys/UniversalKeyWithEnviro.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using platform::RuntimePlatform;

// Runs with the platform set per test and puts the device's back afterwards.
class KeyPlatformTest : public ::testing::Test {
protected:
    // The platform is saved before a test can call RunOn. A derived fixture that overrides SetUp
    // or TearDown has to call these, or the platform it sets stays in force for the tests that
    // follow.
    void SetUp() override { saved_ = platform::Device::Info().platform; }
    void TearDown() override { platform::Device::Mutable().platform = saved_; }
    static void RunOn(RuntimePlatform runtime) { platform::Device::Mutable().platform = runtime; }

private:
    RuntimePlatform saved_ = RuntimePlatform::Desktop;
};

struct PlatformCase {
    const char* name;
    RuntimePlatform platform;
    // Result expected from a MobileKeyPair on this platform; an empty text means the platform has
    // no key there.
    const char* pairKey;
    // Result expected from a MobileKeyPairWithEnviro, which comes from its development pair.
    const char* enviroKey;
};

// WithParamInterface is added to the fixture instead of using TestWithParam, because
// KeyPlatformTest already derives from ::testing::Test and a second Test base would make the class
// ambiguous.
class KeySelection : public KeyPlatformTest, public ::testing::WithParamInterface<PlatformCase> {};

// Each field gets a text of its own, so a mixed-up platform or environment shows in the failed
// comparison. On Android the pair gives "android-unit" and the environment version "dev-android";
// on Desktop both give the empty text. The universal keys take no part in this choice and give the
// same result in all three runs.
TEST_P(KeySelection, PerPlatformKeysFollowThePhonePlatformAndAreEmptyElsewhere) {
    RunOn(GetParam().platform);
    MobileKeyPair pair;
    pair.androidKey = "android-unit";
    pair.iOSKey = "ios-unit";
    EXPECT_EQ(pair.Key(), GetParam().pairKey);

    MobileKeyPairWithEnviro enviro;
    enviro.prodAndroidKey = "prod-android";
    enviro.prodIOSKey = "prod-ios";
    enviro.devAndroidKey = "dev-android";
    enviro.devIOSKey = "dev-ios";
    EXPECT_EQ(enviro.Key(), GetParam().enviroKey);
    // The development pair is what the game runs with, on every platform.
    EXPECT_EQ(enviro.AndroidKey(), "dev-android");
    EXPECT_EQ(enviro.IOSKey(), "dev-ios");

    UniversalKey universal;
    universal.key = "same-everywhere";
    EXPECT_EQ(universal.Key(), "same-everywhere");
    UniversalKeyWithEnviro universalEnviro;
    universalEnviro.prodKey = "prod";
    universalEnviro.developKey = "develop";
    EXPECT_EQ(universalEnviro.Key(), "develop");
}

// The last argument names each run after its platform. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Platforms, KeySelection,
                         ::testing::Values(PlatformCase{"Desktop", RuntimePlatform::Desktop, "", ""},
                                           PlatformCase{"Android", RuntimePlatform::Android, "android-unit", "dev-android"},
                                           PlatformCase{"IPhone", RuntimePlatform::IPhone, "ios-unit", "dev-ios"}),
                         [](const ::testing::TestParamInfo<PlatformCase>& info) { return info.param.name; });

// The key asset as the game loads it, from a resources folder of the test's own.
class KeyManagerAssetTest : public KeyPlatformTest {
protected:
    // The echo is switched off because several tests provoke or look for warnings. The messages
    // still reach the LogCapture member, which is what the tests examine.
    void SetUp() override {
        KeyPlatformTest::SetUp();
        platform::Log::SetEcho(false, false);
    }
    // Undoes SetUp in reverse order: the echo comes back first, then the base restores the
    // platform.
    void TearDown() override {
        platform::Log::SetEcho(true, false);
        KeyPlatformTest::TearDown();
    }
    // Builds the stored form through the key type's own ToJson, so the tests depend on what it
    // writes and reads back, not on a layout spelled out here.
    static nlohmann::ordered_json Universal(const std::string& plain) { return UniversalKey{plain}.ToJson(); }
    // The order matters: the Android text comes first, then the iOS one, as in the fields of
    // MobileKeyPair.
    static nlohmann::ordered_json Pair(const std::string& android, const std::string& ios) {
        return MobileKeyPair{android, ios}.ToJson();
    }

    testsupport::LogCapture log;
    // A member of the fixture, so each test gets a folder of its own and sees no asset another
    // test has written.
    testsupport::TempResources resources;
};

// No two fields share a text, so a field read under another one's name would be noticed. The
// platform changes from iPhone to Android after the asset is loaded, and the same object then
// gives "rew-a" instead of "rew-i": the choice is made when Key() is called, not while loading.
TEST_F(KeyManagerAssetTest, EveryFieldIsReadFromTheAssetUnderItsOwnName) {
    nlohmann::ordered_json asset = {{"$type", "KeyManager"}};
    asset["localizationGameSheet"] = Universal("sheet");
    asset["flurry"] = Pair("flurry-a", "flurry-i");
    asset["appLovinSDK"] = Universal("sdk");
    asset["appLovinInterstitial"] = Pair("inter-a", "inter-i");
    asset["appLovinRewarded"] = Pair("rew-a", "rew-i");
    asset["appsFlyer"] = Universal("flyer");
    asset["appStoreAppId"] = Universal("id123");
    resources.Write("KeyManagement/KeyManager.asset.json", asset.dump());

    RunOn(RuntimePlatform::IPhone);
    const KeyManager* keys = KeyManager::Instance();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->LocalizationGameSheet().Key(), "sheet");
    EXPECT_EQ(keys->Flurry().Key(), "flurry-i");
    EXPECT_EQ(keys->AppLovinSDK().Key(), "sdk");
    EXPECT_EQ(keys->AppLovinInterstitial().Key(), "inter-i");
    EXPECT_EQ(keys->AppLovinRewarded().Key(), "rew-i");
    EXPECT_EQ(keys->AppsFlyer().Key(), "flyer");
    EXPECT_EQ(keys->AppStoreAppId().Key(), "id123");
    RunOn(RuntimePlatform::Android);
    EXPECT_EQ(keys->AppLovinRewarded().Key(), "rew-a");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Three cases in one asset: a good field is still read although another is bad, a field that is
// absent is empty without a word in the log, and one of the wrong type is empty with a single
// warning. The count of one proves the silence about the absent fields.
TEST_F(KeyManagerAssetTest, MissingFieldsReadEmptyAndAMalformedOneWarnsWithFileAndField) {
    nlohmann::ordered_json asset = {{"$type", "KeyManager"}};
    asset["appLovinSDK"] = Universal("sdk");
    asset["appLovinRewarded"] = "rew-a";  // a plain string where a key pair belongs
    resources.Write("KeyManagement/KeyManager.asset.json", asset.dump());

    RunOn(RuntimePlatform::Android);
    const KeyManager* keys = KeyManager::Instance();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->AppLovinSDK().Key(), "sdk");
    EXPECT_EQ(keys->AppLovinInterstitial().Key(), "");
    EXPECT_EQ(keys->AppLovinRewarded().Key(), "");
    // An ASSERT, because the next check indexes the first line and must not run on an empty list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("KeyManagement/KeyManager.asset.json: appLovinRewarded:"), std::string::npos)
        << log.lines[0];
}

// Uses the real asset, so no key text is written down here. The keys are read per platform into
// strings, checked to be present and different from one another, and then used as search texts in
// the raw file.
TEST_F(KeyManagerAssetTest, TheShippedKeysServeThePhonesOnlyAndStandScrambledInTheFile) {
    resources.UseProjectResources();
    const KeyManager* keys = KeyManager::Instance();
    ASSERT_NE(keys, nullptr);

    RunOn(RuntimePlatform::Android);
    const std::string sdk = keys->AppLovinSDK().Key();
    const std::string androidInterstitial = keys->AppLovinInterstitial().Key();
    const std::string androidRewarded = keys->AppLovinRewarded().Key();
    RunOn(RuntimePlatform::IPhone);
    const std::string iosInterstitial = keys->AppLovinInterstitial().Key();
    const std::string iosRewarded = keys->AppLovinRewarded().Key();
    for (const std::string& key : {sdk, androidInterstitial, androidRewarded, iosInterstitial, iosRewarded}) {
        EXPECT_FALSE(key.empty());
    }
    // These would fail if the two platforms, or the two kinds of advertisement on Android, had
    // been given the same key.
    EXPECT_NE(androidInterstitial, iosInterstitial);
    EXPECT_NE(androidRewarded, iosRewarded);
    EXPECT_NE(androidInterstitial, androidRewarded);

    RunOn(RuntimePlatform::Desktop);
    EXPECT_EQ(keys->AppLovinSDK().Key(), sdk) << "the SDK key is the same everywhere";
    EXPECT_EQ(keys->AppLovinInterstitial().Key(), "");
    EXPECT_EQ(keys->AppLovinRewarded().Key(), "");
    EXPECT_EQ(keys->Flurry().Key(), "");

    std::ifstream file(std::string(STORERUN_RESOURCES_DIR) + "/KeyManagement/KeyManager.asset.json");
    std::stringstream text;
    text << file.rdbuf();
    // A file that could not be opened would give an empty text, in which no key is found, and the
    // search below would pass without having looked at anything.
    ASSERT_FALSE(text.str().empty());
    for (const std::string& key : {sdk, androidInterstitial, iosRewarded}) {
        EXPECT_EQ(text.str().find(key), std::string::npos) << "a key stands in the file as plain text";
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Instance() gives null when its asset is absent and logs nothing, so callers have to check the
// pointer before using it.
TEST_F(KeyManagerAssetTest, TheSigningPasswordsAreNotShippedAndTheirAbsenceIsQuiet) {
    resources.UseProjectResources();
    EXPECT_EQ(KeystorePassSetup::Instance(), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The counterpart of the previous test: with the asset in its folder, the same call gives an
// object with both texts. No platform is set, as both are stored as universal keys.
TEST_F(KeyManagerAssetTest, SigningPasswordsAreReadWhenTheToolingProvidesTheAsset) {
    nlohmann::ordered_json asset = {{"$type", "KeystorePassSetup"}};
    asset["keystorePass"] = Universal("store-secret");
    asset["keyaliasPass"] = Universal("alias-secret");
    resources.Write("KeystorePassSetup/KeystorePassSetup.asset.json", asset.dump());
    const KeystorePassSetup* setup = KeystorePassSetup::Instance();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->KeystorePass().Key(), "store-secret");
    EXPECT_EQ(setup->KeyaliasPass().Key(), "alias-secret");
}

}  // namespace
}  // namespace sr
