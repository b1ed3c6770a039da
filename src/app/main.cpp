// The game's entry point: the headless runner for tests and tools, the
// desktop window for people.

#include <cstdlib>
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

int PrintOnly(const RunnerOptions& options) {
    const auto folder = options.prefsDir ? std::filesystem::path(*options.prefsDir) : platform::DefaultPrefsFolder();
    platform::PreferenceStore::Open(folder);
    PrintPrefs(std::cout);
    platform::PreferenceStore::Close();
    return ExitDone;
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
        std::cout << RunnerUsage();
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

    if (!Runner::WantsRun(options)) return PrintOnly(options);

    if (!options.headless) {
        // The desktop window is not part of this build yet: show the game
        // headless and print what happens instead.
        std::cout << "Store Run: no window in this build; running a headless demo.\n";
        options.headless = true;
        // Without a script, the autoplayer plays the first level while every
        // moment of it is printed.
        if (!options.scriptPath && !options.bot) {
            options.bot = true;
            options.levels = 1;
            // The autoplayer's progress is not the player's: it plays on a
            // store of its own unless told otherwise.
            if (!options.prefsDir) {
                std::string folder = (std::filesystem::temp_directory_path() / "storerun-demo-XXXXXX").string();
                if (mkdtemp(folder.data()) != nullptr) options.prefsDir = folder;
            }
        }
        Runner runner(options, std::move(commands), std::cout, std::cerr);
        runner.ShowProgress(std::cout);
        return runner.Run();
    }

    int code;
    {
        Runner runner(options, std::move(commands), std::cout, std::cerr);
        code = runner.Run();
    }
    if (options.printPrefs) {
        const auto folder =
            options.prefsDir ? std::filesystem::path(*options.prefsDir) : platform::DefaultPrefsFolder();
        platform::PreferenceStore::Open(folder);
        PrintPrefs(std::cout);
        platform::PreferenceStore::Close();
    }
    return code;
}
