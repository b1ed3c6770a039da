#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

// A developer's panel of live values, drawn by the window over the game (an
// immediate-mode overlay) while some part of the game shows it. The game
// lists its entries, each pointing at the value it edits; the window changes
// those values in place as the developer drags, so a change is seen by the
// game at its next frame. Headless nothing draws it. F2 in the window opens
// and closes a shown panel (closed, it is a small button). Main thread.
class LiveTuningPanel {
public:
    enum class Kind { Heading, Toggle, Slider, Color, Choice };

    struct Entry {
        Kind kind = Kind::Heading;
        std::string label;
        bool* toggle = nullptr;       // Toggle
        float* value = nullptr;       // Slider
        float min = 0.0f, max = 1.0f;  // Slider
        glm::vec4* color = nullptr;   // Color
        int* choice = nullptr;        // Choice: the index into options
        std::vector<std::string> options;

        static Entry Heading(std::string label);
        static Entry Toggle(std::string label, bool& toggle);
        static Entry Slider(std::string label, float& value, float min, float max);
        static Entry Color(std::string label, glm::vec4& color);
        static Entry Choice(std::string label, int& choice, std::vector<std::string> options);
    };

    // Shows the panel titled `title` with `entries` (replacing any shown) for `owner`.
    static void Show(const void* owner, std::string title, std::vector<Entry> entries);
    // Hides the panel and forgets its entries (their values may go away after
    // this) when `owner` showed it last; a panel shown since by another owner
    // (the next scene's, built before this one is torn down) stays.
    static void Hide(const void* owner);
    static bool shown();
    static const std::string& title();
    static const std::vector<Entry>& entries();

    // Whether a shown panel is open (its entries drawn) or only its button.
    static bool open();
    static void SetOpen(bool open);
};

}  // namespace platform
