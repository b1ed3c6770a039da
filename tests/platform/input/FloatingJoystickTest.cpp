/*
 * Checks a joystick that appears where the pointer goes down and turns the drag from there into a
 * direction of at most length one. Tests queue pointer or stick input, run a frame so the joystick
 * takes it in, and then read the direction. They also cover when a press counts: not while the
 * joystick is inactive, and not when it lands on the interface.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Handle.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using platform::FloatingJoystick;
using platform::Input;

// Compares the direction with a small tolerance and also checks that the single-axis getters agree
// with it.
void ExpectDirection(const FloatingJoystick& joystick, glm::vec2 expected) {
    const glm::vec2 direction = joystick.Direction();
    EXPECT_NEAR(direction.x, expected.x, 1e-5f);
    EXPECT_NEAR(direction.y, expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(joystick.Horizontal(), direction.x);
    EXPECT_FLOAT_EQ(joystick.Vertical(), direction.y);
}

// Reads the joystick in every physics step, as the player's movement does.
class StepReader : public platform::Cloneable<StepReader> {
public:
    platform::Handle<FloatingJoystick> joystick;
    std::vector<glm::vec2> seen;
    // Reading here rather than after the frame shows what a physics step gets while the frame is
    // still running.
    void FixedUpdate() override { seen.push_back(joystick->Direction()); }
};

class FloatingJoystickTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Input is static, so pointer or stick state from another test would otherwise carry over.
        Input::Reset();
        Load([](platform::Scene&) {});
        joystick = &scene().CreateObject("floatingJoystick").AddComponent<FloatingJoystick>();
        // With a range of 100 pixels, an offset divided by 100 is the expected deflection, which
        // keeps the numbers below easy to follow.
        joystick->handleRange = 100.0f;
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
    // One pointer change per frame, as the input queue delivers them.
    void Pointer(glm::vec2 position, bool held) {
        Input::QueuePointer(position, held);
        Frames(1);
    }
    FloatingJoystick* joystick = nullptr;
};

TEST_F(FloatingJoystickTest, DraggingFromWhereThePointerWentDownDeflectsUpToFullAtTheHandleRange) {
    Pointer({400, 700}, true);
    EXPECT_TRUE(joystick->isDragging());
    EXPECT_EQ(joystick->centre(), glm::vec2(400, 700));
    ExpectDirection(*joystick, {0, 0});

    const struct {
        glm::vec2 pointer;
        glm::vec2 deflection;
    } drags[] = {
        {{450, 700}, {0.5f, 0}},    // half the range to the right
        {{400, 625}, {0, -0.75f}},  // down the screen
        {{400, 1000}, {0, 1}},      // beyond the range: held at full
        {{700, 400}, {0.70710678f, -0.70710678f}},
        {{460, 780}, {0.6f, 0.8f}},
    };
    for (const auto& drag : drags) {
        // Offsets are measured from the press at (400, 700), not from the previous drag. (700,
        // 400) is 424 pixels away and is cut to length one with its direction kept; (460, 780) is
        // exactly 100 away and gives (0.6, 0.8).
        Pointer(drag.pointer, true);
        ExpectDirection(*joystick, drag.deflection);
        EXPECT_LE(glm::length(joystick->Direction()), 1.0f + 1e-6f);
    }

    Pointer({460, 780}, false);
    EXPECT_FALSE(joystick->isDragging());
    ExpectDirection(*joystick, {0, 0});

    // The next press starts a new joystick where it lands.
    Pointer({100, 100}, true);
    Pointer({130, 100}, true);
    // Measured from the new centre (100, 100): 30 / 100 = 0.3. The old centre would give a full
    // deflection.
    ExpectDirection(*joystick, {0.3f, 0});
}

TEST_F(FloatingJoystickTest, AHeldStickDeflectionOverridesThePointerUntilReleased) {
    Input::QueueStick({0.6f, -0.8f});
    Frames(1);
    ExpectDirection(*joystick, {0.6f, -0.8f});

    Pointer({500, 500}, true);
    Pointer({550, 500}, true);
    // The drag alone would give (0.5, 0), so this shows the stick winning while it is held.
    ExpectDirection(*joystick, {0.6f, -0.8f});

    Input::QueueStick({0, 0});
    Frames(1);
    ExpectDirection(*joystick, {0.5f, 0});  // the drag was followed all along
}

TEST_F(FloatingJoystickTest, APhysicsStepSeesThePointerOfItsOwnFrame) {
    auto& reader = scene().CreateObject("player").AddComponent<StepReader>();
    reader.joystick = joystick;
    Input::QueuePointer({300, 300}, true);
    // A frame of 0.02 seconds runs one physics step, hence two readings for two frames.
    Frames(1, 0.02);
    Input::QueuePointer({300, 350}, true);
    Frames(1, 0.02);
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(reader.seen[0], glm::vec2(0, 0));
    // 50 pixels up over a range of 100. Had the step run before the frame's input was applied, it
    // would still have read zero here.
    EXPECT_EQ(reader.seen[1], glm::vec2(0, 0.5f));
}

TEST_F(FloatingJoystickTest, AnInactiveJoystickRestsAndIgnoresADragBegunBeforeItWasShown) {
    joystick->gameObject().SetActive(false);
    Input::QueueStick({1, 0});
    Frames(1);
    ExpectDirection(*joystick, {0, 0});
    Input::QueueStick({0, 0});
    Pointer({500, 500}, true);
    Pointer({560, 500}, true);
    ExpectDirection(*joystick, {0, 0});

    joystick->gameObject().SetActive(true);
    Pointer({580, 500}, true);
    // The pointer was already down when the joystick became active, so there was no press for it
    // to start from.
    ExpectDirection(*joystick, {0, 0});
    EXPECT_FALSE(joystick->isDragging());

    // Releasing and pressing at the same spot supplies the fresh press that a drag needs.
    Pointer({580, 500}, false);
    Pointer({580, 500}, true);
    Pointer({580, 560}, true);
    ExpectDirection(*joystick, {0, 0.6f});

    // Hiding it mid-drag drops the drag.
    joystick->gameObject().SetActive(false);
    joystick->gameObject().SetActive(true);
    Pointer({580, 600}, true);
    // The pointer is still held, but the centre from before hiding is forgotten and a new press is
    // required.
    ExpectDirection(*joystick, {0, 0});
}

}  // namespace

TEST_F(FloatingJoystickTest, DragsShorterThanTheDeadZoneReadAsRest) {
    joystick->deadZone = 0.1f;  // 10 pixels at this range
    Pointer({400, 400}, true);
    const struct {
        glm::vec2 pointer;
        glm::vec2 deflection;
    } drags[] = {
        {{405, 400}, {0, 0}},      // a trembling finger
        {{400, 391}, {0, 0}},
        {{406, 407}, {0, 0}},      // 9.2 pixels away
        {{411, 400}, {0.11f, 0}},  // past it: the deflection is not rescaled
        {{400, 350}, {0, -0.5f}},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(testing::Message() << drag.pointer.x << "," << drag.pointer.y);
        // The dead zone applies to the length of the offset, not to each axis. (406, 407) is 0.092
        // of the range away and rests, while (411, 400) gives its full 0.11. All of these belong
        // to one press, so falling back inside the zone does not end the drag.
        Pointer(drag.pointer, true);
        ExpectDirection(*joystick, drag.deflection);
    }
}

TEST_F(FloatingJoystickTest, APressOnTheInterfaceIsTheInterfacesAndStartsNoDrag) {
    platform::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::CanvasScaler>().SetReferenceResolution({1080.0f, 1920.0f});
    platform::GameObject& button = scene().CreateObject("homeButton", &canvas.transform());
    auto& rect = button.AddComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition({100.0f, 100.0f});
    rect.SetSizeDelta({200.0f, 200.0f});
    button.AddComponent<platform::Image>();
    const glm::vec2 onButton{100.0f, 100.0f};
    // Makes sure that the layout really puts the button under this point; without it the test
    // could pass for the wrong reason.
    ASSERT_TRUE(scene().System<platform::UiSystem>().IsPointerOverUI(onButton));

    Pointer(onButton, true);
    // Had the press started a drag, these 80 pixels would deflect the joystick by 0.8.
    Pointer(onButton + glm::vec2(80, 0), true);
    EXPECT_FALSE(joystick->isDragging());
    ExpectDirection(*joystick, {0, 0});
    // Let go first, so that the next pointer change is a new press and not a continuation of this
    // one.
    Pointer(onButton + glm::vec2(80, 0), false);

    // Beside the button the floor is the joystick's.
    Pointer({600, 900}, true);
    Pointer({650, 900}, true);
    EXPECT_TRUE(joystick->isDragging());
    ExpectDirection(*joystick, {0.5f, 0});
}
