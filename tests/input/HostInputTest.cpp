// The host's touches and acceleration sensor reach the touch pad through the shell.
#include <gtest/gtest.h>
#include <string>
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

// A shake (Space in the window, `shake` in a script) is one jolted sample of the sensor, and the next
// is back at rest: the match's touch screen sees the change past its shake limit there and back.
TEST(HostInput, AShakeIsOneJoltedSensorSample) {
    kvtest::RunOptions o;
    o.frames = 40;
    std::string error;
    ASSERT_TRUE(host::ParseScript("3 tilt 0 0 1\n10 shake\n", o.script, error)) << error;
    ASSERT_EQ(o.script.size(), 2u);
    EXPECT_EQ(o.script[1].kind, host::ScriptEvent::Shake);
    std::string samples;  // z as the touch screen holds it, in hundredths, at each change
    int last = 0;
    o.onFrame = [&](int) {
        const int z = g_pGameApp->GetTouchScreen()->m_nAcc[2];
        if (z != last) samples += std::to_string(z) + " ";
        last = z;
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // The shell hands over the change between two samples: the tilt, then the jolt there and back.
    const std::string jolt = std::to_string(static_cast<int>(host::kShakeJolt * 100));
    EXPECT_EQ(samples, "100 0 " + jolt + " -" + jolt + " 0 ");
    EXPECT_GT(host::kShakeJolt * host::kShakeJolt * 10000, CTouchScreen::SHAKE_LIMIT) << "a jolt is a shake";
}

// W A S D stand in for a second finger on the stick: it goes down on the left half, is pushed by the
// held arrows (further with Shift) and lifts with the last of them, while the mouse presses a button.
// Touch points are the portrait screen's: the landscape view's up is +x, its right +y.
TEST(HostInput, TheStickKeysHoldASecondFingerBesideTheMouse) {
    kvtest::RunOptions o;
    o.frames = 7;
    o.locale = "en";
    int checked = 0;
    auto reach = [](const TouchStatusB& s) {
        const int dx = s.cur.x - s.start.x, dy = s.cur.y - s.start.y;
        return dx * dx + dy * dy;
    };
    o.onFrame = [&](int frame) {
        CTouchScreen* ts = g_pGameApp->GetTouchScreen();
        const TouchStatusB& stick = ts->m_Status[CTouchScreen::TOUCH_STICK];
        if (frame == 2) {
            host::InjectStickKeys(host::STICK_UP | host::STICK_RIGHT);
            host::InjectTouch(host::TOUCH_PRESSED, 667, 405, 0);  // the mouse on button B
            EXPECT_TRUE(ts->IsButtonEnable(CTouchScreen::TOUCH_STICK));
            EXPECT_TRUE(ts->IsButtonEnable(CTouchScreen::TOUCH_B));
            EXPECT_EQ(stick.nId, host::kStickFinger + 1);
            EXPECT_GT(stick.cur.x, stick.start.x);
            EXPECT_GT(stick.cur.y, stick.start.y);
            checked++;
        } else if (frame == 3) {
            const int nearReach = reach(stick);
            host::InjectStickKeys(host::STICK_UP | host::STICK_RIGHT | host::STICK_FAR);
            EXPECT_GT(reach(stick), nearReach);
            host::InjectStickKeys(host::STICK_LEFT);
            EXPECT_LT(stick.cur.y, stick.start.y);
            EXPECT_EQ(stick.cur.x, stick.start.x);
            checked++;
        } else if (frame == 4) {
            host::InjectStickKeys(0);
            EXPECT_FALSE(ts->IsButtonEnable(CTouchScreen::TOUCH_STICK));
            EXPECT_TRUE(ts->IsButtonEnable(CTouchScreen::TOUCH_B));
            host::InjectTouch(host::TOUCH_RELEASED, 667, 405, 0);
            checked++;
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_EQ(checked, 3);
}

TEST(HostInput, TheScriptsStickEvents) {
    std::vector<host::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(host::ParseScript("5 stick up+right+far\n6 stick none\n", events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, host::ScriptEvent::Stick);
    EXPECT_EQ(events[0].x, host::STICK_UP | host::STICK_RIGHT | host::STICK_FAR);
    EXPECT_EQ(events[1].x, 0);
    EXPECT_FALSE(host::ParseScript("5 stick sideways\n", events, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(host::ParseScript("5 stick\n", events, error));
}
