/*
 * Answers system queries from the host: settings from its config, memory from Linux's /proc, ticks
 * from its clock, and the locale from an option or the environment. The keyed lookups know a few
 * names and return E_OBJ_NOT_FOUND for others, leaving value untouched. Power requests are only
 * recorded in the host's stats.
 */
#include "osp/System.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include "HostInternal.h"
#include "osp/Locales.h"

namespace Osp {
namespace System {

using namespace Osp::Base;

result SettingInfo::GetValue(const String& key, bool& value) {
    if (key == String("SilentMode")) {
        value = host::GetConfig().silent;
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

// Memory figures from /proc, in bytes.
static bool ReadMeminfo(const char* field, long long& kb) {
    FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return false;
    char line[256];
    bool found = false;
    size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        // The colon must follow directly, so a field name that is just the start of a longer one
        // doesn't match.
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            // The file gives this figure in kB, and the caller converts it.
            found = std::sscanf(line + n + 1, "%lld", &kb) == 1;
            break;
        }
    }
    std::fclose(f);
    return found;
}

result RuntimeInfo::GetValue(const String& key, long long& value) {
    long long kb = 0;
    if (key == String("AvailableMemory") || key == String("MaxAllocatableMemory")) {
        if (!ReadMeminfo("MemAvailable", kb)) return E_SYSTEM;
        // 2048 kB becomes 2097152 bytes. Both keys get the same figure, the kernel's estimate of
        // what can be used without swapping.
        value = kb * 1024;
        return E_SUCCESS;
    }
    if (key == String("AllocatedMemory")) {
        FILE* f = std::fopen("/proc/self/statm", "r");
        long long pages = 0, resident = 0;
        // The first two numbers in statm are total and resident size, both in pages.
        bool ok = f && std::fscanf(f, "%lld %lld", &pages, &resident) == 2;
        if (f) std::fclose(f);
        if (!ok) return E_SYSTEM;
        // Taken at 4096 bytes a page, so 2560 resident pages give 10485760.
        value = resident * 4096;
        return E_SUCCESS;
    }
    return E_OBJ_NOT_FOUND;
}

result RuntimeInfo::GetValue(const String& key, int& value) {
    long long v = 0;
    result r = GetValue(key, v);
    if (r != E_SUCCESS) return r;
    // Larger figures stop at the int maximum: 8 GB of free memory reads as 2147483647 instead of
    // wrapping round.
    value = v > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(v);
    return E_SUCCESS;
}

result SystemTime::GetTicks(long long& ticks) {
    ticks = host::NowMs();
    return E_SUCCESS;
}

result PowerManager::KeepScreenOnState(bool keepOn, bool dimming) {
    host::Stats& s = host::GetStats();
    s.keepScreenOnCalls++;
    s.keepScreenOn = keepOn;
    s.dimming = dimming;
    return E_SUCCESS;
}

}  // namespace System

namespace Locales {

using namespace Osp::Base;

result LocaleManager::Construct() { return E_SUCCESS; }

// "en", "fr_FR.UTF-8", "ja"... The option wins over the environment.
Locale LocaleManager::GetSystemLocale() const {
    std::string code = host::GetConfig().locale;
    if (code.empty()) {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (const char* n : names) {
            const char* v = std::getenv(n);
            // A variable that is set but empty is passed over, and the first one with text
            // decides.
            if (v && *v) {
                code = v;
                break;
            }
        }
    }
    // "fr_FR.UTF-8" is cut to "fr", and "C.UTF-8" becomes "c" once lowered, which the table maps
    // to English. Without a separator the whole code is kept.
    std::string lang = code.substr(0, code.find_first_of("_.@-"));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Entry {
        const char* name;
        LanguageCode code;
    };
    // clang-format off
    static const Entry table[] = {
        {"en", LANGUAGE_ENG}, {"eng", LANGUAGE_ENG}, {"enm", LANGUAGE_ENM}, {"c", LANGUAGE_ENG},
        {"posix", LANGUAGE_ENG}, {"fr", LANGUAGE_FRA}, {"fra", LANGUAGE_FRA}, {"fre", LANGUAGE_FRE},
        {"frm", LANGUAGE_FRM}, {"de", LANGUAGE_DEU}, {"deu", LANGUAGE_DEU}, {"ger", LANGUAGE_DEU},
        {"it", LANGUAGE_ITA}, {"ita", LANGUAGE_ITA}, {"es", LANGUAGE_SPA}, {"spa", LANGUAGE_SPA},
        {"ja", LANGUAGE_JPN}, {"jpn", LANGUAGE_JPN}, {"ko", LANGUAGE_KOR}, {"pt", LANGUAGE_POR},
        {"nl", LANGUAGE_NLD},
    };
    // clang-format on
    // "de_DE": the two letters after the language name the region.
    char country[3] = {};
    const size_t sep = code.find('_');
    // Both letters must be there: "de_DE" has sep 2 and size 5, which is just enough, while "de_D"
    // leaves the country empty.
    if (sep != std::string::npos && code.size() >= sep + 3) {
        for (int i = 0; i < 2; ++i) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(code[sep + 1 + i])));
            if (c < 'A' || c > 'Z') {
                // A region that isn't two letters, such as the one in "es_419", is dropped whole,
                // including a first letter already stored.
                country[0] = 0;
                break;
            }
            country[i] = c;
        }
    }
    // With no option and no variable set, the language is English.
    if (lang.empty()) return Locale(LANGUAGE_ENG, country);
    for (const Entry& e : table)
        if (lang == e.name) return Locale(e.code, country);
    // A language outside the table still keeps its country.
    return Locale(LANGUAGE_OTHER, country);
}

}  // namespace Locales
}  // namespace Osp
