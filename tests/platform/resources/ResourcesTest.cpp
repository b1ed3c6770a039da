/*
 * Checks how assets and text files are found, loaded, cached and linked, using small asset types
 * registered for the purpose. The fixture gives each test a folder of its own as the resources
 * root, and the tests write files there before loading them. Loaded objects stay in a cache shared
 * by the process, so it is emptied around each test, and raw asset pointers are good only until it
 * is cleared. Warnings are collected through a log listener; many tests end by asserting that
 * there were none, or exactly one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/resources/Asset.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// The second, unrelated type: it shows that a load filters by type and that a reference to the
// wrong type is refused.
class TestWidget final : public Asset {
public:
    int Value = 0;
};

// One field of every kind the load context reads, each with a non-zero default.
class TestGadget : public Asset {
public:
    int Count = 7;
    float Ratio = 0.5f;
    double Precise = 0.25;
    bool Enabled = false;
    std::string Label = "none";
    glm::vec2 Size{1.0f, 1.0f};
    glm::vec3 Offset{0.0f, 0.0f, 0.0f};
    Curve Shape;
    // A handle to the type itself lets the test files build chains, cycles and self-references.
    Handle<TestGadget> Next;
    Handle<TestWidget> Part;
};

// Adds no members; it is there to show that a load of the base type also returns derived assets.
class TestSpecialGadget final : public TestGadget {};

class TestExploding final : public Asset {};

// Each value field passes its current value as the fallback, so a member that is absent or
// malformed leaves the default in place. References take no fallback and end up null when there is
// nothing to point to.
void LoadGadget(TestGadget& gadget, const nlohmann::json& j, AssetLoadContext& ctx) {
    gadget.Count = ctx.Field(j, "Count", gadget.Count);
    gadget.Ratio = ctx.Field(j, "Ratio", gadget.Ratio);
    gadget.Precise = ctx.Field(j, "Precise", gadget.Precise);
    gadget.Enabled = ctx.Field(j, "Enabled", gadget.Enabled);
    gadget.Label = ctx.Field(j, "Label", gadget.Label);
    gadget.Size = ctx.Field(j, "Size", gadget.Size);
    gadget.Offset = ctx.Field(j, "Offset", gadget.Offset);
    gadget.Shape = ctx.Field(j, "Shape", gadget.Shape);
    gadget.Next = ctx.Reference<TestGadget>(j, "Next");
    gadget.Part = ctx.Reference<TestWidget>(j, "Part");
}

// Runs before each test, though registrations last for the process. SetUpResources calls it before
// adding the log listener, so nothing logged here reaches warnings_.
void RegisterTestTypes() {
    AssetTypes::Register<TestWidget>("TestWidget", [](TestWidget& widget, const nlohmann::json& j, AssetLoadContext& ctx) {
        widget.Value = ctx.Field(j, "Value", widget.Value);
    });
    AssetTypes::Register<TestGadget>("TestGadget", &LoadGadget);
    // The loader is handed the derived type, so a lambda passes it on to LoadGadget as its base.
    AssetTypes::Register<TestSpecialGadget>(
        "TestSpecialGadget", [](TestSpecialGadget& gadget, const nlohmann::json& j, AssetLoadContext& ctx) {
            LoadGadget(gadget, j, ctx);
        });
    // The text "boom" must turn up in the warning, which the LoaderThrows row checks.
    AssetTypes::Register<TestExploding>("TestExploding", [](TestExploding&, const nlohmann::json&, AssetLoadContext&) {
        throw std::runtime_error("boom");
    });
}

// Compares with a newly built gadget instead of literals, so a changed default needs no change
// here.
void ExpectDefaults(const TestGadget& gadget) {
    const TestGadget fresh;
    EXPECT_EQ(gadget.Count, fresh.Count);
    EXPECT_EQ(gadget.Ratio, fresh.Ratio);
    EXPECT_EQ(gadget.Precise, fresh.Precise);
    EXPECT_EQ(gadget.Enabled, fresh.Enabled);
    EXPECT_EQ(gadget.Label, fresh.Label);
    EXPECT_EQ(gadget.Size, fresh.Size);
    EXPECT_EQ(gadget.Offset, fresh.Offset);
    EXPECT_EQ(gadget.Shape, fresh.Shape);
    EXPECT_EQ(gadget.Next.Get(), nullptr);
    EXPECT_EQ(gadget.Part.Get(), nullptr);
}

// Takes any range of asset pointers and keeps its order, so the tests can compare order and
// content at once.
std::vector<std::string> Names(const auto& assets) {
    std::vector<std::string> names;
    for (const auto* asset : assets) names.emplace_back(asset->GetName());
    return names;
}

// A resources root of its own in the temporary folder, the cache emptied
// around each test, and every warning recorded.
class ResourcesFixture {
protected:
    void SetUpResources() {
        RegisterTestTypes();
        // Saved before SetRoot replaces it, so that TearDownResources can put it back.
        previousRoot_ = Resources::Root();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string unique = std::string(test->test_suite_name()) + "-" + test->name();
        // Names of parameterised tests contain '/', which would otherwise split the folder name
        // into nested folders.
        for (char& c : unique) {
            if (c == '/') c = '_';
        }
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps tests within one process apart.
        root_ = fs::temp_directory_path() / ("storerun-resources-" + std::to_string(::getpid()) + "-" + unique);
        // A run that was cut off may have left a folder of the same name; its files would be
        // loaded along with the test's own.
        fs::remove_all(root_);
        fs::create_directories(root_);
        Resources::SetRoot(root_);
        Resources::ClearCache();
        Log::SetEcho(false, false);
        // The listener captures this, so it must be removed before the fixture is destroyed. The
        // text arrives as a view and is stored as a string of its own.
        token_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings_.emplace_back(text);
        });
    }
    // The listener goes first, so the steps after it add nothing to warnings_. The cache is
    // emptied before the old root returns, which keeps this test's assets out of the next one.
    void TearDownResources() {
        Log::RemoveListener(token_);
        Log::SetEcho(true, false);
        Resources::ClearCache();
        Resources::SetRoot(previousRoot_);
        std::error_code ignored;
        // The error code form does not throw when the folder cannot be deleted, so leftovers do
        // not fail a test.
        fs::remove_all(root_, ignored);
    }

    // Creates the folders on the way and replaces a file already there. Binary mode keeps "\r\n"
    // as written, and the stream closes on return, so the text is on disk before a load reads it.
    void Write(const std::string& relative, std::string_view text) const {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

    std::string AllWarnings() const {
        std::string all;
        for (const auto& warning : warnings_) all += warning + "\n";
        return all;
    }

    fs::path root_;
    std::vector<std::string> warnings_;

private:
    fs::path previousRoot_;
    int token_ = 0;
};

// The fixture is a separate base rather than a gtest one, so that the parameterised tests below
// can share it.
class ResourcesTest : public ::testing::Test, protected ResourcesFixture {
protected:
    void SetUp() override { SetUpResources(); }
    void TearDown() override { TearDownResources(); }
};

TEST_F(ResourcesTest, LoadsEveryValueKindFromItsFile) {
    // The number forms are crossed on purpose: 100.0 is whole and so passes for an int, and the
    // integer 2 passes for a float. The curve keys appear as a pair, as an object and with both
    // tangents. Neither the null reference nor the unknown member may cause a warning.
    Write("Gadgets/Full.asset.json", R"({
        "$type": "TestGadget",
        "Count": 100.0,
        "Ratio": 2,
        "Precise": 0.125,
        "Enabled": true,
        "Label": "hello",
        "Size": [3, 4.5],
        "Offset": [1, 2, 3],
        "Shape": [[0, 0], {"time": 2, "value": 4}, [4, 4, 1, 0]],
        "Next": null,
        "Unknown": "ignored"
    })");

    const std::vector<TestGadget*> gadgets = Resources::LoadAll<TestGadget>("Gadgets");

    ASSERT_EQ(gadgets.size(), 1u);
    const TestGadget& gadget = *gadgets[0];
    EXPECT_EQ(gadget.GetName(), "Full");
    EXPECT_EQ(gadget.TraceName(), "Full");
    EXPECT_EQ(gadget.Count, 100);
    EXPECT_EQ(gadget.Ratio, 2.0f);
    EXPECT_EQ(gadget.Precise, 0.125);
    EXPECT_TRUE(gadget.Enabled);
    EXPECT_EQ(gadget.Label, "hello");
    EXPECT_EQ(gadget.Size, glm::vec2(3.0f, 4.5f));
    EXPECT_EQ(gadget.Offset, glm::vec3(1.0f, 2.0f, 3.0f));
    // Keys without tangents take the slopes beside them; the authored ones stay.
    ASSERT_EQ(gadget.Shape.length(), 3u);
    // From (0, 0) to (2, 4) the slope is 4 / 2 = 2. With that slope at both ends the segment is a
    // straight line, so time 1 gives 2.
    EXPECT_FLOAT_EQ(gadget.Shape.Evaluate(1.0f), 2.0f);
    // The third key is written as time, value, in tangent, out tangent, so [4, 4, 1, 0] gives 1
    // and 0.
    EXPECT_EQ(gadget.Shape.keys()[2].inTangent, 1.0f);
    EXPECT_EQ(gadget.Shape.keys()[2].outTangent, 0.0f);
    EXPECT_EQ(gadget.Next.Get(), nullptr);
    EXPECT_TRUE(warnings_.empty()) << AllWarnings();
}

TEST_F(ResourcesTest, MissingMembersKeepTheirDefaultsSilently) {
    Write("Plain.asset.json", R"({"$type": "TestGadget"})");

    // An empty folder name stands for the root itself.
    const auto gadgets = Resources::LoadAll<TestGadget>("");

    ASSERT_EQ(gadgets.size(), 1u);
    ExpectDefaults(*gadgets[0]);
    EXPECT_TRUE(warnings_.empty()) << AllWarnings();
}

TEST_F(ResourcesTest, FoldersAreSearchedRecursivelySortedByPathAndFilteredByType) {
    const std::string gadget = R"({"$type": "TestGadget"})";
    Write("A/b.asset.json", gadget);
    Write("A/Sub/a.asset.json", gadget);
    Write("A/w.asset.json", R"({"$type": "TestWidget"})");
    Write("A/s.asset.json", R"({"$type": "TestSpecialGadget"})");
    Write("Other/c.asset.json", gadget);
    // This file and the next two must be passed over: one lacks the ".asset" part, one has a
    // further extension, and one has nothing before the suffix.
    Write("A/notes.json", gadget);
    Write("A/old.asset.json.bak", gadget);
    Write("A/.asset.json", gadget);

    // Sorted by whole path, not by name: "A/Sub/a" precedes "A/b" because a capital S sorts before
    // a small b. The special gadget "s" is included as a derived type, and the widget "w" is left
    // out.
    EXPECT_EQ(Names(Resources::LoadAll<TestGadget>("A")), (std::vector<std::string>{"a", "b", "s"}));
    // Here "c" comes last, although its name would sort before "s", since its path starts with
    // "Other".
    EXPECT_EQ(Names(Resources::LoadAll<TestGadget>("")), (std::vector<std::string>{"a", "b", "s", "c"}));
    EXPECT_EQ(Names(Resources::LoadAll<TestSpecialGadget>("")), (std::vector<std::string>{"s"}));
    EXPECT_EQ(Names(Resources::LoadAll<TestWidget>("A")), (std::vector<std::string>{"w"}));
    // The five are a, b, s, w and c; asking for the base type lets all registered types through.
    EXPECT_EQ(Resources::LoadAll<Asset>("").size(), 5u);
    EXPECT_TRUE(Resources::LoadAll<TestGadget>("A/Missing").empty());
    EXPECT_NE(Resources::Load<TestWidget>("A/w"), nullptr);
    // An asset of another type gives null, the same as a path with no file, and neither causes a
    // warning.
    EXPECT_EQ(Resources::Load<TestGadget>("A/w"), nullptr);
    EXPECT_EQ(Resources::Load<TestWidget>("A/none"), nullptr);
    EXPECT_TRUE(warnings_.empty()) << AllWarnings();
}

TEST_F(ResourcesTest, EachFileIsLoadedOnceUntilTheCacheIsCleared) {
    Write("W/one.asset.json", R"({"$type": "TestWidget", "Value": 1})");

    const auto first = Resources::LoadAll<TestWidget>("W");
    ASSERT_EQ(first.size(), 1u);
    // The handle does not keep the widget alive; it is here to show what becomes of it when the
    // cache is cleared.
    const Handle<TestWidget> handle(first[0]);
    // A changed file is not read again: the cached object stands for it.
    Write("W/one.asset.json", R"({"$type": "TestWidget", "Value": 2})");
    // Asked for through the root this time: the cache goes by the file, not by the folder named in
    // the call.
    const auto second = Resources::LoadAll<TestWidget>("");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[0]->Value, 1);
    EXPECT_EQ(Resources::Load<TestWidget>("W/one"), first[0]);
    EXPECT_EQ(Resources::CachedCount(), 1u);

    Resources::ClearCache();

    // Once the handle reads null, the raw pointers in first and second must not be followed, and
    // the test does not use them again.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Resources::CachedCount(), 0u);
    const auto reloaded = Resources::LoadAll<TestWidget>("W");
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0]->Value, 2);
}

TEST_F(ResourcesTest, ReferencesLoadTheirTargetOnDemandAsTheCachedObject) {
    Write("A/First.asset.json", R"({"$type": "TestGadget", "Next": "asset:B/Second", "Part": "asset:B/Deep/Part"})");
    Write("B/Second.asset.json", R"({"$type": "TestGadget", "Count": 2})");
    Write("B/Deep/Part.asset.json", R"({"$type": "TestWidget", "Value": 9})");

    const auto first = Resources::LoadAll<TestGadget>("A");

    ASSERT_EQ(first.size(), 1u);
    // Only folder A was asked for, but its two references have brought in both files under B as
    // well.
    EXPECT_EQ(Resources::CachedCount(), 3u);
    ASSERT_NE(first[0]->Next.Get(), nullptr);
    EXPECT_EQ(first[0]->Next->Count, 2);
    EXPECT_EQ(first[0]->Part->Value, 9);
    const auto second = Resources::LoadAll<TestGadget>("B");
    ASSERT_EQ(second.size(), 1u);
    // Loading B directly must return the object the reference already holds, not a second copy.
    EXPECT_EQ(first[0]->Next.Get(), second[0]);
    EXPECT_TRUE(warnings_.empty()) << AllWarnings();
}

TEST_F(ResourcesTest, ReferenceCyclesResolveBothWays) {
    Write("X.asset.json", R"({"$type": "TestGadget", "Next": "asset:Y"})");
    Write("Y.asset.json", R"({"$type": "TestGadget", "Next": "asset:X"})");
    Write("Self.asset.json", R"({"$type": "TestSpecialGadget", "Next": "asset:Self"})");

    // Loading X leads to Y, whose reference leads back to X. This must end with three objects
    // pointing at one another, without loading X twice or recursing forever. A self-reference is
    // the shortest such cycle.
    const auto gadgets = Resources::LoadAll<TestGadget>("");

    ASSERT_EQ(Names(gadgets), (std::vector<std::string>{"Self", "X", "Y"}));
    EXPECT_EQ(gadgets[0]->Next.Get(), gadgets[0]);
    EXPECT_EQ(gadgets[1]->Next.Get(), gadgets[2]);
    EXPECT_EQ(gadgets[2]->Next.Get(), gadgets[1]);
    EXPECT_EQ(Resources::CachedCount(), 3u);
    EXPECT_TRUE(warnings_.empty()) << AllWarnings();
}

TEST_F(ResourcesTest, TextFilesComeSortedByNameWithTheirWholeText) {
    Write("Localization/English.tsv", "Key\tEnglish\r\nPlay\tPlay\n");
    Write("Localization/Chinese.txt", "Key\tChinese\n\xE5\xBC\x80\xE5\xA7\x8B\n");
    Write("Localization/More/German.csv", "Key;German\n");
    Write("Localization/Table.asset.json", R"({"$type": "TestWidget"})");
    Write("Localization/icon.png", "\x89PNG");
    Write("Other/French.txt", "not here");

    const std::vector<TextFile> texts = Resources::LoadAllText("Localization");

    // The .txt, .tsv and .csv files are returned, subfolders included; the asset file, the image
    // and the text under "Other" are not.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].name, "Chinese");
    EXPECT_EQ(texts[1].name, "English");
    // The carriage return must survive, so the text is read without converting line endings.
    EXPECT_EQ(texts[1].text, "Key\tEnglish\r\nPlay\tPlay\n");
    // The path is relative to the root and keeps its extension, while the name drops it.
    EXPECT_EQ(texts[1].path, "Localization/English.tsv");
    EXPECT_EQ(texts[2].name, "German");
    EXPECT_TRUE(Resources::LoadAllText("Nowhere").empty());
    EXPECT_TRUE(warnings_.empty()) << AllWarnings();
}

TEST_F(ResourcesTest, AMissingRootWarnsOnceAndLoadsNothing) {
    // The folder is not created, so none of the four calls below has anything to read. The first
    // one warns and the others stay silent.
    Resources::SetRoot(root_ / "does-not-exist");

    EXPECT_TRUE(Resources::LoadAll<Asset>("").empty());
    EXPECT_TRUE(Resources::LoadAll<Asset>("DesignSetup").empty());
    EXPECT_TRUE(Resources::LoadAllText("Localization").empty());
    EXPECT_EQ(Resources::LoadAsset("Anything"), nullptr);

    ASSERT_EQ(warnings_.size(), 1u) << AllWarnings();
    EXPECT_NE(warnings_[0].find("[Resources] "), std::string::npos);
    EXPECT_NE(warnings_[0].find("does-not-exist"), std::string::npos);
}

// Here the first call is for a single asset, so the warning cannot have come from a folder search.
TEST_F(ResourcesTest, AMissingRootIsWarnedAboutByASingleAssetsLoadToo) {
    Resources::SetRoot(root_ / "not-there");

    EXPECT_EQ(Resources::LoadAsset("Anything"), nullptr);
    EXPECT_EQ(Resources::LoadAsset("Else"), nullptr);

    ASSERT_EQ(warnings_.size(), 1u) << AllWarnings();
    EXPECT_NE(warnings_[0].find("not-there"), std::string::npos);
}

// Warnings name a file by its path under the root however the root was written.
TEST_F(ResourcesTest, AWarningNamesTheFileUnderTheRootWhateverFormTheRootHas) {
    // A lone brace is invalid JSON, so each round gives one warning to examine.
    Write("Bad/Item.asset.json", "{");
    // The folder has to exist, or the file system could not resolve the root written as "Sub/..".
    fs::create_directories(root_ / "Sub");
    // The same folder in four spellings: plain, through a subfolder and back, with a trailing
    // separator, and with a dot step.
    const fs::path roots[] = {root_, root_ / "Sub" / "..", root_ / "", root_ / "." / "Bad" / ".."};
    for (const fs::path& root : roots) {
        // A file that failed is not warned about again until the cache is cleared, so without this
        // the later rounds would find no warning.
        Resources::ClearCache();
        warnings_.clear();
        Resources::SetRoot(root);
        EXPECT_TRUE(Resources::LoadAll<Asset>("Bad").empty());
        ASSERT_EQ(warnings_.size(), 1u) << root << "\n" << AllWarnings();
        // rfind with position 0 can match only at the start, so the result 0 means that the
        // warning begins with this text.
        EXPECT_EQ(warnings_[0].rfind("[Resources] Bad/Item.asset.json: (file): ", 0), 0u) << root << ": " << warnings_[0];
    }
}

TEST_F(ResourcesTest, ALoaderThatThrowsLeavesNoAssetBehindItsReferences) {
    Write("A/Holder.asset.json", R"({"$type": "TestGadget", "Part": "asset:Z/Bomb"})");
    Write("Z/Bomb.asset.json", R"({"$type": "TestExploding"})");

    // A sorts before Z, so the bomb is first reached through Holder's reference while Holder is
    // being loaded. Its failure must not take Holder down with it.
    const auto gadgets = Resources::LoadAll<TestGadget>("");

    ASSERT_EQ(gadgets.size(), 1u);
    EXPECT_EQ(gadgets[0]->Part.Get(), nullptr);
    // Holder alone is counted; the object whose loader threw is not kept.
    EXPECT_EQ(Resources::CachedCount(), 1u);
    EXPECT_TRUE(Resources::LoadAll<Asset>("Z").empty());
}

// --- malformed input: one case a row -------------------------------------

struct MalformedCase {
    const char* name;
    const char* text;          // content of Bad/Item.asset.json
    bool loaded;               // false: the asset is skipped; true: it loads with defaults
    const char* field;         // the field the one warning names
    const char* why;           // a part of the reason it gives
    const char* extraFile = nullptr;  // another file the case needs, Bad/Widget.asset.json
};

// gtest finds this by its name and signature and prints the row's name in messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedInputTest : public ::testing::TestWithParam<MalformedCase>, protected ResourcesFixture {
protected:
    void SetUp() override { SetUpResources(); }
    void TearDown() override { TearDownResources(); }
};

TEST_P(MalformedInputTest, GivesOneWarningNamingFileAndFieldAndNeverAgain) {
    const MalformedCase& c = GetParam();
    Write("Bad/Item.asset.json", c.text);
    if (c.extraFile != nullptr) Write("Bad/Widget.asset.json", c.extraFile);

    std::vector<Asset*> assets;
    // The first load reads the files and gives the warning. The second reaches the same ones
    // through their folder and must add no other. ASSERT_NO_THROW also shows that bad input is
    // reported rather than thrown.
    ASSERT_NO_THROW(assets = Resources::LoadAll<Asset>(""));
    ASSERT_NO_THROW(Resources::LoadAll<Asset>("Bad"));

    ASSERT_EQ(warnings_.size(), 1u) << AllWarnings();
    // The warning has to begin with file and field; the reason is looked for anywhere in it, so a
    // row can give just part of the wording.
    const std::string expectedStart = std::string("[Resources] Bad/Item.asset.json: ") + c.field + ": ";
    EXPECT_EQ(warnings_[0].rfind(expectedStart, 0), 0u) << warnings_[0];
    EXPECT_NE(warnings_[0].find(c.why), std::string::npos) << warnings_[0];

    Asset* const item = Resources::LoadAsset("Bad/Item");
    EXPECT_EQ(item != nullptr, c.loaded);
    // Counts the item if it loads, plus the extra widget if there is one: TruncatedJson gives 0
    // and ReferenceToAnotherType gives 1 + 1 = 2.
    EXPECT_EQ(assets.size(), (c.loaded ? 1u : 0u) + (c.extraFile != nullptr ? 1u : 0u));
    // The cast of a null item gives null, so skipped assets pass by. A row sets one field at most
    // besides the type, and that field is refused, so the whole gadget must equal a new one.
    if (auto* gadget = dynamic_cast<TestGadget*>(item)) ExpectDefaults(*gadget);
    EXPECT_EQ(warnings_.size(), 1u) << AllWarnings();
}

// Rows that blame no single member use "(file)" as the field. The range rows lie just past their
// type: 4294967296 and -3000000000 do not fit a 32-bit int, and 1e39 exceeds the largest float,
// about 3.4e38. A curve with one bad key is refused as a whole, and the reason gives that key's
// index counted from 0.
const MalformedCase kMalformedCases[] = {
    {"TruncatedJson", R"({"$type": "TestGadget", "Count": )", false, "(file)", "not valid JSON"},
    {"EmptyFile", "", false, "(file)", "not valid JSON"},
    {"ArrayDocument", "[1, 2]", false, "(file)", "expected one JSON object, found array"},
    {"MissingType", R"({"Count": 3})", false, "$type", "missing"},
    {"TypeNotAString", R"({"$type": 12})", false, "$type", "expected a string, found number"},
    {"UnknownType", R"({"$type": "NoSuchType"})", false, "$type", "unknown asset type 'NoSuchType'"},
    {"LoaderThrows", R"({"$type": "TestExploding"})", false, "(file)", "loading failed: boom"},
    {"IntGivenString", R"({"$type": "TestGadget", "Count": "three"})", true, "Count", "expected an integer, found string"},
    {"IntGivenFraction", R"({"$type": "TestGadget", "Count": 2.5})", true, "Count", "expected an integer, found 2.5"},
    {"IntTooLarge", R"({"$type": "TestGadget", "Count": 4294967296})", true, "Count", "outside the int range"},
    {"IntTooSmall", R"({"$type": "TestGadget", "Count": -3000000000})", true, "Count", "outside the int range"},
    {"FloatGivenBool", R"({"$type": "TestGadget", "Ratio": true})", true, "Ratio", "expected a number, found boolean"},
    {"FloatTooLarge", R"({"$type": "TestGadget", "Ratio": 1e39})", true, "Ratio", "outside the float range"},
    {"DoubleGivenArray", R"({"$type": "TestGadget", "Precise": [1]})", true, "Precise", "expected a number, found array"},
    {"BoolGivenNumber", R"({"$type": "TestGadget", "Enabled": 1})", true, "Enabled", "expected true or false, found number"},
    {"StringGivenNull", R"({"$type": "TestGadget", "Label": null})", true, "Label", "expected a string, found null"},
    {"Vector2OfThree", R"({"$type": "TestGadget", "Size": [1, 2, 3]})", true, "Size", "expected an array of 2 numbers"},
    {"Vector2TooLarge", R"({"$type": "TestGadget", "Size": [1, 1e39]})", true, "Size", "outside the float range"},
    {"Vector3TooLarge", R"({"$type": "TestGadget", "Offset": [-1e300, 0, 0]})", true, "Offset",
     "outside the float range"},
    {"CurveTangentTooLarge", R"({"$type": "TestGadget", "Shape": [[0, 1, 1e39, 0]]})", true, "Shape",
     "key 0: [0,1,1e+39,0] holds a number outside the float range"},
    {"CurveObjectKeyTooLarge", R"({"$type": "TestGadget", "Shape": [{"time": 0, "value": 1e39}]})", true, "Shape",
     "key 0: {\"time\":0,\"value\":1e+39} holds a number outside the float range"},
    {"Vector3WithString", R"({"$type": "TestGadget", "Offset": [1, "a", 3]})", true, "Offset",
     "expected an array of 3 numbers"},
    {"CurveNotAnArray", R"({"$type": "TestGadget", "Shape": {"time": 0}})", true, "Shape",
     "expected an array of curve keys, found object"},
    {"CurveKeyWithoutValue", R"({"$type": "TestGadget", "Shape": [[0, 1], {"time": 1}]})", true, "Shape",
     "key 1: needs the numbers"},
    {"CurveKeyWithOneTangent", R"({"$type": "TestGadget", "Shape": [{"time": 0, "value": 1, "inTangent": 2}]})", true,
     "Shape", "key 0: give both"},
    {"CurveKeyOfThreeNumbers", R"({"$type": "TestGadget", "Shape": [[0, 1, 2]]})", true, "Shape",
     "key 0: expected [time, value]"},
    {"ReferenceGivenNumber", R"({"$type": "TestGadget", "Next": 5})", true, "Next", "expected a reference"},
    {"ReferenceWithoutPrefix", R"({"$type": "TestGadget", "Next": "Bad/Item"})", true, "Next",
     "expected a reference \"asset:<path>\", found \"Bad/Item\""},
    {"ReferenceToNothing", R"({"$type": "TestGadget", "Next": "asset:Nowhere/Thing"})", true, "Next",
     "no loadable asset at \"asset:Nowhere/Thing\""},
    {"ReferenceToAnotherType", R"({"$type": "TestGadget", "Next": "asset:Bad/Widget"})", true, "Next",
     "is a TestWidget, expected a TestGadget", R"({"$type": "TestWidget"})"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MalformedInputTest, ::testing::ValuesIn(kMalformedCases),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST_F(ResourcesTest, RegisteringANameForAnotherTypeWarnsAndTheLaterWins) {
    // A name of its own each time, since registrations last for the process.
    static int runs = 0;
    // The counter matters when the test is repeated in one process: with the same name, the first
    // call below would meet the previous run's registration and give a second warning.
    const std::string name = "TestRenamed" + std::to_string(++runs);
    AssetTypes::Register<TestWidget>(name, nullptr);
    // The name now belongs to a different type, which is what the single warning reports.
    AssetTypes::Register<TestGadget>(name, nullptr);
    Write("R.asset.json", R"({"$type": ")" + name + R"(", "Count": 3})");

    ASSERT_EQ(warnings_.size(), 1u) << AllWarnings();
    EXPECT_NE(warnings_[0].find(name), std::string::npos);
    // Finding the asset as a gadget shows that the later registration is the one in force.
    const auto gadgets = Resources::LoadAll<TestGadget>("");
    ASSERT_EQ(gadgets.size(), 1u);
    // A null loader leaves every field at its default.
    EXPECT_EQ(gadgets[0]->Count, 7);
    // Registering a type under a further name does not change the name reported for it.
    EXPECT_EQ(AssetTypes::NameOf<TestGadget>(), "TestGadget");
}

}  // namespace
}  // namespace platform
