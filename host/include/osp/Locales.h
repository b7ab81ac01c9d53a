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
    explicit Locale(LanguageCode code = LANGUAGE_ENG) : m_code(code) {}
    LanguageCode GetLanguageCode() const { return m_code; }

private:
    LanguageCode m_code;
};

class LocaleManager {
public:
    Osp::Base::result Construct();
    Locale GetSystemLocale() const;
};

}  // namespace Locales
}  // namespace Osp
