#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/Savable.h"
#include "foundation/persistence/SavableRegistry.h"

namespace sr {

// Reads and writes one savable set as JSON text under its preference key.
//
// Stored form: a JSON array indented by two spaces a level with "\n" line
// ends, one object per savable in the set's order; each object's first member
// is "$type": "<ClassName>, StoreRun", followed by "Value" (number, true/false
// or string) or "Dictionary" (an object). An empty set is "[]".
//
// Reading never throws. An element whose type marker names no registered
// class is skipped silently. A text that breaks off (invalid, truncated,
// trailing bytes, nested too deeply) keeps the elements completed before the
// break; an element that cannot be read (not an object, no type marker, a
// Value of the wrong kind or out of range) is skipped. Either way the load
// logs one warning naming the key and the element, and the set's next write
// replaces the text. Main thread only.
class SavableSetSerializer {
public:
    // Thrown by the binder for a stored type marker that names no class the
    // registry can create. No message.
    class MissingTypeException : public std::exception {
    public:
        const char* what() const noexcept override { return ""; }
    };

    // Maps a stored type marker to a class, through the registry it wraps.
    class MissingTypeSerializationBinder {
    public:
        using Binder = SavableRegistry::Factory (*)(std::string_view assemblyName, std::string_view typeName);

        explicit MissingTypeSerializationBinder(Binder wrapped) : binder(wrapped) {}

        // The factory the wrapped binder finds; throws MissingTypeException
        // when it finds none.
        SavableRegistry::Factory BindToType(std::string_view assemblyName, std::string_view typeName) const;

    private:
        Binder binder;
    };

    // Names members and map keys on writing.
    class PascalCaseNameContractResolver {
    public:
        // A name of fewer than 2 characters upper-cased; otherwise its first
        // character upper-cased and the rest unchanged (ASCII letters only:
        // other bytes are kept as they are).
        std::string ResolvePropertyName(std::string_view propertyName) const;
    };

    // The deepest nesting a stored text may have; the format needs 3.
    static constexpr int MaxDepth = 64;

    // Keeps `key`; builds the settings shared by every serializer when none exist yet.
    explicit SavableSetSerializer(std::string key);

    // Writes `savables` under the key and flushes the store.
    void Serialize(const Savables& savables);

    // What a load found.
    struct LoadReport {
        std::size_t elements = 0;  // elements met, readable or not
        bool damaged = false;      // something stored could not be read
        std::string problem;       // the warning, empty when all was read
    };

    // The savables stored under the key; an empty or missing key gives none.
    // A text that cannot all be read keeps what it could, logs one warning
    // naming the element, and is copied under "<key>.unreadable-<UTC time>".
    Savables Deserialize(LoadReport* report = nullptr) const;

    // The stored text of `savables`, as Serialize writes it.
    std::string ToText(const Savables& savables) const;
    // Appends the stored text of `savables` to `out`.
    void AppendText(const Savables& savables, std::string& out) const;

    // The savables of a stored text; problems are logged under this key.
    Savables FromText(std::string_view text) const;

    const std::string& Key() const { return key; }

private:
    // The writer and reader settings every serializer shares.
    struct JsonSerializerSettings {
        MissingTypeSerializationBinder binder;
        PascalCaseNameContractResolver resolver;
    };

    static void TryInitializeSerializer();

    Savables Load(std::string_view text, LoadReport& report) const;

    // Whether a failure to read one element is handled: a missing class is,
    // and the element is then skipped without a message.
    static bool HandleDeserializationError(const std::exception& error);

    static std::unique_ptr<const JsonSerializerSettings> jsonSerializerSettings;

    std::string key;
    // Reused by Serialize, so a steady set writes without allocating.
    std::string buffer_;
};

}  // namespace sr
