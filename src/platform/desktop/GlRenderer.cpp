/*
 * Draws a scene with OpenGL: solids, stripes and particles for the world, then labels and the
 * interface over them. Init builds the programs and vertex arrays, Render draws a frame and
 * Shutdown deletes the GL objects, all with the context current. When the render pipeline needs
 * the camera's frame, the world goes into an off-screen target that is presented after the passes;
 * otherwise it reaches the window directly or through a multisampled buffer. Targets and run-time
 * textures are found by integer id. Depth writes, blending and the viewport carry over between
 * methods, so the order of calls matters.
 */
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/TextFit.h"

#include "platform/desktop/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/desktop/MeshBuilder.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldText.h"

namespace platform::desktop {
namespace {

// The sun: from above, a little from the right and from the camera's side.
const glm::vec3 SunDirection = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f));
// Ambient and Sun add up to 1, so a face turned straight at the sun keeps its full colour and one
// turned away keeps 0.55 of it. The shader gets the same two numbers from SetFixedUniforms that
// LightFactor uses here.
constexpr float Ambient = 0.55f;
constexpr float Sun = 0.45f;

// The factor is pi / 180, so a turn of 90 degrees becomes about 1.5708 for the sprite instance.
float ZRotationRadians(const Transform& transform) {
    return EulerAngles(transform.rotation()).z * 0.017453292f;
}

// An empty RGBA texture of `size`, clamped at its edges, filtered linearly
// or to the nearest texel; left unbound.
GLuint ColourTexture(glm::ivec2 size, bool linear) {
    // Neither filter uses mipmaps, because level 0 is the one level made; GL's default minifying
    // filter would leave such a texture incomplete.
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The null pointer reserves storage without filling it, so the texels are undefined until
    // something is drawn, copied or uploaded into them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

}  // namespace

// Gives the brightness of the floor at a ground point: 0.78 on a joint, else 1.0 or 0.92 in a
// checkerboard. Subtracting the floor keeps the place within a tile between 0 and 1 for negative
// ground too: a cell of -0.25 lies in tile -1 at 0.75.
float GlRenderer::TileShade(glm::vec2 ground) {
    const glm::vec2 cell = ground / FloorTileSize;
    const glm::vec2 inTile = cell - glm::floor(cell);
    // The distance to the nearer edge on each axis, brought back to ground units so that it can be
    // compared with the joint's width. At 0.9 of a tile the nearer edge is 0.1 of a tile away.
    const glm::vec2 edge = glm::min(inTile, 1.0f - inTile) * FloorTileSize;
    if (std::min(edge.x, edge.y) < FloorJointWidth) return 0.78f;
    const glm::vec2 index = glm::floor(cell);
    // Tiles with an even index sum are the bright ones: (2, 1) sums to 3 and gives 0.92, (1, 1)
    // gives 1.0. The absolute value keeps the remainder from turning negative left of the origin.
    return std::fmod(std::abs(index.x + index.y), 2.0f) < 0.5f ? 1.0f : 0.92f;
}

// Runs from 0.55 for a face turned away from the sun to 1.0 for one facing it; the maximum stops
// faces beyond a right angle from getting darker than the ambient share. The normal may have any
// length but zero, as it is normalized here.
float GlRenderer::LightFactor(glm::vec3 normal) {
    return Ambient + Sun * std::max(glm::dot(glm::normalize(normal), SunDirection), 0.0f);
}

// Returns false with no programs held when either set fails to build: the blits come second, so
// their failure has to give back the programs already made. Shapes and quads are uploaded after
// both succeed.
bool GlRenderer::Init(const std::filesystem::path& shaderFolder, bool es) {
    if (!programs_.Build(shaderFolder, es)) return false;
    if (!blits_.Build(shaderFolder, es)) {
        programs_.Release();
        return false;
    }
    SetFixedUniforms();
    UploadShapes();
    UploadQuads();
    glBindVertexArray(0);
    return true;
}

// Sets the uniforms that stay the same from frame to frame. A uniform keeps its value in its
// program, so once after the link is enough; both samplers read unit 0, the one DrawTexture and
// DrawImage bind to.
void GlRenderer::SetFixedUniforms() const {
    glUseProgram(programs_.world().id);
    glUniform3fv(programs_.world().sun, 1, glm::value_ptr(SunDirection));
    glUniform2f(programs_.world().light, Ambient, Sun);
    glUseProgram(programs_.text().id);
    glUniform1i(programs_.text().texture, 0);
    glUseProgram(programs_.image().id);
    glUniform1i(programs_.image().texture, 0);
    glUseProgram(0);
}

// Makes one vertex array per shape, holding its mesh and the layout of its instances, so that a
// draw needs little more than binding it. The attribute numbers are 0 for position, 1 for normal,
// 2 to 5 for the model matrix and 6 for the colour, and the world's vertex shader has to use the
// same ones.
void GlRenderer::UploadShapes() {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        const MeshData data = MeshBuilder::Build(static_cast<Shape>(s));
        MeshBuffers& mesh = meshes_[s];
        std::vector<float> interleaved;
        interleaved.reserve(data.positions.size() * 6);
        // Six floats per vertex, position then normal, so a vertex takes 24 bytes and its normal
        // starts at byte 12. The normals are read by the positions' index, so there must be as
        // many of them.
        for (std::size_t i = 0; i < data.positions.size(); ++i) {
            interleaved.insert(interleaved.end(), {data.positions[i].x, data.positions[i].y, data.positions[i].z,
                                                   data.normals[i].x, data.normals[i].y, data.normals[i].z});
        }
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &mesh.indices);
        // The index buffer's binding is part of the vertex array, so it has to be bound while
        // mesh.vao is; drawing then finds it through the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<int>(data.indices.size());
        // The instance attributes: the model matrix's four columns, then the colour.
        glGenBuffers(1, &mesh.instances);
        // glVertexAttribPointer remembers the buffer bound at the time of the call, so the
        // instance buffer must replace the vertex buffer before the next attributes are described.
        // It has no data yet; DrawInstances fills it.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            // A matrix takes four attribute slots, one per column, at bytes 0, 16, 32 and 48 of
            // the instance. This relies on the matrix being the first member of MeshInstance.
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(column * sizeof(glm::vec4)));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(offsetof(MeshInstance, color)));
        glVertexAttribDivisor(6, 1);
    }
}

// Builds the two flat vertex arrays: uiVao_ for batched sprites with data per instance, and
// textVao_, a bare quad shared by texts, run-time images and full-screen passes.
void GlRenderer::UploadQuads() {
    // Two triangles of a unit square around the origin, so a shader can scale by a size and add a
    // centre.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, uiQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &uiInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    // A UiInstance is read as three vectors of four floats: centre and size, colour, then shape
    // and rotation. Changing its members means changing this loop and the places that fill ui_.
    for (int a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(1 + a);
        glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, sizeof(UiInstance),
                              reinterpret_cast<void*>(a * sizeof(glm::vec4)));
        glVertexAttribDivisor(1 + a, 1);
    }

    glGenVertexArrays(1, &textVao_);
    glBindVertexArray(textVao_);
    glGenBuffers(1, &textVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, textVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
}

// Deletes the GL objects while the context is still current and sets the names to 0, so a second
// call has nothing left to delete. The camera target goes back to its pool before the framebuffers
// are deleted, and clearing the failed mark lets a later start try multisampling again. The two
// loops end because each release erases the entry it was given.
void GlRenderer::Shutdown() {
    for (MeshBuffers& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
        glDeleteBuffers(1, &mesh.instances);
        glDeleteVertexArrays(1, &mesh.vao);
        mesh = {};
    }
    glDeleteBuffers(1, &uiQuad_);
    glDeleteBuffers(1, &uiInstances_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &textVertices_);
    glDeleteVertexArrays(1, &textVao_);
    uiQuad_ = uiInstances_ = uiVao_ = textVertices_ = textVao_ = 0;
    if (cameraTarget_ != nullptr) RenderTexture::ReleaseTemporary(std::move(cameraTarget_));
    cameraTarget_.reset();
    ReleaseSmoothTarget();
    smooth_.failed = false;
    while (!targets_.empty()) ReleaseTarget(targets_.begin()->first);
    blits_.Release();
    while (!textures_.empty()) ReleaseTexture(textures_.begin()->first);
    programs_.Release();
}

// Draws a shape's instances in one call, replacing the whole instance buffer first. Boxes may come
// twice in a frame, as solids and as particles; GL keeps the order of commands, so the second
// upload does not disturb the first draw. An empty list is left out and counts no draw call.
void GlRenderer::DrawInstances(Shape shape, const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    const MeshBuffers& mesh = meshes_[static_cast<int>(shape)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++figures_.drawCalls;
    figures_.meshInstances += static_cast<int>(instances.size());
}

// Solids go first: they fill the depth that stripes and particles are tested against, and leave
// the world program with the view that DrawParticles draws with.
void GlRenderer::DrawWorld(const glm::mat4& viewProjection, float seconds) {
    DrawSolids(viewProjection);
    DrawStripes(viewProjection, seconds);
    DrawParticles();
}

// Draws opaque shapes with depth writes on and blending off, then the soft shadows over them. The
// depth test stays on afterwards, which DrawStripes and DrawParticles count on.
void GlRenderer::DrawSolids(const glm::mat4& viewProjection) {
    glUseProgram(programs_.world().id);
    glUniformMatrix4fv(programs_.world().viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        const auto shape = static_cast<Shape>(s);
        // Blobs wait until the other shapes are drawn, since they blend with the colours already
        // there.
        if (shape == Shape::Blob) continue;
        glUniform1i(programs_.world().surface, shape == Shape::Tiles ? 1 : 0);
        DrawInstances(shape, world_.instances(shape));
    }
    // Shadows darken what is already drawn under them and hide nothing.
    if (!world_.instances(Shape::Blob).empty()) {
        glUniform1i(programs_.world().surface, 2);
        glEnable(GL_BLEND);
        // The separate alpha factors, zero and one, leave the target's own alpha as it was, so a
        // shadow darkens the colour without making the picture see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        DrawInstances(Shape::Blob, world_.instances(Shape::Blob));
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Back to the plain surface, because DrawParticles uses this program without setting it.
    glUniform1i(programs_.world().surface, 0);
}

// Each stripe has its own matrix, colour and pattern as uniforms, so each takes one draw call on
// the quad's mesh. Depth test, depth writes and blending are used as DrawSolids left them.
// `seconds` drives the time uniform, and RenderInto passes 0 to hold it still.
void GlRenderer::DrawStripes(const glm::mat4& viewProjection, float seconds) {
    if (world_.striped().empty()) return;
    const GlPrograms::Stripes& program = programs_.stripes();
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(program.time, seconds);
    const MeshBuffers& quad = meshes_[static_cast<int>(Shape::Quad)];
    glBindVertexArray(quad.vao);
    for (const WorldBatch::Striped& s : world_.striped()) {
        glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(s.model));
        glUniform4fv(program.color, 1, glm::value_ptr(s.color));
        glUniform4fv(program.stripes, 1, glm::value_ptr(s.stripes));
        glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
        ++figures_.drawCalls;
    }
}

void GlRenderer::DrawParticles() {
    if (particles_.instances().empty()) return;
    // The world program still holds this frame's view; particles blend over
    // the solids without hiding one another.
    glUseProgram(programs_.world().id);
    glEnable(GL_BLEND);
    // Unlike the shadows, particles add to the target's alpha: half-covering an empty texel leaves
    // 0.5, and half-covering it again leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawInstances(Shape::Box, particles_.instances());
    glDepthMask(GL_TRUE);
}

// Gives the three screen-space programs the window's size, from which they place pixels. Has to
// run before texts, images and sprites are drawn in a frame, or they would use the size of an
// earlier one. The last program stays in use, so each draw method selects its own.
void GlRenderer::SetScreenSize(glm::ivec2 pixels) const {
    const glm::vec2 screen(pixels);
    glUseProgram(programs_.image().id);
    glUniform2f(programs_.image().screen, screen.x, screen.y);
    glUseProgram(programs_.text().id);
    glUniform2f(programs_.text().screen, screen.x, screen.y);
    glUseProgram(programs_.ui().id);
    glUniform2f(programs_.ui().screen, screen.x, screen.y);
}

// Draws one text texture as a quad, with centre and size in pixels. A texture without a name or a
// fully transparent colour is skipped and not counted. Blending must already be on, as Render
// leaves it before the interface.
void GlRenderer::DrawTexture(const TextCache::Texture& texture, glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
    if (texture.id == 0 || color.a <= 0.0f) return;
    const GlPrograms::Text& program = programs_.text();
    glUseProgram(program.id);
    glBindVertexArray(textVao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glUniform4f(program.rect, centre.x, centre.y, size.x, size.y);
    glUniform4fv(program.color, 1, glm::value_ptr(color));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++figures_.drawCalls;
    ++figures_.texts;
}

// Like DrawTexture, but shows a part of the texture: `uv` holds the lower corner in its first two
// numbers and the upper corner in the last two. It shares the quad of the texts and counts no
// text.
void GlRenderer::DrawImage(unsigned texture, glm::vec4 uv, glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
    if (color.a <= 0.0f) return;
    const GlPrograms::Image& program = programs_.image();
    glUseProgram(program.id);
    glBindVertexArray(textVao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(program.rect, centre.x, centre.y, size.x, size.y);
    glUniform4fv(program.uv, 1, glm::value_ptr(uv));
    glUniform4fv(program.color, 1, glm::value_ptr(color));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++figures_.drawCalls;
}

// Returns true with the multisampled framebuffer bound and ready for a picture of `size`; on false
// the caller draws without it. The buffers are kept from frame to frame and made anew when the
// size changes. A failure is remembered until Shutdown, so it is neither tried nor logged again
// each frame.
bool GlRenderer::BindSmoothTarget(glm::ivec2 size) {
    if (smooth_.failed) return false;
    if (smooth_.framebuffer != 0 && smooth_.size == size) {
        glBindFramebuffer(GL_FRAMEBUFFER, smooth_.framebuffer);
        return true;
    }
    ReleaseSmoothTarget();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The wish is cut to what the driver offers: wanting 8 where 4 is the most gives 4. Fewer than
    // 2 samples would smooth nothing, so that counts as a failure.
    const int samples = std::min(worldSamples_, static_cast<int>(most));
    if (samples < 2) {
        smooth_.failed = true;
        return false;
    }
    glGenRenderbuffers(1, &smooth_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, smooth_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &smooth_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, smooth_.depth);
    // The depth format has to equal the camera target's, since GL copies depth between
    // framebuffers just when their formats match; Render asks for 24 bits there.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &smooth_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, smooth_.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, smooth_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, smooth_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("[GlRenderer] No multisampled framebuffer; the world is drawn without smoothing");
        ReleaseSmoothTarget();
        smooth_.failed = true;
        // Render's direct path draws into whatever is bound after a false result, so the window's
        // framebuffer is put back.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    smooth_.size = size;
    smooth_.samples = samples;
    return true;
}

// Sets the size back to zero along with the names, so the next BindSmoothTarget builds anew. The
// failed mark is left alone, as the caller decides about it.
void GlRenderer::ReleaseSmoothTarget() {
    if (smooth_.framebuffer != 0) glDeleteFramebuffers(1, &smooth_.framebuffer);
    if (smooth_.color != 0) glDeleteRenderbuffers(1, &smooth_.color);
    if (smooth_.depth != 0) glDeleteRenderbuffers(1, &smooth_.depth);
    smooth_.framebuffer = smooth_.color = smooth_.depth = 0;
    smooth_.size = glm::ivec2(0);
    smooth_.samples = 0;
}

// Makes the framebuffers of a render texture once; for a known id it does nothing, even if the
// size differs, which lets callers ask for it before each use. Two framebuffers share the colour
// texture: one with depth for drawing the world, and colorOnly for blits, so a pass can read the
// depth without it being attached to what it draws into.
void GlRenderer::CreateTarget(int id, glm::ivec2 size, int depthBits, bool linear) {
    if (targets_.count(id) != 0) return;
    Target target;
    // A side of zero or less becomes 1, because a framebuffer needs an attachment with an area.
    target.size = glm::max(size, glm::ivec2(1));
    target.color = ColourTexture(target.size, linear);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (depthBits > 0) {
        // A texture rather than a renderbuffer, so that a pass can read the depth.
        glGenTextures(1, &target.depth);
        glBindTexture(GL_TEXTURE_2D, target.depth);
        // More than 16 bits takes the 24-bit format, so 24 gives GL_DEPTH_COMPONENT24 and 16 gives
        // GL_DEPTH_COMPONENT16. The pixel type changes with it, as GL ES accepts just certain
        // pairs.
        const bool deep = depthBits > 16;
        glTexImage2D(GL_TEXTURE_2D, 0, deep ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, target.size.x,
                     target.size.y, 0, GL_DEPTH_COMPONENT, deep ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        // Depth is read texel by texel: GL ES 3.0 does not filter these formats linearly, and a
        // linear filter would make the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &target.colorOnly);
    glBindFramebuffer(GL_FRAMEBUFFER, target.colorOnly);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        Log::Warning("[GlRenderer] An off-screen target of " + std::to_string(target.size.x) + " x " +
                     std::to_string(target.size.y) + " is not complete on this OpenGL; it stays empty");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // An incomplete target is stored as well, so the next request finds it and does not repeat the
    // attempt and the warning.
    targets_[id] = target;
    ++targetsMade_;
}

// An unknown id is ignored, so a render texture that had no framebuffer yet may be released too.
// Erasing comes last, as the names are read from the entry.
void GlRenderer::ReleaseTarget(int id) {
    const auto found = targets_.find(id);
    if (found == targets_.end()) return;
    glDeleteFramebuffers(1, &found->second.framebuffer);
    glDeleteFramebuffers(1, &found->second.colorOnly);
    glDeleteTextures(1, &found->second.color);
    if (found->second.depth != 0) glDeleteTextures(1, &found->second.depth);
    targets_.erase(found);
}

// Draws the scene once into an off-screen target, without particles and with the stripes at time
// 0. It refills world_ with this scene, which Render gathers again for its own frame, and it
// leaves the viewport at the target's size. An id without a target draws nothing.
void GlRenderer::RenderInto(int id, Scene& scene, const LookTable& looks, const Camera& camera) {
    const auto found = targets_.find(id);
    if (found == targets_.end()) return;
    const Target& target = found->second;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    const glm::vec4 background = camera.backgroundColor;
    // The background's alpha is kept here, so a picture can have a see-through ground; Render
    // forces 1 for the window.
    glClearColor(background.r, background.g, background.b, background.a);
    // glClear obeys the depth mask, and DrawFullScreen leaves it off; without this line the old
    // depth would stay and hide new solids.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    world_.Gather(scene, looks);
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    DrawSolids(viewProjection);
    DrawStripes(viewProjection, 0.0f);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reserves a texture for an id once; a second call for the same id keeps the first texture with
// its size and filter.
void GlRenderer::CreateTexture(int id, glm::ivec2 size, bool linear) {
    if (textures_.count(id) != 0) return;
    RuntimeTexture texture;
    texture.size = glm::max(size, glm::ivec2(1));
    texture.name = ColourTexture(texture.size, linear);
    textures_[id] = texture;
}

void GlRenderer::ReleaseTexture(int id) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
}

// Replaces the whole picture, so `rgba` must hold width x height x 4 bytes: 24 for a 3 x 2
// texture. The first row in memory becomes the lowest, where v is 0.
void GlRenderer::UploadTexture(int id, const std::uint8_t* rgba) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    glBindTexture(GL_TEXTURE_2D, found->second.name);
    // The rows follow one another without padding. The alignment is global state, and a value of 8
    // left by another upload would make GL skip bytes after rows of odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, found->second.size.x, found->second.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::CopyToTexture(int target, int texture, const RectInt& source, glm::ivec2 destination) {
    const auto from = targets_.find(target);
    const auto to = textures_.find(texture);
    if (from == targets_.end() || to == textures_.end()) return;
    // Clipped to both images, as a read outside them has nothing to copy.
    const int x = std::max(source.x, 0), y = std::max(source.y, 0);
    // The least of what was asked for, what the target has right of x, and what the texture has
    // right of the destination. Asking for 100 at x = 50 of a target 120 wide leaves 70, and a
    // texture 64 wide cuts that to 64.
    const int width = std::min({source.width, from->second.size.x - x, to->second.size.x - destination.x});
    const int height = std::min({source.height, from->second.size.y - y, to->second.size.y - destination.y});
    if (width <= 0 || height <= 0 || destination.x < 0 || destination.y < 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->second.framebuffer);
    glBindTexture(GL_TEXTURE_2D, to->second.name);
    // Copies on the GPU from the framebuffer bound for reading, without a trip through main
    // memory. Rows keep their order, so nothing has to be flipped.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, destination.x, destination.y, x, y, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Returns 0 for an unknown id; DrawInterface then falls back to the sprite's look, and
// DrawFullScreen binds no texture.
unsigned GlRenderer::TextureName(int id) const {
    const auto found = textures_.find(id);
    return found != textures_.end() ? found->second.name : 0;
}

// Draws the scene's labels in two rounds: the first finds place and size and queues the backings,
// the second draws the glyphs. Going label by label would need a flush for each one. Both lists
// are cleared first because they are members kept between frames.
void GlRenderer::DrawWorldTexts(Scene& scene, TextCache& texts, glm::ivec2 pixels) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    worldLabels_.clear();
    ui_.clear();
    for (WorldText* label : scene.FindObjectsOfType<WorldText>()) {
        if (!label->enabled() || label->text().empty()) continue;
        // x and y are pixels and z is the depth in front of the camera. Labels at or before the
        // near plane are dropped, which also keeps the division by z below from meeting zero.
        const glm::vec3 screen = camera->WorldToScreenPoint(label->gameObject().transform().position());
        if (screen.z <= camera->nearClipPlane) continue;
        // World units to pixels at the label's depth.
        const float unitPixels =
            camera->orthographic
                ? static_cast<float>(pixels.y) / (2.0f * camera->orthographicSize)
                : static_cast<float>(pixels.y) / (2.0f * screen.z * std::tan(camera->fieldOfView * 0.00872665f));
        // With a window 1080 pixels high, a field of view of 60 degrees and a depth of 10, a unit
        // covers 1080 / (2 x 10 x 0.577), about 94 pixels; with an orthographic size of 5 it
        // covers 108 at any depth. The small factor above is pi / 360, half the angle in radians.
        const int size = WorldLabelPixelSize(label->fontSize(), unitPixels, pixels.y);
        const TextCache::Texture texture = texts.Get(label->text(), size, 0, 1);
        if (texture.id == 0) continue;
        worldLabels_.push_back({texture, {screen.x, screen.y}, label->color()});
        // A dark rounded backing keeps a light label readable over the pale
        // floor and the goods; all of them go in one call, under the texts.
        const glm::vec2 backing = WorldLabelBacking(glm::vec2(texture.size));
        // The backing's opacity follows the label's alpha, so a fading label takes its backing
        // along.
        ui_.push_back({{screen.x, screen.y, backing.x, backing.y},
                       {0.08f, 0.09f, 0.14f, 0.62f * label->color().a},
                       {static_cast<float>(SpriteShape::Pill), 0.0f, 0.0f, 0.0f}});
    }
    // The backings must be drawn before the glyphs, or they would cover them.
    FlushUi();
    for (const WorldLabel& label : worldLabels_) {
        DrawTexture(label.texture, label.centre, glm::vec2(label.texture.size), label.color);
    }
}

int GlRenderer::WorldLabelPixelSize(float fontSize, float unitPixels, int screenHeight) {
    // fontSize is the line's height in world units; a line of the font is
    // 1.25 em. Up close a label would grow without end (a price rising
    // into a camera that comes down to the checkout filled the screen with
    // its glyphs), so a line is held to a share of the screen's height.
    const float most = std::max(8.0f, WorldLabelMostScreenShare * static_cast<float>(screenHeight) / 1.25f);
    // A line of 0.5 units at 100 pixels per unit gives 50 / 1.25 = 40 pixels per em, unless the
    // limit is lower. The rounding below then takes 41 to 40 and 43 to 44, and the final clamp
    // keeps the result between 4 and 400. Rounding comes after the limit, so it may pass it by up
    // to 2 pixels.
    const float em = std::min(fontSize * unitPixels / 1.25f, most);
    // Sizes step by 4 pixels so a label drifting in depth is not rasterized anew each frame.
    return std::clamp(static_cast<int>(std::lround(em * 0.25f)) * 4, 4, 400);
}

// The margin is 18 percent of the text's height but at least 4 pixels, with extra width for the
// round ends. A text of 100 x 40 has a margin of 7.2 and a backing of 126.4 x 47.2; one of 100 x
// 10 uses 4 and gets 111 x 14.
glm::vec2 GlRenderer::WorldLabelBacking(glm::vec2 text) {
    const float margin = std::max(4.0f, text.y * 0.18f);
    return {text.x + 2.0f * margin + text.y * 0.3f, text.y + margin};
}

// Draws the queued sprites in one instanced call and empties the queue. Instances blend in the
// order they were queued, so later ones lie on top. Anything drawn by another program has to flush
// first, or sprites queued earlier would land over it.
void GlRenderer::FlushUi() {
    if (ui_.empty()) return;
    glUseProgram(programs_.ui().id);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.size() * sizeof(UiInstance)), ui_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(ui_.size()));
    ++figures_.drawCalls;
    ui_.clear();
}

// Walks the interface's draw list from back to front, collecting plain sprites in ui_ and drawing
// texts and run-time images on the spot, with a flush before each to keep the order. The joystick
// comes last, over the rest, and is drawn even when the scene has no interface system.
void GlRenderer::DrawInterface(Scene& scene, const LookTable& looks, TextCache& texts) {
    const UiSystem* system = scene.FindSystem<UiSystem>();
    ui_.clear();
    if (system != nullptr) {
        for (const UiSystem::DrawItem& item : system->DrawList()) {
            const Rect rect = item.screenRect;
            // An image without an area shows nothing, but a text is placed from its own measured
            // size, so it stays in even when its rectangle is empty.
            if (!rect.HasArea() && dynamic_cast<const Text*>(item.graphic) == nullptr) continue;
            glm::vec4 color = item.graphic->color();
            // A graphic's alpha is multiplied by that of its groups: 0.5 within 0.5 gives 0.25.
            // What is practically invisible is left out before it costs a lookup or a flush.
            color.a *= item.groups.alpha;
            if (color.a <= 0.001f) continue;
            ++figures_.interfaceItems;
            const Transform& transform = item.graphic->gameObject().transform();
            if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
                Rect shown = rect;
                if (image->type() == Image::Type::Filled) {
                    // The fill cuts the rectangle instead of scaling it. Between y = 100 and 200
                    // an amount of 0.25 shows 100 to 125 from origin 0, and 175 to 200 from the
                    // other end.
                    const float amount = std::clamp(image->fillAmount(), 0.0f, 1.0f);
                    if (image->fillMethod() == Image::FillMethod::Vertical) {
                        if (image->fillOrigin() == 0) shown.max.y = rect.min.y + rect.height() * amount;
                        else shown.min.y = rect.max.y - rect.height() * amount;
                    } else {
                        if (image->fillOrigin() == 0) shown.max.x = rect.min.x + rect.width() * amount;
                        else shown.min.x = rect.max.x - rect.width() * amount;
                    }
                    // An amount of 0 leaves no area, so an empty bar is skipped.
                    if (!shown.HasArea()) continue;
                }
                if (!image->sprite().empty()) {
                    if (const Sprite* runtime = Sprite::Find(image->sprite())) {
                        // A sprite made at run time wins over the look table. If its texture has
                        // no GL name, the code goes on to the table's shape and tint below.
                        const unsigned name = runtime->texture() != nullptr ? TextureName(runtime->texture()->id()) : 0;
                        if (name != 0) {
                            FlushUi();
                            const glm::vec2 full(runtime->texture()->width(), runtime->texture()->height());
                            const glm::vec4 cut = runtime->rect();
                            // The sprite's rectangle is x, y, width and height in texels, turned
                            // into shares of the texture. A cut of (32, 0, 64, 64) in a 128 x 64
                            // texture gives u from 0.25 to 0.75 and v from 0 to 1.
                            const glm::vec4 uv(cut.x / full.x, cut.y / full.y, (cut.x + cut.z) / full.x,
                                               (cut.y + cut.w) / full.y);
                            DrawImage(name, uv, shown.center(), {shown.width(), shown.height()}, color);
                            continue;
                        }
                    }
                }
                SpriteShape shape = SpriteShape::Rect;
                if (!image->sprite().empty()) {
                    const SpriteLook& look = looks.SpriteFor(image->sprite());
                    shape = look.shape;
                    color *= look.tint;
                }
                const glm::vec2 centre = shown.center();
                // The third vector carries the shape as a float, since the whole instance is read
                // as floats, and then the turn in radians.
                ui_.push_back({{centre.x, centre.y, shown.width(), shown.height()},
                               color,
                               {static_cast<float>(shape), ZRotationRadians(transform), 0.0f, 0.0f}});
            } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
                if (text->text().empty()) continue;
                // The sprites queued so far lie under this text, so they are drawn first.
                FlushUi();
                const float canvasScale = item.canvas != nullptr ? item.canvas->scaleFactor() : 1.0f;
                // Scale animations shrink the rectangle; the glyphs follow by
                // drawing the unscaled texture smaller, not by rasterizing anew.
                const float scale = std::abs(transform.lossyScale().y);
                if (scale <= 0.001f) continue;
                // The size is in window pixels: a font size of 24 on a canvas scaled by 1.5 is
                // rasterized at 36. The transform's own scale is left out and applied to the quad
                // instead.
                const int size = std::max(2, static_cast<int>(std::lround(text->fontSize() * canvasScale)));
                const TextAlignment alignment = text->alignment();
                // The alignments are numbered row by row from the top left, three to a row: 5
                // gives column 2 and row 1, the right edge at middle height.
                const int column = static_cast<int>(alignment) % 3;
                const int row = static_cast<int>(alignment) / 3;
                // The rectangle already includes the transform's scale, while the glyphs are laid
                // out unscaled, so the width is divided back: 200 pixels at a scale of 0.5 wrap at
                // 400.
                const int wrap = std::max(0, static_cast<int>(rect.width() / scale));
                // A label too long for its rectangle (a longer language, a
                // larger number) is set smaller rather than spilling over its
                // button or panel; every size tried stays in the cache. A label
                // that fits is looked up once.
                TextCache::Texture texture;
                // Remembers the size of the texture held, as the fitting may try several. If the
                // size chosen is not the last one tried, the texture is fetched again after the
                // fitting; -1 stands for none tried.
                int measured = -1;
                const int fitted = FittedTextSize(size, wrap, rect.height() / scale, [&](int tried) {
                    texture = texts.Get(text->text(), tried, wrap, column);
                    measured = tried;
                    return texture.size;
                });
                if (fitted != measured) texture = texts.Get(text->text(), fitted, wrap, column);
                if (texture.id == 0) continue;
                const glm::vec2 drawn = glm::vec2(texture.size) * scale;
                glm::vec2 centre = rect.center();
                // The left column puts the text's left edge on the rectangle's, the right column
                // does the same on the right, and the middle keeps the centre. In a rectangle from
                // 0 to 200, a text 80 wide is centred at 40, 160 or 100.
                if (column == 0) centre.x = rect.min.x + drawn.x * 0.5f;
                if (column == 2) centre.x = rect.max.x - drawn.x * 0.5f;
                // y grows upwards, so row 0, the top, is measured from max.y.
                if (row == 0) centre.y = rect.max.y - drawn.y * 0.5f;
                if (row == 2) centre.y = rect.min.y + drawn.y * 0.5f;
                // Rounding the centre keeps a text that moves slowly from blurring at fractions of
                // a pixel.
                DrawTexture(texture, glm::round(centre), drawn, color);
            }
        }
    }
    // The floating joystick while a finger steers it: its ring around where
    // the drag began and the knob at the deflection.
    for (FloatingJoystick* joystick : scene.FindObjectsOfType<FloatingJoystick>()) {
        if (!joystick->isActiveAndEnabled() || !joystick->isDragging()) continue;
        // At least 1, so the ring and knob keep an area when the range is set to zero.
        const float range = std::max(joystick->handleRange, 1.0f);
        const glm::vec2 centre = joystick->centre();
        const glm::vec2 knob = centre + joystick->Direction() * range;
        // Sizes are diameters: a range of 50 gives a ring 100 wide and a knob 40 wide. The ring,
        // the dark disc and the knob are queued in that order, so the knob ends up on top.
        ui_.push_back({{centre.x, centre.y, range * 2.0f, range * 2.0f},
                       {1.0f, 1.0f, 1.0f, 0.55f},
                       {static_cast<float>(SpriteShape::Ring), 0.0f, 0.0f, 0.0f}});
        ui_.push_back({{centre.x, centre.y, range * 2.0f, range * 2.0f},
                       {0.0f, 0.0f, 0.0f, 0.18f},
                       {static_cast<float>(SpriteShape::Circle), 0.0f, 0.0f, 0.0f}});
        ui_.push_back({{knob.x, knob.y, range * 0.8f, range * 0.8f},
                       {1.0f, 1.0f, 1.0f, 0.85f},
                       {static_cast<float>(SpriteShape::Circle), 0.0f, 0.0f, 0.0f}});
    }
    // Draws the sprites queued since the last text or image, the joystick included.
    FlushUi();
}

// Draws one frame into the window: the world by one of three routes, then labels and interface
// over it at the window's own resolution, outside the multisampling and the pipeline's passes.
// Without a main camera the window is cleared to a dark colour and just the interface is drawn.
// Figures are counted anew from here.
void GlRenderer::Render(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels, float seconds) {
    figures_ = {};
    glViewport(0, 0, pixels.x, pixels.y);
    const Camera* camera = Camera::main();
    const glm::vec4 background = camera != nullptr ? camera->backgroundColor : glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    // Depth clears to GL's initial clear depth, 1, which nothing changes
    // (ES has no glClearDepth, and glClearDepthf is not GL 3.3's).
    // A blit of the last frame may have left depth writes off, which would keep the clear from the depth.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    if (camera != nullptr) {
        world_.Gather(scene, looks);
        // Particles are advanced here and not in RenderInto, so extra pictures of the scene do not
        // make them run faster.
        particles_.Simulate(scene, looks);
        const glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        if (RenderPipeline::NeedsCameraFrame()) {
            const RenderTextureDescriptor wanted{pixels.x, pixels.y, 24, FilterMode::Bilinear};
            // The target is kept from frame to frame and exchanged when the window's size changes,
            // so a steady window does not go through the pool each time.
            if (cameraTarget_ == nullptr || cameraTarget_->descriptor() != wanted) {
                RenderTexture::ReleaseTemporary(std::move(cameraTarget_));
                cameraTarget_ = RenderTexture::GetTemporary(wanted);
            }
            // Does nothing when the target has its framebuffer already; the lookup below would
            // throw if there were none.
            CreateTarget(cameraTarget_->id(), pixels, 24, true);
            const Target& target = targets_.at(cameraTarget_->id());
            // The world is drawn multisampled and resolved into the camera
            // target (colour and depth), which the passes then read as before.
            const bool smooth = BindSmoothTarget(pixels);
            if (!smooth) glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glDepthMask(GL_TRUE);
            // The window was cleared above, but this is another framebuffer and needs its own
            // clear. The clear colour set for the window still applies.
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawWorld(viewProjection, seconds);
            if (smooth) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, smooth_.framebuffer);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
                // Resolves the samples into single texels. GL wants equal rectangles for a
                // multisampled source, and the nearest filter whenever depth is copied.
                glBlitFramebuffer(0, 0, pixels.x, pixels.y, 0, 0, pixels.x, pixels.y,
                                  GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
                glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            }
            // Kept for the passes: DrawFullScreen hands it to the _Time uniform.
            seconds_ = seconds;
            static const int depthTexture = Shader::PropertyToID("_CameraDepthTexture");
            // The global holds the camera target's id; DrawFullScreen turns it into the target's
            // depth texture instead of its colour.
            Shader::SetGlobalTexture(depthTexture, cameraTarget_->id());
            RenderPipeline::RenderCamera(*camera, *cameraTarget_);
            // Comes after the pipeline's passes, so the window shows what they left in the camera
            // target.
            PresentCameraTarget(pixels);
        } else if (BindSmoothTarget(pixels)) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            DrawWorld(viewProjection, seconds);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, smooth_.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Just the colour is resolved here, since nothing drawn later in the window tests
            // depth.
            glBlitFramebuffer(0, 0, pixels.x, pixels.y, 0, 0, pixels.x, pixels.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            // The window's framebuffer is bound and cleared already, so the world goes straight
            // into it.
            DrawWorld(viewProjection, seconds);
        }
    }
    // The interface relies on drawing order, not depth, and blends by alpha. Set here for all
    // routes, since full-screen passes switch blending off and the world leaves the depth test on.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetScreenSize(pixels);
    DrawWorldTexts(scene, texts, pixels);
    DrawInterface(scene, looks, texts);
    glBindVertexArray(0);
}

// Runs a full-screen program over the framebuffer and viewport the caller has set. Each uniform is
// filled by name: the built-in ones first, then the material's value, then the global one; types
// other than the three handled keep what the program holds. Depth test, blending and depth writes
// are left off, which is why later clears switch the writes on again.
void GlRenderer::DrawFullScreen(const GlBlitPrograms::Program& program, unsigned source, glm::ivec2 sourceSize,
                                const Material* material) {
    static const int mainTex = Shader::PropertyToID("_MainTex");
    static const int texelSize = Shader::PropertyToID("_MainTex_TexelSize");
    static const int time = Shader::PropertyToID("_Time");
    static const int depthTexture = Shader::PropertyToID("_CameraDepthTexture");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(program.id);
    int unit = 0;
    for (const GlBlitPrograms::Uniform& u : program.uniforms) {
        switch (u.type) {
            case GL_SAMPLER_2D: {
                unsigned texture = 0;
                if (u.property == mainTex) {
                    texture = source;
                } else if (material != nullptr && material->HasTexture(u.name)) {
                    texture = TextureName(material->GetTexture(u.name));
                } else {
                    // A global texture is the id of a render target, while a material's is the id
                    // of a run-time texture. An id without a target leaves 0, so the sampler has
                    // no picture bound.
                    const auto found = targets_.find(Shader::GetGlobalTexture(u.property));
                    if (found != targets_.end()) {
                        texture = u.property == depthTexture ? found->second.depth : found->second.color;
                    }
                }
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, texture);
                // Each sampler takes the next unit, so a program reading the source and the depth
                // uses units 0 and 1.
                glUniform1i(u.location, unit);
                ++unit;
                break;
            }
            case GL_FLOAT: {
                float value = 0.0f;
                if (u.property == time) value = seconds_;
                else if (material != nullptr && material->HasFloat(u.name)) value = material->GetFloat(u.name);
                else value = Shader::GetGlobalFloat(u.property);
                glUniform1f(u.location, value);
                break;
            }
            case GL_FLOAT_VEC4: {
                glm::vec4 value(0.0f);
                if (u.property == texelSize) {
                    // Holds the size of a texel, then the size of the source: 200 x 100 gives
                    // (0.005, 0.01, 200, 100), with which a shader can step to neighbouring
                    // texels.
                    value = {1.0f / static_cast<float>(sourceSize.x), 1.0f / static_cast<float>(sourceSize.y),
                             static_cast<float>(sourceSize.x), static_cast<float>(sourceSize.y)};
                } else if (material != nullptr && material->HasColor(u.name)) {
                    value = material->GetColor(u.name);
                } else {
                    value = Shader::GetGlobalColor(u.property);
                }
                glUniform4fv(u.location, 1, glm::value_ptr(value));
                break;
            }
            default: break;
        }
    }
    glBindVertexArray(textVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++figures_.drawCalls;
    // Unbinds what was bound, so a target's texture does not stay on a unit while a later pass
    // draws into it. Counting down leaves unit 0 active.
    for (int i = unit - 1; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Draws one target into another through a material's variant, or as a plain copy when there is no
// material or its variant is not available. Unknown ids do nothing. The viewport stays at the
// destination's size, so whoever draws next has to set it; PresentCameraTarget does so for the
// window.
void GlRenderer::Blit(int source, int destination, const Material* material, int pass) {
    const auto from = targets_.find(source);
    const auto to = targets_.find(destination);
    if (from == targets_.end() || to == targets_.end()) return;
    if (source == destination) {
        // Drawing a picture onto itself as it is changes nothing; through a
        // material it would read what it writes, which GL leaves undefined.
        if (material != nullptr && !warnedSelfBlit_) {
            Log::Warning("[GlRenderer] A blit through a material onto its own source is skipped");
            warnedSelfBlit_ = true;
        }
        return;
    }
    const GlBlitPrograms::Program* program = material != nullptr ? blits_.Variant(*material, pass) : nullptr;
    if (program == nullptr) program = &blits_.plain();
    // The framebuffer without depth is used, so a material may read this target's depth texture
    // during the pass.
    glBindFramebuffer(GL_FRAMEBUFFER, to->second.colorOnly);
    glViewport(0, 0, to->second.size.x, to->second.size.y);
    static const int volumeTint = Shader::PropertyToID("_VolumeTint");
    const glm::vec4 tint = Shader::GetGlobalColor(volumeTint);
    // The plain copy inside a frame is a copy, not the tinted presentation.
    if (program == &blits_.plain()) Shader::SetGlobalColor(volumeTint, glm::vec4(0.0f));
    DrawFullScreen(*program, from->second.color, from->second.size, material);
    // Puts the tint back, so that PresentCameraTarget, which uses the same plain program, still
    // lays it over the final picture.
    if (program == &blits_.plain()) Shader::SetGlobalColor(volumeTint, tint);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies colour alone, without a shader and so without a tint, and stretches it when the sizes
// differ: 200 x 100 into 100 x 50 is filtered linearly, while equal sizes are copied texel for
// texel. Copying a target onto itself is skipped, as GL does not define overlapping blits.
void GlRenderer::CopyTarget(int source, int destination) {
    const auto from = targets_.find(source);
    const auto to = targets_.find(destination);
    if (from == targets_.end() || to == targets_.end() || source == destination) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->second.colorOnly);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->second.colorOnly);
    const bool same = from->second.size == to->second.size;
    glBlitFramebuffer(0, 0, from->second.size.x, from->second.size.y, 0, 0, to->second.size.x, to->second.size.y,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

// Sets the viewport back to the window after passes of other sizes, and the labels and interface
// drawn next depend on it. The plain program runs with the global tint in force here, unlike in
// Blit.
void GlRenderer::PresentCameraTarget(glm::ivec2 pixels) {
    const Target& target = targets_.at(cameraTarget_->id());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixels.x, pixels.y);
    DrawFullScreen(blits_.plain(), target.color, target.size, nullptr);
}

}  // namespace platform::desktop
