// The team editor's formation screens: the formation (menu 71) of a team of the database, chosen from
// the list of the strategy screen and stored, and the positions board (menu 72), which no menu opens
// (it is reached with --menu 72).
#pragma once
#include "game/menu_iphone/strategy/StrategyMenu.h"
#include "game/menu_iphone/strategy/StrategyTuningMenu.h"

class CTransferStrategyMenu : public CStrategyMenu {
public:
    enum { ROWS_SHOWN = 5, ROW_PITCH = 20, DOWN_ARROW_Y = 182, ATTACK = 2, TEXT_TITLE = 1463 };
    explicit CTransferStrategyMenu(CMenuFactory* factory);
    void OnEnter() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    // The attack degree stays at its middle.
    void OnItemMoveLeft() override {}
    void OnItemMoveRight() override {}  // the attack degree stays at its middle
    // The editor's formation page leads to no board.
    void OnItemPageDown() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;

    // The edited team's stored formation, 0 to 23.
    int StoredFormation() const;

    int m_nTeam = 0;
    int m_nStoredFormation = 0;
    // The user's side as the screen found it: the preview applies each formation shown to it.
    int m_nSideFormation = 0;
    Offsets m_SideOffsets;
};

class CTransferStrategyTuningMenu : public CStrategyTuningMenu {
public:
    enum { TEXT_TITLE = 1292, STEP_BACK = 4 };
    explicit CTransferStrategyTuningMenu(CMenuFactory* factory);
    int GridColumn(int x) const override;
    int GridRow(int y) const override;
    void OnItemMoveDown() override;
    // No page follows the board in the editor.
    void OnItemPageDown() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
};
