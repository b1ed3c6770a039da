#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneCarry.h"

namespace platform {

// The frame loop and the scene manager. One scene is loaded at a time, built
// by the builder registered for its build index. Loading replaces the scene
// after the current frame: every destruction callback of the old scene runs,
// static state (event channels, savable sets, cached assets, asynchronous
// sequences) is kept, and so is what the old scene left in the carry for
// the new one. Main thread only.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, SceneBuilder builder);

    // Requests the scene; it replaces the current one after this frame.
    // Announced as the platform call "LoadScene".
    static void LoadScene(int buildIndex);
    // Loads the scene now (start-up, tests); the current one is torn down first.
    static void LoadSceneNow(int buildIndex);
    static bool LoadPending();

    // Runs one frame of `unscaledDelta` seconds (see Scene for the phases).
    static void Frame(double unscaledDelta);

    // Application notifications, delivered at the start of the next frame.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);

    // Tears the scene down (every destruction callback), stops every
    // routine, drops every tween and empties the carry; the process may then
    // exit or load again.
    static void Shutdown();

    // The values handed from one scene to the next (see SceneCarry); kept
    // across loads, emptied by Shutdown.
    static SceneCarry& carry();

    // Extension points of the frame, filled by the back ends and services.
    enum class Hook { Input, Render, EndOfFrame, AfterSceneLoad };
    static void SetHook(Hook hook, std::function<void()> callback);

    // The current scene; throws when none is loaded.
    static Scene& scene();
};

// Internal: makes `scene` the one Scene::Current returns.
void SetCurrentScene(Scene* scene);

}  // namespace platform
