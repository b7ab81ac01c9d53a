// The host list (44): the hosts the link has found, four a page, and a last row that joins the
// address given to the game (--mp-join, else this machine). Touching an empty row hosts a match here.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CMPGroupListMenu : public CMainMenu {
public:
    enum { HOST_ROWS = 4, ROW_TYPED = 4, ROWS = 5 };
    enum { TEXT_TITLE = 1819, TEXT_SEARCHING = 1299, TEXT_JOIN = 1301, TEXT_CHOOSE = 1815, TEXT_LOOKING = 1870 };
    enum { TEXT_HOST_HERE = 242 };
    // Where the rows lie (the touch list's regions lie on them).
    enum { ROW_X = 80, ROW_W = 320, ROW_Y = 72, ROW_H = 36, ROW_STEP = 42, PAGE_X = 440 };

    explicit CMPGroupListMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free: the rows are drawn.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The address the last row joins: the launch's, else this machine.
    const char* TypedAddress() const;

    int m_nFirstHost = 0;                 // the first host of the page shown
    unsigned char m_bBluetoothHosts = 0;  // never set here: this host has no Bluetooth transport
    int m_nFrame = 0;

private:
    int HostCount() const;
    void Opened(int result);
};
