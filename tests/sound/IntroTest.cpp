// The intro clip in the whole game: shown over the logo state's surface, paused in the background,
// resumed in the foreground, and over before the splash.
#include <gtest/gtest.h>
#include "HeadlessGame.h"
#include "Zimal/BVideoPlayer.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"

namespace {

TEST(Intro, PlaysOverTheLogoPausesInTheBackgroundAndEnds) {
    kvtest::RunOptions o;
    o.frames = 260;
    o.locale = "en";
    bool sawVideo = false, pausedInBackground = false;
    int splashAt = 0;
    long positionAtBackground = -1;
    o.onFrame = [&](int frame) {
        BVideoPlayer* v = BVideoPlayer::GetActive();
        if (v && v->m_pPlayer && v->m_pPlayer->GetState() == Osp::Media::PLAYER_STATE_PLAYING && !sawVideo &&
            v->m_pPlayer->GetPosition() > 500) {
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(host::ReadFrame(rgba));
            // The pitch of the clip fills the view; the ball sits in the middle.
            kvtest::Rgb grass = kvtest::PixelAt(rgba, 20, 20);
            EXPECT_GT(grass.g, 80);
            EXPECT_LT(grass.r, 60);
            sawVideo = true;
            host::InjectBackground();
            pausedInBackground = v->m_pPlayer->GetState() == Osp::Media::PLAYER_STATE_PAUSED;
            positionAtBackground = v->m_pPlayer->GetPosition();
            host::InjectForeground();
            EXPECT_EQ(v->m_pPlayer->GetState(), Osp::Media::PLAYER_STATE_PLAYING);
            EXPECT_EQ(v->m_pPlayer->GetPosition(), positionAtBackground);
        }
        if (!splashAt && g_pGameApp && g_pGameApp->GetCurrenGameState() == CGameState::GS_SPLASH) {
            splashAt = frame;
            EXPECT_EQ(BVideoPlayer::GetActive(), nullptr);
            Osp::App::AppFrame appFrame;
            EXPECT_EQ(appFrame.GetFrame()->GetCurrentForm(), nullptr);
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(sawVideo);
    EXPECT_TRUE(pausedInBackground);
    EXPECT_GT(splashAt, 0);
}

}  // namespace
