// The multiplayer menu (50): the online service or a match between two devices nearby. With Bluetooth
// it has a third row, a notice and a level of its own for hosting or joining by Bluetooth.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CMPMenu : public CMainMenu {
public:
    enum { LEVEL_MAIN = 0, LEVEL_NOTICE = 1, LEVEL_BLUETOOTH = 2 };
    enum { ITEM_ONLINE = 0, ITEM_LOCAL = 1, ITEM_BLUETOOTH = 2 };
    enum { TEXT_TITLE = 1817, TEXT_NOTICE = 1816 };
    // The purpose that opens the menu at the Bluetooth level.
    static const signed char kPurposeBluetooth = -15;

    explicit CMPMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free: the rows draw with the shared sprites.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // Back from the lists of a session: this menu again, which ends the session.
    static void LeaveSession(CMenuFactory* factory);

    int m_nLevel = LEVEL_MAIN;
    int m_nFrame = 0;  // since the level was entered: its rows slide in

private:
    void EnterLevel(int level);
};
