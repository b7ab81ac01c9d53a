// Common ground of the lobby menus (57, 59, 60, 54, 62, 63): each starts a request of the online
// driver and, once a frame, reads the driver's request state and process state to start the next
// request or open the next menu. Touch input waits while a request is busy.
#pragma once
#include "Online/OnlineState.h"
#include "game/menu_iphone/Menu.h"

class CLobbyMenu : public CMenu {
public:
    enum {
        TEXT_TITLE = 1757,
        TEXT_PLEASE_WAIT = 1794,
        TEXT_CONNECTION_FAILED = 1296,
        TEXT_REFUSED = 1772,
        TEXT_RATING = 1787,
        TEXT_WIN_RATE = 1774,
        WAIT_LIMIT_MS = 15000,
        // The room list and the invitation's search by name ask again after this long, not every reply.
        REFRESH_MS = 3000,
    };
    // The settings menus' items: 2 i and 2 i + 1 the arrows of row i, 4 the next step.
    enum { ROW_COUNT = 2, ITEM_ROW_NEXT = 4, ROW_ITEMS = 5 };
    explicit CLobbyMenu(CMenuFactory* factory) : CMenu(factory) {}
    // The shared sprites only.
    int Load() override { return 1; }
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void UpdateTouchpad() override;
    // Touch input waits while a request is busy or the service's screens are open; the menus that
    // can leave a wait take their back button then too.
    virtual bool AcceptsInput() const { return !IsBusy() && !m_bMenuFlag; }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    // Milliseconds of the platform's clock; the tests step their own.
    virtual unsigned Now() const;

    static bool IsBusy() { return COnlineState::m_nProcessState == COnlineState::PROCESS_BUSY; }
    static bool IsFailed() { return COnlineState::m_nProcessState == COnlineState::PROCESS_FAILED; }
    static bool IsDone(int state) {
        return COnlineState::m_nState == state && COnlineState::m_nProcessState == COnlineState::PROCESS_DONE;
    }
    // The request is over: its states are left for the next one.
    static void ClearRequest() { COnlineState::m_nState = COnlineState::m_nProcessState = 0; }
    static void SetBusy(int state) {
        COnlineState::m_nState = state;
        COnlineState::m_nProcessState = COnlineState::PROCESS_BUSY;
    }
    static void SetFailed(int code) {
        COnlineState::m_nProcessState = COnlineState::PROCESS_FAILED;
        COnlineState::m_nErrorCode = code;
    }
    // The lobby client goes; the next match needs a new connection.
    static void DeleteLobby();
    // The failure was the connection's, not a refusal of the lobby.
    static bool IsConnectionFailure() { return IsFailed() && !COnlineState::IsFunctionError(); }

protected:
    COnlineState* Driver() const;
    // In one of the states (ended by 0), busy for more than 15,000 ms since m_lTime: a failure with
    // -2, the rooms forgotten and the lobby client deleted. True when it happened.
    bool CheckWaitTimeOut(const int* states);
    void StartWaitClock() { COnlineState::m_lTime = Now(); }
    // The wait for the launch: a room with its players (6 done) waits in 11, busy and timed, and 11
    // times out. True when another request is done, for the menu to handle.
    bool UpdateLaunchWait();
    // Whether the clock has reached a moment (the clock may wrap).
    bool Reached(unsigned at) const { return static_cast<int>(Now() - at) >= 0; }
    // A launched match: the game hosts or joins over the local link and opens the team choice.
    static bool IsLaunched() { return COnlineState::m_nState == COnlineState::STATE_LAUNCHED; }
    // Back to the online main menu at the page of the match kind.
    void BackToOnlineMain();
    // A button: a rounded box with its label, lit while pressed.
    void DrawButton(CGraphics* g, int x, int y, int w, int h, int textId, bool pressed);
    void DrawButton(CGraphics* g, int x, int y, int w, int h, const char* text, bool pressed);
    // The box of a request: the text while busy, the failure once failed.
    void DrawRequestBox(CGraphics* g, int busyText);
    // Whether item i is being pressed (the click effect or a finger on its region).
    bool Pressed(int item) const;
    // Two rows of settings whose values step left and right, wrapping: items 2 i and 2 i + 1 are the
    // arrows of row i, item 4 the menu's next step.
    struct ValueRow {
        int label;
        const int* values;
        int count;
    };
    void StepValue(const ValueRow* rows, int* values, int arrowItem);
    void DrawValueRows(CGraphics* g, const ValueRow* rows, const int* values);
    // A profile's name, rating and win rate in a box (the own one at the top of menu 57, the partner's).
    void DrawProfile(CGraphics* g, const struct PlayerProfileData* p, int x, int y, int w);
};
