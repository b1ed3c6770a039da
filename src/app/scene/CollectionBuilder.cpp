/*
 * Builds the collection UI from bare scene objects: the home screen's button with its badge, the
 * screen itself and the unlock toast. The screen is assembled from the outside in, holder,
 * content, tabs, blocker, then one section per entry of SectionOrder, and each finished piece is
 * handed to the component that drives it. Later siblings are drawn over earlier ones, so the order
 * of creation is also the order of layers. The panel holders are switched on as the last step,
 * once their components have been given their fields.
 */
#include "app/scene/CollectionBuilder.h"

#include <string>
#include <vector>

#include "app/scene/DesignData.h"
#include "app/scene/UiKit.h"
#include "foundation/core/IntVariable.h"
#include "gameplay/ShopButtonNotification.h"
#include "meta/collection/CollectibleUnlockedToast.h"
#include "meta/collection/CollectionElement.h"
#include "meta/collection/CollectionPanel.h"
#include "meta/collection/CollectionSection.h"
#include "meta/collection/CollectionTab.h"
#include "meta/collection/UnlockRandomCollectibleButton.h"
#include "meta/panels/BackToHomeButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "services/localization/LocalizationManager.h"

namespace sr::app {

namespace {

using platform::GameObject;

// Fully opaque, so the home screen does not show through the collection; what is to stay visible
// has to be drawn above it.
const glm::vec4 Backdrop{0.11f, 0.14f, 0.22f, 1.0f};
const glm::vec4 LockedTint{0.28f, 0.28f, 0.34f, 1.0f};

// The sections, in the order of their tabs; the first is shown on opening.
constexpr CollectibleType SectionOrder[] = {CollectibleType::Currency, CollectibleType::RewardProgress,
                                            CollectibleType::None};
// Three columns, two rows: the largest kind of the shipped collection fits.
constexpr int Columns = 3;
// With Columns this gives each section six slots, indexed 0 to 5.
constexpr int Rows = 2;
constexpr float SlotSize = 240.0f;
// The border reaches 12 units past each side of a slot, so neighbouring borders are 30 - 24 = 6
// units apart; a gap under 24 makes them overlap.
constexpr float SlotGap = 30.0f;

// Puts the image on the object itself rather than on a child, so a control added to the same
// object can be tapped through it; `hit` decides whether it receives taps.
platform::Image& PlainImage(GameObject& object, std::string sprite, bool hit) {
    auto& image = object.AddComponent<platform::Image>();
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(hit);
    return image;
}

// An element: border (behind), slot, preview and lock badge, `size` units
// square. The slot takes the taps for the element.
CollectionElement& MakeElement(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                               glm::vec2 anchor, glm::vec2 position, float size, bool withBorder) {
    GameObject& object = scene.CreateObject(name, &parent);
    UiKit::Place(object, anchor, position, {size, size});
    // Stays null for the large featured display, and reaches the element as a null featuredBorder.
    platform::Image* border = nullptr;
    if (withBorder) {
        border = &UiKit::Picture(scene, name + "Border", object.transform(), {0.5f, 0.5f}, {},
                                 {size + 24.0f, size + 24.0f}, "Collection/Border");
        // Starts off, so a freshly built section shows no slot as featured.
        border->SetEnabled(false);
    }
    GameObject& slot = scene.CreateObject(name + "Slot", &object.transform());
    UiKit::Place(slot, {0.5f, 0.5f}, {}, {size, size});
    // The flag that grants the border also picks the sprite: slots of a section have one, the
    // large display does not.
    PlainImage(slot, withBorder ? "Collection/Slot" : "Collection/Featured", true);
    // Parts scale with `size`: the preview is 192 units wide in a 240 slot and 240 in the 300
    // display.
    platform::Image& preview =
        UiKit::Picture(scene, name + "Preview", object.transform(), {0.5f, 0.5f}, {}, {size * 0.8f, size * 0.8f}, {});
    // Hangs from the element's lower edge: in a 240 slot its centre is 33.6 units up and its
    // height 52.8, so it covers 7.2 to 60 and overlaps the preview, which it is drawn over.
    platform::Image& lock = UiKit::Picture(scene, name + "Lock", object.transform(), {0.5f, 0.0f},
                                           {0.0f, size * 0.14f}, {size * 0.8f, size * 0.22f}, "Collection/Lock");
    UiKit::LocalizedLabel(scene, name + "LockLabel", lock.transform(), {0.5f, 0.5f}, {}, {size * 0.76f, size * 0.2f},
                          size * 0.13f, "Locked");

    auto& element = object.AddComponent<CollectionElement>();
    element.previewImage = &preview;
    element.lockIcon = &lock;
    element.featuredBorder = border;
    element.lockedColor = LockedTint;
    return element;
}

// ToString(type) names the objects and also completes the caption's translation key, so a change
// in its result needs matching "CollectionTab..." entries.
CollectionTab& MakeTab(platform::Scene& scene, CollectibleType type, platform::Transform& row, float x,
                       platform::ToggleGroup& group) {
    const std::string kind(ToString(type));
    GameObject& object = scene.CreateObject(kind + "Tab", &row);
    UiKit::Place(object, {0.5f, 0.5f}, {x, 0.0f}, {310.0f, 100.0f});
    PlainImage(object, "Collection/Tab", true);
    // As large as the tab and made before the caption, so the highlight covers the plain tab but
    // leaves the text readable.
    platform::Image& on = UiKit::Picture(scene, kind + "TabOn", object.transform(), {0.5f, 0.5f}, {},
                                         {310.0f, 100.0f}, "Collection/TabOn");
    UiKit::LocalizedLabel(scene, kind + "TabLabel", object.transform(), {0.5f, 0.5f}, {}, {290.0f, 90.0f}, 46.0f,
                          "CollectionTab" + kind);
    auto& toggle = object.AddComponent<platform::Toggle>();
    toggle.SetGraphic(&on);
    toggle.SetGroup(&group);
    object.AddComponent<CollectionTab>().type = type;
    return *object.GetComponent<CollectionTab>();
}

// The random unlock, at the foot of the Currency section.
void MakeUnlockButton(platform::Scene& scene, platform::Transform& section, platform::Image& blocker) {
    GameObject& object = scene.CreateObject("UnlockRandomCollectibleButton", &section);
    // Anchored to the section's lower edge but hanging below it: the section ends 240 units above
    // the screen's bottom, so the button covers 80 to 220 above it.
    UiKit::Place(object, {0.5f, 0.0f}, {0.0f, -90.0f}, {620.0f, 140.0f});
    PlainImage(object, "Collection/Unlock", true);
    object.AddComponent<platform::Button>();
    platform::Text& price = UiKit::Label(scene, "UnlockRandomPrice", object.transform(), {0.5f, 0.5f}, {},
                                         {580.0f, 120.0f}, 58.0f);
    // The button formats its price into the translated caption.
    price.SetText(LocalizationManager::Localize("UnlockRandomFormat"));
    // Made after the price and as large as the button, so it covers the caption too while shown.
    platform::Image& overlay = UiKit::Picture(scene, "UnlockRandomInactive", object.transform(), {0.5f, 0.5f}, {},
                                              {620.0f, 140.0f}, "Collection/Inactive");

    auto& unlock = object.AddComponent<UnlockRandomCollectibleButton>();
    // Null when the asset cannot be loaded; the second argument is the consequence that the
    // warning names.
    unlock.currencyCost =
        DesignData::LoadAmount("DesignSetup/Variables/UnlockCost", "the random unlock costs nothing");
    unlock.currencyCostLabel = &price;
    unlock.inactiveOverlay = &overlay;
    unlock.inputBlocker = &blocker;
}

// Builds one kind's page: title, a grid of six elements and, for Currency, the unlock button. The
// elements enter the section's list in reading order, row by row.
CollectionSection& MakeSection(platform::Scene& scene, CollectibleType type, platform::Transform& parent,
                               platform::Image& blocker) {
    const std::string kind(ToString(type));
    // Between the tabs and the unlock button, whatever the screen's height.
    GameObject& object = UiKit::Stretched(scene, kind + "Section", parent);
    auto& rect = *object.GetComponent<platform::RectTransform>();
    // Leaves 240 units free below and 780 above. The tabs end at 770, so the section starts 10
    // units under them.
    rect.SetOffsetMin({0.0f, 240.0f});
    rect.SetOffsetMax({0.0f, -780.0f});
    platform::Text& title =
        UiKit::Label(scene, kind + "SectionTitle", object.transform(), {0.5f, 1.0f}, {0.0f, -40.0f},
                     {900.0f, 80.0f}, 56.0f);

    auto& section = object.AddComponent<CollectionSection>();
    section.type = type;
    section.titleText = &title;
    const float pitch = SlotSize + SlotGap;
    // Columns land at x -270, 0 and 270, rows at y -230 and -500. Subtracting 1 centres exactly
    // three columns, so it must change with Columns. The second row ends 620 units below the
    // section's top, which takes a canvas at least 1640 units high.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int index = row * Columns + column;
            // From the top, under the title, so the rows stay together on any height.
            const glm::vec2 at{(static_cast<float>(column) - 1.0f) * pitch,
                               -110.0f - SlotSize * 0.5f - static_cast<float>(row) * pitch};
            CollectionElement& element = MakeElement(scene, kind + "Element" + std::to_string(index),
                                                     object.transform(), {0.5f, 1.0f}, at, SlotSize, true);
            // No slot is free: the player's first item is of the always-unlocked kind.
            section.elements.emplace_back(&element);
        }
    }
    if (type == CollectibleType::Currency) MakeUnlockButton(scene, object.transform(), blocker);
    return section;
}

}  // namespace

platform::Button& CollectionBuilder::BuildHomeButton(platform::Scene& scene, platform::Transform& parent) {
    // Left, level with the free-cash offer on the right.
    platform::Button& button = UiKit::TextButton(scene, "collectionButton", parent, {0.0f, 1.0f},
                                                 {200.0f, -720.0f}, {340.0f, 120.0f}, "Home/Collection", "Collection");
    GameObject& object = button.gameObject();
    // Centred just inside the button's top right corner.
    platform::Image& badge = UiKit::Picture(scene, "CollectionBadge", object.transform(), {1.0f, 1.0f},
                                            {-8.0f, -8.0f}, {52.0f, 52.0f}, "Home/Badge");
    auto& notification = object.AddComponent<ShopButtonNotification>();
    // Reads the same asset as the unlock button's price, so badge and price follow one authored
    // number. A bad file is logged once per path, with the fallback text of whichever call came
    // first.
    notification.currencyCost =
        DesignData::LoadAmount("DesignSetup/Variables/UnlockCost", "the collection badge stays hidden");
    notification.notification = &badge.gameObject();
    return button;
}

// Needs a live pieces.canvas, which is dereferenced directly; a null currencyPanel just leaves the
// screen at its place in the drawing order.
void CollectionBuilder::BuildScreen(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = UiKit::PanelHolder(scene, "CollectionPanel", *pieces.canvas.Get());
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Collection", &Backdrop);
    platform::Transform& root = content.transform();

    // Top left: the currency display holds the top right.
    GameObject& close = scene.CreateObject("BackToHomeButton", &root);
    UiKit::Place(close, {0.0f, 1.0f}, {110.0f, -110.0f}, {110.0f, 110.0f});
    PlainImage(close, "Collection/Close", true);
    close.AddComponent<BackToHomeButton>();
    UiKit::LocalizedLabel(scene, "CollectionTitle", root, {0.5f, 1.0f}, {0.0f, -250.0f}, {800.0f, 110.0f}, 80.0f,
                          "Collection");

    CollectionElement& featured =
        MakeElement(scene, "FeaturedElement", root, {0.5f, 1.0f}, {0.0f, -470.0f}, 300.0f, false);
    featured.isFeatured = true;

    GameObject& tabs = scene.CreateObject("CollectionTabs", &root);
    UiKit::Place(tabs, {0.5f, 1.0f}, {0.0f, -720.0f}, {1000.0f, 100.0f});
    auto& group = tabs.AddComponent<platform::ToggleGroup>();
    // Keeps one tab selected: tapping the tab that is on does not turn it off.
    group.SetAllowSwitchOff(false);
    // Three tabs of 310 units at -330, 0 and 330 leave 20 between them and fit the 1000 wide row.
    float x = -330.0f;
    for (const CollectibleType type : SectionOrder) {
        MakeTab(scene, type, tabs.transform(), x, group);
        x += 330.0f;
    }

    // Made before the sections (the unlock button needs it), drawn over them all.
    GameObject& blockerObject = UiKit::Stretched(scene, "CollectionInputBlocker", root);
    auto& blocker = blockerObject.AddComponent<platform::Image>();
    blocker.SetColor(UiKit::Invisible);
    // Disabled, it stops no taps; enabled, it catches them across the whole screen although
    // nothing is seen.
    blocker.SetEnabled(false);

    auto& panel = holder.AddComponent<CollectionPanel>();
    for (const CollectibleType type : SectionOrder) {
        // Filled in the order of SectionOrder, the same order the tabs were made in.
        panel.sections.emplace_back(&MakeSection(scene, type, root, blocker));
    }
    // The close button and the tabs are siblings as well, so they too lie beneath the blocker.
    blockerObject.transform().SetAsLastSibling();
    panel.content = &content;
    panel.featuredElement = &featured;

    // Under the currency display: the balance stays in sight.
    if (platform::Transform* currency = pieces.currencyPanel.Get()) {
        // Taking the currency display's index pushes that display one up. With the display at 4
        // and the screen at 7, the screen becomes 4 and the display 5, directly above it.
        holder.transform().SetSiblingIndex(currency->GetSiblingIndex());
    }
    holder.SetActive(true);
}

void CollectionBuilder::BuildToast(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = UiKit::PanelHolder(scene, "CollectibleUnlockedToast", *pieces.canvas.Get());
    // No backdrop, so the screen beneath stays visible around the box.
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "UnlockToast", nullptr);
    // Over the screen's title, clear of the items and of the controls.
    platform::Image& box = UiKit::Picture(scene, "UnlockToastBox", content.transform(), {0.5f, 1.0f},
                                          {0.0f, -250.0f}, {820.0f, 130.0f}, "Collection/Toast");
    UiKit::LocalizedLabel(scene, "UnlockToastText", box.transform(), {0.5f, 0.5f}, {}, {780.0f, 110.0f}, 60.0f,
                          "ItemUnlocked");
    holder.AddComponent<CollectibleUnlockedToast>().content = &content;
    holder.SetActive(true);
}

}  // namespace sr::app
