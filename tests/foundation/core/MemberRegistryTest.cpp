/*
 * Reads members by their text name through GetValue_Imp, which returns a std::any that is empty
 * when nothing matches. The classes are registered by namespace-scope initializers, before a test
 * runs. A look-up starts from the object's real class when it is polymorphic, tries that class's
 * fields, then its properties, then its registered bases. An optional index picks one element of a
 * value that is a range.
 */
#include <gtest/gtest.h>

#include <any>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/ExtensionMethods.h"
#include "foundation/core/FloatVariable.h"
#include "foundation/core/IntVariable.h"
#include "foundation/core/MemberRegistry.h"
#include "foundation/core/StringVariable.h"

namespace sr {
namespace {

// A small class tree: Bird's Animal part does not start at the object's
// address (Tagged comes first), so reading a base member needs the real cast.
struct Tagged {
    virtual ~Tagged() = default;
    long tag = 77;
};
struct Animal {
    virtual ~Animal() = default;
    std::string name = "generic";
    int legs = 4;
    int age = 3;
    std::list<int> weights{5, 6, 7};
};
// Objects of this class hold two legs values, 2 here and 4 in the Animal part, so a test can tell
// which class a look-up read.
struct Bird final : Tagged, Animal {
    int legs = 2;  // hides Animal's
    std::vector<std::string> songs{"tweet", "chirp"};
    std::string Title() const { return "bird " + Animal::name; }
};
struct Plain {  // not polymorphic: read by its static type
    int value = 12;
    int Twice() const { return value * 2; }
};
struct Unregistered : Animal {};

// The variable exists only so that the registration chain runs during static initialization; its
// value is not used. Names are case-sensitive, so "age" and "Age" are two separate entries.
[[maybe_unused]] const bool animalRegistered =
    MemberRegistry::Register<Animal>()
        .Field("name", &Animal::name)
        .Field("legs", &Animal::legs)
        .Field("age", &Animal::age)
        .Field("weights", &Animal::weights)
        .Property("Age", [](const Animal& animal) { return animal.age; });
// Base<Animal> is what lets "age" and "weights" be found on a Bird. Tagged is not named as a base,
// so its tag cannot be reached.
[[maybe_unused]] const bool birdRegistered =
    MemberRegistry::Register<Bird>()
        .Base<Animal>()
        .Field("legs", &Bird::legs)
        .Field("songs", &Bird::songs)
        .Property("name", &Bird::Title)  // a property of the class itself comes before the base's field
        .Property("Tunes", [](const Bird& bird) { return bird.songs; })
        .Property("legs", [](const Bird&) { return -1; });  // the field of the same name wins
[[maybe_unused]] const bool plainRegistered =
    MemberRegistry::Register<Plain>().Field("value", &Plain::value).Property("twice", &Plain::Twice);

// An empty value fails the test but returns T{}, so the checks after it still run. The stored type
// must be exactly T, or any_cast throws.
template <class T>
T As(const std::any& value) {
    EXPECT_TRUE(value.has_value());
    return value.has_value() ? std::any_cast<T>(value) : T{};
}

TEST(MemberLookUp, ReadsFromTheObjectsOwnClassThenUpItsBases) {
    Bird bird;
    const Animal* asAnimal = &bird;
    // The pointer is an Animal*, yet the answer is Bird's 2 and not Animal's 4: the object's
    // dynamic type decides.
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(asAnimal, "legs")), 2);
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&bird, "legs")), 2);
    EXPECT_EQ(As<std::string>(ExtensionMethods::GetValue_Imp(asAnimal, "name")), "bird generic");
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&bird, "age")), 3);
    bird.age = 9;
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&bird, "Age")), 9);  // read now, not at registration

    Animal animal;
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&animal, "legs")), 4);
    EXPECT_EQ(As<std::string>(ExtensionMethods::GetValue_Imp(&animal, "name")), "generic");

    const Plain plain;
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&plain, "twice")), 24);

    // The real class is unknown to the registry, so the look-up falls back on the pointer's static
    // type, Animal, and finds 4.
    const Unregistered derived;  // its class registered nothing: read as an Animal
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(static_cast<const Animal*>(&derived), "legs")), 4);
}

TEST(MemberLookUp, GivesNothingForANullSourceAnUnknownNameOrAClassWithoutMembers) {
    // A typed null is needed for the call to know a static class; the look-up must return empty
    // without touching the object.
    const Animal* none = nullptr;
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(none, "legs").has_value());
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(none, "weights", 0).has_value());
    Bird bird;
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "wings").has_value());
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "tag").has_value());  // Tagged registered nothing
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "Legs").has_value());  // names are exact
    const Tagged tagged;
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&tagged, "tag").has_value());
}

TEST(MemberLookUp, IndexesRangesAndGivesNothingPastTheEndOrForOtherValues) {
    Bird bird;
    EXPECT_EQ(As<std::string>(ExtensionMethods::GetValue_Imp(&bird, "songs", 1)), "chirp");
    EXPECT_EQ(As<std::string>(ExtensionMethods::GetValue_Imp(&bird, "Tunes", 0)), "tweet");
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(&bird, "weights", 2)), 7);  // a list, walked
    // The range is what "name" gives for a Bird, "bird generic" from Title, so the first character
    // is 'b' and not the 'g' of Animal's field.
    EXPECT_EQ(As<char>(ExtensionMethods::GetValue_Imp(&bird, "name", 0)), 'b');  // a text is a range of characters
    // songs holds two entries, so 2 is the first index past the end; a negative index gives an
    // empty value as well.
    for (const int index : {2, 3, 1000, -1}) {
        EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "songs", index).has_value()) << index;
    }
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "weights", 3).has_value());
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "legs", 0).has_value());  // not a range
    EXPECT_FALSE(ExtensionMethods::GetValue_Imp(&bird, "wings", 0).has_value());
}

TEST(MemberLookUp, RefusesASecondMemberOfTheSameKindAndName) {
    // A type local to this test keeps its entries apart from those of the classes above.
    struct Twice {
        int a = 0;
        int b = 0;
    };
    MemberRegistry::Register<Twice>().Field("a", &Twice::a);
    // A new Register<Twice>() call adds to the entries the class already has, so reusing "a"
    // throws even for another member. A property named "a" is allowed, because fields and
    // properties are kept apart.
    EXPECT_THROW(MemberRegistry::Register<Twice>().Field("a", &Twice::b), std::logic_error);
    EXPECT_NO_THROW(MemberRegistry::Register<Twice>().Property("a", [](const Twice& t) { return t.b; }));
}

TEST(MemberLookUp, ServesTheValueOfAnyDesignVariable) {
    IntVariable count;
    count.Value = 500;
    FloatVariable speed;
    speed.Value = 2.5f;
    StringVariable label;
    label.Value = "Go";
    // Stored as plain Asset pointers, so only the dynamic type can lead to the right Value, which
    // comes back as an int, a float or a string.
    const platform::Asset* assets[] = {&count, &speed, &label};
    EXPECT_EQ(As<int>(ExtensionMethods::GetValue_Imp(assets[0], "Value")), 500);
    EXPECT_EQ(As<float>(ExtensionMethods::GetValue_Imp(assets[1], "Value")), 2.5f);
    EXPECT_EQ(As<std::string>(ExtensionMethods::GetValue_Imp(assets[2], "Value")), "Go");
    EXPECT_EQ(As<char>(ExtensionMethods::GetValue_Imp(assets[2], "Value", 1)), 'o');
}

}  // namespace
}  // namespace sr
