#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/ScreenInsets.h"

namespace platform::browser {

// What the page around the game gives it, and what it asks of the page:
//  - the saves folder kept in the browser's IndexedDB: mounted and read
//    before the game starts, copied back after every commit of the
//    preference store and whenever the page is hidden or left;
//  - the page hidden (another tab, the phone's home screen, the tab closed)
//    as the window's minimizing: the sound and the game pause, the store is
//    saved and folded, and the copy to IndexedDB starts before the browser
//    may stop the page; shown again, both go on;
//  - the sound started at the first gesture (browsers keep a page's audio
//    suspended until a touch, a click or a key);
//  - the canvas's size in CSS pixels and the screen's safe-area insets.
// Main thread only; one page per process.
class BrowserPage {
public:
    // Mounts IndexedDB at `folder` (created when missing) and reads what it
    // holds into it; `ready` is called once it is in, from the browser's event
    // loop, after main() returned. When the browser refuses IndexedDB (some
    // private windows) the folder stays in memory, with one warning, and the
    // game still starts: nothing is kept past the page then.
    static void MountSaves(const std::filesystem::path& folder, void (*ready)());
    // Starts copying the saves folder into IndexedDB. One copy runs at a time;
    // asked while one runs, one more follows it (it copies what is there then).
    static void PersistSaves();
    // Copies started and finished since the page loaded (for the page's
    // script and tests: `Module.storerunSaves`).
    static std::uint64_t PersistsStarted();
    static std::uint64_t PersistsFinished();

    // Installs the page's hooks: the window's hidden and shown events, the
    // page being left, and the sound's start at the first gesture. After the
    // window is open.
    static void Attach();
    // After each frame is shown: counts it (`Module.storerunFrames`, and
    // `Module.storerunFirstFrameAt`, the page's clock after the first), and
    // when the store committed since, folds its journal and copies the saves.
    static void AfterFrame();

    // Whether the page is hidden now (between a hidden and a shown event).
    static bool Hidden();

    // The browser's preferred language, as a tag ("de-DE"; navigator.language).
    static std::string LanguageTag();

    // The canvas's size in CSS pixels.
    static glm::vec2 CanvasCssSize();
    // The screen's safe-area insets in CSS pixels (env(safe-area-inset-*)).
    static ScreenInsets SafeAreaInsets();
};

}  // namespace platform::browser
