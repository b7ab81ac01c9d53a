// Owner of all menus for the whole run: the current and previous menu, the purpose value, shared sprites.
#pragma once

class CGame;
class CM3DDevice2;
class CMenu;

class CMenuFactory {
public:
    enum { MENU_SLOTS = 129 };
    enum {
        MENU_NEW_MAIN = 0,
        MENU_PAUSE = 1,
        MENU_STATISTICS = 25,
        MENU_KVLEAGUE_RANKING = 37,
        MENU_LANGUAGE = 40,
        MENU_MP_PLAYER_LIST = 45,
        MENU_MP_ERROR = 46,
        MENU_MP_TEAM_SELECTION = 47,
        MENU_MP = 50,
        MENU_MP_ONLINE_MAIN = 57,
    };
    CMenuFactory(CGame* game, CM3DDevice2* device);
    ~CMenuFactory();

    void LoadResource() {}
    void FreeResource() {}
    // Creates the next menu object; non-zero while menus remain to be created.
    int LoadMenus(int) { return 0; }
    void UpdateMenu() {}
    void PaintMenu() {}
    void ChangeMenu(int menu, int item, int);
    void PlayMusic(bool) {}
    // Fills the shared touch list for a list number and page; returns it (count, then entries of six).
    const short* GetTouchList(int list, int page);
    CMenu* GetCurrentMenu() const;

    CGame* m_pGame;
    CM3DDevice2* m_pDevice;
    unsigned char m_nCurrentMenu = 0;
    unsigned char m_nPreviousMenu = 0;
    unsigned char m_nPurpose = 0;
    unsigned char m_bRedraw = 0;
    CMenu* m_pMenus[MENU_SLOTS] = {};
};
