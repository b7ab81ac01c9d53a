// The player list (45): both players of the session in the home and the away column (one row per
// player); each touches his own row in a column to take that side, then confirms. Once both have,
// the host goes on to the team choice and both devices open it.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CMPM3State_SelectSide;

class CMPPlayerListMenu : public CMainMenu {
public:
    enum { PLAYERS = 2, COLUMN_ROWS = 5, ITEM_CONFIRM = 2 * COLUMN_ROWS, ITEMS = ITEM_CONFIRM + 1 };
    enum { SIDE_NONE = 0, SIDE_HOME = 1, SIDE_AWAY = 2 };
    enum { TEXT_TITLE = 1818, TEXT_WAITING_HOST = 1300, TEXT_HOST_HINT = 1814, TEXT_WAITING_PLAYER = 1295 };
    enum { TEXT_HOME = 182, TEXT_AWAY = 183, TEXT_OK = 303, SFX_SIDE = 783, NAME_CHARS = 24 };
    // Where the rows lie (the touch list's regions lie on them).
    enum { COLUMN_X0 = 40, COLUMN_X1 = 250, COLUMN_W = 190, ROW_Y = 100, ROW_H = 30, ROW_STEP = 32 };

    explicit CMPPlayerListMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void Update() override;
    void OnEnter() override;
    // Nothing to free: the rows are drawn.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // Left takes home, Right away.
    void OnItemMoveLeft() override { ChooseSide(0); }
    void OnItemMoveRight() override { ChooseSide(1); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // What the last update copied from the session: names (shown to 24 characters), sides, confirmations.
    char m_szNames[PLAYERS][NAME_CHARS + 1] = {};
    int m_nSides[PLAYERS] = {};
    unsigned char m_bConfirmed[PLAYERS] = {};
    int m_nLastSide = -1;  // the side this device chose last
    int m_nFrame = 0;

private:
    CMPM3State_SelectSide* SideState() const;
    void CopyFromSession();
    void ChooseSide(int side);
};
