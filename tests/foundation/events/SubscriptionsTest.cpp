#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/events/Event.h"
#include "foundation/events/FieldSink.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/DestroyHooks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/TestRecord.h"

namespace sr {
namespace {

// Records private to these tests, so other suites' listeners never interfere.
template <char Tag>
using SubRec = testsupport::TestRecord<'s', Tag>;
using RecA = SubRec<'A'>;
using RecB = SubRec<'B'>;

std::vector<std::string>& Heard() {
    static std::vector<std::string> log;
    return log;
}

// An owner of listeners as a component would be: its subscriptions go with it.
struct Owner {
    std::string name;
    Subscriptions subscriptions;

    explicit Owner(std::string n) : name(std::move(n)) {}
    void OnA(const RecA& record) { Heard().push_back(name + std::to_string(record.value)); }
    void OnAgain(const RecA& record) { Heard().push_back(name + "'" + std::to_string(record.value)); }
    void OnB(const RecB& record) { Heard().push_back(name + "B" + std::to_string(record.value)); }
};

// Runs `act` when it hears A; registered through the raw API for the test's length.
struct Actor {
    std::function<void(const RecA&)> act;
    explicit Actor(std::function<void(const RecA&)> f) : act(std::move(f)) { RecA::AddListener(Callback<RecA>::Of(&act)); }
    ~Actor() { RecA::RemoveListener(Callback<RecA>::Of(&act)); }
};

class SubscriptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        countA_ = RecA::ListenerCount();
        countB_ = RecB::ListenerCount();
    }
    void TearDown() override {
        // Nothing a test registered stays behind on the process-wide channels.
        EXPECT_EQ(RecA::ListenerCount(), countA_);
        EXPECT_EQ(RecB::ListenerCount(), countB_);
        EXPECT_EQ(EventQueue::Count(), 0u);
    }

private:
    std::size_t countA_ = 0;
    std::size_t countB_ = 0;
};

// How the doomed owner leaves the channel before it is deleted, inside one dispatch.
enum class BeforeDelete { Nothing, PlainRemove, Clear };

struct DeleteCase {
    const char* label;
    BeforeDelete before;
    friend void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.label; }
};

class DeletedInsideADispatch : public SubscriptionsTest, public ::testing::WithParamInterface<DeleteCase> {};

// The doomed owner sits behind the actor, with two listeners on A and one on
// B; a bystander follows it. Deleted on the heap, so a call that still
// reached it would be a use-after-free under the sanitizers.
TEST_P(DeletedInsideADispatch, IsNeverCalledAgainWhileTheOthersAre) {
    auto* doomed = new Owner("d");
    Owner bystander("b");
    Actor actor([&](const RecA& record) {
        if (record.value != 1 || doomed == nullptr) return;
        if (GetParam().before == BeforeDelete::PlainRemove) RemoveListener<&Owner::OnA>(doomed);
        if (GetParam().before == BeforeDelete::Clear) doomed->subscriptions.Clear();
        delete doomed;
        doomed = nullptr;
        RecB::Raise(1);  // queued: dispatched after A, with the owner gone
    });
    doomed->subscriptions.Add<&Owner::OnA>(doomed);
    doomed->subscriptions.Add<&Owner::OnAgain>(doomed);
    doomed->subscriptions.Add<&Owner::OnB>(doomed);
    bystander.subscriptions.Add<&Owner::OnA>(&bystander);
    bystander.subscriptions.Add<&Owner::OnB>(&bystander);

    RecA::Raise(1);
    RecA::Raise(2);

    EXPECT_EQ(Heard(), (std::vector<std::string>{"b1", "bB1", "b2"}));
}

INSTANTIATE_TEST_SUITE_P(Owner, DeletedInsideADispatch,
                         ::testing::Values(DeleteCase{"WithAllItsListeners", BeforeDelete::Nothing},
                                           DeleteCase{"AfterAPlainRemovalOfOne", BeforeDelete::PlainRemove},
                                           DeleteCase{"AfterClearingItsSubscriptions", BeforeDelete::Clear}),
                         [](const auto& info) { return std::string(info.param.label); });

// The same callback before and behind the deleting listener: the entry
// already reached has run, the one behind is skipped, the rest go on.
TEST_F(SubscriptionsTest, DuplicateOnBothSidesOfTheDeletionRunsOnlyTheEntryAlreadyReached) {
    auto* doomed = new Owner("d");
    doomed->subscriptions.Add<&Owner::OnA>(doomed);
    Actor actor([&](const RecA&) {
        delete doomed;
        doomed = nullptr;
    });
    doomed->subscriptions.Add<&Owner::OnA>(doomed);
    Owner bystander("b");
    bystander.subscriptions.Add<&Owner::OnA>(&bystander);

    RecA::Raise(1);

    EXPECT_EQ(Heard(), (std::vector<std::string>{"d1", "b1"}));
}

TEST_F(SubscriptionsTest, OwnerDeletingItselfFromItsFirstListenerMissesItsSecond) {
    struct SelfDestructing {
        Subscriptions subscriptions;
        void First(const RecA&) {
            Heard().push_back("first");
            delete this;
        }
        void Second(const RecA&) { Heard().push_back("second"); }
    };
    auto* owner = new SelfDestructing;
    owner->subscriptions.Add<&SelfDestructing::First>(owner);
    owner->subscriptions.Add<&SelfDestructing::Second>(owner);
    RecA::Raise(1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"first"});
}

TEST_F(SubscriptionsTest, PlainRemovalDuringADispatchStillDeliversTheCurrentRecord) {
    Owner removed("r");
    Actor actor([&](const RecA& record) {
        if (record.value == 1) RemoveListener<&Owner::OnA>(&removed);
    });
    removed.subscriptions.Add<&Owner::OnA>(&removed);
    RecA::Raise(1);
    RecA::Raise(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"r1"});
    // Its subscriptions still hold the entry; disconnecting a removed callback changes nothing.
    EXPECT_EQ(removed.subscriptions.size(), 1u);
}

TEST_F(SubscriptionsTest, ClearedSubscriptionsCanAddAgainAndHoldOnlyTheNewRegistrations) {
    Owner owner("o");
    owner.subscriptions.Add<&Owner::OnA>(&owner);
    owner.subscriptions.Add<&Owner::OnB>(&owner);
    owner.subscriptions.Clear();
    EXPECT_EQ(owner.subscriptions.size(), 0u);
    RecA::Raise(1);
    RecB::Raise(1);
    owner.subscriptions.Add<&Owner::OnA>(&owner);
    RecA::Raise(2);
    RecB::Raise(2);
    EXPECT_EQ(Heard(), std::vector<std::string>{"o2"});
}

TEST_F(SubscriptionsTest, DestructionOutsideADispatchRemovesExactlyTheOwnersEntries) {
    Owner kept("k");
    kept.subscriptions.Add<&Owner::OnA>(&kept);
    {
        Owner gone("g");
        gone.subscriptions.Add<&Owner::OnA>(&gone);
        gone.subscriptions.Add<&Owner::OnB>(&gone);
        kept.subscriptions.Add<&Owner::OnB>(&kept);
        RecA::Raise(1);
    }
    RecA::Raise(2);
    RecB::Raise(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"k1", "g1", "k2", "kB2"}));
}

TEST_F(SubscriptionsTest, CallbackAddedTwiceIsCalledTwiceAndRemovedWhole) {
    Owner other("x");
    {
        Owner twice("t");
        twice.subscriptions.Add<&Owner::OnA>(&twice);
        other.subscriptions.Add<&Owner::OnA>(&other);
        twice.subscriptions.Add<&Owner::OnA>(&twice);
        RecA::Raise(1);
    }
    RecA::Raise(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"t1", "x1", "t1", "x2"}));
}

TEST_F(SubscriptionsTest, FunctorListenerGoesWithItsSubscriptions) {
    std::vector<int> heard;
    auto listener = [&heard](const RecB& record) { heard.push_back(record.value); };
    {
        Subscriptions subscriptions;
        subscriptions.Add<RecB>(&listener);
        RecB::Raise(1);
    }
    RecB::Raise(2);
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(SubscriptionsTest, CopyStartsEmptyAndAssignmentKeepsItsOwn) {
    Owner original("o");
    original.subscriptions.Add<&Owner::OnA>(&original);
    Owner assigned("a");
    assigned.subscriptions.Add<&Owner::OnB>(&assigned);
    {
        Owner copy(original);
        EXPECT_EQ(copy.subscriptions.size(), 0u);
        assigned = original;
        EXPECT_EQ(assigned.subscriptions.size(), 1u);
    }
    // Had the copy taken the original's registrations, its end would have
    // removed them. The assignee (named "o" by now) keeps its own B listener.
    RecA::Raise(1);
    RecB::Raise(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"o1", "oB1"}));
}

// --- components ---

// Listens to A from Awake on, or only while enabled.
class Listening : public platform::Cloneable<Listening> {
public:
    bool whileEnabled = false;

    void Awake() override {
        if (!whileEnabled) subscriptions_.Add<&Listening::OnA>(this);
    }
    void OnEnable() override {
        if (whileEnabled) subscriptions_.Add<&Listening::OnA>(this);
    }
    void OnDisable() override {
        if (whileEnabled) subscriptions_.Clear();
    }
    void OnA(const RecA& record) { Heard().push_back(std::string(GetName()) + std::to_string(record.value)); }

private:
    Subscriptions subscriptions_;
};

// Raises A when its OnDestroy runs, as a component that reports its own end would.
class RaisesOnDestroy : public platform::Cloneable<RaisesOnDestroy> {
public:
    void OnDestroy() override { RecA::Raise(9); }
};

class SubscribedComponentTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Heard().clear();
        countA_ = RecA::ListenerCount();
        Load([](platform::Scene&) {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        EXPECT_EQ(RecA::ListenerCount(), countA_) << "the scene's end took every component's listeners";
    }

    platform::GameObject& Make(const std::string& name, bool whileEnabled) {
        platform::GameObject& object = scene().CreateObject(name);
        object.SetActive(false);
        object.AddComponent<Listening>().whileEnabled = whileEnabled;
        object.SetActive(true);
        return object;
    }

private:
    std::size_t countA_ = 0;
};

TEST_F(SubscribedComponentTest, InstantiatedCopySubscribesOnItsOwnAndLeavesTheOriginalsAlone) {
    platform::GameObject& original = Make("o", false);
    platform::GameObject& copy = scene().Instantiate(original);
    RecA::Raise(1);
    scene().DestroyImmediate(copy);
    RecA::Raise(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"o1", "o(Clone)1", "o2"}));
}

TEST_F(SubscribedComponentTest, ObjectDestroyedImmediatelyInsideADispatchIsNotCalledForIt) {
    for (const bool whileEnabled : {false, true}) {
        SCOPED_TRACE(whileEnabled ? "listening while enabled" : "listening from Awake");
        Heard().clear();
        platform::Handle<platform::GameObject> victim;
        Actor actor([&](const RecA&) {
            if (platform::GameObject* object = victim.Get()) scene().DestroyImmediate(*object);
        });
        // Behind the actor: the walk of this record would reach it after its memory went.
        victim = platform::Handle<platform::GameObject>(Make("v", whileEnabled));
        platform::GameObject& late = Make("late", whileEnabled);
        RecA::Raise(1);
        EXPECT_EQ(Heard(), std::vector<std::string>{"late1"});
        scene().DestroyImmediate(late);
    }
}

TEST_F(SubscribedComponentTest, ComponentWhoseOnDestroyHasRunHearsNothingRaisedLaterInTheSameTeardown) {
    platform::GameObject& parent = scene().CreateObject("parent");
    platform::GameObject& early = Make("early", false);
    early.transform().SetParent(&parent.transform());
    platform::GameObject& reporter = scene().CreateObject("reporter");
    reporter.AddComponent<RaisesOnDestroy>();
    reporter.transform().SetParent(&parent.transform());
    platform::GameObject& bystander = Make("bystander", false);
    const std::size_t hooks = platform::DestroyHooks::Count();
    // The subtree's OnDestroy calls run in creation order: early's first, then
    // the reporter's raise, while early's memory is still there.
    scene().DestroyImmediate(parent);
    EXPECT_EQ(Heard(), std::vector<std::string>{"bystander9"});
    EXPECT_EQ(platform::DestroyHooks::Count(), hooks - 1) << "the destroyed listener's hook is gone with it";
    scene().DestroyImmediate(bystander);
    EXPECT_EQ(platform::DestroyHooks::Count(), hooks - 2);
}

}  // namespace
}  // namespace sr
