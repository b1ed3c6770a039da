// The web build's number and currency texts (the compiled-in table, its own
// C++ library's float conversions) against the native build's (ICU): the
// same program, storerun_culture_texts, built both ways, must print the same
// lines. Skipped, saying so, when the web build is absent.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

std::string Output(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(WebCultureTexts, TheWebBuildWritesIcusTextsInEveryCulture) {
    if (std::string(STORERUN_NODE).empty()) GTEST_SKIP() << "no node on this machine: the web texts are not compared";
    if (!std::filesystem::exists(STORERUN_WEB_CULTURE_TEXTS)) {
        GTEST_SKIP() << "no web build at " << STORERUN_WEB_CULTURE_TEXTS
                     << ": run scripts/install-web-deps.sh, cmake --preset web and cmake --build --preset web";
    }
    int nativeCode = -1, webCode = -1;
    const std::string native = Output(STORERUN_CULTURE_TEXTS, nativeCode);
    const std::string web = Output(std::string(STORERUN_NODE) + " " + STORERUN_WEB_CULTURE_TEXTS, webCode);
    ASSERT_EQ(nativeCode, 0) << native;
    ASSERT_EQ(webCode, 0) << web;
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
