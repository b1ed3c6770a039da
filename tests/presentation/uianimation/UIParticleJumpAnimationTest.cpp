/*
 * Drives a UI effect in which copies of a template fly from a source to a destination along a
 * curved path, and checks it frame by frame. The fixture builds an inactive holder, a test adjusts
 * its fields, Start activates it so that the copies get made, and Play launches them. Random draws
 * can be pinned to one word, which makes the arcs predictable, and landings are counted from the
 * vibration records in a journal. Two parameterised fixtures reuse this set-up for arcs and for
 * set-ups with nothing to fly. The last test checks world positions on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"
#include "presentation/TraceJournal.h"
#include "presentation/uianimation/UIParticleJumpAnimation.h"
#include "presentation/uianimation/UIPosition.h"

namespace sr {
namespace {

// Raw words that make platform::Random::Range(-1, 1) return -1, 0 and +1.
constexpr std::uint32_t DrawsMinusOne = 1u;
constexpr std::uint32_t DrawsZero = 0x80000000u;
constexpr std::uint32_t DrawsPlusOne = 0xFFFFFFFFu;

// A 1080 x 1920 canvas (one unit a pixel, the centre at (540, 960)) with a
// coin template, a source and a destination, and the jump animation,
// inactive until a test has set it up. Frames of 10 ms.
class UIParticleJumpAnimationTest : public uitest::UiFixture {
protected:
    // The waits passed to Advance are whole multiples of this, for example 0.05 s is five frames,
    // so the checks fall at the times they state.
    static constexpr double Frame = 0.01;

    void SetUp() override {
        UiFixture::SetUp();
        LoadEmpty();
        canvas = &MakeCanvas();
        coin = &MakeElement("Coin", *canvas, {50, 50}, {0, 0});
        coin->SetActive(false);
        from = MakeElement("Source", *canvas, {80, 80}, {-440, -760}).GetComponent<platform::RectTransform>();
        to = MakeElement("Destination", *canvas, {80, 80}, {-40, -760}).GetComponent<platform::RectTransform>();
        platform::GameObject& holder = MakeElement("Jump", *canvas, {100, 100});
        // Made inactive before the component is added, so that a test can still change the count,
        // the interval or the references before the particles are created from them.
        holder.SetActive(false);
        jump = &holder.AddComponent<UIParticleJumpAnimation>();
        jump->particleTemplate = coin->GetComponent<platform::RectTransform>();
        jump->source = from;
        jump->destination = to;
        journal = std::make_unique<testsupport::TraceJournal>();
        // Writes one journal line per request, the record's name followed by the text returned
        // here. Landings matches on that form, so the two must change together.
        journal->Watch<VibrationRequested>(
            [](const VibrationRequested& r) { return std::string(ToString(r.VibrationType)); });
    }
    void TearDown() override {
        // The journal goes before the base class takes the engine down. Random is static state
        // shared by the tests of this process, so it is seeded afresh rather than left as a test
        // set it.
        journal.reset();
        platform::Random::Seed(1);
        UiFixture::TearDown();
    }

    // Call it after the fields are set and before Play or Particle: activating the holder and
    // running one frame is what fills jump->particles. Later changes to the particle count come
    // too late for the copies made here.
    void Start() {
        jump->gameObject().SetActive(true);
        Frames(1, Frame);
    }
    // The word is captured by value, so the source stays usable after this call returns. As every
    // draw is the same, a waypoint calculated by a test equals the one Play draws afterwards.
    void DrawAlways(std::uint32_t word) {
        platform::Random::SetSource([word] { return word; });
    }
    void Advance(double seconds) { Run(seconds, Frame); }

    // Needs Start to have run. An index past the last particle throws through at(), which fails
    // the test instead of reading beyond the vector.
    platform::RectTransform& Particle(std::size_t k) const { return *jump->particles.at(k).Get(); }
    glm::vec3 At(std::size_t k) const { return UIPosition::World(Particle(k).gameObject()); }
    float ScaleOf(std::size_t k) const { return Particle(k).transform().localScale().x; }
    // Counts landings by their LightImpact requests, so it stays at zero unless the test has set
    // vibrationsEnabled. It is a running total over all flights of the test, because the journal
    // is not cleared in between.
    std::size_t Landings() const { return journal->Starting("VibrationRequested LightImpact").size(); }

    platform::GameObject* canvas = nullptr;
    platform::GameObject* coin = nullptr;
    platform::RectTransform* from = nullptr;
    platform::RectTransform* to = nullptr;
    UIParticleJumpAnimation* jump = nullptr;
    std::unique_ptr<testsupport::TraceJournal> journal;
};

// World positions of the two anchors, which are offsets from the canvas centre: 540 - 440 = 100
// and 960 - 760 = 200 for the source, 540 - 40 = 500 for the destination. The two points are 400
// apart on a horizontal line.
const glm::vec3 SourcePoint(100.0f, 200.0f, 0.0f);
const glm::vec3 DestinationPoint(500.0f, 200.0f, 0.0f);

// Compares by straight-line distance, so the tolerance bounds the combined error of the three axes
// and not that of each one.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST_F(UIParticleJumpAnimationTest, CreationMakesActiveCopiesOfTheTemplateAsChildrenAtZeroScale) {
    Start();
    // Five is the count used when a test sets none. The assertion stops the test here on a
    // mismatch, before the loop indexes the particles.
    ASSERT_EQ(jump->particles.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const platform::GameObject& copy = Particle(k).gameObject();
        EXPECT_EQ(copy.transform().parent(), &jump->transform());
        EXPECT_TRUE(copy.activeInHierarchy()) << "the template is inactive, the copies must not be";
        EXPECT_EQ(copy.transform().localScale(), glm::vec3(0.0f));
    }
    EXPECT_FALSE(coin->activeSelf()) << "the template itself stays as authored";
}

TEST_F(UIParticleJumpAnimationTest, EachParticleAppearsGrowsFliesAndVanishesOnItsOwnTimes) {
    jump->particleCount = 3;
    jump->vibrationsEnabled = true;
    DrawAlways(DrawsZero);  // a straight line: the waypoint is the midpoint
    Start();
    jump->Play();
    for (std::size_t k = 0; k < 3; ++k) {
        ExpectNear(At(k), SourcePoint, 0.01f, "placed on the source at once, particle " + std::to_string(k));
        EXPECT_EQ(ScaleOf(k), 0.0f);
    }

    // Growth: 0.05 of 0.25 s is 0.2, and out-quad gives 1 - 0.8 * 0.8 = 0.36, hence 1.36. Flight:
    // 0.05 of 0.5 s is 0.1, out-quad gives 1 - 0.9 * 0.9 = 0.19, and 100 + 0.19 * 400 = 176.
    Advance(0.05);  // particle 0 is 0.05 s into its flight; the others wait
    EXPECT_NEAR(ScaleOf(0), 1.36f, 0.01f) << "1 -> 2 over 0.25 s, out-quad";
    ExpectNear(At(0), {176.0f, 200.0f, 0.0f}, 1.0f, "out-quad progress 0.19 along the path");
    EXPECT_EQ(ScaleOf(1), 0.0f);
    EXPECT_EQ(ScaleOf(2), 0.0f);

    // Particle 0 has finished growing. Particle 1 has been under way for 0.15 s, 0.6 of its
    // growth, so 1 + 1 - 0.4 * 0.4 = 1.84; particle 2 is where particle 0 was after 0.05 s.
    Advance(0.20);  // 0.25 s: half way through particle 0's flight
    EXPECT_NEAR(ScaleOf(0), 2.0f, 0.01f);
    ExpectNear(At(0), {400.0f, 200.0f, 0.0f}, 1.0f, "out-quad progress 0.75");
    EXPECT_NEAR(ScaleOf(1), 1.84f, 0.01f) << "started at 0.1 s";
    EXPECT_NEAR(ScaleOf(2), 1.36f, 0.01f) << "started at 0.2 s";
    EXPECT_EQ(Landings(), 0u);

    // Particle 0 landed at 0.5 s, and particle 1, which started at 0.1 s, is due at 0.6 s. A check
    // between the two shows that each landing is reported on its own, not once for the flight.
    Advance(0.27);  // 0.52 s
    EXPECT_EQ(ScaleOf(0), 0.0f);
    ExpectNear(At(0), DestinationPoint, 0.01f, "particle 0 landed");
    EXPECT_GT(ScaleOf(1), 1.0f);
    EXPECT_EQ(Landings(), 1u);

    Advance(0.43);  // 0.95 s: the whole flight takes 0.4 + 0.5 s
    for (std::size_t k = 0; k < 3; ++k) {
        ExpectNear(At(k), DestinationPoint, 0.01f, "landed, particle " + std::to_string(k));
        EXPECT_EQ(ScaleOf(k), 0.0f);
    }
    EXPECT_EQ(Landings(), 3u);
    EXPECT_EQ(platform::TweenManager::ActiveCount(), 0u) << "the flight has ended";
}

// Where the random waypoint lies, and that the arc really passes through it.
struct ArcCase {
    // Becomes the suffix of the generated test name, so it must be unique among the cases and hold
    // only letters, digits or underscores.
    const char* name;
    glm::vec2 destinationAnchor;
    std::uint32_t draw;
    glm::vec2 waypoint;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ArcCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class UIParticleJumpArcTest : public UIParticleJumpAnimationTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(UIParticleJumpArcTest, TheWaypointLiesOnThePerpendicularThroughTheMiddle) {
    const ArcCase& c = GetParam();
    to->SetAnchoredPosition(c.destinationAnchor);
    jump->particleCount = 1;
    Start();
    // Pinned before both the direct call and Play, so that the particle flies through the very
    // waypoint checked below.
    DrawAlways(c.draw);
    const glm::vec2 waypoint = jump->CalculateRandomWaypoint();
    EXPECT_NEAR(waypoint.x, c.waypoint.x, 1e-3f);
    EXPECT_NEAR(waypoint.y, c.waypoint.y, 1e-3f);

    // The flight passes through it: in frames of 2 ms the particle moves at
    // most about 3 px, so some frame shows it that close.
    jump->Play();
    float closest = 1e9f;
    // 300 frames of 2 ms make 0.6 s, longer than the 0.5 s flight, so the particle has landed when
    // the loop ends.
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1, 0.002);
        closest = std::min(closest, glm::distance(glm::vec2(At(0)), c.waypoint));
    }
    EXPECT_LT(closest, 2.5f);
    const glm::vec3 end = UIPosition::World(to->gameObject());
    ExpectNear(At(0), end, 0.01f, "landed");
}

// For the jump to the right the middle is (300, 200) and the bow 0.25 * 400 = 100, so a draw of +1
// gives (300, 300). For the upward jump the destination is (100, 600) and the middle (100, 400),
// and +1 turns to the left, giving (0, 400).
INSTANTIATE_TEST_SUITE_P(
    Cases, UIParticleJumpArcTest,
    ::testing::Values(
        // Source (100, 200); a jump of 400 to the right bows a quarter of it up, down or not at all.
        ArcCase{"RightUp", {-40, -760}, DrawsPlusOne, {300, 300}},
        ArcCase{"RightDown", {-40, -760}, DrawsMinusOne, {300, 100}},
        ArcCase{"RightStraight", {-40, -760}, DrawsZero, {300, 200}},
        // A jump of 400 upwards bows sideways: the other axis of the distance.
        ArcCase{"UpLeft", {-440, -360}, DrawsPlusOne, {0, 400}},
        ArcCase{"UpRight", {-440, -360}, DrawsMinusOne, {200, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIParticleJumpAnimationTest, RandomWaypointsFallOnBothSidesWithinTheJumpHeight) {
    Start();
    platform::Random::Seed(5);
    const glm::vec2 middle(300.0f, 200.0f);
    // A quarter of the distance between source and destination, the furthest a waypoint may lie
    // from the middle.
    const float reach = 0.25f * 400.0f;
    int above = 0;
    int below = 0;
    for (int draw = 0; draw < 200; ++draw) {
        const glm::vec2 waypoint = jump->CalculateRandomWaypoint();
        ASSERT_NEAR(waypoint.x, middle.x, 1e-3f) << "equally far from both ends";
        ASSERT_LE(glm::distance(waypoint, middle), reach + 1e-3f);
        (waypoint.y > middle.y ? above : below) += 1;
    }
    // With 200 draws an even spread puts about 100 on each side. The limit of 50 leaves room for
    // chance but still catches draws that favour one side.
    EXPECT_GT(above, 50);
    EXPECT_GT(below, 50);
}

TEST_F(UIParticleJumpAnimationTest, ANewPlayCutsTheFlightOffAndPutsEveryParticleBackOnTheSource) {
    jump->particleCount = 3;
    jump->vibrationsEnabled = true;
    DrawAlways(DrawsZero);
    Start();
    jump->Play();
    // Long enough for particles 0 and 1 to be in flight, with scales of about 1.96 and 1.64, yet
    // short of the first landing at 0.5 s.
    Advance(0.2);
    const float scale0 = ScaleOf(0);
    const float scale1 = ScaleOf(1);
    ASSERT_GT(scale0, 1.0f);
    ASSERT_GT(scale1, 1.0f);

    jump->Play();
    for (std::size_t k = 0; k < 3; ++k) {
        ExpectNear(At(k), SourcePoint, 0.01f, "back on the source, particle " + std::to_string(k));
    }
    // Compared exactly: a new Play moves the particles at once but leaves their scales alone until
    // each one starts again.
    EXPECT_EQ(ScaleOf(0), scale0);
    EXPECT_EQ(ScaleOf(1), scale1);
    Advance(0.05);
    EXPECT_EQ(ScaleOf(1), scale1) << "keeps its scale until its new start at 0.1 s";
    ExpectNear(At(1), SourcePoint, 0.01f, "waits on the source");
    EXPECT_GT(At(0).x, SourcePoint.x + 10.0f) << "particle 0 flies again";

    // Covers the whole second flight. Three landings, one per particle, prove that the tweens of
    // the first flight were stopped; had they run on, there would be more.
    Advance(1.0);
    EXPECT_EQ(Landings(), 3u) << "the cut-off flight lands nothing";
}

TEST_F(UIParticleJumpAnimationTest, WithoutIntervalAllParticlesFlyTogetherOnDifferentArcs) {
    jump->particleCount = 4;
    jump->interval = 0.0f;
    platform::Random::Seed(11);
    Start();
    jump->Play();
    // After 0.3 of the flight, out-quad progress is 1 - 0.7 * 0.7 = 0.51, so the particles are
    // near their waypoints, where arcs sharing both ends lie well apart.
    Advance(0.15);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_GT(ScaleOf(k), 1.0f) << "particle " << k;
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = a + 1; b < 4; ++b) {
            EXPECT_GT(glm::distance(At(a), At(b)), 1.0f) << "particles " << a << " and " << b;
        }
    }
    Advance(0.4);
    for (std::size_t k = 0; k < 4; ++k) ExpectNear(At(k), DestinationPoint, 0.01f, "landed together");
    EXPECT_EQ(Landings(), 0u) << "no haptics unless enabled";
}

// Set-ups that leave nothing to fly.
struct NothingCase {
    const char* name;
    int particleCount;
    bool hasTemplate;
    bool hasSource;
    // How many copies are expected after Start, which can differ from particleCount: without a
    // template none are made, while a missing source does not prevent their creation.
    std::size_t particles;
    std::size_t warnings;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class UIParticleJumpNothingTest : public UIParticleJumpAnimationTest,
                                  public ::testing::WithParamInterface<NothingCase> {};

TEST_P(UIParticleJumpNothingTest, PlayDoesNothing) {
    const NothingCase& c = GetParam();
    jump->particleCount = c.particleCount;
    if (!c.hasTemplate) jump->particleTemplate = nullptr;
    if (!c.hasSource) jump->source = nullptr;
    // Captures from before Start, so a warning counts whether it comes from the creation of the
    // particles or from Play.
    testsupport::LogCapture log;
    Start();
    // The baseline is taken after Start, so the comparison shows what Play alone adds.
    const std::size_t tweens = platform::TweenManager::ActiveCount();
    jump->Play();
    EXPECT_EQ(platform::TweenManager::ActiveCount(), tweens);
    EXPECT_EQ(jump->particles.size(), c.particles);
    EXPECT_EQ(jump->transform().childCount(), c.particles);
    EXPECT_EQ(log.lines.size(), c.warnings);
    Advance(1.0);
    for (std::size_t k = 0; k < jump->particles.size(); ++k) EXPECT_EQ(ScaleOf(k), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIParticleJumpNothingTest,
                         ::testing::Values(NothingCase{"NoParticles", 0, true, true, 0, 0},
                                           NothingCase{"NoTemplate", 5, false, true, 0, 1},
                                           NothingCase{"NoSource", 2, true, false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- positions on a canvas ------------------------------------------------------

TEST_F(UIParticleJumpAnimationTest, AnElementPlacedAtAWorldPositionReportsItBackUnderAScaledParent) {
    platform::GameObject& parent = MakeElement("Scaled", *canvas, {400, 400}, {120, -80});
    parent.transform().SetLocalScale(glm::vec3(0.5f));
    platform::GameObject& child = MakeElement("Child", parent, {60, 60}, {10, 10});
    auto* layout = child.GetComponent<platform::RectTransform>();
    // Spread anchors and an off-centre pivot make the anchored position differ from the world
    // position by more than a plain offset, and the parent's scale of 0.5 has to be undone as
    // well.
    layout->SetAnchors({0.0f, 0.2f}, {0.3f, 0.9f});
    layout->SetPivot({0.1f, 0.7f});

    const glm::vec3 target(333.0f, 1444.0f, 0.0f);
    UIPosition::SetWorld(child, target);
    ExpectNear(UIPosition::World(child), target, 1e-3f, "read back");
    EXPECT_NEAR(layout->ScreenRect().min.x + layout->ScreenRect().size().x * 0.1f, target.x, 1e-2f)
        << "the pivot is what lands there";

    // A zero scale cannot be inverted: every local position maps to the same world point. The
    // element must then keep its anchored position rather than take on infinite or undefined
    // numbers.
    parent.transform().SetLocalScale(glm::vec3(0.0f));
    const glm::vec2 anchored = layout->anchoredPosition();
    UIPosition::SetWorld(child, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(layout->anchoredPosition(), anchored) << "nowhere to go under a parent of zero scale";
}

}  // namespace
}  // namespace sr
