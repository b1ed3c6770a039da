// The web build's number and currency texts (the compiled-in table, its own
// C++ library's float conversions) against the native build's (ICU): the
// same program, storerun_culture_texts, built both ways, must print the same
// lines. Skipped, saying so, when the web build is absent.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace {

TEST(WebCultureTexts, TheWebBuildWritesIcusTextsInEveryCulture) {
    if (std::string(STORERUN_NODE).empty()) GTEST_SKIP() << "no node on this machine: the web texts are not compared";
    if (!std::filesystem::exists(STORERUN_WEB_CULTURE_TEXTS)) {
        GTEST_SKIP() << "no web build at " << STORERUN_WEB_CULTURE_TEXTS
                     << ": run scripts/install-web-deps.sh, cmake --preset web and cmake --build --preset web";
    }
    const testsupport::GameOutcome nativeRun = testsupport::RunCommand(STORERUN_CULTURE_TEXTS);
    const testsupport::GameOutcome webRun =
        testsupport::RunCommand(std::string(STORERUN_NODE) + " " + STORERUN_WEB_CULTURE_TEXTS);
    const std::string& native = nativeRun.out;
    const std::string& web = webRun.out;
    ASSERT_EQ(nativeRun.code, 0) << native;
    ASSERT_EQ(webRun.code, 0) << web;
    std::istringstream a(native), b(web);
    std::string culture, lineA, lineB;
    int lines = 0;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) break;
        if (moreA && !lineA.starts_with(" ")) culture = lineA;
        ASSERT_TRUE(moreA && moreB && lineA == lineB)
            << "after " << culture << "\n  native: " << (moreA ? lineA : "(end)") << "\n  web:    " << (moreB ? lineB : "(end)");
        ++lines;
    }
    EXPECT_GT(lines, 15000);
}

}  // namespace
