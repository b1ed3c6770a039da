/*
 * Sends a message first to stderr if echo is on for its level, then, for warnings and errors, to
 * AnnouncePlatformCall, and last to the registered listeners. Info, Warning and Error only pick
 * the level for Write.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {
struct LogState {
    bool echoWarnings = true;
    bool echoInfo = false;
    int nextToken = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};
LogState& logState() {
    static LogState s;
    return s;
}
}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = logState();
    // Errors share the warnings switch, so SetEcho(false, true) prints infos but no errors.
    const bool echo = level == LogLevel::Info ? s.echoInfo : s.echoWarnings;
    // The text need not end in a zero byte, so its length is passed along; the level names are
    // literals and do end in one.
    if (echo) std::fprintf(stderr, "%s: %.*s\n", LevelName(level).data(), static_cast<int>(text.size()), text.data());
    if (level != LogLevel::Info) {
        AnnouncePlatformCall("Log", {{"level", LevelName(level)}, {"text", text}});
    }
    // A copy: a listener may remove itself.
    const auto listeners = s.listeners;
    // A listener removed during this loop is still called for this message, and one added waits
    // for the next.
    for (const auto& [token, listener] : listeners) listener(level, text);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEcho(bool warnings, bool info) {
    logState().echoWarnings = warnings;
    logState().echoInfo = info;
}

int Log::AddListener(Listener listener) {
    LogState& s = logState();
    // Tokens count up from 1 and are not handed out again after a removal, so an old token cannot
    // remove a newer listener.
    const int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) {
    auto& listeners = logState().listeners;
    std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace platform
