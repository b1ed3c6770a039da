#include "platform/resources/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"
#include "platform/resources/PlainJsonReader.h"

#ifndef STORERUN_RESOURCES_DIR
#define STORERUN_RESOURCES_DIR "resources"
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kAssetSuffix = ".asset.json";

// A file's place in the cache. `failed` remembers a file that could not be
// loaded, so it is warned about once and not parsed again.
struct CacheEntry {
    std::unique_ptr<Asset> asset;
    bool failed = false;
};

struct ResourcesState {
    fs::path root = STORERUN_RESOURCES_DIR;
    std::map<std::string, CacheEntry> cache;  // key: the file's full normalized path
    std::set<std::string> missingRootsWarned;
};
ResourcesState& resourcesState() {
    static ResourcesState s;
    return s;
}

// A path with no "." or ".." part, no doubled or trailing separator: its
// own normal form.
bool IsNormalPathText(std::string_view text) {
    return !text.empty() && text.front() != '.' && text.back() != '/' && text.find("/.") == std::string_view::npos &&
           text.find("//") == std::string_view::npos;
}

std::string CacheKey(const fs::path& file) {
    std::error_code error;
    fs::path full = fs::absolute(file, error);
    if (error) full = file;
    // The common case (files listed under the root) is its own normal form
    // and skips the rewrite.
    std::string text = full.generic_string();
    if (IsNormalPathText(text)) return text;
    return full.lexically_normal().generic_string();
}

// How messages name a file: its path under the root.
std::string Shown(const fs::path& file) {
    // The common case, a file listed under a root in normal form, is the
    // rest of its path after the root's; the rest go the long way.
    const std::string fileText = file.generic_string();
    const std::string rootText = resourcesState().root.generic_string();
    if (IsNormalPathText(fileText) && IsNormalPathText(rootText) && fileText.size() > rootText.size() + 1 &&
        fileText.compare(0, rootText.size(), rootText) == 0 && fileText[rootText.size()] == '/') {
        return fileText.substr(rootText.size() + 1);
    }
    const fs::path relative = file.lexically_normal().lexically_relative(resourcesState().root.lexically_normal());
    return relative.empty() ? file.generic_string() : relative.generic_string();
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsAssetFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > kAssetSuffix.size() && EndsWith(name, kAssetSuffix);
}

bool IsTextFile(const fs::path& file) {
    static const std::set<std::string> kTextExtensions = {".txt", ".tsv", ".csv", ".json", ".xml", ".yaml", ".md"};
    const std::string name = file.filename().string();
    if (name.empty() || name.front() == '.' || IsAssetFile(file)) return false;
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kTextExtensions.count(extension) != 0;
}

// Straight into the string, sized from the open file: a design folder's
// hundred small files cost a stream, its buffer and two copies each before.
bool ReadWhole(const fs::path& file, std::string& text) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    std::string content;
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
        content.reserve(static_cast<std::size_t>(status.st_size));
    }
    char block[16384];
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got > 0) {
            content.append(block, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        failed = got < 0;
        break;
    }
    ::close(descriptor);
    if (failed) return false;
    text = std::move(content);
    return true;
}

void Warn(const fs::path& file, std::string_view field, std::string_view why) {
    Log::Warning("[Resources] " + Shown(file) + ": " + std::string(field) + ": " + std::string(why));
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
std::string ParseMessage(const std::exception& error) {
    std::string text = error.what();
    if (!text.empty() && text.front() == '[') {
        const auto end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// The folder `folder` of the root; warns once per root that does not exist.
std::optional<fs::path> Folder(std::string_view folder) {
    ResourcesState& s = resourcesState();
    std::error_code error;
    if (!fs::is_directory(s.root, error)) {
        if (s.missingRootsWarned.insert(CacheKey(s.root)).second) {
            Log::Warning("[Resources] " + s.root.generic_string() +
                         ": (folder): the resources folder does not exist; no design data is loaded");
        }
        return std::nullopt;
    }
    fs::path dir = folder.empty() ? s.root : s.root / fs::path(folder);
    if (!fs::is_directory(dir, error)) return std::nullopt;
    return dir;
}

// Regular files under `dir` that `accept` takes, sorted by path.
template <class Accept>
std::vector<fs::path> FilesUnder(const fs::path& dir, Accept&& accept) {
    // Each path with its generic form, which orders them.
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code error;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
    const fs::recursive_directory_iterator end;
    while (!error && it != end) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && accept(it->path())) found.emplace_back(it->path().generic_string(), it->path());
        it.increment(error);
    }
    if (error) Warn(dir, "(folder)", "cannot be read completely: " + error.message());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (auto& [text, path] : found) files.push_back(std::move(path));
    return files;
}

Asset* Fail(const std::string& key, const fs::path& file, std::string_view field, std::string_view why) {
    Warn(file, field, why);
    CacheEntry& entry = resourcesState().cache[key];
    entry.asset.reset();
    entry.failed = true;
    return nullptr;
}

// Loads one asset file, or returns what the cache holds for it.
Asset* LoadFile(const fs::path& file) {
    const std::string key = CacheKey(file);
    {
        auto cached = resourcesState().cache.find(key);
        if (cached != resourcesState().cache.end()) return cached->second.asset.get();
    }

    std::string text;
    if (!ReadWhole(file, text)) return Fail(key, file, "(file)", "cannot be read");

    nlohmann::json document;
    if (std::optional<nlohmann::json> plain = PlainJsonReader::Read(text)) {
        document = std::move(*plain);
    } else {
        // What the quick reader leaves (escapes of code points, other text than
        // ASCII, errors) nlohmann's parser reads, and words what is wrong.
        try {
            document = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& error) {
            return Fail(key, file, "(file)", "not valid JSON: " + ParseMessage(error));
        }
    }
    if (!document.is_object()) {
        return Fail(key, file, "(file)", std::string("expected one JSON object, found ") + document.type_name());
    }
    const nlohmann::json* typeName = AssetLoadContext::Member(document, "$type");
    if (typeName == nullptr) return Fail(key, file, "$type", "missing; the file does not say which asset type it holds");
    if (!typeName->is_string()) {
        return Fail(key, file, "$type", std::string("expected a string, found ") + typeName->type_name());
    }
    const AssetTypes::Entry* type = AssetTypes::Find(typeName->get_ref<const std::string&>());
    if (type == nullptr) {
        return Fail(key, file, "$type", "unknown asset type '" + typeName->get<std::string>() + "'");
    }

    std::unique_ptr<Asset> created = type->create();
    const std::string fileName = file.filename().string();
    created->SetName(fileName.substr(0, fileName.size() - kAssetSuffix.size()));
    Asset* asset = created.get();
    // Cached before its loader runs, so references that lead back here find
    // this object instead of loading the file again.
    resourcesState().cache[key].asset = std::move(created);

    AssetLoadContext context(Shown(file));
    try {
        type->load(*asset, document, context);
    } catch (const std::exception& error) {
        return Fail(key, file, "(file)", std::string("loading failed: ") + ParseMessage(error) + "; the asset is skipped");
    } catch (...) {
        return Fail(key, file, "(file)", "loading failed; the asset is skipped");
    }
    return asset;
}
}  // namespace

void Resources::SetRoot(fs::path root) { resourcesState().root = std::move(root); }

const fs::path& Resources::Root() { return resourcesState().root; }

std::vector<Asset*> Resources::LoadAllAssets(std::string_view folder) {
    const std::optional<fs::path> dir = Folder(folder);
    if (!dir) return {};
    std::vector<Asset*> assets;
    for (const fs::path& file : FilesUnder(*dir, IsAssetFile)) {
        if (Asset* asset = LoadFile(file)) assets.push_back(asset);
    }
    return assets;
}

Asset* Resources::LoadAsset(std::string_view path) {
    const fs::path file = resourcesState().root / fs::path(std::string(path) + std::string(kAssetSuffix));
    std::error_code error;
    // A file found means its root exists: the root is looked at (and its
    // absence warned about) only when there is no file.
    if (!fs::is_regular_file(file, error)) {
        Folder("");
        return nullptr;
    }
    return LoadFile(file);
}

std::vector<TextFile> Resources::LoadAllText(std::string_view folder) {
    const std::optional<fs::path> dir = Folder(folder);
    if (!dir) return {};
    std::vector<TextFile> texts;
    for (const fs::path& file : FilesUnder(*dir, IsTextFile)) {
        TextFile text;
        if (!ReadWhole(file, text.text)) {
            Warn(file, "(file)", "cannot be read");
            continue;
        }
        text.name = file.stem().string();
        text.path = Shown(file);
        texts.push_back(std::move(text));
    }
    std::stable_sort(texts.begin(), texts.end(), [](const TextFile& a, const TextFile& b) { return a.name < b.name; });
    return texts;
}

void Resources::ClearCache() {
    // Moved out first: an asset's destructor must not meet a half-cleared cache.
    auto cache = std::move(resourcesState().cache);
    resourcesState().cache.clear();
    resourcesState().missingRootsWarned.clear();
    cache.clear();
}

std::size_t Resources::CachedCount() {
    std::size_t count = 0;
    for (const auto& [key, entry] : resourcesState().cache) count += entry.asset != nullptr ? 1 : 0;
    return count;
}

}  // namespace platform
