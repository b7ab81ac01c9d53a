// Owner of all menus for the whole run: one object per menu number, the current and previous menu,
// the purpose value passed between menus, the shared sprites and the touch lists. Created once by the
// logo state; the menus, language, sound and trophy states run its current menu.
#pragma once

#include "game/menu_iphone/LostCompetitionNotice.h"

class CGame;
class CM3DDevice2;
class CMenu;
class ASprite;

class CMenuFactory {
public:
    enum { MENU_SLOTS = 129 };
    // Touch lists: lists 0 to 127 are the menus' own (by menu number); these are the screens'.
    enum {
        TOUCH_LIST_LANGUAGE = 128,  // the first-run language choice
        TOUCH_LIST_SOUND = 129,     // the first-run sound question
        TOUCH_LIST_REPLAY = 130,    // the match's replay controls
        TOUCH_LIST_MATCH = 131,     // the match's own buttons
        TOUCH_LIST_LESSONS = 132,   // the match's lesson buttons
        TOUCH_LIST_IGP = 133,       // menu 128, whose own number the language list has
    };
    enum {
        MENU_NEW_MAIN = 0,
        MENU_PAUSE = 1,
        MENU_TRAINING = 22,
        MENU_STATISTICS = 25,
        MENU_TROPHY_DISPLAY = 26,
        MENU_KVLEAGUE_RANKING = 37,
        MENU_SOUND = 39,
        MENU_LANGUAGE = 40,
        MENU_MP_PLAYER_LIST = 45,
        MENU_MP_ERROR = 46,
        MENU_MP_TEAM_SELECTION = 47,
        MENU_REMATCH = 49,
        MENU_MP = 50,
        MENU_MP_ONLINE_MAIN = 57,
        MENU_SELECT_REPLAY = 104,
        MENU_LOADING = 126,
        MENU_IGP = 128,
    };
    // The purpose byte: the replay selection stores or lists replays.
    enum { PURPOSE_REPLAYS = 54 };
    // The shared sprites' slots.
    enum MENU_ASPRITE { SPRITE_VS = 3, SPRITE_PAUSE = 10, SPRITE_COMMON = 11, SPRITE_REPLAY = 13, SPRITE_SLOTS = 16 };
    CMenuFactory(CGame* game, CM3DDevice2* device);
    ~CMenuFactory();

    // Not built yet: the menu sprites, images and music; the menu work.
    int LoadResource() { return 1; }
    void FreeResource() {}
    // Creates the next menu object; non-zero while menus remain to be created.
    int LoadMenus(int);
    // The menu object of a number; null for numbers without a menu.
    CMenu* CreateMenu(int id);
    void UpdateMenu();
    void PaintMenu();
    void ChangeMenu(int menu, int item, int);
    // Not built yet: the menu sprites, images and music; the menu work.
    void PlayMusic(bool) {}
    void UpdateSelectFrameAnimation() {}
    // The touch list of a list number and page: a 32-bit count, then entries of six 16-bit values
    // {x, y, width, height, action, parameter}.
    const short* GetTouchList(int list, int page);
    enum { REPLAY_BUTTONS = 10, REPLAY_BUTTONS_Y = 280 };
    // Touch list 130: the replay bar's buttons, measured on the replay sprite (empty without it).
    const short* GetReplayTouchList();
    // Touch list 133 (menu 128's layout): the throw-in tip's box, action 8, which dismisses the tip.
    static const short* GetTipTouchList();
    CMenu* GetCurrentMenu() const;
    // The shared sprite of a slot (null when empty); the factory owns the sprites it was given, except
    // the "vs" sprite of a match, which the match registers and removes.
    ASprite* GetMenuSprite(int slot, int variant = -1) const;
    void SetMenuSprite(int slot, ASprite* sprite);
    ASprite* GetCommonSprite() const { return GetMenuSprite(SPRITE_COMMON); }
    void SetCurrentAnimation(int slot, int a, int b, bool flag);
    CMenu* GetMenu() const { return GetCurrentMenu(); }

    CGame* m_pGame;
    CM3DDevice2* m_pDevice;
    signed char m_nPurpose = -1;
    unsigned char m_nCurrentMenu = 0;
    unsigned char m_nPreviousMenu = 0;
    unsigned char m_bRedraw = 0;
    unsigned char m_bResumed = 0;
    unsigned char m_bLock = 0;
    int m_nLoadCount = 0;     // next menu number for LoadMenus
    int m_nTeam[2] = {1, 2};  // the two teams chosen for a match, 1-based
    ASprite* m_pSprites[SPRITE_SLOTS] = {};
    CMenu* m_pMenus[MENU_SLOTS] = {};
    CLostCompetitionNotice m_LostNotice;  // over any menu until seen
};
