// The match settings (menu 3), two pages of seven: length, difficulty, both sides' morale, automatic
// line-ups, the ball (shown turning), extra time, the shoot-out, substitutions and the controls; on to
// the kits.
#pragma once
#include "game/menu_iphone/Menu.h"

class CM3DTexture2;
class CM3DXMesh;

class CSettingMenu : public CMenu {
public:
    enum { SETTINGS = 14, ROWS_PER_PAGE = 7, ROW_VALUES = 15, BALL_SETTING = 6, TILT_SETTING = 12 };
    // A lobby match is played at this difficulty.
    enum { LOBBY_DIFFICULTY = 4 };
    enum {
        SET_LENGTH = 0,
        SET_DIFFICULTY = 1,
        SET_HIGHLIGHTS = 2,  // shown and shared; here the half-time highlights
        SET_HOME_MORALE = 3,
        SET_AWAY_MORALE = 4,
        SET_AUTO_LINEUP = 5,
        SET_BALL = 6,
        SET_EXTRA_TIME = 7,
        SET_SHOOT_OUT = 8,
        SET_SUBSTITUTIONS = 9,
        SET_SWITCHING = 10,
        SET_TOUCH_PAD = 11,
        SET_TILT = 12,
    };
    // {value count, label text, value texts...} per setting; the tilt row's count follows the touch pad.
    static int kSettingMenuItems[SETTINGS][ROW_VALUES];

    explicit CSettingMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CSettingMenu() override;
    // Ready at once: the ball is made on entry.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;
    void InitBallTex();
    void DrawItem(CGraphics* g, int row);
    void DrawFootBall();
    // In a session the host's settings 0-9 (and the client's own setting 4) go between the devices,
    // with the host's wind and temperature; the other device goes on once the host has confirmed.
    void Update() override;
    void UpdateDataFromMPManager();
    // Empty by design: the set-up is written by GoNext.
    void UpdateMatchInfo() {}
    // A weather's wind or temperature brought into low .. high - 1 of the weather table.
    static int FitIntoRange(int value, int low, int high);
    // The morale of the 26 players of one side from the menu's value (1-5 fixed, 0 a draw each).
    void ApplyMorale(int side, int value);

    int m_nValue[SETTINGS] = {};
    int m_nPage = 0;
    CM3DXMesh* m_pBallMesh = nullptr;
    CM3DTexture2* m_pBallTexture = nullptr;
    int m_nBallTurn = 1;  // 1 to 60: a turn every 60 frames
    unsigned char m_bHost = 1;

private:
    void Change(int step);
    // Writes the settings into the set-up.
    void Apply();
    // Whether this device may change that setting (in a session the host, or the client its own
    // setting and its own controls).
    bool MayChange(int setting) const;
    // A lobby match's difficulty, and the match length its room fixed.
    void ApplyLobbyRules();
    // The room's match length as a value of this menu, -1 when the lobby fixed none.
    static int LobbyLength();
    int Setting() const { return m_nCurItem; }
};
