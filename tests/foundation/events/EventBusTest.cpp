/*
 * Pins the order in which raised records reach their listeners. A Raise from outside runs until
 * the queue is empty, while a Raise from inside a listener only queues its record. Most tests read
 * the sequence from one shared log, where "P(X)" stands for an EventProcessed that carries an X.
 * Listener lists belong to the record types and outlast a test, so each test has to remove what it
 * added, by hand or through Scoped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/events/Event.h"
#include "foundation/events/EventProcessed.h"
#include "foundation/events/FieldSink.h"
#include "support/TestRecord.h"

namespace sr {
namespace {

// Records private to these tests, so other suites' listeners never interfere.
template <char Tag>
using Rec = testsupport::TestRecord<Tag>;
using A = Rec<'A'>;
using B = Rec<'B'>;
using C = Rec<'C'>;
using D = Rec<'D'>;
using S = Rec<'S'>;

std::vector<std::string>& Log() {
    // Shared state, because the plain functions below are registered without an object that could
    // hold a log. SetUp clears it.
    static std::vector<std::string> log;
    return log;
}

template <class T>
void Note(const T& record) {
    // The tag and the value together, so a Rec<'A'> holding 1 is logged as "A1".
    Log().push_back(std::string(T::RecordName) + std::to_string(record.value));
}

void NoteProcessed(const EventProcessed& record) {
    // Only the type name is logged, so records of one type that differ in value give the same
    // entry.
    Log().push_back("P(" + std::string(record.InnerEvent->TypeName()) + ")");
}

// Registers a listener for the life of a test and removes it afterwards.
template <class T, class F>
struct Scoped {
    F f;
    // The callback is made from the address of f inside this object, and the destructor makes an
    // equal one to find the entry again. A Scoped must therefore stay where it was built.
    explicit Scoped(F fn) : f(std::move(fn)) { T::AddListener(Callback<T>::Of(&f)); }
    ~Scoped() { T::RemoveListener(Callback<T>::Of(&f)); }
};
template <class T, class F>
Scoped<T, F> Listen(F f) {
    // Returning a temporary builds it straight in the caller's variable, so the registered address
    // of f stays valid. A named local could be moved out, and the list would then point to the old
    // place.
    return Scoped<T, F>(std::move(f));
}

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        EventProcessed::AddListener(Callback<EventProcessed>::Of<&NoteProcessed>());
    }
    void TearDown() override {
        EventProcessed::RemoveListener(Callback<EventProcessed>::Of<&NoteProcessed>());
        // A record left in the queue would reach the next test's listeners, so it is reported in
        // the test that left it.
        EXPECT_EQ(EventQueue::Count(), 0u);
    }
};

TEST_F(EventBusTest, CascadeIsDispatchedBreadthFirstWithEachProcessedRightBehindItsRecord) {
    // This listener is registered before Note<A>, so B and C are raised before "A0" is logged.
    // They still come after it, because a raise during a dispatch waits its turn.
    auto a = Listen<A>([](const A&) {
        B::Raise(0);
        C::Raise(0);
    });
    auto b = Listen<B>([](const B&) { D::Raise(0); });
    A::AddListener(Callback<A>::Of<&Note<A>>());
    B::AddListener(Callback<B>::Of<&Note<B>>());
    C::AddListener(Callback<C>::Of<&Note<C>>());
    D::AddListener(Callback<D>::Of<&Note<D>>());

    A::Raise(0);

    // B's listener queues D behind C, which gives B, C, D. Each queued record has its P directly
    // behind it, while the P of A, the record raised from outside, comes after all that A set off.
    const std::vector<std::string> expected{"A0", "B0", "P(B)", "C0", "P(C)", "D0", "P(D)", "P(A)"};
    EXPECT_EQ(Log(), expected);
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    B::RemoveListener(Callback<B>::Of<&Note<B>>());
    C::RemoveListener(Callback<C>::Of<&Note<C>>());
    D::RemoveListener(Callback<D>::Of<&Note<D>>());
}

TEST_F(EventBusTest, RecordWithoutListenersBecomesLastAndIsProcessed) {
    S::Raise(7);
    ASSERT_TRUE(S::Last());
    EXPECT_EQ(S::Last()->value, 7);
    EXPECT_EQ(Log(), std::vector<std::string>{"P(S)"});
}

TEST_F(EventBusTest, ListenerSeesItsOwnRecordAsLastAndQueuedRecordsAreNotLastYet) {
    std::vector<int> seenLast;
    auto listener = Listen<A>([&](const A& record) {
        seenLast.push_back(A::Last()->value);
        if (record.value == 1) {
            A::Raise(2);
            // Still queued: Last is the record being dispatched.
            seenLast.push_back(A::Last()->value);
        }
    });
    A::Raise(1);
    // Record 1 pushes 1, queues record 2 and pushes Last again, which is still 1. Then record 2 is
    // dispatched and pushes 2.
    EXPECT_EQ(seenLast, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(A::Last()->value, 2);
}

TEST_F(EventBusTest, DuplicateCallbacksAreCalledOncePerRegistration) {
    A::AddListener(Callback<A>::Of<&Note<A>>());
    A::AddListener(Callback<A>::Of<&Note<A>>());
    A::Raise(1);
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    A::Raise(2);
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    A::Raise(3);
    // One removal takes away one registration: A1 is noted twice, A2 once and A3 not at all. P(A)
    // still follows each of the three raises.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A1", "A1", "P(A)", "A2", "P(A)", "P(A)"}));
}

// With a duplicate on either side of another listener, which entry goes shows
// in the order of the calls that remain.
TEST_F(EventBusTest, RemovingTakesTheLastEqualEntryAndKeepsTheOthersInOrder) {
    // A named variable, because the same address is needed again to remove the callback.
    auto other = [](const A& record) { Log().push_back("other" + std::to_string(record.value)); };
    A::AddListener(Callback<A>::Of<&Note<A>>());
    A::AddListener(Callback<A>::Of(&other));
    A::AddListener(Callback<A>::Of<&Note<A>>());
    // The list is Note, other, Note. Taking the last Note leaves "A1", "other1"; taking the first
    // would leave "other1", "A1".
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    A::Raise(1);
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    A::RemoveListener(Callback<A>::Of(&other));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A1", "other1", "P(A)"}));
}

TEST_F(EventBusTest, RemovingACallbackNeverAddedLeavesTheListUnchanged) {
    const auto before = A::ListenerCount();
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    EXPECT_EQ(A::ListenerCount(), before);
}

TEST_F(EventBusTest, CallbacksOfTheSameOperationOnDifferentObjectsAreDistinct) {
    // Both callbacks name the same member function, so only the object pointer tells them apart.
    // Ignoring it would remove the wrong one, the last added.
    struct Owner {
        std::vector<int> got;
        void On(const A& record) { got.push_back(record.value); }
    } first, second;
    A::AddListener(Callback<A>::Of<&Owner::On>(&first));
    A::AddListener(Callback<A>::Of<&Owner::On>(&second));
    A::RemoveListener(Callback<A>::Of<&Owner::On>(&first));
    A::Raise(4);
    A::RemoveListener(Callback<A>::Of<&Owner::On>(&second));
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<int>{4});
}

TEST_F(EventBusTest, ListenerAddedDuringDispatchMissesTheCurrentRecordButGetsQueuedOnes) {
    std::vector<int> late;
    auto lateListener = [&](const A& record) { late.push_back(record.value); };
    bool added = false;
    auto adder = Listen<A>([&](const A& record) {
        // Without this guard record 2 would raise another record in turn, and the outer Raise
        // would never come to an end.
        if (!added) {
            added = true;
            A::Raise(2);  // raised before the listener exists, still queued
            A::AddListener(Callback<A>::Of(&lateListener));
        }
    });
    A::Raise(1);
    A::RemoveListener(Callback<A>::Of(&lateListener));
    // Who receives a record is settled when its dispatch begins, not when it is raised. The late
    // listener therefore misses 1, already under way, and gets 2.
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST_F(EventBusTest, ListenerRemovedDuringDispatchIsStillCalledForTheCurrentRecord) {
    std::vector<int> victim;
    auto victimListener = [&](const A& record) { victim.push_back(record.value); };
    auto remover = Listen<A>([&](const A& record) {
        if (record.value == 1) {
            A::RemoveListener(Callback<A>::Of(&victimListener));
            A::Raise(2);
        }
    });
    // Added after the remover, so the removal happens before the victim's turn. It is still called
    // for record 1 but no longer for record 2.
    A::AddListener(Callback<A>::Of(&victimListener));
    A::Raise(1);
    EXPECT_EQ(victim, std::vector<int>{1});
}

TEST_F(EventBusTest, ThrowingListenerEndsItsRecordAndLaterRaisesStillWork) {
    std::vector<int> after;
    auto thrower = Listen<A>([](const A& record) {
        if (record.value == 1) {
            B::Raise(9);  // queued behind the failing record
            throw std::runtime_error("boom");
        }
    });
    // Registered behind the thrower, so an empty vector shows that the throw ended the calls for
    // that record.
    auto later = Listen<A>([&](const A& record) { after.push_back(record.value); });
    B::AddListener(Callback<B>::Of<&Note<B>>());

    EXPECT_THROW(A::Raise(1), std::runtime_error);
    EXPECT_EQ(EventQueue::Count(), 0u);
    EXPECT_TRUE(after.empty());
    // No EventProcessed for the failed record, and what was queued behind it is dropped.
    EXPECT_EQ(Log(), std::vector<std::string>{});

    // The failed dispatch must not leave the bus believing that it is still busy, or this raise
    // would only be queued and reach nobody.
    A::Raise(2);
    EXPECT_EQ(after, std::vector<int>{2});
    EXPECT_EQ(Log(), std::vector<std::string>{"P(A)"});
    B::RemoveListener(Callback<B>::Of<&Note<B>>());
}

TEST_F(EventBusTest, RaisingEventProcessedDirectlyDispatchesItOnceAndNothingElse) {
    const A inner(5);
    EventProcessed::Raise(&inner);
    // One entry only: an EventProcessed is not followed by an EventProcessed of its own, which
    // would go on without end.
    EXPECT_EQ(Log(), std::vector<std::string>{"P(A)"});
}

TEST_F(EventBusTest, InstanceInvokeRaisesACopyOnItsOwnChannel) {
    A::AddListener(Callback<A>::Of<&Note<A>>());
    A(11).Invoke();
    A::RemoveListener(Callback<A>::Of<&Note<A>>());
    // Invoke takes the same path as Raise, so the listener runs first and P(A) follows.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A11", "P(A)"}));
}

}  // namespace
}  // namespace sr
