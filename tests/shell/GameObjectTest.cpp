// The game object's frame time and frame loop, and what the first frames show.
#include <gtest/gtest.h>
#include <vector>
#include "HeadlessGame.h"
#include "Zimal/BadaSound.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "system/Font.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"

namespace {

TEST(GameFrameTime, FollowsTheMeasuredRate) {
    struct Case {
        int fps;
        int ms;
    };
    // Nominal 15: within 5 of it the step is 1000 / 15; further off, the average of both decides.
    const Case cases[] = {{0, 33},  {15, 66}, {20, 66}, {21, 55}, {25, 50},
                          {30, 45}, {14, 66}, {10, 66}, {9, 83},  {8, 90}};
    for (const Case& c : cases) {
        CGame game;
        game.m_nFps = c.fps;
        EXPECT_EQ(game.UpdateLastFrameTime(), c.ms) << "fps " << c.fps;
        EXPECT_EQ(game.GetTickTimeOffset(), c.ms);
    }
}

TEST(GameFrameLoop, FirstFramesStartTheLogoAndMeasureTheRate) {
    std::vector<int> steps;
    kvtest::RunOptions o;
    o.frames = 70;
    o.onFrame = [&](int frame) {
        if (frame == 1) {
            // Start-up requested the logo; it is created by the first frame.
            EXPECT_EQ(g_pGameApp->GetCurrenState(), nullptr);
            EXPECT_EQ(g_pGameApp->m_nRequestedState, CGameState::GS_QUILLMAR);
        }
        if (frame == 2) {
            EXPECT_EQ(g_pGameApp->GetCurrenGameState(), CGameState::GS_QUILLMAR);
        }
        steps.push_back(g_pGameApp->GetTickTimeOffset());
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // 33 ms until a whole second has been measured; the virtual clock runs frames of 33 ms (30 per
    // second), so afterwards 1000 / ((30 + 15) / 2) = 45 ms.
    EXPECT_EQ(steps[1], 33);
    EXPECT_EQ(steps.back(), 45);
}

TEST(GameFrameLoop, StateRequestTakesEffectNextFrameAndPaintsNothingBefore) {
    kvtest::RunOptions o;
    o.frames = 6;
    o.onFrame = [&](int frame) {
        if (frame == 3) {
            g_pGameApp->SetGameState(CGameState::GS_SPLASH);
            EXPECT_EQ(g_pGameApp->m_bPaintEnabled, 0);
            EXPECT_EQ(g_pGameApp->GetCurrenGameState(), CGameState::GS_QUILLMAR);
        }
        if (frame == 4) {
            EXPECT_EQ(g_pGameApp->GetCurrenGameState(), CGameState::GS_SPLASH);
            EXPECT_EQ(g_pGameApp->m_bPaintEnabled, 1);
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
}

TEST(GameFrameLoop, SurfaceShowsTheLogoStateOnWhite) {
    std::vector<uint8_t> frame;
    kvtest::RunOptions o;
    o.frames = 5;
    o.onFrame = [&](int f) {
        if (f == 5) {
            ASSERT_TRUE(host::ReadFrame(frame));
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    ASSERT_EQ(frame.size(), static_cast<size_t>(host::kViewWidth) * host::kViewHeight * 4);
    for (int y : {0, 240, 479})
        for (int x : {0, 400, 799}) {
            kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
            EXPECT_EQ(p.r, 255) << x << "," << y;
            EXPECT_EQ(p.g, 255);
            EXPECT_EQ(p.b, 255);
        }
    host::WritePng(kvtest::OutDir() + "/shell_logo_frame.png", frame, host::kViewWidth, host::kViewHeight);
}

TEST(GameFrameLoop, ARequestedMatchSavesAndZeroesTheVolumes) {
    kvtest::RunOptions o;
    o.frames = 4;
    o.onFrame = [&](int frame) {
        if (frame < 2) return;
        CSoundManager* sm = g_pGameApp->GetSoundManager();
        if (frame == 2) {
            g_pGameApp->SetGameState(CGameState::GS_MATCH);
            EXPECT_EQ(musicVol, 66);
            EXPECT_EQ(sfxVol, 66);
        }
        // Zeroed at the request and still while the match loads.
        EXPECT_EQ(sm->GetMusicVolume(), 0) << "frame " << frame;
        EXPECT_EQ(sm->GetSfxVolume(), 0) << "frame " << frame;
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
}

TEST(GameObject, SetupLandscapeStoresTheDisplayMode) {
    struct Case {
        int mode;
    } cases[] = {{0}, {1}, {-3}};
    for (const Case& c : cases) {
        kvtest::RunOptions o;
        o.frames = 3;
        o.onFrame = [&](int frame) {
            if (frame != 3) return;
            g_pGameApp->SetupLandscape(c.mode);
            EXPECT_EQ(g_pGameApp->GetCurrentDisplayMode(), c.mode);
            // The one layout there is: a mode the size table lacks keeps it.
            EXPECT_EQ(g_pGameApp->m_nScreenWidth, 480) << c.mode;
            EXPECT_EQ(g_pGameApp->m_nScreenHeight, 320) << c.mode;
            EXPECT_EQ(g_pGameApp->m_pActiveCamera, g_pGameApp->GetGLCamera());
        };
        ASSERT_EQ(kvtest::RunGame(o), 0);
    }
}

// At the end of a run the shell deletes the game and the global data; what they own goes with them,
// the singletons and statics they fill included.
TEST(GameObject, TheEndOfARunReleasesWhatTheGameOwns) {
    kvtest::RunOptions o;
    o.frames = 200;
    o.locale = "ja";  // the language menu loads the Japanese glyphs
    bool sawGame = false;
    o.onEnd = [&] {
        sawGame = g_pGameApp && g_pGlobal && CTournament::GetTournament() && g_pAudioOut &&
                  CFont::s_font_jp.IsLoaded(FONT_STYLE_SMALL) && *StringInGame::GetText(165) != 0;
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(sawGame);
    EXPECT_EQ(g_pGameApp, nullptr);
    EXPECT_EQ(g_pGlobal, nullptr);
    EXPECT_EQ(GetGlobal(), nullptr);
    EXPECT_EQ(CTournament::GetTournament(), nullptr);
    EXPECT_EQ(g_pAudioOut, nullptr) << "the sound engine closes the output with its buffers";
    EXPECT_FALSE(CFont::s_font_jp.IsLoaded(FONT_STYLE_SMALL));
    EXPECT_STREQ(StringInGame::GetText(165), "");
    EXPECT_EQ(host::LiveTimers(), 0);
    EXPECT_FALSE(host::EglDisplayHeld());
}

}  // namespace
