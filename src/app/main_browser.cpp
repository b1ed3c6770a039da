// The game in a browser page: the window's back end (SDL2 over the page's
// canvas and WebGL 2), sound through OpenAL over Web Audio, the saves in
// IndexedDB. The browser owns the loop: main() mounts the saves and returns,
// and once they are read the game runs one frame per animation frame.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "platform/browser/BrowserPage.h"
#include "platform/core/LanguageTag.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/openal/OpenAlAudioBackend.h"

namespace {

using namespace sr::app;
using platform::browser::BrowserPage;
using platform::desktop::DesktopWindow;

// The runner's frame host over the page's canvas.
class PageHost final : public FrameHost {
public:
    bool Open(const DesktopWindow::Settings& settings) {
        if (!window_.Open(settings)) return false;
        BrowserPage::Attach();
        FollowSafeArea();
        return true;
    }
    const std::string& error() const { return window_.lastError(); }

    bool Start() override {
        if (!window_.isOpen()) return false;
        window_.ApplyScreen();
        FollowSafeArea();
        return true;
    }
    double BeginFrame() override {
        const double seconds = window_.BeginFrame();
        // A rotation or a resize moves the insets with the screen.
        if (window_.drawableSize() != lastDrawable_) FollowSafeArea();
        return seconds;
    }
    void EndFrame() override {
        window_.EndFrame();
        BrowserPage::AfterFrame();
    }
    bool CloseRequested() const override { return window_.closeRequested(); }
    void Stop() override { window_.Close(); }

private:
    void FollowSafeArea() {
        lastDrawable_ = window_.drawableSize();
        window_.SetSafeArea(
            platform::SafeAreaFromInsets(BrowserPage::SafeAreaInsets(), BrowserPage::CanvasCssSize(), lastDrawable_));
    }

    DesktopWindow window_;
    glm::ivec2 lastDrawable_{0};
};

struct PageGame {
    RunnerOptions options;
    PageHost host;
    std::unique_ptr<Runner> runner;
    bool ended = false;
};

PageGame& Game() {
    static PageGame game;
    return game;
}

void RunFrame() {
    PageGame& game = Game();
    if (game.ended) return;
    game.runner->Step();
    if (game.runner->Quitting()) {
        game.ended = true;
        game.runner->End();
        game.runner.reset();
        BrowserPage::PersistSaves();
        emscripten_cancel_main_loop();
    }
}

void StartGame() {
    PageGame& game = Game();
    DesktopWindow::Settings settings;
    settings.resources = *game.options.resourcesDir;
    const glm::vec2 css = BrowserPage::CanvasCssSize();
    if (css.x >= 1.0f && css.y >= 1.0f) settings.size = {static_cast<int>(css.x), static_cast<int>(css.y)};
    // WebGL 2 is OpenGL ES 3.0: the renderer's ES shaders.
    settings.es = true;
    settings.paceFrames = false;
    if (!game.host.Open(settings)) {
        std::cerr << "storerun: " << game.host.error() << "\n";
        return;
    }
    platform::OpenAlAudioBackend::Install();
    game.runner = std::make_unique<Runner>(game.options, std::vector<ScriptCommand>{}, std::cout, std::cerr);
    game.runner->SetFrameHost(&game.host);
    if (const std::optional<int> refused = game.runner->Begin()) {
        std::cerr << "storerun: the game cannot start (exit " << *refused << ")\n";
        game.runner.reset();
        return;
    }
    // 0: the browser's own rate (requestAnimationFrame); main() has returned.
    emscripten_set_main_loop(&RunFrame, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    PageGame& game = Game();
    // The page's address may carry the runner's options (index.html?arg=--bot&arg=--seed&arg=3),
    // read as the command line is; files and scripts are not the page's.
    CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (line.exitNow) return *line.exitNow;
    const RunnerOptions& asked = line.options;
    if (asked.headless || asked.scriptPath || asked.tracePath || asked.analyticsPath || asked.prefsDir ||
        asked.resourcesDir || asked.printPrefs || !line.commands.empty()) {
        std::cerr << "storerun: the page takes no files, scripts or headless runs; those options are the "
                     "command line's\n";
        return ExitRefused;
    }
    game.options = asked;
    game.options.resourcesDir = "/resources";
    // The page's language is the browser's, as a phone's system language.
    if (!game.options.language) game.options.language = platform::SystemLanguageFromTag(BrowserPage::LanguageTag());
    const std::filesystem::path saves = DesktopWindow::PrefPath();
    game.options.prefsDir = saves.string();
    BrowserPage::MountSaves(saves, &StartGame);
    return 0;
}
