/*
 * Feeds a touch gesture manager one pointer state per frame and compares the records it raises
 * with expected text lines. The fixture builds the manager in an empty scene and has a journal
 * turn each watched record into a line, so a test reads as press, move, release, then a check of
 * the lines in the order they came. Some tests also read the manager's public state, such as
 * whether a swipe is still running. The direction rule is checked apart, through a static call
 * that needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/events/ServiceRecords.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"
#include "presentation/TraceJournal.h"
#include "services/input/TouchInputManager.h"

namespace sr {
namespace {

std::string At(glm::vec2 p) { return fmt::format("({},{})", p.x, p.y); }
std::string Over(bool overUI) { return overUI ? " ui" : ""; }

// A TouchInputManager on a 1080 x 1920 screen, fed one pointer change a
// frame; its records journaled in a short form.
class TouchInputManagerTest : public uitest::UiFixture {
protected:
    // The manager has to be in the scene and each record type watched before a test moves the
    // pointer, since the journal holds just what is raised after Watch. The closing frame lets the
    // new component run once with no press queued.
    void SetUp() override {
        UiFixture::SetUp();
        LoadEmpty();
        manager = &scene().CreateObject("Touch").AddComponent<TouchInputManager>();
        journal.Watch<TapDetected>([](const TapDetected& r) { return At(r.Position) + Over(r.IsOverUI); });
        journal.Watch<HoldStartDetected>([](const HoldStartDetected& r) { return At(r.Position) + Over(r.IsOverUI); });
        journal.Watch<HoldEndDetected>([](const HoldEndDetected& r) {
            return At(r.Position) + fmt::format(" {:.2f}", r.Duration) + Over(r.IsOverUI);
        });
        journal.Watch<SwipeStartDetected>([](const SwipeStartDetected& r) { return At(r.Position) + Over(r.IsOverUI); });
        journal.Watch<SwipeEndDetected>([](const SwipeEndDetected& r) {
            return std::string(ToString(r.Direction)) + " " + At(r.StartPosition) + "->" + At(r.EndPosition) +
                   Over(r.IsOverUI);
        });
        Frames(1);
    }
    // The time scale is global, and one test sets it to 0, so it is put back here, where it also
    // runs after a failed assertion. Otherwise later tests would run with a stopped clock.
    void TearDown() override {
        platform::Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }

    // The pointer at `p`, held or not, seen in the next frame.
    void Pointer(glm::vec2 p, bool held) {
        // The state is queued first and taken up by the frame that follows, so each call costs one
        // frame of 0.1 seconds. Hold durations follow from that: a press, one move and a release
        // give 0.20, because the press frame itself counts nothing.
        platform::Input::QueuePointer(p, held);
        Frames(1, 0.1);
    }

    testsupport::TraceJournal journal;
    TouchInputManager* manager = nullptr;
};

// A press raises tap, hold start and swipe start at once, in that order, without waiting to see
// which gesture it becomes. The release 5 pixels further ends the hold after one frame, hence
// 0.10. The swipe was too short to end, so its flag is cleared without a record.
TEST_F(TouchInputManagerTest, AQuickTapStartsAllThreeGesturesAndEndsOnlyTheHold) {
    Pointer({500, 600}, true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"TapDetected (500,600)", "HoldStartDetected (500,600)",
                                                       "SwipeStartDetected (500,600)"}));
    Pointer({505, 600}, false);
    EXPECT_EQ(journal.Starting("HoldEndDetected"), (std::vector<std::string>{"HoldEndDetected (505,600) 0.10"}));
    EXPECT_TRUE(journal.Starting("SwipeEndDetected").empty());
    EXPECT_FALSE(manager->isHolding);
    EXPECT_FALSE(manager->isSwiping);
}

struct Drag {
    // Offset in pixels from the press point; y grows upwards, so a positive y is an Up swipe.
    glm::vec2 move;
    const char* expected;  // the SwipeEndDetected line, or "" for none
};

// A tenth of the 1080 pixel width is 108, and the distance must exceed it: a move of 108 leaves
// the swipe running, 109 ends it. The distance is measured along the straight line, so (66,88) is
// 110 pixels long and ends the swipe although neither axis reaches 108. The direction then
// compares the axes: 150 against 150 goes to the vertical one, 151 against 150 to the horizontal.
TEST_F(TouchInputManagerTest, ASwipeEndsOnceLongerThanATenthOfTheWidthInTheLargerAxisVerticalOnTies) {
    const glm::vec2 start{400, 800};
    const Drag drags[] = {
        {{108, 0}, ""},
        {{109, 0}, "Right (400,800)->(509,800)"},
        {{-109, 0}, "Left (400,800)->(291,800)"},
        {{0, 109}, "Up (400,800)->(400,909)"},
        {{0, -109}, "Down (400,800)->(400,691)"},
        {{150, -150}, "Down (400,800)->(550,650)"},
        {{151, -150}, "Right (400,800)->(551,650)"},
        {{-150, 150}, "Up (400,800)->(250,950)"},
        {{-151, 150}, "Left (400,800)->(249,950)"},
        {{60, 80}, ""},   // 100 pixels along the diagonal
        {{66, 88}, "Up (400,800)->(466,888)"},  // 110 pixels
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(At(d.move));
        journal.lines.clear();
        Pointer(start, true);
        Pointer(start + d.move, true);
        const std::vector<std::string> ended = journal.Starting("SwipeEndDetected");
        if (*d.expected == '\0') {
            EXPECT_TRUE(ended.empty());
            EXPECT_TRUE(manager->isSwiping);
        } else {
            EXPECT_EQ(ended, (std::vector<std::string>{std::string("SwipeEndDetected ") + d.expected}));
            EXPECT_FALSE(manager->isSwiping);  // ended while the pointer is still down
        }
        // Releasing here also clears the press, so the next drag in the table begins with a fresh
        // one.
        Pointer(start + d.move, false);
        EXPECT_EQ(journal.Starting("SwipeEndDetected").size(), ended.size());  // a release adds none
        EXPECT_FALSE(manager->isSwiping);
    }
}

// The first move covers 200 pixels and ends the swipe. The two later moves are 300 pixels each,
// long enough to end another one, but with the pointer still down they raise neither a start nor
// an end.
TEST_F(TouchInputManagerTest, AnEndedSwipeDoesNotRestartBeforeTheNextPress) {
    Pointer({100, 100}, true);
    Pointer({100, 300}, true);
    Pointer({100, 600}, true);
    Pointer({400, 600}, true);
    EXPECT_EQ(journal.Starting("SwipeStartDetected").size(), 1u);
    EXPECT_EQ(journal.Starting("SwipeEndDetected"),
              (std::vector<std::string>{"SwipeEndDetected Up (100,100)->(100,300)"}));
}

// The clock is stopped only after the press. Seven frames of 0.1 plus the release frame make 0.80,
// which shows that the duration does not use scaled time, as that would have stood still.
TEST_F(TouchInputManagerTest, HoldDurationCountsUnscaledTimeAlsoWithTheClockStopped) {
    Pointer({10, 10}, true);
    platform::Time::SetTimeScale(0.0f);
    Frames(7, 0.1);
    Pointer({10, 10}, false);
    EXPECT_EQ(journal.Starting("HoldEndDetected"), (std::vector<std::string>{"HoldEndDetected (10,10) 0.80"}));
    EXPECT_NEAR(manager->holdDuration, 0.8f, 1e-4f);
}

// A swipe end counts as over the interface when either end of the swipe is on the button: the
// first swipe starts on it, the second finishes on it, and the third touches it at neither end.
// Tap and start records go by the press point and the hold end by the release point alone, so the
// first hold, released at y 1300, carries no mark.
TEST_F(TouchInputManagerTest, GesturesOverAButtonSayThatTheyAreOverTheInterface) {
    // A 300 x 300 button in the middle of the screen: x 390..690, y 810..1110.
    platform::GameObject& button = MakeElement("button", MakeCanvas(), {300, 300});
    button.AddComponent<platform::Image>();
    button.AddComponent<platform::Button>();
    Frames(1);

    Pointer({540, 960}, true);
    Pointer({540, 1300}, true);  // leaves the button upwards
    Pointer({540, 1300}, false);
    Pointer({100, 960}, true);   // outside, then onto the button
    Pointer({500, 960}, true);
    Pointer({500, 960}, false);
    Pointer({100, 100}, true);   // never over it
    Pointer({100, 400}, true);
    Pointer({100, 400}, false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "TapDetected (540,960) ui", "HoldStartDetected (540,960) ui",
                                 "SwipeStartDetected (540,960) ui", "SwipeEndDetected Up (540,960)->(540,1300) ui",
                                 "HoldEndDetected (540,1300) 0.20",
                                 "TapDetected (100,960)", "HoldStartDetected (100,960)", "SwipeStartDetected (100,960)",
                                 "SwipeEndDetected Right (100,960)->(500,960) ui",
                                 "HoldEndDetected (500,960) 0.20 ui",
                                 "TapDetected (100,100)", "HoldStartDetected (100,100)", "SwipeStartDetected (100,100)",
                                 "SwipeEndDetected Up (100,100)->(100,400)", "HoldEndDetected (100,400) 0.20",
                             }));
}

// The end point is given relative to (10,10), so the result has to come from the difference of the
// two points. On a tie the sign of y decides: (2,2) is Up and (-2,-2) is Down. No move at all is a
// tie without an upward part, which makes it Down.
TEST(TouchInputDirectionTest, TheLargerMoveDecidesAndTiesAreVertical) {
    using D = SwipeDirection;
    struct Case {
        glm::vec2 end;
        D expected;
    };
    const Case cases[] = {{{3, 2}, D::Right}, {{-3, 2}, D::Left}, {{2, 3}, D::Up},   {{2, -3}, D::Down},
                          {{2, 2}, D::Up},    {{-2, -2}, D::Down}, {{0, 0}, D::Down}};
    for (const Case& c : cases) {
        EXPECT_EQ(TouchInputManager::CalculateSwipeDirection({10, 10}, glm::vec2{10, 10} + c.end), c.expected)
            << At(c.end);
    }
}

}  // namespace
}  // namespace sr
