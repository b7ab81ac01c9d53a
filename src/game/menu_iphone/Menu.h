// Base of every menu screen. The menu factory creates one object per menu id for the whole run and each
// frame calls Update and Paint of the current one; the base gives the frame skeleton (count-down,
// input, the click effect before GoNext or GoBack), the touch dispatch over the menu's touch layout, the
// paint order, the command bar with its back and next buttons, the waiting box and a few text helpers.
#pragma once

class CMenuFactory;
class CGraphics;
class CGame;
class CM3DDevice2;
class CFont;
class ASprite;
class CMultiPlayerManager3;

class CMenu {
public:
    enum { FONT_COUNT = 6, TOUCH_SFX_COUNT = 10, CHECK_MENU_COUNT = 6 };
    // m_nPressed: what a press started; the click effect ends in GoNext or GoBack.
    enum { PRESSED_NONE = 255, PRESSED_NEXT = 0x80, PRESSED_BACK = 0x40 };
    // Touch action codes of a layout's regions (10 and above end the dispatch).
    enum {
        TOUCH_PRESS_ITEM = 0,
        TOUCH_LEFT = 1,
        TOUCH_RIGHT = 2,
        TOUCH_UP = 3,
        TOUCH_DOWN = 4,
        TOUCH_NEXT = 5,
        TOUCH_BACK = 6,
        TOUCH_PAGE_UP = 7,
        TOUCH_PAGE_DOWN = 8,
        TOUCH_SELECT_ITEM = 9,
        TOUCH_ACTION_COUNT = 10,
    };
    enum { CLICK_FRAMES = 5, WAITING_TEXT = 1295, BACK_TEXT = 1108 };
    // The command bar: back at the left, next at the right; the next label is one of five texts.
    enum { BACK_X = 10, NEXT_X = 402, BAR_Y = 260 };
    static const int kNextLabelText[5];
    static const int kTouchSfx[TOUCH_SFX_COUNT];

    explicit CMenu(CMenuFactory* factory);
    virtual ~CMenu() {}

    // The virtual slots, in order (0 and 1 are the destructors).
    virtual void Update();                      // 2: the frame skeleton
    virtual void UpdateKeypad() {}              // 3
    virtual void UpdateTouchpad();              // 4: touch mask and dispatch
    virtual void Paint(CGraphics* g);           // 5: the paint order
    virtual int Load() = 0;                     // 6: 1 when ready, 0 to be asked again
    virtual void OnEnter() = 0;                 // 7
    virtual void OnExit() = 0;                  // 8
    virtual void OnItemMoveUp();                // 9: wraps
    virtual void OnItemMoveDown();              // 10: wraps
    virtual void OnItemMoveLeft() {}            // 11
    virtual void OnItemMoveRight() {}           // 12
    virtual void OnItemPageUp();                // 13: the working team's page 2 -> 1 -> 0 -> 2
    virtual void OnItemPageDown();              // 14: 0 -> 1 -> 2 -> 0
    virtual void OnItemPressed() = 0;           // 15
    virtual void GoBack() = 0;                  // 16
    virtual void GoNext() = 0;                  // 17
    virtual void DrawBG(CGraphics* g);          // 18
    virtual void DrawTitle(CGraphics* g) = 0;   // 19
    virtual void DrawItems(CGraphics* g) = 0;   // 20
    virtual void DrawCommandBar(CGraphics* g);  // 21
    virtual void DrawCountDown(CGraphics* g);   // 22
    virtual void Draw3D() {}                    // 23
    virtual void UpdateCountDown();             // 24
    virtual void UpdateCountDownReach();        // 25
    virtual void ResetCountDown();              // 26
    virtual void UpdateCommandBar() {}          // 27
    virtual void StartClickEffect();            // 28
    virtual void EndClickEffect();              // 29
    virtual int UpdateClickEffect();            // 30: 1 once the effect has run out
    virtual void SetupBackground();             // 31

    // 1, 2 or 3 for the display's orientation codes 2, 4 and 8; otherwise 0.
    int GetOrientation() const;
    // The menu title (font 5) at the orientation's corner; a text number or words.
    void DrawTitle(CGraphics* g, const char* text);
    void DrawTitle(CGraphics* g, int textId);
    // A session over a network limits the time on this menu: the count-down runs at (x, y); it stays
    // off elsewhere.
    void StartSessionCountDown(int x, int y);
    // The shared waiting box with m_nWaitingTextId, and the spinner when asked; the match draws it too.
    void DrawWaiting(CGraphics* g, bool spinner);
    // The side (0 home, 1 away) of the user's team: the multiplayer state's, the competition's, else 0.
    static int GetTeamIDInCurrentState();
    // Texts of a team's passing style and playing region, from attribute byte 3 of its record.
    static int GetPassStyle(unsigned short team);
    static int GetPlayingRegion(unsigned short team);
    static int GetChampionStrId(int n);
    // 1 when id is not one of iCheckMenuList (And), or when it is (Or).
    static int DoCheckMenuListAnd(int id);
    static int DoCheckMenuListOr(int id);

    // Class-wide values.
    static int m_iCountDownCount;  // frames counted; one counter for all menus
    static int m_nMessagePos;
    static int m_nCurRssFeed;

    // Members, in order.
    CMultiPlayerManager3* m_pMPManager = nullptr;
    int m_nWaitingTextId = WAITING_TEXT;
    unsigned char m_bMenuFlag = 0;
    CGame* m_pGame = nullptr;
    CM3DDevice2* m_pDevice = nullptr;
    CMenuFactory* m_pFactory = nullptr;
    CFont* m_pFonts[FONT_COUNT] = {};
    ASprite* m_pCommonSprite = nullptr;     // slot 11
    ASprite* m_pCountDownSprite = nullptr;  // slot 13, taken at every ResetCountDown
    unsigned char m_bCountDown = 0;
    unsigned char m_bCountDownReach = 0;
    int m_nCountDownLimit = 0;  // frames
    int m_nCountDownX = 425, m_nCountDownY = 7;
    int m_nPrevItem = 0;
    int m_nCurItem = 0;
    int m_nItemCount = 1;
    int m_nTouchPage = 0;
    int m_nMenuWord = 0xFFFF;
    unsigned char m_nPressed = PRESSED_NONE;
    int m_nClickCount = -1;  // frames of the click effect still to run, -1 idle
    int m_nDisplayMode = 0;
    int m_nTouchSfx[TOUCH_SFX_COUNT] = {};
    unsigned int m_nTouchMask = 0;  // bit i: the finger rests in region i
    unsigned char m_nNextLabel = 0;
    unsigned char m_bShowNext = 1;
    unsigned char m_bShowBack = 1;

protected:
    // The touch dispatch's action of one region; false when its condition does not hold, so the search
    // goes on with the next lower region.
    bool DoTouchAction(int action, int param);
    // The sound of a touch action, unless the menu, its sub-state or purpose keeps it silent.
    void PlayTouchSound(int action, int param);
    // A menu sound effect through the sound manager.
    virtual void PlaySfx(int id);
    // The factory's shared sprite of a slot (null when empty).
    ASprite* Sprite(int slot) const;
    CFont* Font(int i) const { return i >= 0 && i < FONT_COUNT ? m_pFonts[i] : nullptr; }
    // A text in font f with font palette p (4: in the graphics colour c); by number or as given.
    void Text(CGraphics* g, int f, int p, unsigned c, int textId, int x, int y, int anchor);
    void Text(CGraphics* g, int f, int p, unsigned c, const char* text, int x, int y, int anchor);
    // A text laid out as a page of lines at most width wide.
    void Page(CGraphics* g, int f, int p, unsigned c, const char* text, int width, int x, int y, int anchor);
    // A frame of a shared sprite slot (nothing when the slot is empty).
    void Frame(CGraphics* g, int slot, int frame, int x, int y);
    // The news feed's line at (x, y): its label, then the number of items or that it is updating.
    void DrawNewsFeedState(CGraphics* g, int x, int y);
    int ScreenWidth() const;
    int ScreenHeight() const;
};

// Global bytes of the menus.
extern unsigned char iCheckMenuList[CMenu::CHECK_MENU_COUNT];
extern unsigned char checkUnavailable;  // a touch selection of items 3 to 5; read by the pause menu
extern unsigned char noSoundEffect;     // keeps the next item press silent
// The effects-volume preview: started at currentTime (milliseconds after the shell's gameStartTime).
extern unsigned char check_audio_feedback;
extern int currentTime;
