// The application object: owns the long-lived services and the match machinery for the whole run,
// exactly one game state at a time, the frame-time bookkeeping and the multiplayer and online hooks.
// Created once by the shell, which deletes it when the application ends.
#pragma once
#include "Wireless/MultiPlayerManager3.h"
#include "game/GameState.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "system/Display.h"

class CMatchFrame;
class CResFile;
class CResourceManager;
class CDisplay;
class CM3DDevice2;
class CMenuFactory;
class CKVCamera;
class CAIManager;
class CGraphics;
class CFont;
class CKeypad;
class CTouchpad;
class CTournament;
class CReplaySave;
class CMatchHistorySave;
class CSoundManager;
class CMyAchievement;
class CTouchScreen;
class CQMLive;
class COnlineState;
class COnlineUtility;
class CProfileManager;
class CYoutubeManager;
class CGameNetwork;

// The music and effects volumes saved when a match is requested; the loading menu restores them.
extern int musicVol;
extern int sfxVol;
// Device capabilities copied by the game object.
extern bool g_bIsIPod;
extern bool g_bSupportBT;
extern bool g_bSupportMusicAcess;

class CGame {
public:
    // The game's own multiplayer manager: forwards the manager's callbacks to the game object.
    class CMyMultiPlayerManager3 : public CMultiPlayerManager3 {
    public:
        void OnMsg_RestartMatch() override;
        void OnMsg_ChildDisconnect(int id) override;
        void OnMsg_ParentDisconnect() override;
        CGame* m_pGame = nullptr;
    };

    enum { FONT_COUNT = 6, KEYPAD_COUNT = 3, KEYMAP_SIZE = 12, MP_FRAME_RATE = 30 };

    CGame();
    ~CGame();

    int Initialize();
    void Update();
    void Paint();
    int UpdateLastFrameTime();
    void Pause();
    void Resume();

    void SetGameState(CGameState::GameState n);
    CGameState* CreateGameState(int n);
    CGameState* GetCurrenState() const { return m_pCurrentState; }
    signed char GetCurrenGameState() const { return m_nCurrentState; }
    // The match frame of the match state in front; null in every other state.
    CMatchFrame* GetMatchFrame() const;

    CSoundManager* GetSoundManager() const { return m_pSoundManager; }
    void SetSoundManager(CSoundManager* sm) { m_pSoundManager = sm; }
    CTouchScreen* GetTouchScreen() const { return m_pTouchScreen; }
    CDisplay* GetDisplay() const { return m_pDisplay; }
    CGraphics* GetGraphics() const { return m_pGraphics; }
    CFont* GetFont(int i) const { return i >= 0 && i < FONT_COUNT ? m_pFonts[i] : nullptr; }
    GlRenderer* GetGLRender() { return &m_GLRender; }
    GL3DCamera* GetGLCamera() { return &m_GLCamera; }
    CM3DDevice2* GetM3DDevice2() const { return m_pM3DDevice; }
    CKeypad* GetKeypad() const { return m_pKeypads[0]; }
    CTouchpad* GetTouchpad() const { return m_pTouchpad; }
    CKVCamera* GetKVCamera() const { return m_pKVCamera; }
    void SetKVCamera(CKVCamera* c) { m_pKVCamera = c; }
    CResourceManager* GetResourceManager() const { return m_pResourceManager; }
    CAIManager* GetAIManager() const { return m_pAIManager; }
    CMenuFactory* GetMenuFactory() const { return m_pMenuFactory; }
    void SetMenuFactory(CMenuFactory* f) { m_pMenuFactory = f; }
    CTournament* GetTournament() const { return m_pTournament; }
    CReplaySave* GetReplaySave() const { return m_pReplaySave; }
    CMatchHistorySave* GetMatchHistorySave() const { return m_pMatchHistorySave; }
    void* GetMediaPlayer() const { return m_pMediaPlayer; }
    void* GetKeyConfigMgr() const { return m_pKeyConfigMgr; }
    void SetKeyConfigManager(void* m) { m_pKeyConfigMgr = m; }
    const int* GetCurKeyMapping() const { return m_pCurKeyMap; }
    int GetLanguageIndex() const { return m_nLanguage; }
    void SetLanguageIndex(int language) { m_nLanguage = language; }
    int GetCurrentDisplayMode() const;
    // The replay upload, made on first use.
    CYoutubeManager* GetYoutubeManager();
    int GetFpsModify() const { return m_nFpsModify; }
    int GetTickTimeOffset() const { return m_nTickTimeOffset; }
    int GetMatchPlayerSwitch() const { return m_nMatchPlayerSwitch; }
    COnlineUtility* GetOnlinePlayerProfile() const { return m_pOnlineUtility; }
    // The online profiles while a lobby match is played over a session; null otherwise.
    CProfileManager* GetLobbyProfileManager() const;
    // A lobby match has begun: the driver's match record is marked, and one of the second kind tells
    // the profile service (as its end does).
    void ReportLobbyMatchStart() const;
    const char* GetQMLiveUID() const { return m_szQMLiveUID; }

    bool IsAnyKeyPressed() const;
    bool IsKeyPressed(int mask) const;
    bool IsKeyHold(int mask) const;
    bool IsKeyReleased(int mask) const;
    void ClearKeyPress();
    const short* GetTouchList(int page);
    int UpdateReplayTouchpad();

    int Random(int a, int b);
    int Random(int n) { return Random(0, n); }
    unsigned int GetCurMTime() const;
    void SoundInitialize();
    void ResetSoundManager();
    void SetMatchPlayerSwitch(int n) { m_nMatchPlayerSwitch = n > 1 ? 0 : n; }
    void SetupLandscape(int mode);
    void UpdateOrientation();
    void SetupScreen(int mode);
    void InitFont();
    void DefaultKeyMapping();
    void SetKeyMapping(bool useDefault, const int* keys);
    // No effect on this device: the game has one landscape layout, so there is no key swap or message.
    void ChangeKeyMappingForLandscape() {}
    void DisplayLandscapeMessage(int, int) {}
    // The phone's end key: the quit question in the menus, the pause in a running match.
    void AskToQuit();
    void EnterPhoneEvent();
    void ExitPhoneEvent();

    // Multiplayer hooks.
    void InitializeMultiPlayerManager();
    void OnMPM3Msg_RestartMatch();
    void OnMPM3Msg_ChildDisconnect(int id);
    void OnMPM3Msg_ParentDisconnect();
    void CheckRestartMatch();
    void CheckChildDisconnect();
    void CheckIfLostParent();

    // Online hooks.
    void InitializeQuillmarLive();
    void EnterQuillmarLiveLogin();
    void EnterQuillmarLiveActive();
    void EnterQuillmarLiveLoginForKVLeague();
    void ExitQuillmarLive();
    void UnInitializeQuillmarLive(bool keep);
    void SwitchToKVLeagueRankingMenu();
    void SwitchToOnlineMainMenu();
    void SetQMLiveUID(const char* text);
    void AutoStartGame(int kind, const char* name);
    // No effect on this device: the platform's own leaderboard screen is not offered.
    void EnterLeaderBoard() {}

    // No effect on this device: the local link moves no data.
    int MP_SendMessage(int, int) { return 0; }
    int MP_SendData(const void*, int) { return 0; }
    int MP_SendData(int, const void*, int) { return 0; }
    int MP_GetData(void*, int) { return 0; }
    int MP_EndComunication() { return 0; }
    int IsConnectionActive() { return 0; }
    int IsInMultiplayerMode() { return 0; }

    // Members, in the order of the game object's layout.
    CMyMultiPlayerManager3* m_pMultiPlayerManager = nullptr;
    int m_bRestartMatch = 0;
    int m_bChildDisconnectNotice = 0;
    int m_bParentLost = 0;
    int m_bChildDisconnectLeave = 0;
    int m_nMPCountdown = 0;
    CResFile* m_pResFile = nullptr;
    CResourceManager* m_pResourceManager = nullptr;
    CDisplay* m_pDisplay = nullptr;
    GlRenderer m_GLRender;
    GL3DCamera* m_pActiveCamera = nullptr;
    GL3DCamera m_GLCamera;
    CM3DDevice2* m_pM3DDevice = nullptr;
    CMenuFactory* m_pMenuFactory = nullptr;
    CKVCamera* m_pKVCamera = nullptr;
    int m_nScreenWidth = SCREEN_WIDTH;
    int m_nScreenHeight = SCREEN_HEIGHT;
    int m_nLanguage = -1;
    CResFile* m_pDBResFile = nullptr;
    CAIManager* m_pAIManager = nullptr;
    int m_nTrainingLesson = 0;
    int m_bInitialized = 0;
    CGameState* m_pCurrentState = nullptr;
    signed char m_nCurrentState = CGameState::GS_NONE;
    signed char m_nRequestedState = CGameState::GS_NONE;
    CGraphics* m_pGraphics = nullptr;
    CFont* m_pFonts[FONT_COUNT] = {};
    CKeypad* m_pKeypads[KEYPAD_COUNT] = {};
    CTouchpad* m_pTouchpad = nullptr;
    // Frame rate: window start (ms tick), frames in the window, frame time (ms), last fps, nominal fps.
    int m_nFpsWindowStart = 0;
    int m_nFpsFrames = 0;
    int m_nTickTimeOffset = 0;
    int m_nFps = 0;
    int m_nFpsModify = 15;
    unsigned char m_bShowPlayerSpeed = 0;
    unsigned char m_bFirstMatch = 1;
    CTournament* m_pTournament = nullptr;
    CReplaySave* m_pReplaySave = nullptr;
    CMatchHistorySave* m_pMatchHistorySave = nullptr;
    CSoundManager* m_pSoundManager = nullptr;
    void* m_pMediaPlayer = nullptr;
    int m_nMatchMusicVol = 0, m_nMatchSfxVol = 0, m_nMatchVoiceVol = 0;
    CMyAchievement* m_pAchievement = nullptr;
    int m_KeyMaps[2][KEYMAP_SIZE] = {};
    const int* m_pCurKeyMap = nullptr;
    void* m_pKeyConfigMgr = nullptr;
    int m_nTimeType = 0;
    int m_nDifficulty = 0;
    int m_nMatchPlayerSwitch = 0;
    unsigned char m_bPhoneEvent = 0;
    unsigned char m_bPaused = 0;
    CTouchScreen* m_pTouchScreen = nullptr;
    int m_nFrameFlag = 0;
    int m_nNewTeamUnlocked = 0;
    unsigned char m_bWatchingSavedReplay = 0;
    int m_nWatchingSavedReplayValue = 0;
    unsigned char m_bShootOutOnly = 0;
    unsigned char m_bHalfTimeHighlights = 1;  // the match settings' choice: the highlights at half time
    unsigned char m_bPaintEnabled = 0;
    unsigned char m_bCountFps = 1;
    unsigned char m_bIsIPod = 0, m_bReserved = 0, m_bSupportBT = 0, m_bSupportMusicAccess = 0;
    CQMLive* m_pQMLive = nullptr;
    signed char m_nOnlineEntry = 0;
    int m_bOnlineShown = 0;
    COnlineState* m_pOnlineState = nullptr;
    COnlineUtility* m_pOnlineUtility = nullptr;
    CYoutubeManager* m_pYoutubeManager = nullptr;
    unsigned char m_nOnlineLoginMode = 0;
    char* m_szQMLiveUID = nullptr;
    unsigned char m_bNewsFeed = 1;
    // The next match as the menus set it up: the computer plays both sides; the game's match type; the
    // strategy menus' hand-over mark with the formation and mentality they hand over.
    unsigned char m_bComputerMatch = 0;
    int m_nMatchType = 0;
    int m_nStrategyMark = 0, m_nStrategyFormation = 0, m_nStrategyMentality = 0;
    // Multiplayer: the flag of a session, its network object (the title menu closes and drops it), the
    // session's frame rate (30 until the team-choice phase agrees on the slower device's).
    unsigned char m_bMultiplayer = 0;
    CGameNetwork* m_pNetwork = nullptr;
    int m_nMPFrameRate = MP_FRAME_RATE;
    // The launch's developer options: the menu the menus open first (-1 the title), and the touch
    // regions of the current screen drawn over it.
    int m_nStartMenu = -1;
    unsigned char m_bShowTouch = 0;
    unsigned char m_bComputerMatchOption = 0;  // the launch asked to watch friendlies
    // A match between two devices that the launch asked for: this one hosts it or joins the host.
    enum { MP_LAUNCH_NONE = 0, MP_LAUNCH_HOST = 1, MP_LAUNCH_JOIN = 2 };
    int m_nMPLaunch = MP_LAUNCH_NONE;
    char m_szMPJoinAddress[NETWORK_ADDRESS_BYTES] = {};
    int m_nMPLaunchPort = 0;  // 0: the link's own
    // Starts the session the launch asked for (once, from the first menu).
    void StartMPLaunch();
    // Its set-up, one step a frame, and its match.
    void UpdateMPLaunchSetUp();
    void StartMPMatch();
    // The session's match from the set-up as it stands (the launch's, or the preparation menus').
    void EnterMPMatch();
    unsigned char m_bMPLaunchSetUp = 0;
    // Once the lobby launched an online match: the creator hosts it, its partner joins (once a launch).
    void UpdateLobbyMatch();
    unsigned char m_bLobbyMatchStarted = 0;
    int m_nMPLaunchUpdates = 0;  // in the current set-up phase
    int m_nMPLaunchTeam[2] = {12, 12};
    int m_nMPLaunchKit[2] = {0, 1};
    int m_nMPLaunchStadium = 0;
    int m_nMPLaunchWindTemp = 0;  // the session's draw: wind in the high byte, temperature in the low

    static const int knDefaultKeyMappings[4][KEYMAP_SIZE];
    static const char szFontFileList[FONT_COUNT][20];
    static const int kOnlineLanguage[6];
    static const int kScreenSize[1][2];
    // The content folder's database pack and the user's copy of it, which the database update replaces.
    static const char* const kDataBasePack;
    static const char* const kDataBaseCopy;
    // The start's database steps: the user's copy made when it is missing or no whole pack, then the
    // pack to mount (the copy, or the content's pack when the copy's records do not read).
    void SaveStartUpCheckNewDB();
    CResFile* OpenDataBasePack();

private:
    void ApplySettings();
    void ApplyStoredVolumes();
    void ApplyStateRequest();
    void ShowMenu(int menu);
    void DrawTouchRegions();
    void LeaveForErrorMenu();
};

void autoStartGame(int kind, const char* name);
void enterLeaderBoard();
int IsMusicBoxNeeded();
