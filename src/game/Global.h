// The global-data singleton beside the game: math tables, pitch positions, colours, text formatting.
#pragma once

class CGame;

class CGlobal {
public:
    explicit CGlobal(CGame* game) : m_pGame(game) {}
    CGame* m_pGame;
};

void SetGlobal(CGlobal* global);
CGlobal* GetGlobal();
// The game object, for every part of the game.
CGame* GameApp();

// Whether the screen may turn with the phone (settings byte 8).
extern bool g_bEnableOrientation;
