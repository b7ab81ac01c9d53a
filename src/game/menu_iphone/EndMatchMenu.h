// The question on leaving a match (menu 27): yes leaves for the menus (a competition's hub in a
// competition), no goes back to the pause, or outside a match starts it again.
#pragma once
#include "game/menu_iphone/Menu.h"

class CEndMatchMenu : public CMenu {
public:
    enum { ITEM_YES = 0, ITEM_NO = 1, TEXT_TITLE = 184, TEXT_QUESTION = 338, TEXT_YES = 238, TEXT_NO = 239 };
    enum { PANEL_X = 120, PANEL_Y = 80, PANEL_W = 240, PANEL_H = 150, YES_X = 150, NO_X = 266, ANSWER_Y = 170 };
    explicit CEndMatchMenu(CMenuFactory* factory);
    void Update() override;
    // Ready at once: the question draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the question draws with the shared sprites.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

private:
    bool InMatch() const;
    void ToMenus(int menu);
};
