#include "presentation/tuning/ColorLookUpTables.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/render/RenderBackend.h"
#include "platform/render/Texture2D.h"

namespace sr {
namespace {

float Luma(glm::vec3 c) { return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f)); }

}  // namespace

glm::vec3 ColorLookUpTables::Grade(Look look, glm::vec3 c) {
    glm::vec3 out = c;
    switch (look) {
        case Look::Neutral: break;
        case Look::Warm:
            // Reds and yellows up, blues down, a touch more light in the shadows.
            out = {c.r * 1.08f + 0.04f, c.g * 1.02f + 0.015f, c.b * 0.82f};
            break;
        case Look::Cool:
            out = {c.r * 0.85f, c.g * 0.98f + 0.01f, c.b * 1.08f + 0.05f};
            break;
        case Look::Vintage: {
            // Faded blacks, muted colours, a sepia cast.
            const float y = Luma(c);
            const glm::vec3 sepia{y * 1.07f, y * 0.95f, y * 0.74f};
            out = glm::mix(c, sepia, 0.6f) * 0.85f + glm::vec3(0.10f, 0.08f, 0.06f);
            break;
        }
        case Look::Night: {
            // Dark and blue, the highlights kept.
            const float y = Luma(c);
            out = glm::mix(glm::vec3(y), c, 0.5f) * glm::vec3(0.55f, 0.65f, 0.95f) + glm::vec3(0.0f, 0.01f, 0.05f);
            break;
        }
    }
    return glm::clamp(out, glm::vec3(0.0f), glm::vec3(1.0f));
}

std::vector<std::uint8_t> ColorLookUpTables::Strip(Look look) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Size * Size * Size) * 4);
    const float step = 1.0f / static_cast<float>(Size - 1);
    for (int g = 0; g < Size; ++g) {
        for (int b = 0; b < Size; ++b) {
            for (int r = 0; r < Size; ++r) {
                const glm::vec3 graded = Grade(look, glm::vec3(r, g, b) * step);
                const std::size_t at = (static_cast<std::size_t>(g) * Size * Size + b * Size + r) * 4;
                for (int k = 0; k < 3; ++k) bytes[at + k] = static_cast<std::uint8_t>(std::lround(graded[k] * 255.0f));
                bytes[at + 3] = 255;
            }
        }
    }
    return bytes;
}

// The tables live for the process and are never destroyed: a texture going
// away at exit would tell a render back end that may be gone already. A
// table is applied again when the back end has changed since (a new window).
const platform::Texture2D& ColorLookUpTables::Texture(Look look) {
    struct Made {
        platform::Texture2D* texture = nullptr;
        const platform::RenderBackend* appliedTo = nullptr;
    };
    static std::array<Made, LookNames.size()> made;
    Made& slot = made[static_cast<std::size_t>(look)];
    if (slot.texture == nullptr) {
        slot.texture = new platform::Texture2D(Size * Size, Size, platform::FilterMode::Bilinear);
        slot.texture->SetPixels32(Strip(look));
    }
    if (slot.appliedTo != platform::Graphics::backend() || slot.appliedTo == nullptr) {
        slot.texture->Apply();
        slot.appliedTo = platform::Graphics::backend();
    }
    return *slot.texture;
}

}  // namespace sr
