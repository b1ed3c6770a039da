/*
 * Checks the physics world by running whole frames of an engine scene and comparing what objects
 * and callbacks report afterwards. Tests build bodies and static boxes, advance time in fixed
 * steps, and read transforms, raycasts or one shared contact list. Because callbacks of different
 * objects write into the same list, its order shows which side heard first. Colliders are created,
 * disabled, moved and destroyed both between steps and from inside callbacks. Motion happens on
 * the x-z ground plane, and y is carried along without taking part in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Collision;
using platform::GameObject;
using platform::PhysicsWorld;
using platform::Rigidbody;
using platform::SphereCollider;

// One frame of this length runs exactly one physics step of 0.02 s.
constexpr double kStep = 0.02;

// One list for all logs, so the order of callbacks across objects can be compared. It outlives a
// single test, which is why the fixture clears it.
std::vector<std::string>& Contacts() {
    static std::vector<std::string> contacts;
    return contacts;
}

// Writes down every contact callback as "receiver:kind:other".
class ContactLog : public platform::Cloneable<ContactLog> {
public:
    // Optional hook through which a test acts from inside the callback, for example to destroy the
    // other object or switch a collider off.
    std::function<void(Collider&)> onEnter;
    // Kept per component, unlike the shared list, so each side's view of a collision can be
    // examined.
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other.gameObject().name());
        // Runs after the note and last in the method, so the entry and the other object's name are
        // already recorded if the hook destroys that object.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other.gameObject().name()); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("hit", collision.gameObject->name());
        collisions.push_back(collision);
    }

private:
    void Note(const char* kind, const std::string& other) {
        Contacts().push_back(gameObject().name() + ":" + kind + ":" + other);
    }
};

// Stands in for a script that fails during a contact; it writes nothing to the contact list.
class Thrower : public platform::Cloneable<Thrower> {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// A tolerance of zero demands equal components, which some tests use to show that nothing moved at
// all.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Contacts().clear();
        Load([](platform::Scene&) {});
    }

    // Frames and physics steps match one to one here, so a body moves by its velocity times 0.02
    // for each count.
    void Steps(int count) { Frames(count, kStep); }
    // Looked up in the current scene at each call, so no reference to an old world is held.
    PhysicsWorld& physics() { return scene().System<PhysicsWorld>(); }

    // A dynamic ball with a contact log.
    GameObject& Mover(const std::string& name, glm::vec3 position, glm::vec3 velocity, float radius = 0.5f) {
        GameObject& object = scene().CreateObject(name);
        // The position is set before the components are added, so collider and body start out in
        // the right place instead of being moved there from the origin.
        object.transform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        object.AddComponent<Rigidbody>().SetVelocity(velocity);
        object.AddComponent<ContactLog>();
        return object;
    }
    // A static box with a contact log.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
        // Without a Rigidbody the collider gets a static body. The log still hears contacts with
        // moving bodies.
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        object.AddComponent<ContactLog>();
        return object;
    }
};

TEST_F(PhysicsTest, BodyMovesByItsVelocityEachStepAndItsTransformFollows) {
    GameObject& ball = Mover("ball", {1.0f, 0.5f, 2.0f}, {3.0f, 7.0f, -4.0f});
    auto& body = *ball.GetComponent<Rigidbody>();
    // The vertical part of a velocity does not exist on the ground plane.
    ExpectNear(body.velocity(), {3.0f, 0.0f, -4.0f}, 0.0f);

    Steps(1);
    // One step adds 3 * 0.02 = 0.06 to x and -4 * 0.02 = -0.08 to z, while y stays where it was.
    ExpectNear(ball.transform().position(), {1.06f, 0.5f, 1.92f}, 1e-5f);
    Steps(9);
    // Ten steps in total: 1 + 0.6 in x and 2 - 0.8 in z.
    ExpectNear(ball.transform().position(), {1.6f, 0.5f, 1.2f});
    ExpectNear(body.position(), ball.transform().position(), 1e-6f);

    // A script that moves the Transform moves the body from there on.
    ball.transform().SetPosition({10.0f, 2.0f, 10.0f});
    Steps(1);
    // The step starts from the position the script set, including its new height, and not from
    // where the body had been.
    ExpectNear(ball.transform().position(), {10.06f, 2.0f, 9.92f});
}

TEST_F(PhysicsTest, VelocitySetWhileInactiveIsUsedOnceTheBodyExists) {
    GameObject& ball = scene().CreateObject("ball");
    ball.SetActive(false);
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    EXPECT_FALSE(body.inWorld());
    Steps(5);
    // Five steps at this velocity would have covered 0.5, so an inactive body does not move at
    // all.
    ExpectNear(ball.transform().position(), {0.0f, 0.0f, 0.0f}, 0.0f);

    ball.SetActive(true);
    ASSERT_TRUE(body.inWorld());
    Steps(2);
    // Two steps of 0.1; the time spent inactive is not made up for.
    ExpectNear(ball.transform().position(), {0.0f, 0.0f, 0.2f});

    // Deactivating keeps the velocity for the next activation.
    ball.SetActive(false);
    EXPECT_FALSE(body.inWorld());
    ExpectNear(body.velocity(), {0.0f, 0.0f, 5.0f});
}

// A long box, offset along local +x, on an object turned by `yaw`: probed
// along the object's own axes, it must be where the scene draws it. With the
// opposite angle sign it would lie mirrored and the probe would miss it or
// meet it elsewhere.
class YawMappingTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(YawMappingTest, ShapeLiesAlongTheAxesOfItsTransform) {
    const float yaw = GetParam();
    GameObject& crate = scene().CreateObject("crate");
    crate.transform().SetPosition({1.0f, 0.0f, -2.0f});
    crate.transform().SetRotation(platform::Euler(0.0f, yaw, 0.0f));
    auto& box = crate.AddComponent<BoxCollider>();
    box.SetSize({4.0f, 1.0f, 0.5f});
    box.SetCenter({2.0f, 0.0f, 0.0f});

    // Near the far end of the long side, coming from local +z.
    const platform::Transform& t = crate.transform();
    // The box covers local x from 0 to 4 and local z from -0.25 to 0.25. A ray starting at z = 5
    // therefore meets it after 4.75, whatever the yaw.
    const auto hit = physics().Raycast(t.TransformPoint({3.5f, 0.0f, 5.0f}), t.TransformDirection({0, 0, -1}), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
    ExpectNear(hit->normal, t.TransformDirection({0, 0, 1}), 1e-4f);
}

// A wrong angle sign would go unnoticed at 0 and 180 degrees, where both signs give the same pose;
// the other angles reveal it.
INSTANTIATE_TEST_SUITE_P(Yaws, YawMappingTest, ::testing::Values(0.0f, 30.0f, 90.0f, 180.0f, 250.0f, -60.0f));

TEST_F(PhysicsTest, BodyTurnsItsTransformAboutUpAndKeepsTheTilt) {
    GameObject& top = Mover("top", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    top.transform().SetRotation(platform::Euler(10.0f, 40.0f, 0.0f));
    auto& body = *top.GetComponent<Rigidbody>();
    // Angular velocity is in radians per second, while the Euler angles read back below are in
    // degrees.
    body.SetAngularVelocity(glm::radians(90.0f));

    Steps(25);  // half a second at 90 degrees per second
    const glm::vec3 euler = top.transform().eulerAngles();
    // 40 degrees plus half a second at 90 degrees per second makes 85. The tilt of 10 about x must
    // survive when the body's rotation is written back.
    EXPECT_NEAR(euler.y, 85.0f, 0.01f);
    EXPECT_NEAR(euler.x, 10.0f, 0.01f);
    EXPECT_NEAR(body.angularVelocity(), glm::radians(90.0f), 1e-5f);
}

TEST_F(PhysicsTest, TurningTheBodyCarriesItsChildCollidersAlong) {
    GameObject& cart = Mover("cart", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.2f);
    GameObject& nose = scene().CreateObject("nose", &cart.transform());
    nose.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    auto& noseCollider = nose.AddComponent<SphereCollider>();
    noseCollider.SetRadius(0.3f);
    // The child has no Rigidbody of its own, so its collider belongs to the one on its parent.
    EXPECT_EQ(noseCollider.attachedRigidbody(), cart.GetComponent<Rigidbody>());

    // Facing +x: the nose (local +z) is now at x = 2.
    cart.GetComponent<Rigidbody>()->SetRotation(platform::LookRotation({1.0f, 0.0f, 0.0f}));
    Steps(1);
    // The child's transform was not touched; it follows from the parent's new rotation.
    ExpectNear(nose.transform().position(), {2.0f, 0.0f, 0.0f});
    const auto hit = physics().Raycast({6.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &noseCollider);
    // The nose is centred at x = 2 with radius 0.3. A ray coming from x = 6 meets it before the
    // cart's own ball.
    EXPECT_NEAR(hit->point.x, 2.3f, 1e-3f);
}

TEST_F(PhysicsTest, StaticWallStopsABodyThatSlidesAlongIt) {
    // The wall reaches from x = 4.5 to 5.5 once placed, so a ball of radius 0.5 should come to
    // rest with its centre near x = 4.
    scene().CreateObject("wall").AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 20.0f});
    scene().Find("wall")->transform().SetPosition({5.0f, 0.0f, 0.0f});
    GameObject& ball = Mover("ball", {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 2.0f});

    Steps(60);  // free, it would have reached x = 6
    const glm::vec3 at = ball.transform().position();
    EXPECT_GT(at.x, 3.95f);
    EXPECT_LT(at.x, 4.02f);
    // 60 steps last 1.2 seconds, and 2 * 1.2 = 2.4 is the full free distance along z.
    EXPECT_NEAR(at.z, 2.4f, 0.02f);  // no friction holds it back along the wall
}

// Box2D orders a contact's fixtures by shape (a box before a ball): both
// orders must put the trigger's side first.
class TriggerOrderTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerOrderTest, EnterAndExitReachBothSidesOnceInTheStepsOfOverlap) {
    const bool boxTrigger = GetParam();
    GameObject& zone = scene().CreateObject("zone");
    zone.transform().SetPosition({3.0f, 0.0f, 0.0f});
    // Held through the base class, because the trigger flag is set the same way for both shapes.
    Collider* trigger;
    if (boxTrigger) {
        trigger = &zone.AddComponent<BoxCollider>();
    } else {
        trigger = &zone.AddComponent<SphereCollider>();
    }
    trigger->SetIsTrigger(true);
    zone.AddComponent<ContactLog>();
    // 0.1 per step: the mover first overlaps after step 20 (x = 2.05) and
    // leaves after step 40 (x = 4.05), whichever shape each has.
    GameObject& player = scene().CreateObject("player");
    // Both shapes reach 0.5 along x, so they touch at x = 2 and part at x = 4. The offset of 0.05
    // keeps the steps from landing exactly on those limits.
    player.transform().SetPosition({0.05f, 0.0f, 0.0f});
    if (boxTrigger) {
        player.AddComponent<SphereCollider>();
    } else {
        player.AddComponent<BoxCollider>();
    }
    player.AddComponent<Rigidbody>().SetVelocity({5.0f, 0.0f, 0.0f});
    player.AddComponent<ContactLog>();

    Steps(19);
    // At x = 1.95 there is still a gap of 0.05.
    EXPECT_TRUE(Contacts().empty());
    Steps(1);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone"}));
    Steps(19);
    // At x = 3.95 the overlap has lasted nineteen further steps without a repeated enter.
    EXPECT_EQ(Contacts().size(), 2u);
    Steps(1);
    EXPECT_EQ(Contacts().size(), 4u);
    Steps(20);
    // Twenty more steps outside add nothing, so an exit is reported once as well.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone", "zone:exit:player",
                                                    "player:exit:zone"}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BoxTrigger" : "SphereTrigger"; });

TEST_F(PhysicsTest, CollisionEnterReachesBothSidesWithTheOtherOne) {
    GameObject& wall = Box("wall", {3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 4.0f}, false);
    GameObject& ball = Mover("ball", {0.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f});

    // The ball covers 0.1 per step and meets the wall's face near step 20. It goes on pressing for
    // the remaining steps, yet each side gets a single enter.
    Steps(30);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"wall:hit:ball", "ball:hit:wall"}));

    const auto& wallSaw = wall.GetComponent<ContactLog>()->collisions;
    ASSERT_EQ(wallSaw.size(), 1u);
    EXPECT_EQ(wallSaw[0].gameObject, &ball);
    EXPECT_EQ(wallSaw[0].collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(wallSaw[0].rigidbody, ball.GetComponent<Rigidbody>());
    // The relative velocity is the other side's minus the receiver's: the wall sees 5 - 0, the
    // ball sees 0 - 5. It is the velocity from before the impact, not the stopped one.
    ExpectNear(wallSaw[0].relativeVelocity, {5.0f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_NEAR(wallSaw[0].point.x, 2.5f, 0.05f);
    // The plane has no height of its own; the expected 0.5 lies midway between the wall at y = 0
    // and the ball at y = 1.
    EXPECT_NEAR(wallSaw[0].point.y, 0.5f, 1e-5f);

    const auto& ballSaw = ball.GetComponent<ContactLog>()->collisions;
    ASSERT_EQ(ballSaw.size(), 1u);
    EXPECT_EQ(ballSaw[0].gameObject, &wall);
    // The wall has a collider but no Rigidbody, so this is null and a receiver must check it
    // before use.
    EXPECT_EQ(ballSaw[0].rigidbody, nullptr);
    ExpectNear(ballSaw[0].relativeVelocity, {-5.0f, 0.0f, 0.0f}, 1e-3f);
}

struct DestroyCase {
    const char* name;
    // Chooses between removal inside the callback and removal at the end of the frame.
    bool immediately;
    std::vector<std::string> expected;
};
// Lets GoogleTest print the case by name instead of dumping its bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

class DestroyInsideTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInsideTriggerTest, DestroyedBodyGetsNothingMoreAndItsPartnerNoExit) {
    GameObject& zone = Box("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, true);
    Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(physics().bodyCount(), 2u);
    const bool immediately = GetParam().immediately;
    // The zone hears first, so this runs before the player's own enter is delivered.
    zone.GetComponent<ContactLog>()->onEnter = [this, immediately](Collider& other) {
        if (immediately) {
            scene().DestroyImmediate(other.gameObject());
        } else {
            scene().Destroy(other.gameObject());
        }
    };

    // The steps after the first give a wrongly delivered exit the chance to show up.
    Steps(10);
    EXPECT_EQ(Contacts(), GetParam().expected);
    EXPECT_EQ(scene().Find("player"), nullptr);
    // Just the zone's static body is left.
    EXPECT_EQ(physics().bodyCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DestroyInsideTriggerTest,
    ::testing::Values(
        // Gone before its own side of the event: it hears nothing.
        DestroyCase{"Immediately", true, {"zone:enter:player"}},
        // Still there until the frame ends: it hears the enter, then nothing.
        DestroyCase{"AtTheEndOfTheFrame", false, {"zone:enter:player", "player:enter:zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DeactivatedPartnerGivesTheSurvivorItsExitAndComesBackWithAnEnter) {
    Box("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, true);
    GameObject& player = Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Steps(1);
    ASSERT_EQ(Contacts().size(), 2u);

    Contacts().clear();
    player.SetActive(false);
    Steps(1);
    // The zone learns that its partner left, while the inactive player hears nothing.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:exit:player"}));

    Contacts().clear();
    player.SetActive(true);
    Steps(1);
    // Returning counts as a new contact even though neither object moved.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone"}));
}

TEST_F(PhysicsTest, TriggerDisabledInItsEnterHearsNoSecondColliderOfTheSameStep) {
    GameObject& zone = Box("zone", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, true);
    // One body with two colliders, both inside the zone from the start; the
    // child has no log of its own, so the body's object hears for both.
    GameObject& cart = Mover("cart", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    GameObject& front = scene().CreateObject("front", &cart.transform());
    front.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    front.AddComponent<SphereCollider>();
    auto& zoneCollider = *zone.GetComponent<BoxCollider>();
    // Runs between the first contact and the second one of the same step, so the second has to be
    // dropped although the overlap was already found.
    zone.GetComponent<ContactLog>()->onEnter = [&zoneCollider](Collider&) { zoneCollider.SetEnabled(false); };

    Steps(1);
    ASSERT_EQ(Contacts().size(), 2u);
    const std::string first = Contacts()[0];
    // Which of the two colliders is reported first is left open, so the test accepts either and
    // remembers the one it got.
    EXPECT_TRUE(first == "zone:enter:cart" || first == "zone:enter:front") << first;
    // The cart still hears its side of the contact although the trigger was switched off just
    // before.
    EXPECT_EQ(Contacts()[1], "cart:enter:zone");

    // The disabled trigger's one delivered contact ends; the other never began.
    Steps(2);
    // Cuts off the prefix to get the name of the collider that entered, since the exit has to name
    // the same one.
    const std::string partner = first.substr(std::string("zone:enter:").size());
    EXPECT_EQ(Contacts(), (std::vector<std::string>{first, "cart:enter:zone", "zone:exit:" + partner,
                                                    "cart:exit:zone"}));
}

TEST_F(PhysicsTest, ColliderCreatedByAContactCallbackEntersTheWorldAtOnce) {
    GameObject& zone = Box("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, true);
    Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // Adds a body in the middle of contact delivery, at the very place of the collider being
    // reported.
    zone.GetComponent<ContactLog>()->onEnter = [this](Collider& other) {
        GameObject& echo = scene().CreateObject("echo");
        echo.transform().SetPosition(other.transform().position());
        echo.AddComponent<SphereCollider>().SetIsTrigger(true);
        echo.AddComponent<ContactLog>();
        EXPECT_TRUE(echo.GetComponent<SphereCollider>()->inWorld());
    };

    Steps(1);
    // The new trigger is in the world already, but its own contact is reported with the next step.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone"}));
    Steps(1);
    // Zone and echo overlap too, yet no event passes between these two static triggers.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone", "echo:enter:player",
                                                    "player:enter:echo"}));
}

TEST_F(PhysicsTest, ExceptionInATriggerCallbackIsLoggedAndTheOthersStillHear) {
    testsupport::LogCapture log;
    GameObject& zone = scene().CreateObject("zone");
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);
    // Sits on the same object as the log, so the exception must not stop the other components of
    // that object from being called.
    zone.AddComponent<Thrower>();
    zone.AddComponent<ContactLog>();
    Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});

    Steps(1);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone"}));
    // Exactly one line, naming the callback that threw.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("OnTriggerEnter"), std::string::npos) << log.lines[0];
}

TEST_F(PhysicsTest, InstantiatedCopiesOfTemplatesTakePartInPhysics) {
    GameObject& good = platform::Templates::Create("Good");
    auto& trigger = good.AddComponent<SphereCollider>();
    trigger.SetRadius(0.75f);
    trigger.SetIsTrigger(true);
    good.AddComponent<ContactLog>();
    GameObject& rolling = platform::Templates::Create("Rolling");
    rolling.AddComponent<SphereCollider>();
    rolling.AddComponent<Rigidbody>().SetVelocity({2.0f, 0.0f, 0.0f});
    // A template is a pattern for copies and must not collide with anything itself.
    EXPECT_FALSE(trigger.inWorld());

    GameObject& copy = scene().Instantiate(good, {2.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    auto* copied = copy.GetComponent<SphereCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->inWorld());
    EXPECT_TRUE(copied->isTrigger());
    EXPECT_FLOAT_EQ(copied->radius(), 0.75f);
    GameObject& roller = scene().Instantiate(rolling, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    // Added to the copy alone, as the rolling template has no log; the other copy brings its log
    // from its template.
    roller.AddComponent<ContactLog>();

    // 0.04 per step: the two circles first overlap after step 19 (x = 0.76).
    Steps(18);
    // The radii add up to 1.25, so contact begins at x = 0.75; after 18 steps the roller is at
    // 0.72.
    EXPECT_TRUE(Contacts().empty());
    Steps(7);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"Good(Clone):enter:Rolling(Clone)", "Rolling(Clone):enter:Good(Clone)"}));
    // 25 steps of 0.04 make 1.0, so the copied velocity was in use from the first step.
    ExpectNear(roller.transform().position(), {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(trigger.inWorld());
}

TEST_F(PhysicsTest, CollidersMoveBetweenTheirOwnStaticBodyAndTheNearestRigidbody) {
    GameObject& cart = scene().CreateObject("cart");
    auto& hull = cart.AddComponent<BoxCollider>();  // before the body exists
    GameObject& handle = scene().CreateObject("handle", &cart.transform());
    handle.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    auto& grip = handle.AddComponent<SphereCollider>();
    EXPECT_EQ(physics().bodyCount(), 2u);  // each on a static body of its own
    EXPECT_EQ(hull.attachedRigidbody(), nullptr);

    // Takes over the colliders on its own object and below it, and their two static bodies
    // disappear.
    auto& body = cart.AddComponent<Rigidbody>();
    EXPECT_EQ(hull.attachedRigidbody(), &body);
    EXPECT_EQ(grip.attachedRigidbody(), &body);
    EXPECT_EQ(physics().bodyCount(), 1u);

    // The compound body carries the child's shape.
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(10);
    // After ten steps the cart has moved 1.0 along z, which brings the grip from z = -1 to z = 0
    // and onto this ray.
    const auto hit = physics().Raycast({5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &grip);

    body.SetEnabled(false);
    EXPECT_EQ(hull.attachedRigidbody(), nullptr);
    EXPECT_EQ(grip.attachedRigidbody(), nullptr);
    EXPECT_TRUE(grip.inWorld());
    // Without an enabled Rigidbody both colliders go back to static bodies of their own instead of
    // leaving the world.
    EXPECT_EQ(physics().bodyCount(), 2u);
    body.SetEnabled(true);
    EXPECT_EQ(grip.attachedRigidbody(), &body);
    EXPECT_EQ(physics().bodyCount(), 1u);
    // The velocity survives the time during which the body was disabled.
    ExpectNear(body.velocity(), {0.0f, 0.0f, 5.0f});
}

// Static colliders leave the world in any order; whichever takes the place
// of one that left is still followed when its Transform moves.
TEST_F(PhysicsTest, StaticCollidersAreStillFollowedAfterOthersLeaveTheWorld) {
    Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    GameObject& first = Box("first", {6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    GameObject& second = Box("second", {-6.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    GameObject& third = Box("third", {0.0f, 0.0f, 6.0f}, {1.0f, 1.0f, 1.0f}, true);
    Steps(2);
    first.SetActive(false);
    Steps(1);
    EXPECT_TRUE(Contacts().empty());

    // Centred at x = 0.5 with a half width of 0.5, the box reaches into the player's circle at the
    // origin.
    third.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"third:enter:player", "player:enter:third"}));
    Contacts().clear();
    // Moved as well, so that both remaining colliders are shown to be followed, not just one of
    // them.
    second.transform().SetPosition({-0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"second:enter:player", "player:enter:second"}));
}

// The walk before a step reads the chain above a run of colliders on one
// parent once; colliders on other parents, side by side with them in the
// world's list, must still see their own parent move.
TEST_F(PhysicsTest, StaticCollidersFollowTheirOwnParentWhateverParentsTheirNeighboursHave) {
    Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    GameObject& still = scene().CreateObject("stillParent");
    GameObject& moved = scene().CreateObject("movedParent");
    GameObject& alsoMoved = scene().CreateObject("alsoMovedParent");
    // The parents stand 20 units away from the player, so a contact can come only from a later
    // move.
    still.transform().SetPosition({0.0f, 0.0f, 20.0f});
    moved.transform().SetPosition({0.0f, 0.0f, -20.0f});
    alsoMoved.transform().SetPosition({20.0f, 0.0f, 0.0f});
    // In the world's list: still's, moved's, still's, alsoMoved's.
    Box("a", {0.0f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f}, true).transform().SetParent(&still.transform(), true);
    Box("b", {0.0f, 0.0f, -20.0f}, {1.0f, 1.0f, 1.0f}, true).transform().SetParent(&moved.transform(), true);
    Box("c", {1.0f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f}, true).transform().SetParent(&still.transform(), true);
    Box("d", {20.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true).transform().SetParent(&alsoMoved.transform(), true);
    Steps(2);
    ASSERT_TRUE(Contacts().empty());

    // Parenting kept the boxes' world positions, so b has no offset from its parent and lands at z
    // = -0.5 on the player.
    moved.transform().SetPosition({0.0f, 0.0f, -0.5f});
    Steps(1);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"b:enter:player", "player:enter:b"}));
    Contacts().clear();
    alsoMoved.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    // Just d is reported: b is still overlapping and gets no second enter.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"d:enter:player", "player:enter:d"}));
}

struct FollowCase {
    const char* name;
    // Changes the zone's transform; afterwards the zone has to overlap a player at the origin.
    std::function<void(platform::Transform&)> change;
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class StaticFollowTest : public PhysicsTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(StaticFollowTest, StaticTriggerFollowsItsTransformOntoABodyAtRest) {
    GameObject& zone = Box("zone", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    // The player has no velocity, so the contact can arise only from the static shape being moved
    // or resized.
    Mover("player", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(Contacts().empty());

    GetParam().change(zone.transform());
    Steps(1);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"zone:enter:player", "player:enter:zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticFollowTest,
    ::testing::Values(FollowCase{"Moved", [](platform::Transform& t) { t.SetPosition({0.5f, 0.0f, 0.0f}); }},
                      // Four times as wide, its near face reaches x = 0.
                      FollowCase{"Scaled", [](platform::Transform& t) { t.SetLocalScale({4.0f, 1.0f, 1.0f}); }},
                      FollowCase{"MovedWithItsParent",
                                 [](platform::Transform& t) {
                                     auto& shelf = t.gameObject().scene()->CreateObject("shelf");
                                     // The shelf is still at the origin here, so taking the zone
                                     // on does not shift it. Moving the shelf then takes the zone
                                     // from x = 2 to x = 0.5.
                                     t.SetParent(&shelf.transform());
                                     shelf.transform().SetPosition({-1.5f, 0.0f, 0.0f});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MovePositionCarriesAKinematicBodyAndRestoresItsVelocity) {
    GameObject& lift = scene().CreateObject("lift");
    lift.AddComponent<BoxCollider>();
    auto& body = lift.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    // The move is carried out by the next step and does not change the transform's target velocity
    // of 1 along x.
    body.MovePosition({2.0f, 0.0f, 1.0f});
    body.MoveRotation(platform::Euler(0.0f, 30.0f, 0.0f));

    Steps(1);
    ExpectNear(lift.transform().position(), {2.0f, 0.0f, 1.0f}, 1e-5f);
    EXPECT_NEAR(lift.transform().eulerAngles().y, 30.0f, 1e-3f);
    // Whatever velocity carried the body to its target, the one set before is back after the step.
    ExpectNear(body.velocity(), {1.0f, 0.0f, 0.0f}, 1e-6f);
    Steps(1);
    // The move applied to one step only; now the body goes on at 1 * 0.02 from where it arrived.
    ExpectNear(lift.transform().position(), {2.02f, 0.0f, 1.0f}, 1e-5f);
}

TEST_F(PhysicsTest, RaycastLooksThroughTriggersUnlessAsked) {
    Box("zone", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    GameObject& wall = Box("wall", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false);

    // The ray runs at a height of 3 above boxes of height 1 and still hits, because height plays
    // no part on the plane. The hit point keeps the ray's height.
    const auto solid = physics().Raycast({0.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(solid.has_value());
    EXPECT_EQ(solid->collider, wall.GetComponent<BoxCollider>());
    ExpectNear(solid->point, {4.5f, 3.0f, 0.0f}, 0.02f);
    ExpectNear(solid->normal, {-1.0f, 0.0f, 0.0f}, 1e-4f);
    // The wall's near face is at 5 - 0.5 = 4.5; the trigger at x = 2 was passed through.
    EXPECT_NEAR(solid->distance, 4.5f, 0.02f);

    const auto any = physics().Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, true);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->collider->gameObject().name(), "zone");
    // A length of 4 ends before the wall at 4.5, and the trigger in between does not count.
    EXPECT_FALSE(physics().Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.0f).has_value());
    // A vertical ray has no direction left on the ground plane and reports no hit.
    EXPECT_FALSE(physics().Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f).has_value());
}

}  // namespace
