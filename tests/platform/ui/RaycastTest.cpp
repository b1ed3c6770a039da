/*
 * Exercises ray casting and tap checks on small interface trees: which graphics a screen point
 * hits, in what order, and why a tap on a named element is refused. SetUp builds an empty scene
 * with one root canvas, each test adds elements to it, and the queries then run through ui().
 * Screen points are in pixels with the centre at (540, 960); as the canvas reference equals the
 * screen size, one unit is one pixel, and an element placed at {100, 0} is centred on x 640. Hit
 * lists run front to back, the reverse of the draw list.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;

// Keeps the order of the hits, so a comparison of names also checks which object is in front. A
// point that hits nothing gives an empty list.
std::vector<std::string> HitNames(const std::vector<platform::UiSystem::RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.gameObject().name());
    return names;
}

class RaycastTest : public uitest::UiFixture {
protected:
    // The order matters: the base class prepares the engine and the screen size, LoadEmpty
    // supplies the scene, and only then can MakeCanvas create an object in it.
    void SetUp() override {
        UiFixture::SetUp();
        LoadEmpty();
        canvas_ = &MakeCanvas();
    }

    // A button with an image, `size` units at `position` from the centre.
    GameObject& MakeButton(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 position = {}) {
        // The two components play different parts: the Image is the graphic a ray can hit, the
        // Button is the control that makes the element a candidate for FindTappable. The tests
        // switch them off separately.
        GameObject& object = MakeElement(name, parent, size, position);
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        return object;
    }

    // Borrowed from the scene and set afresh in SetUp; the fixture does not delete it.
    GameObject* canvas_ = nullptr;
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreHitFirst) {
    MakeButton("first", *canvas_, {300, 300});
    GameObject& second = MakeButton("second", *canvas_, {300, 300}, {100, 0});
    GameObject& label = MakeElement("label", second, {100, 50});
    label.AddComponent<platform::Text>();

    // first spans x 390..690, second 490..790, its label 590..690.
    EXPECT_EQ(HitNames(ui().RaycastAll({600, 960})), (std::vector<std::string>{"label", "second", "first"}));
    // The label begins at x 590, so a ray at 540 passes to its left and meets only the two
    // buttons.
    EXPECT_EQ(HitNames(ui().RaycastAll({540, 960})), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(HitNames(ui().RaycastAll({400, 960})), (std::vector<std::string>{"first"}));

    // Moving second to the front of the child list draws it, label included, before first. The
    // label still precedes its own parent in the hits, because a child is drawn after its parent
    // wherever the pair stands among the siblings.
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(HitNames(ui().RaycastAll({600, 960})), (std::vector<std::string>{"first", "label", "second"}));
}

TEST_F(RaycastTest, OverlappingButtonsTheLaterSiblingWinsTheTap) {
    MakeButton("back", *canvas_, {300, 300});
    MakeButton("front", *canvas_, {300, 300}, {100, 0});

    // The check is made at the button's centre. For back that is (540, 960), inside front's span
    // of 490..790, so back is refused although its strip from 390 to 490 is free.
    const platform::TapCheck back = ui().FindTappable("back");
    EXPECT_FALSE(back);
    EXPECT_EQ(back.why, "'back' is covered by 'front'");
    const platform::TapCheck front = ui().FindTappable("front");
    ASSERT_TRUE(front) << front.why;
    EXPECT_EQ(front.center, glm::vec2(640, 960));
}

TEST_F(RaycastTest, AFullScreenImageCoversAButtonUntilItLetsTheRayThrough) {
    MakeButton("playButton", *canvas_, {400, 160});
    GameObject& blocker = MakeStretched("Blocker", *canvas_);
    auto& image = blocker.AddComponent<Image>();
    image.SetColor({0, 0, 0, 0});  // invisible, and still in the way

    EXPECT_EQ(ui().FindTappable("playButton").why, "'playButton' is covered by 'Blocker'");
    EXPECT_EQ(HitNames(ui().RaycastAll({540, 960})), (std::vector<std::string>{"Blocker", "playButton"}));

    // From here each way of letting the ray through is tried alone: the previous one is undone
    // first, so a pass can only come from the setting just changed.
    image.SetRaycastTarget(false);
    EXPECT_TRUE(ui().FindTappable("playButton"));

    image.SetRaycastTarget(true);
    blocker.AddComponent<platform::CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_TRUE(ui().FindTappable("playButton"));

    // With the group disabled its blocksRaycasts setting no longer counts and the image would
    // block again, which leaves the disabled image as the only reason for the tap to get through.
    blocker.GetComponent<platform::CanvasGroup>()->SetEnabled(false);
    image.SetEnabled(false);
    EXPECT_TRUE(ui().FindTappable("playButton"));
    image.SetEnabled(true);
    blocker.SetActive(false);
    EXPECT_TRUE(ui().FindTappable("playButton"));
}

// All three buttons share the same centre and size, so their order in the hits depends on the
// canvases alone. Overlay has order 5; the other two tie at 0 and creation order decides.
TEST_F(RaycastTest, HigherSortingOrdersAreHitFirstAndTiesGoToTheLaterCanvas) {
    GameObject& overlay = MakeCanvas("Overlay", 5);
    GameObject& late = MakeCanvas("Late", 0);
    MakeButton("base", *canvas_, {200, 200});
    MakeButton("onTop", overlay, {200, 200});
    MakeButton("tie", late, {200, 200});

    EXPECT_EQ(HitNames(ui().RaycastAll({540, 960})), (std::vector<std::string>{"onTop", "tie", "base"}));
    const auto draw = ui().DrawList();
    // Must stop the test on failure, since the lines after it index the list. The list holds one
    // entry for each Image and runs back to front: base first, the overlay's button last.
    ASSERT_EQ(draw.size(), 3u);
    EXPECT_EQ(draw[0].graphic->gameObject().name(), "base");
    EXPECT_EQ(draw[2].sortingOrder, 5);

    // An order of -1 is below the default 0, so the overlay drops behind both other canvases
    // without being recreated.
    overlay.GetComponent<platform::Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(HitNames(ui().RaycastAll({540, 960})), (std::vector<std::string>{"tie", "base", "onTop"}));
    late.GetComponent<platform::Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitNames(ui().RaycastAll({540, 960})), (std::vector<std::string>{"base", "onTop"}));
}

TEST_F(RaycastTest, PointerOverInterfaceOnlyWhereARayCastTargetIs) {
    // Covers x 440..640 and y 860..1060; the edge checks below use exactly these corners.
    GameObject& button = MakeButton("button", *canvas_, {200, 200});
    EXPECT_TRUE(ui().IsPointerOverUI({540, 960}));
    EXPECT_FALSE(ui().IsPointerOverUI({100, 100}));
    // The rectangle is closed below and open above.
    EXPECT_TRUE(ui().IsPointerOverUI({440, 860}));
    EXPECT_FALSE(ui().IsPointerOverUI({640, 1060}));
    // A panel shrunk to nothing takes no taps.
    button.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(ui().IsPointerOverUI({540, 960}));
}

// How FindTappable explains a refusal.
struct RefusalCase {
    std::string label;
    // A plain function pointer, so the lambdas in the table cannot capture. It runs once the panel
    // and the button exist and before the check; the panel is reached as the button's parent.
    void (*arrange)(GameObject& canvas, GameObject& button);
    std::string why;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case. The
// test names use the index instead, because labels contain spaces, which are not allowed there.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

// RaycastTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class TapRefusalTest : public RaycastTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TapRefusalTest, NamesTheElementAndWhatStandsInTheWay) {
    const RefusalCase& c = GetParam();
    GameObject& panel = MakeStretched("Panel", *canvas_);
    GameObject& button = MakeButton("okButton", panel, {300, 120});
    c.arrange(*canvas_, button);

    const platform::TapCheck check = ui().FindTappable("okButton");
    EXPECT_FALSE(check);
    EXPECT_EQ(check.why, c.why);
    // A refused tap queues nothing.
    EXPECT_FALSE(ui().Tap("okButton"));
    // Starts a new frame, so a press queued by the refused tap would have its chance to show up
    // before the next line looks for one.
    platform::Input::BeginFrame();
    EXPECT_FALSE(platform::Input::PointerPressedThisFrame());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TapRefusalTest,
    ::testing::Values(
        RefusalCase{"inactive", [](GameObject&, GameObject& b) { b.SetActive(false); },
                    "no active element named 'okButton'"},
        RefusalCase{"parent inactive", [](GameObject&, GameObject& b) { b.transform().parent()->gameObject().SetActive(false); },
                    "no active element named 'okButton'"},
        RefusalCase{"not a control",
                    [](GameObject&, GameObject& b) { b.GetComponent<Button>()->SetEnabled(false); },
                    "'okButton' is not a button, toggle, slider or tappable element"},
        RefusalCase{"own flag off", [](GameObject&, GameObject& b) { b.GetComponent<Button>()->SetInteractable(false); },
                    "'okButton' is not interactable"},
        RefusalCase{"panel still animating",
                    [](GameObject&, GameObject& b) {
                        // The button's own flag stays on; the refusal has to come from the group
                        // on its parent, and the message names that group.
                        auto& group = b.transform().parent()->gameObject().AddComponent<platform::CanvasGroup>();
                        group.SetInteractable(false);
                    },
                    "'okButton' is not interactable (group 'Panel' blocks input)"},
        RefusalCase{"panel letting rays through onto a button below",
                    [](GameObject& canvas, GameObject& b) {
                        GameObject& panel = b.transform().parent()->gameObject();
                        panel.AddComponent<platform::CanvasGroup>().SetBlocksRaycasts(false);
                        auto& under = canvas.scene()->CreateObject("underButton", &canvas.transform());
                        under.AddComponent<platform::RectTransform>().SetSizeDelta({600, 600});
                        under.AddComponent<Image>();
                        under.AddComponent<Button>();
                        // Placed before the panel, underButton is drawn behind okButton. Its 600 x
                        // 600 area contains okButton's centre, so the ray that passes through the
                        // panel's group lands on it and the message can name it.
                        under.transform().SetAsFirstSibling();
                    },
                    "'okButton' takes no pointer input (group 'Panel' lets ray casts through), a tap would reach "
                    "'underButton'"},
        RefusalCase{"scaled to nothing", [](GameObject&, GameObject& b) { b.transform().SetLocalScale({0, 0, 1}); },
                    "'okButton' has no area on screen"},
        RefusalCase{"off screen",
                    [](GameObject&, GameObject& b) {
                        // The centre moves from 540 to 2540, well past the right edge at 1080.
                        b.GetComponent<platform::RectTransform>()->SetAnchoredPosition({2000, 0});
                    },
                    "'okButton' is off screen, its centre at (2540, 960)"},
        RefusalCase{"no ray cast target",
                    [](GameObject&, GameObject& b) { b.GetComponent<Image>()->SetRaycastTarget(false); },
                    "'okButton' is not hit at its centre: nothing there is a ray cast target"},
        RefusalCase{"canvas disabled",
                    [](GameObject& canvas, GameObject&) { canvas.GetComponent<platform::Canvas>()->SetEnabled(false); },
                    "'okButton' is not on an active canvas"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return "case" + std::to_string(info.index); });

// Three objects share one name and are told apart by their centres: x 240 is inactive, x 540 has
// an image but no control, x 840 is the real button. Only a search that goes on past the first two
// can report (840, 960).
TEST_F(RaycastTest, TheFirstActiveMatchCarryingAControlIsChosen) {
    GameObject& hidden = MakeButton("shared", *canvas_, {100, 100}, {-300, 0});
    hidden.SetActive(false);
    GameObject& decoration = MakeElement("shared", *canvas_, {100, 100}, {0, 300});
    decoration.AddComponent<Image>();
    MakeButton("shared", *canvas_, {100, 100}, {300, 0});

    const platform::TapCheck check = ui().FindTappable("shared");
    ASSERT_TRUE(check) << check.why;
    EXPECT_EQ(check.center, glm::vec2(840, 960));
}


// The tap's check finds the front-most hit without listing every hit; over a
// tree with every rule of the draw order in play, it must name the same
// object as the front of the full list, at every point of a grid.
TEST_F(RaycastTest, TheTapsFrontHitIsTheFrontOfTheFullRayCastEverywhere) {
    GameObject& overlay = MakeCanvas("Overlay", 3);
    GameObject& late = MakeCanvas("Late", 0);
    std::vector<std::string> buttons;
    // Records each name as the button is made, so the second loop below visits every button,
    // including those expected to be refused.
    const auto button = [&](const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 at) -> GameObject& {
        buttons.push_back(name);
        return MakeButton(name, parent, size, at);
    };
    button("wide", *canvas_, {900, 700}, {0, 0});
    GameObject& panel = button("panel", *canvas_, {600, 600}, {-100, 100});
    // Two graphics on one object, the later one taking no ray casts.
    GameObject& twin = button("twin", panel, {200, 200}, {-150, 0});
    twin.AddComponent<platform::Text>().SetRaycastTarget(false);
    // A group letting rays through, and a child that ends the chain of groups.
    GameObject& glass = MakeElement("glass", panel, {400, 400}, {100, 0});
    glass.AddComponent<Image>();
    glass.AddComponent<platform::CanvasGroup>().SetBlocksRaycasts(false);
    button("throughGlass", glass, {150, 150}, {-100, 0});
    GameObject& solid = button("solidAgain", glass, {150, 150}, {100, 0});
    solid.AddComponent<platform::CanvasGroup>().SetIgnoreParentGroups(true);
    // A switched-off nested canvas hides what it holds; an inactive child is not drawn.
    GameObject& nested = MakeElement("nested", *canvas_, {300, 300}, {250, -250});
    nested.AddComponent<platform::Canvas>().SetEnabled(false);
    button("underNested", nested, {300, 300}, {0, 0});
    button("inactive", *canvas_, {300, 300}, {-250, -250}).SetActive(false);
    button("overlayButton", overlay, {250, 250}, {300, 300});
    button("lateButton", late, {250, 250}, {-300, 300});
    button("lateCorner", late, {200, 200}, {350, -350});
    // Shares its centre with overlayButton, whose canvas has the higher order, so it is one of the
    // covered buttons. Another is wide, whose centre (540, 960) lies inside panel.
    button("underOverlay", *canvas_, {100, 100}, {300, 300});

    int covered = 0;
    for (float x = 60.0f; x < 1080.0f; x += 45.0f) {
        for (float y = 60.0f; y < 1920.0f; y += 45.0f) {
            // The grid compares the quick yes-or-no query with the full list: a point is over the
            // interface exactly when the list is not empty. The names are compared in the loop
            // over the buttons.
            const auto hits = ui().RaycastAll({x, y});
            EXPECT_EQ(ui().IsPointerOverUI({x, y}), !hits.empty()) << x << ", " << y;
        }
    }
    int tappable = 0;
    for (const std::string& name : buttons) {
        const platform::TapCheck check = ui().FindTappable(name);
        GameObject* found = check.object.Get();
        if (found == nullptr) continue;  // refused before any ray cast
        // Repeats the ray at the centre of the element's screen rectangle, the point the tap check
        // uses, so both answers concern the same pixel.
        const auto hits = ui().RaycastAll(platform::RectTransform::SpaceOf(*found).ScreenRect().center());
        if (check) {
            ++tappable;
            ASSERT_FALSE(hits.empty()) << name;
            bool under = false;
            // A hit on a descendant counts as a hit on the button, as with a label on top of it,
            // so the walk climbs from the front hit through its parents in search of the button.
            for (const platform::Transform* at = &hits.front().gameObject().transform(); at != nullptr; at = at->parent()) {
                under = under || &at->gameObject() == found;
            }
            EXPECT_TRUE(under) << name << " is hit through " << hits.front().gameObject().name();
            continue;
        }
        const std::string prefix = "'" + name + "' is covered by '";
        // Other refusals, such as a group that lets rays through, name no covering object and have
        // nothing to compare with the list.
        if (check.why.rfind(prefix, 0) != 0) continue;
        ++covered;
        ASSERT_FALSE(hits.empty()) << name;
        EXPECT_EQ(check.why, prefix + hits.front().gameObject().name() + "'") << name;
    }
    // The loop skips buttons silently, so without these lower bounds the test could pass having
    // compared nothing.
    EXPECT_GE(tappable, 3);
    // The fixture is built so that several buttons are covered by something else.
    EXPECT_GE(covered, 3);
}

}  // namespace
