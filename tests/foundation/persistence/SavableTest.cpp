/*
 * Checks when savables raise SavableChanged records and which values they hand back. RunSequence
 * plays tables of reads and writes on a fresh probe and counts the records each step raises; the
 * other tests call map and collection savables directly. A plain value savable stays silent on its
 * first write if nobody has read it, so the order of reads and writes decides the expected counts.
 * Map savables follow a different rule and announce without a prior read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/DictionarySavable.h"
#include "foundation/persistence/PersistenceTestSupport.h"
#include "foundation/persistence/SavableSetSerializer.h"
#include "foundation/persistence/SingleValueSavable.h"

namespace sr {
namespace {

using persistence_test::PersistenceTest;
using persistence_test::RecordCounter;

class IntProbe final : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "IntProbe"; }
};

class StringProbe final : public SingleValueSavable<std::string> {
public:
    std::string_view ClassName() const override { return "StringProbe"; }
};

class BoolProbe final : public SingleValueSavable<bool> {
public:
    // Set again here because a virtual call made while the base class is being constructed cannot
    // reach this override. Without this line the probe could start at the base default instead of
    // true.
    BoolProbe() { internalValue = DefaultValue(); }
    std::string_view ClassName() const override { return "BoolProbe"; }

protected:
    bool DefaultValue() const override { return true; }
};

// Remove and Add are for subclasses; this one hands them to the tests.
class MapProbe final : public DictionarySavable<std::string, bool> {
public:
    using DictionarySavable::Add;
    using DictionarySavable::Remove;
    std::string_view ClassName() const override { return "MapProbe"; }
    std::size_t Size() const { return dictionary.Size(); }
};

using SavableTest = PersistenceTest;

// One step on a fresh savable: a read, or a write of a value, and how many
// SavableChanged records that step raises.
using Value = std::variant<int, std::string, bool>;
// For a Write, value must hold the probe's own type, or std::get throws std::bad_variant_access. A
// Read ignores value and leaves it at int 0.
struct Step {
    enum Kind { Read, Write } kind;
    Value value{};
    int raised = 0;
};
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
};

template <class Probe>
void RunSequence(const SequenceCase& c) {
    const auto probe = std::make_shared<Probe>();
    using T = std::decay_t<decltype(probe->Value())>;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        // A new counter per step makes raised the count for that step alone, not a running total.
        RecordCounter<SavableChanged> changed;
        if (step.kind == Step::Read) {
            probe->Value();
        } else {
            probe->SetValue(std::get<T>(step.value));
        }
        EXPECT_EQ(changed.count, step.raised) << c.name << ", step " << i;
        // The count guard keeps front() from being called on an empty list when the step was
        // silent.
        if (changed.count == 1) EXPECT_EQ(changed.savables.front().get(), probe.get()) << c.name;
    }
}

// Writing 5 unread raises nothing, but that write arms the savable, so 6 then raises one record.
// Repeating a value stays silent even when armed.
TEST_F(SavableTest, AWriteIsAnnouncedOnlyAfterAReadOrAnEarlierWriteAndOnlyWhenTheValueChanges) {
    const SequenceCase ints[] = {
        {"read 0, set 5, set 5", {{Step::Read}, {Step::Write, 5, 1}, {Step::Write, 5, 0}}},
        {"set 5 unread, set 6", {{Step::Write, 5, 0}, {Step::Write, 6, 1}}},
        {"set the default unread, again, then a change",
         {{Step::Write, 0, 0}, {Step::Write, 0, 0}, {Step::Write, 1, 1}}},
        {"read, set the default", {{Step::Read}, {Step::Write, 0, 0}}},
        {"read, set -1, set back", {{Step::Read}, {Step::Write, -1, 1}, {Step::Write, 0, 1}}},
    };
    for (const auto& c : ints) RunSequence<IntProbe>(c);

    // The strings are built explicitly because a bare literal is a pointer, which older variant
    // conversion rules may turn into the bool alternative.
    const SequenceCase strings[] = {
        {"read, set a, set a, set A",
         {{Step::Read},
          {Step::Write, std::string("a"), 1},
          {Step::Write, std::string("a"), 0},
          {Step::Write, std::string("A"), 1}}},
        {"set unread, set the same, set another",
         {{Step::Write, std::string("x"), 0}, {Step::Write, std::string("x"), 0}, {Step::Write, std::string("xy"), 1}}},
    };
    for (const auto& c : strings) RunSequence<StringProbe>(c);

    // Writing true after the read equals the class default, so only the step to false counts as a
    // change.
    const SequenceCase bools[] = {
        {"default true: read, set true, set false", {{Step::Read}, {Step::Write, true, 0}, {Step::Write, false, 1}}},
    };
    for (const auto& c : bools) RunSequence<BoolProbe>(c);
}

TEST_F(SavableTest, ANewSavableStartsAtItsClassDefault) {
    EXPECT_EQ(std::make_shared<IntProbe>()->Value(), 0);
    EXPECT_EQ(std::make_shared<StringProbe>()->Value(), "");
    EXPECT_TRUE(std::make_shared<BoolProbe>()->Value());
}

TEST_F(SavableTest, AddAndRemoveAnnounceEveryCallAndRemoveOfAnAbsentKeyLeavesTheMap) {
    const auto map = std::make_shared<MapProbe>();
    RecordCounter<SavableChanged> changed;
    map->Add("Hat", true);
    EXPECT_EQ(changed.count, 1);
    // Nothing is removed, yet a record is raised: the count goes from 1 to 2 while the size stays
    // 1.
    map->Remove("Crown");
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(map->Size(), 1u);
    bool value = false;
    EXPECT_TRUE(map->TryGetValue("Hat", value));
    EXPECT_TRUE(value);
    map->Remove("Hat");
    EXPECT_EQ(changed.count, 3);
    EXPECT_FALSE(map->TryGetValue("Hat", value));
    ASSERT_EQ(changed.savables.size(), 3u);
    EXPECT_EQ(changed.savables.back().get(), map.get());
}

TEST_F(SavableTest, TryGetValueLeavesTheOutValueAloneForAMissingKey) {
    const auto map = std::make_shared<MapProbe>();
    map->Add("Off", false);
    // Primed with the opposite of the stored value, so a false afterwards can only have come from
    // the lookup.
    bool value = true;
    EXPECT_TRUE(map->TryGetValue("Off", value));
    EXPECT_FALSE(value);
    value = true;
    // Keys are case-sensitive, so "off" misses "Off" and value must keep its true.
    EXPECT_FALSE(map->TryGetValue("off", value));
    EXPECT_TRUE(value);
}

TEST_F(SavableTest, UnlockAddsOnceAndIsUnlockedIgnoresTheStoredBool) {
    const auto collection = std::make_shared<CollectionSavable>();
    RecordCounter<SavableChanged> changed;
    collection->Unlock("Hat");
    collection->Unlock("Hat");
    EXPECT_EQ(changed.count, 1);
    EXPECT_TRUE(collection->IsUnlocked("Hat"));
    EXPECT_FALSE(collection->IsUnlocked("hat"));

    // A stored false still counts as unlocked: only the key matters.
    const SavableSetSerializer serializer("SavableTest");
    const Savables loaded = serializer.FromText(
        R"([{"$type": "CollectionSavable, StoreRun", "Dictionary": {"Hat": false}}])");
    ASSERT_EQ(loaded.size(), 1u);
    auto* stored = dynamic_cast<CollectionSavable*>(loaded.front().get());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsUnlocked("Hat"));
    bool value = true;
    EXPECT_TRUE(stored->TryGetValue("Hat", value));
    EXPECT_FALSE(value);
}

TEST_F(SavableTest, ASavableNoSharedPtrOwnsAnnouncesWithANullSavable) {
    // Lives on the stack, so no shared_ptr exists for the record to carry. The record is still
    // raised, and listeners must cope with a null savable.
    IntProbe probe;
    RecordCounter<SavableChanged> changed;
    // This read is needed: without it the first write would be silent and no record would exist to
    // inspect.
    probe.Value();
    probe.SetValue(3);
    ASSERT_EQ(changed.count, 1);
    EXPECT_EQ(changed.savables.front(), nullptr);
}

}  // namespace
}  // namespace sr
