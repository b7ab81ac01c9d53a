// The match touch pad: zones, gestures, buttons, the stick's centre, speed buttons and the sensor.
#include <gtest/gtest.h>
#include "DirMapWriter.h"
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "system/IndexedImage.h"
#include "system/Keypad.h"
#include "system/MemoryStream.h"
#include "system/TouchScreen.h"

namespace {

// Portrait point of a landscape point: landscape x = portrait y, landscape y = 320 - portrait x.
TouchPoint FromLandscape(int lx, int ly) { return {static_cast<short>(320 - ly), static_cast<short>(lx)}; }

// A game object with just the keypad and AI manager the touch pad reads; in the match state.
struct Pad : ::testing::Test {
    CGame game;
    CTouchScreen* ts = nullptr;
    void SetUp() override {
        // No game of an earlier test may answer for this one (its packs would give the direction map).
        kvtest::ResetShellGlobals();
        // Keypad 0 is the one Frame reads, so it has to exist before the first frame runs.
        game.m_pKeypads[0] = new CKeypad(&game);
        game.m_pAIManager = new CAIManager();
        game.m_pAIManager->SetGame(&game);
        // Each call does one step and returns nonzero while steps remain, so the loop runs the
        // set-up to its end before a test asks for teams, players or the device.
        while (game.m_pAIManager->InitializeAIManagerByStep(nullptr) != 0) {
        }
        game.m_nCurrentState = CGameState::GS_MATCH;
        ts = new CTouchScreen(&game);
        game.m_pTouchScreen = ts;
    }
    // Builds the direction map file in memory. Tests that skip this call run without a map, and
    // the stick then yields no direction. The ASSERT at the end leaves this helper, not the
    // calling test, as gtest assertions do in a void function.
    void InstallDirMap() {
        std::vector<uint8_t> file = kvtools::DirectionMapFile();
        CMemoryStream s(file.data(), static_cast<int>(file.size()));
        ts->SetDirMap(new CIndexedImage(s));
        ASSERT_NE(ts->m_pDirMap, nullptr);
    }
    // One match frame: the pad writes the accumulator, which the keypad reads on the next frame.
    int Frame(int mode = 0) {
        // The bits are read between the two updates: after the pad has written them and before the
        // keypad's own update. Tests that expect a bit to be gone one frame later depend on this
        // order.
        ts->Update(mode);
        int bits = game.m_pKeypads[0]->m_nAccumulator;
        game.m_pKeypads[0]->Update();
        return bits;
    }
};

}  // namespace

TEST_F(Pad, ZonesOfLandscapePoints) {
    // clang-format off
    struct Case {
        // x 240 still belongs to the stick and 241 does not, so that edge is inclusive. Pause at
        // (20, 20) and the top left zone at (20, 60) lie left of 240 too, yet they win over the
        // stick. Between A at 300 and B at 400, the point at 380 falls in a gap that counts as the
        // rest.
        int lx, ly, zone;
    } cases[] = {
        {241, 100, CTouchScreen::TOUCH_REST}, {240, 100, CTouchScreen::TOUCH_STICK}, {20, 20, CTouchScreen::TOUCH_PAUSE},
        {20, 60, CTouchScreen::TOUCH_TOP_LEFT}, {300, 20, CTouchScreen::TOUCH_TOP}, {300, 250, CTouchScreen::TOUCH_A},
        {400, 250, CTouchScreen::TOUCH_B}, {380, 250, CTouchScreen::TOUCH_REST}, {479, 319, CTouchScreen::TOUCH_REST},
        {480, 320, CTouchScreen::TOUCH_REST},  // the corners are inside
        // The speed buttons are the rest of the screen in a match with a human player.
        {400, 20, CTouchScreen::TOUCH_REST}, {450, 20, CTouchScreen::TOUCH_REST},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ts->GetTouchType(FromLandscape(c.lx, c.ly)), c.zone) << c.lx << "," << c.ly;
    // The same two points that were the rest above become speed buttons once the match is only
    // watched.
    game.m_pAIManager->GetDevice()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_WATCHES;
    EXPECT_EQ(ts->GetTouchType(FromLandscape(400, 20)), CTouchScreen::TOUCH_SLOWER);
    EXPECT_EQ(ts->GetTouchType(FromLandscape(450, 20)), CTouchScreen::TOUCH_FASTER);
    // A replay takes the speed buttons away again, although the career mode still says watching.
    game.m_pAIManager->m_bInReplay = 1;
    EXPECT_EQ(ts->GetTouchType(FromLandscape(450, 20)), CTouchScreen::TOUCH_REST);
}

TEST_F(Pad, TouchesSetTheMouseGlobals) {
    // The touch arrives as portrait (70, 300) and the globals must hold landscape (300, 250), so
    // this also checks that the pad turns the point back.
    ts->TouchBegan(FromLandscape(300, 250), 1);
    EXPECT_TRUE(g_bMousePressed);
    EXPECT_EQ(g_mouseX, 300);
    EXPECT_EQ(g_mouseY, 250);
    ts->TouchMoved(FromLandscape(310, 240), 1);
    EXPECT_EQ(g_mouseX, 310);
    ts->TouchEnded(FromLandscape(310, 240), 1);
    EXPECT_FALSE(g_bMousePressed);
    // An end for an unknown id changes no zone.
    ts->TouchEnded(FromLandscape(310, 240), 7);
    // The one finger on A was released under id 1, so the stray end under id 7 must leave A off.
    EXPECT_FALSE(ts->IsButtonEnable(CTouchScreen::TOUCH_A));
}

TEST_F(Pad, GesturesOnButtonA) {
    // clang-format off
    struct Case {
        // Landscape y grows downward, so a negative dy is a swipe up. A drag of 15 is still a tap
        // and one of 21 is a swipe, which puts the limit between them.
        int dx, dy;  // landscape drag from the middle of A
        int gesture;
    } cases[] = {
        {15, 0, CTouchScreen::STATE_TAP},   {21, 0, CTouchScreen::STATE_RIGHT}, {-21, 0, CTouchScreen::STATE_LEFT},
        {0, -21, CTouchScreen::STATE_UP},   {0, 21, CTouchScreen::STATE_DOWN},  {0, 0, CTouchScreen::STATE_TAP},
        {5, 5, CTouchScreen::STATE_TAP},
    };
    // clang-format on
    for (const Case& c : cases) {
        ts->TouchBegan(FromLandscape(330, 270), 3);
        ts->TouchMoved(FromLandscape(330 + c.dx, 270 + c.dy), 3);
        // The gesture is read before the finger lifts and without a frame in between: TouchMoved
        // alone has to settle it.
        EXPECT_EQ(ts->GetState(CTouchScreen::TOUCH_A), c.gesture) << c.dx << "," << c.dy;
        ts->TouchEnded(FromLandscape(330 + c.dx, 270 + c.dy), 3);
    }
    // Six pixels that end outside the zone are a swipe.
    ts->TouchBegan(FromLandscape(370, 270), 3);
    // A reaches x 370 but not 376. The drag of 15 above was longer and stayed a tap because it
    // ended inside the zone, so here leaving the zone decides and not the length.
    ts->TouchMoved(FromLandscape(376, 270), 3);
    EXPECT_EQ(ts->GetState(CTouchScreen::TOUCH_A), CTouchScreen::STATE_RIGHT);
}

TEST_F(Pad, ButtonAKeysFollowTheGesture) {
    // A left swipe sends none of the three bits, not even the 0x800 that the other gestures share.
    struct Case {
        int dx, dy, bits;
    } cases[] = {
        {0, 0, 0x800}, {0, -25, 0x800 | 0x1000}, {0, 25, 0x800 | 0x1000}, {25, 0, 0x800 | 0x4000000}, {-25, 0, 0},
    };
    for (const Case& c : cases) {
        ts->TouchBegan(FromLandscape(330, 270), 2);
        ts->TouchMoved(FromLandscape(330 + c.dx, 270 + c.dy), 2);
        EXPECT_EQ(Frame() & (0x800 | 0x1000 | 0x4000000), c.bits) << c.dx << "," << c.dy;
        // The button counts as enabled while the finger is down, even for the left swipe that
        // sends no key.
        EXPECT_TRUE(ts->IsButtonEnable(CTouchScreen::TOUCH_A));
        ts->TouchEnded(FromLandscape(330 + c.dx, 270 + c.dy), 2);
        // One frame after the release all three bits must be gone, or a key would stay pressed
        // into the next case.
        EXPECT_EQ(Frame() & (0x800 | 0x1000 | 0x4000000), 0);
    }
}

TEST_F(Pad, ButtonBTapAndHold) {
    struct Case {
        int heldFrames;
        int firstHoldFrame;  // first frame with 0x20; 0 none
        // Hold and tap do not exclude each other: after 10 frames 0x20 has been on since frame 7,
        // and the release still gives the tap. After 29 frames it no longer does, so the limit
        // lies between those two.
        bool tapOnRelease;
    } cases[] = {{10, 7, true}, {40, 7, false}, {3, 0, true}, {29, 7, false}};
    for (const Case& c : cases) {
        // Starts each case from frame 0 with no touch left over from the case before.
        ts->ClearAll();
        ts->TouchBegan(FromLandscape(430, 270), 1);
        int firstHold = 0;
        for (int f = 1; f <= c.heldFrames; ++f)
            if ((Frame() & 0x20) && !firstHold) firstHold = f;
        ts->TouchEnded(FromLandscape(430, 270), 1);
        // The tap is reported in the first frame after the finger lifts. The second frame is kept
        // apart to show that it does not repeat.
        int release = Frame();
        int after = Frame();
        EXPECT_EQ(firstHold, c.firstHoldFrame) << "held " << c.heldFrames;
        EXPECT_EQ((release & 0x200001) == 0x200001, c.tapOnRelease) << "held " << c.heldFrames;
        EXPECT_EQ(after & 0x200001, 0) << "the tap lasts one frame";
        EXPECT_EQ(release & 0x20, 0);
    }
}

TEST_F(Pad, ButtonBSwipesAndTheCornerHold) {
    // In match state 6 a finger held still gives 0x10000 in place of the usual 0x20. The swipes
    // run in state 1, where up and down give that same bit, left gives 0x400 and right gives
    // nothing.
    struct Case {
        int dx, dy, matchState, bits;
    } cases[] = {
        {0, -25, 1, 0x10000}, {0, 25, 1, 0x10000}, {-25, 0, 1, 0x400}, {25, 0, 1, 0}, {0, 0, 6, 0x10000},
    };
    for (const Case& c : cases) {
        ts->ClearAll();
        game.m_pAIManager->GetTeamManager()->m_ShareStatus.nMatchState = static_cast<uint8_t>(c.matchState);
        ts->TouchBegan(FromLandscape(430, 270), 1);
        ts->TouchMoved(FromLandscape(430 + c.dx, 270 + c.dy), 1);
        int bits = 0;
        // Eight frames, because a hold first shows on frame 7. Just the last frame's bits are
        // kept, and 0x20 is in the mask below so that a swipe held this long must not turn into a
        // hold.
        for (int f = 0; f < 8; ++f) bits = Frame();
        EXPECT_EQ(bits & (0x10000 | 0x400 | 0x20), c.bits) << c.dx << "," << c.dy;
        ts->TouchEnded(FromLandscape(430, 270), 1);
        // Uses up the release frame before the next case changes the match state.
        Frame();
    }
}

// The release plays out over three frames: the first still carries 0x4000 alone, the second brings
// 0x80000 and 0x2000 together, the third is empty. Button B differs, as its tap comes in the
// release frame itself.
TEST_F(Pad, RestOfTheScreenHoldThenTap) {
    ts->TouchBegan(FromLandscape(300, 150), 1);
    int firstHold = 0;
    for (int f = 1; f <= 10; ++f)
        if ((Frame() & 0x4000) && !firstHold) firstHold = f;
    EXPECT_EQ(firstHold, 7);
    ts->TouchEnded(FromLandscape(300, 150), 1);
    int release = Frame();
    // The tap bits are in the mask to show that they have not come yet.
    EXPECT_EQ(release & (0x4000 | 0x80000 | 0x2000), 0x4000);
    int after = Frame();
    EXPECT_EQ(after & (0x80000 | 0x2000), 0x80000 | 0x2000);
    EXPECT_EQ(Frame() & (0x4000 | 0x80000 | 0x2000), 0);
}

TEST_F(Pad, RestOfTheScreenSwipeAndTheOtherTeamsBall) {
    // 0x400000 depends on whose ball it is: it is expected while a player of team 1 owns it and
    // must be missing once team 0 does.
    game.m_pAIManager->GetTeamManager()->m_ShareStatus.pBallOwner =
        game.m_pAIManager->GetTeamManager()->m_Team[1].GetPlayer(1);
    ts->TouchBegan(FromLandscape(300, 150), 1);
    ts->TouchMoved(FromLandscape(340, 150), 1);
    int bits = Frame();
    EXPECT_EQ(bits & 0x8000, 0x8000);
    EXPECT_EQ(bits & 0x400000, 0x400000);
    ts->TouchEnded(FromLandscape(340, 150), 1);
    Frame();
    game.m_pAIManager->GetTeamManager()->m_ShareStatus.pBallOwner =
        game.m_pAIManager->GetTeamManager()->m_Team[0].GetPlayer(1);
    ts->TouchBegan(FromLandscape(300, 150), 2);
    EXPECT_EQ(Frame() & 0x400000, 0);
}

TEST_F(Pad, StickCentreFollowsTheFirstTouch) {
    struct Case {
        // The centre keeps 80 pixels from the edges: (10, 30) is lifted to (80, 80), and x 300 is
        // cut to 240, which is 320 - 80. A touch inside these limits becomes the centre itself.
        int px, py, cx, cy;  // portrait touch, expected centre
    } cases[] = {{10, 30, 80, 80}, {200, 150, 200, 150}, {300, 100, 240, 100}, {100, 100, 100, 100}};
    for (const Case& c : cases) {
        ts->ClearAll();
        // Puts the last release far in the past. ClearAll sets the frame counter to 0, so a recent
        // release would otherwise keep the old centre and the case would test nothing.
        ts->m_nStickRelease = -100;
        TouchPoint p = {static_cast<short>(c.px), static_cast<short>(c.py)};
        ASSERT_EQ(ts->GetTouchType(p), CTouchScreen::TOUCH_STICK);
        ts->TouchBegan(p, 1);
        EXPECT_EQ(ts->m_nStickCentreX, c.cx) << c.px << "," << c.py;
        EXPECT_EQ(ts->m_nStickCentreY, c.cy) << c.px << "," << c.py;
        ts->TouchEnded(p, 1);
    }
    // Within five frames of the last release the centre stays where it was.
    ts->TouchBegan({200, 150}, 1);
    // No frame has run since the last case let go, so the centre stays at that case's 100 although
    // the finger is at 200.
    EXPECT_EQ(ts->m_nStickCentreX, 100);
}

TEST_F(Pad, StickKnobStaysOnItsRingAndFarPushesSprint) {
    ts->m_nStickRelease = -100;
    // The touch lies inside the centre's limits, so the stick is centred on (150, 200) and the
    // drags below are offsets from it.
    ts->TouchBegan({150, 200}, 1);
    ts->TouchMoved({150 + 90, 200}, 1);
    Frame();
    // The finger is 90 away, but the knob stops 60 from the centre. The sprint goes by the
    // finger's push: 90 turns it on and 50 turns it off.
    EXPECT_EQ(ts->m_nStickX, 150 + 60);
    EXPECT_EQ(ts->m_nStickY, 200);
    EXPECT_TRUE(ts->m_bStickSprint);
    EXPECT_EQ(Frame() & 0x1000000, 0x1000000);
    ts->TouchMoved({150 + 50, 200}, 1);
    Frame();
    EXPECT_FALSE(ts->m_bStickSprint);
    ts->TouchEnded({150 + 50, 200}, 1);
    Frame();
    EXPECT_EQ(ts->m_nStickX, CTouchScreen::IDLE_STICK);
    // Released, the last direction is kept negated (none without a direction map).
    EXPECT_EQ(ts->m_nLastStickDir, -CTouchScreen::NO_DIRECTION);
}

TEST_F(Pad, SpeedButtonsStepTheComputerMatch) {
    game.m_pAIManager->GetDevice()->m_NewMatchInfo.nCareerHeroMode = CAREER_HERO_WATCHES;
    CAIManager* ai = game.m_pAIManager;
    // The cases share one match and each starts from the ratio the last one left. Taps at 450
    // double it from 1 up to 8, where it stays. Taps at 400 halve it back to 1, where it stays as
    // well.
    struct Case {
        int lx;
        int ratio;
    } cases[] = {{450, 2}, {450, 4}, {450, 8}, {450, 8}, {400, 4}, {400, 2}, {400, 1}, {400, 1}};
    for (const Case& c : cases) {
        ts->TouchBegan(FromLandscape(c.lx, 20), 1);
        Frame();
        ts->TouchEnded(FromLandscape(c.lx, 20), 1);
        Frame();
        EXPECT_EQ(ai->GetCvCUpdateRatio(), c.ratio);
        Frame();  // a single step per tap
        EXPECT_EQ(ai->GetCvCUpdateRatio(), c.ratio);
    }
    // A swipe is no tap.
    ts->TouchBegan(FromLandscape(450, 20), 1);
    ts->TouchMoved(FromLandscape(450, 45), 1);
    Frame();
    ts->TouchEnded(FromLandscape(450, 45), 1);
    Frame();
    // The ratio was already 1, so a swipe wrongly taken for a tap on the faster button would show
    // as 2.
    EXPECT_EQ(ai->GetCvCUpdateRatio(), 1);
}

TEST_F(Pad, PauseZoneAndClearAll) {
    ts->TouchBegan(FromLandscape(20, 20), 4);
    EXPECT_EQ(Frame() & 0x100000, 0x100000);
    // The finger is still down here. ClearAll has to forget the touch itself, since no TouchEnded
    // follows to drop the pause bit.
    ts->ClearAll();
    EXPECT_EQ(ts->m_nFrame, 0);
    EXPECT_EQ(ts->m_nLastStickDir, CTouchScreen::NO_DIRECTION);
    EXPECT_EQ(Frame() & 0x100000, 0);
}

TEST_F(Pad, ShakesToggleSprintAtMostOnceIn20Frames) {
    // The toggle lives while the stick is held.
    ts->TouchBegan({150, 200}, 1);
    for (int f = 0; f < 30; ++f) Frame();  // the shake counter passes its start value
    // One frame sees the jolt, then the reading goes back to rest. That return is a change of the
    // same size and must not toggle the sprint back.
    auto shake = [&](double x) {
        ts->UpdateAccelerometer(x, 0, 0, 0);
        Frame();
        ts->UpdateAccelerometer(0, 0, 0, 0);
    };
    shake(1.0);  // a change of 100 hundredths: 10000 > 8400
    EXPECT_TRUE(ts->m_bShakeSprint);
    EXPECT_EQ(Frame() & 0x1000000, 0x1000000);
    for (int f = 0; f < 8; ++f) Frame();
    // One frame in the shake, one in the check and eight in the loop make this the tenth. That is
    // inside the 20 frames, so the shake is ignored and the sprint stays on.
    shake(1.0);  // ten frames later
    EXPECT_TRUE(ts->m_bShakeSprint);
    for (int f = 0; f < 25; ++f) Frame();
    shake(1.0);
    EXPECT_FALSE(ts->m_bShakeSprint);
    // A small change is no shake.
    for (int f = 0; f < 25; ++f) Frame();
    // 50 hundredths squared is 2500, below 8400.
    shake(0.5);
    EXPECT_FALSE(ts->m_bShakeSprint);
    Frame();
    // This comes two frames after the weak shake and still toggles, so a shake that was too small
    // does not start the 20 frame wait.
    shake(1.0);
    EXPECT_TRUE(ts->m_bShakeSprint);
    ts->TouchEnded({150, 200}, 1);
    Frame();
    // Letting go of the stick drops the toggle without another shake.
    EXPECT_FALSE(ts->m_bShakeSprint);
}

TEST_F(Pad, ThrowInIsPlayedByTilting) {
    struct Case {
        // The tilt along y comes first in each case, though UpdateAccelerometer takes x first. A
        // tilt of 0.1 either way gives a key, 0.03 is too little, and the last case is a jolt
        // along x.
        double y;
        double x;
        int bits;
    } cases[] = {{-0.1, 0, 0x40}, {0.1, 0, 0x10}, {0.03, 0, 0}, {0, 1.0, 0x1}};
    for (const Case& c : cases) {
        // A level reading and one frame come first, so that each case is measured from rest.
        ts->UpdateAccelerometer(0, 0, 0, 0);
        Frame(2);
        ts->UpdateAccelerometer(c.x, c.y, 0, 0);
        int bits = Frame(2);
        EXPECT_EQ(bits & (0x1 | 0x10 | 0x40), c.bits) << c.x << "," << c.y;
        EXPECT_EQ(ts->m_nControlMode, 15);
    }
    ts->SetAccEnable(false);
    // Turning the sensor off shows in the control mode after a plain frame, while turning it on
    // below sets 15 at once.
    Frame();
    EXPECT_EQ(ts->m_nControlMode, 1);
    ts->SetAccEnable(true);
    EXPECT_EQ(ts->m_nControlMode, 15);
    EXPECT_TRUE(ts->m_bAccControl);
}

TEST_F(Pad, StickDirectionsThroughTheMap) {
    InstallDirMap();
    struct Case {
        // A drag of 5 gives no direction and one of 12 already does. At 200 the finger is far
        // outside the stick zone, but it began there and still steers.
        int dx, dy;  // landscape drag from the first touch
        int bits;
    } cases[] = {
        {40, 0, 0x40},   {-40, 0, 0x10},  {0, -40, 0x4},   {0, 40, 0x100},  {40, -40, 0x8}, {40, 40, 0x200},
        {-40, 40, 0x80}, {-40, -40, 0x2}, {15, 0, 0x40},   {0, -12, 0x4},   {5, 0, 0},      {0, 0, 0},
        {90, 0, 0x40},   {-70, 70, 0x80}, {200, 10, 0x40}, {-120, 0, 0x10},
    };
    for (const Case& c : cases) {
        ts->ClearAll();
        ts->m_nStickRelease = -100;
        // This is portrait (160, 120), inside the centre's limits, so the centre is the touch
        // itself and the drags are exact offsets.
        TouchPoint start = FromLandscape(120, 160);
        ts->TouchBegan(start, 1);
        ts->TouchMoved(FromLandscape(120 + c.dx, 160 + c.dy), 1);
        // 0x3DE is the sum of the eight direction bits used in the cases. It leaves out 0x20,
        // which belongs to button B.
        EXPECT_EQ(Frame() & 0x3DE, c.bits) << c.dx << "," << c.dy;
        ts->TouchEnded(FromLandscape(120 + c.dx, 160 + c.dy), 1);
        EXPECT_EQ(Frame() & 0x3DE, 0);
    }
}

TEST_F(Pad, TheFixedStickSprintsOnADoubleTapOfOneDirection) {
    InstallDirMap();
    ts->m_bFloatingStick = false;
    // The fixed stick sits at (80, 80) portrait: landscape (80, 240).
    auto tap = [&](int lx, int ly, int frames) {
        ts->TouchBegan(FromLandscape(lx, ly), 1);
        for (int f = 0; f < frames; ++f) Frame();
        ts->TouchEnded(FromLandscape(lx, ly), 1);
        Frame();
    };
    for (int f = 0; f < 10; ++f) Frame();
    // The point is 50 to the right of the fixed centre. One tap there gives no sprint, so the
    // sprint on the second touch comes from the repeat and not from the distance.
    tap(130, 240, 2);  // right
    EXPECT_FALSE(ts->m_bStickSprint);
    ts->TouchBegan(FromLandscape(130, 240), 1);
    Frame();
    EXPECT_TRUE(ts->m_bStickSprint);
    EXPECT_EQ(Frame() & 0x1000000, 0x1000000);
    ts->TouchEnded(FromLandscape(130, 240), 1);
    Frame();
    // The empty frames keep the next pair of touches apart from the double tap just made.
    for (int f = 0; f < 10; ++f) Frame();
    tap(130, 240, 2);
    ts->TouchBegan(FromLandscape(30, 240), 1);  // the other way: no sprint
    Frame();
    EXPECT_FALSE(ts->m_bStickSprint);
}

TEST(TouchScreenMap, DirectionsOfTheWrittenMap) {
    // clang-format off
    struct Case {
        // The numbers run clockwise from 0 at up left to 7 at left, and 8 means no direction, as
        // for the small offset (3, 3). The last two cases close in on the edge between right and
        // down right: 39 in 100 is still 3, 41 in 100 is 4.
        int dx, dy, dir;
    } cases[] = {{10, 0, 3}, {0, -10, 1}, {-10, 0, 7}, {0, 10, 5}, {10, -10, 2}, {10, 10, 4}, {-10, 10, 6},
                 {-10, -10, 0}, {3, 3, 8}, {100, 39, 3}, {100, 41, 4}};
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(kvtools::DirectionOfOffset(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
}
