// System locale of the platform stand-in (the host's --locale option or the environment).
#pragma once
#include "osp/Base.h"

namespace Osp {
namespace Locales {

// ISO 639-2 codes; English and French have more than one.
enum LanguageCode {
    LANGUAGE_INVALID = 0,
    LANGUAGE_ENG,
    LANGUAGE_ENM,
    LANGUAGE_FRA,
    LANGUAGE_FRE,
    LANGUAGE_FRM,
    LANGUAGE_DEU,
    LANGUAGE_ITA,
    LANGUAGE_SPA,
    LANGUAGE_JPN,
    LANGUAGE_KOR,
    LANGUAGE_POR,
    LANGUAGE_NLD,
    LANGUAGE_OTHER,
};

class Locale {
public:
    explicit Locale(LanguageCode code = LANGUAGE_ENG, const char* country = "") : m_code(code) {
        for (int i = 0; i < 2 && country && country[i]; ++i) m_country[i] = country[i];
        if (!m_country[1]) m_country[0] = 0;
    }
    LanguageCode GetLanguageCode() const { return m_code; }
    // The region of the locale as two upper-case letters ("DE" of "de_DE"); empty when it names none.
    const char* GetCountryCode() const { return m_country; }

private:
    LanguageCode m_code;
    char m_country[3] = {};
};

class LocaleManager {
public:
    Osp::Base::result Construct();
    Locale GetSystemLocale() const;
};

}  // namespace Locales
}  // namespace Osp
