/*
 * Compiles the programs for full-screen drawing from shader files and hands out the variant that
 * fits a material's pass and enabled keywords. Build reads the files, compiles the plain program
 * and each material shader's passes without keywords, so that a broken file shows up at the start.
 * Variant turns a material's keywords into a bit mask, and BuildVariant compiles that combination
 * on first use and then serves it from variants_. Failed combinations are kept in failed_, and
 * Release empties everything, so Build can run again on a new context.
 */
#include "platform/desktop/GlBlitPrograms.h"

#include "platform/desktop/GlApi.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/desktop/GlShaderBuild.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace platform::desktop {
namespace {

constexpr std::string_view VertexFile = "fullscreen.vert";
constexpr std::string_view PlainFile = "blit.frag";
// The material shaders: a material whose shader is named so is drawn with the file.
constexpr std::array<std::string_view, 2> MaterialShaders = {"postprocess", "tuning"};

// GLSL wants #version before anything else, so the header always comes first and the defines after
// it. ES fragment shaders have no default precision for floats, hence the extra line there.
constexpr std::string_view CoreHeader = "#version 330 core\n";
constexpr std::string_view EsHeader = "#version 300 es\nprecision mediump float;\n";

// Only a failed open or a read error counts as failure; an empty file succeeds with empty text.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return !in.bad();
}

// The words after "// <key>:" on a line of `body`.
std::vector<std::string> Declared(const std::string& body, std::string_view key) {
    // Only the first such line counts. "// keywords: A B" gives {"A", "B"}; without the line the
    // result is empty. On a last line without a line break, `end` is npos and substr simply stops
    // at the end of the text.
    const std::string marker = "// " + std::string(key) + ":";
    const std::size_t at = body.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t end = body.find('\n', at);
    std::istringstream words(body.substr(at + marker.size(), end - at - marker.size()));
    std::vector<std::string> found;
    for (std::string word; words >> word;) found.push_back(word);
    return found;
}


// Packs the three numbers side by side: shader 1, pass 2 and mask 5 give 0x10200000005. The pass
// has 8 bits, so it must stay below 256 or it would run into the shader's index.
std::uint64_t Key(std::size_t shader, int pass, std::uint32_t mask) {
    return (static_cast<std::uint64_t>(shader) << 40) | (static_cast<std::uint64_t>(pass) << 32) | mask;
}

}  // namespace

std::vector<std::string> GlBlitPrograms::FileNames() {
    std::vector<std::string> names = {std::string(VertexFile), std::string(PlainFile)};
    for (const std::string_view shader : MaterialShaders) names.push_back(std::string(shader) + ".frag");
    return names;
}

// The vertex source gets its header here, but the fragment source must arrive with its own, since
// a variant's defines belong between header and body. Returns 0 on failure, with the reason in the
// log.
unsigned GlBlitPrograms::Link(const std::string& fragmentSource, const std::string& what) {
    std::string log;
    const unsigned vertex = CompileShader(GL_VERTEX_SHADER, header_ + vertexSource_, log);
    if (vertex == 0) {
        Log::Warning("[GlBlitPrograms] " + std::string(VertexFile) + " does not compile: " + log);
        return 0;
    }
    const unsigned fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        Log::Warning("[GlBlitPrograms] " + what + " does not compile: " + log);
        glDeleteShader(vertex);
        return 0;
    }
    const unsigned program = LinkProgram(vertex, fragment, log);
    if (program == 0) Log::Warning("[GlBlitPrograms] " + what + " does not link: " + log);
    return program;
}

GlBlitPrograms::Program GlBlitPrograms::MakeProgram(unsigned id) const {
    Program program;
    program.id = id;
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        Uniform uniform;
        uniform.name = name;
        uniform.location = glGetUniformLocation(id, name);
        uniform.type = type;
        uniform.property = platform::Shader::PropertyToID(uniform.name);
        // A uniform without a location cannot be set by glUniform calls, so it is left out.
        if (uniform.location >= 0) program.uniforms.push_back(std::move(uniform));
    }
    return program;
}

bool GlBlitPrograms::Build(const std::filesystem::path& folder, bool es) {
    // Programs of an earlier Build go first, so a second call starts from nothing.
    Release();
    error_.clear();
    header_ = std::string(es ? EsHeader : CoreHeader);
    const auto read = [&](std::string_view file, std::string& text) {
        if (ReadText(folder / file, text)) return true;
        error_ = "the shader file '" + (folder / file).string() +
                 (std::filesystem::exists(folder / file) ? "' cannot be read" : "' is missing");
        return false;
    };
    std::string plainBody;
    if (!read(VertexFile, vertexSource_) || !read(PlainFile, plainBody)) return false;
    const unsigned plain = Link(header_ + plainBody, std::string(PlainFile));
    if (plain == 0) {
        error_ = "the shader file '" + (folder / PlainFile).string() + "' does not build on this OpenGL";
        return false;
    }
    plain_ = MakeProgram(plain);
    for (const std::string_view name : MaterialShaders) {
        Shader shader;
        shader.name = std::string(name);
        const std::string file = shader.name + ".frag";
        if (!read(file, shader.body)) {
            Release();
            return false;
        }
        shader.keywords = Declared(shader.body, "keywords");
        const std::vector<std::string> passes = Declared(shader.body, "passes");
        // Without a "passes" line there is one pass, and a zero or unreadable count is raised to 1
        // as well.
        shader.passes = passes.empty() ? 1 : std::max(1, std::atoi(passes.front().c_str()));
        // The shader must be in shaders_ before its variants are built, because BuildVariant
        // derives the index from its address.
        shaders_.push_back(std::move(shader));
        for (int pass = 0; pass < shaders_.back().passes; ++pass) {
            if (BuildVariant(shaders_.back(), pass, 0) == nullptr) {
                error_ = "the shader file '" + (folder / file).string() + "' does not build on this OpenGL";
                Release();
                return false;
            }
        }
    }
    return true;
}

void GlBlitPrograms::Release() {
    if (plain_.id != 0) glDeleteProgram(plain_.id);
    plain_ = {};
    for (auto& [key, program] : variants_) glDeleteProgram(program.id);
    variants_.clear();
    failed_.clear();
    shaders_.clear();
}

// `shader` must be an element of shaders_, not a copy: its distance from the start of the vector
// is the index in the key. The returned pointer is good until Release at the latest.
const GlBlitPrograms::Program* GlBlitPrograms::BuildVariant(const Shader& shader, int pass, std::uint32_t mask) {
    const std::size_t index = static_cast<std::size_t>(&shader - shaders_.data());
    const std::uint64_t key = Key(index, pass, mask);
    if (const auto found = variants_.find(key); found != variants_.end()) return &found->second;
    // A variant that failed once is not tried again until Release, so a broken one does not
    // compile and log anew on each request.
    if (failed_.count(key) != 0) return nullptr;
    std::string defines = "#define PASS " + std::to_string(pass) + "\n";
    std::string what = shader.name + ".frag pass " + std::to_string(pass);
    for (std::size_t k = 0; k < shader.keywords.size(); ++k) {
        if ((mask & (1u << k)) == 0) continue;
        defines += "#define " + shader.keywords[k] + " 1\n";
        what += " " + shader.keywords[k];
    }
    const unsigned id = Link(header_ + defines + shader.body, what);
    if (id == 0) {
        failed_[key] = true;
        return nullptr;
    }
    return &variants_.emplace(key, MakeProgram(id)).first->second;
}

// Returns null for a shader name that was not loaded, for a pass beyond the declared ones and for
// a variant that does not build. A negative pass means pass 0.
const GlBlitPrograms::Program* GlBlitPrograms::Variant(const Material& material, int pass) {
    for (const Shader& shader : shaders_) {
        if (shader.name != material.shader()) continue;
        const int p = pass < 0 ? 0 : pass;
        if (p >= shader.passes) return nullptr;
        std::uint32_t mask = 0;
        // Only the final pass reads the keywords; the others have one variant.
        if (p == 0) {
            for (std::size_t k = 0; k < shader.keywords.size() && k < 32; ++k) {
                // Bits follow the order of the "keywords" line: with A, B and C declared and A and
                // C enabled, the mask is 1 + 4 = 5.
                if (material.IsKeywordEnabled(shader.keywords[k])) mask |= 1u << k;
            }
        }
        return BuildVariant(shader, p, mask);
    }
    return nullptr;
}

bool GlBlitPrograms::BuildEveryKeywordOnce() {
    bool ok = true;
    for (const Shader& shader : shaders_) {
        // Shifting a 32-bit value by 32 is undefined, so a full set is written as ~0u. Three
        // keywords give 7, and the loop then adds the masks 1, 2 and 4.
        const std::uint32_t all = shader.keywords.size() >= 32 ? ~0u : (1u << shader.keywords.size()) - 1u;
        // `&=` does not stop at the first failure, so every broken variant gets its own line in
        // the log.
        ok &= BuildVariant(shader, 0, all) != nullptr;
        for (std::size_t k = 0; k < shader.keywords.size(); ++k) ok &= BuildVariant(shader, 0, 1u << k) != nullptr;
    }
    return ok;
}

}  // namespace platform::desktop
