// The host's touches and acceleration sensor reach the touch pad through the shell.
#include <gtest/gtest.h>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "system/TouchScreen.h"
#include "system/Touchpad.h"

TEST(HostInput, TouchesReachTheTouchScreenAndTheMenusTouchpad) {
    kvtest::RunOptions o;
    o.frames = 6;
    o.locale = "en";
    bool checked = false;
    o.onFrame = [&](int frame) {
        CTouchScreen* ts = g_pGameApp->GetTouchScreen();
        if (frame == 2) {
            // Landscape screen (400, 270), button B: view (400 * 800 / 480, 270 * 3 / 2).
            host::InjectTouch(host::TOUCH_PRESSED, 667, 405, 0);
            EXPECT_TRUE(g_bMousePressed);
            EXPECT_NEAR(g_mouseX, 400, 1);
            EXPECT_NEAR(g_mouseY, 270, 1);
            EXPECT_TRUE(ts->IsButtonEnable(CTouchScreen::TOUCH_B));
            EXPECT_EQ(ts->m_Status[CTouchScreen::TOUCH_B].nId, 1);
        } else if (frame == 3) {
            // The menus' touchpad took the press in the frame that ran.
            EXPECT_TRUE(g_pGameApp->GetTouchpad()->IsClicked());
            EXPECT_NEAR(g_pGameApp->GetTouchpad()->m_nX, 400, 1);
            host::InjectTouch(host::TOUCH_RELEASED, 667, 405, 0);
            EXPECT_FALSE(g_bMousePressed);
            EXPECT_FALSE(ts->IsButtonEnable(CTouchScreen::TOUCH_B));
        } else if (frame == 4) {
            EXPECT_TRUE(g_pGameApp->GetTouchpad()->IsUp());
            checked = true;
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(checked);
}

TEST(HostInput, TheSensorsChangeReachesTheTouchScreen) {
    kvtest::RunOptions o;
    o.frames = 40;
    o.locale = "en";
    int maxX = 0, minY = 0;
    o.onFrame = [&](int frame) {
        if (frame == 3) host::InjectTilt(0.5f, 0.25f, 0.0f);
        CTouchScreen* ts = g_pGameApp->GetTouchScreen();
        if (ts->m_nAcc[0] > maxX) maxX = ts->m_nAcc[0];
        if (ts->m_nAcc[1] < minY) minY = ts->m_nAcc[1];
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // The shell hands over the change between two samples, y turned: 0.5 and -0.25 in hundredths.
    EXPECT_EQ(maxX, 50);
    EXPECT_EQ(minY, -25);
}
