#pragma once

#include <string>
#include <string_view>

namespace platform {

// The system language's name as the engine reports it ("English", "German",
// "ChineseTraditional", ...) for a language tag as a browser or an operating
// system gives it ("de-DE", "pt_BR", "zh-Hant-TW", "EN"): the language
// subtag decides, case and separator aside; Chinese is Traditional for the
// Hant script or the regions that write it (TW, HK, MO), Simplified
// otherwise; Bosnian, Croatian and Serbian are SerboCroatian, the Norwegians
// Norwegian. "Unknown" for a language the engine has no name for.
std::string SystemLanguageFromTag(std::string_view tag);

}  // namespace platform
