/*
 * Turns the text of a runner script into a list of typed commands, or into one error that says
 * where and why it was refused. ReadScriptFile brings the bytes in; ParseScript cuts them into
 * lines, checks them for control bytes, drops comments and splits the rest into words. ParseLine
 * then finds the verb in kCommands, whose row gives the allowed argument count and the reader that
 * fills the command. A reader returns an empty string on success and a reason otherwise, to which
 * ParseScript adds the line number.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>
#include <string_view>

#include "app/RunnerOptions.h"
#include "foundation/events/Records.h"

namespace sr::app {
namespace {

using TokenList = std::vector<std::string>;

// The length of the well-formed UTF-8 sequence of two to four bytes at the
// start of `text`; 0 when there is none (a lone byte of 0x80 and above,
// an overlong form, a surrogate, past U+10FFFF, or cut short).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The first byte is read without a length check, so `text` must not be empty.
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // Only the second byte has a narrower range after some leads. After 0xe0 it starts at
        // 0xa0, since less would be an overlong form; after 0xed it ends at 0x9f, since more would
        // be a surrogate. So ED A0 80 (U+D800) gives 0.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Has to come before the bytes after the lead are read, or a sequence cut short would be read
    // past its end.
    if (text.size() < length) return 0;
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xbf) return 0;
    }
    return length;
}

// Extraction skips any run of spaces and tabs, so no token is empty and a blank line gives an
// empty list.
TokenList Tokens(const std::string& line) {
    TokenList tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Each reader fills `c` from a line's tokens, whose count the table has
// checked already, and returns the reason when a value is refused.
std::string ReadWait(const TokenList& t, ScriptCommand& c) {
    const auto s = ParseNumber(t[1]);
    if (!s || *s < 0) return "'" + t[1] + "' is not a non-negative number of seconds";
    // The limit itself is accepted. The figure in the message is written out by hand and has to
    // change together with MaxSimulatedSeconds.
    if (*s > MaxSimulatedSeconds) return "'" + t[1] + "' is more than the limit of 86400 seconds (a day)";
    c.number = *s;
    return {};
}

std::string ReadFrames(const TokenList& t, ScriptCommand& c) {
    const auto n = ParseInteger(t[1]);
    const auto written = ParseNumber(t[1]);
    // A count written as 1e12 is still a count, and told the limit it passes.
    const bool whole = written && *written >= 0 && *written == std::floor(*written);
    // Tested before the integer, so that 1e12 is told the limit rather than that it is no count.
    // 2.5 is not whole and falls through to the refusal below.
    if (whole && *written > static_cast<double>(MaxScriptFrames)) {
        return "'" + t[1] + "' is more than the limit of 100000000 frames";
    }
    if (!n || *n < 0) return "'" + t[1] + "' is not a frame count";
    c.number = static_cast<double>(*n);
    return {};
}

std::string ReadUntil(const TokenList& t, ScriptCommand& c) {
    if (!IsRecordTypeName(t[1])) return "'" + t[1] + "' is not a record type";
    c.name = t[1];
    c.number = 600;
    // The size includes the verb, so 3 means that the optional seconds were given; otherwise the
    // 600 set above stands. Unlike in `wait`, zero is refused here.
    if (t.size() == 3) {
        const auto s = ParseNumber(t[2]);
        if (!s || *s <= 0) return "'" + t[2] + "' is not a positive number of seconds";
        if (*s > MaxSimulatedSeconds) return "'" + t[2] + "' is more than the limit of 86400 seconds (a day)";
        c.number = *s;
    }
    return {};
}

// Serves both `tap` and `expect`. Any word is taken, so a misspelt element name passes parsing.
std::string ReadName(const TokenList& t, ScriptCommand& c) {
    c.name = t[1];
    return {};
}

std::string ReadStick(const TokenList& t, ScriptCommand& c) {
    const auto h = ParseNumber(t[1]);
    const auto v = ParseNumber(t[2]);
    if (!h || !v) return "the deflection must be two numbers";
    // Each axis is limited by itself, not the length of the pair: `stick 1 1` is accepted although
    // its length is about 1.41.
    if (*h < -1 || *h > 1 || *v < -1 || *v > 1) return "each deflection must lie in [-1, 1]";
    c.vector = {static_cast<float>(*h), static_cast<float>(*v)};
    return {};
}

std::string ReadKey(const TokenList& t, ScriptCommand& c) {
    if (!ScriptKey(t[1])) return "a key is one of back, a, d, w, s, c, t";
    // The word is stored, not the key, so whoever runs the command has to look it up with
    // ScriptKey again.
    c.name = t[1];
    return {};
}

std::string ReadToggle(const TokenList& t, ScriptCommand& c) {
    if (t[2] != "on" && t[2] != "off") return "a toggle is set 'on' or 'off'";
    c.name = t[1];
    c.flag = t[2] == "on";
    return {};
}

// The value is not held to any range here; only text that is no number is refused.
std::string ReadSlider(const TokenList& t, ScriptCommand& c) {
    const auto v = ParseNumber(t[2]);
    if (!v) return "'" + t[2] + "' is not a number";
    c.name = t[1];
    c.number = *v;
    return {};
}

std::string ReadFocus(const TokenList& t, ScriptCommand& c) {
    if (t[1] != "lost" && t[1] != "gained") return "focus is 'lost' or 'gained'";
    c.flag = t[1] == "gained";
    return {};
}

std::string ReadScreen(const TokenList& t, ScriptCommand& c) {
    const auto size = ParseSize(t[1]);
    if (!size) return "'" + t[1] + "' is not WIDTHxHEIGHT";
    c.vector = glm::vec2(*size);
    return {};
}

std::string ReadBot(const TokenList& t, ScriptCommand& c) {
    if (t[1] != "on" && t[1] != "off") return "bot is 'on' or 'off'";
    c.flag = t[1] == "on";
    return {};
}

// Gives commands without arguments a reader too, since ParseLine calls `read` without testing it
// for null.
std::string ReadNothing(const TokenList&, ScriptCommand&) {
    return {};
}

// One row of the command table. Both argument counts leave out the verb, and they are checked
// before `read` is called, so a reader may index the tokens up to minArguments without asking;
// anything beyond that it must test for itself.
struct CommandForm {
    std::string_view verb;
    std::string_view usage;  // quoted when the count of arguments is wrong
    std::size_t minArguments;
    std::size_t maxArguments;
    ScriptCommand::Kind kind;
    std::string (*read)(const TokenList& t, ScriptCommand& c);
};

using Kind = ScriptCommand::Kind;
constexpr CommandForm kCommands[] = {
    {"wait", "wait SECONDS", 1, 1, Kind::Wait, ReadWait},
    {"frames", "frames COUNT", 1, 1, Kind::Frames, ReadFrames},
    {"until", "until EVENT [SECONDS]", 1, 2, Kind::Until, ReadUntil},
    {"tap", "tap NAME", 1, 1, Kind::Tap, ReadName},
    {"stick", "stick H V", 2, 2, Kind::Stick, ReadStick},
    {"key", "key back|a|d|w|s|c|t", 1, 1, Kind::Key, ReadKey},
    {"toggle", "toggle NAME on|off", 2, 2, Kind::Toggle, ReadToggle},
    {"slider", "slider NAME VALUE", 2, 2, Kind::Slider, ReadSlider},
    {"focus", "focus lost|gained", 1, 1, Kind::Focus, ReadFocus},
    {"pause", "pause", 0, 0, Kind::Pause, ReadNothing},
    {"resume", "resume", 0, 0, Kind::Resume, ReadNothing},
    {"screen", "screen WxH", 1, 1, Kind::Screen, ReadScreen},
    {"bot", "bot on|off", 1, 1, Kind::Bot, ReadBot},
    {"start", "start", 0, 0, Kind::Start, ReadNothing},
    {"quit", "quit", 0, 0, Kind::Quit, ReadNothing},
    {"expect", "expect NAME", 1, 1, Kind::Expect, ReadName},
};

// Parses one line's tokens into `c`; returns the reason on failure.
std::string ParseLine(const TokenList& t, ScriptCommand& c) {
    for (const CommandForm& form : kCommands) {
        if (t[0] != form.verb) continue;
        // The caller passes at least one token, or this would wrap around. `until X 5` has three
        // tokens and so two arguments.
        const std::size_t arguments = t.size() - 1;
        if (arguments < form.minArguments || arguments > form.maxArguments) {
            return "expected '" + std::string(form.usage) + "'";
        }
        c.kind = form.kind;
        return form.read(t, c);
    }
    return "unknown command '" + t[0] + "'";
}

}  // namespace

// Words match exactly, so "A" gives none. The refusal in ReadKey and the usage text in kCommands
// list the same words and have to be kept in step with this table.
std::optional<platform::Key> ScriptKey(std::string_view name) {
    static constexpr std::pair<std::string_view, platform::Key> Keys[] = {
        {"back", platform::Key::Back}, {"a", platform::Key::A}, {"d", platform::Key::D}, {"w", platform::Key::W},
        {"s", platform::Key::S},       {"c", platform::Key::C}, {"t", platform::Key::T},
    };
    for (const auto& [word, key] : Keys) {
        if (word == name) return key;
    }
    return std::nullopt;
}

std::string ReadScriptFile(const std::string& path, std::string& text) {
    text.clear();
    const auto why = [] { return std::string(std::strerror(errno)); };
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return std::cin.bad() ? "the standard input cannot be read" : std::string();
    }
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before opening, because on some systems a folder opens like a file and only reading
    // it fails. A missing path is no folder, so it goes on to the open below and is refused there.
    if (std::filesystem::is_directory(status)) return "'" + path + "' is a folder, not a script file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "'" + path + "' cannot be read (" + why() + ")";
    if (!std::filesystem::is_regular_file(status) && std::filesystem::exists(status)) {
        // A pipe or a device: read to its end like a file, but never for ever.
        constexpr std::size_t MaxScriptBytes = 64u << 20;
        std::string chunk(4096, '\0');
        // The last read usually comes up short and fails, yet still delivers bytes, hence the test
        // of gcount. With 5000 bytes the reads give 4096, then 904, then 0, which ends the loop.
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
            text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
            if (text.size() > MaxScriptBytes) return "'" + path + "' holds more than 64 MiB; no script is that long";
        }
        return in.bad() ? "'" + path + "' cannot be read (" + why() + ")" : std::string();
    }
    // Asking the size first refuses a huge file before any of it is held in memory. If the size
    // cannot be had, the file is read all the same.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > (64u << 20)) return "'" + path + "' holds more than 64 MiB; no script is that long";
    std::ostringstream buffer;
    // An empty file inserts nothing, which marks `buffer` as failed but not `in`, so it still
    // counts as read and gives an empty text.
    buffer << in.rdbuf();
    if (in.bad()) return "'" + path + "' cannot be read (" + why() + ")";
    text = buffer.str();
    return {};
}

std::string EscapeBytes(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&shown](unsigned char byte) {
        shown += "\\x";
        // The high half comes first: 0x1b becomes \x1b.
        shown += Hex[byte >> 4];
        shown += Hex[byte & 0x0f];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Doubling keeps the result unambiguous: a backslash typed before x00 shows as \\x00, a
        // real NUL as \x00.
        if (byte == '\\') {
            shown += "\\\\";
            ++i;
        } else if (byte >= 0x20 && byte < 0x7f) {
            shown += static_cast<char>(byte);
            ++i;
        } else if (const std::size_t length = Utf8SequenceLength(text.substr(i)); length > 1) {
            shown.append(text.substr(i, length));
            i += length;
        } else {
            // Only this one byte is given up, and the search resumes at the next, so a well-formed
            // character after a stray byte is still shown as it is.
            escape(byte);
            ++i;
        }
    }
    return shown;
}

ScriptResult ParseScript(const std::string& text) {
    ScriptResult result;
    std::string_view rest = text;
    // A byte-order mark, as some editors write one, is no part of the first line.
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int number = 0;
    // Commands read so far are dropped, so a result with an error never carries part of a script.
    // The reason is escaped because it may quote raw words from the line.
    const auto refuse = [&result](std::string why) {
        result.error = EscapeBytes(why);
        result.commands.clear();
        return result;
    };
    while (!rest.empty()) {
        // Without a final newline, find returns npos and the minimum turns it into the rest of the
        // text. For a last line `quit`, `end` is 4 and the removal below is held to 4 instead of
        // 5, since removing more than is left is undefined.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string raw(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // Accepts CRLF line ends. A carriage return anywhere else is refused below as a control
        // byte.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Before anything reads the words: a NUL or another control byte
        // would otherwise end or split a word unseen ("wait\0 1" reads as an
        // unknown command 'wait').
        for (std::size_t column = 0; column < raw.size(); ++column) {
            const auto byte = static_cast<unsigned char>(raw[column]);
            // Bytes of 0x80 and above pass, so UTF-8 is allowed. The whole line is scanned, which
            // means that a control byte inside a comment refuses the script as well.
            if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
                // The byte itself: the refusal shows it escaped, as \x00.
                return refuse("line " + std::to_string(number) + ", column " + std::to_string(column + 1) + ": " +
                              (byte == 0 ? "a NUL byte" : "a control byte") + " (" + std::string(1, raw[column]) +
                              "); a script is text, one command a line");
            }
        }
        // A '#' cuts even in the middle of a word: `tap a#b` is read as `tap a`. Without one, find
        // gives npos and the line stays whole.
        std::string line = raw.substr(0, raw.find('#'));
        // Measured after the comment is cut off, so a long comment alone does not refuse the line.
        if (line.size() > 4096) return refuse("line " + std::to_string(number) + ": the line is too long");
        const auto tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptCommand command{};
        command.line = number;
        command.text = raw;
        const std::string why = ParseLine(tokens, command);
        if (!why.empty()) return refuse("line " + std::to_string(number) + ": " + why);
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace sr::app
