// The club career's rules (menu 84), shown when a career starts, and its promotion and relegation
// screen (menu 119), shown when a season has ended.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/career/StepDrag.h"

class CMasterLeagueRulesMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1393, TEXT_RULES = 1822, PAGE_W = 312, NEXT_LABEL = 2, SETTINGS = 123, PICKER = 16 };
    explicit CMasterLeagueRulesMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // words only
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // A press acts through GoNext.
    void OnItemPressed() override {}
    void GoBack() override;
    // The team picker keeps the club career's purpose from the settings.
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
};

class CUpDownGradeMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1851, HUB = 79, GAME_OVER = 31 };
    explicit CUpDownGradeMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void UpdateTouchpad() override;
    // Ready at once: it draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // The screen has nothing to the side.
    void OnItemMoveLeft() override {}
    // The screen has nothing to the side.
    void OnItemMoveRight() override {}
    // The season's outcome: the next season in the grade the table decided, or the career's end.
    void GoNext() override;
    // No way back: the screen leads only on.
    void GoBack() override {}
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    int m_nMyTeam = -1;
    int m_nSeason = 0;
    std::vector<CMasterLeague::GradeItem> m_Items;
    CStepDrag m_Drag;

private:
    void DrawGradeRow(CGraphics* g, int place, const CMasterLeague::GradeItem& item, int barFrame, int y);
};
