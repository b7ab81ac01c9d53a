// The pause of a match (menu 1): a list chosen by the situation (a normal match, a set piece the user
// takes, the penalty game, a drill, the end of a period) of resume, settings, line-up, strategy,
// set-piece taker, replay and leaving. The menus it opens come back to it.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CPauseMenu : public CMainMenu {
public:
    enum {
        ACTION_RESUME = 0,
        ACTION_OPTIONS = 1,
        ACTION_LINEUP = 2,
        ACTION_STRATEGY = 3,
        ACTION_REPLAY = 4,
        ACTION_LEAVE = 5,
        ACTION_LEAVE_TO_TRAINING = 6,
        ACTION_TAKER = 7,
        ACTION_ASK = 8,
    };
    // A button's picture lies at (x + 9, y + 11) from its place.
    enum {
        MAX_ITEMS = 7,
        BUTTON_DX = 9,
        BUTTON_DY = 11,
        BUTTON_W = 172,
        BUTTON_H = 38,
        ROW_STEP = 43,
        FADE_FRAMES = 8
    };
    // What the list depends on.
    struct Situation {
        bool specialMode;  // the set-up's special-mode byte
        bool multiplayer;
        bool shootOut;  // the penalty game or the shoot-out phase
        int matchState;
        int aiType;
        bool userTaker;  // a set piece the user's side takes
    };

    explicit CPauseMenu(CMenuFactory* factory);
    void Update() override;
    void UpdateTouchpad() override;
    // Ready at once: the screen draws with the match's pause sprite, taken on entry.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the pause sprite belongs to the match.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    // The pause has no title: the match stays in view.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    // This device leads its side in a session (always outside one).
    bool IsTeamLeader() const;
    // Keeps the cursor inside a window of eight rows.
    void UpdateMenuCursor();

    // The list's texts for a situation (the first row of the table that applies) and their count.
    static int ListFor(const Situation& s, int texts[MAX_ITEMS]);
    static int ActionOf(int text);
    // Where item i of a list of n stands; an even list of the penalty game or a drill has two on the left.
    static void ItemPos(int i, int n, bool evenList, int& x, int& y);
    // The situation of the match now.
    Situation CurrentSituation() const;

    // The match runs again from where it was paused.
    void Resume();
    // The match runs again, showing the last moments under the replay controls.
    void Replay();
    // Asks first: the confirmation's yes leaves the match, its no comes back here.
    void LeaveMatch();

    int m_nTexts[MAX_ITEMS] = {};
    unsigned char m_bEvenList = 0;
    unsigned char m_bTakerAvailable = 0;
    unsigned char m_bShootOut = 0;
    int m_nFrames = 0;  // since entry: the whistle fades in

private:
    void Run(int action);
    // The touch pages: 0 three items on the left, 1 four, 2 two.
    int TouchPageFor() const;
};
