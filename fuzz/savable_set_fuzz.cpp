// The savable-set loader against arbitrary stored texts. Each input is stored
// under a key of the in-memory preference store; a set loads it, hands out a
// few savables and changes them, which writes the set. Whatever the input,
// nothing may throw, and the written text must read back without a warning
// to savables that write exactly the same text again.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/SavableSet.h"
#include "foundation/persistence/SavableSetSerializer.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr std::string_view Key = "FuzzedSet";
int g_warnings = 0;
// Warnings of the set's reader: the text itself was damaged. (A savable that
// brings a stored value into its range warns too, but reads the text fine.)
int g_damage = 0;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "savable_set_fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Whether some "<Key>.unreadable-..." key holds `stored` byte for byte.
bool CopyKept(std::string_view stored) {
    const std::string prefix = std::string(Key) + ".unreadable-";
    for (const auto& entry : platform::PreferenceStore::Current().Entries()) {
        const auto* text = std::get_if<std::string>(&entry.value);
        if (entry.key.starts_with(prefix) && text != nullptr && *text == stored) return true;
    }
    return false;
}

void Exercise(std::string_view stored) {
    // Each input on a clean store: copies of earlier damaged texts would pile up.
    platform::PreferenceStore::Current().DeleteAll();
    sr::Prefs::SetString(Key, stored);
    {
        g_warnings = 0;
        g_damage = 0;
        sr::SavableSet set{std::string(Key)};
        // A text that did not read cleanly is kept for recovery by hand.
        if (g_damage != 0 && !CopyKept(stored)) Fail("a damaged text was not kept", std::string(stored));
        sr::CurrencySavable& currency = set.Get<sr::CurrencySavable>();
        const int value = currency.Value();
        currency.SetValue(value == INT_MAX ? 0 : value + 1);
        set.Get<sr::CollectionSavable>().Unlock("fuzzed");
        set.Get<sr::ItemFeaturedSavable>().Value();
        sr::MusicSettingSavable& music = set.Get<sr::MusicSettingSavable>();
        music.SetValue(!music.Value());
    }
    const std::string written = sr::Prefs::GetString(Key);
    g_warnings = 0;
    const sr::SavableSetSerializer serializer{std::string(Key)};
    const sr::Savables reread = serializer.Deserialize();
    if (g_warnings != 0) Fail("the written text does not read back cleanly", written);
    const std::string rewritten = serializer.ToText(reread);
    if (rewritten != written) Fail("the written text reads back to something else", written + "\n---\n" + rewritten);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEcho(false, false);
    platform::Log::AddListener([](platform::LogLevel level, std::string_view message) {
        if (level == platform::LogLevel::Info) return;
        ++g_warnings;
        if (message.starts_with("[SavableSet]")) ++g_damage;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Exercise(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception& error) {
        Fail("an exception escaped", error.what());
    } catch (...) {
        Fail("an exception escaped", "(not a std::exception)");
    }
    sr::Prefs::DeleteAll();
    return 0;
}
