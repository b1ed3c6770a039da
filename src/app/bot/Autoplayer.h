#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "app/bot/GridPlanner.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"

namespace platform {
class Scene;
}

namespace sr {
class BaseContainer;
class Cart;
class LevelManager;
}

namespace sr::app {

// The autoplayer: plays the store with a person's means only, the joystick
// deflection (Input::QueueStick) and taps on named elements through the
// interface's ray cast. It lives beside the runner, outside any scene, and
// looks at the scene each frame before the frame runs, in one of seven states:
//
//   Home       accepts the privacy policy on a fresh store, buys the upgrades
//              its way of spending picks and it can afford, answers
//              the rating prompt with "not now" when it covers the screen,
//              then taps the play button and waits;
//   Driving    out in the store: drives on a grid plan around the walls and
//              shelves to the nearest reachable good, or home to the base
//              when the cart is full, when the goods on board would win,
//              when nothing is left to take or when the energy would not
//              last the way back; entering the base, it is unloading;
//   Unloading  in the base: holds still until the cart is empty and, when
//              the sales will win, for the win; then it is at the base;
//   AtBase     in the base with the load sold: rests (the plain player),
//              then sets out again, driving once out of the base; with
//              nothing left it can reach it stays and gives the level up
//              with the home button;
//   Summary    the level is over: prints one line (level, result, game
//              seconds, earnings, the balance and the energy, capacity and
//              speed levels it started with, the revives used) and takes the
//              way on as a person would: the next-level button of the
//              summary; after a failed run one paid revive per level when
//              the balance covers it, else the decline button; then it waits. A privacy-policy gate still over the
//              summary (a script started the level before it was accepted)
//              is accepted first;
//   Reward     the reward panel is open: it claims through the rewarded ad
//              while simulated ads are off (their screen waits for a tap of
//              its own), and plainly when the ad is not shown (the buttons
//              come back) or simulated ads are on; each claim tap prints a line;
//   Waiting    has tapped its way on and holds still until the game answers.
//
// The level records and the scene move it too, from whatever state: a started
// level or a revive sets it driving, a finished level at the summary, a new
// scene home (or driving, when it is handed the controls in the middle of a
// level).
// Out in the store and at the base, a pause, a push off a corner it is caught
// on and (the plain player) the time between two looks come before the plan.
// A level counts as finished once the transition has shown the next scene.
class Autoplayer {
public:
    // What the autoplayer may do besides steering: tap an element by name
    // (false when it is not there to be tapped). The tap is delivered with
    // the coming frame: the level records it leads to arrive after the
    // step that made it, and the state they set stands.
    struct Hands {
        std::function<bool(const std::string&)> tap;
    };

    // What it buys in the shop before a level, as long as the balance pays:
    //   Even      the upgrade of the lowest level (energy, then capacity, then speed on a tie);
    //   None      nothing;
    //   Cheapest  the cheapest upgrade (energy, then capacity, then speed on a tie);
    //   Energy, Capacity, Speed  that one upgrade only.
    enum class Spending { Even, None, Cheapest, Energy, Capacity, Speed };

    // How well it plays. The expert looks at the store every frame, pushes the
    // stick all the way and always takes the nearest good. The plain player
    // plays like a casual person: it looks a few times a second and holds the
    // stick in between, aims a little off, rarely pushes the stick all the
    // way, takes one of the nearer goods rather than the nearest (and sticks
    // to it), and pauses when a level starts and after each sale.
    struct Style {
        // Seconds between two looks; the stick holds its last deflection in between.
        float lookSeconds = 0.0f;
        // Standard deviation of the aim's error at each look.
        float aimErrorDegrees = 0.0f;
        // How far the stick is pushed.
        float deflection = 1.0f;
        // The next good is drawn from this many of the nearest.
        int choiceAmong = 1;
        // Seconds of stillness at the start and once the cart is unloaded.
        float pauseSeconds = 0.0f;
        Spending spending = Spending::Even;

        static Style Expert() { return {}; }
        static Style Plain() { return {0.2f, 15.0f, 0.75f, 2, 1.5f}; }
        // "even", "none", "cheapest", "energy", "capacity" or "speed"; empty for another name.
        static std::optional<Spending> SpendingNamed(std::string_view name);
    };

    // Listens for the level records from now until destruction; `out`
    // receives the progress lines; `seed` varies its tie-breaks and nudges.
    Autoplayer(Hands hands, std::ostream& out, unsigned seed, Style style);
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Looks at the current scene and sets this frame's controls. Call once
    // before every frame while the autoplayer plays.
    void BeforeFrame();
    // Releases the joystick (when the controls are taken back).
    void Release();

    int finishedLevels() const { return finished_; }

    // Its planning grid: cell size, and how far cell centres keep from walls
    // and shelves (the body's radius and a margin).
    static constexpr float PlanningCell = 0.5f;
    static constexpr float PlanningClearance = 0.75f;
    // Closer than this to a good's approach cell, it drives at the good itself.
    static constexpr float FinalApproach = 1.2f;

private:
    enum class State { Home, Driving, Unloading, AtBase, Summary, Reward, Waiting };

    // What a frame of play looks at: the cart, the base and where the player
    // is; valid for the frame it was taken in.
    struct Sight {
        const Cart& cart;
        const BaseContainer& base;
        glm::vec2 position;
    };

    // A good (or pickup) worth driving to: its path length (with a small
    // random tie-break), the free cell it is approached from, and where it is.
    struct Candidate {
        float score;
        glm::vec2 approach;
        glm::vec2 at;
    };

    // One stay in the base, from the frame it is entered.
    struct BaseVisit {
        // Sold-goods points expected once the load on board is sold.
        int expectedSold = 0;
        int emptyCartFrames = 0;
        // Since when it has stayed with nothing left to take.
        std::optional<float> idleSince;
    };

    void Reset();
    // Runs the current state's frame and returns the state of the next one.
    State Step();
    State AtHome();
    State Wait();
    State AtSummary();
    State AtReward();
    // The states of a level in play: they need a live player and a plan of its store.
    State Play();
    State Drive(const Sight& sight);
    State Unload(const Sight& sight);
    State StayAtBase(const Sight& sight);

    // Empty until the player, its cart and the base are there and the store is planned.
    std::optional<Sight> LookAtStore();
    // Plans a newly shown store; false while no store is shown.
    bool PlanStore();
    bool BuyUpgrade();

    // True when this frame's stick is already set: a pause, a push aside, or
    // the stick held between two looks.
    bool Holding(glm::vec2 position);
    bool Pausing();
    bool Nudging();
    bool CaughtOnCorner(glm::vec2 position);
    bool BetweenLooks();

    // Plans anew every few frames, on every look and when it has no path;
    // true when it did.
    bool PlanIfDue(const Sight& sight);
    void Plan(const Sight& sight);
    bool ShouldGoBack(const Sight& sight, float distanceToBase) const;
    // Lists the reachable goods and pickups nearest to `position` in `candidates_`.
    void FindCandidates(const Sight& sight);
    // The next target among `candidates_`, as the style picks it.
    const Candidate* Choose();
    // At the base with nothing it can reach: holds still and, once no win
    // can be coming, gives the level up.
    void GiveUpInTime();

    // Pushes the stick along the plan, with the style's aim and deflection.
    void SteerAlongPath(glm::vec2 position);
    // The way from `position`: to the furthest point of `path` within reach
    // ahead of the nearest, or to the goal.
    glm::vec2 Steer(glm::vec2 position, const std::vector<glm::vec2>& path) const;
    // The plain player's aim, a little off `direction`.
    glm::vec2 WithAimError(glm::vec2 direction);
    void Stick(glm::vec2 deflection);
    const LevelLayout* CurrentLayout() const;

    void OnLevelStarted(const LevelStarted& record);
    void OnLevelFinished(const LevelFinished& record);
    void OnReviveUsed(const ReviveUsed& record);
    void OnRewardPanelRequested(const RewardPanelRequested& record);
    void OnLevelTransitionFinished(const LevelTransitionFinished& record);
    // Prints the progress line of the level being played.
    void Report(const char* result);
    // The price of the paid revive, as its button shows it (0 without one).
    static int ReviveCost();

    Hands hands_;
    std::ostream& out_;
    Style style_;
    std::mt19937 random_;
    // The level manager of the scene last looked at: a new one means a new scene.
    platform::Handle<LevelManager> manager_;
    long long framesInScene_ = 0;
    State state_ = State::Home;
    int finished_ = 0;
    int tapCooldown_ = 0;

    const LevelLayout* layout_ = nullptr;
    std::unique_ptr<GridPlanner> planner_;
    // The distances from the base's nearest free cell, worked out once a level.
    std::unique_ptr<GridPlanner> homeField_;
    glm::vec2 home_{0.0f};
    // The free cell a good or pickup is approached from, by its ground
    // point's bits: goods stand still, and the grid is the level's.
    std::unordered_map<std::uint64_t, glm::vec2> approachOf_;
    // This plan's goods and pickups: the cells they are approached from, and where they are.
    std::vector<glm::vec2> approaches_;
    std::vector<glm::vec2> targets_;
    std::vector<glm::vec2> path_;
    glm::vec2 goal_{0.0f};
    // The good (or pickup) the goal approaches; none on the way home.
    std::optional<glm::vec2> target_;
    std::vector<Candidate> candidates_;
    int replanIn_ = 0;
    // The plain player's rhythm: time to the next look, and a pause under way.
    float lookIn_ = 0.0f;
    float pauseFor_ = 0.0f;
    glm::vec2 held_{0.0f};

    BaseVisit visit_;
    // Sold-goods points of the load, as seen before entering the base.
    int loadPoints_ = 0;
    // The level is over and the next scene not yet on screen; kept across the reload.
    bool leaving_ = false;

    // Stuck detection: where the player was when last checked.
    glm::vec2 lastPosition_{0.0f};
    int stuckCheckIn_ = 0;
    int nudgeFrames_ = 0;
    glm::vec2 nudge_{0.0f};

    // The level being played, for the progress line.
    float startedAt_ = 0.0f;
    int currencyAtStart_ = 0;
    int levelIndex_ = 0;
    int revivesLeft_ = 1;
    // The energy, capacity and speed levels the level was started with.
    std::array<int, 3> upgradesAtStart_{1, 1, 1};
    // The reward panel on screen was asked for its ad already.
    bool rewardAdTried_ = false;
    LevelResult lastResult_ = LevelResult::Failed;
    // Last, so its listeners go before anything they use.
    Subscriptions subscriptions_;
};

}  // namespace sr::app
