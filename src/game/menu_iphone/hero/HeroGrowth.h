// The hero's growth (menu 94) and its news (menu 99). Menu 94 works on a copy of the hero's growth
// points, ability levels and progress: a point goes into the selected ability (a hundred make a
// level), a point spent in this visit can be taken back, and only OK writes the copy back; the
// commit may call him up to his national team and give him new special skills, which menu 99 then
// tells. Its second tab shows his profile.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/BecomeLegendPlayer.h"
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/prepare/Octagon.h"

class CBALPlayerGrowthMenu : public CMainMenu {
public:
    enum { ABILITIES = CBecomeLegendPlayer::ABILITIES, ROWS = 6, LEVEL_MAX = 99, PROGRESS_MAX = 99 };
    enum { TAB_GROWTH = 0, TAB_PROFILE = 1, SUB_PROFILE = 9, SUB_GROWTH = 10 };
    enum { TEXT_TITLE = 1361, HUB = 93, NEWS = 99 };
    // Commit results and the news they open.
    enum { RESULT_SKILLS = 1, RESULT_CALL_UP = 16 };
    enum { PURPOSE_CALL_UP = 31, PURPOSE_SKILLS = 32, PURPOSE_BOTH = 33 };
    // The held buttons are the layout's third and fourth regions; the list's drag box and step.
    enum { REGION_MINUS = 2, REGION_PLUS = 3, DRAG_X = 54, DRAG_Y = 84, DRAG_W = 203, DRAG_H = 155, DRAG_STEP = 13 };
    enum { SFX_SELECT = 783 };

    explicit CBALPlayerGrowthMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // The copy is dropped.
    void OnExit() override {}
    void UpdateTouchpad() override;
    void OnItemMoveLeft() override { RemovePoint(); }
    void OnItemMoveRight() override { AddPoint(); }
    void OnItemMoveUp() override { Select(m_nSelected - 1); }
    void OnItemMoveDown() override { Select(m_nSelected + 1); }
    void OnItemPageDown() override;
    void OnItemPageUp() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // One point into or out of the selected ability; false when the rules refuse it.
    bool AddPoint();
    bool RemovePoint();
    void Select(int ability);
    // The news purpose of a commit's result bits, or -1 for none.
    static int NewsPurpose(int result);

    int m_nPool = 0;
    int m_Levels[ABILITIES] = {};
    int m_Progress[ABILITIES] = {};
    int m_Added[ABILITIES] = {};
    int m_nSelected = 0;
    int m_nTab = TAB_GROWTH;
    std::vector<int> m_Skills;
    COctagon m_Octagon;

private:
    void DrawGrowthTab(CGraphics* g);
    void DrawProfileTab(CGraphics* g);
    bool m_bDragging = false;
    int m_nDragY = 0;
};

// The news of a growth commit: the call-up (purpose 31), the new skills (32), or both (33).
class CBaLGrowthPopupMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1361, TEXT_HEADER = 1332, TEXT_CALL_UP = 1333, TEXT_SKILLS = 1334, HUB = 93 };

    explicit CBaLGrowthPopupMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    // There is no way back: only OK.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    bool m_bCallUp = false;
    bool m_bSkills = false;
    std::vector<int> m_NewSkills;
};
