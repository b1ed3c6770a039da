// The random unlock on the small collection screen of CollectionScreenFixture
// (three Currency items, price 100).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/collection/CollectionScreenFixture.h"
#include "meta/panels/EscapeManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace sr {
namespace {

using Lines = std::vector<std::string>;

// Fixture for the random unlock. Each test opens the screen with a chosen balance, taps the button
// and then reads the event journal, the button's state and the highlight times, letting game time
// pass where the jumps matter. The block flag is static, so it outlives a scene, and several tests
// check that it is cleared again.
class UnlockRandomTest : public collectiontest::CollectionScreenFixture {
protected:
    void SetUp() override {
        CollectionScreenFixture::SetUp();
        // A fixed seed makes the drawn jumps and winners the same in every run, which the test
        // that counts winners over twelve unlocks relies on.
        platform::Random::Seed(7);
        // When each highlight came, in game time.
        stamp = [this](const CollectionElementFeatured&) { times.push_back(platform::Time::time()); };
        // The subscription takes the address of stamp, so stamp has to live as long as stamps
        // does. Members are destroyed in reverse order, and stamps is declared after stamp for
        // that reason to hold.
        stamps.Add<CollectionElementFeatured>(&stamp);
    }

    // The screen open with `balance` at hand and the unlocks taken so far dropped from the journal.
    void OpenWith(int balance) {
        SetBalance(balance);
        Build();
        Open();
        journal->lines.clear();
        // With the times emptied after opening, times[0] is the first highlight of the unlock
        // under test.
        times.clear();
    }
    Lines Lines_(std::string_view prefix) const { return journal->Starting(prefix); }
    bool Interactable() const { return button->button->interactable(); }
    bool OverlayShown() const { return button->inactiveOverlay->gameObject().activeSelf(); }

    std::vector<float> times;
    std::function<void(const CollectionElementFeatured&)> stamp;
    Subscriptions stamps;
};

TEST_F(UnlockRandomTest, TheButtonWorksExactlyWithSomethingLeftAndThePriceAtHand) {
    struct Case {
        const char* name;
        int balance;
        bool allUnlocked;
        bool usable;
    };
    // The cases sit on both sides of the limit: 100 pays for a price of 100 and 99 does not, while
    // 1000 is of no use once no item is locked.
    const Case cases[] = {
        {"exactly the price", Price, false, true},
        {"one short", Price - 1, false, false},
        {"plenty, everything unlocked", 10 * Price, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.allUnlocked) {
            // Unlocking goes through the stored state before the screen is built, so the button
            // finds these items already unlocked when it makes its list.
            for (const char* id : {"Default", "Hat", "Cap"}) GameState::Default().Get<CollectionSavable>().Unlock(id);
        }
        OpenWith(c.balance);
        EXPECT_EQ(Interactable(), c.usable);
        EXPECT_EQ(OverlayShown(), !c.usable);
        EXPECT_EQ(button->currencyCostLabel->text(), "100$");
        // A fresh scene for the next case; together with the wiped prefs at the top of the loop it
        // keeps one case from leaking into the next.
        LoadScene();
    }
}

// No frame runs between a balance change and the checks, so the button has to react inside the
// change itself and not at its next update.
TEST_F(UnlockRandomTest, SpendingOrEarningElsewhereReevaluatesTheButtonAtOnce) {
    OpenWith(Price);
    ASSERT_TRUE(Interactable());
    SetBalance(Price - 1);
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(OverlayShown());
    SetBalance(Price);
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(OverlayShown());
}

TEST_F(UnlockRandomTest, AClickChargesAtOnceBlocksInputAndAfterTheJumpsGivesAndSelectsOneLockedItem) {
    OpenWith(250);
    TapNow("UnlockRandomButton");
    // The price is taken before the outcome is known: 250 - 100 = 150 while no item has been
    // unlocked yet.
    EXPECT_EQ(Balance(), 150) << "charged at the click";
    EXPECT_TRUE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_TRUE(blocker->enabled());
    EXPECT_FALSE(ui().FindTappable("CurrencySection0").ok) << "the blocker takes every tap";
    EXPECT_TRUE(Lines_("CollectibleUnlocked").empty());

    // The jumps last 4 s by design. With 22 waits, each up to a frame of 1/60 s late, the give
    // comes after at most about 4.37 s, so 4.5 s covers it.
    Run(4.5);
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(blocker->enabled());
    const Lines unlocked = Lines_("CollectibleUnlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    const std::string won = unlocked[0].substr(std::string("CollectibleUnlocked ").size());
    EXPECT_TRUE(IsStoredUnlocked(won));
    EXPECT_EQ(Selected(), won);
    EXPECT_EQ(Bordered(), (Lines{won}));
    EXPECT_EQ(IdOf(featured->collectible), won);
    // The highlights (three items: 30 - 30/4 rounded up = 22), then the won
    // item featured once more after its unlock, which stores it.
    const Lines featuredLines = Lines_("CollectionElementFeatured");
    ASSERT_EQ(featuredLines.size(), 23u);
    EXPECT_EQ(featuredLines.back(), "CollectionElementFeatured " + won);
    // Selecting the won item is the last step, after the unlock and the final highlight.
    EXPECT_EQ(journal->lines.back(), "CurrencyItemChanged " + won);
    // The won item has left the button's list, so two of the three remain for the next unlock.
    EXPECT_EQ(button->unlockableCollectibles.size(), 2u);
    EXPECT_TRUE(Interactable()) << "150 still pays for one more";
}

TEST_F(UnlockRandomTest, TheHighlightsSlowDownOnTheGameClockAndAddUpToTheDuration) {
    OpenWith(Price);
    TapNow("UnlockRandomButton");
    Run(4.5);
    ASSERT_EQ(times.size(), 23u);
    // The 23rd time belongs to the won item being featured again at the give, so the jumps proper
    // are the first 22.
    const int n = 22;
    const float start = times[0];
    const float frame = 1.0f / 60.0f;
    for (int i = 1; i < n; ++i) {
        SCOPED_TRACE(i);
        // Highlight i follows the waits after highlights 0 to i - 1, which add
        // up to t(i - 1), each a frame late at most.
        const float due = start + UnlockRandomCollectibleButton::JumpTime(i - 1, n, 4.0f);
        // For i = 21 the due time is 4 * (20/21)^2, about 3.63 s after the start. A highlight may
        // not come early, apart from float rounding, and the allowed delay grows by one frame per
        // wait because lateness adds up.
        EXPECT_GE(times[static_cast<std::size_t>(i)], due - 1e-4f);
        EXPECT_LE(times[static_cast<std::size_t>(i)], due + static_cast<float>(i + 1) * frame + 1e-4f);
        if (i >= 2) {
            // Both gaps are rounded to whole frames, and the early waits are shorter than a frame
            // (the one after highlight 1 is 4/441 s, about 0.009 s), so growth is checked with one
            // frame of slack.
            EXPECT_GT(times[static_cast<std::size_t>(i)] - times[static_cast<std::size_t>(i - 1)],
                      times[static_cast<std::size_t>(i - 1)] - times[static_cast<std::size_t>(i - 2)] - frame)
                << "the waits grow";
        }
    }
    // The give follows the last wait: D after the first highlight.
    EXPECT_GE(times[static_cast<std::size_t>(n)] - start, 4.0f - 1e-4f);
    EXPECT_LE(times[static_cast<std::size_t>(n)] - start, 4.0f + static_cast<float>(n) * frame);
}

// The formula divides by n - 1, so a single highlight would give 0/0. These checks pin that case
// to a real number, a negative index to 0, and the last of 20 highlights to the full duration.
TEST_F(UnlockRandomTest, TheTimelineIsQuadraticAndASingleHighlightIsDueAtOnce) {
    EXPECT_EQ(UnlockRandomCollectibleButton::JumpTime(0, 1, 4.0f), 0.0f);
    EXPECT_FALSE(std::isnan(UnlockRandomCollectibleButton::JumpTime(1, 1, 4.0f)));
    EXPECT_EQ(UnlockRandomCollectibleButton::JumpTime(-1, 20, 4.0f), 0.0f);
    EXPECT_EQ(UnlockRandomCollectibleButton::JumpTime(0, 20, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(UnlockRandomCollectibleButton::JumpTime(19, 20, 4.0f), 4.0f);
    // The wait after highlight i (i >= 1) is D (2i - 1) / (n - 1)^2.
    for (int i = 1; i < 20; ++i) {
        // The difference of two squares gives the odd numbers: for n = 20 the first wait is 4 *
        // 1/361, about 0.011 s, and the last is 4 * 37/361, about 0.41 s.
        const float wait = UnlockRandomCollectibleButton::JumpTime(i, 20, 4.0f) -
                           UnlockRandomCollectibleButton::JumpTime(i - 1, 20, 4.0f);
        EXPECT_NEAR(wait, 4.0f * static_cast<float>(2 * i - 1) / 361.0f, 1e-5f) << i;
    }
}

// GenerateJumps empties a pool of the items and refills it, and a refill uses up one of the 30
// draws. With three items a pass costs four draws, so 30 draws hold 8 refills and leave 22 jumps;
// one item gives 15 and two give 20.
TEST_F(UnlockRandomTest, TheJumpsVisitEveryItemOncePerPassAndNumberThirtyLessOneDrawPerPass) {
    Build();
    std::vector<platform::Handle<Collectible>> pool;
    for (const char* id : {"Default", "Hat", "Cap"}) pool.emplace_back(&Item(id));
    for (std::size_t items = 1; items <= 3; ++items) {
        SCOPED_TRACE(items);
        button->unlockableCollectibles.assign(pool.begin(), pool.begin() + static_cast<long>(items));
        const auto jumps = button->GenerateJumps();
        const std::size_t expected = 30 - static_cast<std::size_t>(std::ceil(30.0 / static_cast<double>(items + 1)));
        ASSERT_EQ(jumps.size(), expected);
        for (std::size_t pass = 0; pass * items < jumps.size(); ++pass) {
            std::set<std::string> seen;
            // The last pass can be short, so its end is clamped to the list: 22 jumps over three
            // items are seven full passes and one single jump.
            for (std::size_t k = pass * items; k < std::min(jumps.size(), (pass + 1) * items); ++k) {
                EXPECT_TRUE(seen.insert(IdOf(jumps[k])).second) << "twice in pass " << pass;
            }
        }
    }
    button->unlockableCollectibles.assign(pool.begin(), pool.begin() + 1);
    button->animationJumpsCount = 2;  // a refill and one draw
    EXPECT_EQ(button->GenerateJumps().size(), 1u);
    // Five items: 25 jumps.
    for (const char* id : {"Scarf", "Bowtie"}) pool.emplace_back(&Item(id));
    button->unlockableCollectibles = pool;
    button->animationJumpsCount = 30;
    EXPECT_EQ(button->GenerateJumps().size(), 25u);
}

// With one item unlocked beforehand, two can be won. Twelve separate unlocks show that the
// highlights skip the unlocked one, that either of the others can win, and that the winner need
// not be the item highlighted last.
TEST_F(UnlockRandomTest, EveryHighlightIsAStillLockedItemAndTheWinnerIsDrawnOnItsOwn) {
    GameState::Default().Get<CollectionSavable>().Unlock("Default");
    std::map<std::string, int> wins;
    std::map<std::string, int> lastHighlighted;
    for (int run = 0; run < 12; ++run) {
        // Progress is wiped and the scene reloaded in each round, so every unlock starts from the
        // same two locked items.
        Prefs::DeleteAll();
        GameState::Default().Get<CollectionSavable>().Unlock("Default");
        LoadScene();
        OpenWith(Price);
        TapNow("UnlockRandomButton");
        Run(4.5);
        const Lines featuredLines = Lines_("CollectionElementFeatured");
        ASSERT_GE(featuredLines.size(), 2u);
        // The final line is left out because it features the winner after its unlock; the lines
        // before it are the jumps.
        for (std::size_t i = 0; i + 1 < featuredLines.size(); ++i) {
            EXPECT_NE(featuredLines[i], "CollectionElementFeatured Default") << "Default was not locked";
        }
        // 20 is the length of "CollectibleUnlocked " with its trailing space, so what remains is
        // the id.
        const std::string won = Lines_("CollectibleUnlocked").at(0).substr(20);
        ++wins[won];
        EXPECT_EQ(Selected(), won) << "the won item is the one featured and selected";
        EXPECT_EQ(IdOf(featured->collectible), won);
        // The second to last line is the last jump. Rounds where it differs from the winner are
        // counted.
        if (featuredLines[featuredLines.size() - 2] != "CollectionElementFeatured " + won) ++lastHighlighted["other"];
    }
    EXPECT_EQ(wins.size(), 2u) << "both locked items are won in some run";
    EXPECT_GT(lastHighlighted["other"], 0) << "the last highlight does not decide";
}

// No time passes after the tap, so charge, unlock, highlight and selection all have to finish
// inside the click, and the block is already lifted when it returns.
TEST_F(UnlockRandomTest, WithASingleLockedItemItIsGivenAtOnceWithoutJumps) {
    for (const char* id : {"Default", "Hat"}) GameState::Default().Get<CollectionSavable>().Unlock(id);
    OpenWith(Price);
    TapNow("UnlockRandomButton");
    EXPECT_EQ(Lines_("CollectionElementFeatured"), (Lines{"CollectionElementFeatured Cap"}));
    EXPECT_EQ(Lines_("CollectibleUnlocked"), (Lines{"CollectibleUnlocked Cap"}));
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(blocker->enabled());
    EXPECT_EQ(Selected(), "Cap");
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(Interactable()) << "nothing is left";
}

// The click rebuilds the list before it takes the price. An outdated list therefore costs the
// player nothing, and the rebuild also brings the button's look up to date.
TEST_F(UnlockRandomTest, AClickWithNothingLeftSinceTheLastCheckNeitherChargesNorBlocksInput) {
    OpenWith(Price);
    ASSERT_TRUE(Interactable());
    // Unlocked elsewhere (free slots, the reward panel): the button judges by
    // the list it built, so it still offers the unlock.
    for (const char* id : {"Default", "Hat", "Cap"}) Item(id).Unlock(false);
    ASSERT_TRUE(Interactable());
    journal->lines.clear();

    TapNow("UnlockRandomButton");
    EXPECT_EQ(Balance(), Price);
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(blocker->enabled());
    EXPECT_TRUE(Lines_("CollectionElementFeatured").empty());
    EXPECT_FALSE(Interactable()) << "the rebuilt list is empty";
    EXPECT_TRUE(OverlayShown());
}

TEST_F(UnlockRandomTest, ASecondClickDuringAnUnlockNeitherChargesNorStartsAnother) {
    // Three prices at hand, so after the first charge 200 still pays for another unlock and a
    // refusal cannot be due to lack of money.
    OpenWith(3 * Price);
    TapNow("UnlockRandomButton");
    ASSERT_EQ(Balance(), 2 * Price);
    // The direct call bypasses the blocker that stops the tap below, so the button's own guard is
    // tested as well.
    button->OnButtonClicked();
    EXPECT_FALSE(ui().Tap("UnlockRandomButton").ok) << "covered by the blocker";
    Run(1.0);
    // Unlock is called directly too, a second into the jumps, and has to leave the balance and the
    // running unlock alone.
    button->Unlock();
    EXPECT_EQ(Balance(), 2 * Price);
    Run(4.0);
    EXPECT_EQ(Lines_("CollectibleUnlocked").size(), 1u);
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_EQ(Balance(), 2 * Price);
}

TEST_F(UnlockRandomTest, AnUnlockCutShortByHidingTheScreenGivesItsItemAtOnce) {
    OpenWith(Price);
    TapNow("UnlockRandomButton");
    Run(1.0);
    ASSERT_TRUE(Lines_("CollectibleUnlocked").empty());
    // Whatever closes the screen (here the request itself) deactivates the button at the end of the hide.
    BackToHomeRequested::Raise();
    Run(0.3);
    ASSERT_TRUE(Hidden(*panel));
    // About 1.3 s have passed, far from the 4 s of the jumps, so this unlock comes from the
    // deactivation. The player has already paid and must get an item.
    EXPECT_EQ(Lines_("CollectibleUnlocked").size(), 1u);
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    EXPECT_FALSE(blocker->enabled());
    EXPECT_EQ(Balance(), 0);
    const std::size_t highlights = Lines_("CollectionElementFeatured").size();
    Run(4.0);
    EXPECT_EQ(Lines_("CollectionElementFeatured").size(), highlights) << "the jumps ended with the give";
}

// The price was taken at the click, so a scene that goes away during the jumps still has to store
// exactly one item. The check reads the saved state, which outlives the scene.
TEST_F(UnlockRandomTest, ASceneTeardownMidUnlockStoresTheItemAndLeavesNoBlockBehind) {
    OpenWith(Price);
    TapNow("UnlockRandomButton");
    Run(1.0);
    LoadScene();
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
    int unlocked = 0;
    for (const char* id : {"Default", "Hat", "Cap"}) unlocked += IsStoredUnlocked(id) ? 1 : 0;
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(Balance(), 0);
}

// The same key is pressed twice with different results: during the jumps no request to leave is
// raised, and once the item is given a single one is.
TEST_F(UnlockRandomTest, TheBackKeyDuringAnUnlockIsIgnoredAndAfterItClosesTheScreen) {
    OpenWith(Price);
    scene().CreateObject("Escape").AddComponent<EscapeManager>();
    TapNow("UnlockRandomButton");
    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(2);
    EXPECT_TRUE(Lines_("BackToHomeRequested").empty());
    Run(4.5);
    ASSERT_EQ(Lines_("CollectibleUnlocked").size(), 1u);
    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(2);
    EXPECT_EQ(Lines_("BackToHomeRequested").size(), 1u);
}

TEST_F(UnlockRandomTest, DestroyingTheButtonClearsTheBlock) {
    OpenWith(Price);
    // Set by hand with no unlock running, so the clearing is shown to depend on the destruction
    // alone.
    UnlockRandomCollectibleButton::isBlock = true;
    scene().DestroyImmediate(button->gameObject());
    EXPECT_FALSE(UnlockRandomCollectibleButton::isBlock);
}

}  // namespace
}  // namespace sr
