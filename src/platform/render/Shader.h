#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace platform {

// Global shader properties: values every shader program sees under a
// property's name unless its material sets its own. Names are turned into
// property ids once (PropertyToID); the values live in flat tables indexed
// by id, so setting one a frame allocates nothing. Each change is also told
// to the render back end (a recording back end lists it). Main thread.
class Shader {
public:
    // The id of property `name`: the same number for the same name for the
    // whole process; a new name gets the next one.
    static int PropertyToID(std::string_view name);
    // The name of property `id`; empty for an id never handed out.
    static const std::string& IdToName(int id);

    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalFloat(int id, float value);
    // Colours and vectors are one kind of property, as in Material.
    static void SetGlobalColor(std::string_view name, glm::vec4 value) { SetGlobalColor(PropertyToID(name), value); }
    static void SetGlobalColor(int id, glm::vec4 value);
    static void SetGlobalVector(int id, glm::vec4 value) { SetGlobalColor(id, value); }
    // A render target's picture under `id`; `targetId` is RenderTexture::id(), 0 for none.
    static void SetGlobalTexture(int id, int targetId);

    // The value set last; 0 (or no target) when never set.
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static float GetGlobalFloat(int id);
    static glm::vec4 GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static glm::vec4 GetGlobalColor(int id);
    static int GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
    static int GetGlobalTexture(int id);
    // Whether property `id` was set as a float, a colour or a texture.
    static bool HasGlobalFloat(int id);
    static bool HasGlobalColor(int id);
    static bool HasGlobalTexture(int id);

    // Forgets every global value (ids stay); for tests and a new window.
    static void ClearGlobals();
};

}  // namespace platform
