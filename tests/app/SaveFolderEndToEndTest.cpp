// The save folder under attack, as a player meets it: the built game run on a
// store it cannot write, one another copy of the game holds, one on a full
// disk, and --print-prefs looking at each.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

struct FolderRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// How the child is set up before it becomes the game.
struct Launch {
    bool asNobody = false;        // drop root for the unprivileged user 65534
    long long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes; -1 leaves it
};

// Runs the built game with `args`; output comes through pipes, so a file-size
// limit stops only what the game writes to disk.
FolderRun Game(std::vector<std::string> args, Launch launch = {}) {
    args.insert(args.begin(), STORERUN_BINARY);
    if (launch.asNobody) {
        args.insert(args.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    FolderRun run;
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        if (launch.fileSizeLimit >= 0) {
            // As `ulimit -f` leaves it: the signal that kills a writer past
            // the limit is the game's own to handle.
            signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(launch.fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    std::thread errReader([&] { run.err = ReadAll(err[0]); });
    run.out = ReadAll(out[0]);
    errReader.join();
    close(out[0]);
    close(err[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.code = WEXITSTATUS(status);
    return run;
}

// The progress a run starts from: level 5 (index 4) and 777$.
const char* const Progress =
    "DefaultGameState=string:[{\"$type\":\"LevelIndexSavable, StoreRun\",\"Value\":4},"
    "{\"$type\":\"CurrencySavable, StoreRun\",\"Value\":777}]";
// One moment for every run, so that a run stores no new session time.
const char* const Now = "2026-03-04T10:00:00";
// What the trace shows when a run starts from that progress.
const char* const StartsAtLevelFive = "\"LevelStartRequested\",\"fields\":{\"Index\":4}";

class SaveFolderEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "storerun-savefolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::permissions(dir_, fs::perms::all);  // reachable by the unprivileged user
        std::ofstream(dir_ / "start.txt") << "start\nwait 1\n";
        fs::permissions(dir_ / "start.txt", fs::perms::owner_all | fs::perms::others_read | fs::perms::group_read);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(Prefs(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path Prefs() const { return dir_ / "prefs"; }
    fs::path File() const { return Prefs() / platform::PreferenceStore::FileName; }
    std::string Script() const { return (dir_ / "start.txt").string(); }

    // A store holding `Progress`, closed as a finished game leaves it.
    void SeedProgress() {
        const FolderRun seeded = Game({"--headless", "--prefs", Prefs().string(), "--pref", Progress, "--script", Script(),
                                     "--now", Now});
        ASSERT_EQ(seeded.code, 0) << seeded.err;
    }

    // One scripted run with its trace on stdout; `change` adds a stored key,
    // so the run has progress of its own to save.
    FolderRun Play(Launch launch = {}, bool change = true) const {
        std::vector<std::string> args = {"--headless", "--prefs", Prefs().string(), "--script", Script(),
                                         "--trace",    "-",     "--now",          Now};
        if (change) args.insert(args.end(), {"--pref", "RunMark=int:1"});
        return Game(args, launch);
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Prefs())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Ways a healthy store ends up unwritable for the player's account.
struct Unwritable {
    const char* name;
    bool asNobody;
    std::function<void(const fs::path& folder)> apply;
};

void PrintTo(const Unwritable& c, std::ostream* out) { *out << c.name; }

class UnwritableStoreTest : public SaveFolderEndToEnd, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableStoreTest, IsPlayedFromItsProgressWithAWarningAndLeftExactlyAsItWas) {
    SeedProgress();
    if (HasFatalFailure()) return;
    GetParam().apply(Prefs());
    const std::string bytes = ReadWholeFile(File());
    const std::vector<std::string> before = FolderNames();

    const FolderRun run = Play({.asNobody = GetParam().asNobody});
    EXPECT_NE(run.out.find(StartsAtLevelFive), std::string::npos) << "the run did not start from the stored level\n"
                                                                   << run.err;
    EXPECT_EQ(Occurrences(run.err, "nothing will be saved"), 1) << run.err;
    EXPECT_EQ(run.code, 3) << "the run's own change was not saved, and the exit code must say so\n" << run.err;
    EXPECT_NE(run.err.find("the last save failed"), std::string::npos) << run.err;

    EXPECT_EQ(ReadWholeFile(File()), bytes) << "the store was changed";
    EXPECT_EQ(FolderNames(), before) << "something was moved aside or created";

    // A run that changes nothing ends as usual.
    const FolderRun quiet = Play({.asNobody = GetParam().asNobody}, false);
    EXPECT_EQ(quiet.code, 0) << quiet.err;
}

INSTANTIATE_TEST_SUITE_P(
    SaveFolderEndToEnd, UnwritableStoreTest,
    ::testing::Values(
        // After one `sudo` run: the folder and the file belong to root.
        Unwritable{"OwnedByAnotherUser", true, [](const fs::path&) {}},
        // The player's own folder, with the file made read-only.
        Unwritable{"ReadOnlyFile", true,
                   [](const fs::path& folder) {
                       chown(folder.c_str(), 65534, 65534);
                       const fs::path file = folder / platform::PreferenceStore::FileName;
                       chown(file.c_str(), 65534, 65534);
                       chmod(file.c_str(), 0444);
                   }},
        Unwritable{"ReadOnlyFolder", true,
                   [](const fs::path& folder) {
                       const fs::path file = folder / platform::PreferenceStore::FileName;
                       chown(file.c_str(), 65534, 65534);
                       chown(folder.c_str(), 65534, 65534);
                       chmod(folder.c_str(), 0555);
                   }},
        Unwritable{"AFolderWhereTheJournalBelongs", false,
                   [](const fs::path& folder) {
                       fs::create_directory(folder / (std::string(platform::PreferenceStore::FileName) + "-wal"));
                   }}),
    [](const ::testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

TEST_F(SaveFolderEndToEnd, ASecondGameOnAHeldStoreIsRefusedAndNeverPlaysFromAnEmptyOne) {
    SeedProgress();
    if (HasFatalFailure()) return;
    const std::string bytes = ReadWholeFile(File());
    // This process plays the first game: an open store holds its file.
    ASSERT_TRUE(platform::PreferenceStore::Open(Prefs()));
    const FolderRun second = Play();
    platform::PreferenceStore::Close();

    EXPECT_EQ(second.code, 2) << second.err;
    EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
    EXPECT_EQ(second.out.find("LevelStartRequested"), std::string::npos) << "the second game played";
    EXPECT_EQ(ReadWholeFile(File()), bytes);
}

TEST_F(SaveFolderEndToEnd, GamesLaunchedTogetherEachPlayTheStoredProgressOrAreRefused) {
    SeedProgress();
    if (HasFatalFailure()) return;
    for (int round = 0; round < 8; ++round) {
        FolderRun runs[2];
        std::thread other([&] { runs[1] = Play({}, false); });
        runs[0] = Play({}, false);
        other.join();
        for (const FolderRun& run : runs) {
            if (run.code == 2) {
                EXPECT_NE(run.err.find("in use by another running game"), std::string::npos) << run.err;
                continue;
            }
            EXPECT_EQ(run.code, 0) << "round " << round << "\n" << run.err;
            EXPECT_NE(run.out.find(StartsAtLevelFive), std::string::npos) << "round " << round << " played from "
                                                                          << "another progress\n" << run.err;
        }
    }
}

TEST_F(SaveFolderEndToEnd, AFullDiskIsToldOnceAndTheExitCodeSaysTheLastSaveFailed) {
    SeedProgress();
    if (HasFatalFailure()) return;
    // One byte: the journal cannot take a single page, as on a full disk.
    const FolderRun full = Game({"--headless", "--prefs", Prefs().string(), "--bot", "--levels", "2"},
                              {.fileSizeLimit = 1});
    EXPECT_EQ(full.code, 3) << full.err;
    EXPECT_EQ(Occurrences(full.err, "[Prefs] saving to"), 1) << full.err;
    EXPECT_NE(full.err.find("the last save failed"), std::string::npos) << full.err;

    // The store still holds what it held.
    const FolderRun after = Play({}, false);
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_NE(after.out.find(StartsAtLevelFive), std::string::npos) << after.err;
}

// What --print-prefs alone is pointed at.
struct PrintCase {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    int code;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

class PrintPrefsAloneTest : public SaveFolderEndToEnd, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintPrefsAloneTest, ReadsWithoutCreatingMovingOrWritingAnything) {
    GetParam().prepare(Prefs());
    const bool folderExisted = fs::exists(Prefs());
    const std::vector<std::string> before = folderExisted ? FolderNames() : std::vector<std::string>{};
    const std::string bytes = folderExisted ? ReadWholeFile(File()) : "";

    const FolderRun printed = Game({"--prefs", Prefs().string(), "--print-prefs"});
    EXPECT_EQ(printed.code, GetParam().code) << printed.err;
    EXPECT_EQ(fs::exists(Prefs()), folderExisted);
    if (!folderExisted) return;
    EXPECT_EQ(FolderNames(), before);
    EXPECT_EQ(ReadWholeFile(File()), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    SaveFolderEndToEnd, PrintPrefsAloneTest,
    ::testing::Values(PrintCase{"NoFolder", [](const fs::path&) {}, 0},
                      PrintCase{"EmptyFolder", [](const fs::path& folder) { fs::create_directories(folder); }, 0},
                      PrintCase{"DamagedStore",
                                [](const fs::path& folder) {
                                    fs::create_directories(folder);
                                    std::ofstream(folder / platform::PreferenceStore::FileName)
                                        << std::string(8192, '\x5a');
                                },
                                3}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFolderEndToEnd, PrintPrefsAloneShowsAHealthyStoreAndLeavesItsFilesAsTheyWere) {
    SeedProgress();
    if (HasFatalFailure()) return;
    const std::vector<std::string> before = FolderNames();
    const std::string bytes = ReadWholeFile(File());
    const FolderRun printed = Game({"--prefs", Prefs().string(), "--print-prefs"});
    EXPECT_EQ(printed.code, 0) << printed.err;
    EXPECT_NE(printed.out.find("CurrencySavable"), std::string::npos) << printed.out;
    EXPECT_EQ(FolderNames(), before);
    EXPECT_EQ(ReadWholeFile(File()), bytes);
}

}  // namespace
