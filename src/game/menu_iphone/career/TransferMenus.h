// The club career's transfer screens on one base: a list of players with their prices, the selected
// player walking in 3D with his rating octagon and three pages of details, and the club's money. Menu
// 83 releases a player of the user's club, 100 puts a player of another club on the pending list, 101
// shows that list and 102 the outcome of the pending purchases on the match day that carried them out.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/career/StepDrag.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"
#include "game/menu_iphone/prepare/Octagon.h"

class CMasterLeague;

class CMLTransferBaseMenu : public CMenu {
public:
    enum { ROWS_WIDE = 11, ROWS_NARROW = 9, ROW_H = 19, LIST_X = 20, LIST_Y = 40, PAGES = 3 };
    enum { MESSAGE_NONE = 0, MESSAGE_MONEY = 1, MESSAGE_SQUAD = 2, MESSAGE_LIST_FULL = 3, SQUAD_MIN = 16 };
    enum { TOUCH_LIST = 0, TOUCH_POPUP = 1, POPUP_OK = 0, POPUP_CANCEL = 1 };
    enum { HUB = 79, PICKER = 16, KITS = 2 };
    static const int kOctagonPositions[COctagon::AXES];

    explicit CMLTransferBaseMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override;
    void UpdateTouchpad() override;
    void OnExit() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override { m_nPage = (m_nPage + 2) % PAGES; }
    void OnItemMoveRight() override { m_nPage = (m_nPage + 1) % PAGES; }
    void OnItemPressed() override { GoNext(); }
    void DrawBG(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;

    void InitPlayerHexagon();
    void BuildPlayerTexture();
    void DrawPlayer(CGraphics* g);
    void DrawPlayerInfo(CGraphics* g, int player);
    void DrawPlayerAbility(CGraphics* g, int value, const char* label, int x, int y, int width);
    void DrawPlayerList(CGraphics* g, int x, int y);

    // The rows shown at a time: 11, or 9 in the narrow display modes.
    int VisibleRows() const { return m_nDisplayMode == 1 || m_nDisplayMode == 3 ? ROWS_NARROW : ROWS_WIDE; }
    // The selected player's index in the list; -1 when the list is empty.
    int Selected() const;
    // The player list from ids, and the money of the career.
    void SetPlayers(const std::vector<uint16_t>& ids);
    void RefreshMoney();
    // A release's and a purchase's refusal (a message kind), or MESSAGE_NONE when it may go ahead.
    static int ReleaseRefusal(int leftMoney, int price, int squadSize);
    static int PurchaseRefusal(int leftMoney, int price, int shownSquad, bool pendingFull);
    // The first row and the selection kept inside a shorter list.
    void KeepInside();
    void OpenMessage(int kind);
    void OpenConfirmation();
    void ClosePopup();

    std::vector<CPlayerInfo> m_Players;
    int m_nFirst = 0;
    int m_nListRow = 0;  // the list's selected row while a pop-up holds the cursor
    int m_nPage = 0;
    int m_nTeam = -1;
    int m_nBudget = 0, m_nUsed = 0, m_nLeft = 0;
    bool m_bConfirm = false, m_bMessage = false;
    int m_nMessage = MESSAGE_NONE;
    int m_nFrame = 0;
    int m_nNameScroll = 0;
    bool m_bScrolls = true;  // 101 and 102 move the selection only
    COctagon m_Octagon;
    CPlayerPreview m_Preview;
    _PlayerDataBase m_Record = {};

protected:
    // The entry every screen shares: the team's kits, the first row, the money.
    void EnterWith(int team, const std::vector<uint16_t>& ids);
    void SelectionMoved();
    void DrawPopup(CGraphics* g);
    virtual int TitleText() const = 0;
    // The heading over the list; none by default.
    virtual int ListHeader() const { return -1; }
    // No mark after a row by default.
    virtual void DrawRowMark(CGraphics*, int, int, int) {}
    // The names' box in the list, narrower where a mark follows them.
    virtual int NameWidth() const { return 76; }
    CStepDrag m_Drag;
};

class CMasterLeagueReleaseMenu : public CMLTransferBaseMenu {
public:
    explicit CMasterLeagueReleaseMenu(CMenuFactory* factory) : CMLTransferBaseMenu(factory) {}
    void OnEnter() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TitleText()); }
    // Its title.
    int TitleText() const override { return 1894; }
};

class CMasterLeagueTeamValueMenu : public CMLTransferBaseMenu {
public:
    explicit CMasterLeagueTeamValueMenu(CMenuFactory* factory) : CMLTransferBaseMenu(factory) {}
    void OnEnter() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TitleText()); }
    // Its title.
    int TitleText() const override { return 1419; }
};

class CMasterLeagueTransferInfoMenu : public CMLTransferBaseMenu {
public:
    explicit CMasterLeagueTransferInfoMenu(CMenuFactory* factory) : CMLTransferBaseMenu(factory) {}
    void OnEnter() override;
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TitleText()); }
    // Its title.
    int TitleText() const override { return 1426; }
    // The heading over the list; none by default.
    int ListHeader() const override { return 1885; }
};

class CMasterLeagueTransResultMenu : public CMLTransferBaseMenu {
public:
    explicit CMasterLeagueTransResultMenu(CMenuFactory* factory) : CMLTransferBaseMenu(factory) {}
    void OnEnter() override;
    // No way back: the screen leads only on.
    void GoBack() override {}
    // On into the day: the user's match, the computer's, or the season's end when no day was left.
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TitleText()); }
    // Its title.
    int TitleText() const override { return 1426; }
    void InitNewMatchInfo();
    std::vector<bool> m_Success;

protected:
    void DrawRowMark(CGraphics* g, int row, int x, int y) override;
    // The outcome icon follows the name.
    int NameWidth() const override { return 64; }
};
