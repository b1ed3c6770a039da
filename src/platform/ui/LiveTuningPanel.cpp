#include "platform/ui/LiveTuningPanel.h"

#include <utility>

namespace platform {
namespace {

struct State {
    bool shown = false;
    bool open = true;
    const void* owner = nullptr;
    std::string title;
    std::vector<LiveTuningPanel::Entry> entries;
};

State& state() {
    static State s;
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
    State& s = state();
    s.shown = true;
    s.owner = owner;
    s.title = std::move(title);
    s.entries = std::move(entries);
}

void LiveTuningPanel::Hide(const void* owner) {
    State& s = state();
    if (s.owner != owner) return;
    s.owner = nullptr;
    s.shown = false;
    s.title.clear();
    s.entries.clear();
}

bool LiveTuningPanel::shown() { return state().shown; }
const std::string& LiveTuningPanel::title() { return state().title; }
const std::vector<LiveTuningPanel::Entry>& LiveTuningPanel::entries() { return state().entries; }
bool LiveTuningPanel::open() { return state().open; }
void LiveTuningPanel::SetOpen(bool open) { state().open = open; }

}  // namespace platform
