#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/resources/Resources.h"

namespace testsupport {

// A resources root of the running test's own in the temporary folder, with
// the asset cache emptied on the way in and out; the previous root comes
// back at the end. UseProjectResources() points at the game's own data
// instead, for tests of the authored files.
class TempResources {
public:
    TempResources() : previous_(platform::Resources::Root()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : unique) {
            if (c == '/') c = '_';
        }
        root_ = std::filesystem::temp_directory_path() /
                ("storerun-" + std::to_string(::getpid()) + "-" + unique);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(root_);
    }
    ~TempResources() {
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes `text` to `relative` under the temporary root.
    void Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Reads from the game's own resources folder (the one the build was
    // configured with) until the end of the test.
    void UseProjectResources() const {
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(STORERUN_RESOURCES_DIR);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace testsupport
