#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {
namespace {

class Probe final : public Object {
public:
    Probe() = default;
    Probe(const Probe&) = default;
    std::string_view GetName() const override { return "Probe"; }
};

// Created and destroyed counts since `Mark()`; both registry counters only grow.
struct Counts {
    std::uint64_t created;
    std::uint64_t destroyed;
    static Counts Now() { return {Object::CreatedCount(), Object::DestroyedCount()}; }
    Counts operator-(const Counts& earlier) const { return {created - earlier.created, destroyed - earlier.destroyed}; }
};

TEST(ObjectCountTest, EveryConstructionCopyAndDestructionIsCountedOnceWhileSlotsAreReused) {
    const Counts start = Counts::Now();
    const std::size_t liveAtStart = Object::LiveCount();
    std::optional<ObjectRef> firstRef;
    {
        std::vector<std::unique_ptr<Probe>> probes;
        for (int i = 0; i < 3; ++i) probes.push_back(std::make_unique<Probe>());
        firstRef = probes.front()->Ref();
        probes.push_back(std::make_unique<Probe>(*probes.front()));  // a copy takes a slot of its own
        const Counts made = Counts::Now() - start;
        EXPECT_EQ(made.created, 4u);
        EXPECT_EQ(made.destroyed, 0u);
        EXPECT_EQ(Object::LiveCount(), liveAtStart + 4);
        probes.erase(probes.begin());
        EXPECT_EQ((Counts::Now() - start).destroyed, 1u);
    }
    const Counts gone = Counts::Now() - start;
    EXPECT_EQ(gone.created, 4u);
    EXPECT_EQ(gone.destroyed, 4u);
    EXPECT_EQ(Object::LiveCount(), liveAtStart);
    EXPECT_EQ(Object::Find(*firstRef), nullptr);

    // A freed slot handed out again is still a new object: the count moves on.
    const Probe again;
    EXPECT_EQ((Counts::Now() - start).created, 5u);
    EXPECT_EQ(Object::LiveCount(), liveAtStart + 1);
}

TEST(ObjectCountTest, FindSeesEveryLiveObjectAsTheRegistryGrowsAndNoneThatIsGone) {
    // Enough objects at once to move the registry's slots to new memory a few times.
    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<ObjectRef> refs;
    for (int i = 0; i < 5000; ++i) {
        probes.push_back(std::make_unique<Probe>());
        refs.push_back(probes.back()->Ref());
    }
    for (std::size_t i = 0; i < probes.size(); ++i) ASSERT_EQ(Object::Find(refs[i]), probes[i].get()) << i;

    // Every other one goes; a new object may take a freed slot, never its reference.
    for (std::size_t i = 0; i < probes.size(); i += 2) probes[i].reset();
    std::vector<std::unique_ptr<Probe>> newcomers;
    for (int i = 0; i < 100; ++i) newcomers.push_back(std::make_unique<Probe>());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        ASSERT_EQ(Object::Find(refs[i]), i % 2 == 0 ? nullptr : probes[i].get()) << i;
    }
    for (const auto& newcomer : newcomers) EXPECT_EQ(Object::Find(newcomer->Ref()), newcomer.get());

    EXPECT_EQ(Object::Find(ObjectRef{}), nullptr);
    EXPECT_EQ(Object::Find(ObjectRef{0, 1}), nullptr);  // slot 0 is never handed out
    EXPECT_EQ(Object::Find(ObjectRef{refs.back().slot + 1000000, 1}), nullptr);
}

}  // namespace
}  // namespace platform
