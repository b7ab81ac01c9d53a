// The global-data singleton beside the game: math tables, pitch positions, colours, text formatting.
#pragma once

class CGame;

class CGlobal {
public:
    enum { TEXT_TABLE_SIZE = 1972, JP_NAME_TABLE_SIZE = 5229 };

    explicit CGlobal(CGame* game) : m_pGame(game) {}
    CGame* m_pGame;

    // The language texts, filled by StringInGame::Load: pointers into the owned file buffer, which
    // starts 4 bytes before the first text. 8-bit texts, or 16-bit ones while m_bJapanese is 1.
    char* m_pTextTable[TEXT_TABLE_SIZE] = {};
    int m_nTextCount = 0;
    unsigned char* m_pTextBuffer = nullptr;
    // The Japanese player names ("db_jp_name.bin", 16-bit): owned buffer and its pointers.
    unsigned char* m_pJPNameBuffer = nullptr;
    char* m_pJPNameTable[JP_NAME_TABLE_SIZE] = {};
    int m_nJPNameCount = 0;
    unsigned char m_bJapanese = 0;
};

void SetGlobal(CGlobal* global);
CGlobal* GetGlobal();
// The game object, for every part of the game.
CGame* GameApp();

// Whether the screen may turn with the phone (settings byte 8).
extern bool g_bEnableOrientation;
