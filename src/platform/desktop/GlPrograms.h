#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::desktop {

// The window's GL programs, built from the shader files in the resources'
// Shaders folder: `<program>.vert` and `<program>.frag` for the world (lit,
// instanced solids), the stripes (progress displays), the interface
// (instanced sprites), the texts and the run-time images. The bodies use only what GLSL 3.30 core
// and GLSL ES 3.00 share; Build puts the version line in front. Uniform
// locations are looked up once, at link; -1 means the program has no such
// uniform (GL ignores a -1 location). Main thread, with a current GL context.
class GlPrograms {
public:
    struct World {
        unsigned id = 0;
        int viewProj = -1, sun = -1, light = -1;
        // What the drawn shape is: 0 a plain lit solid, 1 the floor's tiles, 2 a soft blob shadow.
        int surface = -1;
    };
    struct Stripes {
        unsigned id = 0;
        int viewProj = -1, model = -1, color = -1, stripes = -1, time = -1;
    };
    struct Ui {
        unsigned id = 0;
        int screen = -1;
    };
    struct Text {
        unsigned id = 0;
        int texture = -1, rect = -1, screen = -1, color = -1;
    };

    struct Image {
        unsigned id = 0;
        int texture = -1, rect = -1, screen = -1, color = -1, uv = -1;
    };

    GlPrograms() = default;
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // Reads the shader files in `folder`, compiles them as GLSL 3.30 core
    // (or GLSL ES 3.00 when `es`), links the programs and looks their uniforms
    // up. Stops at the first file that is missing, unreadable or does not
    // build: false, nothing kept, and error() names the file (a compiler's or
    // linker's log goes to the log as a warning).
    bool Build(const std::filesystem::path& folder, bool es);
    // Deletes the programs; safe to call twice or after a failed Build.
    void Release();

    // The programs of the last successful Build (ids 0 before one).
    const World& world() const { return world_; }
    const Stripes& stripes() const { return stripes_; }
    const Ui& ui() const { return ui_; }
    const Text& text() const { return text_; }
    const Image& image() const { return image_; }
    // Why the last Build failed; empty after a successful one.
    const std::string& error() const { return error_; }

    // The file names the window reads from its Shaders folder: those Build
    // reads, in its order, then the full-screen programs' (GlBlitPrograms).
    static std::vector<std::string> FileNames();

private:
    unsigned BuildProgram(const std::filesystem::path& folder, const std::string& name, const std::string& header);
    unsigned CompileFile(const std::filesystem::path& file, unsigned kind, const std::string& header);
    void LookUpUniforms();

    World world_;
    Stripes stripes_;
    Ui ui_;
    Text text_;
    Image image_;
    std::string error_;
};

}  // namespace platform::desktop
