#include "system/StringInGame.h"
#include <bitset>
#include <cstdio>
#include <cstring>
#include <new>
#include "game/GameAccess.h"
#include "osp/Log.h"
#include "system/MemoryStream.h"
#include "system/TextFormat.h"
#include "system/TextTables.h"

const char g_szVersion[] = "0.4.5";

// Four zero bytes: an empty text in either width.
static char s_EmptyText[4] = {0, 0, 0, 0};
// The numbers reported as drawn without wording since the texts were loaded.
static std::bitset<CTextTables::TEXT_TABLE_SIZE> s_Unworded;
static int s_nLoadedLanguage = -1;

const char* StringInGame::GetFileName(int language, char* out, int size) {
    return TextFormat::FileName(language, out, size);
}

const unsigned char* StringInGame::Text_loadTextBlock(const unsigned char* block, int length, char** table, int& count,
                                                      int capacity) {
    return TextFormat::ParseBlock(const_cast<unsigned char*>(block), length, table, count, capacity, 1);
}

const unsigned char* StringInGame::Text_loadTextBlockSpec(const unsigned char* block, int length, char** table,
                                                          int& count, int capacity) {
    return TextFormat::ParseBlock(const_cast<unsigned char*>(block), length, table, count, capacity, 2);
}

const unsigned char* StringInGame::Text_loadTextBlockSpec(const unsigned char* block, int length, char** table,
                                                          int capacity) {
    int count = 0;
    return Text_loadTextBlockSpec(block, length, table, count, capacity);
}

// Reads a named resource whole into a new buffer; null (length 0) when it is empty or missing.
static unsigned char* ReadWhole(const char* name, int& length) {
    CMemoryStream* s = new CMemoryStream(name);
    length = s->GetLength();
    unsigned char* buffer = length > 0 ? new (std::nothrow) unsigned char[length] : nullptr;
    if (buffer)
        length = s->Read(buffer, length);
    else
        length = 0;
    s->Close();
    delete s;
    return buffer;
}

char* StringInGame::Load(int language) {
    char digits[3] = {g_szVersion[0], g_szVersion[2], g_szVersion[4]};
    Free();
    s_Unworded.reset();
    s_nLoadedLanguage = language;
    CTextTables* g = GameAccess::Texts();
    char name[64];
    if (!g || !GetFileName(language, name, sizeof name)) {
        AppLogException("StringInGame: no texts for language %d", language);
        return s_EmptyText;
    }
    int length = 0;
    g->m_pTextBuffer = ReadWhole(name, length);
    if (!g->m_pTextBuffer) AppLogException("StringInGame: %s not found", name);
    bool japanese = language == LANGUAGE_JAPANESE;
    TextFormat::ParseBlock(g->m_pTextBuffer, length, g->m_pTextTable, g->m_nTextCount, CTextTables::TEXT_TABLE_SIZE,
                           japanese ? 2 : 1);
    g->m_bJapanese = japanese ? 1 : 0;
    if (japanese && !g->m_pJPNameBuffer) {
        int nameLength = 0;
        g->m_pJPNameBuffer = ReadWhole("db_jp_name.bin", nameLength);
        TextFormat::ParseBlock(g->m_pJPNameBuffer, nameLength, g->m_pJPNameTable, g->m_nJPNameCount,
                               CTextTables::JP_NAME_TABLE_SIZE, 2);
    }
    // The version digits go into bytes 2, 4 and 6 of text 347, but only where the text has characters:
    // a short or missing text is left as it is.
    if (g->m_nTextCount > VERSION_TEXT) {
        unsigned char* t = reinterpret_cast<unsigned char*>(g->m_pTextTable[VERSION_TEXT]);
        int chars = 0;  // characters before the terminator (16-bit ones in Japanese)
        if (japanese) {
            while (t[2 * chars] | t[2 * chars + 1]) ++chars;
        } else {
            chars = static_cast<int>(std::strlen(reinterpret_cast<char*>(t)));
        }
        // Byte 2k is character k of an 8-bit text and the low byte of character k of a 16-bit one.
        for (int k = 1; k <= 3; ++k)
            if ((japanese ? k : 2 * k) < chars) t[2 * k] = static_cast<unsigned char>(digits[k - 1]);
    }
    return GetText(VERSION_TEXT);
}

char* StringInGame::GetText(int number) {
    CTextTables* g = GameAccess::Texts();
    if (!g || number < 0 || number >= g->m_nTextCount) return s_EmptyText;
    return g->m_pTextTable[number];
}

void StringInGame::Free() {
    CTextTables* g = GameAccess::Texts();
    if (!g) return;
    delete[] g->m_pTextBuffer;
    g->m_pTextBuffer = nullptr;
    g->m_nTextCount = 0;
    std::memset(g->m_pTextTable, 0, sizeof g->m_pTextTable);
    delete[] g->m_pJPNameBuffer;
    g->m_pJPNameBuffer = nullptr;
    g->m_nJPNameCount = 0;
    std::memset(g->m_pJPNameTable, 0, sizeof g->m_pJPNameTable);
}

// The name entry of player 5229: a copy, so that it never points into a career.
static char s_HeroName[17] = {};

void StringInGame::SetHeroName(const char* name) {
    std::memset(s_HeroName, 0, sizeof s_HeroName);
    if (name) std::strncpy(s_HeroName, name, sizeof s_HeroName - 1);
}

const char* StringInGame::GetHeroName() { return s_HeroName; }

// The end of a table's last text, including its terminator.
static const char* TableEnd(char* const* table, int count, bool wide) {
    if (count <= 0) return nullptr;
    const char* t = table[count - 1];
    if (!wide) return t + std::strlen(t) + 1;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(t);
    while (u[0] | u[1]) u += 2;
    return reinterpret_cast<const char*>(u + 2);
}

bool StringInGame::IsGameString(const void* pointer) {
    CTextTables* g = GameAccess::Texts();
    if (!g || !pointer) return false;
    const char* p = static_cast<const char*>(pointer);
    // The global data's own text buffers: the formatted text and the Japanese language's name.
    if (pointer == g->m_FormatBuffer || (g->m_pJPLanguageName && pointer == g->m_pJPLanguageName)) return true;
    const char* end = TableEnd(g->m_pTextTable, g->m_nTextCount, g->m_bJapanese != 0);
    if (end && p >= g->m_pTextTable[0] && p < end) return true;
    end = TableEnd(g->m_pJPNameTable, g->m_nJPNameCount, true);
    return end && p >= g->m_pJPNameTable[0] && p < end;
}

void StringInGame::ReportUnworded(const char* text) {
    CTextTables* g = GameAccess::Texts();
    if (!g || !text || text[0] || (g->m_bJapanese && text[1]) || !IsGameString(text)) return;
    for (int n = 0; n < g->m_nTextCount && n < CTextTables::TEXT_TABLE_SIZE; ++n) {
        if (g->m_pTextTable[n] != text) continue;
        if (!s_Unworded.test(static_cast<size_t>(n)))
            AppLogException("StringInGame: text %d has no wording in language %d", n, s_nLoadedLanguage);
        s_Unworded.set(static_cast<size_t>(n));
        return;
    }
}

char* StringInGame::MapSpecialChars(char* text) {
    if (!text) return text;
    unsigned char* r = reinterpret_cast<unsigned char*>(text);
    unsigned char* w = r;
    while (*r) {
        unsigned char c = r[0];
        if (c < 128) {
            *w++ = c;
            r += 1;
        } else if (c == 0xC2 && r[1]) {
            *w++ = r[1];
            r += 2;
        } else if (c == 0xC3 && r[1]) {
            *w++ = static_cast<unsigned char>(r[1] + 64);
            r += 2;
        } else if (c == 0xC4 && r[1] == 0x87) {
            *w++ = 170;
            r += 2;
        } else if (c == 0xE2 && r[1] == 0x80 && r[2] == 0xB2) {
            *w++ = 171;
            r += 3;
        } else {
            r += r[1] ? 2 : 1;  // dropped with the byte after it
        }
    }
    *w = 0;
    return text;
}

short* short_strcat(short* dst, const short* src) {
    if (!dst || !src) return dst;
    short* end = dst;
    while (*end) ++end;
    while ((*end++ = *src++) != 0) {
    }
    return dst;
}
