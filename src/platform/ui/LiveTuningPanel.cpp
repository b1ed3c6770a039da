/*
 * Keeps one process-wide panel state behind static methods. A caller builds entries with the Entry
 * factories, which store the addresses of the caller's variables, and hands them to Show. A reader
 * takes them from entries() and edits through those pointers, so the variables must live until
 * Hide or another Show drops the entries.
 */
#include "platform/ui/LiveTuningPanel.h"

#include <utility>

namespace platform {
namespace {

struct LiveTuningPanelState {
    bool shown = false;
    // Show and Hide leave this alone, so a panel closed through SetOpen stays closed for the next
    // owner.
    bool open = true;
    const void* owner = nullptr;
    std::string title;
    std::vector<LiveTuningPanel::Entry> entries;
};

LiveTuningPanelState& liveTuningPanelState() {
    static LiveTuningPanelState s;
    return s;
}

}  // namespace

LiveTuningPanel::Entry LiveTuningPanel::Entry::Heading(std::string label) {
    Entry e;
    e.kind = Kind::Heading;
    e.label = std::move(label);
    return e;
}

LiveTuningPanel::Entry LiveTuningPanel::Entry::Toggle(std::string label, bool& toggle) {
    Entry e;
    e.kind = Kind::Toggle;
    e.label = std::move(label);
    e.toggle = &toggle;
    return e;
}

// The limits are stored as given, and value is left untouched even when it lies outside them.
LiveTuningPanel::Entry LiveTuningPanel::Entry::Slider(std::string label, float& value, float min, float max) {
    Entry e;
    e.kind = Kind::Slider;
    e.label = std::move(label);
    e.value = &value;
    e.min = min;
    e.max = max;
    return e;
}

LiveTuningPanel::Entry LiveTuningPanel::Entry::Color(std::string label, glm::vec4& color) {
    Entry e;
    e.kind = Kind::Color;
    e.label = std::move(label);
    e.color = &color;
    return e;
}

LiveTuningPanel::Entry LiveTuningPanel::Entry::Choice(std::string label, int& choice,
                                                      std::vector<std::string> options) {
    Entry e;
    e.kind = Kind::Choice;
    e.label = std::move(label);
    e.choice = &choice;
    e.options = std::move(options);
    return e;
}

void LiveTuningPanel::Show(const void* owner, std::string title, std::vector<Entry> entries) {
    LiveTuningPanelState& s = liveTuningPanelState();
    s.shown = true;
    s.owner = owner;
    s.title = std::move(title);
    // entries() hands out a reference to this same vector, so element references and iterators
    // taken earlier end here.
    s.entries = std::move(entries);
}

void LiveTuningPanel::Hide(const void* owner) {
    LiveTuningPanelState& s = liveTuningPanelState();
    // The owner is only compared as an address, never dereferenced. After a Hide it is null, so a
    // repeated call returns here.
    if (s.owner != owner) return;
    s.owner = nullptr;
    s.shown = false;
    s.title.clear();
    s.entries.clear();
}

bool LiveTuningPanel::shown() { return liveTuningPanelState().shown; }
const std::string& LiveTuningPanel::title() { return liveTuningPanelState().title; }
const std::vector<LiveTuningPanel::Entry>& LiveTuningPanel::entries() { return liveTuningPanelState().entries; }
bool LiveTuningPanel::open() { return liveTuningPanelState().open; }
void LiveTuningPanel::SetOpen(bool open) { liveTuningPanelState().open = open; }

}  // namespace platform
