/*
 * Runs the preview generator against a back end that records render commands, and checks those
 * commands together with the sprites that result. SetUp writes a small collection file and
 * installs the back end; Build then loads a scene with the generator and lets one frame pass, in
 * which the generator does all its work. Screen size, sprites, temporary targets and the back end
 * are shared by the whole process, so each test starts from a clean set and TearDown puts things
 * back. Anything that affects the pictures, such as the screen size or the collection file, must
 * be changed before Build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/Prefs.h"
#include "meta/collection/Collection.h"
#include "meta/collection/CollectionPreviewGenerator.h"
#include "platform/core/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RecordingRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/TempResources.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using Kind = platform::RecordingRenderBackend::Kind;

// A generator with its camera two units in front of its content node, over
// a collection of three items, drawn on a recording back end.
class CollectionPreviewGeneratorTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        // The screen size outlives the test, so the old one is kept for TearDown.
        savedScreen_ = platform::Device::Info().screenSize;
        platform::Device::SetScreenSize({600, 1000});
        // A target left over from another test could be handed out again, and then the
        // CreateTarget command the tests count would be missing.
        platform::RenderTexture::ReleaseAllTemporary();
        platform::Sprite::UnregisterAll();
        backend = std::make_shared<platform::RecordingRenderBackend>();
        platform::Graphics::SetBackend(backend);
        // The items differ on purpose: one has an authored picture, one has none, and one names
        // neither a type nor a picture. All three are expected to get a rendered preview.
        resources.Write("Collection/Items.asset.json", R"({"$type": "ItemCollection", "Templates": [
            {"name": "Hat", "type": "Currency", "preview": "Previews/Hat"},
            {"name": "Scarf", "type": "RewardProgress"},
            {"name": "Basic", "wornOn": "Cart"}]})");
    }
    void TearDown() override {
        // The scene goes first, while its targets and sprites still exist. Those are released
        // next, with the recording back end still in place to take their release commands, and the
        // back end is removed after that.
        EngineFixture::TearDown();
        platform::RenderTexture::ReleaseAllTemporary();
        platform::Sprite::UnregisterAll();
        platform::Graphics::SetBackend(nullptr);
        platform::Device::SetScreenSize(savedScreen_);
        Prefs::DeleteAll();
    }

    void Build(float aspectRatio = 1.5f) {
        Load([this, aspectRatio](platform::Scene& scene) {
            platform::GameObject& root = scene.CreateObject("Previews");
            // Kept inactive until its fields are set, so that the generator does not wake without
            // a content node or a camera.
            root.SetActive(false);
            // Fifty units below the origin, where the shelf stands, so the two are well apart.
            root.transform().SetPosition(glm::vec3(0.0f, -50.0f, 0.0f));
            platform::GameObject& content = scene.CreateObject("Content", &root.transform());
            platform::GameObject& cameraObject = scene.CreateObject("PreviewCamera", &root.transform());
            cameraObject.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
            // The camera sits at z = 2 and is turned half round, so it looks back at the content
            // node at z = 0.
            cameraObject.transform().SetLocalRotation(platform::Euler(0.0f, 180.0f, 0.0f));
            camera = &cameraObject.AddComponent<platform::Camera>();
            // From z = 2 the view ends at z = -3: deep enough for the item, far too short to reach
            // other parts of the scene.
            camera->farClipPlane = 5.0f;
            generator = &root.AddComponent<CollectionPreviewGenerator>();
            generator->content = &content.transform();
            generator->renderCamera = camera;
            generator->aspectRatio = aspectRatio;
            root.SetActive(true);
            // Something of the store, far from the corner: never in a preview.
            scene.CreateObject("Shelf").AddComponent<platform::MeshRenderer>();
        });
        // One frame suffices for all the items, so tests can read the commands straight after
        // Build.
        Frames(1);
    }

    // The items in the collection's own order, which is also the order of rendering. It uses the
    // instance unchecked, so call it only while the collection file exists.
    std::vector<Collectible*> Items() {
        std::vector<Collectible*> items;
        for (const auto& entry : Collection<>::Instance()->Collectibles()) items.push_back(entry.Get());
        return items;
    }

    int CopiesInScene() {
        int count = 0;
        for (platform::MeshRenderer* renderer : scene().FindObjectsOfType<platform::MeshRenderer>()) {
            // Instantiated copies carry this suffix, which keeps the shelf's renderer out of the
            // count.
            if (renderer->gameObject().name().find("(Clone)") != std::string::npos) ++count;
        }
        return count;
    }

    testsupport::TempResources resources;
    // Captures from the fixture's construction on, so an empty list means that neither set-up nor
    // rendering logged a line.
    testsupport::LogCapture log;
    // Shared with Graphics, which draws on it, so that a test can read or clear the commands at
    // any point.
    std::shared_ptr<platform::RecordingRenderBackend> backend;
    // This and the generator pointer are null until Build, and a second Build points them at the
    // new scene's objects.
    platform::Camera* camera = nullptr;
    CollectionPreviewGenerator* generator = nullptr;

private:
    glm::ivec2 savedScreen_{0};
};

TEST_F(CollectionPreviewGeneratorTest, RendersEachItemAloneInCollectionOrderAndKeepsItsPicture) {
    Build();
    const auto& commands = backend->commands();
    // One target as wide as the screen, 600 / 1.5 high, with 24 depth bits.
    const auto targets = backend->Of(Kind::CreateTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].size, glm::ivec2(600, 400));
    EXPECT_EQ(targets[0].depthBits, 24);
    ASSERT_EQ(generator->renderTexture.get() != nullptr, true);
    EXPECT_EQ(camera->targetTexture, generator->renderTexture);

    // Then, per item: render, create a texture of the target's size, read the
    // whole target into it, apply, make the sprite.
    const std::vector<std::string> order = {"Hat", "Scarf", "Basic"};
    const Kind step[] = {Kind::RenderCamera, Kind::CreateTexture, Kind::ReadPixels, Kind::ApplyTexture,
                         Kind::CreateSprite};
    // One command for the target plus five for each of three items makes 16, and item i starts at
    // 1 + 5 * i. Scarf, item 1, has its render at 6, texture at 7, read at 8, apply at 9 and
    // sprite at 10. The loop indexes by this layout, so a wrong count must stop the test here.
    ASSERT_EQ(commands.size(), 1u + order.size() * 5u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(commands[1 + i * 5 + k].kind, step[k]) << k;
        const auto& render = commands[1 + i * 5];
        EXPECT_EQ(render.target, targets[0].target);
        EXPECT_EQ(render.camera, "PreviewCamera");
        // The copy of the item before must be out of view by now, or two names would be listed.
        EXPECT_EQ(render.visible, std::vector<std::string>{order[i] + "(Clone)"}) << "the item alone, in view";
        const auto& texture = commands[2 + i * 5];
        EXPECT_EQ(texture.size, glm::ivec2(600, 400));
        const auto& read = commands[3 + i * 5];
        EXPECT_EQ(read.target, targets[0].target);
        // The pixels must go into the texture just created for this item; sharing one texture
        // would leave all the sprites with the last picture.
        EXPECT_EQ(read.texture, texture.texture);
        EXPECT_EQ(read.source, (platform::RectInt{0, 0, 600, 400}));
        const auto& sprite = commands[5 + i * 5];
        EXPECT_EQ(sprite.texture, texture.texture);
        EXPECT_EQ(sprite.rect, glm::vec4(0.0f, 0.0f, 600.0f, 400.0f));
        EXPECT_EQ(sprite.pivot, glm::vec2(0.5f, 0.5f));
        EXPECT_EQ(sprite.sprite, CollectionPreviewGenerator::PreviewSpriteName(order[i]));
    }

    const auto items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(order[i]);
        // The sprite's name is what links the item to its picture: the item stores the name, and
        // Sprite::Find turns it into the sprite.
        EXPECT_EQ(items[i]->runtimePreview, CollectionPreviewGenerator::PreviewSpriteName(order[i]));
        EXPECT_EQ(items[i]->Preview(), items[i]->runtimePreview);
        const platform::Sprite* sprite = platform::Sprite::Find(items[i]->runtimePreview);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture()->width(), 600);
    }
    EXPECT_EQ(items[0]->preview, "Previews/Hat") << "the authored picture stays as it was";
    EXPECT_EQ(CopiesInScene(), 0);
    // The generator switches its own object off once the pictures are made.
    EXPECT_FALSE(generator->gameObject().activeSelf());
    // The target must not stay active, or later reads and draws would still go to it.
    EXPECT_EQ(platform::RenderTexture::active(), nullptr);
    EXPECT_TRUE(log.lines.empty());

    // Later frames render nothing more.
    backend->Clear();
    // The recorder was cleared just before, so a single command in these frames would show up.
    Frames(3);
    EXPECT_TRUE(backend->commands().empty());
}

TEST_F(CollectionPreviewGeneratorTest, TheHeightIsTheWidthOverTheAspectRatioTruncated) {
    // Overrides the 600 from SetUp, and has to come before Build, which reads the width. Rounding
    // would give 354 instead of 353.
    platform::Device::SetScreenSize({601, 1000});
    Build(1.7f);
    const auto targets = backend->Of(Kind::CreateTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].size, glm::ivec2(601, 353));  // 601 / 1.7 = 353.5...
    // The camera takes its pixel size from the target, not from the screen.
    EXPECT_EQ(camera->pixelWidth(), 601);
    EXPECT_EQ(camera->pixelHeight(), 353);
}

TEST_F(CollectionPreviewGeneratorTest, TheNextSceneReusesTheTargetAndReplacesThePictures) {
    Build();
    // The name is derived from the item, so it is the same in both scenes. To tell the new picture
    // from the old one, the texture ids are compared.
    const std::string first = Items()[0]->runtimePreview;
    ASSERT_NE(platform::Sprite::Find(first), nullptr);
    const int before = platform::Sprite::Find(first)->texture()->id();
    // Drops the first scene's commands, so that the counts below cover the second Build alone.
    backend->Clear();
    Build();
    EXPECT_TRUE(backend->Of(Kind::CreateTarget).empty()) << "the released target is handed out again";
    EXPECT_EQ(backend->Of(Kind::RenderCamera).size(), 3u);
    // The old pictures' textures go when their sprites are replaced.
    EXPECT_EQ(backend->Of(Kind::ReleaseTexture).size(), 3u);
    ASSERT_NE(platform::Sprite::Find(first), nullptr);
    EXPECT_NE(platform::Sprite::Find(first)->texture()->id(), before);
}

TEST_F(CollectionPreviewGeneratorTest, WithoutACollectionNothingIsRenderedAndTheObjectStaysActive) {
    std::filesystem::remove(platform::Resources::Root() / "Collection/Items.asset.json");
    // Without this a copy of the collection that was already loaded could still be served after
    // its file is gone.
    platform::Resources::ClearCache();
    Build();
    EXPECT_TRUE(backend->commands().empty());
    EXPECT_EQ(generator->renderTexture, nullptr);
    EXPECT_EQ(camera->targetTexture, nullptr);
    // Switching the object off belongs to a completed run, and with no collection the generator
    // stops before creating a target.
    EXPECT_TRUE(generator->gameObject().activeSelf());
}

}  // namespace
}  // namespace sr
