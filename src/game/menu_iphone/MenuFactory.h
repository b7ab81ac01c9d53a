// Owner of all menus for the whole run: one object per menu id, the current and previous menu, the
// menu music, the sprites every menu shares, the touch layouts of every screen, and what menus hand to
// each other (the purpose value, the three team choices, the line-up order and scratch fields). Created
// once by the logo state; the menus, language, sound and trophy states run its current menu. There is
// no menu stack: a menu knows its way back from the purpose, the previous id or its own logic.
#pragma once
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/menu_iphone/TouchFormat.h"
#include "game/menu_iphone/prepare/Octagon.h"

#include "game/menu_iphone/LostCompetitionNotice.h"

class CGame;
class CGraphics;
class CImage;
class CM3DDevice2;
class CMenu;
class CFormationPreview;
class ASprite;
struct _PlayerDataBase;

// One club or national side as the pickers see it.
struct TeamValue {
    int nArea = 0;
    int nIndex = 0;  // within the area
    int nTeamID = 0;
    _TeamDataBase team = {};
    COctagon octagon;
};

class CMenuFactory {
public:
    enum { MENU_SLOTS = 129, SQUAD_ORDER = 26, NAME_SIZE = 16 };
    // Menu ids the code names.
    enum {
        MENU_NEW_MAIN = 0,
        MENU_PAUSE = 1,
        MENU_STRIP_SELECTION = 2,
        MENU_SETTING = 3,
        MENU_TEAM_SELECTION = 4,
        MENU_START_MATCH = 5,
        MENU_STRATEGY = 6,
        MENU_FORMATION = 7,
        MENU_SELECT_KICK_PLAYER = 8,
        MENU_STRATEGY_TUNING = 9,
        MENU_STRATEGY_TACTICS = 10,
        MENU_GAME_MODE = 11,
        MENU_CUP_LEAGUE_MODE = 12,
        MENU_LOAD_ARCHIVE = 13,
        MENU_LOAD_CONFIRM = 14,
        MENU_CUP_TEAM_SELECTION = 16,
        MENU_CUP_LEAGUE_MAIN = 19,
        MENU_TRAINING = 22,
        MENU_OPTIONS = 23,
        MENU_TROPHIES = 24,
        MENU_STATISTICS = 25,
        MENU_TROPHY_DISPLAY = 26,
        MENU_END_MATCH = 27,
        MENU_ABOUT = 32,
        MENU_PENALTY = 34,
        MENU_KVLEAGUE_MAIN = 35,
        MENU_KVLEAGUE_RANKING = 37,
        MENU_SOUND = 39,
        MENU_LANGUAGE = 40,
        MENU_KVRULE = 42,
        MENU_MP_GROUP_LIST = 44,
        MENU_MP_PLAYER_LIST = 45,
        MENU_MP_ERROR = 46,
        MENU_MP_TEAM_SELECTION = 47,
        MENU_ALL_MATCH_RESULT = 48,
        MENU_REMATCH = 49,
        MENU_MP = 50,
        MENU_MP_ONLINE_MAIN = 57,
        MENU_MASTER_LEAGUE = 79,
        MENU_BECOME_LEGEND = 93,
        MENU_SELECT_REPLAY = 104,
        MENU_SELECT_STADIUM = 106,
        MENU_CONFIRM = 107,
        MENU_RSS_FEED = 108,
        MENU_EDITOR = 109,
        MENU_SET_REPLAY_RANKING = 122,
        MENU_CUP_LEAGUE_SETTINGS = 123,
        MENU_LOADING = 126,
        MENU_IGP = 128,
    };
    // Purpose values (a signed byte; -1 is "none").
    enum {
        PURPOSE_NONE = -1,
        PURPOSE_CUP = 0,
        PURPOSE_LEAGUE = 1,
        PURPOSE_PENALTY_GAME = 2,
        PURPOSE_IN_MATCH = 3,
        PURPOSE_TRAINING = 6,
        PURPOSE_KVLEAGUE = 10,
        PURPOSE_LEAVE_AFTER_REMATCH = 12,
        PURPOSE_CLUB_CAREER = 13,
        PURPOSE_REPLAY_RATED = 15,
        PURPOSE_LEGEND_CAREER = 19,
        PURPOSE_EDITOR = 35,
        PURPOSE_REPLAYS = 54,
        PURPOSE_DELETE_REPLAY = 55,
        PURPOSE_CLUB_DAY = 56,
        PURPOSE_LEGEND_DAY = 57,
        PURPOSE_SAVE_CLUB = 58,
        PURPOSE_SAVE_LEGEND = 59,
        PURPOSE_QUIT = 64,
    };
    // The shared sprites' slots (MENU_ASPRITE), two variants each; only variant 0 is filled, except the
    // flag sheets and select frame of slots 17 and 18.
    enum MENU_ASPRITE {
        SPRITE_VS = 3,
        SPRITE_MENU_BG = 6,
        SPRITE_MENU_BG_01 = 7,
        SPRITE_INTERFACE = 8,
        SPRITE_ALPHA_BG = 9,
        SPRITE_PAUSE = 10,
        SPRITE_COMMON = 11,
        SPRITE_REPLAY = 13,
        SPRITE_CUPS = 14,
        SPRITE_LOADING = 15,
        SPRITE_TROPHIES = 16,
        SPRITE_FLAGS = 17,        // images, not sprites: m_pFlagImages
        SPRITE_FLAG_SHADOW = 18,  // variant 0 the shadow image (m_pShadowImage), 1 the "flag_select" sprite
        SPRITE_CAREER = 19,       // the careers' hubs, transfer and records screens
        SPRITE_FORMATION = 20,    // variant 1: the formation preview of the line-up editors
        SPRITE_SLOTS = 21,
        SPRITE_VARIANTS = 2,
    };
    // The three team records: the first (home) and second (away) side of a match and the pickers'
    // working value under the cursor.
    enum { TEAM_MINE = 0, TEAM_OTHER = 1, TEAM_WORKING = 2, TEAM_VALUES = 3 };
    // Touch lists: 0 to 127 by menu id, then the first-run language (128) and sound (129) screens, the
    // match's replay bar (130), own buttons (131) and lessons (132), menu 128's layout (133); 134 stays
    // empty. A list is a 32-bit count (low half first) and {x, y, w, h, action, parameter} records.
    enum {
        TOUCH_LIST_LANGUAGE = 128,
        TOUCH_LIST_SOUND = 129,
        TOUCH_LIST_REPLAY = 130,
        TOUCH_LIST_MATCH = 131,
        TOUCH_LIST_LESSONS = 132,
        TOUCH_LIST_IGP = 133,
        TOUCH_LISTS = TouchFormat::LISTS + 1,
        TOUCH_FILE_LISTS = TouchFormat::LISTS,
        TOUCH_PAGES = TouchFormat::PAGES,
        TOUCH_REGIONS = TouchFormat::MAX_REGIONS,
        TOUCH_LIST_SHORTS = 2 + 6 * TOUCH_REGIONS,
    };
    static const char* const kTouchFile;

    CMenuFactory(CGame* game, CM3DDevice2* device);
    ~CMenuFactory();

    // Creates the next menu object; 0 once every id has been done.
    int LoadMenus(int);
    // The menu object of an id's class; null for the ids without a menu.
    CMenu* CreateMenu(int id);
    // Takes the shared sprites and the touch layouts; frees the sprites a match does not need.
    int LoadResource();
    void FreeResource();
    void UpdateMenu();
    void PaintMenu();
    // Makes a menu current: OnExit of the old one, OnEnter of the new; refused (and logged) for an id
    // without a menu and while m_bLock is set.
    void ChangeMenu(int menu, int item, int);
    // The music of the current menu; force starts it even when the rule would keep the old track.
    void PlayMusic(bool force);
    CMenu* GetCurrentMenu() const;
    CMenu* GetMenu() const { return GetCurrentMenu(); }

    // The shared sprite of a slot (null when empty); variant -1 is the display mode's.
    ASprite* GetMenuSprite(int slot, int variant = -1) const;
    void SetMenuSprite(ASprite* sprite, int slot, int variant);
    void SetMenuSprite(int slot, int variant, ASprite* sprite) { SetMenuSprite(sprite, slot, variant); }
    void SetMenuSprite(int slot, ASprite* sprite) { SetMenuSprite(sprite, slot, 0); }
    void SetCurrentAnimation(int slot, int anim, int to, bool loop);
    void SetCurrentAnimation(int anim, int to, bool loop) { SetCurrentAnimation(0, anim, to, loop); }
    ASprite* GetCommonSprite() const { return GetMenuSprite(SPRITE_COMMON, -1); }
    // The small pitch of the line-up and strategy screens (slot 20 of the shared pictures).
    CFormationPreview* GetFormationPreview() const { return m_pFormationPreview; }
    // The line-up order back to 0..25.
    void ClearPlayerSeq();

    // Touch layouts: every list emptied, then the file read.
    void InitTouch();
    void InitTouchLists();
    void LoadTouch();
    // Reads the layout file's bytes into the lists; a block past the end or with more regions than a
    // list holds ends the reading (logged), the lists read before it kept. False when the reading ended
    // early or bytes follow the last block.
    bool ParseTouch(const unsigned char* data, int size);
    const short* GetTouchList(int list, int page) const;

    // Flags and side utilities (MenuFactory_Flags.cpp).
    void LoadFlags();
    void UpdateSelectFrameAnimation();
    void DrawFlag(CGraphics* g, int flag, int x, int y);
    void DrawFlag(CGraphics* g, int area, int n, int x, int y, unsigned colour);
    void DrawBigFlag(CGraphics* g, int flag, int x, int y, int anchor);
    // The area of a team id with its index in the area; ids 246 to 248 (the unlocked teams) are area 4,
    // index 9 to 11; an id in no area gives area 0, index 0.
    static int GetAreaIndexByTeamID(int team, int& area, int& index);
    void SetMatchInfo(int home, int away);
    void DrawScrollingName(CGraphics* g, const char* text, int x, int y, int w, int h, int font, unsigned colour,
                           int anchor, bool second, int dy);
    static int GetPlayerShooeStyle(const _PlayerDataBase* record);
    void ClearPlayerFormationOffset();
    static void FillRoundRect(CGraphics* g, int x, int y, int w, int h, unsigned colour);
    static void DrawRoundRect(CGraphics* g, int x, int y, int w, int h, int);
    // No effect on this device: the ball of the menus is drawn by the settings menu itself.
    void DrawBall() {}
    // The count of teams the database update unlocked, 0 to 3.
    static int UnlockedTeams();

    // Members, in order.
    int m_nScrollPos[2] = {};
    signed char m_nPurpose = PURPOSE_NONE;
    int m_nTrophyValue = 0;
    unsigned char m_bTrophyFromHub = 0;
    CGame* m_pGame;
    CM3DDevice2* m_pDevice;
    CMenu* m_pMenus[MENU_SLOTS] = {};
    unsigned char m_nCurMenu = 0;
    unsigned char m_nPrevMenu = 0;
    int m_nLoadCount = 0;
    ASprite* m_pSprites[SPRITE_SLOTS][SPRITE_VARIANTS] = {};
    unsigned char m_bResumed = 0;
    TeamValue m_TeamValues[TEAM_VALUES];
    int m_nOrder[SQUAD_ORDER] = {};
    int m_nAnimFrame = 0;
    short m_TouchLists[TOUCH_LISTS][TOUCH_PAGES][TOUCH_LIST_SHORTS] = {};
    int m_nMusicTrack = -1;
    int m_nEditorFormation = 0, m_nEditorAttack = 0, m_nEditorStep = 0, m_nEditMode = 0;
    int m_nEditorArg1 = 0, m_nEditorArg2 = 0, m_nEditorValue = 0;
    int m_nTargetTeam = 0, m_nSourceTeam = 0, m_nPlayerIndex = 0, m_nLineupTeam = 0, m_nStrategyTeam = 0;
    int m_nRenameTeam = 0, m_nRenamePlayer = 0;
    int m_nRename1Team = 0, m_nRename1Area = 0, m_nRename1Index = 0;
    int m_nRename2Team = 0, m_nRename2Area = 0, m_nRename2Index = 0;
    int m_nEmptyTeamValue = 0, m_nSwapTeam = 0, m_nEmptyTeamPos = 0;
    char m_szTeamName1[NAME_SIZE] = {};
    char m_szTeamName2[NAME_SIZE] = {};
    // The name of the player the editor moves, ended (a stored name holds up to 16 characters).
    char m_szMovedPlayer[NAME_SIZE + 1] = {};
    unsigned char m_bLock = 0;
    unsigned char m_nSubState = 0;
    unsigned char m_bOfferFlag = 1;
    int m_nDBReply[3] = {};
    int m_nReplayToDelete = 0;
    int m_nReplaySelected = 0;
    unsigned char m_bQuitToTraining = 0;
    unsigned char m_bQuitTraining = 0;
    // Over any menu until seen: the competitions the start dropped as damaged.
    CLostCompetitionNotice m_LostNotice;
    // Read by the match: the repaint after a pause, and the two chosen teams (team id + 1).
    unsigned char m_bRedraw = 0;
    int m_nTeam[2] = {1, 2};

    // The replay bar's list (130), which the match measures on its replay sprite while the layout file
    // holds none.
    enum { REPLAY_BUTTONS = 10, REPLAY_BUTTONS_Y = 280 };
    const short* GetReplayTouchList() const;

    // Slot 17's flag sheets (flags 0 to 68, then 69 and above with the special cells) and slot 18's
    // shadow image, which the image manager owns.
    enum { FLAG_SHEET = 0, CUP_SHEET = 1 };
    CImage* m_pFlagImages[2] = {};
    CImage* m_pShadowImage = nullptr;
    CFormationPreview* m_pFormationPreview = nullptr;  // created by the first LoadResource

private:
    void FreeSprite(int slot, int variant);
};
