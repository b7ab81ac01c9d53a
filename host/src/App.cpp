// The event loop: life cycle, timer expiries, input, sensor samples and audio callbacks, one at a time.
#include <chrono>
#include <cstdio>
#include <thread>
#include "HostInternal.h"
#include "osp/Locales.h"
#include "osp/Log.h"

namespace host {

static Runtime s_rt;
Runtime& RT() { return s_rt; }
// Puts back the state of a run so that Execute can start afresh. The timer list is left alone,
// since timers take themselves out when they are destroyed.
void ResetRuntime() {
    s_rt.virtualNow = 0;
    s_rt.frame = 0;
    s_rt.foreground = false;
    s_rt.quit = false;
    s_rt.sensorListener = nullptr;
    s_rt.nextSensorMs = 0;
    s_rt.tilt[0] = s_rt.tilt[1] = s_rt.tilt[2] = 0;
    s_rt.shake = false;
    s_rt.appArguments.clear();
    s_rt.pendingScreenshots = 0;
    s_rt.stickDown = false;
    host::PlatformAccess::Reset(s_rt.frameControl);
}

// The steady clock does not jump when the system's time of day is changed.
static int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Headless, time moves only when the loop or AdvanceVirtualClock moves it, so a run does not
// depend on the speed of the machine.
int64_t NowMs() { return GetConfig().headless ? s_rt.virtualNow : SteadyMs() - s_rt.realStart; }
int CurrentFrame() { return s_rt.frame; }
bool IsForeground() { return s_rt.foreground; }
int LiveTimers() { return static_cast<int>(s_rt.timers.size()); }

// The point is in landscape view coordinates. A form in front has first claim; only a touch it
// does not take is turned into device coordinates and given to the frame's listeners.
void InjectTouch(TouchPhase phase, int vx, int vy, int id) {
    if (!host::PlatformAccess::RouteTouchToForm(s_rt.frameControl, phase, vx, vy, id)) {
        int dx, dy;
        ViewToDevice(vx, vy, dx, dy);
        host::PlatformAccess::DeliverTouch(s_rt.frameControl, phase, Osp::Ui::Point(dx, dy), id);
    }
    CollectControls();
}

// A key is pressed and released within one call, the frame's listeners hearing each half before
// the form does.
void InjectKey(int code) {
    auto key = static_cast<Osp::Ui::KeyCode>(code);
    host::PlatformAccess::DeliverKey(s_rt.frameControl, key, true);
    host::PlatformAccess::RouteKey(s_rt.frameControl, key, true);
    host::PlatformAccess::DeliverKey(s_rt.frameControl, key, false);
    host::PlatformAccess::RouteKey(s_rt.frameControl, key, false);
    CollectControls();
}

void InjectTilt(float x, float y, float z) {
    s_rt.tilt[0] = x;
    s_rt.tilt[1] = y;
    s_rt.tilt[2] = z;
}

void InjectShake() { s_rt.shake = true; }

// Plays a finger on the on-screen stick from a set of held keys. Opposite keys cancel out, so left
// and right together count as no push and lift the finger.
void InjectStickKeys(int keys) {
    const int dx = (keys & STICK_RIGHT ? 1 : 0) - (keys & STICK_LEFT ? 1 : 0);
    const int dy = (keys & STICK_DOWN ? 1 : 0) - (keys & STICK_UP ? 1 : 0);
    if (dx == 0 && dy == 0) {
        if (s_rt.stickDown) InjectTouch(TOUCH_RELEASED, kStickX, kStickY, kStickFinger);
        s_rt.stickDown = false;
        return;
    }
    // The finger goes down at the centre before it moves, so the game sees a drag that starts
    // there. While it is down, later calls send moves only.
    if (!s_rt.stickDown) InjectTouch(TOUCH_PRESSED, kStickX, kStickY, kStickFinger);
    s_rt.stickDown = true;
    // A diagonal push reaches as far as a straight one.
    int reach = keys & STICK_FAR ? kStickFar : kStickNear;
    // 0.707 is about one over the square root of two: a reach of 100 becomes 70 on each axis,
    // about 99 along the diagonal.
    if (dx && dy) reach = reach * 707 / 1000;
    InjectTouch(TOUCH_MOVED, kStickX + dx * reach, kStickY + dy * reach, kStickFinger);
}

void InjectBackground() {
    if (!s_rt.foreground || !s_rt.app) return;
    // The flag changes before the callback, so IsForeground already gives the new state inside it.
    // The test above keeps a repeated request from calling the application twice.
    s_rt.foreground = false;
    s_rt.app->OnBackground();
}

void InjectForeground() {
    if (s_rt.foreground || !s_rt.app) return;
    s_rt.foreground = true;
    s_rt.app->OnForeground();
}

void RequestQuit() { s_rt.quit = true; }

void AdvanceVirtualClock(int ms) {
    if (ms > 0) s_rt.virtualNow += ms;
}

void PumpMedia() {
    AudioPump();
    VideoPump();
    CollectControls();
}

// A script's screenshot name with "%l" made the language of the run ("en", "de"), so that one script
// shoots every language into files of their own.
static std::string ShotName(const std::string& file) {
    static const struct {
        Osp::Locales::LanguageCode code;
        const char* tag;
    } kTags[] = {
        {Osp::Locales::LANGUAGE_ENG, "en"}, {Osp::Locales::LANGUAGE_ENM, "en"}, {Osp::Locales::LANGUAGE_FRA, "fr"},
        {Osp::Locales::LANGUAGE_FRE, "fr"}, {Osp::Locales::LANGUAGE_FRM, "fr"}, {Osp::Locales::LANGUAGE_DEU, "de"},
        {Osp::Locales::LANGUAGE_ITA, "it"}, {Osp::Locales::LANGUAGE_SPA, "es"}, {Osp::Locales::LANGUAGE_JPN, "ja"}};
    const Osp::Locales::LanguageCode code = Osp::Locales::LocaleManager().GetSystemLocale().GetLanguageCode();
    // Kept when the system language is not in the table.
    std::string lang = "other";
    for (const auto& t : kTags)
        if (t.code == code) lang = t.tag;
    std::string out = file;
    // The search goes on behind the inserted tag, so every "%l" is replaced once: in German
    // "a_%l.png" becomes "a_de.png".
    for (size_t at = out.find("%l"); at != std::string::npos; at = out.find("%l", at + lang.size()))
        out.replace(at, 2, lang);
    return out;
}

static void ApplyScript(int frame) {
    Config& cfg = GetConfig();
    // The whole script is searched for each frame, so its events need not be sorted by frame.
    // Those of the same frame run in script order.
    for (const ScriptEvent& e : cfg.script) {
        if (e.frame != frame) continue;
        switch (e.kind) {
            case ScriptEvent::Down: InjectTouch(TOUCH_PRESSED, e.x, e.y, e.id); break;
            case ScriptEvent::Move: InjectTouch(TOUCH_MOVED, e.x, e.y, e.id); break;
            case ScriptEvent::Up: InjectTouch(TOUCH_RELEASED, e.x, e.y, e.id); break;
            case ScriptEvent::Key: InjectKey(e.x); break;
            case ScriptEvent::Tilt: InjectTilt(e.tx, e.ty, e.tz); break;
            case ScriptEvent::Shake: InjectShake(); break;
            case ScriptEvent::Stick: InjectStickKeys(e.x); break;
            case ScriptEvent::Background: InjectBackground(); break;
            case ScriptEvent::Foreground: InjectForeground(); break;
            case ScriptEvent::Screenshot: {
                // Taken from the surface as it stands before this frame runs.
                std::vector<uint8_t> rgba;
                if (ReadFrame(rgba)) WritePng(ShotName(e.file), rgba, kViewWidth, kViewHeight);
                break;
            }
            case ScriptEvent::Quit: RequestQuit(); break;
        }
    }
}

static void DeliverSensor() {
    // Leaving here keeps a pending shake, which then goes into the first sample of a later
    // listener.
    if (!s_rt.sensorListener) return;
    int64_t now = NowMs();
    if (now < s_rt.nextSensorMs) return;
    // Counted from now and not from the time that was due, so a late turn gives one sample and no
    // burst. With an interval of 20 and a sample due at 100 but delivered at 130, the next is due
    // at 150.
    s_rt.nextSensorMs = now + s_rt.sensorIntervalMs;
    Osp::Uix::SensorData d;
    d.timestamp = static_cast<long>(now);
    d.x = s_rt.tilt[0];
    d.y = s_rt.tilt[1];
    d.z = s_rt.tilt[2];
    // One sample jolted and the next back at rest: the game sees the phone shaken once.
    if (s_rt.shake) d.z += kShakeJolt;
    s_rt.shake = false;
    s_rt.sensorListener->OnDataReceived(Osp::Uix::SENSOR_TYPE_ACCELERATION, d, Osp::Base::E_SUCCESS);
}

// The armed timer that is due first, or null when none is armed. On a tie the one constructed
// earlier wins.
static Osp::Base::Runtime::Timer* DueTimer() {
    Osp::Base::Runtime::Timer* next = nullptr;
    for (auto* t : s_rt.timers)
        if (host::PlatformAccess::IsArmed(*t) &&
            (!next || host::PlatformAccess::DueTick(*t) < host::PlatformAccess::DueTick(*next)))
            next = t;
    return next;
}

// One turn of the loop is one frame: that frame's scripted events, then the timer expiry.
static void RunLoop() {
    Config& cfg = GetConfig();
    while (!s_rt.quit) {
        CollectControls();
        int upcoming = s_rt.frame + 1;
        // A negative limit means none. With a limit of 300, frame 300 still runs and the loop ends
        // before frame 301.
        if (cfg.frames >= 0 && upcoming > cfg.frames) break;
        if (cfg.headless) ApplyScript(upcoming);
        if (cfg.onFrame) cfg.onFrame(upcoming);
        if (s_rt.quit) break;
        // Chosen after the scripted events and the hook, because these can start or cancel timers.
        Osp::Base::Runtime::Timer* t = DueTimer();
        if (cfg.headless) {
            // Headless, the clock jumps to the due time instead of waiting: from 100 straight to
            // 133. An overdue timer leaves it alone, so time never runs backwards.
            if (t && host::PlatformAccess::DueTick(*t) > s_rt.virtualNow)
                s_rt.virtualNow = host::PlatformAccess::DueTick(*t);
            if (!t) s_rt.virtualNow += 10 + cfg.virtualWorkMs;  // in the background: time still passes
            AudioPump();
            VideoPump();
            DeliverSensor();
            s_rt.frame = upcoming;
            if (t) {
                // The simulated work is added before the expiry, so a timer restarted in its
                // handler counts from after it: due at 133 with 5 ms of work, a restart of 33 ms
                // is due at 171.
                s_rt.virtualNow += cfg.virtualWorkMs;
                host::PlatformAccess::Fire(*t);
            }
        } else {
            // Wait for the timer while keeping the window, audio and sensor alive.
            for (;;) {
                int64_t now = NowMs();
                int wait = t ? static_cast<int>(host::PlatformAccess::DueTick(*t) - now) : 10;
                // Waits at most 5 ms at a time so that input and audio are served often. A timer 3
                // ms away gives a wait of 3, an overdue one 0.
                WindowPump(wait > 0 ? (wait < 5 ? wait : 5) : 0);
                AudioPump();
                VideoPump();
                DeliverSensor();
                if (s_rt.quit) break;
                // Looked up again because the callbacks above may have started, cancelled or
                // destroyed timers. The loop is left for a frame only with a timer in hand, so t
                // is not null at Fire.
                t = DueTimer();
                if (t && host::PlatformAccess::DueTick(*t) <= NowMs()) break;
            }
            if (s_rt.quit) break;
            s_rt.frame = upcoming;
            host::PlatformAccess::Fire(*t);
        }
    }
}

}  // namespace host

namespace Osp {
namespace App {

using namespace Osp::Base;

Osp::Ui::Controls::Frame* AppFrame::GetFrame() { return &host::RT().frameControl; }

Application::Application() {}
Application::~Application() {}

Application* Application::GetInstance() { return host::RT().app; }

AppFrame* Application::GetAppFrame() { return &host::RT().appFrame; }

result Application::Terminate() {
    // Only raises the flag: the current callback finishes, and the loop ends at its next check.
    host::RequestQuit();
    return E_SUCCESS;
}

Collection::IList* Application::GetAppArgumentListN() const {
    // The list and its strings are new and pass to the caller. Destroying the list does not free
    // the strings; RemoveAll(true) does.
    auto* list = new Collection::ArrayList();
    list->Construct(static_cast<int>(host::RT().appArguments.size()));
    for (const std::string& a : host::RT().appArguments) list->Add(*new String(a.c_str()));
    return list;
}

result Application::Execute(ApplicationInstanceFactory factory, Collection::IList* args) {
    host::Runtime& rt = host::RT();
    host::Config& cfg = host::GetConfig();
    host::ResetRuntime();
    host::OpenLog(host::LogPath());
    // A null list gives no arguments, and entries that are not strings are skipped.
    for (int i = 0; args && i < args->GetCount(); ++i)
        if (auto* s = dynamic_cast<String*>(args->GetAt(i))) rt.appArguments.push_back(s->Utf8());
    rt.realStart = host::SteadyMs();
    if (!cfg.headless && !host::WindowOpen()) {
        std::fprintf(stderr, "kavrin: no window could be opened; running headless\n");
        cfg.headless = true;
    }
    Application* app = factory ? factory() : nullptr;
    if (!app) return E_FAILURE;
    // Set before initialization, so that GetInstance works inside OnAppInitializing.
    rt.app = app;
    AppRegistry registry;
    result r = E_SUCCESS;
    // When this returns false, neither OnForeground nor OnAppTerminating is called, but the
    // shutdown below still runs.
    if (app->OnAppInitializing(registry)) {
        rt.foreground = true;
        app->OnForeground();
        host::RunLoop();
        if (cfg.onEnd) cfg.onEnd();
        app->OnAppTerminating(registry, false);
    } else {
        AppLogException("Application initialization failed; the log is %s", host::LogPath().c_str());
        r = E_FAILURE;
    }
    host::SglShutdownAll();
    host::AudioShutdown();
    host::CollectControls();
    host::WindowClose();
    // Cleared before the delete, so GetInstance gives null during the destructor. The log closes
    // after it and can still take its messages.
    rt.app = nullptr;
    delete app;
    host::CloseLog();
    return r;
}

AppManager* AppManager::GetInstance() {
    static AppManager s_manager;
    return &s_manager;
}

result AppManager::LaunchApplication(const String& appId, Collection::IList*) {
    AppLog("LaunchApplication(%s): other applications cannot be opened here", appId.GetPointer());
    return E_UNSUPPORTED_OPERATION;
}

}  // namespace App
}  // namespace Osp
