/*
 * Checks that a stamp captured of a transform stops matching once that transform or one above it
 * is written, and matches again after a new capture. One parameterized test runs the same steps
 * over a table of writes to a three-level chain. The plain tests look at version numbers, a deep
 * chain and stamps asked about other transforms. Each fixture loads a scene in SetUp, after the
 * base SetUp, and the tests build their objects in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/TransformStamp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::TransformStamp;

// A chain root > middle > leaf; the stamp is taken of the leaf.
struct Chain {
    Transform& root;
    Transform& middle;
    Transform& leaf;
    Transform& stranger;  // another root, for reparenting
};

struct WriteCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    std::string name;
    std::function<void(Chain&)> write;
};

// gtest prints a failing parameter through this; without it the case would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const WriteCase& c) { return out << c.name; }

class TransformStampWrites : public testsupport::EngineFixture, public ::testing::WithParamInterface<WriteCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }
    Chain MakeChain() {
        GameObject& root = scene().CreateObject("root");
        GameObject& middle = scene().CreateObject("middle", &root.transform());
        GameObject& leaf = scene().CreateObject("leaf", &middle.transform());
        GameObject& stranger = scene().CreateObject("stranger");
        // An offset at the top and a scale in the middle make the leaf's world values differ from
        // its local ones, so the cases that write world values have something to convert.
        root.transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
        middle.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        return {root.transform(), middle.transform(), leaf.transform(), stranger.transform()};
    }
};

// Any write up the chain, even one that keeps the values, is seen; a new
// capture settles it again.
TEST_P(TransformStampWrites, AreSeenUpTheChainAndANewCaptureSettlesThem) {
    Chain chain = MakeChain();
    TransformStamp stamp;
    // Both ways of asking, the one given the chain above worked out beforehand too.
    const auto matches = [&stamp, &chain] {
        // Worked out anew on each call, from the parent the leaf has now: a value kept from before
        // the write would describe the old chain.
        const bool below = stamp.MatchesBelow(chain.leaf, TransformStamp::LatestAlong(chain.leaf.parent()));
        // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in a
        // lambda that returns bool.
        EXPECT_EQ(below, stamp.Matches(chain.leaf));
        return below;
    };
    EXPECT_FALSE(matches()) << "nothing recorded yet";
    stamp.Capture(chain.leaf);
    EXPECT_TRUE(matches());
    // Reading is not writing.
    (void)chain.leaf.position();
    (void)chain.root.localToWorldMatrix();
    EXPECT_TRUE(matches());

    GetParam().write(chain);
    EXPECT_FALSE(matches());
    // Reuses the same stamp, which now has to describe the chain as the write left it: after the
    // leaf is reparented, that is leaf and stranger, without middle and root.
    stamp.Capture(chain.leaf);
    EXPECT_TRUE(matches());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfWrite, TransformStampWrites,
    ::testing::Values(
        WriteCase{"LeafLocalPositionSameValue", [](Chain& c) { c.leaf.SetLocalPosition(c.leaf.localPosition()); }},
        WriteCase{"LeafWorldPosition", [](Chain& c) { c.leaf.SetPosition({3.0f, 0.0f, 3.0f}); }},
        WriteCase{"LeafRotate", [](Chain& c) { c.leaf.Rotate({0.0f, 10.0f, 0.0f}); }},
        WriteCase{"LeafEulerAngles", [](Chain& c) { c.leaf.SetLocalEulerAngles({0.0f, 45.0f, 0.0f}); }},
        WriteCase{"MiddleLocalScale", [](Chain& c) { c.middle.SetLocalScale({1.0f, 1.0f, 1.0f}); }},
        WriteCase{"MiddleWorldRotation", [](Chain& c) { c.middle.SetRotation(platform::Euler(0.0f, 30.0f, 0.0f)); }},
        WriteCase{"RootLocalPosition", [](Chain& c) { c.root.SetLocalPosition({5.0f, 0.0f, 5.0f}); }},
        WriteCase{"RootLocalRotationSameValue", [](Chain& c) { c.root.SetLocalRotation(c.root.localRotation()); }},
        WriteCase{"LeafReparentedKeepingItsPose", [](Chain& c) { c.leaf.SetParent(&c.stranger, true); }},
        WriteCase{"LeafReparentedKeepingItsLocals", [](Chain& c) { c.leaf.SetParent(&c.stranger, false); }},
        WriteCase{"MiddleMadeARoot", [](Chain& c) { c.middle.SetParent(nullptr); }},
        WriteCase{"RootGivenAParent", [](Chain& c) { c.root.SetParent(&c.stranger, false); }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

class TransformVersions : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }
};

// Equal contents must not mean equal versions: the copy has the original's position but a number
// of its own.
TEST_F(TransformVersions, AreNeverSharedByCopiesOrNewTransforms) {
    GameObject& original = scene().CreateObject("original");
    original.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    GameObject& copy = scene().Instantiate(original);
    EXPECT_NE(copy.transform().version(), original.transform().version());
    EXPECT_EQ(copy.transform().localPosition(), original.transform().localPosition());
    // Held by value, so the later checks compare with the number as it was before the other object
    // was made.
    const auto before = copy.transform().version();
    GameObject& other = scene().CreateObject("other");
    EXPECT_NE(other.transform().version(), before);
    EXPECT_NE(other.transform().version(), original.transform().version());
}


class TransformStampChains : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
    }
};

// However deep the chain, a capture settles it and a write at any level, the
// top included, is seen.
TEST_F(TransformStampChains, DeepChainsAreSettledAndWritesAtAnyLevelSeen) {
    // The pointers are kept while more objects are created, so the test relies on existing
    // transforms staying where they are.
    std::vector<Transform*> chain{&scene().CreateObject("level0").transform()};
    // Each object hangs under the one made before it, giving twenty levels with level0 at the top
    // and the leaf, level19, at chain[19].
    for (int i = 1; i < 20; ++i) {
        chain.push_back(&scene().CreateObject("level" + std::to_string(i), chain.back()).transform());
    }
    Transform& leaf = *chain.back();
    for (Transform* written : {chain.front(), chain[9], chain.back()}) {
        // Captured after the writes of earlier passes, so the mismatch below can come only from
        // this pass's write, at level 0, 9 or 19.
        TransformStamp stamp;
        stamp.Capture(leaf);
        EXPECT_TRUE(stamp.Matches(leaf));
        written->SetLocalPosition(written->localPosition());
        EXPECT_FALSE(stamp.Matches(leaf)) << written->gameObject().name();
    }
}

// A stamp speaks of the transform it was taken of: another one, however old
// its chain, does not match it, nor does a new transform made after it.
TEST_F(TransformStampChains, AStampMatchesOnlyTheTransformItWasTakenOf) {
    GameObject& older = scene().CreateObject("older");
    GameObject& taken = scene().CreateObject("taken");
    TransformStamp stamp;
    stamp.Capture(taken.transform());
    // Nothing in this chain was written after the capture, so a check that only looked for later
    // writes would wrongly match here.
    EXPECT_FALSE(stamp.Matches(older.transform()));
    GameObject& newer = scene().CreateObject("newer", &taken.transform());
    // The stamped transform is this one's parent, so finding it somewhere up the chain must not be
    // enough either.
    EXPECT_FALSE(stamp.Matches(newer.transform()));
    EXPECT_TRUE(stamp.Matches(taken.transform()));
}

}  // namespace
