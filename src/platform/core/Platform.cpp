#include "platform/core/Platform.h"

#include <string>

#include "platform/core/PlatformCalls.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
std::shared_ptr<UrlBackend>& backend() {
    static std::shared_ptr<UrlBackend> installed;
    return installed;
}
}  // namespace

void Platform::OpenURL(std::string_view url) {
    AnnouncePlatformCall("OpenURL", {{"url", std::string(url)}});
    if (url.empty()) {
        // Usually an address left blank in a design asset; opening "" would
        // start the browser on nothing.
        Log::Warning("[Platform] OpenURL was given an empty address; nothing is opened");
        return;
    }
    // Held by a copy, so a back end that replaces itself while opening lives
    // to the end of its own call.
    if (std::shared_ptr<UrlBackend> opener = backend()) opener->Open(url);
}

void Platform::SetUrlBackend(std::shared_ptr<UrlBackend> opener) { backend() = std::move(opener); }

UrlBackend* Platform::urlBackend() { return backend().get(); }

}  // namespace platform
