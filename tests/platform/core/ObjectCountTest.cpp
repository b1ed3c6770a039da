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

}  // namespace
}  // namespace platform
