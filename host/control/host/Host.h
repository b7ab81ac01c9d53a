// Control of the platform stand-in, for the kavrin program and for tests that drive the game in-process.
// Not a platform class: it lies outside the game's include path, so the game cannot include it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

constexpr int kDeviceWidth = 480;  // portrait surface the game draws into
constexpr int kDeviceHeight = 800;
constexpr int kViewWidth = 800;  // the same frame turned to landscape, as shown and screenshotted
constexpr int kViewHeight = 480;

// The phases of a touch, as the host delivers them to the touch listeners.
enum TouchPhase : int { TOUCH_PRESSED = 0, TOUCH_MOVED = 1, TOUCH_RELEASED = 2 };

struct ScriptEvent {
    enum Kind { Down, Move, Up, Key, Tilt, Background, Foreground, Screenshot, Quit, Stick, Shake };
    int frame = 0;
    Kind kind = Down;
    int x = 0, y = 0, id = 0;  // touch: landscape view pixels; key: code in x; stick: STICK_ bits in x
    float tx = 0, ty = 0, tz = 0;
    std::string file;
};

struct Config {
    bool headless = false;
    bool headlessForced = false;
    int frames = -1;             // stop after this many frames; -1 runs until the game quits
    std::string screenshotLast;  // PNG of the last frame
    int screenshotEvery = 0;     // every K frames into screenshotDir
    std::string screenshotDir;
    std::vector<ScriptEvent> script;
    std::string resDir;       // "/Res/"
    std::string homeDir;      // "/Home/"
    std::string locale = "";  // empty: from the environment
    bool silent = false;
    bool verbose = false;  // every log line on standard error, not only warnings and errors
    bool offline = false;  // a device without network services: lookups never answer, sockets do not open
    std::string audioOut;  // WAV file that receives the mixed output (headless)
    // Developer options handed to the game as launch arguments: the menu to open after the splash
    // (-1 none), and the touch regions of the current screen drawn over it.
    int startMenu = -1;
    bool showTouch = false;
    bool computerMatch = false;
    // A match between two devices: this one hosts it, or joins the host at that address.
    bool mpHost = false;
    std::string mpJoin;
    int mpPort = 0;          // 0: the game's own port  // every friendly kicks off with the computer on both sides
    int virtualWorkMs = 23;  // headless: the time one frame's work takes on the virtual clock
    std::string failSgl;     // tests: this sgl call fails (e.g. "sglCreateContext")
    // Called on the event loop before each frame with that frame's number (1 for the first).
    std::function<void(int)> onFrame;
    // Called once after the last frame, while the application still runs (before it terminates).
    std::function<void()> onEnd;
};

Config& GetConfig();
void ResetConfig();

// Parses the options of `kavrin`; false with a message on a bad option.
bool ParseArgs(int argc, char** argv, Config& cfg, std::string& error, bool& wantHelp);
const char* Usage();
bool ParseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
bool LoadScript(const std::string& file, std::vector<ScriptEvent>& out, std::string& error);

// The log file of a run: kavrin.log in the user's data folder.
std::string LogPath();

// Landscape view point -> device point, as the mouse and the script map touches.
void ViewToDevice(int vx, int vy, int& dx, int& dy);
// The view pixel whose touch the game reads at point (x, y) of its 480 x 320 landscape screen; the
// game's touch rows run from 1 to 320, so row 0 is reached as row 1.
void ScreenToView(int x, int y, int& vx, int& vy);

// State of the running host.
int CurrentFrame();
int64_t NowMs();
bool IsForeground();
// Reads the current surface turned to landscape: kViewWidth x kViewHeight RGBA, top row first.
bool ReadFrame(std::vector<uint8_t>& rgba);
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

// Input and life-cycle events, delivered at once (call them from onFrame).
void InjectTouch(TouchPhase phase, int vx, int vy, int id);
void InjectKey(int code);  // press and release
void InjectTilt(float x, float y, float z);
// One shake of the phone: the next sensor sample jolts by kShakeJolt g on z, the one after is back.
constexpr float kShakeJolt = 1.5f;
void InjectShake();
// Keys standing in for a second finger on the left half of the screen, where a match's stick is: held
// arrows push it from its point that way (far: a long push); none lifts it.
enum { STICK_UP = 1, STICK_LEFT = 2, STICK_DOWN = 4, STICK_RIGHT = 8, STICK_FAR = 16 };
constexpr int kStickFinger = 1;                  // the touch id of that finger (the mouse is 0)
constexpr int kStickX = 200, kStickY = 367;      // where it goes down, view pixels
constexpr int kStickNear = 75, kStickFar = 135;  // how far it is pushed
void InjectStickKeys(int keys);
void InjectBackground();
void InjectForeground();
void RequestQuit();
// For tests that drive platform objects without running the game: moves the headless clock on and
// delivers what the event loop would between frames (audio and video callbacks).
void AdvanceVirtualClock(int ms);
void PumpMedia();

// What the host saw, for tests.
struct Stats {
    int swaps = 0;
    int eglTerminates = 0;
    int keepScreenOnCalls = 0;
    bool keepScreenOn = false;
    bool dimming = false;
    // The steps of durable writes, in order, with platform paths: "flush /Home/kvbsav.tmp",
    // "move /Home/kvbsav.tmp /Home/kvbsav", "flush-folder /Home/kvbsav".
    std::vector<std::string> durableSteps;
    // The platform paths opened for reading, in order, whether or not they exist (the first 4096).
    std::vector<std::string> reads;
    // The log lines, as the log file has them (the first 4096).
    std::vector<std::string> log;
    // Bytes handed to File::Write since the start (or the last reset of the stats).
    long long bytesWritten = 0;
};
Stats& GetStats();
// For tests, benchmarks and fuzz targets that draw without running the game: an OpenGL ES 1 context
// made current on the device surface through the sgl calls, as the shell makes it (16-bit colour,
// depth). Kept while it stays current, made again after a game run has ended EGL; false when there
// is none.
bool MakeDrawingSurface();

// Timers constructed and not yet destroyed; whether an EGL display is initialised.
int LiveTimers();
bool EglDisplayHeld();

}  // namespace host
