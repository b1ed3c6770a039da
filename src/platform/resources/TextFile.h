#pragma once

#include <string>

namespace platform {

// One text file of the resources, as Resources::LoadAllText returns it.
struct TextFile {
    std::string name;  // file name without its extension
    std::string path;  // path under the resources root, '/'-separated
    std::string text;  // the whole content, as stored
};

}  // namespace platform
