// The match-playing state: six loading steps, then the match frame by frame with pause and replays.
#pragma once
#include <cstdint>
#include "game/GameState.h"

class ASprite;
class CAIManager;
class CFont;
class CPlayer;
class CTeam;
class CTeamManager;

// The on-screen display switch: while clear, a match frame draws no 2D layer.
extern bool g_bShowInterface;

class CGSMatchPlaying : public CGameState {
public:
    // The render device learns the stadium of the match for the state's lifetime.
    explicit CGSMatchPlaying(CGame* game);
    ~CGSMatchPlaying() override;
    void Render() override;
    // Not built yet: the match frame, the pause and the replays; the match-screen work.
    void Update() override {}

    bool IsReplaying() const { return m_bReplaying; }
    bool IsHalfTimeHighlights() const { return m_bHalfTimeHighlights; }
    // Ends the running replay.
    void StartReplay() { m_bReplaying = false; }
    // Not built yet: the pause of the match; the match-screen work.
    void DoPause() {}

    bool m_bReplaying = false;
    bool m_bHalfTimeHighlights = false;

    // ---- On-screen display: score bar, captions, panels, pre-match sequence, replay and speed
    // controls (GSMatchPlaying_Display.cpp); player markers, radar, panels and the virtual pad
    // (GSMatchPlaying_Markers.cpp). W x H is the 480 x 320 landscape space. ----
    enum { DISPLAY_W = 480, DISPLAY_H = 320 };
    // The caption panel about a player (scorer, carded or offside player, last kicker).
    struct FocusCaption {
        bool bShown = false;  // armed
        bool bDrawn = false;
        CPlayer* pPlayer = nullptr;
        int nCardColor = -1;  // 0 yellow, 1 red, -1 none
        int nPlacement = 0;
        int nMatchState = 0;
    };
    // The whole 2D layer of a match frame in its order (while g_bShowInterface); focus may be null.
    void RenderInterface(CPlayer* focus);
    void RenderMatchInfo(CPlayer* focus);
    void RenderIntro();
    void DrawMatchIntroKeyFrame(CGraphics* g, int side, int step);
    void RenderSpeakerComments();
    void DrawComments(int number);
    void RenderPenaltyScore(CGraphics* g, int mark, int x, int y, unsigned color);
    void RenderReplayInterface();
    void RenderFocusPlayerInfo();
    void DrawFocusPlayerInfo();
    void RenderSubstitutionInfo();
    void RenderTips();
    // Not built yet: the lesson panel of the basic and advanced lessons; the human-play work.
    void RenderTrainingInterface() {}
    void RenderPlayerSpeed();
    void RenderCvCRatio();
    void RenderOnLoading();
    void RenderOnPause();

    // The screen point over a player's head and the edge it is held to (0 none or behind, 1 right,
    // 2 top, 3 left).
    void GetArrowAnimInfo(const CPlayer* p, int* x, int* y, int* edge) const;
    // The player of input 0.
    CPlayer* GetFocusPlayer() const;
    void RenderPlayerArrow(CPlayer* p, int kind, bool multiplayer);
    void RenderPlayerArrowInfo(CPlayer* focus);
    void RenderPlayerNameOnHead(CPlayer* p);
    void RenderPlayerMarkers(CPlayer* focus);
    void RenderPowerGauge(CPlayer* focus);
    void RenderRadar(CPlayer* focus);
    void RenderMenu(CPlayer* focus) { RenderRadar(focus); }
    void RenderPlayerName();
    void RenderPlayerName(CPlayer* p);
    void RenderPlayerInfo(CPlayer* p);
    void DrawPkPlayerName(CGraphics* g, CPlayer* p, int y);
    void RenderVirtualPad();

    // Kept by the match state's update and read by the display.
    uint8_t m_bTraining = 0;    // the basic and advanced lessons
    uint8_t m_nReplayMode = 0;  // 0 none, 1 started by the user, 2 playing, 3 paused
    int m_nTips = 0;            // 0 none, 1 the throw-in tip is shown, -1 dismissed
    int m_nWind = 0, m_nTemperature = 0;
    int m_nBallDot[2] = {};           // radar x, y
    int m_nFocusDot[2] = {};          // the focus player's dot
    int m_nPlayerDot[2][11][2] = {};  // by side and player
    // The display's own state.
    int m_nCaptionCounter = 0;
    int m_nCaptionNumber = -1;
    FocusCaption m_FocusCaption;
    CPlayer* m_pNamedHolder = nullptr;  // the ball holder whose name shows
    int m_nNameFrames = 0;
    int m_nNameCooldown = 0;
    int m_nGaugeLevel = 0;
    int m_nGaugeHold = 0;
    CPlayer* m_pGaugePlayer = nullptr;
    int m_nPanelScroll[2] = {462, 462};  // by attacking direction
    int m_nPkScroll = 0;
    // The period summary's counters outlive the match.
    static int s_nSummaryFrames, s_nHomeNameScroll, s_nHomeLabelScroll, s_nAwayScroll;
    // The menus' pause and replay-interface sprites, and the state's own sprites (the caption sprite of
    // the language, the line-up panel's, the pad's and the arrows'); a null one is not drawn.
    ASprite* m_pPauseSprite = nullptr;
    ASprite* m_pReplaySprite = nullptr;
    ASprite* m_pLanguageSprite = nullptr;
    ASprite* m_pVsSprite = nullptr;
    ASprite* m_pPadSprite = nullptr;
    ASprite* m_pArrowSprite = nullptr;
    // Helpers of the display.
    CGraphics* Gfx() const;
    CAIManager* AI() const;
    CTeamManager* Teams() const;
    bool IsMultiplayer() const;
    bool ReplayRuns() const;
    bool IsJapanese() const;
    // A player's name as the display shows it (the Japanese table's entry where it has one).
    const char* DisplayName(const CPlayer* p) const;
    const char* ScorerName(int playerNumber) const;
    const char* PositionName(const CPlayer* p) const;
    void DrawText(int font, int fontColor, const char* s, int x, int y, int anchor, bool spritePath = false);
    void DrawTeamFlag(CGraphics* g, int side, int x, int y);
    void DrawPeriodSummary(CGraphics* g);
    void DrawShootOutMarks(CGraphics* g);
    void DrawScoreBar(CGraphics* g);
    // The replay ring's frame count and the frame shown.
    int ReplayFrameCount() const;
    int ReplayCursor() const;
    // The commentary of the ball holder's surname, once per new holder and cool-down.
    void CallHolderName(CPlayer* holder);
};
