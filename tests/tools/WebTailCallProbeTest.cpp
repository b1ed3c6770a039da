// The web builds' compiler and flags against a fault that no native test can
// show: values passed by value through calls in tail position, which clang 14
// overwrites when it makes those calls tail calls (tools/toolchain_probe;
// cmake/WebLibraries.cmake turns the optimizer's tail calls off). Run on the
// "web" preset's build and on the size-optimized build/web-small; each is
// skipped, saying so, when absent.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The probe's file in the web build whose runner is `runner`.
fs::path TailCallProbeBeside(const fs::path& runner) {
    return runner.parent_path() / "tools" / "toolchain_probe" / "storerun_tail_call_probe.js";
}

class WebTailCallProbe : public ::testing::TestWithParam<const char*> {};

TEST_P(WebTailCallProbe, ValuesPassedByValueArriveWhole) {
    if (std::string(STORERUN_NODE).empty()) GTEST_SKIP() << "no node on this machine: the web build is not probed";
    const fs::path probe = TailCallProbeBeside(GetParam());
    if (!fs::exists(probe)) GTEST_SKIP() << "no web build with the probe at " << probe << ": build the web tree first";

    const testsupport::GameOutcome run = testsupport::RunCommand(std::string(STORERUN_NODE) + " " + probe.string());
    const std::string& out = run.out;
    // The probe's four cases (a vec3 through one and two calls, a vec4, a
    // setter in a std::function) each report on a line of their own.
    std::istringstream lines(out);
    std::string line;
    int cases = 0;
    while (std::getline(lines, line)) {
        ++cases;
        EXPECT_TRUE(line.ends_with(": ok")) << line;
    }
    EXPECT_EQ(cases, 4) << out;
    EXPECT_EQ(run.code, 0) << out;
}

INSTANTIATE_TEST_SUITE_P(WebBuilds, WebTailCallProbe, ::testing::Values(STORERUN_WEB_RUNNER, STORERUN_WEB_SMALL_RUNNER),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Preset" : "SizeOptimized");
                         });

}  // namespace
