// The popup of a newly earned achievement (menu 26), shown by the trophy state once per new
// achievement, lowest first, with its points. After the last it saves the achievements and returns to
// the menus, to the menu the achievements recorded (the rematch after a match, the training menu
// after a lesson).
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CTrophyDisplayMenu : public CButtonMenu {
public:
    explicit CTrophyDisplayMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetOkButton() { return {170, 262, 140, 40, 303, nullptr}; }
    // The achievement shown goes; the next new one follows, or the menus after the last.
    void GoNext() override;
    void GoBack() override;
    // Asks for the trophy state when an achievement is new, the menus returning to returnMenu after it;
    // false, changing nothing, when none is new.
    static bool ShowNewAchievements(int returnMenu);

    int m_nShown = -1;  // the achievement shown, -1 none
};
