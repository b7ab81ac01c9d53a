// The current language's text table, read by text number. Load reads the language's text file (8-bit
// texts, or 16-bit for Japanese together with the Japanese player names) into the global-data object;
// menus, fonts and the match display ask for texts by number.
#pragma once
#include "system/TextFormat.h"

// The program version ("0.4.5"); its digits are patched into text 347.
extern const char g_szVersion[];

class StringInGame {
public:
    enum {
        LANGUAGE_COUNT = TextFormat::LANGUAGE_COUNT,
        LANGUAGE_JAPANESE = TextFormat::LANGUAGE_JAPANESE,
        VERSION_TEXT = 347,
    };
    // File codes of the languages, in 8-byte slots: en, fr, de, it, sp, jp.
    static constexpr const char (&s_LanguageCode)[LANGUAGE_COUNT][8] = TextFormat::kLanguageCode;

    virtual ~StringInGame() { Free(); }

    // Loads the texts of a language (0 English .. 5 Japanese); returns text 347 (empty when absent).
    static char* Load(int language);
    // The text of a number; a number outside the loaded table gives an empty text.
    static char* GetText(int number);
    static void Free();
    // The file name of a language's texts, e.g. "text\\iPhone_euro_de.lang"; null for no language.
    static const char* GetFileName(int language, char* out, int size);

    // Parse a text block of length bytes (int32 count, then aligned texts) into table (capacity
    // entries). A text without its terminator inside the block ends the table; texts past the capacity
    // are cut. count receives the texts kept; the result is the end of the last text kept.
    static const unsigned char* Text_loadTextBlock(const unsigned char* block, int length, char** table, int& count,
                                                   int capacity);
    static const unsigned char* Text_loadTextBlockSpec(const unsigned char* block, int length, char** table, int& count,
                                                       int capacity);
    static const unsigned char* Text_loadTextBlockSpec(const unsigned char* block, int length, char** table,
                                                       int capacity);

    // True for a text of the loaded table or the Japanese names, and for the global data's formatted
    // text and Japanese language-name buffers: the fonts draw those with the language's own font.
    static bool IsGameString(const void* pointer);
    // The fonts call it for an empty text they are asked to draw: a text of the table without wording
    // in this language is logged, once per number until the next Load, so that a missing translation
    // shows in the log.
    static void ReportUnworded(const char* text);
    // The name entry of player 5229: a copy of name (cut to 16 characters); null or "" empties it.
    static void SetHeroName(const char* name);
    // The entry's name, "" while no career has set it.
    static const char* GetHeroName();
    // UTF-8 to the game's 8-bit characters, in place.
    static char* MapSpecialChars(char* text);
};

// Appends the 16-bit string src to the 16-bit string dst (both end with a 0 code), as strcat does for
// 8-bit strings; dst must have room for both. Returns dst. The menus build their lists of Japanese
// texts with it.
short* short_strcat(short* dst, const short* src);
