// The application shell under the headless host: start-up, touches, side keys, life cycle, the end.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "osp/Log.h"
#include "system/SoundManager.h"

namespace {

using kvtest::RunGame;
using kvtest::RunOptions;

// The expected points follow from integer scaling of a 480 x 800 device to 320 x 480: 479 * 320 /
// 480 gives 319, 799 * 480 / 800 gives 479, and 1 gives 0 on both axes. Each case has its own run,
// so no touch state carries over.
TEST(ShellTouch, DevicePointsMapToTheLogicalScreen) {
    struct Case {
        int deviceX, deviceY;
        int mouseX, mouseY;  // the logical portrait point
    };
    // clang-format off
    const Case cases[] = {
        {479, 799, 319, 479},
        {0, 0, 0, 0},
        {240, 400, 160, 240},
        {1, 1, 0, 0},  // integer division, never rounded up
    };
    // clang-format on
    // The touch screen then keeps the point turned to the landscape screen for the menus.
    for (const Case& c : cases) {
        RunOptions o;
        o.frames = 2;
        o.onFrame = [&](int frame) {
            if (frame != 2) return;
            // The view point that stands for this device point (the view is the device turned).
            int vx = c.deviceY, vy = host::kDeviceWidth - 1 - c.deviceX;
            // Device (479, 799) becomes view (799, 0) when the device is 480 wide. The touch goes
            // in as a view point, so the test covers the turn back to device axes as well as the
            // scaling.
            host::InjectTouch(host::TOUCH_PRESSED, vx, vy, 0);
            // The landscape x is the portrait y, and the landscape y counts down from 320:
            // portrait (319, 479) is kept as (479, 1), and portrait (0, 0) as (0, 320).
            EXPECT_EQ(g_mouseX, c.mouseY) << c.deviceX << "," << c.deviceY;
            EXPECT_EQ(g_mouseY, 320 - c.mouseX) << c.deviceX << "," << c.deviceY;
            // The press gets its release at the same point, after the checks have read what the
            // press alone left behind.
            host::InjectTouch(host::TOUCH_RELEASED, vx, vy, 0);
        };
        ASSERT_EQ(RunGame(o), 0);
    }
}

// Key 1 raises and key 2 lowers by 33, held between 0 and 99: 66 goes to 99 and stays there, 33
// goes to 0 and stays there.
TEST(ShellSideKeys, VolumesStepBy33WithinTheirRange) {
    struct Case {
        int key;
        int before;
        int after;
    };
    const Case cases[] = {
        {1, 99, 99}, {1, 66, 99}, {1, 0, 33}, {2, 0, 0}, {2, 33, 0}, {2, 66, 33},
    };
    for (const Case& c : cases) {
        RunOptions o;
        o.frames = 2;
        o.onFrame = [&](int frame) {
            if (frame != 2) return;
            CSoundManager* sm = g_pGameApp->GetSoundManager();
            // The three volumes start from the same value because one key press is expected to
            // move them together.
            sm->SetMusicVolume(c.before, -1);
            sm->SetSfxVolume(c.before);
            sm->SetVoiceVolume(c.before);
            host::InjectKey(c.key);
            EXPECT_EQ(sm->GetMusicVolume(), c.after) << "key " << c.key << " from " << c.before;
            EXPECT_EQ(sm->GetSfxVolume(), c.after);
            EXPECT_EQ(sm->GetVoiceVolume(), c.after);
            // The key must also reach the shell's globals: soundMusic holds the new level, and the
            // change flag is set even when the volume was already at its limit.
            EXPECT_EQ(soundMusic, c.after);
            EXPECT_TRUE(changeSoundVolume);
        };
        ASSERT_EQ(RunGame(o), 0);
    }
}

// The reported volumes are the settings, so they read 66 on frame 1 in silent mode too. After the
// return to the foreground they are 66 again, or one step away if a side key was pressed: 66 + 33
// = 99, 66 - 33 = 33.
TEST(ShellLifeCycle, SilentModeOnlySilencesUntilTheFirstForeground) {
    struct Case {
        bool silent;
        int sideKey;  // 0: none pressed before going to the background
        int expected;
    };
    // The default settings give level 2 (66) for every volume.
    const Case cases[] = {{true, 0, 66}, {false, 0, 66}, {true, 1, 99}, {false, 2, 33}};
    for (const Case& c : cases) {
        RunOptions o;
        o.frames = 6;
        o.silent = c.silent;
        o.onFrame = [&](int frame) {
            CSoundManager* sm = g_pGameApp->GetSoundManager();
            if (frame == 1) {
                EXPECT_EQ(sm->GetMusicVolume(), 66);
            }
            // The key, the background, the foreground and the check come on successive frames, so
            // the application runs between one event and the next.
            if (frame == 2 && c.sideKey) host::InjectKey(c.sideKey);
            if (frame == 3) host::InjectBackground();
            if (frame == 4) host::InjectForeground();
            if (frame == 5) {
                EXPECT_EQ(sm->GetMusicVolume(), c.expected) << "silent " << c.silent << " key " << c.sideKey;
                EXPECT_EQ(sm->GetSfxVolume(), c.expected);
                EXPECT_EQ(sm->GetVoiceVolume(), c.expected);
                // A side key sets this flag, so the cases with a key also prove that it has been
                // cleared by now.
                EXPECT_FALSE(changeSoundVolume);
            }
        };
        ASSERT_EQ(RunGame(o), 0);
    }
}

TEST(ShellLifeCycle, BackgroundStopsTheFrameLoopUntilForeground) {
    int counterAtBackground = -1, counterAtForeground = -1;
    RunOptions o;
    o.frames = 12;
    o.onFrame = [&](int frame) {
        CGameState* s = g_pGameApp->GetCurrenState();
        if (frame == 4) {
            host::InjectBackground();
            // Read after the background event and compared with the value just before the
            // foreground event, so an update on any frame in between shows as a difference.
            counterAtBackground = s->m_nFrameCounter;
            // In the background the screen may dim.
            EXPECT_TRUE(host::GetStats().keepScreenOn);
            EXPECT_TRUE(host::GetStats().dimming);
        }
        if (frame == 8) {
            counterAtForeground = s->m_nFrameCounter;
            host::InjectForeground();
        }
    };
    ASSERT_EQ(RunGame(o), 0);
    EXPECT_EQ(counterAtBackground, counterAtForeground);
}

// The confirmation sound (about a quarter of a second) plays to its end: until then every frame still
// swaps its buffers but nothing is updated; the frame that finds it ended terminates.
TEST(ShellEnd, AfterTheQuitConfirmationFramesSwapWithoutUpdatesUntilTheSoundEnds) {
    // The engine's voice number for sound 784 is 4 above the sound's own number; the assertion at
    // the quit frame confirms that this voice is the one playing.
    const int kQuitVoice = 4 + 784;
    int quitFrame = 5, counterAtQuit = -1, swapsAtQuit = 0, lastFrame = 0;
    // Entry i of these three lists belongs to frame quitFrame + 1 + i.
    std::vector<bool> playing;  // before each frame after the quit
    std::vector<int> swaps, counters;
    bool endedAtTheEnd = false;
    RunOptions o;
    o.frames = 100;
    o.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        CGameState* s = g->GetCurrenState();
        if (frame == quitFrame) {
            g->GetSoundManager()->PlaySFX(784, 0, 0, 1);
            ASSERT_TRUE(g->GetSoundManager()->GetEngine()->isPlaying(kQuitVoice));
            exitGame = true;
            counterAtQuit = s->m_nFrameCounter;
            // Taken before the quit frame itself swaps, so the count seen before the next frame is
            // already one higher.
            swapsAtQuit = host::GetStats().swaps;
        } else if (frame > quitFrame) {
            playing.push_back(g->GetSoundManager()->GetEngine()->isPlaying(kQuitVoice));
            swaps.push_back(host::GetStats().swaps);
            counters.push_back(s->m_nFrameCounter);
        }
        lastFrame = frame;
    };
    // The sound ends after the last frame callback has looked at it, so its state is read once
    // more while the game still exists.
    o.onEnd = [&] { endedAtTheEnd = !g_pGameApp->GetSoundManager()->GetEngine()->isPlaying(kQuitVoice); };
    ASSERT_EQ(RunGame(o), 0);
    EXPECT_TRUE(endedAtTheEnd);
    // 100 is the run's frame limit; reaching it would mean that the host, not the quit, stopped
    // the run.
    EXPECT_LT(lastFrame, 100) << "the application ended by itself";
    ASSERT_GE(playing.size(), 5u) << "the sound lasts several frames";
    // The last entry is left out because the sound may already have ended before the frame that
    // terminates.
    for (size_t i = 0; i + 1 < playing.size(); ++i) EXPECT_TRUE(playing[i]) << "frame " << quitFrame + 1 + int(i);
    for (size_t i = 0; i < swaps.size(); ++i) {
        EXPECT_EQ(swaps[i], swapsAtQuit + 1 + int(i)) << "every frame after the quit swaps";
        EXPECT_EQ(counters[i], counterAtQuit) << "and updates nothing";
    }
    // With n recorded frames the last one started at swapsAtQuit + n, so this total shows that the
    // terminating frame swapped once too.
    EXPECT_EQ(host::GetStats().swaps, swapsAtQuit + 1 + int(swaps.size()));
}

// One EGL call fails per case, in the order of start-up, so later cases have more to release. The
// log must hold the line of the failing step and the general one from InitEGL.
TEST(ShellStartUp, AFailingEglStepRefusesStartUpAndReleasesEverything) {
    struct Case {
        const char* call;
        const char* line;
    };
    const Case cases[] = {
        {"sglGetDisplay", "[Kavrin] eglGetDisplay() is failed. [0x3003]"},
        {"sglInitialize", "[Kavrin] eglInitialize() is failed. [0x3003]"},
        {"sglChooseConfig", "[Kavrin] eglChooseConfig() is failed. [0x3003]"},
        {"sglCreateWindowSurface", "[Kavrin] eglCreateWindowSurface() has been failed. EGL_NO_SURFACE [0x3003]"},
        {"sglCreateContext", "[Kavrin] eglCreateContext() has been failed. [0x3003]"},
        {"sglMakeCurrent", "[Kavrin] eglMakeCurrent() has been failed. [0x3003]"},
    };
    for (const Case& c : cases) {
        // The cases share one process, so globals and configuration are reset before the new
        // values are filled in.
        kvtest::ResetShellGlobals();
        host::ResetConfig();
        host::Config& cfg = host::GetConfig();
        cfg.headless = true;
        cfg.frames = 5;
        cfg.homeDir = kvtest::FreshHome();
        cfg.resDir = KAVRIN_TEST_RES_DIR;
        cfg.failSgl = c.call;
        bool ranFrame = false;
        cfg.onFrame = [&](int) { ranFrame = true; };
        // OspMain takes writable strings, hence the array, and the list ends with a null pointer
        // as for a standard main.
        char name[] = "kavrin";
        char* argv[] = {name, nullptr};
        int rc = OspMain(1, argv);
        std::string log = kvtest::LoggedText();
        EXPECT_NE(rc, 0) << c.call;
        EXPECT_NE(log.find(c.line), std::string::npos) << c.call << " logged:\n" << log;
        EXPECT_NE(log.find("[Kavrin] Kavrin::InitEGL() has failed."), std::string::npos) << c.call;
        EXPECT_FALSE(ranFrame) << c.call;
        EXPECT_EQ(g_pGameApp, nullptr) << "the game is not created after a refused start-up";
        EXPECT_EQ(host::LiveTimers(), 0) << c.call;
        EXPECT_FALSE(host::EglDisplayHeld()) << c.call;
    }
}

// A file that cannot be opened gives an empty text, which makes the caller's first search fail
// with its own message.
std::string ReadText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// The start-up lines go to the log file in the user's folder, in order; standard error shows them only
// with --verbose, and a warning always.
TEST(ShellStartUp, LogsItsLinesInOrderIntoTheLogFile) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        RunOptions o;
        o.frames = 1;
        // A new home for each pass keeps the quiet run's lines out of the log that the verbose run
        // is checked against.
        o.home = kvtest::FreshHome();
        o.verbose = verbose;
        // Logged from a frame, so it must follow the start-up lines in the file.
        o.onFrame = [](int) { AppLogException("a warning of the test"); };
        testing::internal::CaptureStderr();
        ASSERT_EQ(RunGame(o), 0);
        const std::string console = testing::internal::GetCapturedStderr();
        const std::string log = ReadText(o.home + "/kavrin.log");
        const char* lines[] = {
            "AvailableMemory_1 : [",
            "AllocatedMemory_1 : [",
            "MaxAllocatableMemory_1 : [",
            "[Kavrin] Application begin to initialize!!!",
            "[Kavrin] Application got pFrame!!!",
            "[Kavrin] Application got pAppFrame!!!",
            "[Kavrin] Application begin g_pGameApp!!!",
            "[Kavrin] Application begin g_pGlobal!!!",
            "[Kavrin] Application begin initialize!!!",
            "Application initialized successfully!!!",
            "a warning of the test",
        };
        // The search resumes at the previous match, so a line that stands only before it counts as
        // missing. Other lines may come in between.
        size_t at = 0;
        for (const char* l : lines) {
            size_t found = log.find(l, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << l << "\n" << log;
            at = found;
        }
        EXPECT_NE(console.find("[EXCEPTION] "), std::string::npos) << console;
        EXPECT_NE(console.find("a warning of the test"), std::string::npos) << console;
        // Compared with the flag itself, so the line must be present when verbose and absent when
        // quiet.
        EXPECT_EQ(console.find("Application initialized successfully!!!") != std::string::npos, verbose) << console;
    }
}

}  // namespace
