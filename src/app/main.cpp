// The game's entry point: the headless runner for tests and tools, the
// desktop window for people (or the headless demo where no display is).
// The window lives in a module of its own (app/window/WindowEntry.h).

#include <dlfcn.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "app/window/WindowEntry.h"

namespace {

using namespace sr::app;

// When main() began, for the start-up figure.
std::chrono::steady_clock::time_point ProcessStart() {
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// Runs in the window through the window module beside the executable; -1
// when there is no display, no module or no window (nothing has run then).
int RunWindow(const RunnerOptions& options, const std::vector<ScriptCommand>& commands) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path module = (error ? std::filesystem::path(".") : self.parent_path()) / WindowModuleFile;
    // The module stays loaded until the process ends: its libraries keep
    // threads and exit handlers of their own.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::cerr << "storerun: the window cannot be shown: " << dlerror() << "\n";
        return -1;
    }
    const auto run = reinterpret_cast<RunWindowFunction>(dlsym(handle, RunWindowSymbol));
    if (run == nullptr) {
        std::cerr << "storerun: the window cannot be shown: " << module.string() << " has no " << RunWindowSymbol
                  << "\n";
        return -1;
    }
    return run(WindowRunRequest{options, commands, ProcessStart()});
}

}  // namespace

int main(int argc, char** argv) {
    ProcessStart();
#ifdef __GLIBC__
    // The heap grows by 16 MB at a time instead of a little past each
    // request: building scene 0 took twenty-odd breaks of the heap (each a
    // system call and a new mapping to fault in); pages never touched cost
    // nothing.
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    // A write past the file-size limit (`ulimit -f`) fails like one to a full
    // disk, which the store reports and retries, instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (line.exitNow) return *line.exitNow;
    RunnerOptions& options = line.options;
    std::vector<ScriptCommand>& commands = line.commands;

    if (!Runner::WantsRun(options)) return PrintStore(options, std::cout);

    if (!options.headless) {
        const int code = RunWindow(options, commands);
        if (code >= 0) return code;
    }

    if (!options.headless) {
        // No display to open a window on (a CI machine, a remote shell): show
        // the game headless and print what happens instead.
        std::cout << "Store Run: no display to open a window on; running a headless demo.\n";
        options.headless = true;
        // Without a script, the autoplayer plays the first level while every
        // moment of it is printed.
        std::filesystem::path demoFolder;
        if (!options.scriptPath && !options.bot) {
            options.bot = true;
            options.levels = 1;
            // The autoplayer's progress is not the player's: it plays on a
            // store of its own unless told otherwise, removed afterwards.
            if (!options.prefsDir) {
                std::error_code error;
                std::string folder = (std::filesystem::temp_directory_path(error) / "storerun-demo-XXXXXX").string();
                if (!error && mkdtemp(folder.data()) != nullptr) {
                    options.prefsDir = folder;
                    demoFolder = folder;
                }
            }
        }
        int code;
        {
            // Gone before the folder is: the store is closed by then.
            Runner runner(options, std::move(commands), std::cout, std::cerr);
            runner.ShowProgress(std::cout);
            code = runner.Run();
        }
        if (!demoFolder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(demoFolder, error);
            if (error) {
                std::cerr << "storerun: the demo's store " << demoFolder.string() << " could not be removed ("
                          << error.message() << ")\n";
            }
        }
        return code;
    }

    int code;
    {
        Runner runner(options, std::move(commands), std::cout, std::cerr);
        code = runner.Run();
    }
    if (options.printPrefs) PrintStore(options, std::cout);
    return code;
}
