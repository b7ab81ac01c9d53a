// Menu 57: the online main menu. The own profile and the new messages at the top; page 0 the main
// rows, pages 1 and 2 the rooms of the two match kinds, page 3 the rankings. It also runs the chain
// of requests that brings a user from the service into the lobby.
#pragma once
#include "game/menu_iphone/online/LobbyMenu.h"

class CMPOnlineMainMenu : public CLobbyMenu {
public:
    enum { PAGE_MAIN = 0, PAGE_KIND_1 = 1, PAGE_KIND_2 = 2, PAGE_RANKINGS = 3 };
    enum {
        ITEM_KIND_1 = 0,
        ITEM_KIND_2 = 1,
        ITEM_PROFILE = 2,
        ITEM_RANKINGS = 3,
        ITEM_FRIENDS = 4,
        ITEM_COMMUNITY = 5,
        ITEM_MESSAGES = 6,
        ITEM_AUTO = 0,
        ITEM_SEARCH = 1,
        ITEM_CREATE = 2,
        ITEM_HISTORY = 5,
    };
    enum {
        STATE_MESSAGES = 24,
        STATE_FRIENDS = 25,
        STATE_COMMUNITY = 26,
        STATE_SERVICE_LOST = 21,
        STATE_INVITATION = 18,
        ERROR_PARTNER_NOT_READY = 27,
    };
    // The rankings' periods by row: total, year, month, week, day.
    static const int kRankingPeriod[5];

    explicit CMPOnlineMainMenu(CMenuFactory* factory) : CLobbyMenu(factory) {}
    // Opens the menu at a page (the match kind's page when coming back from the lobby).
    static void Open(CMenuFactory* factory, int page);

    void Update() override;
    void OnEnter() override;
    void GoBack() override;
    void GoNext() override;
    void DrawItems(CGraphics* g) override;
    void ResetMenu(int page);
    // One step of the request chain once the current request is done or failed.
    void UpdateRequests();

    int m_nPage = PAGE_MAIN;

private:
    // The service's own screens over the menu: its home, friends or messages.
    void OpenService(int state);
    int ItemCount(int page) const;
    static int s_nEntryPage;
    unsigned m_nRetryAt = 0;
};
