// The window module: the game in the SDL2 + OpenGL window with sound through
// OpenAL. Built as a shared module that main() loads only for a windowed run
// (see WindowEntry.h); the game's code it calls is the executable's own.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "app/window/WindowEntry.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/openal/OpenAlAudioBackend.h"
#include "platform/prefs/DefaultPrefsFolder.h"
#include "platform/time/Time.h"

namespace {

using namespace sr::app;

// The runner's frame host over the desktop window.
class WindowHost final : public FrameHost {
public:
    WindowHost(platform::desktop::DesktopWindow::Settings settings, std::chrono::steady_clock::time_point processStart)
        : settings_(std::move(settings)), processStart_(processStart) {}

    // Opens the window before the run, so a machine without GL can still
    // fall back to the headless demo.
    bool Open() {
        if (!window_.Open(settings_)) return false;
        const char* file = std::getenv("STORERUN_SCREENSHOT");
        // STORERUN_FRAME_DUMP=DIR keeps every picture shown, as DIR/frame-NNNNN.png
        // (the engine's frame number), to look at a fault that lasts a frame or two;
        // STORERUN_FRAME_DUMP_RANGE=FIRST-LAST keeps only those frames.
        if (const char* dump = std::getenv("STORERUN_FRAME_DUMP"); dump != nullptr && *dump != '\0') {
            dumpFolder_ = dump;
            std::filesystem::create_directories(dumpFolder_);
            if (const char* range = std::getenv("STORERUN_FRAME_DUMP_RANGE"); range != nullptr) {
                long long first = 0, last = 0;
                if (std::sscanf(range, "%lld-%lld", &first, &last) == 2) dumpRange_ = {first, last};
            }
        }
        window_.SetKeepPictures((file != nullptr && *file != '\0') || !dumpFolder_.empty());
        return true;
    }
    const std::string& error() const { return window_.lastError(); }

    bool Start() override {
        if (!window_.isOpen()) return false;
        window_.ApplyScreen();
        return true;
    }
    double BeginFrame() override { return window_.BeginFrame(); }
    void EndFrame() override {
        window_.EndFrame();
        const long long frame = static_cast<long long>(platform::Time::frameCount());
        if (!dumpFolder_.empty() && frame >= dumpRange_.first && frame <= dumpRange_.second) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05lld.png", frame);
            window_.SaveScreenshot(dumpFolder_ / name);
        }
        if (window_.figures().frames == 1) {
            firstFrameRusage_ = CpuSeconds();
            firstFrameAt_ = std::chrono::steady_clock::now();
        }
    }
    bool CloseRequested() const override { return window_.closeRequested(); }
    void Stop() override {
        // STORERUN_SCREENSHOT=FILE keeps the last picture shown, as a PNG.
        if (const char* file = std::getenv("STORERUN_SCREENSHOT"); file != nullptr && *file != '\0') {
            if (!window_.SaveScreenshot(file)) std::cerr << "storerun: the screenshot " << file << " cannot be written\n";
        }
        ReportFigures();
        window_.Close();
    }

private:
    static double CpuSeconds() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    // STORERUN_FRAME_FIGURES=1 prints what the window measured, for the
    // performance notes: start-up, draw calls, CPU per frame, peak memory.
    void ReportFigures() const {
        const char* wanted = std::getenv("STORERUN_FRAME_FIGURES");
        if (wanted == nullptr || *wanted == '\0' || *wanted == '0') return;
        const auto& f = window_.figures();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double frames = f.frames > 1 ? static_cast<double>(f.frames - 1) : 1.0;
        const double sinceStart =
            std::chrono::duration<double, std::milli>(firstFrameAt_ - processStart_).count();
        std::cerr << "storerun figures: first frame " << sinceStart << " ms after start (" << f.startToFirstFrameMs
                  << " ms after the window began opening); "
                  << f.frames << " frames; draw calls mean " << (f.frames ? f.drawCallSum / f.frames : 0.0)
                  << ", most " << f.mostDrawCalls << ", last " << f.last.drawCalls << " (" << f.last.meshInstances
                  << " mesh instances, " << f.last.texts << " texts); CPU "
                  << (CpuSeconds() - firstFrameRusage_) * 1000.0 / frames << " ms a frame after the first (wall ms a frame: engine "
                  << f.gameMs / std::max<double>(1.0, f.frames) << ", draw " << f.drawMs / std::max<double>(1.0, f.frames)
                  << ", swap " << f.swapMs / std::max<double>(1.0, f.frames) << "); peak RSS "
                  << usage.ru_maxrss / 1024.0 << " MiB\n";
    }

    platform::desktop::DesktopWindow::Settings settings_;
    platform::desktop::DesktopWindow window_;
    std::chrono::steady_clock::time_point processStart_;
    std::filesystem::path dumpFolder_;
    std::pair<long long, long long> dumpRange_{0, std::numeric_limits<long long>::max()};
    double firstFrameRusage_ = 0.0;
    std::chrono::steady_clock::time_point firstFrameAt_;
};

int RunWindow(RunnerOptions options, std::vector<ScriptCommand> commands,
              std::chrono::steady_clock::time_point processStart) {
    platform::desktop::DesktopWindow::Settings settings;
    // --screen sizes the window when given; otherwise a portrait phone at half size.
    const RunnerOptions defaults;
    if (options.screen != defaults.screen) settings.size = options.screen;
    settings.safeArea = options.safeArea;
    // STORERUN_SAMPLES=N sets the multisampling (1: none), for figures and pictures.
    if (const char* samples = std::getenv("STORERUN_SAMPLES"); samples != nullptr && *samples != '\0') {
        settings.samples = std::atoi(samples);
    }
    settings.resources = options.resourcesDir ? std::filesystem::path(*options.resourcesDir)
                                              : std::filesystem::path(STORERUN_RESOURCES_DIR);
    if (!options.prefsDir) {
        const std::filesystem::path folder = platform::desktop::DesktopWindow::PrefPath();
        options.prefsDir = (folder.empty() ? platform::DefaultPrefsFolder() : folder).string();
    }
    WindowHost host(std::move(settings), processStart);
    if (!host.Open()) {
        std::cerr << "storerun: " << host.error() << "\n";
        return -1;
    }
    // Sound through the system's device; without one the game stays silent.
    platform::OpenAlAudioBackend::Install();
    int code;
    {
        Runner runner(options, std::move(commands), std::cout, std::cerr);
        runner.SetFrameHost(&host);
        code = runner.Run();
    }
    if (options.printPrefs) PrintStore(options, std::cout);
    return code;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int StorerunRunWindow(const WindowRunRequest& request) {
    if (!platform::desktop::DesktopWindow::DisplayAvailable()) return -1;
    return RunWindow(request.options, request.commands, request.processStart);
}
