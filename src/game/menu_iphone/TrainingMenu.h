// The training menu (menu 22): the basic lesson, the advanced lesson or free practice, each started as a
// match with the teams of the last match; the lessons come back here when one is finished. A placeholder
// of the menu work's screen: three rows and back to the title screen.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CTrainingMenu : public CButtonMenu {
public:
    enum { ROW_BASIC, ROW_ADVANCED, ROW_PRACTICE, ROW_COUNT, BUTTON_BACK = ROW_COUNT, BUTTON_COUNT };
    enum { TRAINING_STADIUM = 13 };  // the training ground
    explicit CTrainingMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    // A new achievement is shown first (the trophy state comes back here).
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetButton(int i);
    // The match kind of a row: 7 the basic lesson, 8 the advanced one, 5 free practice.
    static int RowMatchKind(int row);
    // Starts the row's drill as a match.
    void StartDrill(int row);
    void GoBack() override;
};
