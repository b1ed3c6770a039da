/*
 * Builds the mail and store links as plain strings from its arguments and opens nothing itself.
 * Mail texts go through FormEncode and then PlusAsPercent, in that order, while the address, the
 * store ids and the web page are joined in as given.
 */
#include "services/rating/RatingLinks.h"

namespace sr {

namespace {

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '*';
}

// Needs text that is already encoded, where a plus can only stand for a space. "a+b c" arrives as
// "a%2Bb+c" and leaves as "a%2Bb%20c".
std::string PlusAsPercent(std::string encoded) {
    std::string out;
    out.reserve(encoded.size() + 8);
    for (const char c : encoded) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string RatingLinks::FormEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Plain char may be signed, so a UTF-8 byte such as 0xC3 could turn negative and index
        // outside Hex. As unsigned it splits into 12 and 3, giving "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (KeptAsIs(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

std::string RatingLinks::SupportMail(std::string_view address, std::string_view productName) {
    const std::string subject = PlusAsPercent(FormEncode(std::string(productName) + " Feedback"));
    const std::string body = PlusAsPercent(FormEncode("Send us some feedback."));
    return "mailto:" + std::string(address) + "?subject=" + subject + "&body=" + body;
}

std::string RatingLinks::StorePage(platform::RuntimePlatform platform, std::string_view androidId,
                                   std::string_view iosId, std::string_view webPage) {
    switch (platform) {
        case platform::RuntimePlatform::Android: return "market://details?id=" + std::string(androidId);
        case platform::RuntimePlatform::IPhone: return "itms-apps://apps.apple.com/app/id" + std::string(iosId);
        case platform::RuntimePlatform::Desktop: break;
    }
    return std::string(webPage);
}

}  // namespace sr
