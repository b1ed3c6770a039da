/*
 * Turns pairs of shader files into five linked GL programs and remembers their uniform locations.
 * Build goes through the name table, compiles a vertex and a fragment body behind one common
 * header, links the pair and stores the id; the uniforms are looked up once all five ids are
 * there. A failure at any step deletes the programs made so far and leaves the reason in error_.
 * FileNames follows the same name table, so the list of files and the build stay in step.
 */
#include "platform/desktop/GlPrograms.h"

#include "platform/desktop/GlApi.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/desktop/GlBlitPrograms.h"
#include "platform/desktop/GlShaderBuild.h"
#include "platform/log/Log.h"

namespace platform::desktop {
namespace {

// Build order; each program is its name's .vert and .frag file.
constexpr std::array<std::string_view, 5> ProgramNames = {"world", "stripes", "ui", "text", "image"};

// GLSL wants the version directive before any other code, so the header leads the joined text and
// a shader file must not bring its own.
constexpr std::string_view CoreHeader = "#version 330 core\n";
// ES fragment shaders have no default float precision; mediump is what
// every ES 3.0 device offers.
constexpr std::string_view EsHeader = "#version 300 es\nprecision mediump float;\n";

// Gives `text` a new value on success alone, so a failed read leaves it as it was. The error_code
// form of the check keeps a bad path from throwing, and an empty file counts as read.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad()) return false;
    text = whole.str();
    return true;
}

}  // namespace

std::vector<std::string> GlPrograms::FileNames() {
    std::vector<std::string> names;
    for (const std::string_view program : ProgramNames) {
        names.push_back(std::string(program) + ".vert");
        names.push_back(std::string(program) + ".frag");
    }
    for (const std::string& blit : GlBlitPrograms::FileNames()) names.push_back(blit);
    return names;
}

bool GlPrograms::Build(const std::filesystem::path& folder, bool es) {
    Release();
    error_.clear();
    const std::string header(es ? EsHeader : CoreHeader);
    // The order must match ProgramNames: the array's size is tied to the table, but nothing checks
    // that a name meets its own id.
    const std::array<unsigned*, ProgramNames.size()> ids = {&world_.id, &stripes_.id, &ui_.id, &text_.id, &image_.id};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        *ids[i] = BuildProgram(folder, std::string(ProgramNames[i]), header);
        // Release clears the ids and locations but not error_, so the message set by BuildProgram
        // or CompileFile survives for the caller.
        if (*ids[i] == 0) {
            Release();
            return false;
        }
    }
    LookUpUniforms();
    return true;
}

// Assigning fresh structs puts the ids back to 0 and the locations to -1, so a second call finds
// nothing to delete.
void GlPrograms::Release() {
    for (const unsigned id : {world_.id, stripes_.id, ui_.id, text_.id, image_.id}) {
        if (id != 0) glDeleteProgram(id);
    }
    world_ = {};
    stripes_ = {};
    ui_ = {};
    text_ = {};
    image_ = {};
}

// Returns 0 on failure, with error_ telling a missing file from an unreadable one and from one
// that does not compile. The compiler's own text goes to the log alone.
unsigned GlPrograms::CompileFile(const std::filesystem::path& file, unsigned kind, const std::string& header) {
    std::string body;
    if (!ReadText(file, body)) {
        std::error_code error;
        error_ = "the shader file '" + file.string() +
                 (std::filesystem::exists(file, error) ? "' cannot be read" : "' is missing");
        return 0;
    }
    std::string log;
    const unsigned shader = CompileShader(kind, header + body, log);
    if (shader == 0) {
        Log::Warning("[GlPrograms] " + file.string() + " does not compile: " + log);
        error_ = "the shader file '" + file.string() + "' does not build on this OpenGL";
    }
    return shader;
}

unsigned GlPrograms::BuildProgram(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& header) {
    const unsigned vertex = CompileFile(folder / (name + ".vert"), GL_VERTEX_SHADER, header);
    if (vertex == 0) return 0;
    const unsigned fragment = CompileFile(folder / (name + ".frag"), GL_FRAGMENT_SHADER, header);
    // LinkProgram is not reached on this path, so the vertex shader that did compile is deleted
    // here.
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    std::string log;
    const unsigned program = LinkProgram(vertex, fragment, log);
    if (program == 0) {
        Log::Warning("[GlPrograms] the " + name + " program does not link: " + log);
        error_ = "the shaders " + name + ".vert and " + name + ".frag in '" + folder.string() +
                 "' do not link on this OpenGL";
    }
    return program;
}

// Runs after the links, since a location belongs to one linked program: uColor is asked for
// separately in stripes, text and image, and the numbers may differ.
void GlPrograms::LookUpUniforms() {
    world_.viewProj = glGetUniformLocation(world_.id, "uViewProj");
    world_.sun = glGetUniformLocation(world_.id, "uSun");
    world_.light = glGetUniformLocation(world_.id, "uLight");
    world_.surface = glGetUniformLocation(world_.id, "uSurface");
    stripes_.viewProj = glGetUniformLocation(stripes_.id, "uViewProj");
    stripes_.model = glGetUniformLocation(stripes_.id, "uModel");
    stripes_.color = glGetUniformLocation(stripes_.id, "uColor");
    stripes_.stripes = glGetUniformLocation(stripes_.id, "uStripes");
    stripes_.time = glGetUniformLocation(stripes_.id, "uTime");
    ui_.screen = glGetUniformLocation(ui_.id, "uScreen");
    text_.texture = glGetUniformLocation(text_.id, "uTexture");
    text_.rect = glGetUniformLocation(text_.id, "uRect");
    text_.screen = glGetUniformLocation(text_.id, "uScreen");
    text_.color = glGetUniformLocation(text_.id, "uColor");
    image_.texture = glGetUniformLocation(image_.id, "uTexture");
    image_.rect = glGetUniformLocation(image_.id, "uRect");
    image_.screen = glGetUniformLocation(image_.id, "uScreen");
    image_.color = glGetUniformLocation(image_.id, "uColor");
    image_.uv = glGetUniformLocation(image_.id, "uUv");
}

}  // namespace platform::desktop
