// The splash screen between the logo (or the language choice) and the menus: one picture, the menu
// music started, the news feed requested; after 60 painted frames the menus follow.
#pragma once
#include "game/GameState.h"

class CGLImage;
class ASprite;

class CGSSplash : public CGameState {
public:
    enum { SPLASH_FRAMES = 60, MUSIC_SPLASH_MENU = 2 };

    explicit CGSSplash(CGame* game) : CGameState(game) {}
    ~CGSSplash() override;
    int InitiaMatrix() override;
    int InitiaOthers() override;
    void Render() override;
    void Update() override;

    CGLImage* m_pImages[2] = {nullptr, nullptr};  // by display mode; only the first is loaded
    int m_nRenderFrame = 0;                       // advanced by Render
    ASprite* m_pSprite = nullptr;
    unsigned char m_bNewsRequested = 0;
};
