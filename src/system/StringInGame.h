// The current language's text table, read by text number.
#pragma once

class StringInGame {
public:
    // Loads the texts of a language (0 English .. 5 Japanese).
    static bool Load(int language);
    static int s_nLanguage;
};
