// The popup of a newly earned achievement (menu 26), shown by the trophy state once per new
// achievement, lowest first, with its picture and points. After the last it saves the achievements and
// returns to the menus, to the menu the achievements recorded (the rematch after a match, the training
// menu after a lesson).
#pragma once
#include "game/menu_iphone/ButtonMenu.h"
#include "game/menu_iphone/Menu.h"

class CTrophyDisplayMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1957, TEXT_POINTS = 1895, TEXT_MORE = 1896, TEXT_NAME = 1897, TEXT_DESCRIPTION = 1927 };
    // The achievements' pictures in the trophies sprite: frame FIRST_PICTURE + achievement.
    enum { FIRST_PICTURE = 100 };
    explicit CTrophyDisplayMenu(CMenuFactory* factory);
    // Ready at once: the pictures are the shared trophies sprite's.
    int Load() override { return 1; }
    void OnEnter() override;
    // No effect on this device: nothing of the menu's own to free on leaving.
    void OnExit() override {}
    // The OK button.
    void OnItemPressed() override { GoNext(); }
    // The achievement shown goes; the next new one follows, or the menus after the last.
    void GoNext() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The OK button's place (touch list 26).
    static CButtonMenu::Button GetOkButton() { return {206, 262, 68, 44, 303, nullptr}; }
    // Asks for the trophy state when an achievement is new, the menus returning to returnMenu after it;
    // false, changing nothing, when none is new.
    static bool ShowNewAchievements(int returnMenu);

    int m_nShown = -1;  // the achievement shown, -1 none
};
