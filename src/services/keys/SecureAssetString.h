#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {
class AssetLoadContext;
}

namespace sr {

// A service key or identifier kept out of plain sight: the text is held
// scrambled, one 16-bit unit per UTF-16 unit of the plain text, together with
// the key it was scrambled with, and is unscrambled anew on every read, so
// neither the asset file nor a memory dump shows it as readable text.
// Scrambling is unit ^ savedKey ^ Mask, truncated to 16 bits; exclusive-or
// undoes itself, so reading applies the same combination.
//
// In an asset file the string is the object
//   { "savedValue": [<16-bit unit>, ...], "savedKey": <int> }
// Integers rather than a JSON string, because scrambled units are often lone
// surrogates, which a JSON reader refuses inside a string.
//
// Adding a key to an asset: ToJson() of SecureAssetString("<plain text>")
// is exactly that object; paste it under the field. A new key is drawn for
// every scrambling, so the output differs from run to run; any of them
// reads back as the same text.
//
// Plain texts are UTF-8 at the interface. A byte sequence that is not valid
// UTF-8 is kept as U+FFFD per bad sequence. Any thread (no shared state).
class SecureAssetString {
public:
    // The integer the key range is derived from: keys are drawn from [0, KeyBound).
    static constexpr int KEY = 0x3A17;
    static constexpr int KeyBound = KEY * 4;
    // The fixed 16-bit mask mixed into every unit; assets are read back with
    // it. It lies outside the key range, so no key leaves a unit as it was.
    static constexpr char16_t Mask = 0xF35A;
    static_assert(Mask >= KeyBound && KeyBound <= 0x10000);

    // The empty text, scrambled.
    SecureAssetString();
    // `plainText` scrambled with a fresh key (SetValue). Implicit, so a plain
    // string can stand wherever a SecureAssetString is expected.
    SecureAssetString(std::string_view plainText);
    SecureAssetString(const std::string& plainText) : SecureAssetString(std::string_view(plainText)) {}
    SecureAssetString(const char* plainText) : SecureAssetString(std::string_view(plainText)) {}
    // A scrambled text and its key, kept as they are (what a loaded asset holds).
    SecureAssetString(std::u16string savedValue, int savedKey);

    // Scrambles `plainText` with a newly drawn key, replacing what was held.
    void SetValue(std::string_view plainText);
    // SetValue(GetValue() + more): the whole text gets a new key.
    void AppendValue(std::string_view more);
    // The plain text, built anew from the scrambled units on every call.
    std::string GetValue() const;
    // GetValue().
    std::string ToString() const { return GetValue(); }
    operator std::string() const { return GetValue(); }

    // The scrambled units and their key, as stored.
    const std::u16string& savedValue() const { return savedValue_; }
    int savedKey() const { return savedKey_; }

    // The asset-file object described above.
    nlohmann::ordered_json ToJson() const;
    // Reads object[field] as the asset-file object. A missing member is the
    // empty text without a warning (a field the designer never set); a
    // member of the wrong shape, or a unit outside 0..65535, warns once
    // through `context` (naming `path`, the field's place in the file) and
    // reads as the empty text.
    static SecureAssetString Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                                  platform::AssetLoadContext& context);

private:
    std::u16string savedValue_;
    int savedKey_ = 0;
};

}  // namespace sr
