// The community service's texts: one table per service language index (0 "EN", 1 "EN", 2 "DE",
// 3 "FR", 4 "IT", 5 "SP"), each an offset file (".off") and a text block (".bin") of the string pack.
// The host loads all six while the pack is open and keeps them for its life.
#pragma once

class StringManager {
public:
    enum { LANGUAGES = 6, LAST_TEXT = 240, ERROR_NO_OFFSETS = -3, ERROR_NO_TEXTS = -4 };
    static const char* const kLanguageFile[LANGUAGES];

    StringManager() {}
    ~StringManager();

    void load();
    // Reads language i's two files; ERROR_NO_OFFSETS or ERROR_NO_TEXTS when a table's memory cannot be
    // had, 0 otherwise (a missing file leaves the language without texts).
    int load(int i);
    // Text id (0 to LAST_TEXT) of language lang (-1: the host's); "?" for any other id or a text the
    // table does not hold.
    const char* getString(int id, int lang) const;

private:
    int m_nCount = 0;                            // entries of the last table read
    unsigned short* m_pOffsets[LANGUAGES] = {};  // text k starts at offset k - 1
    int m_nOffsets[LANGUAGES] = {};              // entries of each offset table
    char* m_pTexts[LANGUAGES] = {};              // zero-terminated texts
    int m_nTextBytes[LANGUAGES] = {};

    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;
};
