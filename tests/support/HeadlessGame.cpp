/*
 * Runs the game inside the test process through OspMain and gives tests fresh folders and ways to
 * examine logs and pixels. RunGame first resets the shell's globals and the host's configuration,
 * then fills the configuration from its options, so that settings of an earlier run do not carry
 * over.
 */
#include "HeadlessGame.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include "bada/Kavrin.h"
#include "system/TouchScreen.h"

namespace kvtest {

std::string OutDir() {
    std::string dir = KAVRIN_TEST_OUT_DIR;
    ::mkdir(dir.c_str(), 0755);
    return dir;
}

// The folder is named after the running test and emptied first, so a second call with the same
// group and suffix in one test deletes what the first call left there. Outside a test the name is
// "run".
static std::string FreshTestDir(const std::string& group, const std::string& suffix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
    // Names of parameterized tests contain slashes, which would otherwise be taken as subfolders.
    for (char& c : name)
        if (c == '/') c = '_';
    std::string parent = OutDir() + "/" + group;
    ::mkdir(parent.c_str(), 0755);
    std::string dir = parent + "/" + name + suffix;
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clear " << dir;
    ::mkdir(dir.c_str(), 0755);
    return dir;
}

std::string FreshHome() { return FreshTestDir("homes", ""); }

std::string FreshDir(const std::string& purpose) { return FreshTestDir("dirs", "." + purpose); }

void ResetShellGlobals() {
    g_pGameApp = nullptr;
    g_pGlobal = nullptr;
    __pAccelPlayer = nullptr;
    languageDetect = -1;
    isSilentMode = false;
    exitGame = false;
    changeSoundVolume = false;
    soundMusic = soundSfx = soundVoice = 0;
    for (int i = 0; i < 3; ++i) accBase[i] = accD[i] = 0;
    g_mouseX = g_mouseY = 0;
    g_bMousePressed = false;
    g_customControls.clear();
}

int RunGame(const RunOptions& o) {
    ResetShellGlobals();
    host::ResetConfig();
    host::Config& cfg = host::GetConfig();
    cfg.headless = cfg.headlessForced = true;
    cfg.frames = o.frames;
    cfg.locale = o.locale;
    cfg.silent = o.silent;
    cfg.verbose = o.verbose;
    cfg.homeDir = o.home.empty() ? FreshHome() : o.home;
    cfg.resDir = o.resDir.empty() ? std::string(KAVRIN_TEST_RES_DIR) : o.resDir;
    cfg.script = o.script;
    cfg.audioOut = o.audioOut;
    cfg.virtualWorkMs = o.frameWorkMs;
    cfg.onFrame = o.onFrame;
    cfg.onEnd = o.onEnd;
    std::vector<std::string> args = {"kavrin"};
    args.insert(args.end(), o.gameArgs.begin(), o.gameArgs.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here on. The
    // closing null is not counted in the argument count.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    return OspMain(static_cast<int>(args.size()), argv.data());
}

std::vector<ScriptShot> MoveScreenshots(std::vector<host::ScriptEvent>& script, const std::string& dir,
                                        int& lastFrame) {
    std::vector<ScriptShot> shots;
    for (host::ScriptEvent& e : script) {
        // lastFrame is only ever raised, so the caller's starting value acts as a minimum.
        lastFrame = std::max(lastFrame, e.frame);
        if (e.kind != host::ScriptEvent::Screenshot) continue;
        // Keeps the bare file name. Without a slash rfind gives npos, and npos + 1 is 0, so the
        // whole name is used.
        e.file = dir + "/" + e.file.substr(e.file.rfind('/') + 1);
        shots.push_back({e.frame, e.file});
    }
    return shots;
}

std::string LoggedText() {
    std::string text;
    for (const std::string& line : host::GetStats().log) text += line + "\n";
    return text;
}

bool DrawnEmpty(const std::vector<uint8_t>& rgba) {
    std::map<uint32_t, size_t> counts;
    size_t most = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        most = std::max(most, ++counts[uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]]);
    // Empty means that one colour, alpha ignored, covers at least nine tenths of the picture:
    // 345600 of the 384000 pixels in an 800 x 480 frame.
    return rgba.empty() || most * 10 >= rgba.size() / 4 * 9;
}

std::string ReadSourceFile(const std::string& path) {
    std::ifstream f(std::string(KAVRIN_TEST_SOURCE_DIR) + "/" + path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

Rgb PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
    // x must be below kViewWidth, or the index runs on into the next row.
    size_t i = (static_cast<size_t>(y) * host::kViewWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace kvtest
