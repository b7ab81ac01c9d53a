// The competition settings (menu 123): match length, difficulty, ball (shown turning), automatic saving
// and, for the world, champions and Europe cups before they start, the group drawing. Before a
// competition it leads on to the team picker or the manual groups; from a hub it changes the running
// competition and goes back there.
#pragma once
#include "game/menu_iphone/Menu.h"

class CM3DTexture2;
class CM3DXMesh;

class CCupLeagueSettingsMenu : public CMenu {
public:
    enum { ROWS = 5, ROW_LENGTH = 0, ROW_DIFFICULTY = 1, ROW_BALL = 2, ROW_AUTO_SAVE = 3, ROW_GROUPS = 4 };
    enum { GROUPS_RANDOM = 0, GROUPS_BY_HAND = 1, TEXT_TITLE = 1636, ROW_Y = 74, ROW_STEP = 26 };
    // The hidden corner of the club career that offers the fifth match length.
    enum { CORNER_X = 440, CORNER_Y = 0, CORNER_SIZE = 40 };
    // Per row: the first entry in MatchSettingsStringID and the number of values; the label is that
    // entry's text, value v the text of entry first + 1 + v.
    static int kMatchSettingsMenuItem[ROWS][2];
    static const int MatchSettingsStringID[];

    explicit CCupLeagueSettingsMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CCupLeagueSettingsMenu() override;
    void UpdateTouchpad() override;
    // Ready at once: the ball is made on entry.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    // The rows change by left and right; pages and presses do nothing here.
    void OnItemPageUp() override {}
    void OnItemPageDown() override {}
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;
    // The current type is the world, champions or Europe cup.
    static bool IsManualCup();
    // Entered from the saved-competition choice, the overwrite question, the picker, the manual groups or
    // the careers' rules.
    bool IsBeforeGameSetting() const;
    void InitBallTex();
    void DrawItem(CGraphics* g, int row, bool selected);
    void DrawFootBall(CGraphics* g);
    bool IsLocked(int row) const { return !m_bBeforeGame && (row == ROW_LENGTH || row == ROW_DIFFICULTY); }
    int Values(int row) const { return row >= 0 && row < ROWS ? m_nValueCount[row] : 0; }

    bool m_bBeforeGame = false;
    int m_nValue[ROWS] = {};
    int m_nValueCount[ROWS] = {};
    CM3DXMesh* m_pBallMesh = nullptr;
    CM3DTexture2* m_pBallTexture = nullptr;
    int m_nSpin = 0;
    int m_nBallBuilds = 0;  // how often the ball was made, for the tests

private:
    void Change(int step);
};
