#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/Script.h"

namespace sr::app {

// The command line, read and checked before anything runs: the options and
// the script's commands, or the code to exit with at once (after --help, or
// after a refusal, which is already written to `err`).
struct CommandLine {
    RunnerOptions options;
    std::vector<ScriptCommand> commands;
    std::optional<int> exitNow;
};

// Every entry point of the game starts here, so each refuses alike.
CommandLine ReadCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The store's folder the options name: --prefs, else the per-user one.
std::filesystem::path PrefsFolderOf(const RunnerOptions& options);

// Prints the store as --print-prefs shows it, reading only (no folder, file
// or moved-aside copy comes of printing); ExitStepFailed when it cannot be
// read, ExitDone otherwise.
int PrintStore(const RunnerOptions& options, std::ostream& out);

}  // namespace sr::app
