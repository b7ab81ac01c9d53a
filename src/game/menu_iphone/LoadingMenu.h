// The loading screen of a match (menu 126): its background, title and progress, drawn by the match
// state while it loads; on leaving it gives the sound back the volumes kept when the match was asked for.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CLoadingMenu : public CButtonMenu {
public:
    enum { EXPECTED_PROGRESS = 240 };  // about what the match state's counters reach by the end
    explicit CLoadingMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void OnExit() override;
    void Update() override { m_nFrame++; }
    void Paint(CGraphics* g) override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    int m_nProgress = 0;  // set by the match state: its load counters
    int m_nFrame = 0;
};
