/*
 * Gives each run-time texture its id and size and passes its life and content on to the back end,
 * if one is installed. The constructor announces the texture and the destructor releases it; in
 * between, ReadPixels or SetPixels32 supplies pixels and Apply hands them over.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/RenderBackend.h"

namespace platform {
namespace {
// Counts up before use, so the first id is 1 and no texture gets 0.
int& lastTextureId() {
    static int id = 0;
    return id;
}
}  // namespace

// Sizes below 1 are raised: 0 × 5 becomes 1 × 5. The members are set before the back end is handed
// the texture.
Texture2D::Texture2D(int width, int height, FilterMode filter)
    : id_(++lastTextureId()), width_(std::max(width, 1)), height_(std::max(height, 1)), filter_(filter) {
    if (RenderBackend* backend = Graphics::backend()) backend->CreateTexture(*this);
}

Texture2D::~Texture2D() {
    if (RenderBackend* backend = Graphics::backend()) backend->ReleaseTexture(*this);
}

bool Texture2D::ReadPixels(RectInt source, glm::ivec2 destination) {
    const RenderTexture* target = RenderTexture::active();
    if (target == nullptr) {
        Log::Warning("[Texture2D] ReadPixels with no active render target; nothing is read");
        return false;
    }
    // With a target active but no back end, nothing is copied and the result is still true.
    if (RenderBackend* backend = Graphics::backend()) backend->ReadPixels(*target, *this, source, destination);
    return true;
}

bool Texture2D::SetPixels32(std::vector<std::uint8_t> rgba) {
    // A 2 × 3 texture needs exactly 24 bytes.
    if (rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
        Log::Warning("[Texture2D] SetPixels32 needs " + std::to_string(width_ * height_ * 4) + " bytes, got " +
                     std::to_string(rgba.size()) + "; the pixels are left as they were");
        return false;
    }
    pixels_ = std::move(rgba);
    return true;
}

void Texture2D::Apply() {
    if (RenderBackend* backend = Graphics::backend()) backend->ApplyTexture(*this);
}

}  // namespace platform
