/*
 * Runs the game as a bada application and connects it to the window, EGL, the timer, the sensor,
 * the keys and the audio output. OnAppInitializing builds these in order and gives up at the first
 * failed step that it checks. Frames then come from a one-shot timer: OnTimerExpired calls
 * MainUpdate, swaps the buffers and starts the timer again. OnBackground cancels the timer and
 * stops the audio, and OnForeground restores both. The game, the sensor and the volumes are shared
 * through the globals below.
 */
#include "bada/Kavrin.h"
#include <GLES/gl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Zimal/BVideoPlayer.h"
#include "Zimal/BadaSound.h"
#include "bada/AccelerometerPlayer.h"
#include "game/Game.h"
#include "game/Global.h"
#include "osp/Locales.h"
#include "osp/Log.h"
#include "osp/Sgl.h"
#include "osp/System.h"
#include "system/Display.h"
#include "system/SoundManager.h"
#include "system/TouchScreen.h"

using namespace Osp::Base;
using namespace Osp::App;
using namespace Osp::Ui;

CGame* g_pGameApp = nullptr;
CGlobal* g_pGlobal = nullptr;
AppFrame* pAppFrame = nullptr;
AccelerometerPlayer* __pAccelPlayer = nullptr;
// An index from DetectLanguage: 0 English, 1 French, 2 German, 3 Italian, 4 Spanish, or -1 when
// the system's language is another one or cannot be read.
int languageDetect = -1;
bool isSilentMode = false;
bool exitGame = false;
// Set by a side key press. The next OnForeground applies the three volumes below and clears it.
bool changeSoundVolume = false;
// Hold real levels only after a side key press, so read them only while changeSoundVolume is set.
int soundMusic = 0, soundSfx = 0, soundVoice = 0;
float accBase[3] = {0, 0, 0};
float accD[3] = {0, 0, 0};
// The last touch point in logical screen coordinates, updated even while there is no game.
int g_mouseX = 0, g_mouseY = 0;
long long gameStartTime = 0;
// Holds whichever figure GetRuntimeInformation read last, not just the available memory; every
// timer tick sets it to 0.
int available_Mem = 0;
char g_moudlePath[512];
// Holds each control at most once and does not own it.
std::vector<CCustomControl*> g_customControls;

// The engine voice of effect 784, the menu confirmation "sfx_menu_confirm" (effect e plays on slot 4 + e).
static const int kQuitConfirmVoice = 4 + 784;

extern "C" int OspMain(int argc, char* argv[]) {
    Collection::ArrayList* args = new Collection::ArrayList();
    args->Construct(10);
    // Each argument is copied into a String made with new, so RemoveAll(true) has to delete them
    // once the application has ended.
    for (int i = 0; i < argc; ++i) args->Add(*new String(argv[i]));
    result r = Application::Execute(Kavrin::CreateInstance, args);
    args->RemoveAll(true);
    delete args;
    return r;
}

Application* Kavrin::CreateInstance() { return new Kavrin(); }

// The developer options of the launch: "--menu N" opens menu N after the splash, "--show-touch" draws
// the touch regions of the screen shown, "--computer-match" has the computer play both sides of a
// friendly (to watch one), "--mp-host" and "--mp-join ADDRESS" (with "--mp-port N") start a match
// between two devices.
void Kavrin::ReadLaunchOptions() {
    // Writes straight into the game object, so g_pGameApp must exist by now. The list is this
    // method's to delete, along with its strings.
    Collection::IList* args = GetAppArgumentListN();
    if (!args) return;
    for (int i = 0; i < args->GetCount(); ++i) {
        auto* s = dynamic_cast<String*>(args->GetAt(i));
        if (!s) continue;
        if (std::strcmp(s->GetPointer(), "--show-touch") == 0) g_pGameApp->m_bShowTouch = 1;
        if (std::strcmp(s->GetPointer(), "--computer-match") == 0) g_pGameApp->m_bComputerMatchOption = 1;
        if (std::strcmp(s->GetPointer(), "--mp-host") == 0) g_pGameApp->m_nMPLaunch = CGame::MP_LAUNCH_HOST;
        // An option that takes a value is ignored when it is the last argument.
        if (std::strcmp(s->GetPointer(), "--mp-join") == 0 && i + 1 < args->GetCount())
            if (auto* n = dynamic_cast<String*>(args->GetAt(i + 1))) {
                g_pGameApp->m_nMPLaunch = CGame::MP_LAUNCH_JOIN;
                // An address longer than the field is cut and still terminated.
                std::snprintf(g_pGameApp->m_szMPJoinAddress, sizeof g_pGameApp->m_szMPJoinAddress, "%s",
                              n->GetPointer());
            }
        // atoi gives 0 for text that is not a number. The launch port then becomes 0, while the
        // listen port keeps its value.
        if (std::strcmp(s->GetPointer(), "--mp-port") == 0 && i + 1 < args->GetCount())
            if (auto* n = dynamic_cast<String*>(args->GetAt(i + 1)))
                // The menus' sessions use it too.
                if ((g_pGameApp->m_nMPLaunchPort = std::atoi(n->GetPointer())) > 0)
                    CGameNetwork::m_iListenPort = g_pGameApp->m_nMPLaunchPort;
        if (std::strcmp(s->GetPointer(), "--menu") == 0 && i + 1 < args->GetCount())
            if (auto* n = dynamic_cast<String*>(args->GetAt(i + 1)))
                g_pGameApp->m_nStartMenu = std::atoi(n->GetPointer());
    }
    args->RemoveAll(true);
    delete args;
}

Kavrin::Kavrin() {}

Kavrin::~Kavrin() {}

const char* Kavrin::GetAppName() {
    static const char* name = "Kavrin";
    return name;
}

// The id and secret come from the platform's store with the build.
const char* Kavrin::GetAppId() {
    static const char* id = KAVRIN_APP_ID;
    return id;
}

const char* Kavrin::GetAppSecret() {
    static const char* secret = KAVRIN_APP_SECRET;
    return secret;
}

AppFrame* Kavrin::GetpAppFrame() { return pAppFrame; }

static int DetectLanguage() {
    using namespace Osp::Locales;
    LocaleManager lm;
    if (IsFailed(lm.Construct())) return -1;
    switch (lm.GetSystemLocale().GetLanguageCode()) {
        case LANGUAGE_ENG:
        case LANGUAGE_ENM: return 0;
        case LANGUAGE_FRA:
        case LANGUAGE_FRE:
        case LANGUAGE_FRM: return 1;
        case LANGUAGE_DEU: return 2;
        case LANGUAGE_ITA: return 3;
        case LANGUAGE_SPA: return 4;
        default: return -1;  // Japanese is never detected
    }
}

static bool ReadSilentMode() {
    bool silent = false;
    // When the setting cannot be read the device counts as not silent, so the sound stays on.
    if (IsFailed(Osp::System::SettingInfo::GetValue(String("SilentMode"), silent))) return false;
    return silent;
}

bool Kavrin::OnAppInitializing(AppRegistry&) {
    languageDetect = DetectLanguage();

    GetRuntimeInformation("AvailableMemory");
    AppLog("AvailableMemory_1 : [%d]", available_Mem);
    GetRuntimeInformation("AllocatedMemory");
    AppLog("AllocatedMemory_1 : [%d]", available_Mem);
    GetRuntimeInformation("MaxAllocatableMemory");
    AppLog("MaxAllocatableMemory_1 : [%d]", available_Mem);

    AppLog("[Kavrin] Application begin to initialize!!!");
    gameStartTime = GetTickCounts();

    // A failed step, its line logged, releases what was made and refuses the start.
    auto refuse = [this] {
        Cleanup();
        return false;
    };

    pAppFrame = GetAppFrame();
    Controls::Frame* frame = pAppFrame ? pAppFrame->GetFrame() : nullptr;
    if (!frame) {
        AppLog("GetFrame has failed..");
        return refuse();
    }
    frame->SetOrientation(ORIENTATION_PORTRAIT);
    AppLog("[Kavrin] Application got pFrame!!!");
    if (!pAppFrame) {
        AppLog("GetAppFrame has failed..");
        return refuse();
    }
    AppLog("[Kavrin] Application got pAppFrame!!!");

    frame->SetMultipointTouchEnabled(true);
    // The setting is read back, so a device that does not take it is noticed here.
    if (!frame->IsMultipointTouchEnabled()) {
        AppLog("Can't set multiPoint");
        return refuse();
    }
    if (IsFailed(frame->AddTouchEventListener(*this))) {
        AppLog("AddTouchEventListener(*this) has failed..");
        return refuse();
    }
    isSilentMode = ReadSilentMode();
    if (IsFailed(frame->AddKeyEventListener(*this))) {
        AppLog("AddKeyEventListener(*this) has failed..");
        return refuse();
    }

    if (!InitEGL()) {
        AppLog("[Kavrin] Kavrin::InitEGL() has failed.\n");
        return refuse();
    }
    if (!InitGL()) {
        AppLog("[Kavrin] Kavrin::InitGL() has failed.\n");
        return refuse();
    }

    // Only constructed here; the first Start comes from OnForeground.
    m_pTimer = new Runtime::Timer();
    if (IsFailed(m_pTimer->Construct(*this))) {
        // Deleted here, so that Cleanup does not cancel a timer whose construction failed.
        delete m_pTimer;
        m_pTimer = nullptr;
        return refuse();
    }

    std::memset(g_moudlePath, 0, sizeof g_moudlePath);
    AppLog("[Kavrin] Application begin g_pGameApp!!!");
    // The game is made after InitEGL, with a context current. It comes before CGlobal, whose
    // constructor takes it, and SetGlobal publishes the global data before Initialize runs.
    g_pGameApp = new CGame();
    AppLog("[Kavrin] Application begin g_pGlobal!!!");
    g_pGlobal = new CGlobal(g_pGameApp);
    SetGlobal(g_pGlobal);
    AppLog("[Kavrin] Application begin initialize!!!");
    g_pGameApp->Initialize();
    ReadLaunchOptions();

    __pAccelPlayer = new AccelerometerPlayer();
    if (!__pAccelPlayer->RegisterSensor()) {
        // Cleanup does not touch the sensor object, so it is deleted here.
        delete __pAccelPlayer;
        __pAccelPlayer = nullptr;
        return refuse();
    }
    // The result is not checked: without an acceleration sensor the game still runs, and accD
    // stays at zero.
    __pAccelPlayer->StartSensor();

    Osp::System::PowerManager::KeepScreenOnState(true, false);
    if (isSilentMode) g_pGameApp->GetSoundManager()->SetVolume(0);

    AppLog("Application initialized successfully!!!");
    return true;
}

// Goes from display to config, surface, context and current context, each step needing the one
// before. Any failure releases what was made through DestroyGL. pAppFrame must be set first, since
// its frame is the window drawn to.
bool Kavrin::InitEGL() {
    // A step fails when its call fails or EGL reports an error afterwards; reading the error clears it,
    // so each step reads it once and logs that value.
    EGLint error = EGL_SUCCESS;
    auto failed = [&error](bool ok) {
        error = sglGetError();
        return !ok || error != EGL_SUCCESS;
    };
    // The code is passed in because failed has already read and cleared EGL's error. Each text
    // given here needs exactly one placeholder for it.
    auto fail = [this](const char* line, EGLint code) {
        AppLog(line, code);
        DestroyGL();
        return false;
    };

    // A repeated call releases the old display, surface and context before making new ones.
    if (m_eglDisplay != EGL_NO_DISPLAY) DestroyGL();
    sglBindAPI(EGL_OPENGL_ES_API);

    m_eglDisplay = sglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (failed(m_eglDisplay != EGL_NO_DISPLAY)) return fail("[Kavrin] eglGetDisplay() is failed. [0x%x]\n", error);
    if (failed(sglInitialize(m_eglDisplay, nullptr, nullptr) == EGL_TRUE))
        return fail("[Kavrin] eglInitialize() is failed. [0x%x]\n", error);

    // clang-format off
    const EGLint configAttribs[] = {EGL_RED_SIZE,     5,
                                    EGL_GREEN_SIZE,   6,
                                    EGL_BLUE_SIZE,    5,
                                    EGL_ALPHA_SIZE,   0,
                                    EGL_DEPTH_SIZE,   8,
                                    EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
                                    EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
                                    EGL_NONE};
    // clang-format on
    EGLint numConfigs = 0;
    if (failed(sglChooseConfig(m_eglDisplay, configAttribs, &m_eglConfig, 1, &numConfigs) == EGL_TRUE))
        return fail("[Kavrin] eglChooseConfig() is failed. [0x%x]\n", error);
    // eglChooseConfig succeeds even when nothing matches, so the count needs its own test. At most
    // one config is asked for, the first match.
    if (numConfigs < 1) {
        AppLog("[Kavrin] eglChooseConfig() has been failed. because of matching config doesn't exist \n");
        DestroyGL();
        return false;
    }

    Controls::Frame* frame = pAppFrame ? pAppFrame->GetFrame() : nullptr;
    m_eglSurface =
        sglCreateWindowSurface(m_eglDisplay, m_eglConfig, reinterpret_cast<NativeWindowType>(frame), nullptr);
    if (failed(m_eglSurface != EGL_NO_SURFACE))
        return fail("[Kavrin] eglCreateWindowSurface() has been failed. EGL_NO_SURFACE [0x%x]\n", error);

    // Version 1 goes with EGL_OPENGL_ES_BIT in the config and with the fixed-function calls in
    // InitGL.
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    m_eglContext = sglCreateContext(m_eglDisplay, m_eglConfig, EGL_NO_CONTEXT, contextAttribs);
    if (failed(m_eglContext != EGL_NO_CONTEXT))
        return fail("[Kavrin] eglCreateContext() has been failed. [0x%x]\n", error);

    if (failed(sglMakeCurrent(m_eglDisplay, m_eglSurface, m_eglSurface, m_eglContext) == EGL_TRUE))
        return fail("[Kavrin] eglMakeCurrent() has been failed. [0x%x]\n", error);
    return true;
}

// Sets state of the current context, so it must follow InitEGL. Blending starts off and the depth
// test on.
bool Kavrin::InitGL() {
    glShadeModel(GL_FLAT);
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDisable(GL_BLEND);
    return true;
}

void Kavrin::DestroyGL() {
    if (m_eglDisplay != EGL_NO_DISPLAY) {
        // The context is released first, because EGL puts off destroying a context or surface that
        // is still current.
        sglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_eglContext != EGL_NO_CONTEXT) sglDestroyContext(m_eglDisplay, m_eglContext);
        if (m_eglSurface != EGL_NO_SURFACE) sglDestroySurface(m_eglDisplay, m_eglSurface);
        sglTerminate(m_eglDisplay);
    }
    // With the handles reset, a second call skips the block above, and InitEGL can start again.
    m_eglDisplay = EGL_NO_DISPLAY;
    m_eglSurface = EGL_NO_SURFACE;
    m_eglConfig = nullptr;
    m_eglContext = EGL_NO_CONTEXT;
}

bool Kavrin::Draw() {
    sglSwapBuffers(m_eglDisplay, m_eglSurface);
    return true;
}

// The game and the global data go before the context, so their textures are deleted while it is
// current; the sound engine's buffers go with the game.
void Kavrin::Cleanup() {
    // The timer goes first, so that no tick reaches a game being deleted.
    if (m_pTimer) {
        m_pTimer->Cancel();
        delete m_pTimer;
        m_pTimer = nullptr;
    }
    delete g_pGameApp;
    g_pGameApp = nullptr;
    // The local copy keeps the pointer for the delete, which comes after SetGlobal has withdrawn
    // the data.
    CGlobal* global = g_pGlobal;
    SetGlobal(nullptr);
    delete global;
    DestroyGL();
}

bool Kavrin::OnAppTerminating(AppRegistry&, bool) {
    Cleanup();
    if (__pAccelPlayer) {
        __pAccelPlayer->StopSensor();
        // UnRegisterSensor is StopSensor again: it does nothing if the first call worked and tries
        // once more if it failed.
        __pAccelPlayer->UnRegisterSensor();
        delete __pAccelPlayer;
        __pAccelPlayer = nullptr;
    }
    return true;
}

// The timer starts again after the frame is drawn, so frames are FRAME_GAP_MS plus their own
// working time apart. After Cleanup the pointer is null and a late tick does nothing.
void Kavrin::OnTimerExpired(Runtime::Timer&) {
    if (!m_pTimer) return;
    available_Mem = 0;
    MainUpdate();
    if (!Draw()) AppLog("[Kavrin] Kavrin::Draw() has failed.\n");
    // One-shot: a frame is never skipped or doubled.
    m_pTimer->Start(FRAME_GAP_MS);
}

void MainUpdate() {
    CGame* game = g_pGameApp;
    if (!game) return;
    // Passes on the change between the last two samples, not the tilt itself. With no new sample
    // since the last frame, the same change is passed again.
    game->GetTouchScreen()->UpdateAccelerometer(accD[0], accD[1], accD[2], 0);
    // Once quitting, the game is neither updated nor painted, but ticks go on so that the voice
    // can be polled.
    if (exitGame) {
        // The last frame stays on screen until the confirmation sound has ended.
        if (!game->GetSoundManager()->GetEngine()->isPlaying(kQuitConfirmVoice))
            Application::GetInstance()->Terminate();
        return;
    }
    game->Update();
    game->Paint();
    game->UpdateLastFrameTime();
}

// Hands a touch of the device's portrait surface, scaled to the logical screen held upright, to the
// match touch pad (touch ids from 1); the last point also goes to the menus' touch pad.
static void ForwardTouch(void (CTouchScreen::*deliver)(const TouchPoint&, int), const Point& pos,
                         const TouchEventInfo& info) {
    // The device's x scales to the logical height and its y to the width, as the logical screen is
    // held upright. Multiplying first limits the rounding: scaling 5 by 2/3 gives 10 / 3 = 3,
    // while 5 / 3 * 2 would give 2.
    g_mouseX = pos.x * SCREEN_HEIGHT / DEVICE_WIDTH;
    g_mouseY = pos.y * SCREEN_WIDTH / DEVICE_HEIGHT;
    if (!g_pGameApp) return;
    TouchPoint p = {static_cast<short>(g_mouseX), static_cast<short>(g_mouseY)};
    (g_pGameApp->GetTouchScreen()->*deliver)(p, info.GetPointId() + 1);
}

void Kavrin::OnTouchPressed(const Control&, const Point& pos, const TouchEventInfo& info) {
    ForwardTouch(&CTouchScreen::TouchBegan, pos, info);
}
void Kavrin::OnTouchMoved(const Control&, const Point& pos, const TouchEventInfo& info) {
    ForwardTouch(&CTouchScreen::TouchMoved, pos, info);
}
void Kavrin::OnTouchReleased(const Control&, const Point& pos, const TouchEventInfo& info) {
    ForwardTouch(&CTouchScreen::TouchEnded, pos, info);
}

// The end key asks to quit and the side keys move music, effects and voices by one step. Other
// keys do nothing.
void Kavrin::OnKeyPressed(const Control&, KeyCode key) {
    AppLog("key press");
    if (!g_pGameApp) return;
    CSoundManager* sm = g_pGameApp->GetSoundManager();
    int step;
    if (key == KEY_END) {
        g_pGameApp->AskToQuit();
        return;
    }
    if (key == KEY_SIDE_DOWN) {
        AppLog("key down");
        step = -CSoundManager::VOLUME_STEP;
    } else if (key == KEY_SIDE_UP) {
        AppLog("key up");
        step = CSoundManager::VOLUME_STEP;
    } else {
        return;
    }
    // Each volume is limited on its own, so the differences between the three shrink at either
    // end. If the step were 10, levels of 95 and 50 would go up to VOLUME_MAX and 60.
    auto next = [step](int v) {
        v += step;
        if (v < 0) v = 0;
        if (v > 100) v = CSoundManager::VOLUME_MAX;
        return v;
    };
    soundMusic = next(sm->GetMusicVolume());
    soundSfx = next(sm->GetSfxVolume());
    soundVoice = next(sm->GetVoiceVolume());
    sm->SetMusicVolume(soundMusic, -1);
    sm->SetSfxVolume(soundSfx);
    sm->SetVoiceVolume(soundVoice);
    // Tells OnForeground to apply these levels instead of writing back the sound manager's own.
    changeSoundVolume = true;
}

static void StopAudioOutput() {
    Osp::Media::AudioOut* out = g_pAudioOut;
    if (!out) return;
    Osp::Media::AudioOutState s = out->GetState();
    if (s == Osp::Media::AUDIOOUT_STATE_INITIALIZED || s == Osp::Media::AUDIOOUT_STATE_PREPARED ||
        s == Osp::Media::AUDIOOUT_STATE_PLAYING) {
        out->Stop();
        // RestartAudioOutput acts only on an unprepared output, so stopping alone would leave the
        // sound off after a return.
        out->Unprepare();
    }
}

static void RestartAudioOutput() {
    Osp::Media::AudioOut* out = g_pAudioOut;
    // Only an output that StopAudioOutput or its owner left unprepared is started; one in another
    // state is not touched.
    if (!out || out->GetState() != Osp::Media::AUDIOOUT_STATE_UNPREPARED) return;
    // Must agree with what zimalMixMono16 writes: signed 16-bit samples in one channel.
    out->Prepare(Osp::Media::AUDIO_TYPE_PCM_S16_LE, Osp::Media::AUDIO_CHANNEL_TYPE_MONO, audioSampleRate);
    static const std::vector<unsigned char> silence(MAX_BUFFER_SIZE, 0);
    // Three silent buffers are queued before Start, so the output has something to play at once.
    // Mixing runs when it asks for the next buffer, so these also get the requests going again.
    for (int i = 0; i < 3; ++i) out->WriteBuffer(silence.data(), MAX_BUFFER_SIZE);
    out->Start();
}

void Kavrin::OnBackground() {
    Osp::System::PowerManager::KeepScreenOnState(true, true);
    if (g_pGameApp) {
        g_pGameApp->Pause();
        // Unloads every music track, not just the one playing.
        for (int i = 0; i < g_totalMusic; ++i) g_pGameApp->GetSoundManager()->UnLoadMusicFile(i);
    }
    StopAudioOutput();
    if (g_pGameApp && g_pGameApp->GetCurrenGameState() == CGameState::GS_QUILLMAR) {
        if (BVideoPlayer* video = BVideoPlayer::GetActive()) video->PauseVideo();
    }
    // No frame runs until OnForeground starts the timer again.
    if (m_pTimer) m_pTimer->Cancel();
}

static void ApplySideKeyVolumes(CSoundManager* sm) {
    sm->SetMusicVolume(soundMusic, -1);
    sm->SetSfxVolume(soundSfx);
    sm->SetVoiceVolume(soundVoice);
}

void Kavrin::OnForeground() {
    // Read again because the user may have changed the setting while the game was in the
    // background.
    isSilentMode = ReadSilentMode();
    CGame* game = g_pGameApp;
    CSoundManager* sm = game ? game->GetSoundManager() : nullptr;
    if (sm) {
        if (isSilentMode) {
            sm->SetVolume(0);
        } else if (changeSoundVolume) {
            AppLog("111111111111");
            ApplySideKeyVolumes(sm);
        } else {
            AppLog("music vol = %d", sm->GetMusicVolume());
            AppLog("sfx vol = %d", sm->GetSfxVolume());
            sm->SetMusicVolume(sm->GetMusicVolume(), -1);
            sm->SetSfxVolume(sm->GetSfxVolume());
            sm->SetVoiceVolume(sm->GetVoiceVolume());
        }
    }
    if (game && game->GetCurrenGameState() == CGameState::GS_MATCH)
        Osp::System::PowerManager::KeepScreenOnState(true, false);
    // Starts the frames after a pause and also for the first time, since OnAppInitializing only
    // constructs the timer.
    if (m_pTimer) m_pTimer->Start(FRAME_GAP_MS);
    // The context is bound again for the frames to come. A failure is logged and the rest of the
    // return still runs.
    if (m_eglDisplay != EGL_NO_DISPLAY &&
        sglMakeCurrent(m_eglDisplay, m_eglSurface, m_eglSurface, m_eglContext) != EGL_TRUE)
        AppLog("[Kavrin] eglMakeCurrent() has been failed. [0x%x]\n", sglGetError());
    RestartAudioOutput();
    if (game && game->GetCurrenGameState() == CGameState::GS_QUILLMAR) {
        if (BVideoPlayer* video = BVideoPlayer::GetActive()) video->ResumeVideo();
    }
    if (game) game->Resume();
    // The side key levels are applied a second time after Resume, so that they are the last ones
    // set here. Only then is the flag cleared.
    if (changeSoundVolume && sm) {
        AppLog("2222222222");
        ApplySideKeyVolumes(sm);
        changeSoundVolume = false;
    }
}

unsigned int GetTickCounts() {
    long long ticks = 0;
    Osp::System::SystemTime::GetTicks(ticks);
    // Keeps the low 32 bits, so the milliseconds wrap to 0 after about 49.7 days. A difference
    // taken in unsigned arithmetic stays right across one wrap.
    return static_cast<unsigned int>(ticks);
}

void GetRuntimeInformation(const char* key) {
    int value = 0;
    if (IsFailed(Osp::System::RuntimeInfo::GetValue(String(key), value))) {
        // On failure available_Mem keeps its old value, so the log line after a failed read shows
        // the figure before it.
        AppLogException("MyRuntimeInfo: To get a value is failed");
        return;
    }
    available_Mem = value;
}

// Registering a control twice has no effect, so a single removal is enough.
void RegisterControlWin32(CCustomControl* control) {
    if (std::find(g_customControls.begin(), g_customControls.end(), control) == g_customControls.end())
        g_customControls.push_back(control);
}

void UnRegisterControlWin32(CCustomControl* control) {
    auto it = std::find(g_customControls.begin(), g_customControls.end(), control);
    // Removes the entry without deleting the control and keeps the order of the others; an unknown
    // control is ignored.
    if (it != g_customControls.end()) g_customControls.erase(it);
}
