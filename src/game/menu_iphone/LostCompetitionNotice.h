// The notice the menus show after the start dropped damaged saved competitions (the store's
// LostCompetitions): their names, until the user touches OK. The menu factory draws it over the
// current menu and gives it the touches while it is up, so that the menu underneath cannot be used
// before the loss has been seen.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CGame;
class CGraphics;

class CLostCompetitionNotice {
public:
    enum { TEXT_HEADING = 1971, TEXT_OK = 303, ROWS = 5, COLUMNS = 2, LINE_STEP = 18 };
    // True while the notice is up (it took this frame's touches).
    bool Update(CGame* game);
    void Paint(CGraphics* g, CGame* game) const;
    static bool Showing(const CGame* game);
    static CButtonMenu::Button GetOkButton() { return {170, 222, 140, 36, TEXT_OK, nullptr}; }
    // The text number of a competition type's name, as the saved-competition screens name it.
    static int NameText(int type);

private:
    int m_nHeld = -1;
};
