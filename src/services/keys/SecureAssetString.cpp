/*
 * Turns UTF-8 text into scrambled UTF-16 units and back, and carries the scrambled form to and
 * from JSON. SetValue converts the text to units and combines each with a fresh key; GetValue
 * applies the same combination to a copy and encodes the result as UTF-8. ToJson and Read move
 * units and key as stored, without unscrambling. The two belong together: changing one without the
 * other makes the text unreadable.
 */
#include "services/keys/SecureAssetString.h"

#include <cstdint>
#include <random>
#include <utility>

#include "platform/resources/AssetLoadContext.h"

namespace sr {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// One code point from `text` at `at`, advancing `at`; U+FFFD for a bad
// sequence (an unexpected continuation byte, a cut or overlong sequence, a
// surrogate or a value past U+10FFFF), which then counts as one byte.
char32_t DecodeOne(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the sequence length and its low bits the start of the code
    // point. `smallest` is the lowest value that needs that length, kept for the overlong check
    // below.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return Replacement;
    }
    // Must come before the loop, which would otherwise read past the end. A text ending in E2 82
    // gives two U+FFFD: one for the cut lead, one for the stray continuation byte.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (next & 0x3F);
    }
    // C0 AF, for instance, decodes to 0x2F, which is below 0x80 and so overlong.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return Replacement;
    }
    at += static_cast<std::size_t>(length);
    return point;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any input: no byte yields more than one unit, and four-byte sequences yield two.
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t point = DecodeOne(text, at);
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            // Splits the 20-bit offset into two halves of ten bits: U+1F600 has offset 0xF600 and
            // becomes D83D DE00.
            const char32_t offset = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return units;
}

// Expects a point up to 0x10FFFF that is not a surrogate, which ToUtf8 ensures. U+20AC is written
// as E2 82 AC.
void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

// A lone surrogate (only an asset scrambled by hand can hold one) becomes U+FFFD.
std::string ToUtf8(const std::u16string& units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // The size test comes before the look at the next unit, so a high surrogate at the very
        // end counts as lone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Reverses the split in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(text, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            // The low half has been used up with the high one.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(text, Replacement);
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

// Its own inverse, so it serves both SetValue and GetValue. With key 0x1234, unit 0x0041 becomes
// 0xE12F, and 0xE12F becomes 0x0041 again. Changing it makes existing assets unreadable.
char16_t Combine(char16_t unit, int key) {
    return static_cast<char16_t>((static_cast<std::uint32_t>(unit) ^ static_cast<std::uint32_t>(key) ^
                                  static_cast<std::uint32_t>(SecureAssetString::Mask)) &
                                 0xFFFFu);
}

int DrawKey() {
    // A generator of its own, seeded from the system once per thread: the
    // game's seeded random stream must not decide (or be shifted by) the
    // keys, and opening the system's source for every key drawn cost more
    // than all the rest of a string's scrambling.
    thread_local std::mt19937 keyGenerator(std::random_device{}());
    // The distribution includes both ends, hence the - 1 to keep KeyBound itself out.
    return std::uniform_int_distribution<int>(0, SecureAssetString::KeyBound - 1)(keyGenerator);
}

}  // namespace

SecureAssetString::SecureAssetString() : SecureAssetString(std::string_view()) {}

SecureAssetString::SecureAssetString(std::string_view plainText) { SetValue(plainText); }

SecureAssetString::SecureAssetString(std::u16string savedValue, int savedKey)
    : savedValue_(std::move(savedValue)), savedKey_(savedKey) {}

void SecureAssetString::SetValue(std::string_view plainText) {
    savedKey_ = DrawKey();
    std::u16string units = ToUtf16(plainText);
    for (char16_t& unit : units) unit = Combine(unit, savedKey_);
    savedValue_ = std::move(units);
}

// The temporary from GetValue() lives until SetValue returns, so the view into it stays valid.
void SecureAssetString::AppendValue(std::string_view more) { SetValue(GetValue().append(more)); }

std::string SecureAssetString::GetValue() const {
    // Works on a copy, so the stored units stay scrambled.
    std::u16string units = savedValue_;
    for (char16_t& unit : units) unit = Combine(unit, savedKey_);
    return ToUtf8(units);
}

nlohmann::ordered_json SecureAssetString::ToJson() const {
    // Made an array up front so that the empty text writes [], which Read accepts; a default JSON
    // value would write null, which Read refuses.
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    for (const char16_t unit : savedValue_) units.push_back(static_cast<int>(unit));
    return nlohmann::ordered_json{{"savedValue", std::move(units)}, {"savedKey", savedKey_}};
}

SecureAssetString SecureAssetString::Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                                          platform::AssetLoadContext& context) {
    const nlohmann::json* member = platform::AssetLoadContext::Member(object, field);
    if (member == nullptr) return SecureAssetString();
    if (!member->is_object()) {
        context.Warn(path, std::string("expected an object with savedValue and savedKey, found ") + member->type_name());
        return SecureAssetString();
    }
    const nlohmann::json* units = platform::AssetLoadContext::Member(*member, "savedValue");
    const nlohmann::json* key = platform::AssetLoadContext::Member(*member, "savedKey");
    // Neither half can be read without the other, so there is no default for a missing one.
    if (units == nullptr || key == nullptr) {
        context.Warn(path, "savedValue and savedKey are both required");
        return SecureAssetString();
    }
    if (!units->is_array()) {
        context.Warn(std::string(path) + ".savedValue",
                     std::string("expected an array of 16-bit units, found ") + units->type_name());
        return SecureAssetString();
    }
    std::u16string saved;
    saved.reserve(units->size());
    for (const nlohmann::json& unit : *units) {
        // The type test must come first, because get() throws on a value that is not a number. A
        // fraction such as 65.0 is refused too.
        if (!unit.is_number_integer() || unit.get<std::int64_t>() < 0 || unit.get<std::int64_t>() > 0xFFFF) {
            context.Warn(std::string(path) + ".savedValue", unit.dump() + " is not a 16-bit unit (0 to 65535)");
            // One bad unit drops the whole string, so a partly right key never reaches a caller.
            return SecureAssetString();
        }
        saved.push_back(static_cast<char16_t>(unit.get<std::int64_t>()));
    }
    if (!key->is_number_integer()) {
        context.Warn(std::string(path) + ".savedKey", std::string("expected an integer, found ") + key->type_name());
        return SecureAssetString();
    }
    // The mask keeps the value within a non-negative int without touching the bits that count:
    // 70000 stays 70000 and acts as 4464, its low 16 bits.
    const std::int64_t savedKey = key->get<std::int64_t>();
    // Only the low 16 bits take part in the combination; wider keys are
    // accepted as an editor may have written them.
    return SecureAssetString(std::move(saved), static_cast<int>(savedKey & 0x7FFFFFFF));
}

}  // namespace sr
