// The balance report (scripts/report.py) driving the built game: a short run
// of two stores and one seed, read back from the files it writes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Two climbs from the test data path, which must not end in a slash: parent_path would spend one
// climb on the slash alone and kRoot would stop a directory short.
const fs::path kRoot = fs::path(STORERUN_TEST_DATA).parent_path().parent_path();
constexpr const char* kPython = "/usr/bin/python3";

struct BalanceOutcome {
    // Stays -1 when the pipe can't be opened or the command ends by a signal, so neither can pass
    // for a clean exit of 0.
    int code = -1;
    std::string out;
};

BalanceOutcome Shell(const std::string& command) {
    BalanceOutcome outcome;
    // popen reads standard output only; the redirect brings the error text into `out` too, where
    // the refusal message is looked for.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.out.append(buffer.data(), n);
    // pclose waits for the command and gives a wait status, not the exit code: on Linux an exit
    // with 2 comes back as 512 and has to be unpacked.
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A file that can't be opened reads as an empty string, so a missing report shows up as a failed
// size or find check in the test.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, by);) fields.push_back(field);
    // getline yields no field after a final separator: "a,b," would give two, and this adds the
    // empty third.
    if (!line.empty() && line.back() == by) fields.emplace_back();
    return fields;
}

// The rows of a CSV without quoted fields, each keyed by the header's names.
std::vector<std::map<std::string, std::string>> ReadCsv(const fs::path& path) {
    std::istringstream lines(Read(path));
    std::string header;
    std::getline(lines, header);
    // With CRLF line ends the last column's name would otherwise keep the '\r' and a lookup by
    // that name would throw.
    if (!header.empty() && header.back() == '\r') header.pop_back();
    const std::vector<std::string> names = Split(header, ',');
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> fields = Split(line, ',');
        std::map<std::string, std::string> row;
        // A short row simply lacks its last columns, and fields beyond the header are dropped.
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// Needs four bytes from `at` on. The unsigned char step keeps bytes above 0x7F from being
// sign-extended: 00 00 03 C0 gives 3 * 256 + 192 = 960.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

class BalanceReport : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp with `dir` empty; TearDown still runs, and removing an empty path
        // does nothing.
        if (access(kPython, X_OK) != 0) GTEST_SKIP() << "no " << kPython;
        // The process id keeps test processes running at once apart; what an earlier one with the
        // same id left is removed.
        dir = fs::temp_directory_path() / ("storerun-report-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(BalanceReport, PlaysTwoStoresAndWritesTheTablesAndPlots) {
    const BalanceOutcome outcome = Shell(std::string(kPython) + " " + (kRoot / "scripts" / "report.py").string() + " " +
                                  dir.string() + " --storerun " + STORERUN_BINARY + " --levels 2 --seeds 1" +
                                  " --styles expert --policies even,none --jobs 2");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("report: 3 of 3 games played"), std::string::npos)
        << "a campaign and two levels alone, counted down: " << outcome.out;

    const auto rows = ReadCsv(dir / "report.csv");
    // Three games make four rows: the "even" campaign writes one for each of its two levels.
    ASSERT_EQ(rows.size(), 4u) << Read(dir / "report.csv");
    std::map<std::string, std::map<std::string, std::string>> by;
    for (const auto& row : rows) by[row.at("policy") + " " + row.at("level")] = row;
    // Rows with the same policy and level would overwrite each other in the map, so four keys
    // prove four distinct pairs.
    ASSERT_EQ(by.size(), 4u);

    // The campaign from a fresh store: level 1 with nothing held or bought.
    const auto& first = by["even 1"];
    EXPECT_EQ(first.at("result"), "won");
    EXPECT_EQ(first.at("holding"), "0");
    EXPECT_EQ(first.at("spent"), "0");
    EXPECT_EQ(first.at("upgrades"), "1/1/1");
    EXPECT_GT(std::stod(first.at("seconds")), 10.0);
    const int earned = std::stoi(first.at("earned"));
    EXPECT_GT(earned, 0);
    // Level 2 starts with what level 1 paid, and what the shop took is what the levels bought cost.
    const auto& second = by["even 2"];
    EXPECT_EQ(std::stoi(second.at("holding")), earned);
    EXPECT_GT(std::stoi(second.at("spent")), 0) << "the even policy bought something";
    EXPECT_LE(std::stoi(second.at("spent")), earned);
    EXPECT_NE(second.at("upgrades"), "1/1/1");

    // Alone and unupgraded: a store held at its own level, nothing bought.
    for (const char* level : {"none 1", "none 2"}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(by[level].at("upgrades"), "1/1/1");
        EXPECT_EQ(by[level].at("holding"), "0");
        // Whether level 2 is won without upgrades is left open; only level 1 must be.
        EXPECT_GE(std::stoi(by[level].at("attempts")), 1);
    }
    EXPECT_EQ(by["none 1"].at("result"), "won") << "level 1 needs no upgrade";

    const std::string table = Read(dir / "report.md");
    EXPECT_NE(table.find("| style | policy | level | won |"), std::string::npos) << table;
    EXPECT_NE(table.find("| expert | even | 2 | 1/1 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| expert | none | 1 | 1/1 |"), std::string::npos) << table;

    for (const char* plot : {"time-to-clear.png", "fails-and-revives.png", "earnings-and-prices.png"}) {
        SCOPED_TRACE(plot);
        const std::string png = Read(dir / plot);
        // The 8-byte signature and the 25-byte IHDR chunk, which the fixed offsets below rely on.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        // Width, then height, follow the chunk's length and type at bytes 8 to 15.
        EXPECT_EQ(BigEndian(png, 16), 960u);
        EXPECT_EQ(BigEndian(png, 20), 540u);
        EXPECT_NE(png.find("IDAT"), std::string::npos);
        // The closing chunk is 12 bytes with its type 8 from the end, so a truncated file fails
        // here.
        EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    }
}

TEST_F(BalanceReport, RefusesMoreStoresThanThereAre) {
    const BalanceOutcome outcome = Shell(std::string(kPython) + " " + (kRoot / "scripts" / "report.py").string() + " " +
                                  dir.string() + " --storerun " + STORERUN_BINARY + " --levels 99");
    // A command that never ran gives a nonzero code as well; the message below tells a refusal
    // from that.
    EXPECT_NE(outcome.code, 0);
    EXPECT_NE(outcome.out.find("--levels must be between 1 and"), std::string::npos) << outcome.out;
    EXPECT_FALSE(fs::exists(dir / "report.csv"));
}

}  // namespace
