#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"
#include "platform/resources/TextFile.h"

namespace platform {

// The design data folder read at run time, and the asset cache over it.
//
// Asset files: every "*.asset.json" file under the root holds one JSON object
// whose member "$type" names a registered asset type (AssetTypes) and whose
// other members are that type's fields; the asset is named after the file
// without ".asset.json". Each file is loaded at most once per process: the
// asset stays in the cache (one object per file) until ClearCache, and a file
// that cannot be loaded is remembered too, so its one warning is not repeated.
//
// Bad input never stops the game: a file that is not valid JSON, is not an
// object, lacks "$type" or names an unknown type, or whose loader throws, is
// skipped with one warning "[Resources] <file>: <field>: <why>"; a field of
// the wrong kind keeps its default with one such warning (AssetLoadContext).
// Folders are searched recursively and results are sorted by path, so every
// run sees the same order. Main thread only.
class Resources {
public:
    // The design data folder; by default the build's resources folder. Set it
    // before the first load (the cache is keyed by full path, so assets loaded
    // from an earlier root stay cached under that root's paths).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Every asset of type T (a subclass counts) under `folder` of the root,
    // recursively; "" is the whole tree. Sorted by path. The pointers stay
    // valid until ClearCache.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (Asset* asset : LoadAllAssets(folder)) {
            if (T* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        }
        return found;
    }

    // The asset at `path` (under the root, without ".asset.json") when it is
    // a T; null otherwise. Valid until ClearCache.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }

    // Every text file (.txt, .tsv, .csv, .json except asset files, .xml,
    // .yaml, .md) under `folder`, recursively, sorted by name without
    // extension (then by path). Read anew on every call; an unreadable file
    // is left out with a warning. Empty when the folder does not exist.
    static std::vector<TextFile> LoadAllText(std::string_view folder);

    // Every loadable asset under `folder` (see LoadAll).
    static std::vector<Asset*> LoadAllAssets(std::string_view folder);
    // The asset at `path` (see Load); null when there is no such file or it cannot be loaded.
    static Asset* LoadAsset(std::string_view path);

    // Destroys every cached asset and forgets failed files (tests; handles to
    // the assets read as none afterwards). Must not be called while loading.
    static void ClearCache();
    // The number of assets in the cache.
    static std::size_t CachedCount();
};

}  // namespace platform
