// The start menu (menu 5), the last before a match: kick off, the line-up editor or the strategy; a
// banned player in a competition's starting eleven is shown first and sends the user to the line-up.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CStartMatchMenu : public CMainMenu {
public:
    enum { ITEM_KICK_OFF = 0, ITEM_LINEUP = 1, ITEM_STRATEGY = 2, ITEMS = 3, TEXT_BANNED = 1294 };
    explicit CStartMatchMenu(CMenuFactory* factory);
    void Update() override;
    void OnEnter() override;
    // Nothing to free: the menu draws with the shared sprites.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPressed() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // The base bar has no buttons to update.
    void UpdateCommandBar() override {}
    // Time up before a match is the user's kick-off, wherever the cursor stands.
    void UpdateCountDownReach() override;
    void DoGoNext();
    void DisableMe(int disabled) { m_bDisabled = static_cast<unsigned char>(disabled); }
    // Whether a player of the side's first eleven has been sent off or banned.
    bool IsPlayerReded(int side) const;
    void BaLManualSubBan();
    // In a session: the leader's line-up goes to the team talk, its kick-off says ready there, and
    // the session's loading starts the match on both devices.
    // True once it has started the match.
    bool UpdateDataFromMPManager();
    enum { MP_WAIT_FRAMES = 20, TEXT_WAITING = 1295 };

    int m_nItemTexts[ITEMS] = {193, 169, 83};
    int m_nRandom = 0;
    unsigned char m_bAutoNext = 0;
    unsigned char m_bFreshEntry = 1;  // set by the factory: not entered from 6, 7 or 9
    unsigned char m_bBannedStarter = 0;
    unsigned char m_bWarningShown = 0;
    unsigned char m_bDisabled = 0;
    int m_nMPFrames = 0;
    unsigned char m_bMPStarted = 0;
    unsigned char m_bFirstEntry = 1;
    int m_nFrame = 0;
};
