// Menu 10: the reduced formation chooser: a panel with the formation on the pitch, stepped through the
// 24 formations, and buttons to the other strategy pages. Kept, the formation becomes the home side's.
#pragma once
#include "game/menu_iphone/strategy/StrategyPage.h"

class CStrategyTacticsMenu : public CStrategyPage {
public:
    enum { TEXT_TITLE_TACTICS = 1838 };
    // The buttons at the panel's right, frames of the common sprite: another formation, the formation
    // page, the tuning page.
    enum { FRAME_NEXT = 64, FRAME_STRATEGY = 62, FRAME_TUNING = 60, BUTTON_X = 407 };
    static const int kButtonY[3];

    explicit CStrategyTacticsMenu(CMenuFactory* factory);
    void OnEnter() override;
    // No effect on this device: the chooser holds nothing of its own to free.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    // No effect on this device: left and right change nothing here.
    void OnItemMoveLeft() override {}
    // No effect on this device: left and right change nothing here.
    void OnItemMoveRight() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    // No effect on this device: the background draws the whole chooser.
    void DrawItems(CGraphics*) override {}

    int m_nFormation = 0;
    int m_nEntryFormation = 0;  // what back gives the team again
};
