/*
 * Stores the process-wide shader properties and their ids. A name's id is its index in the list of
 * names, and the same id indexes three separate value tables, so one property can hold a float, a
 * colour and a texture side by side. Setters grow their table on demand, store the value and then
 * tell the back end if one is installed. Getters never grow a table and fall back to zero.
 */
#include "platform/render/Shader.h"

#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {
namespace {

template <class T>
struct PropertySlot {
    T value{};
    // Tells a property set to 0 from one that was never set, which the value alone cannot.
    bool set = false;
};

struct Globals {
    // Mirrors `names`: the id stored for names[i] is i. Entries are never removed, so ids stay
    // valid.
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::vector<PropertySlot<float>> floats;
    std::vector<PropertySlot<glm::vec4>> colors;
    std::vector<PropertySlot<int>> textures;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
Globals& globals() {
    static Globals g;
    return g;
}

// The slot to write, or null for an id never handed out. The table grows to the count of names,
// not just to id + 1: with 10 names, setting id 3 makes 10 slots, and setting id 9 later allocates
// nothing. The pointer holds only until the table is next resized.
template <class T>
PropertySlot<T>* SlotOf(std::vector<PropertySlot<T>>& table, int id) {
    if (id < 0 || id >= static_cast<int>(globals().names.size())) return nullptr;
    if (static_cast<int>(table.size()) <= id) table.resize(globals().names.size());
    return &table[static_cast<std::size_t>(id)];
}

// For reading: an id past the table's end may be a known name whose kind was never set, and gives
// null too.
template <class T>
const PropertySlot<T>* Find(const std::vector<PropertySlot<T>>& table, int id) {
    if (id < 0 || id >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(id)];
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    Globals& g = globals();
    // Heterogeneous look-up would need C++20's transparent hashing on every
    // compiler we build with; the names are short, so one string is cheap,
    // and callers on a per-frame path keep the id instead.
    const auto found = g.ids.find(std::string(name));
    if (found != g.ids.end()) return found->second;
    // The count before the name is appended: with 5 names known, the new one gets id 5.
    const int id = static_cast<int>(g.names.size());
    g.names.emplace_back(name);
    g.ids.emplace(g.names.back(), id);
    return id;
}

const std::string& Shader::IdToName(int id) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const Globals& g = globals();
    return id >= 0 && id < static_cast<int>(g.names.size()) ? g.names[static_cast<std::size_t>(id)] : none;
}

void Shader::SetGlobalFloat(int id, float value) {
    PropertySlot<float>* slot = SlotOf(globals().floats, id);
    if (slot == nullptr) return;
    *slot = {value, true};
    // Told after the slot is written, so a back end that asks for the global during this call gets
    // the new value.
    if (RenderBackend* backend = Graphics::backend()) backend->GlobalFloatSet(id, value);
}

void Shader::SetGlobalColor(int id, glm::vec4 value) {
    PropertySlot<glm::vec4>* slot = SlotOf(globals().colors, id);
    if (slot == nullptr) return;
    *slot = {value, true};
    if (RenderBackend* backend = Graphics::backend()) backend->GlobalColorSet(id, value);
}

void Shader::SetGlobalTexture(int id, int targetId) {
    PropertySlot<int>* slot = SlotOf(globals().textures, id);
    if (slot == nullptr) return;
    *slot = {targetId, true};
    if (RenderBackend* backend = Graphics::backend()) backend->GlobalTextureSet(id, targetId);
}

float Shader::GetGlobalFloat(int id) {
    const PropertySlot<float>* slot = Find(globals().floats, id);
    return slot != nullptr ? slot->value : 0.0f;
}

glm::vec4 Shader::GetGlobalColor(int id) {
    const PropertySlot<glm::vec4>* slot = Find(globals().colors, id);
    return slot != nullptr ? slot->value : glm::vec4(0.0f);
}

int Shader::GetGlobalTexture(int id) {
    const PropertySlot<int>* slot = Find(globals().textures, id);
    return slot != nullptr ? slot->value : 0;
}

bool Shader::HasGlobalFloat(int id) {
    const PropertySlot<float>* slot = Find(globals().floats, id);
    return slot != nullptr && slot->set;
}

bool Shader::HasGlobalColor(int id) {
    const PropertySlot<glm::vec4>* slot = Find(globals().colors, id);
    return slot != nullptr && slot->set;
}

bool Shader::HasGlobalTexture(int id) {
    const PropertySlot<int>* slot = Find(globals().textures, id);
    return slot != nullptr && slot->set;
}

// Ids survive because callers keep them for good, as RenderCamera does in a static.
void Shader::ClearGlobals() {
    Globals& g = globals();
    g.floats.clear();
    g.colors.clear();
    g.textures.clear();
}

}  // namespace platform
