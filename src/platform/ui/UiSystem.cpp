/*
 * Turns a scene's canvases into a draw order, tests points against it and routes the pointer to
 * handlers. DrawList walks the root canvases back to front; FirstHit walks the same trees in
 * reverse and stops early, so both walks must skip the same objects. DispatchPointer keeps the
 * receivers found on a press until the release. Check confirms that an element can be reached at
 * its centre; Tap and SetToggle then queue input that comes back through the dispatch, while
 * SetSlider writes its value directly.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

std::string QuotedName(std::string_view name) { return "'" + std::string(name) + "'"; }

// The first enabled component of kind T in component order, or null. T may be a handler interface
// as well as a component class, hence ComponentCast.
template <class T>
T* EnabledOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* typed = detail::ComponentCast<T>::From(component.get())) return typed;
    }
    return nullptr;
}

// The nearest object from `from` upward with an enabled handler of kind H.
template <class H>
GameObject* FindReceiver(GameObject& from) {
    // The walk starts at the object itself, so a label without handlers inside a button passes the
    // press up to the button.
    for (Transform* at = &from.transform(); at != nullptr; at = at->parent()) {
        if (EnabledOn<H>(at->gameObject()) != nullptr) return &at->gameObject();
    }
    return nullptr;
}

// An up handler alone does not count, because DispatchPointer sends ups only to the object it
// found by its down handler. A control that is not interactable still counts.
bool IsReceiver(const GameObject& object) {
    return EnabledOn<Selectable>(object) != nullptr || EnabledOn<PointerClickHandler>(object) != nullptr ||
           EnabledOn<PointerDownHandler>(object) != nullptr || EnabledOn<PointerDragHandler>(object) != nullptr;
}

// The object a tap at a hit would act on: the nearest receiver upward.
GameObject* OwnerOfHit(GameObject& hit) {
    for (Transform* at = &hit.transform(); at != nullptr; at = at->parent()) {
        if (IsReceiver(at->gameObject())) return &at->gameObject();
    }
    return nullptr;
}

// Only the canvas groups are asked here; a control's own flag is left to the control.
bool InputAllowed(const GameObject& object) { return CanvasGroup::FindNotInteractable(object) == nullptr; }

// Calls `call` on every enabled handler of kind H on `object`. Handlers may
// add components or destroy things, hence the index walk and the re-checks.
template <class H, class F>
void Deliver(GameObject& object, std::string_view phase, F&& call) {
    const Handle<GameObject> alive(object);
    // The handle is tested first, so the object is not read again once a handler has destroyed it.
    // The size is read on each pass, so a handler appended during the delivery is called too.
    for (std::size_t i = 0; alive.Alive() && i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        // Tested at each component's turn, so a handler that an earlier one has just disabled is
        // passed over.
        if (!component.isActiveAndEnabled()) continue;
        if (auto* handler = detail::ComponentCast<H>::From(&component)) {
            Scene::Call(component, [&](Component&) { call(*handler); }, phase);
        }
    }
}

// Whether a nested canvas inside the tree is switched off, which hides what it holds.
bool IsDisabledNestedCanvas(const GameObject& object) {
    // Covers canvases met below a root; the roots themselves are filtered in
    // RootCanvasesInDrawOrder.
    const Canvas* nested = object.GetComponent<Canvas>();
    return nested != nullptr && !nested->enabled();
}

// The enabled graphic a component is, or null.
Graphic* EnabledGraphicOf(Component* component) {
    Graphic* graphic = detail::ComponentCast<Graphic>::From(component);
    // The component's own flag is enough, because both walks enter only active objects.
    return graphic != nullptr && graphic->enabled() ? graphic : nullptr;
}

// Lists the drawn graphics under one root canvas, back to front.
struct DrawListWalk {
    std::vector<UiSystem::DrawItem>& out;
    const Canvas* canvas;

    void Visit(const GameObject& object, const RectSpace& space, const CanvasGroup::State& groups) {
        for (const auto& component : object.components()) {
            Graphic* graphic = EnabledGraphicOf(component.get());
            if (graphic == nullptr) continue;
            UiSystem::DrawItem item;
            item.graphic = graphic;
            item.canvas = canvas;
            item.screenRect = space.ScreenRect();
            item.groups = groups;
            // This is the root's order: a nested canvas draws at its place in the tree, and the
            // walk does not read its sorting order.
            item.sortingOrder = canvas->sortingOrder();
            // The list is shared by all root canvases, so depth runs on: if the first canvas adds
            // three items, 0 to 2, the second starts at 3.
            item.depth = static_cast<int>(out.size());
            out.push_back(item);
        }
        for (const Transform* child : object.transform().children()) {
            const GameObject& next = child->gameObject();
            if (!next.activeSelf() || IsDisabledNestedCanvas(next)) continue;
            Visit(next, RectTransform::ChildSpace(space, next), CanvasGroup::Combine(groups, next));
        }
    }
};

// The front-most graphic of the draw list that takes ray casts at a point:
// the draw list's walk run backwards (children last to first, then the
// object's own graphics last to first), stopping at the first hit.
struct FrontHitWalk {
    glm::vec2 point;

    Graphic* Visit(const GameObject& object, const RectSpace& space, const CanvasGroup::State& groups) const {
        const auto& children = object.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const GameObject& next = (*it)->gameObject();
            if (!next.activeSelf() || IsDisabledNestedCanvas(next)) continue;
            if (Graphic* hit = Visit(next, RectTransform::ChildSpace(space, next), CanvasGroup::Combine(groups, next))) {
                return hit;
            }
        }
        // The children were already visited with their own combined switches, so this stops only
        // the graphics of the object itself.
        if (!groups.blocksRaycasts) return nullptr;
        const auto& components = object.components();
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            Graphic* graphic = EnabledGraphicOf(it->get());
            // A graphic that is disabled or no ray cast target does not end the search; the one
            // before it gets its turn.
            if (graphic == nullptr || !graphic->raycastTarget()) continue;
            // Every graphic here shares the object's rectangle: the last one decides.
            return space.ScreenRect().Contains(point) ? graphic : nullptr;
        }
        return nullptr;
    }
};

// The active root canvases, in drawing order (by sorting order, ties in creation order).
std::vector<const Canvas*> RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<const Canvas*> roots;
    for (const auto& object : scene.objects()) {
        // An inactive object's canvas is not active and enabled: skip the
        // component scan of the many pooled objects kept inactive.
        if (!object->activeInHierarchy()) continue;
        const Canvas* canvas = object->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots.push_back(canvas);
    }
    // The sort must be stable to keep creation order on ties: canvases A, B and C with orders 5, 0
    // and 5 draw as B, A, C, so FirstHit tries C first.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

// The group switches a root canvas starts its walk with.
CanvasGroup::State RootGroups(const Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    const Transform* parent = object.transform().parent();
    // A root canvas may sit below plain objects that carry groups. Visit combines groups only for
    // children, so the root's own group and those above it have to be folded in before the walk
    // starts.
    const CanvasGroup::State above = parent != nullptr ? CanvasGroup::StateOf(parent->gameObject()) : CanvasGroup::State{};
    return CanvasGroup::Combine(above, object);
}

}  // namespace

GameObject& UiSystem::RaycastResult::gameObject() const { return graphic->gameObject(); }

std::vector<UiSystem::DrawItem> UiSystem::DrawList() const {
    std::vector<DrawItem> items;
    for (const Canvas* canvas : RootCanvasesInDrawOrder(scene_)) {
        DrawListWalk walk{items, canvas};
        walk.Visit(canvas->gameObject(), RectTransform::RootSpace(*canvas), RootGroups(*canvas));
    }
    return items;
}

std::vector<UiSystem::RaycastResult> UiSystem::RaycastAll(glm::vec2 screenPoint) const {
    const std::vector<DrawItem> items = DrawList();
    std::vector<RaycastResult> hits;
    // Running the draw list backwards gives the hits front to back, with falling depth. The tests
    // here must match those of FrontHitWalk, or FirstHit would disagree with the first entry.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget() || !it->groups.blocksRaycasts) continue;
        if (!it->screenRect.Contains(screenPoint)) continue;
        hits.push_back({it->graphic, it->screenRect, it->sortingOrder, it->depth});
    }
    return hits;
}

bool UiSystem::IsPointerOverUI(glm::vec2 screenPoint) const { return FirstHit(screenPoint) != nullptr; }

GameObject* UiSystem::FirstHit(glm::vec2 screenPoint) const {
    // What RaycastAll would list first, without building the whole list.
    const std::vector<const Canvas*> roots = RootCanvasesInDrawOrder(scene_);
    const FrontHitWalk walk{screenPoint};
    // The canvas drawn last lies in front, so a hit there settles the search before the canvases
    // behind it are looked at.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        const Canvas& canvas = **it;
        if (Graphic* hit = walk.Visit(canvas.gameObject(), RectTransform::RootSpace(canvas), RootGroups(canvas))) {
            return &hit->gameObject();
        }
    }
    return nullptr;
}

// The release is tested separately after the press, so a press and a release shown in the same
// frame still make a whole click.
void UiSystem::DispatchPointer() {
    PointerEventData event;
    event.position = Input::PointerPosition();
    event.delta = event.position - lastPosition_;
    event.pressPosition = pressPosition_;
    // Updated on each dispatch, held or not, so a drag sees one frame's movement: from (100, 50)
    // to (104, 50) the delta is (4, 0).
    lastPosition_ = event.position;

    if (Input::PointerPressedThisFrame()) {
        pressPosition_ = event.position;
        // The event was filled above with the previous press position, which the down handler
        // would otherwise see.
        event.pressPosition = event.position;
        GameObject* hit = FirstHit(event.position);
        // Each kind is looked up on its own, so one press can serve several objects: a button may
        // take down and click while the panel around it takes the drag. A press that hits nothing
        // clears all three, so its release clicks nothing.
        downObject_ = hit != nullptr ? FindReceiver<PointerDownHandler>(*hit) : nullptr;
        clickObject_ = hit != nullptr ? FindReceiver<PointerClickHandler>(*hit) : nullptr;
        dragObject_ = hit != nullptr ? FindReceiver<PointerDragHandler>(*hit) : nullptr;
        if (GameObject* down = downObject_.Get(); down != nullptr && InputAllowed(*down)) {
            Deliver<PointerDownHandler>(*down, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(event); });
        }
    } else if (Input::PointerHeld() && event.delta != glm::vec2(0.0f)) {
        // The drag stays with the object found on the press, wherever the pointer has moved since.
        // The frame of the press itself sends no drag.
        if (GameObject* drag = dragObject_.Get(); drag != nullptr && InputAllowed(*drag)) {
            Deliver<PointerDragHandler>(*drag, "OnDrag", [&](PointerDragHandler& h) { h.OnDrag(event); });
        }
    }

    if (Input::PointerReleasedThisFrame()) {
        // Up goes to what was pressed whatever the groups say now, so a
        // pressed control never stays pressed.
        if (GameObject* down = downObject_.Get()) {
            Deliver<PointerUpHandler>(*down, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(event); });
        }
        // Hit tested after the up handlers have run, so the click meets the interface as they left
        // it.
        GameObject* hit = FirstHit(event.position);
        GameObject* under = hit != nullptr ? FindReceiver<PointerClickHandler>(*hit) : nullptr;
        GameObject* pressed = clickObject_.Get();
        // The receivers are compared, not the graphics: pressing a button's label and releasing on
        // its background still clicks. A receiver destroyed since the press reads as null and gets
        // no click.
        if (pressed != nullptr && pressed == under && InputAllowed(*pressed)) {
            Deliver<PointerClickHandler>(*pressed, "OnPointerClick", [&](PointerClickHandler& h) { h.OnPointerClick(event); });
        }
        // Cleared whether or not a click was sent, so nothing later reaches the receivers of a
        // finished press.
        downObject_ = nullptr;
        clickObject_ = nullptr;
        dragObject_ = nullptr;
    }
}

void UiSystem::LateFrame(Scene&) { DispatchPointer(); }

// The tests run in a fixed order and the first one that fails gives the reason. Refusals made
// before an element is found carry no object; the later ones name the element they are about.
TapCheck UiSystem::Check(std::string_view name, Carries carries, std::string_view what) const {
    GameObject* found = nullptr;
    bool anyActive = false;
    for (const auto& object : scene_.objects()) {
        // Names may repeat: an active object that lacks the wanted component is passed over and
        // the search goes on. anyActive tells a missing name from a wrong kind of element.
        if (object->name() != name || !object->activeInHierarchy()) continue;
        anyActive = true;
        if (carries(*object)) {
            found = object.get();
            break;
        }
    }
    if (!anyActive) return TapCheck::Refuse("no active element named " + QuotedName(name));
    if (found == nullptr) return TapCheck::Refuse(QuotedName(name) + " is not " + std::string(what));

    // An element with only a click handler has no such flag and goes on to the group test.
    if (const Selectable* control = EnabledOn<Selectable>(*found); control != nullptr && !control->interactable()) {
        return TapCheck::Refuse(QuotedName(name) + " is not interactable", found);
    }
    if (const CanvasGroup* group = CanvasGroup::FindNotInteractable(*found)) {
        return TapCheck::Refuse(QuotedName(name) + " is not interactable (group " + QuotedName(group->GetName()) +
                                    " blocks input)",
                                found);
    }
    const Canvas* root = Canvas::RootCanvasOf(*found);
    if (root == nullptr || !root->isActiveAndEnabled()) {
        return TapCheck::Refuse(QuotedName(name) + " is not on an active canvas", found);
    }
    const Rect area = RectTransform::SpaceOf(*found).ScreenRect();
    if (!area.HasArea()) return TapCheck::Refuse(QuotedName(name) + " has no area on screen", found);
    const glm::vec2 center = area.center();
    const Rect screen{{0.0f, 0.0f}, {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())}};
    // Only the centre has to be on screen: on a screen 1000 pixels wide, an element from x 900 to
    // 1080 has its centre at 990 and passes, although its right part is cut off.
    if (!screen.Contains(center)) {
        char where[64];
        std::snprintf(where, sizeof where, " (%.0f, %.0f)", center.x, center.y);
        return TapCheck::Refuse(QuotedName(name) + " is off screen, its centre at" + where, found);
    }

    // Taken before the group test so that its message can name what a tap would reach instead.
    GameObject* hit = FirstHit(center);
    // Tested before the hit is judged, because such a group keeps the element from being hit, and
    // the reason would otherwise read as a missing target or a cover.
    if (const CanvasGroup* group = CanvasGroup::FindNotBlockingRaycasts(*found)) {
        std::string why = QuotedName(name) + " takes no pointer input (group " + QuotedName(group->GetName()) +
                          " lets ray casts through)";
        if (hit != nullptr) why += ", a tap would reach " + QuotedName(hit->name());
        return TapCheck::Refuse(std::move(why), found);
    }
    if (hit == nullptr) {
        return TapCheck::Refuse(QuotedName(name) + " is not hit at its centre: nothing there is a ray cast target", found);
    }
    // A hit on a child counts for the element unless a receiver lies between them: an icon inside
    // a button passes, a smaller button inside it does not. The message names the object hit, not
    // its owner.
    if (OwnerOfHit(*hit) != found) return TapCheck::Refuse(QuotedName(name) + " is covered by " + QuotedName(hit->name()), found);

    TapCheck check;
    check.ok = true;
    check.object = found;
    check.center = center;
    return check;
}

TapCheck UiSystem::FindTappable(std::string_view name) const {
    return Check(
        name,
        [](const GameObject& o) {
            return EnabledOn<Selectable>(o) != nullptr || EnabledOn<PointerClickHandler>(o) != nullptr;
        },
        "a button, toggle, slider or tappable element");
}

TapCheck UiSystem::Tap(std::string_view name) {
    TapCheck check = FindTappable(name);
    if (check) {
        // The result describes the moment of the call. The dispatch hit tests again when the input
        // arrives, so an element that has moved away by then is not clicked.
        Input::QueuePointer(check.center, true);
        Input::QueuePointer(check.center, false);
    }
    return check;
}

TapCheck UiSystem::SetToggle(std::string_view name, bool on) {
    TapCheck check = Check(name, [](const GameObject& o) { return EnabledOn<Toggle>(o) != nullptr; }, "a toggle");
    if (!check) return check;
    // The lookup finds a toggle again, because Check accepted the object by the same test and no
    // handler has run since.
    Toggle* toggle = EnabledOn<Toggle>(*check.object);
    // Compared before the group's rule, so asking for the state it already has succeeds and queues
    // nothing.
    if (toggle->isOn() == on) return check;
    // Asked beforehand because Toggle::Set would ignore the click without notice, and the caller
    // would be told that it worked.
    if (!on && toggle->KeptOnByGroup()) {
        return TapCheck::Refuse(QuotedName(name) + " cannot be switched off: its toggle group keeps one toggle on",
                                check.object.Get());
    }
    // The click flips the toggle when it arrives, so isOn() still gives the old state when this
    // returns.
    Input::QueuePointer(check.center, true);
    Input::QueuePointer(check.center, false);
    return check;
}

TapCheck UiSystem::SetSlider(std::string_view name, float value) {
    TapCheck check = Check(name, [](const GameObject& o) { return EnabledOn<Slider>(o) != nullptr; }, "a slider");
    if (!check) return check;
    // Comes after Check, so a slider that cannot be reached reports that reason first. NaN and
    // both infinities stop here.
    if (!std::isfinite(value)) {
        return TapCheck::Refuse(QuotedName(name) + " cannot take a value that is not a finite number", check.object.Get());
    }
    // Takes effect before this returns, with no input queued, unlike Tap and SetToggle.
    EnabledOn<Slider>(*check.object)->SetValue(value);
    return check;
}

}  // namespace platform
