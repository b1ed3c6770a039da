/*
 * Builds the developer tools: a hidden tap area and a button on the home screen, the developer
 * panel, the backpack test room and a frame counter. The room has two halves, a corner of the
 * world with its own camera and a canvas screen with a clear backdrop, which BackpackRoom receives
 * together. The panel's button reaches the room by raising an event instead of holding a pointer
 * to it. The entry points return without building anything when the home content or canvas they
 * need is absent.
 */
#include "app/scene/DeveloperBuilder.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/scene/UiKit.h"
#include "gameplay/Backpack.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/Item.h"
#include "gameplay/ShopController.h"
#include "meta/developer/AppVersionDisplay.h"
#include "meta/developer/BackpackReadout.h"
#include "meta/developer/BackpackRoom.h"
#include "meta/developer/ClearPrefsButton.h"
#include "meta/developer/DeveloperButton.h"
#include "meta/developer/DeveloperModeToggle.h"
#include "meta/developer/DeveloperModeVisibility.h"
#include "meta/developer/DeveloperPanel.h"
#include "meta/developer/FPSCounter.h"
#include "meta/developer/LevelSelectSlider.h"
#include "meta/panels/BackToHomeButton.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/localization/LocalizationManager.h"
#include "services/ads/AppLovinDebugButton.h"
#include "services/ads/FakeAdsToggle.h"

namespace sr::app {

namespace {

using platform::GameObject;
// Catches every tap without hiding the room behind it.

// The developer gesture: a small count, gaps well under a second.
constexpr int GestureTaps = 5;
constexpr float GestureGap = 0.4f;

// The backpack room lies far from every store, out of reach of the store's
// camera and of the room camera's far plane.
constexpr glm::vec3 RoomOrigin{2000.0f, 0.0f, 2000.0f};

// A tappable element (not a Button control) with a localized caption.
template <class T>
T& Tappable(platform::Scene& scene, const std::string& name, platform::Transform& parent, glm::vec2 anchor,
            glm::vec2 position, glm::vec2 size, std::string sprite, std::string_view labelKey) {
    // The image gives taps something to hit. T is added last, when image and caption are already
    // in place, and an empty labelKey leaves the element with its sprite alone.
    GameObject& object = scene.CreateObject(name, &parent);
    UiKit::Place(object, anchor, position, size);
    object.AddComponent<platform::Image>().SetSprite(std::move(sprite));
    if (!labelKey.empty()) {
        // The font follows the height: a 110 unit button gets 46.2.
        UiKit::LocalizedLabel(scene, name + "Label", object.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                              size.y * 0.42f, labelKey);
    }
    return object.AddComponent<T>();
}

// Counts usable levels, not files, so a level that failed its checks shortens the picker's range.
int LevelCount() {
    int count = 0;
    for (const CustomLevel* level : platform::Resources::LoadAll<CustomLevel>(CustomLevel::ResourcesFolder)) {
        if (level->usable) ++count;
    }
    return count;
}

// The level picker: a caption, the slider with its fill and handle, and the
// number it stands at.
void BuildLevelPicker(platform::Scene& scene, platform::Transform& window, float y) {
    // `y` is measured from the window's top edge and shared by caption, slider and number, so the
    // row moves as one.
    UiKit::LocalizedLabel(scene, "DeveloperLevelLabel", window, {0.5f, 1.0f}, {-300.0f, y}, {220.0f, 90.0f}, 54.0f,
                          "DeveloperLevel");
    GameObject& object = scene.CreateObject("LevelSelectSlider", &window);
    UiKit::Place(object, {0.5f, 1.0f}, {70.0f, y}, {400.0f, 60.0f});
    auto& track = object.AddComponent<platform::Image>();
    track.SetSprite("Developer/SliderTrack");
    auto& slider = object.AddComponent<platform::Slider>();
    GameObject& fillArea = UiKit::Stretched(scene, "FillArea", object.transform());
    GameObject& fill = UiKit::Stretched(scene, "Fill", fillArea.transform());
    auto& fillImage = fill.AddComponent<platform::Image>();
    fillImage.SetSprite("Developer/SliderFill");
    // Fill and handle let taps pass, so the track beneath receives every press and drag.
    fillImage.SetRaycastTarget(false);
    slider.SetFillRect(fill.GetComponent<platform::RectTransform>());
    GameObject& handleArea = UiKit::Stretched(scene, "HandleArea", object.transform());
    GameObject& handle = scene.CreateObject("Handle", &handleArea.transform());
    UiKit::Place(handle, {0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    auto& handleImage = handle.AddComponent<platform::Image>();
    handleImage.SetSprite("Developer/SliderHandle");
    handleImage.SetRaycastTarget(false);
    slider.SetHandleRect(handle.GetComponent<platform::RectTransform>());
    slider.SetWholeNumbers(true);
    // With no usable level the range becomes 1..1 instead of an inverted 1..0.
    slider.SetMaxValue(static_cast<float>(std::max(LevelCount(), 1)));
    slider.SetMinValue(1.0f);

    platform::Text& number =
        UiKit::Label(scene, "LevelIndexLabel", window, {0.5f, 1.0f}, {340.0f, y}, {120.0f, 90.0f}, 60.0f);
    // Sits on the slider's own object, and is added once range and parts are set.
    auto& picker = object.AddComponent<LevelSelectSlider>();
    picker.slider = &slider;
    picker.levelIndexLabel = &number;
}

// One test item: a box of x * y * z cells. It is its own stored copy, so a
// key press makes one item that flies in and one that stays in its cells.
platform::Handle<GameObject> TestItem(const std::string& name, int x, int y, int z) {
    // Made as a template, outside any scene. The caller keeps a handle, whose Get gives null once
    // the object is gone; Templates() relies on that to notice a loss.
    platform::GameObject& item = platform::Templates::Create(name);
    item.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube);
    item.AddComponent<Item>(x, y, z).cube = &item;
    return &item;
}

// The test items and the cells' empty pivot, made once per process
// (templates outlive the scene; a test may have removed them since).
struct RoomTemplates {
    // The order matters: BuildRoomArea assigns these to item1 through item4 by index.
    std::array<platform::Handle<GameObject>, 4> items;
    platform::Handle<GameObject> pivot;
};
const RoomTemplates& Templates() {
    static RoomTemplates made;
    // The handles start out null, so the first call takes this path too. Losing one of the five
    // objects makes the whole set anew, which keeps items and pivot from the same batch.
    const bool gone = made.pivot.Get() == nullptr ||
                      std::any_of(made.items.begin(), made.items.end(), [](const auto& item) { return item.Get() == nullptr; });
    if (gone) {
        // The boxes fill 1, 2, 4 and 12 cells.
        made.items = {TestItem("BackpackItemSmall", 1, 1, 1), TestItem("BackpackItemLong", 2, 1, 1),
                      TestItem("BackpackItemTall", 1, 2, 2), TestItem("BackpackItemCrate", 2, 2, 3)};
        made.pivot = &platform::Templates::Create("BackpackCell");
    }
    return made;
}

// The room's corner of the world: the backpack with its frame, the place
// the test items are dropped at, and the camera that looks at them.
GameObject& BuildRoomArea(platform::Scene& scene) {
    // Returns the room still inactive; BuildBackpackRoom passes it on to the BackpackRoom panel in
    // that state.
    GameObject& room = scene.CreateObject("BackpackRoomArea");
    room.SetActive(false);
    room.transform().SetPosition(RoomOrigin);

    GameObject& backpackObject = scene.CreateObject("BackpackGrid", &room.transform());
    auto& backpack = backpackObject.AddComponent<Backpack>();
    const RoomTemplates& made = Templates();
    // The backpack receives handles to the shared templates, so rebuilding the scene does not make
    // new ones.
    backpack.slotPivot = made.pivot;
    backpack.item1 = made.items[0];
    backpack.item2 = made.items[1];
    backpack.item3 = made.items[2];
    backpack.item4 = made.items[3];
    // The grid's cells span [-1, max - 1] along each axis from the backpack.
    const glm::vec3 size(backpack.max_X, backpack.max_Y, backpack.max_Z);
    // The middle of [-1, max - 1] is max / 2 - 1: with 4 cells the span is -1..3 and the centre 1.
    // The sizes are read from the new Backpack, so frame, drop and camera follow a change of its
    // defaults.
    const glm::vec3 centre = size * 0.5f - 1.0f;
    GameObject& frame = scene.CreateObject("BackpackFrame", &backpackObject.transform());
    frame.transform().SetLocalPosition(centre);
    frame.AddComponent<platform::MeshRenderer>(platform::MeshKind::Cube);

    GameObject& drop = scene.CreateObject("BackpackDrop", &room.transform());
    // `centre` is measured from the backpack but used here from the room. The two agree while the
    // backpack stays at the room's origin; moving it means shifting the drop and the camera as
    // well.
    drop.transform().SetLocalPosition(centre + glm::vec3(-6.0f, -2.0f, -4.0f));
    backpack.tu = &drop.transform();

    GameObject& eye = scene.CreateObject("BackpackCamera", &room.transform());
    // The store's camera carries the same tag, so the room should stay inactive until it is shown,
    // or a lookup by tag has two candidates.
    eye.SetTag(std::string(platform::Camera::MainCameraTag));
    eye.transform().SetLocalPosition(centre + glm::vec3(-11.0f, 11.0f, -13.0f));
    // Aimed a little under the grid's centre, which lifts it clear of the key buttons.
    eye.transform().LookAt(room.transform().position() + centre + glm::vec3(0.0f, -1.5f, 0.0f));
    auto& camera = eye.AddComponent<platform::Camera>();
    // The eye is about 20 units from the grid's centre (11, 11 and 13 along the axes), so the
    // whole grid lies well within this range.
    camera.farClipPlane = 200.0f;
    camera.backgroundColor = {0.16f, 0.14f, 0.22f, 1.0f};
    return room;
}

// Builds the world half first, then the screen over it, and joins both in the BackpackRoom
// component at the end.
void BuildBackpackRoom(platform::Scene& scene, const ScenePieces& pieces, platform::Transform& canvas) {
    GameObject& room = BuildRoomArea(scene);
    GameObject& holder = UiKit::PanelHolder(scene, "BackpackRoom", canvas);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "BackpackRoomScreen", &UiKit::Invisible);
    platform::Transform& root = content.transform();
    UiKit::LocalizedLabel(scene, "BackpackRoomTitle", root, {0.5f, 1.0f}, {0.0f, -120.0f}, {760.0f, 120.0f}, 76.0f,
                          "BackpackRoom");
    UiKit::LocalizedLabel(scene, "BackpackRoomKeys", root, {0.5f, 1.0f}, {0.0f, -240.0f}, {960.0f, 110.0f}, 44.0f,
                          "BackpackKeys");
    GameObject& readout = scene.CreateObject("BackpackContents", &root);
    UiKit::Place(readout, {0.5f, 0.0f}, {0.0f, 340.0f}, {960.0f, 90.0f});
    // A plain text rather than a localized label, because BackpackReadout is given the label and
    // the two translated formats to fill it.
    auto& readoutText = readout.AddComponent<platform::Text>();
    readoutText.SetFontSize(48.0f);
    readoutText.SetRaycastTarget(false);
    auto& contents = readout.AddComponent<BackpackReadout>();
    contents.label = &readoutText;
    contents.itemsFormat = LocalizationManager::Localize("BackpackItemsFormat");
    contents.cellsFormat = LocalizationManager::Localize("BackpackCellsFormat");
    platform::Button& back = UiKit::TextButton(scene, "backpackBackButton", root, {0.0f, 1.0f}, {110.0f, -110.0f},
                                               {140.0f, 140.0f}, "Settings/Close", {});

    // The keys as buttons too, for a device without a keyboard.
    struct KeyButton {
        const char* name;
        platform::Key key;
    };
    // The order is used below: the first four get the drop sprite, the last two the remove sprite.
    static constexpr KeyButton Keys[] = {{"A", platform::Key::A}, {"D", platform::Key::D}, {"W", platform::Key::W},
                                         {"S", platform::Key::S}, {"C", platform::Key::C}, {"T", platform::Key::T}};
    constexpr float Size = 140.0f;
    constexpr float Gap = 24.0f;
    // 6 * 140 + 5 * 24 = 960 units. The count 6 is repeated in the loop, so adding a key means
    // changing both.
    const float width = 6 * Size + 5 * Gap;
    for (int k = 0; k < 6; ++k) {
        const std::string name = std::string("BackpackKey") + Keys[k].name;
        // Centres the row: the buttons stand at -410, -246, -82, 82, 246 and 410, one every 164
        // units.
        const float x = -width * 0.5f + Size * 0.5f + k * (Size + Gap);
        platform::Button& button = UiKit::TextButton(scene, name, root, {0.5f, 0.0f}, {x, 180.0f}, {Size, Size},
                                                     k < 4 ? "Developer/KeyDrop" : "Developer/KeyRemove", {});
        // The letter names a physical key, so it is set as it stands and not translated.
        UiKit::Label(scene, name + "Label", button.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {Size, Size}, 72.0f)
            .SetText(Keys[k].name);
        const platform::Key key = Keys[k].key;
        // Queues a key press as if typed, so whatever reads the keyboard needs no second path for
        // buttons. The key is captured by value, as the listener outlives the loop.
        button.onClick().AddListener([key] { platform::Input::QueueKeyDown(key); });
    }

    auto& panel = holder.AddComponent<BackpackRoom>();
    panel.content = &content;
    panel.room = &room;
    panel.backButton = &back;
    // The home screen's shop and the balance would show through the room's clear backdrop.
    if (GameObject* shop = scene.Find("Shop")) panel.hiddenWhileOpen.emplace_back(shop);
    if (platform::Transform* currency = pieces.currencyPanel.Get()) {
        panel.hiddenWhileOpen.emplace_back(&currency->gameObject());
    }
    holder.SetActive(true);
}

void BuildDeveloperPanel(platform::Scene& scene, platform::Transform& canvas) {
    GameObject& holder = UiKit::PanelHolder(scene, "DeveloperPanel", canvas);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Developer", &UiKit::PanelDim);
    // Window and controls hang under the content, so showing or hiding that one group affects the
    // whole panel.
    GameObject& windowObject = scene.CreateObject("DeveloperWindow", &content.transform());
    UiKit::Place(windowObject, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1150.0f});
    windowObject.AddComponent<platform::Image>().SetSprite("Panels/Window");
    platform::Transform& window = windowObject.transform();

    UiKit::LocalizedLabel(scene, "DeveloperTitle", window, {0.5f, 1.0f}, {0.0f, -90.0f}, {700.0f, 120.0f}, 80.0f,
                          "DeveloperTitle");
    Tappable<BackToHomeButton>(scene, "BackToHomeButton", window, {1.0f, 1.0f}, {-70.0f, -70.0f}, {110.0f, 110.0f},
                               "Settings/Close", {});

    BuildLevelPicker(scene, window, -215.0f);

    platform::Button& currency = UiKit::TextButton(scene, "Add100Currency", window, {0.5f, 1.0f}, {0.0f, -345.0f},
                                                   {700.0f, 110.0f}, "Panels/Green", "DeveloperAddCurrency");
    // Looks the shop up at each tap and captures nothing, so the panel can be built before the
    // shop exists, and a tap without one just logs a warning.
    currency.onClick().AddListener([] {
        if (ShopController* shop = ShopController::instance.Get()) {
            shop->Add100Currency();
        } else {
            platform::Log::Warning("[DeveloperPanel] There is no shop to add currency through");
        }
    });

    platform::Toggle& fakeAds = UiKit::LabelledToggle(scene, "FakeAdsToggle", window, {0.0f, 105.0f}, "FakeAds");
    // Shares the object with the toggle control it belongs to.
    fakeAds.gameObject().AddComponent<FakeAdsToggle>();
    // These three buttons are anchored to the window's middle, 575 units below its top. Their
    // centres lie 595, 720 and 860 units down; at 110 high, that leaves a gap of 15 between the
    // first two and a wider one of 30 before the button that clears data.
    Tappable<AppLovinDebugButton>(scene, "AppLovinDebugButton", window, {0.5f, 0.5f}, {0.0f, -20.0f},
                                  {700.0f, 110.0f}, "Panels/Plain", "AdsDebugger");
    Tappable<platform::Button>(scene, "BackpackRoomButton", window, {0.5f, 0.5f}, {0.0f, -145.0f}, {700.0f, 110.0f},
                               "Panels/Plain", "BackpackRoom")
        .onClick()
        .AddListener([] { BackpackRoomRequested::Raise(); });
    Tappable<ClearPrefsButton>(scene, "ClearPrefsButton", window, {0.5f, 0.5f}, {0.0f, -285.0f}, {700.0f, 110.0f},
                               "Developer/Danger", "ClearData");

    GameObject& version = scene.CreateObject("AppVersion", &window);
    UiKit::Place(version, {0.5f, 0.0f}, {0.0f, 70.0f}, {700.0f, 80.0f});
    auto& versionText = version.AddComponent<platform::Text>();
    versionText.SetFontSize(44.0f);
    versionText.SetRaycastTarget(false);
    // Unlike the backpack formats, this is not passed through Localize here; it is in place before
    // AppVersionDisplay joins the object.
    versionText.SetText("VersionFormat");
    version.AddComponent<AppVersionDisplay>();

    holder.AddComponent<DeveloperPanel>().content = &content;
    holder.SetActive(true);
}

}  // namespace

// Does nothing when there is no home content, so it has to run after the home screen is built.
void DeveloperBuilder::BuildHomeSpots(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform* home = pieces.homeContent.Get();
    if (home == nullptr) return;
    // Over the logo, drawn as nothing: only those who know tap there.
    GameObject& spot = scene.CreateObject("DeveloperModeToggle", home);
    // Covers the band from 210 to 510 units below the top edge, 800 wide.
    UiKit::Place(spot, {0.5f, 1.0f}, {0.0f, -360.0f}, {800.0f, 300.0f});
    // The image draws nothing but is still needed, as taps land on images.
    spot.AddComponent<platform::Image>().SetColor(UiKit::Invisible);
    auto& toggle = spot.AddComponent<DeveloperModeToggle>();
    toggle.requiredClicksCount = GestureTaps;
    toggle.timeout = GestureGap;

    GameObject& button = scene.CreateObject("DeveloperButton", home);
    UiKit::Place(button, {0.0f, 1.0f}, {270.0f, -110.0f}, {140.0f, 140.0f});
    button.AddComponent<platform::Image>().SetSprite("Developer/Button");
    button.AddComponent<DeveloperButton>();
    // Created on an active object, so it listens from now on and hides the
    // button at its first check when the mode is off.
    button.AddComponent<DeveloperModeVisibility>();
}

// The room's screen is created second, so it is drawn over the developer panel from which it is
// opened.
void DeveloperBuilder::BuildPanels(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform* canvas = pieces.canvas.Get();
    if (canvas == nullptr) return;
    BuildDeveloperPanel(scene, *canvas);
    BuildBackpackRoom(scene, pieces, *canvas);
}

void DeveloperBuilder::BuildFrameCounter(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform* canvas = pieces.canvas.Get();
    if (canvas == nullptr) return;
    GameObject& object = scene.CreateObject("FPSCounter", canvas);
    // Centred at (150, 50) from the bottom left corner, it covers 20 to 280 across and 15 to 85
    // up.
    UiKit::Place(object, {0.0f, 0.0f}, {150.0f, 50.0f}, {260.0f, 70.0f});
    auto& label = object.AddComponent<platform::Text>();
    label.SetFontSize(40.0f);
    // Lets taps through to whatever control lies beneath the readout.
    label.SetRaycastTarget(false);
    label.SetColor({0.15f, 0.8f, 0.2f, 1.0f});
    // Authored, not translated: a developer's readout.
    label.SetText("{0} FPS");
    object.AddComponent<FPSCounter>();
    // The same component as on the developer button, so both appear and vanish with the mode.
    object.AddComponent<DeveloperModeVisibility>();
}

}  // namespace sr::app
