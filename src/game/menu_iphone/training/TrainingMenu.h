// The training menu (menu 22): the basic lesson, the advanced lesson or free practice, each started as a
// match of the team chosen in the picker against itself on the training ground; a lesson comes back
// here when it is finished, back returns to the game modes.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CTrainingMenu : public CMainMenu {
public:
    enum { ROW_BASIC, ROW_ADVANCED, ROW_PRACTICE, ROW_COUNT, ITEM_TITLE = ROW_COUNT };
    enum { TRAINING_STADIUM = 13, TEXT_TITLE = 143, TEXT_FIRST_ROW = 231 };
    explicit CTrainingMenu(CMenuFactory* factory);
    void OnEnter() override;
    void OnExit() override;
    // Rows 0 to 2 start their drill; item 3 leaves for the title screen instead.
    void OnItemPressed() override;
    void GoNext() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The match kind of a row: 7 the basic lesson, 8 the advanced one, 5 free practice; 0 otherwise.
    static int RowMatchKind(int row);

    int m_nFrame = 0;  // frames since entry, for the rows sliding in
};
