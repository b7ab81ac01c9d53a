/*
 * Builds the application's services, runs one game state at a time and tears everything down at
 * the end. A state change is a request: SetGameState records it and stops painting, and the next
 * Update swaps the state objects before it runs the new one. Each frame, Update handles
 * multiplayer, the pending request, the online service, input and sound, and then the state; Paint
 * draws the result and measures the frame rate that UpdateLastFrameTime turns into a time step.
 * Pause and Resume bracket the time in the background, and phone events hold the sound separately.
 * Initialize must come first, as most methods use the services without a null test.
 */
#include "game/Game.h"
#include <cstdio>
#include <string>
#include <vector>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Online/OnlineUtility.h"
#include "Online/RSSUtility.h"
#include "Online/YoutubeManager.h"
#include "QuillmarLive/Online/Common/Win32Socket.h"
#include "QuillmarLive/QMLive.h"
#include "bada/Kavrin.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/MatchHistorySave.h"
#include "game/MyAchievement.h"
#include "game/ReplaySave.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/gamestate/GSLanguage.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/gamestate/GSMenu.h"
#include "game/gamestate/GSQuillmar.h"
#include "game/gamestate/GSSound.h"
#include "game/gamestate/GSSplash.h"
#include "game/gamestate/GSStadium.h"
#include "game/gamestate/GSTrophy.h"
#include "game/gamestate/GSVideo.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/ui/CustomControl.h"
#include "m3d/M3DDevice2.h"
#include "osp/Log.h"
#include "osp/System.h"
#include "system/AtomicFile.h"
#include "system/Display.h"
#include "system/FileStream.h"
#include "system/Font.h"
#include "system/GraphicsGL.h"
#include "system/ImageFileManager.h"
#include "system/Keypad.h"
#include "system/MathKV.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/TouchScreen.h"
#include "system/Touchpad.h"

using Osp::Base::IsFailed;

int musicVol = 0;
int sfxVol = 0;
bool g_bIsIPod = false;
bool g_bSupportBT = false;
bool g_bSupportMusicAcess = false;

// The eight keys around key 5 in circle order, then 5, 0 and the two symbol keys; rows 1 to 3 turn the
// circle by two, four and six places. Only row 0 is used.
const int CGame::knDefaultKeyMappings[4][KEYMAP_SIZE] = {
    {1, 2, 3, 6, 9, 8, 7, 4, 5, 0, 10, 11},
    {3, 6, 9, 8, 7, 4, 1, 2, 5, 0, 10, 11},
    {9, 8, 7, 4, 1, 2, 3, 6, 5, 0, 10, 11},
    {7, 4, 1, 2, 3, 6, 9, 8, 5, 0, 10, 11},
};
const char CGame::szFontFileList[FONT_COUNT][20] = {"font_11", "font_14", "font_18_1",
                                                    "font_25", "font_16", "font_big"};
const int CGame::kOnlineLanguage[6] = {0, 3, 2, 4, 5, 1};
const int CGame::kScreenSize[1][2] = {{SCREEN_WIDTH, SCREEN_HEIGHT}};
const char* const CGame::kDataBasePack = "res_db.pak";
const char* const CGame::kDataBaseCopy = "res_new_db.pak";

// The capabilities are copied once, so the globals must have their values before the game object
// is made.
CGame::CGame() : m_bIsIPod(g_bIsIPod), m_bSupportBT(g_bSupportBT), m_bSupportMusicAccess(g_bSupportMusicAcess) {}

// Releases everything the game owns, in the order the objects depend on each other; the shell deletes
// the game at the end of the run, with the OpenGL context still current.
CGame::~CGame() {
    // The state first: a match state gives back what it took from the menus, the sound and the AI.
    delete m_pCurrentState;
    // With the pointer cleared, GetMatchFrame answers null to anything that asks during the rest
    // of the teardown.
    m_pCurrentState = nullptr;
    delete[] m_szQMLiveUID;
    CRSSUtility::Destory();
    delete m_pMenuFactory;
    delete m_pResFile;
    delete m_pDBResFile;
    delete m_pQMLive;
    // The observer is unregistered while both objects still exist; the utility would otherwise
    // hold a pointer to a state about to be deleted.
    if (m_pOnlineUtility) m_pOnlineUtility->UnregisterObserver(m_pOnlineState);
    delete m_pOnlineUtility;
    delete m_pOnlineState;
    // The shared images hold textures of this game's context: a game made later makes its own.
    CImageFileManager::Destory();
    delete m_pResourceManager;
    delete m_pKVCamera;
    delete m_pDisplay;
    delete m_pGraphics;
    delete m_pAIManager;
    delete m_pM3DDevice;
    for (CKeypad* k : m_pKeypads) delete k;
    delete m_pMultiPlayerManager;
    delete m_pNetwork;
    delete m_pSoundManager;
    delete m_pTournament;
    delete m_pReplaySave;
    delete m_pMatchHistorySave;
    delete m_pTouchpad;
    delete m_pAchievement;
    for (CFont* f : m_pFonts) delete f;
    StringInGame::Free();
    delete m_pTouchScreen;
    CFont::FreeFontJP();
    CFont::FreeFontAR();
    delete m_pYoutubeManager;
    CWin32Socket::Clearup();
}

CYoutubeManager* CGame::GetYoutubeManager() {
    if (!m_pYoutubeManager) m_pYoutubeManager = new CYoutubeManager();
    return m_pYoutubeManager;
}

// The database pack is copied to a writable name on first run; the database update replaces the copy.
// The copy is written whole or not at all, and one that does not read as a pack (cut short, its index
// damaged) is made again from the content folder's pack.
void CGame::SaveStartUpCheckNewDB() {
    {
        // The probe lives in its own block, so its file is closed before the copy is written
        // again.
        CResFile probe;
        if (probe.OpenNewDB(kDataBaseCopy)) return;
        // This second open only tells a damaged copy from a missing one: the first is logged,
        // while a missing one is the normal first run.
        CFileStream present;
        if (present.OpenNewDB(kDataBaseCopy, CRawFile::OPEN_READ))
            AppLogException("CGame: %s is no whole pack; copied again from %s", kDataBaseCopy, kDataBasePack);
    }
    CFileStream src;
    // Without the content's pack the copy is empty, as the first run makes it.
    bool haveSource = src.Open(kDataBasePack, CRawFile::OPEN_READ) != 0;
    // The function's result decides whether the new copy counts. The source goes over in blocks of
    // at most 65536 bytes, so 150000 bytes take full reads of 65536, 65536 and 18928. A read that
    // returns 0 or less ends the loop with done below length, which makes the result false.
    bool copied = CAtomicFile::Write(kDataBaseCopy, [&](CFileStream& dst) {
        std::vector<unsigned char> chunk(1 << 16);
        int length = haveSource ? src.GetLength() : 0, done = 0;
        for (int n; done < length && (n = src.Read(chunk.data(), static_cast<int>(chunk.size()))) > 0; done += n)
            if (dst.Write(chunk.data(), n) != n) return false;
        // A short read leaves no copy: the next start tries again.
        return done == length;
    });
    if (!copied) AppLogException("CGame: copying %s failed", kDataBasePack);
}

// The copy, or the content folder's pack when the copy's records do not fit their files (a damaged
// update): a blank database is never taken for the user's.
CResFile* CGame::OpenDataBasePack() {
    for (const char* name : {kDataBaseCopy, kDataBasePack}) {
        CResFile* pack = new CResFile();
        // Comparing the pointers is enough to recognise the copy, because the loop takes its names
        // from the same two constants. The two files are opened by different calls.
        bool opened = name == kDataBaseCopy ? pack->OpenNewDB(name) : pack->Open(name);
        std::string why;
        if (opened && CDataBase::CheckDataBasePack(*pack, &why)) return pack;
        if (opened) AppLogException("CGame: %s refused: %s", name, why.c_str());
        delete pack;
    }
    // Neither pack was usable. Initialize then goes on without a database pack, and the null must
    // be expected wherever m_pDBResFile is read.
    return nullptr;
}

// Creates the services in dependency order: packs and resource manager first, then display and
// graphics, input, the AI with its sound, and the saved data last. The result is always 1; a pack
// that does not open leaves a null pointer instead of ending the start.
int CGame::Initialize() {
    m_pResFile = new CResFile();
    if (!m_pResFile->Open("res.pak")) {
        delete m_pResFile;
        m_pResFile = nullptr;
    }
    SaveStartUpCheckNewDB();
    m_pDBResFile = OpenDataBasePack();
    m_pResourceManager = new CResourceManager();
    if (m_pResFile) m_pResourceManager->AddResFile(m_pResFile, 1);
    // MountPack passes the same 2 when it exchanges this pack for a new one, so the two places
    // must stay in step.
    if (m_pDBResFile) m_pResourceManager->AddResFile(m_pDBResFile, 2);

    CImageFileManager::Initialize();
    m_pDisplay = new CDisplay();
    m_pDisplay->InitializeScreen();
    m_pGraphics = new CGraphicsGL();
    // This has to follow the creation of the display, whose mode it reads; without a display the
    // mode would count as 0.
    UpdateOrientation();

    for (CKeypad*& k : m_pKeypads) k = new CKeypad(this);
    m_pTouchScreen = new CTouchScreen(this);
    m_pTouchpad = new CTouchpad();
    m_pM3DDevice = new CM3DDevice2(this);
    m_pKVCamera = new CKVCamera();
    m_pAIManager = new CAIManager();
    m_pAIManager->SetGame(this);
    m_pAchievement = new CMyAchievement(this);
    m_pSoundManager = new CSoundManager();
    AppLog("m_pSoundManager = NEW CSoundManager();");
    AppLog("m_pSoundManager->Initialize();");

    m_pAIManager->InitializeSoundManager(m_pSoundManager);
    int more;
    // The AI is built in steps, and each call reports whether more remain. The start runs them all
    // here, so it blocks until the last one returns 0.
    do {
        AppLog("InitializeAIManagerByStep,m_pAIManager=%p,m_pM3DDevice=%p", static_cast<void*>(m_pAIManager),
               static_cast<void*>(m_pM3DDevice));
        more = m_pAIManager->InitializeAIManagerByStep(m_pM3DDevice);
    } while (more != 0);
    m_pSoundManager->SetTeamManager(m_pAIManager->GetTeamManager());
    AppLog("SetTeamManager");

    m_pAchievement->Initialize();
    DefaultKeyMapping();
    m_pCurKeyMap = m_KeyMaps[0];
    // Two volume steps are the starting value. ApplySettings replaces it below for each volume
    // that the store has set, and an unset one keeps it.
    m_pSoundManager->SetVolume(2 * CSoundManager::VOLUME_STEP);

    m_pTournament = new CTournament();
    // The achievements are loaded only when the store's start-up check returns 0; any other result
    // skips them.
    if (m_pTournament->SaveStartUpCheck() == 0) m_pAchievement->Load();
    m_nNewTeamUnlocked = m_pTournament->IsNewTeamUnlock();

    m_pReplaySave = new CReplaySave("replay");
    m_pReplaySave->Initialize();
    m_pReplaySave->SaveStartUpCheck();
    m_pMatchHistorySave = new CMatchHistorySave("matchhistory");
    m_pMatchHistorySave->Initialize();
    m_pMatchHistorySave->SaveStartUpCheck();

    // The settings go to the touch screen and the sound manager and are read from the tournament
    // store, so all three must exist by now.
    ApplySettings();

    // This only records the request; the first state object is created by the first Update. The
    // sound manager must already exist, because SetGameState stops the background music.
    SetGameState(CGameState::GS_QUILLMAR);
    CWin32Socket::Startup();
    m_bInitialized = 1;
    return 1;
}

// The settings block of the store: each byte signed, -1 unset.
void CGame::ApplySettings() {
    CTournament* t = m_pTournament;
    ApplyStoredVolumes();

    signed char touchMode = t->GetSetting(SaveFileLayout::SETTING_TOUCH_MODE);
    // A stored 0 gives control mode 1 without the acceleration control. Every other value, the
    // unset -1 included, gives mode 15 with it.
    m_pTouchScreen->m_nControlMode = touchMode != 0 ? 15 : 1;
    m_pTouchScreen->m_bAccControl = touchMode != 0;

    m_nLanguage = t->GetLanguage();
    // A detected language wins over the stored one and is put into the store too, so that both
    // agree. No save is made here.
    if (languageDetect != -1) {
        m_nLanguage = languageDetect;
        t->SetLanguage(static_cast<char>(languageDetect));
    }
    if (t->GetTimeType() != -1) m_nTimeType = t->GetTimeType();
    if (t->GetDifficultType() != -1) m_nDifficulty = t->GetDifficultType();
    SetMatchPlayerSwitch(t->GetSetting(SaveFileLayout::SETTING_PLAYER_SWITCH));
    // The text is loaded only after the detected language had its chance to replace the stored
    // one. With neither present the language stays -1 and no text is loaded.
    if (m_nLanguage != -1) StringInGame::Load(m_nLanguage);

    m_pTouchScreen->m_bFloatingStick = t->GetSetting(SaveFileLayout::SETTING_TOUCHPAD_OPTION) != 0;
    // The cast turns an unset -1 into 255, which still reads as on.
    m_bNewsFeed = static_cast<unsigned char>(t->GetSetting(SaveFileLayout::SETTING_GAME_OPTION));
    g_bEnableOrientation = t->GetSetting(SaveFileLayout::SETTING_ORIENTATION) != 0;
}

// The three volumes of the settings (steps 0 to 3); an unset byte (-1) leaves its volume as it is.
void CGame::ApplyStoredVolumes() {
    using namespace SaveFileLayout;
    const signed char music = m_pTournament->GetSetting(SETTING_MUSIC_VOLUME);
    const signed char voice = m_pTournament->GetSetting(SETTING_VOICE_VOLUME);
    const signed char sfx = m_pTournament->GetSetting(SETTING_SFX_VOLUME);
    // The stored number is a count of steps, so 3 becomes three times VOLUME_STEP. A stored 0 is a
    // real setting and mutes the volume; only -1 is passed over.
    if (music != -1) m_pSoundManager->SetMusicVolume(music * CSoundManager::VOLUME_STEP, -1);
    if (voice != -1) m_pSoundManager->SetVoiceVolume(voice * CSoundManager::VOLUME_STEP);
    if (sfx != -1) m_pSoundManager->SetSfxVolume(sfx * CSoundManager::VOLUME_STEP);
}

// Fills each slot with a new font and writes the pointer without looking at the old one, so the
// slots must be empty. The index given to a font is the number by which GetFont finds it.
void CGame::InitFont() {
    for (int i = 0; i < FONT_COUNT; ++i) {
        m_pFonts[i] = new CFont();
        m_pFonts[i]->Load(szFontFileList[i], 1);
        m_pFonts[i]->m_nFontIndex = i;
    }
}

int CGame::GetCurrentDisplayMode() const { return m_pDisplay ? m_pDisplay->GetDisplayMode() : 0; }

void CGame::SetupLandscape(int mode) {
    if (m_pDisplay) m_pDisplay->SetDisplayMode(mode);
    UpdateOrientation();
}

// Applies the display's current mode again, which refreshes the screen size and the camera
// together.
void CGame::UpdateOrientation() { SetupScreen(GetCurrentDisplayMode()); }

// Sets the size before the camera is initialised, because the camera receives the game object and
// can read the size from it. The renderer then gets that same camera.
void CGame::SetupScreen(int mode) {
    // The table has the one landscape mode; another mode keeps its size rather than reading past it.
    const int row = mode >= 0 && mode < static_cast<int>(sizeof kScreenSize / sizeof kScreenSize[0]) ? mode : 0;
    m_nScreenWidth = kScreenSize[row][0];
    m_nScreenHeight = kScreenSize[row][1];
    m_GLCamera.Init(this, false);
    m_pActiveCamera = &m_GLCamera;
    m_GLRender.SetCamera(&m_GLCamera);
    m_GLRender.InvertAspect(this, nullptr);
    // The strip selection menu keeps the aspect it has.
    bool stripMenu = m_nCurrentState == CGameState::GS_MENU && m_pMenuFactory && m_pMenuFactory->m_nCurMenu == 2;
    if (!stripMenu) m_GLRender.InvertAspect(this, nullptr);
}

// Resets both maps: the first gets the default row, and the second is filled with -1 until
// SetKeyMapping supplies the player's keys.
void CGame::DefaultKeyMapping() {
    for (int i = 0; i < KEYMAP_SIZE; ++i) {
        m_KeyMaps[0][i] = knDefaultKeyMappings[0][i];
        m_KeyMaps[1][i] = -1;
    }
    m_pCurKeyMap = m_KeyMaps[0];
}

// A null list selects the defaults, just as useDefault does. Otherwise keys must hold KEYMAP_SIZE
// values; they are copied, so the caller's array need not outlive the call.
void CGame::SetKeyMapping(bool useDefault, const int* keys) {
    if (useDefault || !keys) {
        m_pCurKeyMap = m_KeyMaps[0];
        return;
    }
    for (int i = 0; i < KEYMAP_SIZE; ++i) m_KeyMaps[1][i] = keys[i];
    m_pCurKeyMap = m_KeyMaps[1];
}

// Records the wanted state and prepares the sound for it, but leaves the running state object
// alive. A state can therefore call this from its own Update without being deleted under its feet.
// A second request before the next Update replaces the first.
void CGame::SetGameState(CGameState::GameState n) {
    if (n == CGameState::GS_MATCH) {
        Osp::System::PowerManager::KeepScreenOnState(true, false);
        // The volumes must be read before they are set to 0, or the saved values would be the
        // silence itself.
        musicVol = m_pSoundManager->GetMusicVolume();
        sfxVol = m_pSoundManager->GetSfxVolume();
        m_pSoundManager->SetMusicVolume(0, -1);
        m_pSoundManager->SetSfxVolume(0);
    }
    // The splash keeps the background music playing into the menus.
    if (m_nCurrentState != CGameState::GS_SPLASH) {
        m_pSoundManager->StopBGM();
        m_pSoundManager->StopBankSound(1);
    }
    m_nRequestedState = n;
    // Painting stays off until ApplyStateRequest has put the new state in place, so the outgoing
    // state is not drawn again.
    m_bPaintEnabled = 0;
}

// Makes the object for a state number; the caller owns it. An unknown number gives null, which
// Update and Paint treat as nothing to run or draw.
CGameState* CGame::CreateGameState(int n) {
    switch (n) {
        case CGameState::GS_MENU: return new CGSMenu(this);
        case CGameState::GS_MATCH: return new CGSMatchPlaying(this);
        case CGameState::GS_VIDEO: return new CGSVideo(this);
        case CGameState::GS_SPLASH: return new CGSSplash(this);
        case CGameState::GS_SOUND: return new CGSSound(this);
        case CGameState::GS_STADIUM: return new CGSStadium(this);
        case CGameState::GS_LANGUAGE: return new CGSLanguage(this);
        case CGameState::GS_QUILLMAR: return new CGSQuillmar(this);
        case CGameState::GS_TROPHY: return new CGSTrophy(this);
        default: return nullptr;
    }
}

// Swaps the state objects. The old one is deleted before the new one is created, so the two never
// hold resources at the same time, and its destructor still sees its own number in
// m_nCurrentState.
void CGame::ApplyStateRequest() {
    // The old number is kept because the member is overwritten before the end, while the sound is
    // resumed only on leaving a match.
    signed char leaving = m_nCurrentState;
    delete m_pCurrentState;
    m_pCurrentState = CreateGameState(m_nRequestedState);
    if (leaving == CGameState::GS_MATCH) m_pSoundManager->Resume(0);
    m_nCurrentState = m_nRequestedState;
    m_nRequestedState = CGameState::GS_NONE;
    if (m_pMenuFactory) {
        if (m_nCurrentState == CGameState::GS_MATCH) {
            // The menu resources are released for the length of a match and loaded again on the
            // return to the menus, where the current menu is entered only after they are back.
            m_pMenuFactory->FreeResource();
        } else if (m_nCurrentState == CGameState::GS_MENU) {
            m_pMenuFactory->LoadResource();
            if (CMenu* menu = m_pMenuFactory->GetCurrentMenu()) menu->OnEnter();
            m_pMenuFactory->PlayMusic(true);
        }
    }
    m_bPaintEnabled = 1;
}

void CGame::Update() {
    m_nFrameFlag = 0;
    if (m_pMultiPlayerManager) {
        m_pMultiPlayerManager->m_bMessageHandled = 0;  // one message of the other device a frame
        m_pMultiPlayerManager->UpdateMPManager();
        UpdateMPLaunchSetUp();
    }
    // These checks come before the pending request is applied, so a state change asked for here
    // takes effect in this same frame.
    CheckRestartMatch();
    CheckChildDisconnect();
    CheckIfLostParent();

    if (m_nRequestedState != CGameState::GS_NONE) ApplyStateRequest();
    if (!m_pCurrentState) return;

    // The service keeps running while it is hidden (its keep-alive and chat); it ends by its flag.
    if (m_pQMLive && m_nOnlineEntry != 0 && m_pQMLive->Update()) ExitQuillmarLive();
    // While the online screens are shown they own the frame.
    if (m_bOnlineShown) return;

    if (m_pOnlineUtility) m_pOnlineUtility->Update();
    if (m_pYoutubeManager) m_pYoutubeManager->Update();
    if (m_pOnlineState) m_pOnlineState->UpdateAnimation();
    UpdateLobbyMatch();
    // Keys and touch are sampled before the state runs, so the state works with this frame's
    // input.
    m_pKeypads[0]->Update();
    m_pTouchpad->Update(g_mouseX, g_mouseY, g_bMousePressed);
    m_pSoundManager->Update(GetCurMTime());

    // The pointer stays good through repeated updates, since a SetGameState made inside them is
    // only a request.
    CGameState* state = m_pCurrentState;
    switch (state->m_nRunState) {
        case CGameState::RS_LOADING:
            // A loading state is initialised once per frame until the call returns nonzero; in
            // that same frame it gets its first update.
            if (state->Initialize()) state->Update();
            break;
        case CGameState::RS_RUNNING:
        case CGameState::RS_PAUSED: {
            // A computer-against-computer match runs 1, 2, 4 or 8 updates per frame.
            const int n = m_nCurrentState == CGameState::GS_MATCH ? CMatchFrame::SpedUpUpdates(m_pAIManager) : 0;
            if (n > 0) {
                for (int i = 0; i < n; ++i) {
                    state->Update();
                    state->m_nFrameCounter++;
                }
            } else if (CCustomControl::s_bIsEditMode) {
                CCustomControl::HandlerEvent(g_mouseX, g_mouseY, g_bMousePressed);
            } else {
                state->Update();
            }
            state->m_nFrameCounter++;
            break;
        }
        default: break;
    }
}

// Draws either the online screens or the current state, then the overlays on top. The frame count
// runs while m_bCountFps is set or a multiplayer session exists.
void CGame::Paint() {
    bool counting = m_bCountFps || m_pMultiPlayerManager;
    int now = counting ? static_cast<int>(GetCurMTime()) : 0;
    if (m_bOnlineShown && m_pQMLive) {
        m_pQMLive->Paint();
    } else if (m_pCurrentState && m_bPaintEnabled) {
        m_pCurrentState->Render();
    }
    if (counting) {
        // Frames are counted over windows of at least 1000 ms. For a window begun at 5000, a frame
        // at 5999 still counts, and one at 6000 closes it, publishes the count as m_nFps and
        // starts the next window.
        if (now < m_nFpsWindowStart + 1000) {
            m_nFpsFrames++;
        } else {
            m_nFpsWindowStart = now;
            m_nFps = m_nFpsFrames;
            m_nFpsFrames = 0;
        }
    }
    if (CCustomControl::s_bIsEditMode) CCustomControl::Render(m_pGraphics);
    if (m_bShowTouch && m_pCurrentState && m_bPaintEnabled) DrawTouchRegions();
}

CMatchFrame* CGame::GetMatchFrame() const {
    if (m_nCurrentState != CGameState::GS_MATCH || !m_pCurrentState) return nullptr;
    // The state number is what makes this cast valid: under GS_MATCH, CreateGameState makes a
    // CGSMatchPlaying.
    return &static_cast<CGSMatchPlaying*>(m_pCurrentState)->m_Frame;
}

// Gives the frame time in ms from the measured rate f and the nominal rate m. Before any
// measurement it is 33. Within 5 of nominal it follows the nominal rate: f 17 and m 15 give 1000 /
// 15 = 66. Further away it uses their mean: f 30 and m 15 give 45 / 2 = 22, then 1000 / 22 = 45.
// The nominal rate must not be 0.
int CGame::UpdateLastFrameTime() {
    int f = m_nFps, m = m_nFpsModify;
    int diff = f - m;
    if (f == 0)
        m_nTickTimeOffset = 33;
    else if (diff > 5 || diff < -5)
        m_nTickTimeOffset = 1000 / ((f + m) / 2);
    else
        m_nTickTimeOffset = 1000 / m;
    return m_nTickTimeOffset;
}

// A multiplayer session does not survive the pause: its manager is deleted, the frame rate returns
// to its default, and m_bParentLost is left for Resume to report.
void CGame::Pause() {
    m_bPaused = 1;
    m_pSoundManager->Pause(GetCurMTime());
    if (m_pMultiPlayerManager) {
        delete m_pMultiPlayerManager;
        m_pMultiPlayerManager = nullptr;
        m_nMPFrameRate = MP_FRAME_RATE;
        m_bParentLost = 1;
    }
}

// Reports a lost session first, then restores the sound and brings a match back in a form the
// player can pick up again. Its steps depend on the state in front, which the first step can
// change.
void CGame::Resume() {
    m_bPaused = 0;
    if (m_bParentLost) {
        if (m_nCurrentState == CGameState::GS_MATCH) {
            m_pSoundManager->StopAllSound();
            m_pSoundManager->StopBankSound(9);
            SetGameState(CGameState::GS_MENU);
            // The error menu is chosen before the request is applied, because ApplyStateRequest
            // enters whichever menu is current. Applying it at once, without waiting for Update,
            // makes the code below see the menu state instead of the match.
            ShowMenu(CMenuFactory::MENU_MP_ERROR);
            ApplyStateRequest();
        } else {
            ShowMenu(CMenuFactory::MENU_MP_ERROR);
        }
    }
    // During a phone event this resume is left to ExitPhoneEvent, which in turn does nothing to
    // the sound while the game is still paused.
    if (!m_bPhoneEvent) m_pSoundManager->Resume(GetCurMTime());

    // Read only now, since the branch above may have deleted the earlier state and put another in
    // its place.
    CGameState* state = m_pCurrentState;
    if (m_nCurrentState == CGameState::GS_MATCH && state && state->m_nRunState == CGameState::RS_RUNNING) {
        auto* match = static_cast<CGSMatchPlaying*>(state);
        // A running replay is started anew with its sound stopped, except for the half-time
        // highlights, which carry on.
        if (match->IsReplaying() && !match->IsHalfTimeHighlights()) {
            m_pSoundManager->StopAllSound();
            match->StartReplay();
        }
        // Live play does not continue on its own: the match is paused, the pause menu shown and
        // the AI halted. A replay, or a saved replay being watched, is left running.
        if (!match->IsReplaying() && !m_bWatchingSavedReplay) {
            match->DoPause();
            ShowMenu(CMenuFactory::MENU_PAUSE);
            m_pAIManager->SetPaused(1, 0);
        }
    } else if (m_nCurrentState == CGameState::GS_MATCH) {
        m_pSoundManager->PlayMusic(m_pSoundManager->GetCurrentMusic(), true);
        if (state && state->m_nRunState == CGameState::RS_PAUSED && m_pMenuFactory &&
            m_pMenuFactory->m_nCurMenu == CMenuFactory::MENU_STATISTICS)
            m_pSoundManager->ResumeBankBGM();
    } else {
        m_pSoundManager->PlayMusic(m_pSoundManager->GetCurrentMusic(), true);
    }
    if (m_pMenuFactory) m_pMenuFactory->m_bRedraw = 1;

    // The stored volumes go on last, after the calls above that start sound again.
    ApplyStoredVolumes();
    AppLog("CGame::Resume()");
}

void CGame::ShowMenu(int menu) {
    if (m_pMenuFactory) m_pMenuFactory->ChangeMenu(menu, 0, 0);
}

// Marks the call and pauses the sound; the match itself is not paused here. The redraw mark makes
// the menu paint itself again.
void CGame::EnterPhoneEvent() {
    m_bPhoneEvent = 1;
    m_pSoundManager->Pause(GetCurMTime());
    if (m_pMenuFactory) m_pMenuFactory->m_bRedraw = 1;
}

void CGame::ExitPhoneEvent() {
    m_bPhoneEvent = 0;
    // If the game is still in the background, the sound stays paused and Resume brings it back
    // later.
    if (!m_bPaused) m_pSoundManager->Resume(GetCurMTime());
    if (m_pMenuFactory) m_pMenuFactory->m_bRedraw = 1;
}

// Only the low 20 bits of the pressed mask count as keys here. This and the three tests below read
// the first keypad alone, the one that Update refreshes.
bool CGame::IsAnyKeyPressed() const { return (m_pKeypads[0]->m_nPressed & 0xFFFFF) != 0; }
bool CGame::IsKeyPressed(int mask) const { return (m_pKeypads[0]->m_nPressed & mask) != 0; }
bool CGame::IsKeyHold(int mask) const { return (m_pKeypads[0]->m_nHeld & mask) != 0; }
bool CGame::IsKeyReleased(int mask) const { return (m_pKeypads[0]->m_nReleased & mask) != 0; }

// Forgets held and pressed keys but keeps the released bits, so IsKeyReleased can still answer
// true afterwards.
void CGame::ClearKeyPress() {
    m_pKeypads[0]->m_nHeld = 0;
    m_pKeypads[0]->m_nPressed = 0;
}

// Picks the table of touch zones that matches what is on the screen. The language and sound states
// have their own; a running match uses the lesson, replay or match table; everything else, a
// paused match included, uses the current menu's. Without a menu factory the result is null, which
// callers must test.
const short* CGame::GetTouchList(int page) {
    if (!m_pMenuFactory) return nullptr;
    int list;
    // A match state that stands still shows a menu (the pause, a period's statistics, the rematch and its
    // question): the menu's layout holds, not the match's own buttons.
    bool paused =
        (m_pAIManager && m_pAIManager->m_bPaused) || (m_nCurrentState == CGameState::GS_MATCH && m_pCurrentState &&
                                                      m_pCurrentState->m_nRunState == CGameState::RS_PAUSED);
    bool replay = m_pAIManager && m_pAIManager->IsReplaying();
    if (m_nCurrentState == CGameState::GS_LANGUAGE) {
        list = CMenuFactory::TOUCH_LIST_LANGUAGE;
    } else if (m_nCurrentState == CGameState::GS_SOUND) {
        list = CMenuFactory::TOUCH_LIST_SOUND;
    } else if (m_nCurrentState == CGameState::GS_MATCH && !paused &&
               (m_nTrainingLesson == AI_TYPE_BASIC_LESSONS || m_nTrainingLesson == AI_TYPE_ADVANCED_LESSONS)) {
        // Within a lesson the replay table is used only when the device's match is marked as a
        // tutorial and a replay is running; other lesson play keeps the lesson table.
        bool tutorialReplay =
            m_pAIManager->GetDevice() && m_pAIManager->GetDevice()->m_NewMatchInfo.bTutorial && replay;
        list = tutorialReplay ? CMenuFactory::TOUCH_LIST_REPLAY : CMenuFactory::TOUCH_LIST_LESSONS;
    } else if (m_nCurrentState == CGameState::GS_MATCH && !paused) {
        list = replay ? CMenuFactory::TOUCH_LIST_REPLAY : CMenuFactory::TOUCH_LIST_MATCH;
    } else {
        int menu = m_pMenuFactory->m_nCurMenu;
        // A menu's number serves directly as its table number, with MENU_IGP as the one exception.
        list = menu == CMenuFactory::MENU_IGP ? CMenuFactory::TOUCH_LIST_IGP : menu;
    }
    return m_pMenuFactory->GetTouchList(list, page);
}

// Returns the parameter of the touched zone, or -1 when there is no touch, no table or no answer
// yet. It reads the table that GetTouchList picks, so the zones follow the screen in front.
int CGame::UpdateReplayTouchpad() {
    CTouchpad* tp = m_pTouchpad;
    if (!tp->m_bDown && !tp->IsUp()) return -1;
    const short* list = GetTouchList(0);
    if (!list) return -1;
    // The count is stored as two 16-bit halves, low half first; the casts keep a low half above
    // 32767 from spreading its sign. The values 3 and 0 give 3, while 0 and 1 would give 65536.
    int count = static_cast<unsigned short>(list[0]) | (static_cast<unsigned short>(list[1]) << 16);
    const short* entries = list + 2;
    bool lesson = m_nTrainingLesson == AI_TYPE_BASIC_LESSONS || m_nTrainingLesson == AI_TYPE_ADVANCED_LESSONS;
    // The search runs from the last entry to the first, so of two overlapping zones that would
    // both answer, the later one wins.
    for (int i = count - 1; i >= 0; --i) {
        // Each entry takes six values: left, top, width, height, one that is not read here, and
        // the parameter. The right and bottom edges are exclusive, so a zone at 10 with width 40
        // covers 10 to 49.
        const short* e = entries + i * 6;
        bool hit = e[0] <= tp->m_nX && tp->m_nX < e[0] + e[2] && e[1] <= tp->m_nY && tp->m_nY < e[1] + e[3];
        if (!hit) continue;
        int param = e[5];
        // Buttons that act while held answer at once; the others only on release.
        if (!lesson && param != 0 && param != 2 && param != 9) return param;
        if (tp->IsUp()) return param;
    }
    return -1;
}

int CGame::Random(int a, int b) { return MathKV::Random(a, b); }

unsigned int CGame::GetCurMTime() const { return GetTickCounts(); }

void CGame::SoundInitialize() { m_pSoundManager->Initialize(); }

// Leaves the pointer null after the delete. Update, Pause, Resume and SetGameState use it without
// a test, so SetSoundManager has to supply a new manager before any of them runs.
void CGame::ResetSoundManager() {
    if (!m_pSoundManager) return;
    m_pSoundManager->StopAllSound();
    delete m_pSoundManager;
    m_pSoundManager = nullptr;
}

// The music box is always offered.
int IsMusicBoxNeeded() { return 1; }
