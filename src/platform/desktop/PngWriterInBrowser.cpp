// The PNG writer in the browser build: libpng is not linked there (a page's
// pictures are taken by the browser), so nothing is written. The desktop's
// is PngWriter.cpp.

#include "platform/desktop/PngWriter.h"

namespace platform::desktop {

bool PngWriter::Write(const std::filesystem::path&, int, int, const std::vector<std::uint8_t>&) { return false; }

}  // namespace platform::desktop
