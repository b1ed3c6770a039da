#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace platform {

// How a texture is sampled between its pixels.
enum class FilterMode { Point, Bilinear };

// The shape of an off-screen render target.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    // Bits of the depth buffer: 0 (none), 16 or 24.
    int depthBufferBits = 24;
    FilterMode filterMode = FilterMode::Bilinear;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

// An off-screen target a camera renders into. Temporary targets come from a
// process-wide pool: GetTemporary hands out a released target of the same
// descriptor when there is one and asks the render back end for a new one
// only otherwise, so a target requested once per scene load is made once.
// The back end is told when a target is made and when it goes. Main thread.
class RenderTexture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // A target of `descriptor`: a released one when the pool has one, else a
    // new one. Sizes below 1 are raised to 1.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    // Gives a target from GetTemporary back to the pool; null is ignored.
    static void ReleaseTemporary(std::shared_ptr<RenderTexture> target);
    // Empties the pool (targets still held elsewhere live on); for tests and shutdown.
    static void ReleaseAllTemporary();

    // The target pixel reads come from; null: the screen.
    static RenderTexture* active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

    // A number unique in the process, for the back end.
    int id() const { return id_; }
    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    int width() const { return descriptor_.width; }
    int height() const { return descriptor_.height; }
    glm::ivec2 size() const { return {descriptor_.width, descriptor_.height}; }

private:
    int id_;
    RenderTextureDescriptor descriptor_;
};

}  // namespace platform
