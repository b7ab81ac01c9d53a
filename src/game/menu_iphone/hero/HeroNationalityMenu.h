// The hero's nation (menu 125): the four national areas on the flag pages' column, each area's nations
// on a circular list of five rows. OK registers the nation and puts the hero at the end of its squad;
// a full squad is refused and the screen stays.
#pragma once
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/cup/FlagPages.h"

class CGLImage;

class CBaLNationalityMenu : public CMenu {
public:
    enum { AREAS = 4, ROWS = 5, DRAG_STEP = 13, LIST_X0 = 116, LIST_X1 = 371, LIST_Y0 = 79, LIST_Y1 = 258 };
    enum { ROW_Y = 86, ROW_H = 34, ROW_X = 120, ROW_W = 248 };
    enum { TEXT_HEADER = 1857, TEXT_TITLE = 1858, TEXT_FULL = 1478, SFX_STEP = 783 };
    enum { NAME = 87, APPEARANCE = 89, AREA_NAMES = 1045 };
    static const unsigned kHighlight = 0xFFFDD6AAu, kRow = 0xFFE6E6E6u;

    explicit CBaLNationalityMenu(CMenuFactory* factory);
    ~CBaLNationalityMenu() override;
    int Load() override;
    void Update() override;
    void OnEnter() override;
    // The shadow stays for the whole run.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    // The pages stay on the national areas.
    void OnItemPageUp() override {}
    void OnItemPageDown() override {}
    // A press acts through GoNext.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // The nations of the current area, and the team id drawn in a row (0-4).
    int AreaCount() const;
    int TeamInRow(int row) const;
    // The row list back to its first nation, highlighted.
    void ResetList();
    void StepArea(int steps);

    int m_nArea = 0;
    int m_nFirstRow = 0;
    int m_nHighlight = 0;
    bool m_bRefused = false;  // the last OK met a full squad
    bool m_bListDrag = false;
    int m_nDragY = 0;
    CGLImage* m_pFlagShadow = nullptr;
    FlagPages::CFlagPageTouch m_Touch;
};
