/*
 * Turns the argument list into options and script commands, or into an exit code set in exitNow.
 * The checks go in order from option syntax through help and the resources folder to the script's
 * text, and the first that ends the matter returns at once, so one message is written at most.
 * PrintStore is a separate path that opens the store for reading, prints it and closes it.
 */
#include "app/CommandLine.h"

#include <utility>

#include "app/Runner.h"
#include "app/TraceWriter.h"
#include "platform/prefs/DefaultPrefsFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr::app {

CommandLine ReadCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    OptionsResult parsed = ParseRunnerOptions(args);
    if (!parsed.error.empty()) {
        err << "storerun: " << parsed.error << "\n" << RunnerUsage();
        line.exitNow = ExitRefused;
        return line;
    }
    // Moved out before the later checks, so a help result or a later refusal still carries the
    // options, while a parse error leaves them at their defaults.
    line.options = std::move(parsed.options);
    const RunnerOptions& options = line.options;
    if (options.help) {
        out << RunnerHelp();
        line.exitNow = ExitDone;
        return line;
    }
    if (options.resourcesDir && !std::filesystem::is_directory(*options.resourcesDir)) {
        err << "storerun: option --resources: '" << *options.resourcesDir << "' is not a folder\n";
        line.exitNow = ExitRefused;
        return line;
    }
    if (options.scriptPath) {
        std::string text;
        if (const std::string why = ReadScriptFile(*options.scriptPath, text); !why.empty()) {
            err << "storerun: option --script: " << EscapeBytes(why) << "\n";
            line.exitNow = ExitRefused;
            return line;
        }
        ScriptResult script = ParseScript(text);
        if (!script.error.empty()) {
            err << "storerun: script " << EscapeBytes(*options.scriptPath) << " " << script.error << "\n";
            line.exitNow = ExitRefused;
            return line;
        }
        line.commands = std::move(script.commands);
    }
    return line;
}

std::filesystem::path PrefsFolderOf(const RunnerOptions& options) {
    return options.prefsDir ? std::filesystem::path(*options.prefsDir) : platform::DefaultPrefsFolder();
}

int PrintStore(const RunnerOptions& options, std::ostream& out) {
    platform::PreferenceStore::OpenForReading(PrefsFolderOf(options));
    // Read before Close, while the status still describes this opening.
    const bool unreadable = platform::PreferenceStore::Status() == platform::PreferenceStore::OpenStatus::Unreadable;
    PrintPrefs(out);
    platform::PreferenceStore::Close();
    return unreadable ? ExitStepFailed : ExitDone;
}

}  // namespace sr::app
