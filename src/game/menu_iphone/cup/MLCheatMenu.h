// The debug menu of the competitions (menu 118): twenty buttons that force the user's results, play a
// career's days or season out, and set the single-player career's flags, then return to the hub.
// The hubs open it only when the build keeps it (KAVRIN_DEBUG_MENU).
#pragma once
#include <functional>
#include "game/menu_iphone/Menu.h"

class IMatchRuler;
class CComposeMatchRuler;

class CMLCheatMenu : public CMenu {
public:
    enum { ROWS = 20, CELL_W = 120, CELL_H = 21 };
    enum {
        ML_SEASON_END = 0,
        BAL_SEASON_END = 1,
        WIN_GROUP = 2,
        WIN_TO_FINAL = 3,
        TO_WEEK6 = 4,
        TO_WEEK8 = 5,
        WIN_ONE = 6,
        LOSE_ONE = 7,
        DRAW_ONE = 8,
        BAL_POINTS = 9,
        BAL_GROW_FAST = 10,
        UNLOCK_TROPHY = 11,
        TO_WEEK22 = 12,
        TO_LEAGUE_CUP = 13,
        LOSE_EURO_CUP = 14,
        BAL_GOAL_ASSIST = 15,
        LOSE_TO_GROUP = 16,
        EXIT = 19,
    };
    // The buttons' developer labels; this screen is not part of a release.
    static const char* const kCheatTitle[ROWS];

    explicit CMLCheatMenu(CMenuFactory* factory) : CMenu(factory) {}
    void Update() override;
    int Load() override { return 1; }  // plain rectangles and words
    void OnEnter() override;
    // Nothing to free.
    void OnExit() override {}
    // A selection runs at the next frame; a press adds nothing.
    void OnItemPressed() override {}
    void GoBack() override;
    // The buttons act by selection.
    void GoNext() override {}
    // The buttons are the whole screen.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;

    // Runs a button and returns to the hub unless the button changed the screen itself.
    void Run(int row);
    // The user's current match with a forced score, recorded as the statistics and results menus do,
    // and the round closed.
    static void SetMatchScore(IMatchRuler* ruler, int mine, int theirs);
    static void MakeMyTeamWin(IMatchRuler* r) { SetMatchScore(r, 4, 0); }
    static void MakeMyTeamLose(IMatchRuler* r) { SetMatchScore(r, 0, 4); }
    static void MakeMyTeamDraw(IMatchRuler* r) { SetMatchScore(r, 4, 4); }
    // Plays a career's days until stop() holds or the season ends: the user's matches by win(), the
    // others by the computer.
    static void PlayDays(CComposeMatchRuler* career, const std::function<bool()>& stop,
                         const std::function<bool()>& win);
    int Hub() const;

    IMatchRuler* m_pRuler = nullptr;
    int m_nType = 255;
};
