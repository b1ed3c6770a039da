// The WebAssembly build's entry point under Node: the headless runner only,
// with the native runner's options, exit codes and outputs. Files are the
// machine's own (Node's file system), so --script, --trace and --prefs take
// the same paths as natively.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "app/TraceWriter.h"
#include "platform/prefs/DefaultPrefsFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using namespace sr::app;

bool ReadScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

std::filesystem::path PrefsFolder(const RunnerOptions& options) {
    return options.prefsDir ? std::filesystem::path(*options.prefsDir) : platform::DefaultPrefsFolder();
}

void PrintPrefsOf(const RunnerOptions& options) {
    platform::PreferenceStore::OpenForReading(PrefsFolder(options));
    PrintPrefs(std::cout);
    platform::PreferenceStore::Close();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    OptionsResult parsed = ParseRunnerOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "storerun: " << parsed.error << "\n" << RunnerUsage();
        return ExitRefused;
    }
    RunnerOptions options = std::move(parsed.options);
    if (options.help) {
        std::cout << RunnerHelp();
        return ExitDone;
    }
    if (options.resourcesDir && !std::filesystem::is_directory(*options.resourcesDir)) {
        std::cerr << "storerun: option --resources: '" << *options.resourcesDir << "' is not a folder\n";
        return ExitRefused;
    }

    std::vector<ScriptCommand> commands;
    if (options.scriptPath) {
        std::string text;
        if (!ReadScript(*options.scriptPath, text)) {
            std::cerr << "storerun: the script '" << *options.scriptPath << "' cannot be read\n";
            return ExitRefused;
        }
        ScriptResult script = ParseScript(text);
        if (!script.error.empty()) {
            std::cerr << "storerun: script " << *options.scriptPath << " " << script.error << "\n";
            return ExitRefused;
        }
        commands = std::move(script.commands);
    }

    if (!Runner::WantsRun(options)) {
        platform::PreferenceStore::OpenForReading(PrefsFolder(options));
        const bool unreadable =
            platform::PreferenceStore::Status() == platform::PreferenceStore::OpenStatus::Unreadable;
        PrintPrefs(std::cout);
        platform::PreferenceStore::Close();
        return unreadable ? ExitStepFailed : ExitDone;
    }
    if (!options.headless) {
        std::cerr << "storerun: this build has no window; run it with --headless\n";
        return ExitRefused;
    }

    int code;
    {
        Runner runner(options, std::move(commands), std::cout, std::cerr);
        code = runner.Run();
    }
    if (options.printPrefs) PrintPrefsOf(options);
    return code;
}
