#pragma once

#include <string>
#include <string_view>

#include "platform/core/Device.h"

namespace sr {

// The addresses the rating prompt opens: the feedback mail and the game's
// page in the store of the platform it runs on.
class RatingLinks {
public:
    RatingLinks() = delete;

    // `text` encoded as a form field value: letters, digits and "-_.*" stay,
    // a space becomes "+", every other byte (UTF-8) "%XX" in upper-case hex.
    static std::string FormEncode(std::string_view text);

    // mailto:<address>?subject=<product> Feedback&body=Send us some feedback.
    // with both texts form-encoded and then every "+" written "%20", so
    // mail programs that take "+" literally show spaces. A "+" in the texts
    // themselves is "%2B" by then and stays one.
    static std::string SupportMail(std::string_view address, std::string_view productName);

    // The store's page of the game: on Android the store's details scheme
    // with `androidId` as its id, on iOS the App Store's app page for the
    // numeric `iosId`, elsewhere the game's own web page `webPage`.
    static std::string StorePage(platform::RuntimePlatform platform, std::string_view androidId,
                                 std::string_view iosId, std::string_view webPage);
};

}  // namespace sr
