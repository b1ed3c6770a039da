#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class Material;
}

namespace platform::desktop {

// The full-screen programs of the render pipeline's blits: the plain copy
// (blit.frag, which also lays the volumes' tint over the picture) and the
// variants of material shaders (postprocess.frag). A material shader's file
// names its keywords on a line "// keywords: A B C" and its number of passes
// on "// passes: N"; a variant is the file built with "#define PASS p" and a
// "#define" for each of its keywords the material has on. Variants are built
// the first time they are drawn and kept. Every uniform of a program is
// looked up once, at link, by name: blits fill those named after shader
// properties (a leading '_') from the material, else from the global
// properties. Main thread, with a current GL context.
class GlBlitPrograms {
public:
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
        int property = -1;  // Shader::PropertyToID(name)
    };
    struct Program {
        unsigned id = 0;
        std::vector<Uniform> uniforms;
    };

    GlBlitPrograms() = default;
    GlBlitPrograms(const GlBlitPrograms&) = delete;
    GlBlitPrograms& operator=(const GlBlitPrograms&) = delete;

    // Reads the files and builds the plain copy and the material shaders'
    // variants without keywords (so a broken file is found at once). False
    // with error() naming the file when one is missing or does not build.
    bool Build(const std::filesystem::path& folder, bool es);
    void Release();
    const std::string& error() const { return error_; }

    const Program& plain() const { return plain_; }
    // The variant of `material`'s shader for `pass` (-1: the first) and its
    // keywords; null for a shader without a file, a pass it lacks, or a variant
    // that does not build (said once in the log).
    const Program* Variant(const Material& material, int pass);
    // Builds every pass with no keyword, each keyword alone, and all at once; for tests.
    bool BuildEveryKeywordOnce();
    // Variants built so far.
    int variantsBuilt() const { return static_cast<int>(variants_.size()); }

    // The file names Build reads, in order.
    static std::vector<std::string> FileNames();

private:
    struct Shader {
        std::string name;
        std::string body;
        std::vector<std::string> keywords;
        int passes = 1;
    };
    unsigned Link(const std::string& fragmentSource, const std::string& what);
    Program MakeProgram(unsigned id) const;
    const Program* BuildVariant(const Shader& shader, int pass, std::uint32_t mask);

    std::string header_;
    std::string vertexSource_;
    Program plain_;
    std::vector<Shader> shaders_;
    std::unordered_map<std::uint64_t, Program> variants_;
    std::unordered_map<std::uint64_t, bool> failed_;
    std::string error_;
};

}  // namespace platform::desktop
