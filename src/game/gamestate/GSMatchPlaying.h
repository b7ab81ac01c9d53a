// The match-playing state: six loading steps behind the loading menu, then the match frame by frame
// with the pause, the period ends, half-time highlights, replays and their controls, and the throw-in
// tip; it draws the match scene, the on-screen display and, while paused, a blurred still. The frame's
// steps that do not draw are its CMatchFrame's, which the state drives through the frame's hooks.
// The state's methods are split over files by area: GSMatchPlaying.cpp (loading, update, pause,
// replays, render), GSMatchPlaying_Display.cpp and GSMatchPlaying_Markers.cpp (the on-screen display).
#pragma once
#include <cstdint>
#include "game/GameState.h"
#include "game/MatchFrame.h"
#include "game/PlayGround.h"

class CAIManager;
class CKVCamera;
class CM3DDevice2;
class CMenu;
class ASprite;
class CGLImage;
class CPlayer;
class CFont;
class CTeam;
class CTeamManager;

// The on-screen display switch.
extern bool g_bShowInterface;
// The frames the sound loading step has counted (the loading screen lasts at least 211).
extern int nCount;
// The match time kept while the half-time highlights play.
extern int nMatchTimeBackup;

class CGSMatchPlaying : public CGameState, private IMatchFrameHooks {
public:
    // ---- the state: loading, frame update, pause, replays, render (GSMatchPlaying.cpp) ----
    enum ReplayMode : uint8_t { REPLAY_NONE = 0, REPLAY_USER = 1, REPLAY_PLAYING = 2, REPLAY_PAUSED = 3 };
    enum BlurState : uint8_t { BLUR_NONE = 0, BLUR_CAPTURE = 1, BLUR_SHOWN = 2 };
    enum {
        MIN_LOADING_FRAMES = CMatchFrame::LOADING_FRAMES,
        PAUSE_KEY = 0x100000,
        REPLAY_BAR_X = 8,  // the replay progress bar
        REPLAY_BAR_W = 466,
        RADAR_W = 90,
        RADAR_H = 57,
        SFX_MENU_BACK = 782,
        SFX_MENU_CONFIRM = 784,
        SFX_MENU_PAUSE = 785,
        TIP_DISMISS_ACTION = 8,  // the action of the touch list 133 entry that dismisses the throw-in tip
    };
    // The replay pad's commands.
    enum ReplayCommand {
        RC_PLAY_PAUSE = 0,
        RC_STEP = 1,
        RC_REWIND = 2,
        RC_CAMERA_FIRST = 3,
        RC_CAMERA_LAST = 8,
        RC_EXIT = 9,
    };

    // Shows the loading menu and takes the camera and the AI manager from the game object.
    explicit CGSMatchPlaying(CGame* game);
    ~CGSMatchPlaying() override;

    int InitiaState() override;
    int InitiaTexture() override;
    int InitiaMeshData() override;
    int InitiaOthers() override;
    int InitiaMatrix() override;
    int InitiaSound() override;
    void Update() override;
    void Render() override;

    void UpdateCamera();
    void UpdateTips();
    // The finger is on (or just left) the entry of touch list 133 that dismisses the throw-in tip.
    bool IsTipTouched() const;
    // Starts a replay, or ends the running one (a toggle).
    void StartReplay();
    void DoPause();
    void UpdateOnPause();
    // This side's pause of a session ends: the other device is told, and the button counts again.
    void EndPauseOfPeers();
    // This device asked the other for a pause that it has not granted yet: its pause menu waits.
    bool WaitsForPauseAnswer() const;
    // The match stands still for the other device's pause.
    bool IsPausedByOtherDevice() const;
    void UpdateMenu(CPlayer* focus) { UpdateRadar(focus); }
    void UpdateRadar(CPlayer* focus);
    // A match between two random teams for the first-match flag.
    void InitRandomMatch();

    // The pause button may pause the match now.
    bool IsPausable() const;
    // The 3D scene is drawn this frame.
    bool IsSceneDrawn() const;
    bool IsReplaying() const;
    // A replay the team manager started on its own (skippable) runs.
    bool IsAutomaticReplay() const;
    bool IsHalfTimeHighlights() const { return m_Frame.m_bHalfTimeHighlights != 0; }
    // The buttons over a replay, drawn where their taps are taken: storing the replay (top left), and
    // over the period's highlights "next" and "skip".
    bool ShowsStoreButton() const;
    bool ShowsHighlightButtons() const;
    // The replay bar's marker x for the ring's cursor; -1 for an empty ring.
    static int ReplayMarkerX(int cursor, int frames);
    // The frame a drag of the replay bar at x asks for, 0..frames - 1; -1 for an empty ring.
    static int ReplayDragFrame(int x, int frames);
    // The radar pixel of a pitch point in render units (before the nudges and clamps).
    static void RadarPoint(int x, int z, int screenW, int screenH, int& px, int& py);
    // The radar's nudge of a dot's x by its quarter of the box (the ball's differs).
    static int NudgeRadarX(int px, int screenW, bool ball);

    // ---- the commentary name lookup ----
    enum { SURNAME_COUNT = 615, SURNAME_SIZE = 16 };
    // The table index of a surname (count += the number of its sound variants), or -1.
    static int FindSoundIndex(const char* surname, int& count);
    // The same on another sorted table of 16-byte entries.
    static int FindSoundIndex(const char* surname, int& count, const char (*table)[SURNAME_SIZE], int n);
    static int BinarySearch(const char* key, int n);
    static int BinarySearch(const char* key, const char (*table)[SURNAME_SIZE], int n);
    // Byte-wise comparison; a key that ends where the entry has a '.' equals it.
    static int KV_strcmp(const char* a, const char* b);
    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    // The table the lookup searches (the commentary's own until set; null: none, every lookup gives -1).
    static void SetSurnameTable(const char (*table)[SURNAME_SIZE], int n);

    CM3DDevice2* m_pDevice = nullptr;
    CKVCamera* m_pCamera = nullptr;
    CAIManager* m_pAIManager = nullptr;
    // The match's steps that do not draw, and what they keep for the display (the highlights, the wind
    // and temperature).
    CMatchFrame m_Frame;
    CPlayGround m_PlayGround;
    int m_nInitStateCalls = 0;
    int m_nInitMeshCalls = 0;
    CMenu* m_pLoadingMenu = nullptr;
    int m_nLoadingFrame = 0;  // the loading screen's counter, modulo 8
    uint8_t m_nLastReplayButton = 0;
    uint8_t m_bDragging = 0;
    int m_nDragX = 0, m_nDragY = 0;
    int m_nTipPopup = 0;
    uint8_t m_nBlurState = BLUR_NONE;
    CGLImage* m_pBlurLarge = nullptr;  // 1024 x 1024
    CGLImage* m_pBlurSmall = nullptr;  // 512 x 512
    uint8_t m_bMPPausePending = 0;
    int m_nMPPauseCountdown = 0;
    // The display's sprites are declared with the display below: the menu factory's pause and replay
    // sprites (not owned) and the state's own four (owned).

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
    void RenderTrainingInterface();
    void RenderPlayerSpeed();
    void RenderCvCRatio();
    void RenderOnLoading();
    void RenderOnPause();
    // The pause button, or in a session the countdown of a pause asked for.
    void RenderPauseButton();
    // The translucent screen over a session's pause that waits for the other device.
    void RenderMPWait();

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
    uint8_t m_bTraining = 0;          // the basic and advanced lessons
    uint8_t m_nReplayMode = 0;        // 0 none, 1 started by the user, 2 playing, 3 paused
    int m_nTips = 0;                  // 0 none, 1 the throw-in tip is shown, -1 dismissed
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
    // "2 - 1": the goals with the separator text of the loaded language between them, written into out,
    // or in Japanese the global data's formatted 16-bit text.
    static const char* ScoreLine(char* out, int size, int home, int away, bool japanese);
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

    // ---- the basic and advanced lessons (GSMatchPlaying_Training.cpp) ----
    // The lesson's step is the match device's training state (2 the first-run greeting, 3 to 10 the
    // basic lesson, 11 to 18 the advanced one); the buttons are those of touch list 132.
    enum LessonButton { LB_PAUSE = 0, LB_NEXT = 1, LB_POPUP = 8, LB_BACK = 9, LB_FORWARD = 10 };
    enum { LESSON_STEPS = 43, LESSON_TEXT_SIZE = 256, LESSON_PURPOSE = -1 };
    // What a lesson button does: nothing, go to a step, pause, end the lessons (the first match then
    // goes on as a normal match), or record the lesson as finished and leave for the training menu.
    struct LessonMove {
        enum Kind { NONE, STEP, PAUSE, END_LESSONS, FINISHED } kind = NONE;
        int step = -1;            // STEP: the step to go to
        bool markStep13 = false;  // the hidden step 13 counts as done
    };
    // The move of button b at step s (done: the step is done; tutorial: the first-run lessons).
    static LessonMove LessonStep(int s, int button, bool done, bool tutorial);
    // The lesson text of step s (without the switch of a finished first lesson).
    static int LessonText(int s, bool done, bool tutorial, bool stickCentre);
    // Touch list 132: the lesson panel's buttons (pause, back or "no", forward or "yes").
    static const short* GetLessonTouchList();
    // One lesson frame: the popup, the buttons, the pause, then UpdateTrainingText.
    void UpdateTraining();
    // Applies a lesson button (-1 none); false when the lessons ended or left the match.
    bool ApplyLessonButton(int b);
    void UpdateTrainingText();
    // Clears the lesson text and the steps' done flags, and shows the first text.
    void StartLessons();
    // The first-run lessons end; the match goes on as a normal match.
    void EndLessons();
    int m_nTrainingText = -1;  // the text number shown
    char m_szTrainingText[LESSON_TEXT_SIZE] = {};
    uint8_t m_bLessonStepDone[LESSON_STEPS] = {};
    int m_nLessonStepSeen = -1;  // the device's step of the last lesson frame

private:
    void FinishLesson(int lesson);
    // The frame's hooks: the period's break shows the statistics menu; the replay controls, the
    // highlights' buttons, and the touch pad and throw-in tip before each match update.
    void OnPeriodBreak(CMatchFrame& frame) override;
    bool TakeReplayFrame() override;
    int GetHighlightButton() override;
    void BeforeMatchUpdate() override;
    void WatchSavedReplay();
    void UpdateUserReplay();
    void DragReplayBar();
    // The game's menu factory changes to the menu, when there is one.
    static void ShowMatchMenu(int menu);
    void DrawScene();
    void CaptureBlur();
    void DrawBlurredStill();
    // Both devices of a multiplayer match pause together.
    void PausePeers();
    // This frame's press of the pause button, after a session's pending pause has counted down.
    bool TakePausePress(bool pausable);
    // Pauses at once, or in a session after the countdown that warns the other device.
    void RequestPause();
};
