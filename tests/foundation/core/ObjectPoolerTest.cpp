/*
 * Checks how a pooler copies templates, hands the copies of each tag out as a ring and returns the
 * pooled component of the copy it gave. The fixture creates the templates, then LoadPooler
 * registers and loads a scene whose pooler builds its pools from them. Copies are listed right
 * after loading, because a request moves its copy to another parent. Warnings are gathered through
 * a log listener, so tests can tell a silent case from a reported one. The later tables compare
 * pools that copy on demand with pools made whole, and run through unusual settings.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/core/IPooledObject.h"
#include "foundation/core/ObjectPooler.h"
#include "foundation/core/Pool.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sr {
namespace {
using platform::GameObject;
using platform::Handle;

// Notes how it was handed out: how often, and whether it was already active and in place.
class PooledProbe final : public platform::Cloneable<PooledProbe>, public IPooledObject {
public:
    int pooledCount = 0;
    // Noted inside OnPooled, so a test can prove that the copy was activated and placed before the
    // call and not after it.
    bool activeWhenPooled = false;
    glm::vec3 positionWhenPooled{0.0f};

    void OnPooled() override {
        ++pooledCount;
        activeWhenPooled = gameObject().activeInHierarchy();
        positionWhenPooled = transform().position();
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// pack_ carries a probe and plain_ does not, so the tests cover requests that return a component
// and requests that return null.
class ObjectPoolerTest : public ::testing::Test {
protected:
    testsupport::TemplateScope templates_;  // constructed first, destroyed last
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        // Only warnings are kept, and the text is copied because a string_view need not outlive
        // the callback.
        token_ = platform::Log::AddListener([this](platform::LogLevel level, std::string_view text) {
            if (level == platform::LogLevel::Warning) warnings_.emplace_back(text);
        });
        pack_ = &platform::Templates::Create("Pack");
        pack_->AddComponent<PooledProbe>();
        plain_ = &platform::Templates::Create("Plain");
    }
    // The engine shuts down while the templates still exist. The listener captures this, so it
    // must be removed before the fixture is destroyed.
    void TearDown() override {
        platform::Engine::Shutdown();
        platform::Log::RemoveListener(token_);
        platform::Log::SetEcho(true, false);
    }

    // Loads a scene 0 holding one object "Pooler" with these pools and a "Cart" elsewhere.
    ObjectPooler& LoadPooler(std::vector<Pool> pools) {
        // The pools are captured by value because the builder runs again on each load of scene 0,
        // long after this function's argument is gone.
        platform::Engine::RegisterScene(0, [pools](platform::Scene& scene) {
            GameObject& cart = scene.CreateObject("Cart");
            // The cart is moved and turned on purpose: a copy placed in local instead of world
            // coordinates would end up somewhere else under it.
            cart.transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
            cart.transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
            scene.CreateObject("Pooler").AddComponent<ObjectPooler>(pools);
        });
        platform::Engine::LoadSceneNow(0);
        return *ObjectPooler::instance;
    }

    // Lists the pooler's children in creation order. Handles are returned so that a test can keep
    // referring to copies after they have been moved.
    static std::vector<Handle<GameObject>> Copies(const ObjectPooler& pooler) {
        std::vector<Handle<GameObject>> copies;
        for (platform::Transform* child : pooler.transform().children()) copies.emplace_back(&child->gameObject());
        return copies;
    }
    static platform::Transform* Cart() { return &platform::Scene::Current()->Find("Cart")->transform(); }

    GameObject* pack_ = nullptr;
    GameObject* plain_ = nullptr;
    std::vector<std::string> warnings_;

private:
    int token_ = 0;
};

TEST_F(ObjectPoolerTest, CreationMakesDeactivatedCopiesUnderThePoolersObject) {
    ObjectPooler& pooler = LoadPooler({{"Pack", pack_, 3}, {"DolarGainText", plain_, 2}});

    EXPECT_EQ(ObjectPooler::instance.Get(), &pooler);
    const auto copies = Copies(pooler);
    ASSERT_EQ(copies.size(), 5u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // Names come from the template, not from the tag: the copies made for "DolarGainText" are
        // called "Plain(Clone)".
        EXPECT_EQ(copies[i]->name(), i < 3 ? "Pack(Clone)" : "Plain(Clone)");
        EXPECT_FALSE(copies[i]->activeSelf());
    }
    // Making a copy is not handing it out, so OnPooled must not have run yet.
    EXPECT_EQ(copies[0]->GetComponent<PooledProbe>()->pooledCount, 0);
    EXPECT_EQ(pooler.poolDictionary.at("Pack").size(), 3u);
    EXPECT_EQ(pooler.poolDictionary.at("DolarGainText").size(), 2u);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ObjectPoolerTest, HandsOutTheCopiesOfATagAsARing) {
    ObjectPooler& pooler = LoadPooler({{"Pack", pack_, 3}});
    const auto copies = Copies(pooler);
    ASSERT_EQ(copies.size(), 3u);
    platform::Transform* const cart = Cart();

    std::vector<IPooledObject*> handedOut;
    // Four requests on three copies: the last, with i = 3, comes round to copies[0] and places it
    // at (3, 1, -6), turned by 90 degrees.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 place(float(i), 1.0f, -2.0f * float(i));
        handedOut.push_back(pooler.Instantiate("Pack", place, platform::Euler(0.0f, 30.0f * float(i), 0.0f), cart));
        // The user of the first copy is done with it at once; the ring does not care.
        if (i == 0) copies[0]->SetActive(false);
    }

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(handedOut[i], copies[i]->GetComponent<PooledProbe>()) << "request " << i;
    }
    EXPECT_EQ(handedOut[3], handedOut[0]);
    GameObject& first = *copies[0];
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.transform().parent(), cart);
    ExpectNear(first.transform().position(), glm::vec3(3.0f, 1.0f, -6.0f));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(first.transform().rotation(), platform::Euler(0.0f, 90.0f, 0.0f))), 1.0f, 1e-5f);
    const auto* probe = first.GetComponent<PooledProbe>();
    // Requests 0 and 3 both took this copy, hence two calls.
    EXPECT_EQ(probe->pooledCount, 2);
    EXPECT_TRUE(probe->activeWhenPooled);
    ExpectNear(probe->positionWhenPooled, glm::vec3(3.0f, 1.0f, -6.0f));
    EXPECT_EQ(copies[1]->GetComponent<PooledProbe>()->pooledCount, 1);
    // The front of the queue is the copy to be given next, which after four requests is the second
    // one.
    EXPECT_EQ(pooler.poolDictionary.at("Pack").front(), copies[1]);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ObjectPoolerTest, ACopyWithoutPooledComponentIsHandedOutAndReturnsNone) {
    ObjectPooler& pooler = LoadPooler({{"Plain", plain_, 2}});
    const auto copies = Copies(pooler);
    ASSERT_EQ(copies.size(), 2u);

    // Null here means only that the copy has no pooled component; it is still activated and
    // placed. The quaternion takes w first, so this is no rotation, and a null parent puts the
    // copy at the top of the scene.
    EXPECT_EQ(pooler.Instantiate("Plain", glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1, 0, 0, 0), nullptr), nullptr);
    EXPECT_EQ(pooler.Instantiate("Plain", glm::vec3(4.0f, 5.0f, 6.0f), glm::quat(1, 0, 0, 0), nullptr), nullptr);

    for (const auto& copy : copies) {
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), nullptr);
    }
    ExpectNear(copies[0]->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    ExpectNear(copies[1]->transform().position(), glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ObjectPoolerTest, ACopyDestroyedByItsUserLeavesTheRing) {
    ObjectPooler& pooler = LoadPooler({{"Pack", pack_, 2}});
    const auto copies = Copies(pooler);
    // The queue still holds a handle to this copy when it dies, so the next request meets a dead
    // entry at the front.
    platform::Scene::Current()->DestroyImmediate(*copies[0]);

    IPooledObject* const first = pooler.Instantiate("Pack", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
    IPooledObject* const second = pooler.Instantiate("Pack", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);

    EXPECT_EQ(first, copies[1]->GetComponent<PooledProbe>());
    EXPECT_EQ(second, first);
    // Two requests but one warning: the dead entry is dropped when first met, leaving a ring of
    // one copy.
    ASSERT_EQ(warnings_.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(warnings_[0].rfind("[ObjectPooler] ", 0), 0u);
}

TEST_F(ObjectPoolerTest, TheInstanceIsThePoolerOfTheCurrentScene) {
    LoadPooler({{"Pack", pack_, 1}});
    const Handle<ObjectPooler> old = ObjectPooler::instance;

    // Loading the same scene again destroys the old pooler and runs the builder once more;
    // instance must then point to the new pooler, which has a fresh copy of its own.
    platform::Engine::LoadSceneNow(0);

    EXPECT_FALSE(old.Alive());
    ASSERT_NE(ObjectPooler::instance.Get(), nullptr);
    EXPECT_EQ(Copies(*ObjectPooler::instance).size(), 1u);
    EXPECT_NE(ObjectPooler::instance->Instantiate("Pack", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr), nullptr);
}

// An on-demand pool makes nothing on creation and hands out the same ring
// as a pool made whole, whatever it was told to reserve and when.
struct OnDemandCase {
    // Also used as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    // 'R' then a digit: reserve that many; 'I': one request.
    const char* steps;
    int madeByTheEnd;
    // Whether a pool that may make one copy before asking its whole size (three) asks it.
    bool needsMoreThanOne;
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes.
void PrintTo(const OnDemandCase& c, std::ostream* out) { *out << c.name; }

// Numbers the copies in the order they are made (Awake runs as each is made).
class MadeOrderProbe final : public platform::Cloneable<MadeOrderProbe>, public IPooledObject {
public:
    // Shared by the copies of all pools, so it must be set back to zero before each new pooler is
    // loaded.
    static inline int made = 0;
    int order = -1;
    void Awake() override { order = made++; }
    void OnPooled() override {}
};

class ObjectPoolerOnDemandTest : public ObjectPoolerTest, public ::testing::WithParamInterface<OnDemandCase> {
protected:
    // Plays `steps` on a pool of three and returns, for each request, the
    // place of the handed-out copy in the order the copies were made.
    // With `askedSize`, the pool starts at one copy and asks for its whole
    // size (three) when it needs more.
    std::vector<int> Play(const char* steps, bool onDemand, int& madeAtCreation, bool askedSize = false) {
        GameObject& numbered = platform::Templates::Create("Numbered");
        numbered.AddComponent<MadeOrderProbe>();
        // Must come before LoadPooler, since a pool made whole runs Awake on its copies during the
        // load.
        MadeOrderProbe::made = 0;
        Pool pool{"Pack", &numbered, askedSize ? 1 : 3};
        pool.madeOnDemand = onDemand;
        sizeAsked_ = 0;
        if (askedSize) {
            pool.fullSize = [this] {
                ++sizeAsked_;
                return 3;
            };
        }
        ObjectPooler& pooler = LoadPooler({pool});
        madeAtCreation = MadeOrderProbe::made;
        std::vector<int> places;
        // R takes the next character as a single digit, so at most 9 can be reserved in one step;
        // any other character counts as a request.
        for (const char* step = steps; *step != '\0'; ++step) {
            if (*step == 'R') {
                ++step;
                pooler.Reserve("Pack", *step - '0');
            } else {
                auto* handed = dynamic_cast<MadeOrderProbe*>(
                    pooler.Instantiate("Pack", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), Cart()));
                // A request that returns no probe is noted as -1, which cannot be mistaken for a
                // real place in the order.
                places.push_back(handed != nullptr ? handed->order : -1);
            }
        }
        madeByTheEnd_ = MadeOrderProbe::made;
        return places;
    }
    int madeByTheEnd_ = 0;
    int sizeAsked_ = 0;
};

TEST_P(ObjectPoolerOnDemandTest, MakesCopiesOnlyWhenNeededAndHandsOutTheRingOfAWholePool) {
    const OnDemandCase& c = GetParam();
    int whole = 0;
    // The pool made whole supplies the expected order, so the table needs no hand-written rings.
    // The engine is shut down after this play, so the next one starts without the old scene.
    const std::vector<int> expected = Play(c.steps, false, whole);
    ASSERT_EQ(whole, 3);
    platform::Engine::Shutdown();

    // Starts at a value other than 0, so the check below cannot pass unless Play really set it.
    int atCreation = 99;
    const std::vector<int> handed = Play(c.steps, true, atCreation);
    EXPECT_EQ(atCreation, 0) << "an on-demand pool makes nothing on creation";
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(madeByTheEnd_, c.madeByTheEnd);
    EXPECT_TRUE(warnings_.empty());
    platform::Engine::Shutdown();

    // A pool that asks for its whole size past its first copy: the same ring,
    // and the size asked once at most, only when a second copy is wanted.
    const std::vector<int> asked = Play(c.steps, true, atCreation, true);
    EXPECT_EQ(atCreation, 0);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(madeByTheEnd_, c.madeByTheEnd);
    EXPECT_EQ(sizeAsked_, c.needsMoreThanOne ? 1 : 0);
    EXPECT_TRUE(warnings_.empty());
}

// In "R1IR3III" one copy is reserved and taken, the other two are reserved, and three requests
// follow, giving places 0, 1, 2, 0. "R9" stops at the pool's three copies, and "R1" after two
// requests adds nothing, since two already exist.
const OnDemandCase kOnDemandCases[] = {
    {"RequestsOnly", "IIIIIII", 3, true},
    {"ReservedBeforeTheRequests", "R2IIIII", 3, true},
    {"ReservedPastTheSize", "R9IIII", 3, true},
    {"ReservedMidLap", "R1IR3III", 3, true},
    {"ReservedAfterTheRequests", "IIR3I", 3, true},
    {"ReservedOnly", "R2", 2, true},
    {"ReservedLessThanMade", "IIR1I", 3, true},
    {"NothingAsked", "", 0, false},
    {"OneRequest", "I", 1, false},
    {"OneReservedThenTaken", "R1I", 1, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ObjectPoolerOnDemandTest, ::testing::ValuesIn(kOnDemandCases),
                         [](const ::testing::TestParamInfo<OnDemandCase>& info) { return info.param.name; });

TEST_F(ObjectPoolerTest, ReservingAPoolMadeWholeOrAnUnknownTagMakesNothing) {
    ObjectPooler& pooler = LoadPooler({{"Pack", pack_, 2}});
    pooler.Reserve("Pack", 5);
    // Unlike a request, reserving for an unknown tag is silent and must not leave an empty entry
    // in the dictionary.
    pooler.Reserve("Nope", 5);
    EXPECT_EQ(Copies(pooler).size(), 2u);
    EXPECT_EQ(pooler.poolDictionary.count("Nope"), 0u);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ObjectPoolerTest, AWholeSizeBelowWhatThePoolMayMakeWithoutAskingLeavesItAtThat) {
    int asked = 0;
    // The pool may make two copies without asking. The answer 0 is lower than that, so two remains
    // the limit instead of being cut back.
    Pool pool{"Pack", pack_, 2, true, [&asked] {
                  ++asked;
                  return 0;
              }};
    ObjectPooler& pooler = LoadPooler({pool});
    pooler.Reserve("Pack", 5);
    pooler.Reserve("Pack", 5);
    EXPECT_EQ(Copies(pooler).size(), 2u);
    // Reserved twice but asked once: the first answer is kept, even though it did not raise the
    // size.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(warnings_.empty());
}

// --- cases the design leaves open: none may fail -------------------------

struct OpenCase {
    const char* name;
    // A function and not a ready list, because the table is built before SetUp has created the
    // templates.
    std::function<std::vector<Pool>(GameObject& pack, GameObject& plain)> pools;
    const char* tag;                // requested twice
    bool handsOut;                  // a copy with a probe comes back
    std::size_t copies;             // children of the pooler
    std::size_t creationWarnings;
    std::size_t requestWarnings;    // for the two requests together
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class ObjectPoolerOpenCaseTest : public ObjectPoolerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ObjectPoolerOpenCaseTest, WarnsAndGoesOn) {
    const OpenCase& c = GetParam();
    ObjectPooler* pooler = nullptr;
    ASSERT_NO_THROW(pooler = &LoadPooler(c.pools(*pack_, *plain_)));
    // Counted before the requests, since a copy handed out moves under the cart and no longer
    // counts here.
    EXPECT_EQ(Copies(*pooler).size(), c.copies);
    EXPECT_EQ(warnings_.size(), c.creationWarnings);

    IPooledObject* first = nullptr;
    IPooledObject* second = nullptr;
    ASSERT_NO_THROW(first = pooler->Instantiate(c.tag, glm::vec3(1.0f), glm::quat(1, 0, 0, 0), Cart()));
    ASSERT_NO_THROW(second = pooler->Instantiate(c.tag, glm::vec3(1.0f), glm::quat(1, 0, 0, 0), Cart()));

    EXPECT_EQ(first != nullptr, c.handsOut);
    // Holds in either outcome: both requests return null, or both return the only copy of a
    // one-copy ring.
    EXPECT_EQ(second, first);
    EXPECT_EQ(warnings_.size(), c.creationWarnings + c.requestWarnings);
    for (const std::string& warning : warnings_) EXPECT_EQ(warning.rfind("[ObjectPooler] ", 0), 0u) << warning;
    // A refused request must leave nothing behind under the parent it was given.
    if (!c.handsOut) EXPECT_EQ(Cart()->childCount(), 0u);
}

// A size of zero makes no copies without a warning, while a negative size or a missing template
// gives one at creation. A request that finds no copy warns each time, hence 2 for the two
// requests.
const OpenCase kOpenCases[] = {
    {"UnknownTag", [](GameObject& pack, GameObject&) { return std::vector<Pool>{{"Pack", &pack, 2}}; }, "Nope", false, 2,
     0, 2},
    {"SizeZero", [](GameObject& pack, GameObject&) { return std::vector<Pool>{{"Pack", &pack, 0}}; }, "Pack", false, 0, 0,
     2},
    {"NegativeSize", [](GameObject& pack, GameObject&) { return std::vector<Pool>{{"Pack", &pack, -4}}; }, "Pack", false,
     0, 1, 2},
    {"NoTemplate", [](GameObject&, GameObject&) { return std::vector<Pool>{{"Pack", nullptr, 3}}; }, "Pack", false, 0, 1,
     2},
    // The later entry of a tag is ignored: the ring holds the one copy of the first.
    {"DuplicateTag",
     [](GameObject& pack, GameObject& plain) {
         return std::vector<Pool>{{"Pack", &pack, 1}, {"Pack", &plain, 2}};
     },
     "Pack", true, 1, 1, 0},
    {"NoPoolsAtAll", [](GameObject&, GameObject&) { return std::vector<Pool>{}; }, "Pack", false, 0, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, ObjectPoolerOpenCaseTest, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sr
