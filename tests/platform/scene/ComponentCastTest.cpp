#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ComponentCast.h"
#include "platform/scene/Component.h"

namespace {

using platform::Component;
using platform::detail::ComponentCast;

// An interface beside Component, as the pointer handlers are: its part sits
// at an offset of its own inside the object.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual std::string Click() = 0;
    int clicks = 0;
};
class Painted : public Component {
public:
    std::string_view GetName() const override { return "painted"; }
    int colour = 1;
};
class PaintedButton final : public Painted, public Clickable {
public:
    std::string Click() override { return "button"; }
};
class ClickableOnly final : public Component, public Clickable {
public:
    std::string_view GetName() const override { return "clickable"; }
    std::string Click() override { return "plain"; }
};
class Neither final : public Component {
public:
    std::string_view GetName() const override { return "neither"; }
};

// The remembered cast must give what dynamic_cast gives, on the first look
// at a type and on every later one, for objects of the same type too.
TEST(ComponentCastTest, GivesWhatDynamicCastGivesForEveryTypeAndEveryLaterObject) {
    std::vector<std::unique_ptr<Component>> objects;
    for (int round = 0; round < 3; ++round) {
        objects.push_back(std::make_unique<PaintedButton>());
        objects.push_back(std::make_unique<ClickableOnly>());
        objects.push_back(std::make_unique<Neither>());
    }
    for (const auto& object : objects) {
        Component* const component = object.get();
        const std::string name(component->GetName());
        EXPECT_EQ(ComponentCast<Clickable>::From(component), dynamic_cast<Clickable*>(component)) << name;
        EXPECT_EQ(ComponentCast<Painted>::From(component), dynamic_cast<Painted*>(component)) << name;
        EXPECT_EQ(ComponentCast<PaintedButton>::From(component), dynamic_cast<PaintedButton*>(component)) << name;
        EXPECT_EQ(ComponentCast<Component>::From(component), component) << name;
        if (Clickable* clickable = ComponentCast<Clickable>::From(component)) {
            // The part found is usable: its own virtual call and its own field.
            EXPECT_FALSE(clickable->Click().empty());
            ++clickable->clicks;
            EXPECT_EQ(dynamic_cast<Clickable*>(component)->clicks, 1) << name;
        }
    }
    EXPECT_EQ(ComponentCast<Clickable>::From(nullptr), nullptr);
    // The interface of a painted button does not sit at its start.
    auto* button = static_cast<PaintedButton*>(objects[0].get());
    EXPECT_NE(static_cast<void*>(ComponentCast<Clickable>::From(button)), static_cast<void*>(button));
}

}  // namespace
