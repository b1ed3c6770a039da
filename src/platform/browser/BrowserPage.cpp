#include "platform/browser/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/core/SaveCopyQueue.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"

namespace {

struct PageState {
    bool mounted = false;
    platform::SaveCopyQueue copies;
    bool hidden = false;
    std::uint64_t persistsStarted = 0;
    std::uint64_t persistsFinished = 0;
    std::uint64_t commitsSeen = 0;
    std::uint64_t framesShown = 0;
    void (*ready)() = nullptr;
};

PageState& Page() {
    static PageState state;
    return state;
}

}  // namespace

// The page's script: IndexedDB through Emscripten's IDBFS, the gesture that
// starts the sound, the page being left, the safe-area probe.
EM_JS(int, storerun_mount_saves, (const char* folder), {
    var path = UTF8ToString(folder);
    try { FS.mkdirTree(path); } catch (e) {}
    if (typeof indexedDB === 'undefined') return 0;
    try { FS.mount(IDBFS, {}, path); } catch (e) { return 0; }
    return 1;
});

EM_JS(void, storerun_sync_saves, (int populate), {
    FS.syncfs(!!populate, function(error) {
        if (error) console.warn('Store Run: the saves could not be ' + (populate ? 'read from' : 'written to') +
                                ' IndexedDB: ' + error);
        _StorerunSavesSynced(populate, error ? 0 : 1);
    });
});

EM_JS(void, storerun_publish_saves, (double started, double finished), {
    Module.storerunSaves = {started: started, finished: finished};
});

// Frames shown, for the page's script and tests: Module.storerunFrames, and
// Module.storerunFirstFrameAt (performance.now() after the first one).
EM_JS(void, storerun_publish_frame, (double frames), {
    Module.storerunFrames = frames;
    if (frames === 1) Module.storerunFirstFrameAt = performance.now();
});

EM_JS(void, storerun_install_page_hooks, (void), {
    // Browsers start a page's audio only inside a gesture's handler; which
    // events count differs (a touch's end, not its start, on many phones),
    // so each of them tries until the context runs.
    var resume = function() {
        if (typeof AL === 'undefined' || !AL.currentCtx) return;
        var context = AL.currentCtx.audioCtx;
        if (context && context.state === 'suspended') context.resume();
    };
    ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function(type) {
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
    // Leaving the page (closing the tab, navigating away) may come without a
    // visibility change on some browsers.
    window.addEventListener('pagehide', function() { _StorerunPageLeft(); });
});

EM_JS(void, storerun_safe_area_insets, (float* out), {
    var probe = document.getElementById('storerun-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'storerun-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding-top:env(safe-area-inset-top);padding-right:env(safe-area-inset-right);' +
            'padding-bottom:env(safe-area-inset-bottom);padding-left:env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF32[(out >> 2) + 0] = parseFloat(style.paddingTop) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingRight) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingBottom) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingLeft) || 0;
});

EM_JS(char*, storerun_language_tag, (void), {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    var size = lengthBytesUTF8(tag) + 1;
    var text = _malloc(size);
    stringToUTF8(tag, text, size);
    return text;
});

namespace platform::browser {
namespace {

void PublishSaves() {
    storerun_publish_saves(static_cast<double>(Page().persistsStarted), static_cast<double>(Page().persistsFinished));
}

void StartCopy() {
    ++Page().persistsStarted;
    PublishSaves();
    storerun_sync_saves(0);
}

// Saves what the game holds and folds the journal, then starts the copy at
// once: the page may be stopped before a running copy would finish.
void FlushSavesNow() {
    PreferenceStore::Current().Save();
    PreferenceStore::Current().Checkpoint();
    PageState& page = Page();
    page.commitsSeen = PreferenceStore::Current().Commits();
    if (page.mounted && page.copies.Ask(true)) StartCopy();
}

void PageHidden() {
    PageState& page = Page();
    if (page.hidden) return;
    page.hidden = true;
    AudioOutput::SetPaused(true);
    Engine::NotifyPause(true);
    FlushSavesNow();
}

void PageShown() {
    PageState& page = Page();
    if (!page.hidden) return;
    page.hidden = false;
    AudioOutput::SetPaused(false);
    Engine::NotifyPause(false);
}

// Called by SDL as each event is queued, so the page's hiding is handled
// at once: no frame runs while the page is hidden.
int WatchWindowEvents(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_HIDDEN) PageHidden();
        if (event->window.event == SDL_WINDOWEVENT_SHOWN) PageShown();
    } else if (event->type == SDL_APP_TERMINATING) {
        FlushSavesNow();
    }
    return 1;
}

}  // namespace

void BrowserPage::MountSaves(const std::filesystem::path& folder, void (*ready)()) {
    PageState& page = Page();
    page.ready = ready;
    page.mounted = storerun_mount_saves(folder.string().c_str()) != 0;
    if (!page.mounted) {
        Log::Warning("[BrowserPage] this browser keeps no IndexedDB for the page: the game is not saved past it");
        if (ready != nullptr) ready();
        return;
    }
    page.copies.StartReading();
    storerun_sync_saves(1);
}

void BrowserPage::PersistSaves() {
    PageState& page = Page();
    if (page.mounted && page.copies.Ask(false)) StartCopy();
}

std::uint64_t BrowserPage::PersistsStarted() { return Page().persistsStarted; }
std::uint64_t BrowserPage::PersistsFinished() { return Page().persistsFinished; }

void BrowserPage::Attach() {
    SDL_AddEventWatch(&WatchWindowEvents, nullptr);
    storerun_install_page_hooks();
    Page().commitsSeen = PreferenceStore::Current().Commits();
}

void BrowserPage::AfterFrame() {
    storerun_publish_frame(static_cast<double>(++Page().framesShown));
    const std::uint64_t commits = PreferenceStore::Current().Commits();
    if (commits == Page().commitsSeen) return;
    Page().commitsSeen = commits;
    // IndexedDB keeps whole files: the journal is folded first, so what is
    // copied is the small database alone (and an empty journal), a save
    // complete in itself, instead of a journal growing with every commit.
    PreferenceStore::Current().Checkpoint();
    PersistSaves();
}

bool BrowserPage::Hidden() { return Page().hidden; }

std::string BrowserPage::LanguageTag() {
    char* text = storerun_language_tag();
    std::string tag(text);
    std::free(text);
    return tag;
}

glm::vec2 BrowserPage::CanvasCssSize() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

ScreenInsets BrowserPage::SafeAreaInsets() {
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    storerun_safe_area_insets(values);
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace platform::browser

extern "C" {

EMSCRIPTEN_KEEPALIVE void StorerunSavesSynced(int populated, int ok) {
    using platform::browser::BrowserPage;
    PageState& page = Page();
    if (populated != 0) {
        if (ok == 0) platform::Log::Warning("[BrowserPage] the saves kept in IndexedDB could not be read");
        const bool copyAsked = page.copies.ReadingFinished();
        if (page.ready != nullptr) page.ready();
        page.ready = nullptr;
        if (copyAsked) platform::browser::StartCopy();
        return;
    }
    ++page.persistsFinished;
    platform::browser::PublishSaves();
    if (page.copies.CopyFinished()) platform::browser::StartCopy();
}

EMSCRIPTEN_KEEPALIVE void StorerunPageLeft() {
    PageState& page = Page();
    if (page.mounted) platform::browser::FlushSavesNow();
}

}
