// The WebAssembly build's entry point under Node: the headless runner only,
// with the native runner's options, exit codes and outputs. Files are the
// machine's own (Node's file system), so --script, --trace and --prefs take
// the same paths as natively.

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

using namespace sr::app;

int main(int argc, char** argv) {
    CommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (line.exitNow) return *line.exitNow;
    const RunnerOptions& options = line.options;

    if (!Runner::WantsRun(options)) return PrintStore(options, std::cout);
    if (!options.headless) {
        std::cerr << "storerun: this build has no window; run it with --headless\n";
        return ExitRefused;
    }

    int code;
    {
        Runner runner(options, std::move(line.commands), std::cout, std::cerr);
        code = runner.Run();
    }
    if (options.printPrefs) PrintStore(options, std::cout);
    return code;
}
