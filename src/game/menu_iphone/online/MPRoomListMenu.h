// Menu 54: the rooms a search found, up to ten rows, with the chosen room's owner and settings; the
// list refreshes a few seconds after each answer. Next joins the chosen room and waits for the launch.
#pragma once
#include "game/menu_iphone/online/LobbyMenu.h"

class CMPRoomListMenu : public CLobbyMenu {
public:
    enum { TEXT_ROOMS = 1804, TEXT_EMPTY = 1811, TEXT_OPEN = 1776, TEXT_FULL = 1777, TEXT_SEARCHING = 1870 };
    enum { ROWS = 10, ITEM_JOIN = ROWS, KIND_INVITED = 5 };

    explicit CMPRoomListMenu(CMenuFactory* factory) : CLobbyMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_ROOMS); }
    void DrawItems(CGraphics* g) override;
    bool AcceptsInput() const override;

    int m_nRoom = 0;        // the chosen row
    bool m_bShown = false;  // the list of the last search is shown
    bool m_bInfo = false;   // the chosen room's settings are known
    unsigned m_nRefreshAt = 0;

private:
    int Rooms() const;
    // The owner's profile of the chosen room, then its settings.
    void AskRoom();
    static bool Joined();
};
