/*
 * Builds a level's template tree from its layout, parents before children. Walls, shelves, pickups
 * and the start are placed in layout coordinates under an unmoved root, while the parts of the
 * base are offsets from the base's centre. BuildBase hands back pointers to the pieces that
 * LevelStart needs, and Build wires them in at the end. The materials are function-local statics,
 * so they are made once and shared by all the levels built.
 */
#include "gameplay/LevelTemplateBuilder.h"

#include <memory>

#include "gameplay/BaseContainer.h"
#include "gameplay/CheckoutCash.h"
#include "gameplay/EnergyPickup.h"
#include "gameplay/LevelStart.h"
#include "gameplay/MaterialInterpolation.h"
#include "gameplay/PickupDisplay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/WorldText.h"
#include "services/localization/LocalizeText.h"

namespace sr {

namespace {

using platform::GameObject;
using platform::Templates;

// The second layout coordinate becomes world z, not height: {3, 5} with y = 1 gives (3, 1, 5).
glm::vec3 Ground(glm::vec2 p, float y = 0.0f) { return {p.x, y, p.y}; }

std::shared_ptr<platform::Material> Coloured(const char* name, glm::vec4 colour, const char* shader = "Lit") {
    auto material = std::make_shared<platform::Material>(name, shader);
    material->SetColor("_Color", colour);
    return material;
}

// A solid box standing on the floor, `height` tall.
GameObject& SolidBox(const std::string& name, const GroundBox& box, float height, platform::Transform& parent,
                     const std::shared_ptr<platform::Material>& material) {
    GameObject& object = Templates::Create(name, &parent);
    // The cube is centred on its position, so lifting it by half its height rests it on the floor:
    // a wall 2 tall has its centre at 1 and spans 0 to 2.
    object.transform().SetLocalPosition(Ground(box.center, height * 0.5f));
    object.transform().SetLocalScale(glm::vec3(box.size.x, height, box.size.y));
    object.AddComponent<platform::BoxCollider>();
    object.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube, material);
    return object;
}

void BuildShelf(const ShelfLayout& shelf, platform::Transform& parent) {
    static const auto body = Coloured("Shelf", {0.55f, 0.4f, 0.3f, 1.0f});
    static const auto goods = Coloured("Goods", {0.9f, 0.8f, 0.3f, 1.0f});
    // The holder is neither moved nor scaled, so the body, sign and goods below it use layout
    // coordinates directly. Goods parented to the scaled body would be stretched with it.
    GameObject& holder = Templates::Create("Shelf", &parent);
    SolidBox("ShelfBody", shelf.body, 1.5f, holder.transform(), body);
    // A sign over the aisle shows what the shelf holds: its look is picked
    // by name ("Sign" and the goods' type), with no collider of its own.
    GameObject& sign = Templates::Create("Sign" + std::string(ToString(shelf.type)), &holder.transform());
    sign.transform().SetLocalPosition(Ground(shelf.body.center, LevelTemplateBuilder::SignHeight));
    sign.AddComponent<platform::MeshRenderer>(platform::MeshKind::Quad, body);
    for (const glm::vec2 at : shelf.goods) {
        GameObject& good = Templates::Create(std::string(ToString(shelf.type)), &holder.transform());
        good.transform().SetLocalPosition(Ground(at, 1.0f));
        auto& trigger = good.AddComponent<platform::SphereCollider>();
        trigger.SetRadius(LevelTemplateBuilder::GoodRadius);
        // A trigger lets the player drive into the good and take it; only the shelf body blocks
        // the way.
        trigger.SetIsTrigger(true);
        good.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube, goods);
        good.AddComponent<PickupDisplay>(shelf.type);
    }
}

// Points into the template tree, which lives for the process, so the pointers stay valid after
// BuildBase returns.
struct BuiltBase {
    BaseContainer* base = nullptr;
    platform::Transform* dropA = nullptr;
    platform::Transform* dropB = nullptr;
};

// The counter stands at the base's +x side; packs land just before it and
// fly on 8 units along x (over the counter) to their sale.
BuiltBase BuildBase(const GroundBox& area, platform::Transform& parent) {
    static const auto counterLook = Coloured("Checkout", {0.3f, 0.6f, 0.9f, 1.0f});
    static const auto warning = Coloured("CheckoutWarning", {1.0f, 0.1f, 0.1f, 1.0f});
    static const auto stripes = Coloured("CheckoutStripes", {1.0f, 1.0f, 1.0f, 1.0f}, "Stripes");

    GameObject& object = Templates::Create("Base", &parent);
    object.transform().SetLocalPosition(Ground(area.center));
    // The area is sized through the collider and not through the object's scale, which would also
    // stretch and shift the counter, sign and drop points parented to it.
    auto& volume = object.AddComponent<platform::BoxCollider>();
    volume.SetSize(glm::vec3(area.size.x, 1.0f, area.size.y));
    volume.SetIsTrigger(true);

    // Local x of the base's +x side, from which the parts below are measured. A base 6 wide gives
    // 3: the counter is centred at 2.25 and covers 1.75 to 2.75, and the drop points lie at 1.25,
    // just before it.
    const float edge = area.size.x * 0.5f;
    GameObject& counter = Templates::Create("CheckoutCounter", &object.transform());
    counter.transform().SetLocalPosition(glm::vec3(edge - 0.75f, 0.5f, 0.0f));
    // The counter is at most 3 deep and shrinks with a shallower base, so it does not stick out
    // along z.
    counter.transform().SetLocalScale(glm::vec3(1.0f, 1.0f, std::min(3.0f, area.size.y)));
    counter.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube, counterLook);
    // Sits on the counter itself because it pulses the renderer found on its own object. Its
    // startMaterial must be the look given to that renderer, as this is what it restores after the
    // pulse.
    auto& pulse = counter.AddComponent<MaterialInterpolation>();
    pulse.startMaterial = counterLook;
    pulse.materialRed = warning;

    GameObject& sign = Templates::Create("CheckoutSign", &object.transform());
    sign.transform().SetLocalPosition(glm::vec3(edge - 0.75f, 2.3f, 0.0f));
    auto& caption = sign.AddComponent<platform::WorldText>();
    caption.SetFontSize(0.5f);
    caption.SetText("CheckoutSign");
    sign.AddComponent<LocalizeText>();

    GameObject& display = Templates::Create("CheckoutProgress", &object.transform());
    display.transform().SetLocalPosition(glm::vec3(edge - 0.75f, 1.2f, 0.0f));
    display.AddComponent<platform::MeshRenderer>(platform::MeshKind::Quad, stripes);

    // Distance of each drop point from the middle along z. A base 6 deep gives min(1.2, 2.4) =
    // 1.2; one 2 deep gives 0.8, which keeps both points inside its half depth of 1.
    const float spread = std::min(1.2f, area.size.y * 0.4f);
    GameObject& dropA = Templates::Create("DropA", &object.transform());
    dropA.transform().SetLocalPosition(glm::vec3(edge - 1.75f, 1.0f, -spread));
    GameObject& dropB = Templates::Create("DropB", &object.transform());
    dropB.transform().SetLocalPosition(glm::vec3(edge - 1.75f, 1.0f, spread));

    GameObject& fountain = Templates::Create("DollarFountain", &object.transform());
    fountain.transform().SetLocalPosition(glm::vec3(edge - 0.75f, 2.0f, 0.0f));
    auto& effect = fountain.AddComponent<platform::ParticleSystem>();
    // The fountain stays still until it is started, and then plays through once; CheckoutCash
    // receives it below.
    effect.playOnAwake = false;
    effect.loop = false;

    // Added once the counter and the progress display exist, since it is wired to both.
    auto& base = object.AddComponent<BaseContainer>();
    base.checkoutCounter = &counter.transform();
    base.checkoutProgress = display.GetComponent<platform::MeshRenderer>();
    object.AddComponent<CheckoutCash>().dolarsFountain = {&effect};
    return {&base, &dropA.transform(), &dropB.transform()};
}

}  // namespace

GameObject& LevelTemplateBuilder::Build(const LevelLayout& layout, const std::string& name) {
    static const auto floorLook = Coloured("Floor", {0.85f, 0.85f, 0.8f, 1.0f});
    static const auto wallLook = Coloured("Wall", {0.7f, 0.7f, 0.75f, 1.0f});
    static const auto energyLook = Coloured("Energy", {0.2f, 0.9f, 0.3f, 1.0f});

    GameObject& root = Templates::Create(name);
    GameObject& floor = Templates::Create("Floor", &root.transform());
    // The plane mesh measures 10 units a side at scale 1, so a floor of 30 needs a scale of 3.
    floor.transform().SetLocalScale(glm::vec3(layout.floorSize.x / 10.0f, 1.0f, layout.floorSize.y / 10.0f));
    floor.AddComponent<platform::MeshRenderer>(platform::MeshKind::Plane, floorLook);

    for (const GroundBox& wall : layout.walls) SolidBox("Wall", wall, 2.0f, root.transform(), wallLook);
    for (const ShelfLayout& shelf : layout.shelves) BuildShelf(shelf, root.transform());
    const BuiltBase base = BuildBase(layout.base, root.transform());

    for (const glm::vec2 at : layout.energyPickups) {
        GameObject& pickup = Templates::Create("EnergyPickup", &root.transform());
        pickup.transform().SetLocalPosition(Ground(at, 0.5f));
        pickup.AddComponent<platform::SphereCollider>().SetRadius(EnergyPickupRadius);
        pickup.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cylinder, energyLook);
        pickup.AddComponent<EnergyPickup>();
    }

    GameObject& start = Templates::Create("PlayerStart", &root.transform());
    // Left at floor height, because LevelStart reads only x and z from it.
    start.transform().SetLocalPosition(Ground(layout.playerStart));

    // Goes on the root after the base and the start are built, because its four handles refer to
    // them. LevelStart::Awake reads these when the level is instantiated.
    auto& joiner = root.AddComponent<LevelStart>();
    joiner.playerStart = &start.transform();
    joiner.base = base.base;
    joiner.dropA = base.dropA;
    joiner.dropB = base.dropB;
    return root;
}

}  // namespace sr
