/*
 * Loads a match step by step, then runs and draws it each frame. The loading steps return 0 to be
 * called again and 1 when done, with call counters held in the state; nCount, a global, times the
 * last step. In play, Update settles session, pause and lesson matters first, then hands the match
 * step to m_Frame, which calls back through hooks such as BeforeMatchUpdate and OnPeriodBreak.
 * Update leaves its results in m_nRunState, m_nBlurState, m_nTips and the radar dots, from which
 * Render decides what to show. Most steps reach the teams, ball and replays through the AI
 * manager, so it must outlive the state.
 */
#include "game/gamestate/GSMatchPlaying.h"
#include <GLES/gl.h>
#include <cstring>
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MultiPlayerManager3.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/MatchScene.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/LoadingMenu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DXMatrix.h"
#include "osp/System.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/GraphicsGL.h"
#include "system/Keypad.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"
#include "system/TouchScreen.h"
#include "system/Touchpad.h"

int nCount = 0;
int nMatchTimeBackup = 0;

namespace {

// The menus under which a paused match is not drawn: formation, exit, strategy, strategy tuning,
// options, control, replay selection, rematch.
bool HidesScene(int menu) {
    switch (menu) {
        case 7:
        case 33:
        case 6:
        case 9:
        case 23:
        case 28:
        case CMenuFactory::MENU_SELECT_REPLAY:
        case CMenuFactory::MENU_REMATCH: return true;
        default: return false;
    }
}

}  // namespace

// Does nothing without a game object or menu factory, so callers need not check for either.
void CGSMatchPlaying::ShowMatchMenu(int menu) {
    if (CMenuFactory* factory = GameApp() ? GameApp()->GetMenuFactory() : nullptr) factory->ChangeMenu(menu, 0, 0);
}

// Only pointers are taken here and the loading menu is put up; the match itself is set up by the
// Initia steps. The menu is remembered because InitiaSound has to call its OnExit once loading is
// over.
CGSMatchPlaying::CGSMatchPlaying(CGame* game) : CGameState(game), m_Frame(*game, game->GetAIManager(), *this) {
    // A state deleted while loading must not shorten the next loading screen.
    nCount = 0;
    if (CMenuFactory* factory = game->GetMenuFactory()) {
        factory->ChangeMenu(CMenuFactory::MENU_LOADING, 0, 0);
        m_pLoadingMenu = factory->GetCurrentMenu();
    }
    m_pAIManager = game->GetAIManager();
    m_pCamera = game->GetKVCamera();
    m_pDevice = game->GetM3DDevice2();
    // The AI manager outlives a match, so a pause or replay flag left from the last one is cleared
    // before this one loads.
    if (m_pAIManager) {
        m_pAIManager->SetPaused(0, 0);
        m_pAIManager->m_bInReplay = 0;
    }
    if (m_pAIManager && m_pAIManager->GetDevice() && m_pDevice)
        m_pDevice->SetMatchStadium(m_pAIManager->GetDevice()->m_NewMatchInfo.nStadium);
}

CGSMatchPlaying::~CGSMatchPlaying() {
    // Sound is stopped before its files are unloaded. Effect ids are unloaded from 1 up to
    // kSoundSFXCount - 1, and music tracks 0 to 3.
    if (CSoundManager* sound = m_pGame->GetSoundManager()) {
        sound->StopAllSound();
        for (unsigned id = 1; id < kSoundSFXCount; ++id) sound->UnLoadSFXFile(id);
        for (unsigned track = 0; track < 4; ++track) sound->UnLoadMusicFile(track);
    }
    Osp::System::PowerManager::KeepScreenOnState(true, true);
    if (m_pAIManager && m_pAIManager->m_pAnimationManager) {
        m_pAIManager->m_pAnimationManager->ReleaseMeshAndTex();
        m_pAIManager->m_pAnimationManager->ReleaseAnimationInfo();
    }
    // InitiaState switched orientation changes off for the match; the stored setting takes effect
    // again here.
    if (CTournament* store = m_pGame->GetTournament())
        g_bEnableOrientation = store->GetSetting(SaveFileLayout::SETTING_ORIENTATION) > 0;
    delete m_pArrowSprite;
    delete m_pLanguageSprite;
    delete m_pPadSprite;
    // The factory's VS slot holds the same pointer as m_pVsSprite, which this state owns. The slot
    // is emptied before the delete so that no menu keeps a dangling sprite, but only if it still
    // holds ours.
    if (CMenuFactory* factory = m_pGame->GetMenuFactory())
        if (factory->GetMenuSprite(CMenuFactory::SPRITE_VS) == m_pVsSprite)
            factory->SetMenuSprite(CMenuFactory::SPRITE_VS, nullptr);
    delete m_pVsSprite;
    delete m_pBlurLarge;
    delete m_pBlurSmall;
    if (m_pDevice) m_pDevice->SetMatchStadium(-1);
}

// ---- loading ----

int CGSMatchPlaying::InitiaState() {
    // Takes two calls for a normal match: the first prepares inputs, volumes and animations and
    // returns 0, the second takes the chosen teams and starts the match. A missing device ends the
    // step at once with 1.
    g_bEnableOrientation = false;
    CDevice* device = m_pAIManager ? m_pAIManager->GetDevice() : nullptr;
    if (!device) return 1;
    if (m_nInitStateCalls++ == 0) {
        m_pGame->UpdateOrientation();
        // The inputs are handed out again for this match's users: a competition's user may play the
        // away side. The footballers' old inputs go with them; the match's start hands them out anew.
        if (CInputManager* inputs = m_pAIManager ? m_pAIManager->m_pInputManager : nullptr) {
            for (CTeam& team : m_pAIManager->GetTeamManager()->m_Team)
                for (CPlayer& p : team.m_Players) p.m_pInput = nullptr;
            inputs->AllocInputManagerByUserCount();
        }
        // The first match is set up wholly by InitRandomMatch. Returning 1 here skips the second
        // call, which would replace its random teams with the menu's choice.
        if (m_pGame->m_bFirstMatch) {
            InitRandomMatch();
            return 1;
        }
        CSoundManager* sound = m_pGame->GetSoundManager();
        // The volumes in force at the start are kept in the game object for the length of the
        // match.
        m_pGame->m_nMatchMusicVol = sound->GetMusicVolume();
        m_pGame->m_nMatchSfxVol = sound->GetSfxVolume();
        m_pGame->m_nMatchVoiceVol = sound->GetVoiceVolume();
        m_pAIManager->GetTeamManager()->m_ShareStatus.nMatchState = MATCH_STATE_PLAY;
        m_pAIManager->m_pAnimationManager->Initialize(m_pDevice);
        return 0;
    }
    _NewMatchInfo& info = device->m_NewMatchInfo;
    CMenuFactory* factory = m_pGame->GetMenuFactory();
    if (factory) {
        // The menu counts teams from 1 and the match info from 0, so menu team 1 becomes id 0. The
        // menu value must be at least 1: a 0 would wrap to 65535 in the 16-bit id.
        info.nTeamID[0] = static_cast<uint16_t>(factory->m_nTeam[0] - 1);
        info.nTeamID[1] = static_cast<uint16_t>(factory->m_nTeam[1] - 1);
    }
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    // The second argument is 1 only on the device that joined a session; the host and a match
    // without a session pass 0.
    m_Frame.StartMatch(m_pGame->m_nTrainingLesson, mp && !mp->m_bIsHost ? 1 : 0);
    return 1;
}

int CGSMatchPlaying::InitiaTexture() {
    // The texture count and the null tests below make a repeated call harmless: nothing is loaded
    // or allocated twice.
    if (m_TextureManager.GetTextureCount() == 0) {
        const _NewMatchInfo& info = m_pAIManager->GetDevice()->m_NewMatchInfo;
        MatchScene::AddMatchTextures(m_TextureManager, info.nStadium, info.nWeather, info.nDayNight);
        m_TextureManager.LoadTextureManager();
    }
    if (!m_pBlurLarge) m_pBlurLarge = new CGLImage(1024, GL_RGBA, GL_UNSIGNED_BYTE);
    if (!m_pBlurSmall) m_pBlurSmall = new CGLImage(512, GL_RGBA, GL_UNSIGNED_BYTE);
    return 1;
}

// The first call builds only the pitch, which needs the textures of the step before. Later calls
// repeat LoadMeshAndTexture until it returns 0, which this step turns into its own 1 for done.
int CGSMatchPlaying::InitiaMeshData() {
    if (m_nInitMeshCalls++ == 0) {
        const _NewMatchInfo& info = m_pAIManager->GetDevice()->m_NewMatchInfo;
        m_PlayGround.Initialize(m_pDevice, m_pCamera, &m_TextureManager, info.nStadium, info.nWeather, info.nDayNight);
        return 0;
    }
    return m_pAIManager->LoadMeshAndTexture(&m_TextureManager) == 0 ? 1 : 0;
}

int CGSMatchPlaying::InitiaOthers() {
    CMenuFactory* factory = m_pGame->GetMenuFactory();
    if (factory) {
        // These two sprites are created only when the factory's slot is empty. They stay with the
        // factory for later matches, so the destructor must not delete them.
        if (!factory->GetMenuSprite(CMenuFactory::SPRITE_PAUSE))
            factory->SetMenuSprite(CMenuFactory::SPRITE_PAUSE, new ASprite("pause", 1, false));
        if (!factory->GetMenuSprite(CMenuFactory::SPRITE_REPLAY))
            factory->SetMenuSprite(CMenuFactory::SPRITE_REPLAY, new ASprite("Interface_Replay", 1, false));
        m_pPauseSprite = factory->GetMenuSprite(CMenuFactory::SPRITE_PAUSE);
        m_pReplaySprite = factory->GetMenuSprite(CMenuFactory::SPRITE_REPLAY);
    }
    static const char* const kLanguageCode[6] = {"EN", "FR", "DE", "IT", "SP", "EN"};
    int language = m_pGame->GetLanguageIndex();
    char name[32];
    // Index 2 gives feizi_DE; an index outside 0 to 5 falls back to English, which keeps the table
    // access in range.
    std::snprintf(name, sizeof name, "feizi_%s", kLanguageCode[language >= 0 && language < 6 ? language : 0]);
    m_pArrowSprite = new ASprite("arrow", 1, false);
    m_pLanguageSprite = new ASprite();
    // Only the sprite data differs by language; the image is feizi_EN for all of them.
    m_pLanguageSprite->LoadSprite(name);
    m_pLanguageSprite->LoadImage("feizi_EN", 1, false);
    m_pPadSprite = new ASprite("PadButton", 1, false);
    m_pVsSprite = new ASprite("vs", 1, false);
    for (ASprite* s : {m_pArrowSprite, m_pLanguageSprite, m_pPadSprite, m_pVsSprite}) s->SetCurrentAnimation(0, false);
    if (factory) factory->SetMenuSprite(CMenuFactory::SPRITE_VS, m_pVsSprite);
    if (m_pGame->m_pAchievement) m_pGame->m_pAchievement->ResetMatchGoals();
    m_Frame.m_bHalfTimeHighlights = 0;
    // Must come after InitiaState, whose first call initializes the animation manager that the
    // saved replay is applied to.
    if (m_pGame->m_bWatchingSavedReplay) WatchSavedReplay();
    if (m_pGame->m_nTrainingLesson == AI_TYPE_BASIC_LESSONS || m_pGame->m_nTrainingLesson == AI_TYPE_ADVANCED_LESSONS)
        StartLessons();
    return 1;
}

// Sets a starting view for both camera systems, looking at the centre of the pitch. The GL
// camera's eye is the same point times 16: 100 becomes 1600. UpdateCamera runs before each drawn
// scene.
int CGSMatchPlaying::InitiaMatrix() {
    MtxFx44 world, view;
    M3DXMatrix_LoadIdentity(&world);
    M3DXVector3 eye(0, 100, 100), at(0, 0, 0), up(0, 1, 0);
    M3DXMatrix_CameraLookAt(&eye, &at, &up, &view);
    if (m_pDevice) {
        m_pDevice->SetTransform(M3DTS_WORLD, &world);
        m_pDevice->SetTransform(M3DTS_VIEW, &view);
    }
    m_pGame->GetGLCamera()->SetLookAt(GLTvec3D(0, 1600, 1600), GLTvec3D(0, 0, 0));
    return 1;
}

int CGSMatchPlaying::InitiaSound() {
    // With a minimum of 211 frames, the calls that find nCount at 0 to 209 return 0, and the 211th
    // call is the first to go on.
    if (nCount++ < MIN_LOADING_FRAMES - 1) return 0;
    // A session's match starts on both devices once both have loaded it.
    if (CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager) {
        // Runs again each frame until all players have confirmed; confirming repeatedly is part of
        // this polling. nCount stays past the minimum meanwhile, so the wait above is not
        // repeated.
        if (auto* loading = dynamic_cast<CMPM3State_Loading*>(mp->GetState())) {
            loading->SetConfirmed();
            if (!loading->HadAllPlayerConfirmed()) return 0;
        }
    }
    // The counter is global, so it is reset here for the next match's loading screen.
    nCount = 0;
    if (m_pLoadingMenu) m_pLoadingMenu->OnExit();
    if (m_pGame->m_nTrainingLesson != 0) {
        CTeamManager* tm = m_pAIManager->GetTeamManager();
        tm->SetMatchState(MATCH_STATE_KICKOFF, &tm->m_Team[0], 0, 0);
    }
    return 1;
}

void CGSMatchPlaying::InitRandomMatch() {
    CDevice* device = m_pAIManager->GetDevice();
    m_pGame->m_bWatchingSavedReplay = 0;
    _NewMatchInfo& info = device->m_NewMatchInfo;
    // The second side's squad is simply members 0 to 25 in order.
    for (int i = 0; i < 26; ++i) info.Squad[1][i].nMember = static_cast<uint8_t>(i);
    info.nTeamID[0] = static_cast<uint16_t>(m_pGame->Random(0, 207));
    info.nTeamID[1] = static_cast<uint16_t>(m_pGame->Random(0, 207));
    CTeamManager* tm = m_pAIManager->GetTeamManager();
    // The formations are loaded before NewMatch, and the elevens are fielded only after it.
    for (int side = 0; side < 2; ++side) tm->m_Team[side].LoadFormationInfo(info.nFormation[side]);
    device->NewMatch(m_pGame->m_nTrainingLesson, 0);
    tm->FieldStartingElevens();
    info.nStadium = static_cast<uint16_t>(MathKV::Random(12));
    info.nDayNight = static_cast<uint8_t>(m_pGame->Random(0, 1));
    info.nWeather = 0;
    // Row 0 of the table belongs to the weather 0 set above: its first two columns bound the wind,
    // the last two the temperature.
    m_Frame.m_nWind = m_pGame->Random(kWindTemp[0][0], kWindTemp[0][1]);
    m_Frame.m_nTemperature = m_pGame->Random(kWindTemp[0][2], kWindTemp[0][3]);
}

// ---- the frame ----

bool CGSMatchPlaying::IsReplaying() const { return m_pAIManager && m_pAIManager->IsReplaying(); }

// Tells a replay that started by itself from one the user asked for, as only the former is marked
// skippable.
bool CGSMatchPlaying::IsAutomaticReplay() const { return IsReplaying() && m_pAIManager->m_bReplaySkippable; }

void CGSMatchPlaying::Update() {
    if (!m_pAIManager || !m_pAIManager->GetDevice()) return;
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    CTeamManager* tm = m_pAIManager->GetTeamManager();
    if (mp) {
        // While the session is still loading, only its manager is updated; the match stands still.
        if (mp->IsCurrentMPState(MPM3_STATE_LOADING)) {
            mp->UpdateMPManager();
            return;
        }
        if (!mp->m_bIsHost && !m_pAIManager->m_bPaused) tm->UpdatePlacementForClient();
    }
    CTouchScreen* touch = m_pGame->GetTouchScreen();
    // A paused frame ends here, so the match does not advance. The stick touch is dropped so that
    // a finger held down at the pause does not go on steering.
    if (m_nRunState == RS_PAUSED) {
        UpdateOnPause();
        if (touch) touch->m_bStickTouchActive = false;
        return;
    }
    if (m_nRunState != RS_RUNNING) return;
    // A running frame starts without a still; a pause begun further down may ask for a capture,
    // which Render then makes in the same frame.
    m_nBlurState = BLUR_NONE;

    // A period break has priority over pause presses, lessons and the match step.
    if (m_Frame.TakePeriodBreak()) return;

    const bool pausable = IsPausable();
    // Called even when pausing is not allowed, because it also counts down a session's pending
    // pause.
    const bool pressed = TakePausePress(pausable);
    if (m_bTraining) {
        UpdateTraining();
        // The lesson's pause gets its still too.
        if (m_nRunState == RS_PAUSED) m_nBlurState = BLUR_CAPTURE;
    } else if ((pressed && pausable && !m_pGame->m_bFirstMatch) || (pressed && m_pGame->m_bShootOutOnly)) {
        // A match that is only a shoot-out accepts the press even when IsPausable says no;
        // otherwise it must be pausable and not the first match.
        RequestPause();
    }
    // The pause or the lesson above may have changed the run state, in which case the match must
    // not advance this frame.
    if (m_nRunState != RS_RUNNING) return;

    // A saved replay is started here on the first frame and again whenever it has run out, so it
    // loops until the flag is cleared. StartReplay is a toggle, so the test for no running replay
    // is essential: without it the call would end the replay.
    if (!IsReplaying() && m_pGame->m_bWatchingSavedReplay) {
        if (m_pCamera) {
            m_pCamera->ResetStatus();
            m_pCamera->ResetCameraModeStack(1);
        }
        tm->m_ShareStatus.nMatchState = MATCH_STATE_PLAY;
        StartReplay();
        m_nReplayMode = REPLAY_PLAYING;
    }
    m_Frame.Update();
    // The radar is computed after the match step, so its dots show the positions of this frame.
    UpdateMenu(GetFocusPlayer());
}

// Called by m_Frame before each match update, so the match sees fresh touches. Mode 2 is used only
// while this device's own side takes a throw-in; all else uses mode 0.
void CGSMatchPlaying::BeforeMatchUpdate() {
    const _TeamShareStatus& ss = m_pAIManager->GetTeamManager()->m_ShareStatus;
    int mode = 0;
    if (ss.nMatchState == MATCH_STATE_THROWIN && ss.pSetPieceSide &&
        ss.pSetPieceSide->m_nTeamIndex == CMenu::GetTeamIDInCurrentState())
        mode = 2;
    if (CTouchScreen* touch = m_pGame->GetTouchScreen()) touch->Update(mode);
    UpdateTips();
}

// Both branches end paused, so the match stands still under the menu. A lone shoot-out leaves the
// match state for the rematch menu; other matches stay and show the statistics.
void CGSMatchPlaying::OnPeriodBreak(CMatchFrame&) {
    if (m_pGame->m_bShootOutOnly) {
        ShowMatchMenu(CMenuFactory::MENU_REMATCH);
        m_pGame->SetGameState(CGameState::GS_MENU);
        _NewMatchInfo& info = m_pAIManager->GetDevice()->m_NewMatchInfo;
        // Squads, discipline and injuries are wiped so that they do not carry over into the next
        // match.
        std::memset(info.Squad, 0, sizeof info.Squad);
        std::memset(info.Discipline, 0, sizeof info.Discipline);
        std::memset(info.nInjury, 0, sizeof info.nInjury);
    } else {
        ShowMatchMenu(CMenuFactory::MENU_STATISTICS);
    }
    m_nRunState = RS_PAUSED;
}

// ---- the throw-in tip ----

bool CGSMatchPlaying::IsTipTouched() const {
    CTouchpad* tp = m_pGame->GetTouchpad();
    CMenuFactory* factory = m_pGame->GetMenuFactory();
    // The frame in which the finger lifts counts too, so a short tap is not missed.
    if (!tp || !factory || (!tp->m_bDown && !tp->IsUp())) return false;
    const short* list = factory->GetTouchList(CMenuFactory::TOUCH_LIST_IGP, 0);
    // The list starts with a 32-bit count split into two shorts, low half first; the casts stop a
    // negative short from spreading its sign. Entries of six shorts follow: x, y, width, height
    // and, at index 4, the action. Entry 0 starts at short 2, entry 1 at short 8.
    const int count = list ? static_cast<unsigned short>(list[0]) | (static_cast<unsigned short>(list[1]) << 16) : 0;
    for (int i = 0; i < count; ++i) {
        const short* e = list + 2 + 6 * i;
        // The right and bottom edges are exclusive, so a touch on the border of two adjoining
        // entries belongs to one of them.
        if (e[4] == TIP_DISMISS_ACTION && e[0] <= tp->m_nX && tp->m_nX < e[0] + e[2] && e[1] <= tp->m_nY &&
            tp->m_nY < e[1] + e[3])
            return true;
    }
    return false;
}

void CGSMatchPlaying::UpdateTips() {
    const _TeamShareStatus& ss = m_pAIManager->GetTeamManager()->m_ShareStatus;
    if (ss.nMatchState == MATCH_STATE_THROWIN && m_pCamera && m_pCamera->GetCameraMode() == CAMERA_THROWIN) {
        // The tip goes from 0 to 1 when the throw-in camera is on, and to -1 when touched. It
        // stays at -1 until play resumes, so a dismissed tip does not return during the same
        // throw-in.
        if (m_nTips == 0) m_nTips = 1;
        if (m_nTips == 1 && IsTipTouched()) m_nTips = -1;
    } else if (ss.nMatchState == MATCH_STATE_PLAY) {
        m_nTips = 0;
    }
}

// ---- the radar ----

void CGSMatchPlaying::RadarPoint(int x, int z, int screenW, int screenH, int& px, int& py) {
    // On a 480 x 320 screen the box spans x 195 to 285 and y 253 to 310, with its centre at 240,
    // 281.
    int left = (screenW - RADAR_W) / 2, right = left + RADAR_W;
    int top = screenH - 67, bottom = top + RADAR_H;
    int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The pitch centre is the origin. A width of 1056 * 16 units fills the 90 pixels: x = 5280
    // gives 330 * 90 / 1056 = 28, so px is 268. Multiplying before dividing keeps the precision.
    px = (x >> 4) * RADAR_W / 1056 + cx;
    py = (z >> 4) * RADAR_H / 672 + cy;
}

// On a 480-wide screen the quarter lines are 217, 240 and 262. A player's dot moves by +1 below
// 217, -1 from 218 to 239, +3 from 240 to 261, and not at all at 217 or from 262 on. The ball is
// tested first: it moves by +1 from 240 and +2 from 262, and follows the players' rule in the left
// half.
int CGSMatchPlaying::NudgeRadarX(int px, int screenW, bool ball) {
    const int left = (screenW - RADAR_W) / 2, right = left + RADAR_W;
    const int cx = (left + right) / 2, q1 = (left + cx) / 2, q3 = (right + cx) / 2;
    if (ball && px >= q3) return px + 2;
    if (ball && px >= cx) return px + 1;
    if (px < q1) return px + 1;
    if (px > q1 && px < cx) return px - 1;
    if (px >= cx && px < q3) return px + 3;
    return px;
}

void CGSMatchPlaying::UpdateRadar(CPlayer* focus) {
    const int W = m_pGame->m_nScreenWidth, H = m_pGame->m_nScreenHeight;
    const int left = (W - RADAR_W) / 2, right = left + RADAR_W;
    const int top = H - 67, bottom = top + RADAR_H;
    const int cy = (top + bottom) / 2;
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    CTeamManager* tm = m_pAIManager->GetTeamManager();
    if (const CFootBall* ball = m_pAIManager->m_pFootBall) {
        int px, py;
        // The radar maps render units (positions are kept in sixteenths of them).
        const int bx = ball->m_vPos.x >> 4, bz = ball->m_vPos.z >> 4;
        RadarPoint(bx, bz, W, H, px, py);
        px = NudgeRadarX(px, W, true);
        if (bz > cy) py -= 1;
        // Clamping keeps the dot at the box's edge when the ball leaves the pitch; the x range is
        // shifted by two pixels, 197 to 287 on a 480-wide screen.
        m_nBallDot[0] = clamp(px, left + 2, right + 2);
        m_nBallDot[1] = clamp(py, top, bottom);
    }
    for (int t = 0; t < 2; ++t) {
        const CTeam& team = tm->m_Team[t];
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer& p = team.m_Players[i];
            int px, py;
            RadarPoint(p.m_Status.vPos.x >> 4, p.m_Status.vPos.z >> 4, W, H, px, py);
            // The second team's dots sit one pixel further right, so two opponents on the same
            // spot do not fully cover each other.
            px = NudgeRadarX(px, W, false) + t;
            // The focus dot is stored before the clamp, so unlike the player dots it may lie
            // outside the box.
            if (&p == focus) {
                m_nFocusDot[0] = px;
                m_nFocusDot[1] = py;
            }
            // Stored under the team's own index, not its place in the loop, so readers must look
            // it up by m_nTeamIndex.
            m_nPlayerDot[team.m_nTeamIndex][i][0] = clamp(px, left + 2, right + 2);
            m_nPlayerDot[team.m_nTeamIndex][i][1] = clamp(py, top, bottom);
        }
    }
}

// ---- drawing ----

bool CGSMatchPlaying::IsSceneDrawn() const {
    if (!m_pAIManager || !m_pAIManager->GetTeamManager()) return false;
    const _TeamShareStatus& ss = m_pAIManager->GetTeamManager()->m_ShareStatus;
    // The first updates after a period ends, 1 to PERIOD_END_STEP, still draw the scene even under
    // a menu that would hide it.
    bool periodEnd = ss.nMatchState == MATCH_STATE_PERIOD_OVER && ss.nMatchStateUpdates >= 1 &&
                     ss.nMatchStateUpdates <= CMatchFrame::PERIOD_END_STEP;
    if (m_nRunState == RS_RUNNING) return true;
    if (m_nRunState == RS_PAUSED) {
        CMenuFactory* factory = m_pGame->GetMenuFactory();
        if (!factory || !HidesScene(factory->m_nCurMenu)) return true;
    }
    return periodEnd;
}

void CGSMatchPlaying::UpdateCamera() { MatchScene::UpdateCamera(*m_pGame); }

// The camera must be set before the scene is drawn with it; the frame's own follow-up comes last.
void CGSMatchPlaying::DrawScene() {
    UpdateCamera();
    MatchScene::Draw(*m_pGame, *m_pAIManager, m_PlayGround);
    m_Frame.AfterDraw();
}

void CGSMatchPlaying::Render() {
    MatchScene::BeginFrame();
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    if (m_nRunState == RS_RUNNING && mp && mp->IsCurrentMPState(MPM3_STATE_LOADING)) return;
    CGraphics* g = m_pGame->GetGraphics();
    // The still replaces both the scene and the 2D layer, so neither is drawn again while it
    // shows.
    if (m_nBlurState == BLUR_SHOWN) {
        DrawBlurredStill();
    } else {
        if (m_pAIManager && m_pAIManager->GetDevice() && m_nLoadStep >= 3 && IsSceneDrawn()) DrawScene();
        CPlayer* focus = GetFocusPlayer();
        if (g && m_nRunState != RS_LOADING) {
            g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
            g->SetClip(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
            if (m_Frame.m_bHalfTimeHighlights && m_Frame.m_nHighlightFade > 0) {
                // The fade is black with its opacity in the top byte: half the fade frames give
                // 127, or 0x7F000000. It is drawn before the interface, which therefore stays
                // readable on top.
                g->m_nColor = static_cast<unsigned>(m_Frame.m_nHighlightFade * 255 / CMatchFrame::HIGHLIGHT_FADE_FRAMES)
                              << 24;
                g->FillRect(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
            }
            if (g_bShowInterface) RenderInterface(focus);
            if (m_nRunState == RS_RUNNING && IsPausable() && !IsReplaying()) RenderPauseButton();
            g->EndDraw2D(false);
        }
        // Captured after the 2D layer has closed but before the pause menu is drawn, so the still
        // holds the match and its display without the menu.
        if (m_nBlurState == BLUR_CAPTURE) CaptureBlur();
    }
    if (m_pGame->m_bShowPlayerSpeed) RenderPlayerSpeed();
    if (m_nRunState == RS_LOADING) RenderOnLoading();
    if (m_nRunState == RS_PAUSED) RenderOnPause();
    if (g) DrawProfile(g);
    if (m_nRunState == RS_RUNNING && IsPausedByOtherDevice()) RenderMPWait();
}

// Applies the loaded image now; Update starts the playback on the first running frame.
void CGSMatchPlaying::WatchSavedReplay() {
    // The replay selection read the image into the animation manager's buffer and checked it.
    CAnimationManager* anim = m_pAIManager->m_pAnimationManager;
    anim->StartReplayInHalfMatch();
    if (anim->ApplaySavedReplay(anim->GetSavedReplayBuffer())) return;
    // An image that cannot be applied is not shown: back to the list.
    m_pGame->m_bWatchingSavedReplay = 0;
    m_pGame->m_nWatchingSavedReplayValue = 0;
    ShowMatchMenu(CMenuFactory::MENU_SELECT_REPLAY);
    m_pGame->SetGameState(CGameState::GS_MENU);
}
