#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameHost.h"
#include "app/RunnerActions.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "app/TraceWriter.h"
#include "services/analytics/AnalyticsLineWriter.h"

namespace sr::app {

// Exit codes of the game's command line.
enum ExitCode : int { ExitDone = 0, ExitRefused = 2, ExitStepFailed = 3 };

// Runs the game headless under a script: sets the platform up from the
// options, boots scene 0, carries the commands out frame by frame on the
// simulated clock, and tears everything down. Exactly one runner at a time.
class Runner {
public:
    Runner(RunnerOptions options, std::vector<ScriptCommand> commands, std::ostream& out, std::ostream& err);
    ~Runner();

    // Runs to the end of the script (and --seconds); returns the exit code.
    int Run();

    // The same run for a host that owns the loop (a browser calls back once a
    // frame and must never be blocked): Begin opens the store and boots scene
    // 0, returning the exit code when the run cannot start; Step runs one
    // frame in the host; End closes everything and returns the exit code.
    // The script's commands are not run on this path.
    std::optional<int> Begin();
    void Step();
    bool Quitting() const { return quit_; }
    int End();
    // Carries out one script command now, between frames (a `wait` or
    // `frames` runs its frames before returning).
    StepResult Execute(const ScriptCommand& command);

    // Prints what happens as lines a person reads, besides any --trace file.
    void ShowProgress(std::ostream& out);

    // Runs in `host`'s window instead of headless: frames take their real
    // length, and after the script (and --seconds) the run goes on until the
    // window is closed or a `quit`. Call before Run; the host must outlive it.
    void SetFrameHost(FrameHost* host) { host_ = host; }

    // Whether anything is to be run at all (a lone --print-prefs is not).
    static bool WantsRun(const RunnerOptions& options);

private:
    void Configure();
    // Opens the store; false (with the reason on err) when the game must not
    // start on it: another game holds it, or it cannot be read at all.
    bool OpenStore();
    void InstallObservers();
    void RemoveObservers();
    void Frame();
    // Ends the run after a frame whose trace lines could not be written.
    void StopOnTraceFailure();
    void RunFrames(long long count);
    void RunSeconds(double seconds);
    StepResult RunUntil(const std::string& recordType, double seconds);
    // Lets the autoplayer play until --levels are finished (or on without end).
    StepResult RunBot();
    // Ends the run; false when the run's progress did not all reach the
    // store, or its trace could not all be written (each told on err).
    bool Finish();
    static void OnDispatch(const AbstractEvent& record);

    RunnerOptions options_;
    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<std::ostream> traceFile_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<TraceWriter> progress_;
    std::unique_ptr<std::ostream> analyticsFile_;
    std::unique_ptr<AnalyticsLineWriter> analytics_;
    std::unique_ptr<RunnerActions> actions_;
    std::string watchedRecord_;
    bool watchedSeen_ = false;
    bool quit_ = false;
    bool traceStopped_ = false;  // the run ended early because the trace failed
    FrameHost* host_ = nullptr;
};

// Prints the preference store as one JSON object, keys sorted:
// key -> {"type": "int"|"float"|"string", "value": v}.
void PrintPrefs(std::ostream& out);

}  // namespace sr::app
