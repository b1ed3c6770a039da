/*
 * Drives the frames and swaps scenes between them. Frame runs input, notifications, starts, fixed
 * steps, routines, updates, tweens, late updates, rendering and destruction in a fixed order, and
 * serves a requested load last. LoadScene only records an index in the shared state, while
 * LoadSceneNow does the teardown and the building. Routines, tweens and hooks also run when no
 * scene is loaded, whereas notifications then stay queued.
 */
#include "platform/scene/Engine.h"

#include <map>
#include <optional>
#include <vector>

#include "platform/async/RoutineScheduler.h"
#include "platform/core/PlatformCalls.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {
struct EngineState {
    std::map<int, Engine::SceneBuilder> builders;
    std::unique_ptr<Scene> scene;
    // One slot: LoadScene(2) followed by LoadScene(3) in the same frame, both registered, loads
    // only 3.
    std::optional<int> pendingLoad;
    std::vector<std::pair<bool, bool>> notifications;  // (isFocus, value)
    std::map<Engine::Hook, std::function<void()>> hooks;
    SceneCarry carry;
};
EngineState& engineState() {
    static EngineState s;
    return s;
}
void RunHook(Engine::Hook hook) {
    auto& hooks = engineState().hooks;
    auto found = hooks.find(hook);
    // A hook holding an empty function is skipped, so setting one turns the hook off.
    if (found != hooks.end() && found->second) found->second();
}
}  // namespace

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) { engineState().builders[buildIndex] = std::move(builder); }

void Engine::LoadScene(int buildIndex) {
    // The announcement precedes the check, so a request for an unregistered index is announced
    // too.
    AnnouncePlatformCall("LoadScene", {{"index", buildIndex}});
    if (engineState().builders.count(buildIndex) == 0) {
        Log::Error("[SceneManager] Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    engineState().pendingLoad = buildIndex;
}

bool Engine::LoadPending() { return engineState().pendingLoad.has_value(); }

void Engine::LoadSceneNow(int buildIndex) {
    EngineState& s = engineState();
    auto builder = s.builders.find(buildIndex);
    // Checked before the teardown, so an unknown index leaves the running scene as it is.
    if (builder == s.builders.end()) {
        Log::Error("[SceneManager] Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    if (s.scene) {
        s.scene->Teardown();
        SetCurrentScene(nullptr);
        s.scene.reset();
        // A reload happens behind a cover; the journal is folded back here
        // rather than during play.
        PreferenceStore::Current().Checkpoint();
    }
    // Reset after the teardown, so a load requested by an old scene's OnDestroy is dropped, but
    // before the builder runs, so one requested during building is kept.
    s.pendingLoad.reset();
    s.scene = std::make_unique<Scene>(buildIndex);
    // Set before building, because components the builder adds to active objects are awoken at
    // once and may ask for Scene::Current.
    SetCurrentScene(s.scene.get());
    builder->second(*s.scene);
    RunHook(Hook::AfterSceneLoad);
}

void Engine::Frame(double unscaledDelta) {
    EngineState& s = engineState();
    Time::BeginFrame(unscaledDelta);
    // Back ends queue input in the Input hook; it becomes visible for this frame.
    RunHook(Hook::Input);
    Input::BeginFrame();
    RoutineScheduler& routines = RoutineScheduler::Instance();
    if (Scene* scene = s.scene.get()) {
        // Taken out first, so a notification raised by one of these callbacks waits for the next
        // frame.
        auto notifications = std::move(s.notifications);
        s.notifications.clear();
        for (auto [isFocus, value] : notifications) {
            if (isFocus) {
                scene->BroadcastApplicationFocus(value);
            } else {
                scene->BroadcastApplicationPause(value);
                // The system may end a paused application without warning.
                if (value) {
                    PreferenceStore::Current().Save();
                    PreferenceStore::Current().Checkpoint();
                }
            }
        }
        scene->RunStartPass();
        while (Time::ConsumeFixedStep()) {
            Time::BeginFixedStep();
            scene->RunFixedUpdate();
            scene->RunSystemsFixedStep();
            routines.NoteFixedStep();
            routines.ResumeFixedStep();
            Time::EndFixedStep();
        }
    }
    routines.ResumeAsync();
    if (Scene* scene = s.scene.get()) scene->RunUpdate();
    routines.ResumeFrame();
    TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    if (Scene* scene = s.scene.get()) {
        scene->RunLateUpdate();
        scene->RunSystemsLateFrame();
    }
    RunHook(Hook::Render);
    if (Scene* scene = s.scene.get()) scene->FlushDestroyed();
    RunHook(Hook::EndOfFrame);
    // Left to the very end, when this frame's callbacks and hooks have returned and the old scene
    // can be deleted.
    if (s.pendingLoad) LoadSceneNow(*s.pendingLoad);
}

void Engine::NotifyFocus(bool hasFocus) { engineState().notifications.emplace_back(true, hasFocus); }
void Engine::NotifyPause(bool paused) { engineState().notifications.emplace_back(false, paused); }

void Engine::Shutdown() {
    EngineState& s = engineState();
    if (s.scene) {
        s.scene->Teardown();
        SetCurrentScene(nullptr);
        s.scene.reset();
    }
    s.pendingLoad.reset();
    s.notifications.clear();
    // Cleared after the teardown, so routines and tweens started by destruction callbacks go as
    // well; builders and hooks stay registered.
    RoutineScheduler::Instance().Clear();
    TweenManager::Clear();
    // After the teardown: what its destruction callbacks carried goes too.
    s.carry.Clear();
}

void Engine::SetHook(Hook hook, std::function<void()> callback) { engineState().hooks[hook] = std::move(callback); }

SceneCarry& Engine::carry() { return engineState().carry; }

Scene& Engine::scene() {
    if (!engineState().scene) throw std::logic_error("No scene is loaded");
    return *engineState().scene;
}

}  // namespace platform
