// The application shell: the game's contact with the platform. Owns the EGL surface, the one-shot
// frame timer and the listeners; every frame and every input event of the game starts here.
#pragma once
#include <EGL/egl.h>
#include <vector>
#include "osp/App.h"
#include "osp/Base.h"
#include "osp/Ui.h"

class CGame;
class CGlobal;
class CCustomControl;
class AccelerometerPlayer;

class Kavrin : public Osp::App::Application,
               public Osp::Base::Runtime::ITimerEventListener,
               public virtual Osp::Ui::ITouchEventListener,
               public Osp::Ui::IKeyEventListener {
public:
    // The one-shot timer's gap after each frame: a frame lasts its own work plus this.
    enum { FRAME_GAP_MS = 10 };

    static Osp::App::Application* CreateInstance();
    Kavrin();
    ~Kavrin() override;

    bool OnAppInitializing(Osp::App::AppRegistry& registry) override;
    bool OnAppTerminating(Osp::App::AppRegistry& registry, bool urgentTermination = false) override;
    void OnForeground() override;
    void OnBackground() override;
    // No effect on this device: the game keeps no caches to drop and does not watch the battery.
    void OnLowMemory() override {}
    void OnBatteryLevelChanged(Osp::App::BatteryLevel) override {}

    void OnTimerExpired(Osp::Base::Runtime::Timer& timer) override;

    void OnTouchPressed(const Osp::Ui::Control& source, const Osp::Ui::Point& pos,
                        const Osp::Ui::TouchEventInfo& info) override;
    void OnTouchMoved(const Osp::Ui::Control& source, const Osp::Ui::Point& pos,
                      const Osp::Ui::TouchEventInfo& info) override;
    void OnTouchReleased(const Osp::Ui::Control& source, const Osp::Ui::Point& pos,
                         const Osp::Ui::TouchEventInfo& info) override;

    void OnKeyPressed(const Osp::Ui::Control& source, Osp::Ui::KeyCode key) override;
    // No effect on this device: the side keys act when pressed.
    void OnKeyReleased(const Osp::Ui::Control&, Osp::Ui::KeyCode) override {}
    void OnKeyLongPressed(const Osp::Ui::Control&, Osp::Ui::KeyCode) override {}

    // The developer options of the launch arguments, into the game object.
    void ReadLaunchOptions();
    bool InitEGL();
    bool InitGL();
    void DestroyGL();
    bool Draw();
    void Cleanup();
    static Osp::App::AppFrame* GetpAppFrame();

    static const char* GetAppName();
    static const char* GetAppId();
    static const char* GetAppSecret();

private:
    EGLDisplay m_eglDisplay = EGL_NO_DISPLAY;
    EGLSurface m_eglSurface = EGL_NO_SURFACE;
    EGLConfig m_eglConfig = nullptr;
    EGLContext m_eglContext = EGL_NO_CONTEXT;
    Osp::Base::Runtime::Timer* m_pTimer = nullptr;
};

// Globals of the shell, one instance each.
extern CGame* g_pGameApp;
extern CGlobal* g_pGlobal;
extern Osp::App::AppFrame* pAppFrame;
extern AccelerometerPlayer* __pAccelPlayer;
extern int languageDetect;  // 0 English .. 4 Spanish; -1 none
extern bool isSilentMode;
extern bool exitGame;           // set by the quit confirmation
extern bool changeSoundVolume;  // the side keys changed the volumes since the last foreground
extern int soundMusic, soundSfx, soundVoice;
extern float accBase[3];
extern float accD[3];
extern int g_mouseX, g_mouseY;  // last touch in the 320 x 480 logical screen
extern long long gameStartTime;
extern int available_Mem;
extern char g_moudlePath[512];
extern std::vector<CCustomControl*> g_customControls;

// One frame of the game.
void MainUpdate();
unsigned int GetTickCounts();
void GetRuntimeInformation(const char* key);
void RegisterControlWin32(CCustomControl* control);
void UnRegisterControlWin32(CCustomControl* control);

extern "C" int OspMain(int argc, char* argv[]);
