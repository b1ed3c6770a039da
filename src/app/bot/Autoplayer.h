#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/bot/GridPlanner.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"

namespace platform {
class Scene;
}

namespace sr {
class LevelManager;
}

namespace sr::app {

// The autoplayer: plays the store with a person's means only, the joystick
// deflection (Input::QueueStick) and taps on named elements through the
// interface's ray cast. It lives beside the runner, outside any scene, and
// looks at the scene each frame before the frame runs:
//
//   home     accepts the privacy policy on a fresh store, buys upgrades it
//            can afford (energy first, then capacity, then speed), then taps
//            the play button;
//   playing  drives to the nearest reachable good on a grid plan around the
//            walls and shelves, goes back to the base when the cart is full,
//            when the goods on board would win, when nothing is left to take
//            or when the energy would not last the way back; waits in the
//            base until the cart is empty (and, when the sales will win, for
//            the win);
//   finished prints one line (level, result, game seconds, earnings) and
//            takes the way on a person would: the next-level button of the
//            summary; after a failed run one paid revive per level when the
//            balance covers it, else the decline button. A level counts as
//            finished once the transition has shown the next scene.
class Autoplayer {
public:
    // What the autoplayer may do besides steering: tap an element by name
    // (false when it is not there to be tapped).
    struct Hands {
        std::function<bool(const std::string&)> tap;
    };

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

        static Style Expert() { return {}; }
        static Style Plain() { return {0.2f, 15.0f, 0.75f, 2, 1.5f}; }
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
    enum class Phase { Home, Playing, Finished };

    void Reset();
    void AtHome();
    void Play();
    void MoveOn();
    bool BuyUpgrade();
    bool ShouldGoBack(float distanceToBase) const;
    glm::vec2 Steer(glm::vec2 position, const std::vector<glm::vec2>& path) const;
    void Stick(glm::vec2 deflection);
    const LevelLayout* CurrentLayout() const;

    // A good (or pickup) worth driving to: its path length (with a small
    // random tie-break), the free cell it is approached from, and where it is.
    struct Candidate {
        float score;
        glm::vec2 approach;
        glm::vec2 at;
    };
    // The next target among `candidates_`, as the style picks it.
    const Candidate* Choose();

    void OnLevelStarted(const LevelStarted& record);
    void OnLevelFinished(const LevelFinished& record);
    void OnReviveUsed(const ReviveUsed& record);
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
    Phase phase_ = Phase::Home;
    int finished_ = 0;
    int tapCooldown_ = 0;
    bool startRaised_ = false;

    const LevelLayout* layout_ = nullptr;
    std::unique_ptr<GridPlanner> planner_;
    // The distances from the base's nearest free cell, worked out once a level.
    std::unique_ptr<GridPlanner> homeField_;
    glm::vec2 home_{0.0f};
    // This plan's goods and pickups: the cells they are approached from, and where they are.
    std::vector<glm::vec2> approaches_;
    std::vector<glm::vec2> targets_;
    std::vector<glm::vec2> path_;
    glm::vec2 goal_{0.0f};
    // The good (or pickup) the goal approaches, when it is one.
    glm::vec2 target_{0.0f};
    bool towardsGood_ = false;
    std::vector<Candidate> candidates_;
    bool goingBack_ = false;
    int replanIn_ = 0;
    // The plain player's rhythm: time to the next look, and a pause under way.
    float lookIn_ = 0.0f;
    float pauseFor_ = 0.0f;
    glm::vec2 held_{0.0f};

    // The stay in the base: sold points expected once the load is sold.
    bool inBase_ = false;
    int expectedSold_ = 0;
    int emptyInBaseFrames_ = 0;
    // Since when it has waited in the base with nothing left to take (negative: it has not).
    float idleSince_ = -1.0f;
    bool pauseAfterUnload_ = false;
    // Sold-goods points of the load, as seen before entering the base.
    int loadPoints_ = 0;
    // The way on from a finished level has been tapped.
    bool decided_ = false;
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
    LevelResult lastResult_ = LevelResult::Failed;
    // Last, so its listeners go before anything they use.
    Subscriptions subscriptions_;
};

}  // namespace sr::app
