/*
 * Builds the player with the cart as its child and connects the components on both. Build creates
 * the player inactive, adds its physics, drawn body and controller, and calls BuildCart, which
 * adds the pickup grid, effects and floating labels. The joystick must already be in `pieces`, and
 * the finished player is handed back through it. Activation comes at the end, so the components
 * start with their references set.
 */
#include "app/scene/StoreBuilder.h"

#include "gameplay/Cart.h"
#include "gameplay/CartFullText.h"
#include "gameplay/PickupSpawner.h"
#include "gameplay/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/WorldText.h"
#include "presentation/WornCollectible.h"
#include "presentation/character/WalkBob.h"

namespace sr::app {

namespace {

using platform::GameObject;

// The effect is silent at creation and does not repeat: it shows only when something plays it.
// `at` is relative to `parent`, so the effect moves along with it.
platform::ParticleSystem& Effect(platform::Scene& scene, const char* name, platform::Transform& parent, glm::vec3 at) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& effect = object.AddComponent<platform::ParticleSystem>();
    effect.playOnAwake = false;
    effect.loop = false;
    return effect;
}

// The label comes back with its object inactive, so whoever wants it seen has to activate that
// object as well as set its text.
platform::WorldText& WorldLabel(platform::Scene& scene, const char* name, platform::Transform& parent, glm::vec3 at) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& text = object.AddComponent<platform::WorldText>();
    text.SetFontSize(2.0f);
    object.SetActive(false);
    return text;
}

// Expects `player` to be inactive still, because the spawner and the cart get their fields only
// after they are added.
GameObject& BuildCart(platform::Scene& scene, GameObject& player) {
    GameObject& cartObject = scene.CreateObject("Cart", &player.transform());
    // As a child of the player, the cart follows its movement and turns at this fixed distance
    // along the player's local z axis.
    cartObject.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, StoreBuilder::CartAhead));
    cartObject.AddComponent<platform::SphereCollider>().SetRadius(StoreBuilder::CartRadius);
    cartObject.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube);

    GameObject& anchor = scene.CreateObject("PickupSpawn", &cartObject.transform());
    // The grid's rows start three slots left of the anchor and its columns run
    // back from it, so the anchor sits right of and ahead of the block's middle.
    anchor.transform().SetLocalPosition(glm::vec3(0.6f, 0.8f, 0.9f));
    GameObject& destination = scene.CreateObject("PickupDestination", &cartObject.transform());
    destination.transform().SetLocalPosition(glm::vec3(0.0f, 1.2f, 0.0f));

    auto& spawner = cartObject.AddComponent<PickupSpawner>();
    spawner.dimensions = glm::vec3(0.3f, 0.3f, 0.3f);
    spawner.pickupSpawn = &anchor.transform();

    auto& cart = cartObject.AddComponent<Cart>();
    cart.pickupSpawner = &spawner;
    // The cart's own transform serves both here and as the pivot below, so whatever is done to
    // either one moves the whole cart with its anchor, effects and labels.
    cart.shopCart = &cartObject.transform();
    cart.pickupDestination = &destination.transform();
    cart.particle = &Effect(scene, "PoofParticle", cartObject.transform(), glm::vec3(0.0f, 1.0f, 0.0f));
    cart.endParticle = &Effect(scene, "EndParticle", cartObject.transform(), glm::vec3(0.0f, 1.0f, 0.0f));
    cart.pivot = &cartObject.transform();
    platform::WorldText& full = WorldLabel(scene, "CartFullText", cartObject.transform(), glm::vec3(0.0f, 3.0f, 0.0f));
    full.SetText("FULL!");
    full.gameObject().AddComponent<CartFullText>();
    cart.cartFullText = &full;
    // Half a unit above the "FULL!" label, so the two are not at the same spot when both are
    // shown.
    cart.moneyText = &WorldLabel(scene, "MoneyText", cartObject.transform(), glm::vec3(0.0f, 3.5f, 0.0f));
    return cartObject;
}

}  // namespace

void StoreBuilder::Build(platform::Scene& scene, ScenePieces& pieces) {
    GameObject& player = scene.CreateObject("Player");
    player.SetActive(false);
    player.SetTag("Player");
    auto& body = player.AddComponent<platform::Rigidbody>();
    // Without this a collision could tip or spin the player, and the cart with it.
    body.SetFreezeRotation(true);
    player.AddComponent<platform::SphereCollider>().SetRadius(PlayerRadius);
    // The legs and the shadow stay with the player; the drawn body above
    // them bounces and rocks while walking, the worn items with it.
    player.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cylinder);
    // A separate child, so the walking motion does not shake the collider or the cart, which hang
    // on the player itself.
    GameObject& bodyObject = scene.CreateObject("PlayerBody", &player.transform());
    bodyObject.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cylinder);
    bodyObject.AddComponent<WalkBob>();
    auto& animator = player.AddComponent<platform::Animator>();
    auto& controller = player.AddComponent<PlayerController>();
    controller.joystick = pieces.joystick;
    controller.animator = &animator;
    controller.upgradeParticle = &Effect(scene, "UpgradeParticle", player.transform(), glm::vec3(0.0f, 1.0f, 0.0f));
    GameObject& cartObject = BuildCart(scene, player);
    auto& wearing = player.AddComponent<WornCollectible>();
    // The moving body rather than the player, so that worn items keep to it.
    wearing.character = &bodyObject.transform();
    wearing.cart = &cartObject.transform();
    player.SetActive(true);
    pieces.player = &player.transform();
}

}  // namespace sr::app
