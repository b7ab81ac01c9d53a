// The simple online screens with fixed labels that no road of the online menus opens: the login form
// (51), the zone choice (52), a room's eight rows (55), the server address (56), the match settings
// (64), the registration labels (65), the chat settings (66) and the friends' columns (67).
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CCustomEditBox;

// A screen of edit boxes 290 x 40 under each other; moving down (or touching a box) types into the next.
class CMPEditBoxesMenu : public CMainMenu {
public:
    enum { MAX_BOXES = 3, BOX_X = 95, BOX_W = 290, BOX_H = 40, BACK_MENU = 50 };
    CMPEditBoxesMenu(CMenuFactory* factory, int title, int boxes);
    ~CMPEditBoxesMenu() override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnItemMoveDown() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, m_nTitle); }
    void DrawItems(CGraphics* g) override;
    static int BoxY(int i) { return 80 + 50 * i; }

    CCustomEditBox* m_pBoxes[MAX_BOXES] = {};
    int m_nBoxes;
    int m_nTitle;
    int m_nLabels[MAX_BOXES] = {};
    bool m_bNext = false;  // the screen has a next button

protected:
    // The texts the boxes hold on entry.
    virtual void Preset() {}
};

class CMPLoginMenu : public CMPEditBoxesMenu {
public:
    enum { TEXT_TITLE = 1303, TEXT_USER = 1807, TEXT_PASSWORD = 1809, TEXT_SERVER = 1737 };
    explicit CMPLoginMenu(CMenuFactory* factory);
    // Next leaves the boxes with nothing chosen.
    void GoNext() override;

protected:
    void Preset() override;
};

class CMPIPAddrMenu : public CMPEditBoxesMenu {
public:
    enum { TEXT_TITLE = 1796, TEXT_LABEL = 1798, TEXT_ADDRESS = 1737, TEXT_PORT = 1840 };
    // The server the address screen proposes, on the local network.
    static const char kDefaultAddress[];
    explicit CMPIPAddrMenu(CMenuFactory* factory);
    // No effect on this device: no network match starts from a typed address.
    void GoNext() override {}
    void DrawItems(CGraphics* g) override;

protected:
    void Preset() override;
};

class CMPZoneModeMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1304, RANKING_MENU = 53, BACK_MENU = 50 };
    static const int kItemText[2];
    explicit CMPZoneModeMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // Item 1 opens the ranking; the quick match of item 0 has no screen here.
    void GoNext() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
};

// A screen that only shows: nothing to choose, back to a fixed menu or (back -1) to the one it was
// entered from, so that it is no dead end; next does as back when asked to.
class CMPShownMenu : public CMenu {
public:
    CMPShownMenu(CMenuFactory* factory, int title, int back, bool nextGoesBack)
        : CMenu(factory), m_nTitle(title), m_nBack(back), m_bNextGoesBack(nextGoesBack) {}
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    // No effect on this device: the screen is shown, not chosen from.
    void OnItemPressed() override {}
    void GoNext() override;
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, m_nTitle); }

    int m_nTitle, m_nBack;
    bool m_bNextGoesBack;
    int m_nFrom = 0;
};

// The rooms the lobby listed last, eight a page.
class CMPRoomMenu : public CMPShownMenu {
public:
    enum { TEXT_TITLE = 1307, TEXT_EMPTY = 1811, ROWS = 8 };
    explicit CMPRoomMenu(CMenuFactory* factory) : CMPShownMenu(factory, TEXT_TITLE, -1, false) {}
    void DrawItems(CGraphics* g) override;
    static bool HasSecondPage();
};

// The match settings: eight rows, each a label and, for most, values stepped left and right.
class CMPCreateMatchMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1801, ROWS = 8, TEXTS = 22, BACK_MENU = 52 };
    struct Row {
        int first, count;  // the label's place in kTexts, then count values after it
    };
    static const Row kMPCreateMenuData[ROWS];
    static const int kTexts[TEXTS];

    explicit CMPCreateMatchMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    void OnItemMoveLeft() override { Step(-1); }
    void OnItemMoveRight() override { Step(1); }
    // Rows are chosen, not pressed: next ends the settings.
    void OnItemPressed() override {}
    void GoNext() override { m_bDone = 1; }
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The current row's value d away, wrapping; rows without values keep none.
    void Step(int d);

    int m_nValues[ROWS] = {};
    unsigned char m_bDone = 0;
};

class CMPRegisterMenu : public CMPShownMenu {
public:
    enum { TEXT_TITLE = 1802, BACK_MENU = 0 };
    static const int kLabels[4];
    explicit CMPRegisterMenu(CMenuFactory* factory) : CMPShownMenu(factory, TEXT_TITLE, BACK_MENU, false) {}
    void DrawItems(CGraphics* g) override;
};

class CMPChatConfigMenu : public CMPShownMenu {
public:
    enum { TEXT_TITLE = 1813, TEXT_LINE = 1821 };
    explicit CMPChatConfigMenu(CMenuFactory* factory) : CMPShownMenu(factory, TEXT_TITLE, -1, false) {}
    void DrawItems(CGraphics* g) override;
};

class CMPFriendListMenu : public CMPShownMenu {
public:
    enum { TEXT_TITLE = 1824, BACK_MENU = 57 };
    static const int kColumns[6];
    explicit CMPFriendListMenu(CMenuFactory* factory) : CMPShownMenu(factory, TEXT_TITLE, BACK_MENU, true) {}
    void DrawItems(CGraphics* g) override;
};
