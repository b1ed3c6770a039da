/*
 * Drives a whole run of the game. Begin configures the platform, opens the outputs and the store
 * and loads scene 0; script commands, the autoplayer and the timed tail then advance the game
 * through Frame; Finish tears it down and decides whether the run succeeded. The loops that
 * advance frames all end once quit_ is set, which a quit command, a closed window or a failed
 * trace does. Records and platform calls reach the trace and progress writers through observers
 * installed for the length of the run. Begin, Step and End offer the same run one frame at a time.
 */
#include "app/Runner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/CompositionRoot.h"
#include "app/GameActions.h"
#include "app/JsonNumbers.h"
#include "foundation/events/AbstractEvent.h"
#include "foundation/events/DispatchObserver.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Device.h"
#include "platform/core/PlatformCalls.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/DefaultPrefsFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace sr::app {
namespace {
// The dispatch observer is a plain function without a context argument, so it finds the live
// runner through this pointer. The runner constructed last holds it.
Runner* g_runner = nullptr;

// Whether scene 0's level flow has any store it could start.
bool HasPlayableLevel() {
    const LevelManager* manager = LevelManager::instance.Get();
    return manager != nullptr && (!manager->_customLevels.empty() || manager->_testLevel);
}

// Whether two paths name one file: the same file when both exist (links
// included), else the same place once made absolute and resolved as far as
// the folders exist.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error)) {
        const bool same = std::filesystem::equivalent(a, b, error);
        return !error && same;
    }
    // Reached when at least one path does not exist yet, as before a first save. The folders that
    // exist are resolved and the rest is only tidied, so `saves/../saves/x` and `saves/x` still
    // compare equal.
    const std::filesystem::path left = std::filesystem::weakly_canonical(a, error);
    if (error) return std::filesystem::absolute(a, error).lexically_normal() == std::filesystem::absolute(b, error).lexically_normal();
    const std::filesystem::path right = std::filesystem::weakly_canonical(b, error);
    return !error && left == right;
}

// Why the run must not write `path` (given as `option`): it is one of the
// store's files or the script being run; empty when it may.
std::string OutputClash(const std::string& option, const std::string& path, const RunnerOptions& options) {
    if (path == "-") return {};
    const std::filesystem::path folder = options.prefsDir ? std::filesystem::path(*options.prefsDir)
                                                          : platform::DefaultPrefsFolder();
    const std::string file(platform::PreferenceStore::FileName);
    // The suffixes are those of SQLite's side files, which can hold changes the main file lacks or
    // the data needed to roll one back, so overwriting one can cost progress too.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path stored = folder / (file + suffix);
        if (SameFile(path, stored)) {
            return "option " + option + ": '" + path + "' is the save file " + stored.string() +
                   "; writing there would destroy the player's progress";
        }
    }
    if (options.scriptPath && *options.scriptPath != "-" && SameFile(path, *options.scriptPath)) {
        return "option " + option + ": '" + path + "' is the script being run; writing there would overwrite it";
    }
    return {};
}
}

Runner::Runner(RunnerOptions options, std::vector<ScriptCommand> commands, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), commands_(std::move(commands)), out_(out), err_(err) {
    g_runner = this;
}

// Covers runs that never reached Finish: the platform observer captures this object and must not
// outlive it. The pointer is cleared only if it is still ours, so a newer runner stays reachable.
Runner::~Runner() {
    RemoveObservers();
    if (g_runner == this) g_runner = nullptr;
}

// Printing the store needs no run by itself, but a script, a duration or the autoplayer asks for
// one all the same. With --print-prefs and 0 seconds this is false; with 5 seconds it is true.
bool Runner::WantsRun(const RunnerOptions& options) {
    return !options.printPrefs || options.scriptPath || options.seconds > 0 || options.bot;
}

void Runner::Configure() {
    platform::DeviceInfo& device = platform::Device::Mutable();
    device.platform = options_.platform == "android" ? platform::RuntimePlatform::Android
                      : options_.platform == "ios"   ? platform::RuntimePlatform::IPhone
                                                     : platform::RuntimePlatform::Desktop;
    if (options_.language) device.systemLanguage = *options_.language;
    device.screenSize = options_.screen;
    if (options_.safeArea) {
        device.safeArea = *options_.safeArea;
        device.safeAreaSet = true;
    }
    platform::Time::Reset();
    platform::Time::SetFixedDeltaTime(options_.fixedDt);
    if (options_.now) platform::WallClock::SetStart(*platform::WallClock::ParseLocal(*options_.now));
    platform::Input::Reset();
    // Headless runs are reproducible: seed 1 unless told otherwise.
    if (options_.seed || options_.headless) platform::Random::Seed(options_.seed.value_or(1));
    if (options_.resourcesDir) platform::Resources::SetRoot(*options_.resourcesDir);
}

bool Runner::OpenStore() {
    const std::filesystem::path folder = options_.prefsDir ? std::filesystem::path(*options_.prefsDir)
                                                           : platform::DefaultPrefsFolder();
    using Status = platform::PreferenceStore::OpenStatus;
    platform::PreferenceStore::Open(folder);
    const Status status = platform::PreferenceStore::Status();
    // Refused before any preference is set, so the command line's values never go into a store
    // that another game holds or that could not be read.
    if (status == Status::InUse || status == Status::Unreadable) {
        err_ << "storerun: the save in " << folder.string()
             << (status == Status::InUse ? " is in use by another running game; close that game first\n"
                                         : " cannot be read; it is left as it is, and the game does not start on it\n");
        platform::PreferenceStore::Close();
        return false;
    }
    auto& store = platform::PreferenceStore::Current();
    // These values go over the stored ones, and a later entry for the same key and type replaces
    // an earlier one. Each must already have been checked against its type, since the parsed
    // numbers are used without a test here.
    for (const auto& pref : options_.prefs) {
        if (pref.type == "int") store.SetInt(pref.key, static_cast<std::int32_t>(*ParseInteger(pref.value)));
        if (pref.type == "float") store.SetFloat(pref.key, static_cast<float>(*ParseNumber(pref.value)));
        if (pref.type == "string") store.SetString(pref.key, pref.value);
    }
    if (!options_.prefs.empty()) store.Save();
    return true;
}

void Runner::OnDispatch(const AbstractEvent& record) {
    if (g_runner == nullptr) return;
    if (g_runner->trace_) g_runner->trace_->WriteRecord(record);
    if (g_runner->progress_) g_runner->progress_->WriteRecord(record);
    // A name is set only while RunUntil waits. The flag stays up until the next wait begins, so
    // one match anywhere within a frame is enough.
    if (!g_runner->watchedRecord_.empty() && record.TypeName() == g_runner->watchedRecord_) {
        g_runner->watchedSeen_ = true;
    }
}

// The dispatch observer goes in even without a writer, because RunUntil depends on it. The
// platform observer is installed only if a writer exists by now, so without a trace ShowProgress
// must come before Begin for platform calls to be shown.
void Runner::InstallObservers() {
    SetDispatchObserver(&Runner::OnDispatch);
    if (trace_ || progress_) {
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            if (trace_) trace_->WritePlatformCall(operation, args);
            if (progress_) progress_->WritePlatformCall(operation, args);
        });
    }
}

// Runs more than once in an ordinary life, from Finish and again from the destructor. The dispatch
// observer is removed only while it is still this class's own.
void Runner::RemoveObservers() {
    if (GetDispatchObserver() == &Runner::OnDispatch) SetDispatchObserver(nullptr);
    if (trace_ || progress_) platform::SetPlatformCallObserver(nullptr);
}

void Runner::ShowProgress(std::ostream& out) {
    progress_ = std::make_unique<TraceWriter>(out, TraceWriter::Format::Pretty);
}

void Runner::Frame() {
    // The autoplayer sets its controls before the frame, as a person's touch
    // arrives before the frame that reads it.
    if (actions_) static_cast<GameActions&>(*actions_).BeforeFrame();
    if (host_ == nullptr) {
        platform::Engine::Frame(options_.frameDt);
        StopOnTraceFailure();
        return;
    }
    // Events are handled first, so input that arrived since the last frame is seen by this one. A
    // close request does not skip the frame: it is still run and drawn, and the calling loop stops
    // afterwards.
    const double seconds = host_->BeginFrame();
    if (host_->CloseRequested()) quit_ = true;
    platform::Engine::Frame(seconds);
    host_->EndFrame();
    StopOnTraceFailure();
}

void Runner::StopOnTraceFailure() {
    // A trace that lost lines tells nothing reliable: the run stops at once
    // (the store is still flushed) instead of playing on unrecorded.
    if (trace_ && trace_->Failed() && !quit_) {
        quit_ = true;
        // Set only when the trace failure itself ended the run. A failure after quit_ was already
        // set is still reported by Finish, but without saying that the run was stopped.
        traceStopped_ = true;
    }
}

StepResult Runner::RunBot() {
    // Without --levels the autoplayer plays on until --seconds or the end of
    // the process; a run that finishes no level for this long is stuck.
    constexpr double StallSeconds = 1800.0;
    auto& game = static_cast<GameActions&>(*actions_);
    // Returns Ok at once when the autoplayer is off, so Run can call this after any script.
    while (game.BotPlaying() && !quit_) {
        // Levels finished during the script count too: with --levels 3 and two already finished,
        // one more is played.
        if (options_.levels && game.FinishedLevels() >= *options_.levels) break;
        // A scripted run ends after the script's last line unless --levels asks for more.
        if (!options_.levels && (options_.seconds > 0 || options_.scriptPath)) break;
        // The stall limit starts again with each finished level. If one ends at 500 s, the next
        // has until 2300 s.
        const int before = game.FinishedLevels();
        const double end = platform::Time::realtimeSinceStartup() + StallSeconds;
        while (game.FinishedLevels() == before && platform::Time::realtimeSinceStartup() < end && !quit_) Frame();
        if (game.FinishedLevels() == before && !quit_) {
            return StepResult::Fail("the autoplayer finished no level within 1800 s");
        }
    }
    return StepResult::Ok();
}

// Quitting is checked before each frame, and a count of zero or less runs none.
void Runner::RunFrames(long long count) {
    for (long long i = 0; i < count && !quit_; ++i) Frame();
}

// The small margin keeps rounding from adding a frame. Ten frames of 0.1 s added up as doubles
// give 0.9999999999999999, just short of 1 but past the mark of 0.999999999, so a wait of 1 s from
// zero takes ten frames and not eleven.
void Runner::RunSeconds(double seconds) {
    // Whole frames of unscaled time; the last one may end just past the mark.
    const double end = platform::Time::realtimeSinceStartup() + seconds - 1e-9;
    while (platform::Time::realtimeSinceStartup() < end && !quit_) Frame();
}

StepResult Runner::RunUntil(const std::string& recordType, double seconds) {
    watchedRecord_ = recordType;
    // Cleared at the start, so only a record dispatched during this wait counts; one that the
    // previous command dispatched at once does not.
    watchedSeen_ = false;
    const double end = platform::Time::realtimeSinceStartup() + seconds - 1e-9;
    while (!watchedSeen_ && platform::Time::realtimeSinceStartup() < end && !quit_) Frame();
    watchedRecord_.clear();
    // A run told to end (a failed trace) ends here, without blaming the wait.
    if (watchedSeen_ || quit_) return StepResult::Ok();
    // A long record name is cut to fit, and snprintf still ends the text with a null.
    char why[160];
    std::snprintf(why, sizeof why, "no %s record was dispatched within %g s", recordType.c_str(), seconds);
    return StepResult::Fail(why);
}

// Only the wait, frames and until commands advance the game. The others act at once or queue input
// without running a frame, so a script needs one of those three after them before the game can
// respond over time.
StepResult Runner::Execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait: RunSeconds(c.number); return StepResult::Ok();
        case Kind::Frames: RunFrames(static_cast<long long>(c.number)); return StepResult::Ok();
        case Kind::Until: return RunUntil(c.name, c.number);
        case Kind::Tap: return actions_->Tap(c.name);
        case Kind::Stick: platform::Input::QueueStick(c.vector); return StepResult::Ok();
        // A name that ScriptKey does not know counts as the back key.
        case Kind::Key: platform::Input::QueueKeyDown(ScriptKey(c.name).value_or(platform::Key::Back)); return StepResult::Ok();
        case Kind::Toggle: return actions_->Toggle(c.name, c.flag);
        case Kind::Slider: return actions_->Slider(c.name, c.number);
        case Kind::Focus: platform::Engine::NotifyFocus(c.flag); return StepResult::Ok();
        case Kind::Pause: platform::Engine::NotifyPause(true); return StepResult::Ok();
        case Kind::Resume: platform::Engine::NotifyPause(false); return StepResult::Ok();
        case Kind::Screen:
            platform::Device::SetScreenSize({static_cast<int>(c.vector.x), static_cast<int>(c.vector.y)});
            return StepResult::Ok();
        case Kind::Bot: return actions_->SetBot(c.flag);
        case Kind::Start: return actions_->Start();
        case Kind::Quit: quit_ = true; return StepResult::Ok();
        case Kind::Expect: return actions_->Expect(c.name);
    }
    return StepResult::Fail("unknown command");
}

bool Runner::Finish() {
    // Comes first because components can still save, raise records or write analytics while the
    // scene is torn down, so the store and the writers must outlast it.
    platform::Engine::Shutdown();
    // Every line is flushed as written; the file closes after the last scene.
    analytics_.reset();
    analyticsFile_.reset();
    // Asked for before Close, while the store is still open, because the failure message below
    // names the file.
    const std::filesystem::path file = platform::PreferenceStore::Current().DatabasePath();
    const bool saved = platform::PreferenceStore::Close();
    if (host_) host_->Stop();
    if (trace_) trace_->Flush();
    if (progress_) progress_->Flush();
    RemoveObservers();
    if (!saved) {
        err_ << "storerun: the last save failed: this run's progress did not all reach "
             << (file.empty() ? std::string("the save folder") : file.string()) << "\n";
    }
    const bool traced = !trace_ || !trace_->Failed();
    if (!traced) {
        // The path is present whenever a trace exists, since Begin makes the writer only under
        // that option.
        const std::string where = *options_.tracePath == "-" ? std::string("the standard output")
                                                             : "'" + EscapeBytes(*options_.tracePath) + "'";
        err_ << "storerun: the trace could not be written to " << where << " (" << trace_->FailureReason()
             << "); it is incomplete" << (traceStopped_ ? ", and the run was stopped there" : "") << "\n";
    }
    return saved && traced;
}

// Returns nothing when the run may go on, else the exit code. After a code the caller must not go
// on to Step or End: whatever had to be closed was closed here.
std::optional<int> Runner::Begin() {
    Configure();
    // Refused before anything is opened: the trace truncates its file, and
    // both would write into the store's database.
    for (const auto& [option, path] : {std::pair{"--trace", options_.tracePath}, std::pair{"--analytics", options_.analyticsPath}}) {
        if (!path) continue;
        if (const std::string clash = OutputClash(option, *path, options_); !clash.empty()) {
            err_ << "storerun: " << EscapeBytes(clash) << "\n";
            return int{ExitRefused};
        }
    }
    if (options_.tracePath) {
        if (*options_.tracePath == "-") {
            trace_ = std::make_unique<TraceWriter>(out_, TraceWriter::Format::Json);
        } else {
            // Cleared first, so that a code left by an earlier call is not given as the reason
            // this file failed to open.
            errno = 0;
            auto file = std::make_unique<std::ofstream>(*options_.tracePath, std::ios::out | std::ios::trunc);
            if (!*file) {
                err_ << "storerun: the trace file '" << EscapeBytes(*options_.tracePath) << "' cannot be written"
                     << (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string()) << "\n";
                return int{ExitRefused};
            }
            traceFile_ = std::move(file);
            trace_ = std::make_unique<TraceWriter>(*traceFile_, TraceWriter::Format::Json);
        }
    }
    if (options_.analyticsPath) {
        // Appended to, unlike the trace, so lines from earlier runs stay in the file.
        auto file = std::make_unique<std::ofstream>(*options_.analyticsPath, std::ios::out | std::ios::app);
        if (!*file) {
            err_ << "storerun: the analytics file '" << *options_.analyticsPath << "' cannot be opened for appending\n";
            return int{ExitRefused};
        }
        analyticsFile_ = std::move(file);
        analytics_ = std::make_unique<AnalyticsLineWriter>(*analyticsFile_);
    }
    if (!OpenStore()) return int{ExitRefused};
    // In place before the host starts and the scene loads, so records raised while the scene is
    // being created are traced as well.
    InstallObservers();
    if (host_ && !host_->Start()) {
        err_ << "storerun: the window cannot be opened\n";
        // The window never started, so Finish is bypassed and only the observers and the store are
        // undone.
        RemoveObservers();
        platform::PreferenceStore::Close();
        return int{ExitStepFailed};
    }
    // Any style name but plain plays as an expert, and an unknown spending name falls back to
    // even.
    Autoplayer::Style style = options_.botStyle == "plain" ? Autoplayer::Style::Plain() : Autoplayer::Style::Expert();
    style.spending = Autoplayer::Style::SpendingNamed(options_.botUpgrades).value_or(Autoplayer::Spending::Even);
    // The autoplayer falls back to seed 1 in a window too, where Configure leaves the platform's
    // random generator unseeded unless a seed was given.
    actions_ = std::make_unique<GameActions>(out_, options_.seed.value_or(1), style);
    RegisterScenes();
    platform::Engine::LoadSceneNow(0);
    if (!HasPlayableLevel()) {
        // Said at once: nothing that follows could start a level. The window
        // shows it too and stays open for the person to read.
        err_ << "storerun: there is no playable level in "
             << (platform::Resources::Root() / std::string(CustomLevel::ResourcesFolder)).string()
             << " (see the warnings above): there is nothing to play\n";
        if (host_ == nullptr) {
            Finish();
            return int{ExitStepFailed};
        }
    }
    if (options_.bot) actions_->SetBot(true);
    return std::nullopt;
}

void Runner::Step() { Frame(); }

int Runner::End() { return Finish() ? ExitDone : ExitStepFailed; }

int Runner::Run() {
    if (const std::optional<int> refused = Begin()) return *refused;
    for (const ScriptCommand& command : commands_) {
        const StepResult result = Execute(command);
        if (!result.ok) {
            // What the run changed is kept before we stop.
            platform::PreferenceStore::Current().Save();
            err_ << "storerun: script line " << command.line << " '" << EscapeBytes(command.text)
                 << "': " << EscapeBytes(result.why) << "\n";
            Finish();
            return ExitStepFailed;
        }
        // A quit or a failed trace drops the remaining commands without counting as a failed step.
        if (quit_) break;
    }
    if (!quit_) {
        const StepResult played = RunBot();
        if (!played.ok) {
            platform::PreferenceStore::Current().Save();
            err_ << "storerun: --bot: " << played.why << "\n";
            Finish();
            return ExitStepFailed;
        }
    }
    // Counted from the end of the script and the autoplayer's levels, not from the start: a script
    // that waits 5 s under --seconds 10 makes a run of about 15 s.
    if (!quit_ && options_.seconds > 0) RunSeconds(options_.seconds);
    // A window stays open for the person until they close it.
    if (host_ && options_.seconds <= 0) {
        while (!quit_) Frame();
    }
    return End();
}

// Needs an open store. Entries are printed in the order the store lists them, and an empty store
// gives an empty object.
void PrintPrefs(std::ostream& out) {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const auto& entry : platform::PreferenceStore::Current().Entries()) {
        nlohmann::ordered_json item;
        if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
            item["type"] = "int";
            item["value"] = *i;
        } else if (const auto* f = std::get_if<float>(&entry.value)) {
            item["type"] = "float";
            item["value"] = FloatJson(*f);
        } else {
            item["type"] = "string";
            item["value"] = std::get<std::string>(entry.value);
        }
        all[entry.key] = std::move(item);
    }
    // Bytes that are not valid UTF-8 are printed as replacement characters; by default dump would
    // throw on them and nothing would be printed.
    out << all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace sr::app
