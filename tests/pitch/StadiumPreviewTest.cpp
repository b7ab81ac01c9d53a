// The stadium preview state draws stadium 1 and its pitch from above the near side.
#include <gtest/gtest.h>
#include <vector>
#include "HeadlessGame.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "host/Host.h"

extern CGame* g_pGameApp;

TEST(StadiumPreview, DrawsTheStadiumAndItsPitch) {
    std::vector<uint8_t> frame;
    kvtest::RunOptions o;
    o.frames = 14;
    // The switch waits for frame 3, which leaves the rest of the 14 frames for the stadium to be
    // drawn.
    o.onFrame = [&](int f) {
        if (f == 3) g_pGameApp->SetGameState(CGameState::GS_STADIUM);
    };
    o.onEnd = [&] {
        EXPECT_EQ(g_pGameApp->GetCurrenGameState(), CGameState::GS_STADIUM);
        // Copied into a vector that outlives the run, since the pixels are examined after RunGame
        // returns.
        host::ReadFrame(frame);
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    ASSERT_FALSE(frame.empty());
    ASSERT_TRUE(host::WritePng(kvtest::OutDir() + "/stadium_preview.png", frame, host::kViewWidth, host::kViewHeight));
    int grass = 0, blue = 0;
    for (int y = 0; y < host::kViewHeight; ++y)
        for (int x = 0; x < host::kViewWidth; ++x) {
            const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
            // Green must lead both red and blue by more than 30: (60, 100, 60) adds 1, a grey or
            // white pixel 0.
            grass += p.g > p.r + 30 && p.g > p.b + 30;
            blue += p.b > 240 && p.r < 10 && p.g < 10;
        }
    EXPECT_GT(grass, 40000) << "the pitch";
    // Fails once nearly pure blue fills half the view.
    EXPECT_LT(blue, host::kViewWidth * host::kViewHeight / 2) << "more than the backdrop";
}
