/*
 * Keeps the one configuration and the one set of statistics the host uses, and fills a
 * configuration from the command line. ResetConfig puts both back to their defaults and derives
 * the user data folder from the environment; it has to come before ParseArgs on the same object,
 * or it would wipe what the options set. ParseArgs hands a script file to LoadScript, which checks
 * and reads it and lets ParseScript turn the text into events. The last two functions convert
 * points between landscape view, device and game screen.
 */
#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "HostInternal.h"

namespace host {

static Config s_config;
static Stats s_stats;

Config& GetConfig() { return s_config; }
Stats& GetStats() { return s_stats; }

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/kavrin; without it
// HOME=/home/u gives /home/u/.local/share/kavrin, and with neither the folder lies under the
// current one.
static std::string DefaultHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/kavrin";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kavrin";
}

// Assigns into the existing objects, so references handed out by GetConfig and GetStats stay valid
// and see the new values. The home folder has to be set after the assignment, which would
// otherwise overwrite it.
void ResetConfig() {
    s_config = Config();
    s_config.homeDir = DefaultHome();
    s_stats = Stats();
}

std::string LogPath() { return s_config.homeDir + "/kavrin.log"; }

const char* Usage() {
    return "usage: kavrin [options]\n"
           "  --headless             run without a window (chosen anyway when there is no display)\n"
           "  --frames N             stop after N frames\n"
           "  --screenshot FILE      write the last frame to FILE (PNG, 800 x 480)\n"
           "  --screenshot-every K DIR  write every K-th frame to DIR/frame_NNNNN.png\n"
           "  --script FILE          scripted input, one event a line: FRAME EVENT ARGS\n"
           "                         down|move|up X Y [ID], key CODE, tilt X Y Z, shake, stick KEYS,\n"
           "                         background, foreground, screenshot FILE, quit; '#' starts a comment;\n"
           "                         \"%l\" in a screenshot's FILE stands for the language (en, de, ...)\n"
           "  --res DIR              content folder seen as /Res/ (default: the built sample content)\n"
           "  --home DIR             user data folder seen as /Home/ (default: $XDG_DATA_HOME/kavrin)\n"
           "  --locale CODE          system language, such as en, fr, de, it, es, ja\n"
           "  --silent               start in the phone's silent mode\n"
           "  --audio-out FILE       also write the mixed sound output to a WAV file\n"
           "  --verbose              every log line on standard error (the log file in the user data folder\n"
           "                         has them all; without it only warnings and errors are shown)\n"
           "  --offline              a phone without network: the online services get no connection\n"
           "  --menu N               open menu N after the splash (0 to 128; one not built yet says so)\n"
           "  --show-touch           draw the touch regions of the screen shown, with action and parameter\n"
           "  --mp-host              host a match between two devices and wait for the other one to join\n"
           "  --mp-join ADDRESS      join the match hosted at that IPv4 address (127.0.0.1: this machine)\n"
           "  --mp-port N            the port of --mp-host and --mp-join (default 7890)\n"
           "  --computer-match       a friendly kicks off with the computer playing both sides (to watch)\n"
           "  --help                 this text\n"
           "Window keys: mouse = touch; + / PageUp = side key up, - / PageDown = side key down;\n"
           "arrow keys tilt the phone, Space shakes it (a user's throw-in); W A S D push a second finger on the left "
           "half of the screen\n"
           "(the match's stick), Shift pushes it further; Escape asks whether to quit (in a match it pauses);\n"
           "closing the window quits.\n";
}

// Succeeds if strtol consumed the whole string: "12" passes, "12x" stops at x and fails. An empty
// string needs its own test, as there the end pointer also stands on the terminator. A minus sign
// is accepted, so callers check the range themselves; v is left alone on failure.
static bool ToInt(const std::string& s, int& v) {
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    v = static_cast<int>(n);
    return true;
}

// Four numbers of 0 to 255 with dots between: the only form a join goes to.
static bool ValidAddress(const std::string& s) {
    // value is -1 while the current part has no digit yet, which is how "1..2" and a leading dot
    // are caught.
    int parts = 0, value = -1;
    for (char c : s) {
        if (c == '.') {
            if (value < 0 || ++parts > 3) return false;
            value = -1;
        } else if (c >= '0' && c <= '9') {
            // The first digit replaces the -1, later ones shift it: 127 grows as 1, 12, 127.
            // Testing after each digit keeps the number at 2559 or less.
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    // The last part has no dot behind it, so it is checked here: "1.2.3." has three dots but ends
    // with value -1 and fails.
    return parts == 3 && value >= 0;
}

// Stops at the first bad option, with the earlier ones already written to cfg. error must be empty
// on entry, because several branches keep a message that is already there. --help merely sets
// wantHelp, so a later bad option still fails the call.
bool ParseArgs(int argc, char** argv, Config& cfg, std::string& error, bool& wantHelp) {
    wantHelp = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) {
                error = a + " needs " + std::to_string(n) + " value" + (n > 1 ? "s" : "");
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            wantHelp = true;
        } else if (a == "--headless") {
            cfg.headless = cfg.headlessForced = true;
        } else if (a == "--frames") {
            // need must come first, since it guards the read of argv[++i]. Its own message is
            // kept; the general one covers a value that was there but did not fit.
            if (!need(1) || !ToInt(argv[++i], cfg.frames) || cfg.frames < 0) {
                if (error.empty()) error = "--frames needs a count";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!need(1)) return false;
            cfg.screenshotLast = argv[++i];
        } else if (a == "--screenshot-every") {
            if (!need(2) || !ToInt(argv[i + 1], cfg.screenshotEvery) || cfg.screenshotEvery <= 0) {
                if (error.empty()) error = "--screenshot-every needs a positive count and a folder";
                return false;
            }
            cfg.screenshotDir = argv[i + 2];
            i += 2;
        } else if (a == "--script") {
            if (!need(1)) return false;
            // LoadScript fills error itself and appends to cfg.script, so the events of two
            // --script options follow one another in command line order.
            if (!LoadScript(argv[++i], cfg.script, error)) return false;
        } else if (a == "--res") {
            if (!need(1)) return false;
            cfg.resDir = argv[++i];
        } else if (a == "--home") {
            if (!need(1)) return false;
            cfg.homeDir = argv[++i];
        } else if (a == "--locale") {
            if (!need(1)) return false;
            cfg.locale = argv[++i];
        } else if (a == "--silent") {
            cfg.silent = true;
        } else if (a == "--verbose") {
            cfg.verbose = true;
        } else if (a == "--offline") {
            cfg.offline = true;
        } else if (a == "--audio-out") {
            if (!need(1)) return false;
            cfg.audioOut = argv[++i];
        } else if (a == "--menu") {
            if (!need(1) || !ToInt(argv[++i], cfg.startMenu) || cfg.startMenu < 0 || cfg.startMenu > 128) {
                if (error.empty()) error = "--menu needs a menu number from 0 to 128";
                return false;
            }
        } else if (a == "--show-touch") {
            cfg.showTouch = true;
        } else if (a == "--mp-host") {
            cfg.mpHost = true;
        } else if (a == "--mp-join") {
            if (!need(1) || !ValidAddress(argv[i + 1])) {
                if (error.empty()) error = "--mp-join needs an IPv4 address such as 127.0.0.1";
                return false;
            }
            cfg.mpJoin = argv[++i];
        } else if (a == "--mp-port") {
            if (!need(1) || !ToInt(argv[++i], cfg.mpPort) || cfg.mpPort < 1 || cfg.mpPort > 65535) {
                if (error.empty()) error = "--mp-port needs a port from 1 to 65535";
                return false;
            }
        } else if (a == "--computer-match") {
            cfg.computerMatch = true;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Checked after the loop, so the clash is found whichever of the two options came first.
    if (cfg.mpHost && !cfg.mpJoin.empty()) {
        error = "--mp-host and --mp-join: one device either hosts or joins";
        return false;
    }
    return true;
}

// Appends one event per line that is not blank or a comment, in text order without sorting by
// frame. At the first bad line it stops with a message, and the events of earlier lines stay in
// out.
bool ParseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string frameText, kind;
        if (!(ls >> frameText)) continue;
        ScriptEvent e;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (!ToInt(frameText, e.frame) || e.frame < 0) return bad("frame number expected");
        if (!(ls >> kind)) return bad("event expected");
        if (kind == "down" || kind == "move" || kind == "up") {
            e.kind = kind == "down" ? ScriptEvent::Down : kind == "move" ? ScriptEvent::Move : ScriptEvent::Up;
            if (!(ls >> e.x >> e.y)) return bad(kind + " needs X Y");
            if (!(ls >> e.id)) e.id = 0;
        } else if (kind == "key") {
            e.kind = ScriptEvent::Key;
            if (!(ls >> e.x)) return bad("key needs a code");
        } else if (kind == "stick") {
            e.kind = ScriptEvent::Stick;
            std::string keys, part;
            if (!(ls >> keys)) return bad("stick needs up, down, left, right, far joined by + or none");
            std::istringstream parts(keys);
            // Splits at the plus signs and joins the bits: "up+far" sets STICK_UP and STICK_FAR.
            // "none" adds no bit, and an unknown or empty name, as in "up++left", fails the line.
            while (std::getline(parts, part, '+')) {
                const int bit = part == "up"      ? STICK_UP
                                : part == "left"  ? STICK_LEFT
                                : part == "down"  ? STICK_DOWN
                                : part == "right" ? STICK_RIGHT
                                : part == "far"   ? STICK_FAR
                                : part == "none"  ? 0
                                                  : -1;
                if (bit < 0) return bad("stick needs up, down, left, right, far joined by + or none");
                e.x |= bit;
            }
        } else if (kind == "tilt") {
            e.kind = ScriptEvent::Tilt;
            if (!(ls >> e.tx >> e.ty >> e.tz)) return bad("tilt needs X Y Z");
        } else if (kind == "shake") {
            e.kind = ScriptEvent::Shake;
        } else if (kind == "background") {
            e.kind = ScriptEvent::Background;
        } else if (kind == "foreground") {
            e.kind = ScriptEvent::Foreground;
        } else if (kind == "screenshot") {
            e.kind = ScriptEvent::Screenshot;
            if (!(ls >> e.file)) return bad("screenshot needs a file");
        } else if (kind == "quit") {
            e.kind = ScriptEvent::Quit;
        } else {
            return bad("unknown event " + kind);
        }
        std::string extra;
        if (ls >> extra) return bad("unexpected " + extra);
        out.push_back(e);
    }
    return true;
}

bool LoadScript(const std::string& file, std::vector<ScriptEvent>& out, std::string& error) {
    // A regular file of at most a mebibyte: a FIFO or /dev/zero would never end.
    const long long kMax = 1 << 20;
    struct stat st;
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMax) {
        error = "script " + file + " is not a regular file of at most " + std::to_string(kMax) + " bytes";
        return false;
    }
    std::ifstream f(file);
    if (!f) {
        error = "cannot read script " + file;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseScript(ss.str(), out, error);
}

// Points outside the view are moved to its nearest edge first. The view's top left corner (0, 0)
// becomes (kDeviceWidth - 1, 0), the device's top right; going down the view lowers dx, going
// right raises dy.
void ViewToDevice(int vx, int vy, int& dx, int& dy) {
    // The view is the device turned a quarter: view x runs down the device, view y right to left.
    if (vx < 0) vx = 0;
    if (vx >= kViewWidth) vx = kViewWidth - 1;
    if (vy < 0) vy = 0;
    if (vy >= kViewHeight) vy = kViewHeight - 1;
    dx = kDeviceWidth - 1 - vy;
    dy = vx;
}

void ScreenToView(int x, int y, int& vx, int& vy) {
    // The inverse of ViewToDevice followed by the shell's scaling to the 320 x 480 portrait screen and
    // the game's turn of it to landscape (x = portrait y, y = 320 - portrait x).
    if (x < 0) x = 0;
    if (x > 479) x = 479;
    if (y < 1) y = 1;
    if (y > 319) y = 319;
    // Scales by 5/3, rounding up through the + 2, so that scaling back by 3/5 and rounding down
    // returns the same x: 1 gives 7 / 3 = 2, and 2 * 3 / 5 = 1. The last column 479 gives 799.
    vx = (x * 5 + 2) / 3;
    // 320 - y recovers the portrait x, which is scaled by 3/2, rounded up, and counted back from
    // the device's last column. y = 319 gives kDeviceWidth - 3 and y = 1 gives kDeviceWidth - 480;
    // y = 0 would land one lower, which the clamp above prevents.
    vy = kDeviceWidth - 1 - ((320 - y) * 3 + 1) / 2;
}

}  // namespace host
