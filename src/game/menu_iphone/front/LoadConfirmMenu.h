// The overwrite question (menu 14): a new competition of the type replaces its saved one.
#pragma once
#include "game/menu_iphone/Menu.h"

class CLoadConfirmMenu : public CMenu {
public:
    enum { ITEM_YES = 0, ITEM_NO = 1, TEXT_QUESTION = 337, TEXT_TITLE = 1631 };
    explicit CLoadConfirmMenu(CMenuFactory* factory);
    void Update() override;
    // Ready at once: the question draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the menu draws with the shared sprites.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
};
