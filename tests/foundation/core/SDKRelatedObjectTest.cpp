/*
 * Checks what SDKRelatedObject::Destroy does in two settings: on an object of a loaded scene,
 * where the object and its child are gone when the call returns, and on a template, where the
 * object stays and one warning is logged. Handles taken before the call tell afterwards whether
 * the objects still live. The fixture shuts the engine down after each test, before its template
 * scope ends.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

#include <string>
#include <vector>

#include "foundation/core/SDKRelatedObject.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sr {
namespace {

class SDKRelatedObjectTest : public ::testing::Test {
protected:
    testsupport::TemplateScope templates_;  // constructed first, destroyed last
    void TearDown() override {
        platform::Engine::Shutdown();
    }
};

TEST_F(SDKRelatedObjectTest, DestroyRemovesItsObjectAtOnce) {
    platform::Engine::RegisterScene(0, [](platform::Scene& scene) {
        platform::GameObject& root = scene.CreateObject("AdsDebugButton");
        scene.CreateObject("Label", &root.transform());
        root.AddComponent<SDKRelatedObject>().SdkFlags = {"AppLovin"};
    });
    platform::Engine::LoadSceneNow(0);
    platform::Scene& scene = *platform::Scene::Current();
    // Handles rather than plain pointers, because they can still be asked Alive() after their
    // objects are destroyed.
    const platform::Handle<platform::GameObject> root(scene.Find("AdsDebugButton"));
    const platform::Handle<platform::GameObject> child(scene.Find("Label"));
    ASSERT_TRUE(root.Alive());

    root->GetComponent<SDKRelatedObject>()->Destroy();

    EXPECT_FALSE(root.Alive());
    EXPECT_FALSE(child.Alive());
    EXPECT_EQ(scene.FindObjectOfType<SDKRelatedObject>(), nullptr);
}

TEST_F(SDKRelatedObjectTest, DestroyOnATemplateWarnsAndKeepsIt) {
    std::vector<std::string> warnings;
    platform::Log::SetEcho(false, false);
    // The listener writes to a local vector, so it has to be removed by its token before the test
    // returns.
    const int token = platform::Log::AddListener([&](platform::LogLevel level, std::string_view text) {
        if (level == platform::LogLevel::Warning) warnings.emplace_back(text);
    });
    platform::GameObject& object = platform::Templates::Create("Template");
    const platform::Handle<platform::GameObject> handle(object);

    object.AddComponent<SDKRelatedObject>().Destroy();

    platform::Log::RemoveListener(token);
    platform::Log::SetEcho(true, false);
    EXPECT_TRUE(handle.Alive());
    ASSERT_EQ(warnings.size(), 1u);
    // rfind from position 0 can only match at the very start, which makes this a prefix test.
    EXPECT_EQ(warnings[0].rfind("[SDKRelatedObject] ", 0), 0u);
}

}  // namespace
}  // namespace sr
