#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

namespace testsupport {

// What one interface element shows: the bounds on screen (pixels) of every
// graphic drawn under it, itself included. `object` is only good while the
// scene lives: check the elements in the frame they were taken.
struct DrawnElement {
    std::string name;
    const platform::GameObject* object = nullptr;
    platform::Rect bounds;
    bool drawn = false;
};

// The drawn bounds of each of `elements`, from the interface's draw list
// (graphics that are fully transparent or under a transparent group left out).
inline std::vector<DrawnElement> DrawnBounds(const platform::UiSystem& ui,
                                             const std::vector<const platform::GameObject*>& elements) {
    std::vector<DrawnElement> out;
    for (const platform::GameObject* element : elements) {
        if (element != nullptr) out.push_back({element->name(), element, {}, false});
    }
    for (const platform::UiSystem::DrawItem& item : ui.DrawList()) {
        if (item.groups.alpha <= 0.0f || item.graphic->color().a <= 0.0f || !item.screenRect.HasArea()) continue;
        const platform::Transform& at = item.graphic->gameObject().transform();
        for (DrawnElement& element : out) {
            if (!at.IsChildOf(element.object->transform())) continue;
            if (!element.drawn) {
                element.bounds = item.screenRect;
                element.drawn = true;
            } else {
                element.bounds.min = glm::min(element.bounds.min, item.screenRect.min);
                element.bounds.max = glm::max(element.bounds.max, item.screenRect.max);
            }
        }
    }
    std::erase_if(out, [](const DrawnElement& e) { return !e.drawn; });
    return out;
}

// The active children of `parent` (the siblings an overlap check compares).
inline std::vector<const platform::GameObject*> ActiveChildren(const platform::GameObject& parent) {
    std::vector<const platform::GameObject*> out;
    for (const platform::Transform* child : parent.transform().children()) {
        if (child->gameObject().activeInHierarchy()) out.push_back(&child->gameObject());
    }
    return out;
}

inline float OverlapArea(const platform::Rect& a, const platform::Rect& b) {
    const glm::vec2 low = glm::max(a.min, b.min);
    const glm::vec2 high = glm::min(a.max, b.max);
    return std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y);
}

// Each pair of elements, neither inside the other in the hierarchy, whose
// drawn bounds share more than `tolerance` square pixels; empty when none.
inline std::vector<std::string> Overlaps(const std::vector<DrawnElement>& elements, float tolerance = 1.0f) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const platform::Transform& a = elements[i].object->transform();
            const platform::Transform& b = elements[j].object->transform();
            if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
            const float area = OverlapArea(elements[i].bounds, elements[j].bounds);
            if (area <= tolerance) continue;
            std::ostringstream line;
            line << elements[i].name << " and " << elements[j].name << " overlap by " << area << " px²";
            out.push_back(line.str());
        }
    }
    return out;
}

// Each element whose drawn bounds leave `area` (by more than `slack` pixels).
inline std::vector<std::string> Outside(const std::vector<DrawnElement>& elements, const platform::Rect& area,
                                        float slack = 0.5f) {
    std::vector<std::string> out;
    for (const DrawnElement& e : elements) {
        if (e.bounds.min.x < area.min.x - slack || e.bounds.min.y < area.min.y - slack ||
            e.bounds.max.x > area.max.x + slack || e.bounds.max.y > area.max.y + slack) {
            std::ostringstream line;
            line << e.name << " reaches " << e.bounds.min.x << "," << e.bounds.min.y << " to " << e.bounds.max.x << ","
                 << e.bounds.max.y << " outside " << area.min.x << "," << area.min.y << " to " << area.max.x << ","
                 << area.max.y;
            out.push_back(line.str());
        }
    }
    return out;
}

}  // namespace testsupport
