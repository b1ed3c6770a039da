/*
 * Runs FittedTextSize with a made-up text measurer and checks the size it settles on, that the
 * text then fits its room, and that each size tried is smaller than the one before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/TextFit.h"

namespace platform::desktop {
namespace {

// A text of `characters` glyphs 0.6 em wide, wrapped at `wrap` pixels into
// lines 1.25 em high, as a pixel font sets it.
glm::ivec2 Taken(int characters, int wrap, int size) {
    const int glyph = size * 6 / 10;
    const int perLine = wrap > 0 ? std::max(1, wrap / glyph) : characters;
    // Rounded up: at size 80, 14 glyphs of 48 pixels wrapped at 600 go 12 to a line and need 2
    // lines, 200 pixels high.
    const int lines = (characters + perLine - 1) / perLine;
    return {std::min(characters, perLine) * glyph, lines * size * 5 / 4};
}

TEST(TextFit, ALabelShrinksUntilItFitsItsRectangleButNotBelowSixtyPercent) {
    struct Case {
        const char* what;
        int characters;
        int wrap;
        float room;
        int expected;
    };
    const Case cases[] = {
        {"fits as it is", 8, 600, 120.0f, 80},
        {"two lines where one fits at a smaller size", 14, 600, 110.0f, 64},
        {"far too long: stops at 60 %", 200, 600, 110.0f, 48},
        {"no wrapping and no room limit", 30, 0, 1000.0f, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> tried;
        const int size = FittedTextSize(80, c.wrap, c.room, [&](int s) {
            tried.push_back(s);
            return Taken(c.characters, c.wrap, s);
        });
        EXPECT_EQ(size, c.expected);
        // 48 is 60 % of 80, the floor, where the text may still overflow: 200 glyphs stand 600
        // pixels high there, in a room of 110.
        if (size > 48) {
            const glm::ivec2 taken = Taken(c.characters, c.wrap, size);
            EXPECT_LE(static_cast<float>(taken.y), c.room + 1.0f);
        }
        for (std::size_t i = 1; i < tried.size(); ++i) EXPECT_LT(tried[i], tried[i - 1]) << "steps down only";
    }
}

}  // namespace
}  // namespace platform::desktop
