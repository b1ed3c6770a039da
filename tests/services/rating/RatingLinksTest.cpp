/*
 * Checks the texts RatingLinks builds: form encoding, the feedback mail and the store page of a
 * platform. Full strings are compared, since a single wrong escape would change what the mail or
 * the store receives.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/rating/RatingLinks.h"

namespace sr {
namespace {

TEST(RatingLinksTest, FormEncodingKeepsTheSafeCharactersAndEscapesEveryOtherByte) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"Store Run", "Store+Run"},
        {"a-b_c.d*e", "a-b_c.d*e"},
        {"1+1=2 & more?", "1%2B1%3D2+%26+more%3F"},
        {"Café", "Caf%C3%A9"},
        {"100%", "100%25"},
        {"~/!", "%7E%2F%21"},
    };
    // A space becomes a plus, so a real plus has to be escaped as %2B. Escaping goes by byte: the
    // "é" is two bytes in UTF-8 and gives %C3%A9.
    for (const Case& c : cases) EXPECT_EQ(RatingLinks::FormEncode(c.text), c.encoded) << c.text;
}

TEST(RatingLinksTest, TheFeedbackMailWritesSpacesAsPercentTwentyAndKeepsAPlusOfTheNameAPlus) {
    EXPECT_EQ(RatingLinks::SupportMail("support@storerun.example", "Store Run"),
              "mailto:support@storerun.example?subject=Store%20Run%20Feedback&body=Send%20us%20some%20feedback.");
    // Mail links do not read a plus as a space, so spaces are written %20 while the plus of the
    // name stays %2B.
    EXPECT_EQ(RatingLinks::SupportMail("a@b.c", "Run+ Plus"),
              "mailto:a@b.c?subject=Run%2B%20Plus%20Feedback&body=Send%20us%20some%20feedback.");
    // No address: the mail still opens, with the fields the player fills in.
    EXPECT_EQ(RatingLinks::SupportMail("", "X"), "mailto:?subject=X%20Feedback&body=Send%20us%20some%20feedback.");
}

TEST(RatingLinksTest, TheStorePageIsTheStoreOfThePlatformAndTheWebPageElsewhere) {
    using platform::RuntimePlatform;
    // All calls get the same ids and page; only the platform decides which is used.
    EXPECT_EQ(RatingLinks::StorePage(RuntimePlatform::Android, "com.storerun.game", "123", "https://w/"),
              "market://details?id=com.storerun.game");
    EXPECT_EQ(RatingLinks::StorePage(RuntimePlatform::IPhone, "com.storerun.game", "123", "https://w/"),
              "itms-apps://apps.apple.com/app/id123");
    EXPECT_EQ(RatingLinks::StorePage(RuntimePlatform::Desktop, "com.storerun.game", "123", "https://w/"),
              "https://w/");
}

}  // namespace
}  // namespace sr
