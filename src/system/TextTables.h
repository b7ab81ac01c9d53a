// The loaded language texts and Japanese player names, and the buffers the fonts draw in the
// language's own font. StringInGame fills and reads them; they live in the global data (CGlobal
// derives from this), which the layers below the game reach through GameAccess::Texts().
#pragma once
#include "system/TextFormat.h"

struct CTextTables {
    enum {
        TEXT_TABLE_SIZE = TextFormat::TEXT_COUNT,
        JP_NAME_TABLE_SIZE = 5229,
        FORMAT_BUFFER_SIZE = 512,  // 16-bit glyph codes
    };
    // The language texts, filled by StringInGame::Load: pointers into the owned file buffer, which
    // starts 4 bytes before the first text. 8-bit texts, or 16-bit ones while m_bJapanese is 1.
    char* m_pTextTable[TEXT_TABLE_SIZE] = {};
    int m_nTextCount = 0;
    unsigned char* m_pTextBuffer = nullptr;
    unsigned short* m_pJPLanguageName = nullptr;  // text 310 of the Japanese file
    unsigned short m_FormatBuffer[FORMAT_BUFFER_SIZE] = {};
    // The Japanese player names ("db_jp_name.bin", 16-bit): owned buffer and its pointers.
    unsigned char* m_pJPNameBuffer = nullptr;
    char* m_pJPNameTable[JP_NAME_TABLE_SIZE] = {};
    int m_nJPNameCount = 0;
    unsigned char m_bJapanese = 0;
};
