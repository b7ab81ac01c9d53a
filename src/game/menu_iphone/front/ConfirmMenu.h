// The shared yes-or-no question (menu 107): the menu that opens it says through the purpose value or
// by being the previous menu what is asked (leaving a match or a competition, quitting the game,
// deleting or rating a replay, saving a career), and each kind has its own answers and targets.
#pragma once
#include "game/menu_iphone/Menu.h"

class CConfirmMenu : public CMenu {
public:
    enum KIND {
        KIND_RATE_REPLAY = 0,
        KIND_LEAVE_MATCH = 1,
        KIND_LEAVE_AFTER_REMATCH = 3,
        KIND_LEAVE_COMPETITION = 4,
        KIND_LEAVE_CLUB_CAREER = 5,
        KIND_LEAVE_LEGEND_CAREER = 6,
        KIND_LOGOUT = 7,
        KIND_LEAVE_KVLEAGUE = 8,
        KIND_DELETE_REPLAY = 9,
        KIND_SAVE_COMPETITION = 10,
        KIND_CLUB_DAY = 11,
        KIND_LEGEND_DAY = 12,
        KIND_SAVE_CLUB_CAREER = 13,
        KIND_SAVE_LEGEND_CAREER = 14,
        KIND_QUIT = 15,
    };
    enum { ITEM_YES = 0, ITEM_NO = 1 };
    enum { TEXT_QUESTION = 1062, TEXT_DAY_PLAYED = 1866, TEXT_CONFIRM = 1399, TEXT_LEAVING = 1795 };
    // The lobby's logout is given up after the request time-out of the service.
    enum { LOGOUT_TIMEOUT_MS = 18000 };

    explicit CConfirmMenu(CMenuFactory* factory) : CMenu(factory) {}
    void Update() override;
    void UpdateTouchpad() override;
    // Ready at once: the question draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the menu draws with the shared sprites.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The kind asked for the previous menu and purpose, and whether its answers stand in the middle.
    static int KindFor(int previous, int purpose, int lastKind, bool& centred);
    // The menu of the kind's "no" (-1: the menu stays).
    static int NoTarget(int kind);
    static int TitleText(int kind);

    int m_bCentred = 0;
    unsigned char m_nKind = KIND_QUIT;
    unsigned char m_bWaiting = 0;  // a logout is running

private:
    void LeaveMatch();
    void LeaveAfterRematch();
    // The menus state (when not in it) and menu id.
    void BackToMenus(int menu);
    unsigned m_nWaitStart = 0;
};
