/*
 * Owns the SDL window, its OpenGL context and what is built on them, and runs the two ends of a
 * game frame. Open sets these up in order of dependence, and Close takes them down again, also
 * after an Open that stopped halfway. BeginFrame drains SDL's queue: Handle collects pointer
 * events in pointerChanges_ and steering keys in steer_, which are then fed to Input, while pause
 * and focus notices go out at once. EndFrame draws the current scene at the time BeginFrame has
 * summed, copies the picture if asked, swaps and waits out the frame. The Push methods post
 * made-up SDL events that travel the same path as real ones.
 */
#include "platform/desktop/DesktopWindow.h"

#include "platform/desktop/GlApi.h"
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <glm/geometric.hpp>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Platform.h"
#include "platform/desktop/ControllerHaptics.h"
#include "platform/desktop/GlRenderBackend.h"
#include "platform/desktop/PngWriter.h"
#include "platform/desktop/SystemUrlOpener.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/DefaultPrefsFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Haptics.h"

namespace platform::desktop {
namespace {

// The frame rate a window keeps when the game asks for the platform's default.
constexpr int DefaultFramesPerSecond = 60;

// Runs on whatever thread SDL posts from (the main one on a desktop, the
// activity's on Android): the store must be on disk before the OS may kill us.
int FilterEvents(void*, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND) {
        PreferenceStore::Current().Save();
        PreferenceStore::Current().Checkpoint();
    }
    // SDL drops an event when its filter returns 0; with 1 each event still reaches the queue and
    // Handle.
    return 1;
}

}  // namespace

DesktopWindow::DesktopWindow() = default;

// The body runs before the members are destroyed, so the renderer and the texts let go of their GL
// objects while the context still exists.
DesktopWindow::~DesktopWindow() { Close(); }

std::filesystem::path DesktopWindow::PrefPath() {
    const std::string organization(PrefsOrganization);
    const std::string application(PrefsApplication);
    char* path = SDL_GetPrefPath(organization.c_str(), application.c_str());
    if (path == nullptr) return {};
    std::filesystem::path folder(path);
    // The string belongs to SDL's allocator, so it is freed with SDL_free, and only after `folder`
    // has copied it.
    SDL_free(path);
    return folder;
}

// With video already running the answer is yes without a probe. Otherwise video is started and
// stopped again at once, which leaves SDL as it was found, so this can be asked before Open.
bool DesktopWindow::DisplayAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
#if defined(__linux__) && !defined(__ANDROID__)
    // Without an X or Wayland display (and no driver named outright) there is
    // nothing to probe; probing anyway only prints the drivers' complaints.
    const auto set = [](const char* name) {
        // A variable that is set but empty counts as not set.
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // SDL_VIDEODRIVER counts too, because it can name a driver that needs no display server, such
    // as SDL's dummy or offscreen one.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool DesktopWindow::Open(const Settings& settings) {
    settings_ = settings;
    opened_ = std::chrono::steady_clock::now();
    // The back button then arrives as the key SDLK_AC_BACK, which Handle turns into Key::Back,
    // instead of the system leaving the activity. Hints are set before SDL_Init so that they hold
    // from the start.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // Touches arrive as the primary pointer through SDL's mouse emulation.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The other direction is off: a mouse click makes no touch event, and Handle reads only the
    // mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error_ = std::string("SDL cannot start its video: ") + SDL_GetError();
        return false;
    }
    SDL_SetEventFilter(&FilterEvents, nullptr);
    // The GL attributes must be set before SDL_CreateWindow, since the window's pixel format is
    // chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The screen itself is single-sampled: the renderer smooths the world
    // in a multisampled framebuffer of its own, and the interface's shapes
    // and texts are smooth as they are drawn.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // With ALLOW_HIGHDPI the drawable may have more pixels than the window has units, which is why
    // both sizes are tracked and ToScreen scales between them.
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                               settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error_ = std::string("the window cannot be created: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error_ = std::string(settings.es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Asks for vertical sync. A driver may refuse, and the result is not checked: the pacing in
    // EndFrame then holds the rate, if paceFrames is on.
    SDL_GL_SetSwapInterval(1);
    // A failure here is only logged, and the window still opens.
    if (TTF_Init() != 0) Log::Warning(std::string("[DesktopWindow] SDL_ttf cannot start: ") + TTF_GetError());

    looks_.Load(settings.resources / "Render" / "Looks.json");
    texts_.Open(settings.resources / "Fonts" / "StoreRun.ttf");
    renderer_.SetWorldSamples(settings.samples);
    // Needs the context to be current. The flag decides later whether EndFrame may render and
    // whether Close has to shut the renderer down.
    rendererReady_ = renderer_.Init(settings.resources / "Shaders", settings.es);
    if (!rendererReady_) {
        error_ = renderer_.error();
        Close();
        return false;
    }

    tuning_.Attach(window_, settings.es);
    offscreen_ = std::make_shared<GlRenderBackend>(renderer_, looks_);
    Graphics::SetBackend(offscreen_);

    haptics_ = std::make_shared<ControllerHaptics>();
    // Picks up a controller that was plugged in before the start. SDL may report the same one
    // again as added, which is harmless because Attach opens nothing while one is open.
    haptics_->Attach();
    Haptics::SetBackend(haptics_);

    urls_ = std::make_shared<SystemUrlOpener>();
    Platform::SetUrlBackend(urls_);

    // Takes the first measurement of the window, so drawable_ and Device are filled before the
    // first frame.
    ApplyScreen();
    // The clock is replaced after the loading above, so nothing of its earlier state carries into
    // the first frame.
    clock_ = RealClock();
    frameStart_ = std::chrono::steady_clock::now();
    return true;
}

// UpdateDrawable comes first because the default area is made from drawable_: a drawable of 1080
// by 1920 gives {0, 0, 1080, 1920}. A given area is copied as it is, without scaling, and
// safeAreaSet records which of the two cases holds.
void DesktopWindow::ApplyScreen() {
    UpdateDrawable();
    DeviceInfo& device = Device::Mutable();
    if (settings_.safeArea) {
        device.safeArea = *settings_.safeArea;
        device.safeAreaSet = true;
    } else {
        device.safeArea = {0.0f, 0.0f, static_cast<float>(drawable_.x), static_cast<float>(drawable_.y)};
        device.safeAreaSet = false;
    }
}

void DesktopWindow::SetSafeArea(std::optional<glm::vec4> safeArea) {
    // Kept in settings_, so a later ApplyScreen writes this area again and not the one Open was
    // given.
    settings_.safeArea = safeArea;
    ApplyScreen();
}

// Each step tests whether its part exists, so this also works after a failed Open or a second
// time. The order matters: backends first, then the users of the context, the context, the window
// and at last SDL.
void DesktopWindow::Close() {
    if (urls_) {
        // Uninstalled only while it is still ours; a backend that someone else has installed since
        // then stays in place. The two blocks below keep the same rule.
        if (Platform::urlBackend() == urls_.get()) Platform::SetUrlBackend(nullptr);
        urls_.reset();
    }
    // Let go before SDL_Quit, because a controller has to be closed while its subsystem is still
    // running.
    if (haptics_) {
        if (Haptics::backend() == haptics_.get()) Haptics::SetBackend(nullptr);
        haptics_.reset();
    }
    // Taken out before the renderer shuts down, since this backend was built on renderer_ and
    // looks_.
    if (offscreen_) {
        if (Graphics::backend() == offscreen_.get()) Graphics::SetBackend(nullptr);
        offscreen_.reset();
    }
    // GL objects can only be deleted while their context lives, so the overlay, the texts and the
    // renderer go before the context.
    if (context_ != nullptr) {
        tuning_.Shutdown();
        texts_.Close();
        if (rendererReady_) renderer_.Shutdown();
        rendererReady_ = false;
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (TTF_WasInit() != 0) TTF_Quit();
    // SDL_WasInit(0) gives the mask of all running subsystems, so nothing happens when SDL is down
    // already. SDL_Quit stops every one of them, including those started outside this class.
    if (SDL_WasInit(0) != 0) {
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_Quit();
    }
}

// Losing the focus only saves; minimizing also asks for the checkpoint. The order is the same as
// in FilterEvents.
void DesktopWindow::FlushStore(bool checkpoint) {
    PreferenceStore::Current().Save();
    if (checkpoint) PreferenceStore::Current().Checkpoint();
}

// Both sizes are read together because ToScreen divides one by the other. An empty drawable, which
// some systems report for a minimized window, is not passed on, so Device keeps the last usable
// size while drawable_ itself takes the zero.
void DesktopWindow::UpdateDrawable() {
    if (window_ == nullptr) return;
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    if (drawable_.x > 0 && drawable_.y > 0) Device::SetScreenSize(drawable_);
}

glm::vec2 DesktopWindow::ToScreen(int x, int y) const {
    // Window units (top-left origin) to drawable pixels (bottom-left origin).
    const float sx = windowSize_.x > 0 ? static_cast<float>(drawable_.x) / windowSize_.x : 1.0f;
    const float sy = windowSize_.y > 0 ? static_cast<float>(drawable_.y) / windowSize_.y : 1.0f;
    // The half unit aims at the middle of the window unit, and y is flipped. With a 540 by 960
    // window and a 1080 by 1920 drawable both factors are 2: the top-left unit (0, 0) becomes (1,
    // 1919), and (269, 959) becomes (539, 1).
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(drawable_.y) - (static_cast<float>(y) + 0.5f) * sy};
}

void DesktopWindow::QueuePointerChange(glm::vec2 position, bool held) {
    // Moves of a held pointer between two frames are one move: only the
    // latest position matters, and the engine takes one change a frame.
    if (!pointerChanges_.empty() && pointerChanges_.back().held == held && held) {
        pointerChanges_.back().position = position;
        return;
    }
    // Releases are never merged. A press, two moves and a release that meet an empty queue leave
    // two entries, the held one with the second move's position and the release, and FeedPointer
    // hands them over in two frames.
    pointerChanges_.push_back({position, held});
}

// Takes one change from the front in each frame, so a quick tap whose press and release came in
// the same poll is still seen as held for a frame. What is left waits for the next BeginFrame.
void DesktopWindow::FeedPointer() {
    if (pointerChanges_.empty()) return;
    const PointerChange change = pointerChanges_.front();
    pointerChanges_.pop_front();
    Input::QueuePointer(change.position, change.held);
}

// Opposite keys cancel out, and a diagonal is no faster than a straight line: right and up give
// (1, 1), normalized to about (0.71, 0.71). Letting go of all keys queues a single zero stick.
void DesktopWindow::FeedKeyboardStick() {
    glm::vec2 stick{0.0f};
    if (steer_[0]) stick.x += 1.0f;
    if (steer_[1]) stick.x -= 1.0f;
    if (steer_[2]) stick.y += 1.0f;
    if (steer_[3]) stick.y -= 1.0f;
    // A zero vector must not be normalized: the division by its length would give NaN, which is
    // never equal to stickFromKeys_, so it would be queued in every frame.
    if (stick != glm::vec2(0.0f)) stick = glm::normalize(stick);
    // Only changes are queued, so a script's `stick` or the autoplayer is not
    // overridden by keys nobody touches.
    if (stick == stickFromKeys_) return;
    stickFromKeys_ = stick;
    Input::QueueStick(stick);
}

void DesktopWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        // Only raises the flag; the window stays open until the caller acts on closeRequested.
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: break;  // handled by the filter, before the OS may suspend us
        case SDL_APP_DIDENTERBACKGROUND:
            AudioOutput::SetPaused(true);
            Engine::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            AudioOutput::SetPaused(false);
            Engine::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released elsewhere never reach us: stop steering.
                    for (bool& held : steer_) held = false;
                    AudioOutput::SetPaused(true);
                    Engine::NotifyFocus(false);
                    FlushStore(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // Focus may come back while the window is still minimized; the sound then
                    // stays paused until it is restored.
                    AudioOutput::SetPaused(minimized_);
                    Engine::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // minimized_ keeps the pause notices in pairs: a repeated event does not pause
                    // twice, and a restore from the maximized state does not resume a game that
                    // was never paused.
                    if (!minimized_) {
                        minimized_ = true;
                        AudioOutput::SetPaused(true);
                        Engine::NotifyPause(true);
                        FlushStore(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized_) {
                        minimized_ = false;
                        AudioOutput::SetPaused(false);
                        Engine::NotifyPause(false);
                    }
                    // Measured again even without a size event, as the drawable may have been
                    // empty while minimized.
                    UpdateDrawable();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateDrawable(); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pointerHeld_ = true;
                QueuePointerChange(ToScreen(event.button.x, event.button.y), true);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press was seen here, so a button pressed outside the
            // window and released inside it changes nothing.
            if (event.button.button == SDL_BUTTON_LEFT && pointerHeld_) {
                pointerHeld_ = false;
                QueuePointerChange(ToScreen(event.button.x, event.button.y), false);
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering is ignored; a move matters only while the left button is held.
            if (pointerHeld_) QueuePointerChange(ToScreen(event.motion.x, event.motion.y), true);
            break;
        case SDL_KEYUP:
        case SDL_KEYDOWN: {
            const bool down = event.type == SDL_KEYDOWN;
            // While a test screen claims the letter keys, W, A, S and D are
            // its keys and only the arrows steer; a release always counts, so
            // no direction stays held when the screen opens mid-press.
            const bool lettersSteer = Input::LetterKeysSteer() || !down;
            switch (event.key.keysym.sym) {
                case SDLK_d: if (lettersSteer) steer_[0] = down; break;
                case SDLK_a: if (lettersSteer) steer_[1] = down; break;
                case SDLK_w: if (lettersSteer) steer_[2] = down; break;
                case SDLK_s: if (lettersSteer) steer_[3] = down; break;
                case SDLK_RIGHT: steer_[0] = down; break;
                case SDLK_LEFT: steer_[1] = down; break;
                case SDLK_UP: steer_[2] = down; break;
                case SDLK_DOWN: steer_[3] = down; break;
                default: break;
            }
            // Steering follows both edges of a key, but the commands below fire once for a press:
            // releases and the keyboard's auto-repeat stop here.
            if (!down || event.key.repeat != 0) break;
            if (!Input::LetterKeysSteer()) {
                switch (event.key.keysym.sym) {
                    case SDLK_a: Input::QueueKeyDown(Key::A); break;
                    case SDLK_d: Input::QueueKeyDown(Key::D); break;
                    case SDLK_w: Input::QueueKeyDown(Key::W); break;
                    case SDLK_s: Input::QueueKeyDown(Key::S); break;
                    default: break;
                }
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                Input::QueueKeyDown(Key::Back);
            } else if (event.key.keysym.sym == SDLK_t) {
                Input::QueueKeyDown(Key::T);
            } else if (event.key.keysym.sym == SDLK_c) {
                Input::QueueKeyDown(Key::C);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (haptics_) haptics_->Attach();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal `which` is the instance id that Detach expects. For an added device
            // SDL puts a device index there, which Attach does not need.
            if (haptics_) haptics_->Detach(event.cdevice.which);
            break;
        default: break;
    }
}

double DesktopWindow::BeginFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The overlay sees each event first, and one it claims never reaches the game.
        if (!tuning_.Handle(event)) Handle(event);
    }
    // Fed only after the queue is empty, so that moves have been merged and steer_ holds the final
    // state of the keys, including a release caused by lost focus.
    FeedPointer();
    FeedKeyboardStick();
    // Pacing in EndFrame counts from here, so the time spent on the events above is not part of
    // the measured frame.
    frameStart_ = std::chrono::steady_clock::now();
    const double seconds = clock_.Tick();
    seconds_ += seconds;
    eventsDone_ = std::chrono::steady_clock::now();
    return seconds;
}

void DesktopWindow::EndFrame() {
    if (window_ == nullptr) return;
    using Ms = std::chrono::duration<double, std::milli>;
    const auto drawStart = std::chrono::steady_clock::now();
    figures_.gameMs += Ms(drawStart - eventsDone_).count();
    Scene* scene = Scene::Current();
    if (scene != nullptr && rendererReady_) {
        renderer_.Render(*scene, looks_, texts_, drawable_, static_cast<float>(seconds_));
        tuning_.Draw();
    } else {
        // Without a scene the buffer is cleared to black, because its contents are undefined after
        // a swap.
        glViewport(0, 0, drawable_.x, drawable_.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    texts_.EndFrame();
    // Runs before the swap and after the overlay's draw. GL returns the bottom row first, so the
    // rows are copied in reverse: in a picture of 3 rows, row 0 comes from row 2 and row 2 from
    // row 0.
    if (keepPictures_) {
        pictureSize_ = drawable_;
        const std::size_t row = static_cast<std::size_t>(drawable_.x) * 4;
        std::vector<std::uint8_t> bottomUp(row * drawable_.y);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, drawable_.x, drawable_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        picture_.resize(bottomUp.size());
        for (int y = 0; y < drawable_.y; ++y) {
            std::copy_n(bottomUp.data() + (drawable_.y - 1 - y) * row, row, picture_.data() + y * row);
        }
    }
    const auto swapStart = std::chrono::steady_clock::now();
    figures_.drawMs += Ms(swapStart - drawStart).count();
    // With vertical sync on, this call can block until the display is ready, and swapMs includes
    // that wait.
    SDL_GL_SwapWindow(window_);
    figures_.swapMs += Ms(std::chrono::steady_clock::now() - swapStart).count();

    ++figures_.frames;
    figures_.last = renderer_.figures();
    figures_.mostDrawCalls = std::max(figures_.mostDrawCalls, figures_.last.drawCalls);
    figures_.drawCallSum += figures_.last.drawCalls;
    if (figures_.frames == 1) {
        figures_.startToFirstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened_).count();
    }

    if (!settings_.paceFrames) return;
    // Pacing: a display without vertical sync (Xvfb, some drivers) would
    // otherwise spin as fast as it can.
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DefaultFramesPerSecond;
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    const auto spent = std::chrono::steady_clock::now() - frameStart_;
    // At 60 frames a second a frame lasts about 16.7 ms: after 10 ms of work this sleeps 6.7 ms,
    // and after 20 ms not at all. Time lost in a long frame is not made up in the next.
    if (spent < frame) std::this_thread::sleep_for(frame - spent);
}

bool DesktopWindow::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    if (picture_.empty()) return false;
    rgba = picture_;
    // The size belongs to the kept picture, not to the window now, so the two still match after a
    // resize. When there is no picture, both outputs are left as they were.
    size = pictureSize_;
    return true;
}

// Needs SetKeepPictures(true) before a frame was drawn; without a kept picture it returns false
// and writes no file.
bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size;
    if (!ReadPixels(rgba, size)) return false;
    return PngWriter::Write(file, size.x, size.y, rgba);
}

}  // namespace platform::desktop

namespace platform::desktop {

// Goes through SDL's queue, so the filter and the overlay see it before Handle does. Without a
// window the event carries window id 0.
void DesktopWindow::PushButton(glm::ivec2 point, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = point.x;
    event.button.y = point.y;
    SDL_PushEvent(&event);
}

// Handle ignores the move unless PushButton has put the button down before.
void DesktopWindow::PushMotion(glm::ivec2 point) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
    event.motion.x = point.x;
    event.motion.y = point.y;
    SDL_PushEvent(&event);
}

// Names must match exactly, case included; an unknown one pushes nothing and reports nothing. The
// repeat count stays 0, so each push down acts as a fresh press.
void DesktopWindow::PushKey(std::string_view key, bool down) {
    static constexpr std::pair<std::string_view, SDL_Keycode> keys[] = {
        {"W", SDLK_w},       {"A", SDLK_a},         {"S", SDLK_s},        {"D", SDLK_d},          {"Up", SDLK_UP},
        {"Down", SDLK_DOWN}, {"Left", SDLK_LEFT}, {"Right", SDLK_RIGHT}, {"Escape", SDLK_ESCAPE},
        {"C", SDLK_c},       {"T", SDLK_t},
    };
    for (const auto& [name, code] : keys) {
        if (name != key) continue;
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&event);
        return;
    }
}

// Only the event is posted: the real window is neither minimized nor unfocused, so "Restored"
// measures its actual size. An unknown name is ignored.
void DesktopWindow::PushWindowEvent(std::string_view what) {
    static constexpr std::pair<std::string_view, SDL_WindowEventID> events[] = {
        {"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST},
        {"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED},
        {"Minimized", SDL_WINDOWEVENT_MINIMIZED},
        {"Restored", SDL_WINDOWEVENT_RESTORED},
    };
    for (const auto& [name, id] : events) {
        if (name != what) continue;
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
        return;
    }
}

}  // namespace platform::desktop
