#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/TextFit.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/desktop/MeshBuilder.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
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
constexpr float Ambient = 0.55f;
constexpr float Sun = 0.45f;

// Shader bodies use only what GLSL 3.30 core and GLSL ES 3.00 share; the
// version line (and the ES precision) is put in front at run time.
constexpr std::string_view LitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * model * vec4(aPos, 1.0);
}
)";

constexpr std::string_view LitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSun;
uniform vec2 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float light = uLight.x + uLight.y * max(dot(n, uSun), 0.0);
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

constexpr std::string_view StripesVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec2 vUv;
void main() {
    vUv = aPos.xy + 0.5;
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";

// The progress display: bands running along the direction property and
// moving along it; the longer the vector past its start length, the more
// of the display (from the left) is lit.
constexpr std::string_view StripesFragment = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uStripes;
uniform float uTime;
out vec4 fragColor;
void main() {
    float len = length(uStripes.xy);
    vec2 dir = len > 0.0001 ? uStripes.xy / len : vec2(0.0, 1.0);
    float fill = clamp((len - 1.05) / 0.35, 0.0, 1.0);
    float band = step(0.5, fract(dot(vUv, dir) * 6.0 - uTime * 1.2));
    vec3 lit = mix(vec3(0.15, 0.7, 0.25), vec3(0.45, 0.95, 0.5), band);
    vec3 unlit = mix(vec3(0.22, 0.22, 0.26), vec3(0.32, 0.32, 0.36), band);
    vec3 rgb = vUv.x <= fill ? lit : unlit;
    float frame = step(0.04, vUv.x) * step(vUv.x, 0.96) * step(0.08, vUv.y) * step(vUv.y, 0.92);
    fragColor = vec4(mix(vec3(0.1), rgb, frame) * uColor.rgb, uColor.a);
}
)";

constexpr std::string_view UiVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vSize;
out vec4 vColor;
out float vShape;
void main() {
    vec2 local = aCorner * aRect.zw;
    float c = cos(aParams.y);
    float s = sin(aParams.y);
    vec2 turned = vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    vLocal = local;
    vSize = aRect.zw;
    vColor = aColor;
    vShape = aParams.x;
    gl_Position = vec4((aRect.xy + turned) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each sprite look is a signed distance (pixels, negative inside) or a
// coverage test of the point in the element's own frame.
constexpr std::string_view UiFragment = R"(
in vec2 vLocal;
in vec2 vSize;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
float box(vec2 p, vec2 half_, float r) {
    vec2 q = abs(p) - half_ + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }
bool triangleRight(vec2 p, float x0, float x1, float halfH) {
    if (p.x < x0 || p.x > x1) return false;
    return abs(p.y) <= halfH * (x1 - p.x) / (x1 - x0);
}
void main() {
    vec2 p = vLocal;
    vec2 h = vSize * 0.5;
    float m = min(h.x, h.y);
    int shape = int(vShape + 0.5);
    float a = 1.0;
    float shade = 1.0;
    if (shape == 0) {
        a = cover(box(p, h, 0.0));
    } else if (shape == 1) {
        a = cover(box(p, h, m * 0.35));
        shade = 0.9 + 0.2 * (p.y / vSize.y + 0.5);
    } else if (shape == 2) {
        a = cover(length(p) - m);
    } else if (shape == 3) {
        a = cover(box(p, h, m));
    } else if (shape == 4) {
        bool shaft = p.x >= -h.x && p.x <= 0.0 && abs(p.y) <= h.y * 0.32;
        a = (shaft || triangleRight(p, -0.05 * h.x, h.x, h.y)) ? 1.0 : 0.0;
    } else if (shape == 5) {
        float d = length(p) - m;
        a = cover(d);
        shade = (d > -m * 0.22 || length(p) < m * 0.45) ? 0.8 : 1.0;
    } else if (shape == 6) {
        float d = box(p, h, m * 0.12);
        a = cover(d);
        shade = d > -m * 0.06 ? 0.75 : 1.0;
    } else if (shape == 7) {
        float c = 0.70710678;
        vec2 q = vec2(c * p.x - c * p.y, c * p.x + c * p.y);
        float d = min(box(q, vec2(m * 0.95, m * 0.22), 0.0), box(q, vec2(m * 0.22, m * 0.95), 0.0));
        a = cover(min(d, length(p) - m) > 0.0 ? length(p) - m : -1.0);
        shade = d < 0.0 ? 1.6 : 1.0;
    } else if (shape == 8) {
        float angle = atan(p.y, p.x);
        float teeth = step(0.5, fract(angle * 8.0 / 6.2831853));
        float r = m * (0.72 + 0.22 * teeth);
        a = cover(length(p) - r) * (1.0 - cover(length(p) - m * 0.3));
    } else if (shape == 9) {
        a = triangleRight(p, -h.x * 0.6, h.x * 0.8, h.y * 0.8) ? 1.0 : 0.0;
    } else if (shape == 10) {
        bool body = abs(p.x) <= h.x * 0.62 && p.y >= -h.y && p.y <= h.y * 0.1;
        bool roof = p.y > h.y * 0.05 && p.y <= h.y && abs(p.x) <= h.x * (h.y - p.y) / (h.y * 0.95);
        a = (body || roof) ? 1.0 : 0.0;
    } else if (shape == 11) {
        a = cover(abs(length(p) - m * 0.92) - m * 0.08);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(clamp(vColor.rgb * shade, 0.0, 1.0), vColor.a * a);
}
)";

constexpr std::string_view TextVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
    gl_Position = vec4((uRect.xy + aCorner * uRect.zw) / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view TextFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(t.rgb * uColor.rgb, t.a * uColor.a);
}
)";

unsigned Compile(GLenum kind, std::string_view header, std::string_view body, const char* name) {
    const std::string source = std::string(header) + std::string(body);
    const char* text = source.c_str();
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Warning(std::string("[GlRenderer] the shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(std::string_view header, std::string_view vertex, std::string_view fragment, const char* name) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, header, vertex, name);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, header, fragment, name);
    if (vs == 0 || fs == 0) return 0;
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Warning(std::string("[GlRenderer] the program ") + name + " does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

Shape ShapeOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube: return Shape::Box;
        case MeshKind::Sphere: return Shape::Sphere;
        case MeshKind::Plane: return Shape::Plane;
        case MeshKind::Cylinder: return Shape::Cylinder;
        case MeshKind::Quad: return Shape::Quad;
    }
    return Shape::Box;
}

// A repeatable number in [0, 1) for particle `i` of burst `burst` of an effect.
float Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

float ZRotationRadians(const Transform& transform) {
    return EulerAngles(transform.rotation()).z * 0.017453292f;
}

}  // namespace

float GlRenderer::LightFactor(glm::vec3 normal) {
    return Ambient + Sun * std::max(glm::dot(glm::normalize(normal), SunDirection), 0.0f);
}

glm::vec4 GlRenderer::SurfaceColor(const Material* material, glm::vec4 fallback) {
    if (material == nullptr) return fallback;
    if (material->HasColor(Material::MainColor)) return material->color();
    if (material->HasColor("_Color")) return material->GetColor("_Color");
    return fallback;
}

bool GlRenderer::Init(bool es) {
    const std::string_view header = es ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    litProgram_ = Link(header, LitVertex, LitFragment, "Lit");
    stripesProgram_ = Link(header, StripesVertex, StripesFragment, "Stripes");
    uiProgram_ = Link(header, UiVertex, UiFragment, "Interface");
    textProgram_ = Link(header, TextVertex, TextFragment, "Text");
    if (litProgram_ == 0 || stripesProgram_ == 0 || uiProgram_ == 0 || textProgram_ == 0) return false;

    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        const MeshData data = MeshBuilder::Build(static_cast<Shape>(s));
        MeshBuffers& mesh = meshes_[s];
        std::vector<float> interleaved;
        interleaved.reserve(data.positions.size() * 6);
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<int>(data.indices.size());
        glGenBuffers(1, &mesh.instances);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
    }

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
    glBindVertexArray(0);
    return true;
}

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
    for (unsigned* program : {&litProgram_, &stripesProgram_, &uiProgram_, &textProgram_}) {
        if (*program != 0) glDeleteProgram(*program);
        *program = 0;
    }
}

void GlRenderer::DrawInstances(Shape shape, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    const MeshBuffers& mesh = meshes_[static_cast<int>(shape)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++figures_.drawCalls;
    figures_.meshInstances += static_cast<int>(instances.size());
}

void GlRenderer::DrawWorld(Scene& scene, const LookTable& looks, float seconds, glm::mat4& viewProjection) {
    for (auto& batch : batches_) batch.clear();
    particles_.clear();
    struct Striped {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 stripes;
    };
    std::vector<Striped> striped;

    for (MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const GameObject& object = renderer->gameObject();
        const glm::mat4 model = object.transform().localToWorldMatrix();
        const Material* material = renderer->sharedMaterial().get();
        const glm::vec4 color = SurfaceColor(material, renderer->baseColor);
        if (material != nullptr && material->shader() == "Stripes") {
            striped.push_back({model, color, material->GetVector("_StripesDirection")});
            continue;
        }
        if (const ObjectLook* look = looks.ObjectFor(object.name())) {
            for (const LookPart& part : look->parts) {
                batches_[static_cast<int>(part.shape)].push_back(
                    {model * part.local, part.color.a > 0.0f ? part.color : color});
            }
        } else {
            batches_[static_cast<int>(ShapeOf(renderer->mesh))].push_back({model, color});
        }
    }

    for (ParticleSystem* effect : scene.FindObjectsOfType<ParticleSystem>()) {
        const auto& bursts = effect->bursts();
        if (bursts.empty()) continue;
        const ParticleLook& look = looks.ParticleFor(effect->gameObject().name());
        const glm::vec3 origin = effect->gameObject().transform().position();
        const float lifetime = std::max(effect->startLifetime, 0.05f);
        std::uint32_t burstIndex = 0;
        for (const ParticleSystem::Burst& burst : bursts) {
            ++burstIndex;
            const float age = burst.age;
            const float fade = std::clamp(1.0f - age / lifetime, 0.0f, 1.0f);
            if (fade <= 0.0f) continue;
            const int count = std::min(burst.count, 400);
            for (int i = 0; i < count; ++i) {
                const auto index = static_cast<std::uint32_t>(i);
                const float theta = 6.2831853f * Hash(index, burstIndex, 1);
                const float lift = Hash(index, burstIndex, 2);
                const float speed = look.speed * (0.4f + 0.6f * Hash(index, burstIndex, 3));
                const glm::vec3 velocity(std::cos(theta) * speed, look.up * (0.5f + lift), std::sin(theta) * speed);
                const glm::vec3 at = origin + velocity * age - glm::vec3(0.0f, 0.5f * look.gravity * age * age, 0.0f);
                glm::vec4 colour = look.colors[index % look.colors.size()];
                colour.a *= fade;
                const float spin = age * 4.0f + theta;
                const glm::mat4 model = glm::scale(
                    glm::rotate(glm::translate(glm::mat4(1.0f), at), spin, glm::normalize(glm::vec3(1.0f, lift, 0.3f))),
                    glm::vec3(look.size));
                particles_.push_back({model, colour});
            }
        }
    }

    glUseProgram(litProgram_);
    glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(glGetUniformLocation(litProgram_, "uSun"), 1, glm::value_ptr(SunDirection));
    glUniform2f(glGetUniformLocation(litProgram_, "uLight"), Ambient, Sun);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) DrawInstances(static_cast<Shape>(s), batches_[s]);

    if (!striped.empty()) {
        glUseProgram(stripesProgram_);
        glUniformMatrix4fv(glGetUniformLocation(stripesProgram_, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform1f(glGetUniformLocation(stripesProgram_, "uTime"), seconds);
        const MeshBuffers& quad = meshes_[static_cast<int>(Shape::Quad)];
        glBindVertexArray(quad.vao);
        for (const Striped& s : striped) {
            glUniformMatrix4fv(glGetUniformLocation(stripesProgram_, "uModel"), 1, GL_FALSE, glm::value_ptr(s.model));
            glUniform4fv(glGetUniformLocation(stripesProgram_, "uColor"), 1, glm::value_ptr(s.color));
            glUniform4fv(glGetUniformLocation(stripesProgram_, "uStripes"), 1, glm::value_ptr(s.stripes));
            glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
            ++figures_.drawCalls;
        }
    }

    if (!particles_.empty()) {
        glUseProgram(litProgram_);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawInstances(Shape::Box, particles_);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::DrawTexture(const TextCache::Texture& texture, glm::vec2 centre, glm::vec2 size, glm::vec4 color,
                             glm::ivec2 pixels) {
    if (texture.id == 0 || color.a <= 0.0f) return;
    glUseProgram(textProgram_);
    glBindVertexArray(textVao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glUniform1i(glGetUniformLocation(textProgram_, "uTexture"), 0);
    glUniform4f(glGetUniformLocation(textProgram_, "uRect"), centre.x, centre.y, size.x, size.y);
    glUniform2f(glGetUniformLocation(textProgram_, "uScreen"), static_cast<float>(pixels.x),
                static_cast<float>(pixels.y));
    glUniform4fv(glGetUniformLocation(textProgram_, "uColor"), 1, glm::value_ptr(color));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++figures_.drawCalls;
    ++figures_.texts;
}

void GlRenderer::DrawWorldTexts(Scene& scene, TextCache& texts, glm::ivec2 pixels) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    for (WorldText* label : scene.FindObjectsOfType<WorldText>()) {
        if (!label->enabled() || label->text().empty()) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint(label->gameObject().transform().position());
        if (screen.z <= camera->nearClipPlane) continue;
        // World units to pixels at the label's depth.
        const float unitPixels =
            camera->orthographic
                ? static_cast<float>(pixels.y) / (2.0f * camera->orthographicSize)
                : static_cast<float>(pixels.y) / (2.0f * screen.z * std::tan(camera->fieldOfView * 0.00872665f));
        // fontSize is the line's height; a line of the font is 1.25 em. Sizes
        // step by 4 pixels so a label drifting in depth is not rasterized anew each frame.
        const float em = label->fontSize() * unitPixels / 1.25f;
        const int size = std::clamp(static_cast<int>(std::lround(em * 0.25f)) * 4, 4, 400);
        const TextCache::Texture texture = texts.Get(label->text(), size, 0, 1);
        // A soft shadow keeps a light label readable over the light floor.
        const float drop = std::max(2.0f, static_cast<float>(size) * 0.06f);
        DrawTexture(texture, {screen.x + drop, screen.y - drop}, glm::vec2(texture.size),
                    {0.0f, 0.0f, 0.0f, 0.45f * label->color().a}, pixels);
        DrawTexture(texture, {screen.x, screen.y}, glm::vec2(texture.size), label->color(), pixels);
    }
}

void GlRenderer::FlushUi(glm::ivec2 pixels) {
    if (ui_.empty()) return;
    glUseProgram(uiProgram_);
    glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"), static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.size() * sizeof(UiInstance)), ui_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(ui_.size()));
    ++figures_.drawCalls;
    ui_.clear();
}

void GlRenderer::DrawInterface(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels) {
    const UiSystem* system = scene.FindSystem<UiSystem>();
    ui_.clear();
    if (system != nullptr) {
        for (const UiSystem::DrawItem& item : system->DrawList()) {
            const Rect rect = item.screenRect;
            if (!rect.HasArea() && dynamic_cast<const Text*>(item.graphic) == nullptr) continue;
            glm::vec4 color = item.graphic->color();
            color.a *= item.groups.alpha;
            if (color.a <= 0.001f) continue;
            ++figures_.interfaceItems;
            const Transform& transform = item.graphic->gameObject().transform();
            if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
                Rect shown = rect;
                if (image->type() == Image::Type::Filled) {
                    const float amount = std::clamp(image->fillAmount(), 0.0f, 1.0f);
                    if (image->fillMethod() == Image::FillMethod::Vertical) {
                        if (image->fillOrigin() == 0) shown.max.y = rect.min.y + rect.height() * amount;
                        else shown.min.y = rect.max.y - rect.height() * amount;
                    } else {
                        if (image->fillOrigin() == 0) shown.max.x = rect.min.x + rect.width() * amount;
                        else shown.min.x = rect.max.x - rect.width() * amount;
                    }
                    if (!shown.HasArea()) continue;
                }
                SpriteShape shape = SpriteShape::Rect;
                if (!image->sprite().empty()) {
                    const SpriteLook& look = looks.SpriteFor(image->sprite());
                    shape = look.shape;
                    color *= look.tint;
                }
                const glm::vec2 centre = shown.center();
                ui_.push_back({{centre.x, centre.y, shown.width(), shown.height()},
                               color,
                               {static_cast<float>(shape), ZRotationRadians(transform), 0.0f, 0.0f}});
            } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
                if (text->text().empty()) continue;
                FlushUi(pixels);
                const float canvasScale = item.canvas != nullptr ? item.canvas->scaleFactor() : 1.0f;
                // Scale animations shrink the rectangle; the glyphs follow by
                // drawing the unscaled texture smaller, not by rasterizing anew.
                const float scale = std::abs(transform.lossyScale().y);
                if (scale <= 0.001f) continue;
                const int size = std::max(2, static_cast<int>(std::lround(text->fontSize() * canvasScale)));
                const TextAlignment alignment = text->alignment();
                const int column = static_cast<int>(alignment) % 3;
                const int row = static_cast<int>(alignment) / 3;
                const int wrap = std::max(0, static_cast<int>(rect.width() / scale));
                // A label too long for its rectangle (a longer language, a
                // larger number) is set smaller rather than spilling over its
                // button or panel; every size tried stays in the cache. A label
                // that fits is looked up once.
                TextCache::Texture texture;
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
                if (column == 0) centre.x = rect.min.x + drawn.x * 0.5f;
                if (column == 2) centre.x = rect.max.x - drawn.x * 0.5f;
                if (row == 0) centre.y = rect.max.y - drawn.y * 0.5f;
                if (row == 2) centre.y = rect.min.y + drawn.y * 0.5f;
                DrawTexture(texture, glm::round(centre), drawn, color, pixels);
            }
        }
    }
    // The floating joystick while a finger steers it: its ring around where
    // the drag began and the knob at the deflection.
    for (FloatingJoystick* joystick : scene.FindObjectsOfType<FloatingJoystick>()) {
        if (!joystick->isActiveAndEnabled() || !joystick->isDragging()) continue;
        const float range = std::max(joystick->handleRange, 1.0f);
        const glm::vec2 centre = joystick->centre();
        const glm::vec2 knob = centre + joystick->Direction() * range;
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
    FlushUi(pixels);
}

void GlRenderer::Render(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels, float seconds) {
    figures_ = {};
    glViewport(0, 0, pixels.x, pixels.y);
    const Camera* camera = Camera::main();
    const glm::vec4 background = camera != nullptr ? camera->backgroundColor : glm::vec4(0.1f, 0.1f, 0.12f, 1.0f);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    if (camera != nullptr) {
        glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        DrawWorld(scene, looks, seconds, viewProjection);
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawWorldTexts(scene, texts, pixels);
    DrawInterface(scene, looks, texts, pixels);
    glBindVertexArray(0);
}

}  // namespace platform::desktop
