/*
 * Drives a panel through showing and hiding and checks when its content becomes active, when it
 * takes input and when the end step runs. SetUp builds a canvas, a holder carrying the panel and a
 * child carrying the CanvasGroup, then lets the start-up hide finish, so a test begins with hidden
 * content. The tests step frames by hand and read the group's state together with the end-step
 * counters. The last test feeds back keys through an EscapeManager and counts the requests that
 * come out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "meta/panels/EscapeManager.h"
#include "meta/panels/Panel.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// Counts its end steps.
class CountingPanel : public platform::Cloneable<CountingPanel, Panel> {
public:
    int shows = 0;
    int hides = 0;
    void OnShow() override {
        // The base runs first, so a raised count means the base end step has already returned.
        Panel::OnShow();
        ++shows;
    }
    void OnHide() override {
        Panel::OnHide();
        ++hides;
    }
};

class PanelTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([this](platform::Scene& scene) {
            platform::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<platform::Canvas>();
            platform::GameObject& holder = scene.CreateObject("Panel", &canvas.transform());
            // The holder stays inactive while it is wired, so that the panel already has its
            // content when activation starts it up.
            holder.SetActive(false);
            // The group sits on a child of the holder: hiding switches off that child, which is
            // why the tests read the group's own activeSelf.
            group = &scene.CreateObject("Content", &holder.transform()).AddComponent<platform::CanvasGroup>();
            panel = &holder.AddComponent<CountingPanel>();
            panel->content = platform::Handle<platform::CanvasGroup>(group);
            holder.SetActive(true);
        });
        Frames(2);  // start-up: Hide(false), then its end step
    }
    platform::CanvasGroup* group = nullptr;
    CountingPanel* panel = nullptr;
};

TEST_F(PanelTest, StartUpHideEndsOnceWithoutCountingAsShown) {
    // The start-up hide counts too, so a test that counts hides starts from 1, not 0.
    EXPECT_EQ(panel->hides, 1);
    EXPECT_FALSE(panel->wasShown);
    EXPECT_FALSE(group->gameObject().activeSelf());
}

TEST_F(PanelTest, ShowWithoutAnimationIsCompleteAtTheNextTweenUpdateNotInsideTheCall) {
    panel->Show(false);
    // No frame has run since the call, so these checks see what Show does by itself; the end step
    // needs the frame below.
    EXPECT_TRUE(group->gameObject().activeSelf());
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(panel->shows, 0);
    Frames(1);
    EXPECT_EQ(panel->shows, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(group->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(group->interactable());
}

TEST_F(PanelTest, AnimatedShowBlocksInputUntilItEnds) {
    panel->Show(true);
    Frames(6);  // 0.1 s of 0.25
    EXPECT_FALSE(group->interactable());
    // Strict bounds on both sides catch a fade that never started as well as one that jumped to
    // its end.
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    // 0.1 + 0.3 = 0.4 s, well past the 0.25 s of the opening.
    Run(0.3);
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(panel->shows, 1);
}

// Shows a panel from its Update once, as a tap handled in a frame does.
class ShowInUpdate : public platform::Cloneable<ShowInUpdate> {
public:
    Panel* panel = nullptr;
    void Update() override {
        if (panel == nullptr) return;
        panel->Show(true);
        // Cleared after one call, since a Show in each frame would keep restarting the animation
        // from nothing.
        panel = nullptr;
    }
};

TEST_F(PanelTest, AnOpeningAskedForInsideAFrameTakesFifteenFramesAtSixtyAFrameSecond) {
    platform::GameObject& asker = platform::Engine::scene().CreateObject("Asker");
    asker.AddComponent<ShowInUpdate>().panel = panel;
    Frames(1);  // the frame that asks: nothing moves in it yet
    ASSERT_TRUE(group->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Counts the frames after the asking one: 15 / 60 = 0.25 s. The limit of 30 ends the loop if
    // the end step never comes, and the check on the count then fails.
    int frames = 0;
    while (panel->shows == 0 && frames < 30) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 15) << "0.25 s from the frame after the one that asked";
    EXPECT_TRUE(group->interactable());
}

TEST_F(PanelTest, ASecondShowCompletesTheFirstAndRestartsFromNothing) {
    panel->Show(true);
    // Three frames are 0.05 s, so the first show is still running when the second one arrives.
    Frames(3);
    panel->Show(true);
    EXPECT_EQ(panel->shows, 1) << "the first show's end step ran at once";
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(group->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(PanelTest, WithoutFadeOrScaleTheContentIsVisibleAtOnceButInputWaitsForTheDuration) {
    // With both effects off the duration still holds: input is closed at 0.2 s and open at 0.3 s,
    // on either side of 0.25 s.
    panel->useFadeAnimation = false;
    panel->useScaleAnimation = false;
    panel->Show(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(group->transform().localScale(), glm::vec3(1.0f));
    Run(0.2);
    EXPECT_FALSE(group->interactable());
    Run(0.1);
    EXPECT_TRUE(group->interactable());
    panel->Hide(true);
    EXPECT_FALSE(group->interactable());
    Run(0.2);
    // Hiding mirrors this: input closes inside the call, but the content stays active until the
    // duration has passed.
    EXPECT_TRUE(group->gameObject().activeSelf());
    Run(0.1);
    EXPECT_FALSE(group->gameObject().activeSelf());
}

TEST_F(PanelTest, BackKeyOnAShownPanelRaisesOneBackToHomeRequest) {
    scene().CreateObject("Escape").AddComponent<EscapeManager>();
    // Passes the record on to the panel by hand, because the test itself subscribes for it.
    struct Subscriber {
        CountingPanel* panel;
        void On(const EscapeClicked& record) { panel->OnEscapeClicked(record); }
    } subscriber{panel};
    EscapeClicked::AddListener(Callback<EscapeClicked>::Of<&Subscriber::On>(&subscriber));
    int requests = 0;
    auto counter = [&](const BackToHomeRequested&) { ++requests; };
    BackToHomeRequested::AddListener(Callback<BackToHomeRequested>::Of(&counter));

    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(2);
    EXPECT_EQ(requests, 0) << "hidden: nothing";
    panel->Show(false);
    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(2);
    EXPECT_EQ(requests, 1);

    // Both callbacks point at locals of this test, so they must be removed before it returns, or a
    // later record would reach dead objects.
    EscapeClicked::RemoveListener(Callback<EscapeClicked>::Of<&Subscriber::On>(&subscriber));
    BackToHomeRequested::RemoveListener(Callback<BackToHomeRequested>::Of(&counter));
}

}  // namespace
}  // namespace sr
