// The match camera over a built match machinery: the mode stack and its bounds, the return from a
// replay, the focus with its limits, lead and cursor, the x displacement, the free replay orbit and
// the entrance shots.
#include <gtest/gtest.h>
#include "../match/MatchFixture.h"
#include "ScriptedRandom.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/Player.h"
#include "system/Keypad.h"

namespace {

class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        m.ai.m_pKVCamera = &cam;
        cam.SetupManager(m.device(), m.ai.m_pInputManager, m.ai.m_pVectorHelper, m.ball(), m.teams(),
                         m.ai.m_pAnimationManager, m.ai.m_pPlayerShove, &cam, &m.ai);
        // Play with nobody holding the ball: no displacement builds up.
        m.teams()->m_ShareStatus.pBallOwner = m.teams()->m_ShareStatus.pLastBallOwner = nullptr;
    }
    void PutBall(int x, int z) {
        m.ball()->m_vPos = M3DXVector3(x * 16, 0, z * 16);
        m.ball()->m_vRenderPos = M3DXVector3(x, 0, z);
    }

    kvtest::MatchMachinery m;
    CKVCamera cam;
};

TEST_F(Camera, StackKeepsItsBounds) {
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLAY);
    EXPECT_EQ(cam.GetStackDepth(), 1);
    // Popping the only mode leaves normal play; popping the empty stack changes nothing.
    cam.PopCameraMode();
    EXPECT_EQ(cam.GetStackDepth(), 0);
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLAY);
    cam.PopCameraMode();
    EXPECT_EQ(cam.GetStackDepth(), 0);
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLAY);

    cam.ResetCameraModeStack(7);
    for (int i = 1; i < CKVCamera::STACK_SIZE; ++i) cam.PushCameraMode(i % 2 ? CAMERA_REPLAY : CAMERA_HALF_TIME);
    ASSERT_EQ(cam.GetStackDepth(), CKVCamera::STACK_SIZE);
    const int top = cam.GetCameraMode();
    cam.PushCameraMode(CAMERA_CARD);  // past the top: nothing
    EXPECT_EQ(cam.GetStackDepth(), CKVCamera::STACK_SIZE);
    EXPECT_EQ(cam.GetCameraMode(), top);
    for (int i = 0; i < CKVCamera::STACK_SIZE + 3; ++i) cam.PopCameraMode();
    EXPECT_EQ(cam.GetStackDepth(), 0);
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLAY);
}

TEST_F(Camera, PopReturnsToTheModeBelowAndReframesIt) {
    CPlayer* taker = m.player(0, 5);
    taker->m_Status.vPos = M3DXVector3(32000, 0, -16000);
    uint16_t aim = 0x4000;
    cam.SetPlacementMode(M3DXVector3(32000, 999, -16000), &aim, 1);
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLACEMENT);
    EXPECT_EQ(cam.m_vPlacementPoint.y, 0);
    // Variant 1: 500 above the spot, 2700 behind it along the aim (+x), and 400 higher.
    EXPECT_EQ(cam.GetLookAt(), M3DXVector3(2000, 500, -1000));
    EXPECT_NEAR(cam.GetEye().x, 2000 - 2700, 2);
    EXPECT_EQ(cam.GetEye().y, 900);
    EXPECT_NEAR(cam.GetEye().z, -1000, 2);
    // The camera follows the aim as the taker turns.
    aim = 0;
    cam.UpdateCamera();
    EXPECT_NEAR(cam.GetEye().z, -1000 + 2700, 2);

    cam.SetThrowInMode(taker);
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_THROWIN);
    EXPECT_EQ(cam.GetLookAt(), M3DXVector3(2000, 270, -1000));
    cam.PopCameraMode();
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLACEMENT);
    EXPECT_EQ(cam.GetLookAt(), M3DXVector3(2000, 500, -1000));  // placement reframed
    cam.PopCameraMode();
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLAY);
}

TEST_F(Camera, InjuryAndCardModesAreEnteredOnce) {
    kvtest::ScriptedRandom draws{{0, 3, 2}};
    cam.SetInjuryMode();
    ASSERT_EQ(cam.GetCameraMode(), CAMERA_INJURY);
    const int depth = cam.GetStackDepth();
    cam.SetInjuryMode();  // already there: no draw, no push
    EXPECT_EQ(cam.GetStackDepth(), depth);
    EXPECT_EQ(cam.m_nYaw, 8192 + 2 * 16384);
    EXPECT_EQ(cam.m_nDistance, 2400);
}

TEST_F(Camera, ReturnFromReplayGrowsToThePlayDistanceAndPops) {
    const int zoom0Distance = 4200;
    cam.PushCameraMode(CAMERA_RETURN);
    ASSERT_EQ(cam.GetCameraMode(), CAMERA_RETURN);
    EXPECT_EQ(cam.m_nDistance, 1600);  // the first frame
    int frames = 1, last = cam.m_nDistance;
    while (cam.GetCameraMode() == CAMERA_RETURN && frames < 100) {
        cam.UpdateCamera();
        ++frames;
        EXPECT_GE(cam.m_nDistance, last);
        last = cam.m_nDistance;
    }
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_PLAY);
    EXPECT_EQ(cam.m_nDistance, zoom0Distance);
    EXPECT_EQ(cam.m_nXDisplace, 0);
}

TEST_F(Camera, PlayViewByZoom) {
    struct Case {
        int zoom, distance, pitch;
    };
    for (const Case& c : {Case{0, 4200, 5461}, Case{1, 3200, 5205}, Case{2, 5100, 5405}}) {
        cam.SetZoom(c.zoom);
        cam.UpdateCamera();
        EXPECT_EQ(cam.m_nDistance, c.distance) << c.zoom;
        EXPECT_EQ(cam.m_nPitch, c.pitch) << c.zoom;
        EXPECT_EQ(cam.m_nYaw, 0);
        // The eye stands behind the near touchline, above and in front of the look-at.
        EXPECT_EQ(cam.GetEye().x, cam.GetLookAt().x);
        EXPECT_GT(cam.GetEye().y, cam.GetLookAt().y);
        EXPECT_GT(cam.GetEye().z, cam.GetLookAt().z);
    }
}

TEST_F(Camera, FocusAndLookAtLimits) {
    struct Case {
        int zoom, bx, bz, fx, fz, lookX;
    };
    for (const Case& c : {Case{0, 20000, 9000, 8000, 4200, 7800}, Case{0, -20000, -9000, -8000, -3200, -7800},
                          Case{1, 20000, 9000, 8400, 4500, 8200}, Case{1, -20000, -9000, -8400, -3500, -8200},
                          Case{2, 20000, 9000, 8000, 4000, 7800}, Case{2, -20000, -9000, -8000, -3000, -7800}}) {
        cam.SetZoom(c.zoom);
        PutBall(c.bx, c.bz);
        for (int i = 0; i < 200; ++i) cam.UpdateCamera();
        EXPECT_EQ(cam.m_vFocus.x, c.fx) << c.zoom;
        EXPECT_EQ(cam.m_vFocus.z, c.fz) << c.zoom;
        EXPECT_EQ(cam.m_vCursor, cam.m_vFocus) << c.zoom;
        EXPECT_EQ(cam.GetLookAt().x, c.lookX) << c.zoom;
    }
}

TEST_F(Camera, CursorClosesASixthAndSnaps) {
    PutBall(0, 0);
    cam.UpdateCamera();
    ASSERT_EQ(cam.m_vCursor, M3DXVector3());
    PutBall(600, 0);
    cam.UpdateCamera();
    EXPECT_EQ(cam.m_vCursor.x, 100);
    cam.UpdateCamera();
    EXPECT_EQ(cam.m_vCursor.x, 100 + 500 / 6);
    PutBall(cam.m_vCursor.x + 9, 0);
    cam.UpdateCamera();
    EXPECT_EQ(cam.m_vCursor, cam.m_vFocus);  // closer than 10: snapped
}

TEST_F(Camera, LongPassLeadsTheFocusUnlessItsTargetIsTooNear) {
    CFootBall& b = *m.ball();
    b.m_nState = FOOTBALL_LONGPASS;
    b.m_vPos = M3DXVector3(0, 0, 0);
    b.m_vRenderPos = M3DXVector3();
    b.m_vVelocity = M3DXVector3(800, 0, 0);
    b.m_nCurFrame = 0;
    struct Case {
        int target, lead;
    };
    // h = target / 2; the lead is 10,000 along the flight; a target at sample 0 or 1 has none.
    for (const Case& c : {Case{20, 10000 >> 4}, Case{1, 0}, Case{0, 0}}) {
        b.m_nTargetFrame = c.target;
        b.m_nFrameCount = 30;
        b.m_FramePos[c.target] = M3DXVector3(80000, 0, 0);
        b.m_vTargetPos = b.m_FramePos[c.target];
        cam.GetFocusPos();
        if (c.target > 1)
            EXPECT_NEAR(cam.m_vFocus.x, c.lead, 2) << c.target;
        else
            EXPECT_EQ(cam.m_vFocus.x, 0) << c.target;
    }
    // Past half way the lead shrinks: at a = 15 of h = 10 it is 10,000 * 5 / 10.
    b.m_nTargetFrame = 20;
    b.m_nCurFrame = 15;
    cam.GetFocusPos();
    EXPECT_NEAR(cam.m_vFocus.x, 5000 >> 4, 2);
}

TEST_F(Camera, XDisplacementFollowsTheSideOnTheBall) {
    _TeamShareStatus& ss = m.teams()->m_ShareStatus;
    CPlayer* owner = m.player(0, 9);
    ss.pBallOwner = owner;
    ASSERT_EQ(owner->m_pMyTeam->GetAttackDirection(), 1);
    for (int i = 0; i < 5; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.m_nXDisplace, 100);
    for (int i = 0; i < 50; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.m_nXDisplace, 400);
    EXPECT_EQ(cam.GetLookAt().x, cam.m_vCursor.x + 400);
    ss.pBallOwner = m.player(1, 9);  // the other side attacks -x
    cam.UpdateCamera();
    EXPECT_EQ(cam.m_nXDisplace, 380);
    ss.pBallOwner = ss.pLastBallOwner = nullptr;  // nobody: decays by 400
    cam.UpdateCamera();
    EXPECT_EQ(cam.m_nXDisplace, 0);
}

TEST_F(Camera, FreeReplayOrbitKeepsItsLimits) {
    CGame game;
    game.m_pKeypads[0] = new CKeypad(&game);
    m.ai.m_pGame = &game;
    cam.PushCameraMode(CAMERA_REPLAY);
    cam.SetReplayCameraMode(0);
    PutBall(20000, 9000);
    game.m_pKeypads[0]->m_nHeld = CKVCamera::KEY_CLOSER | CKVCamera::KEY_PITCH_DOWN;
    for (int i = 0; i < 200; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.m_nDistance, 1000);
    EXPECT_EQ(cam.m_nPitch, 200);
    EXPECT_EQ(cam.GetLookAt().x, 8448);
    EXPECT_EQ(cam.GetLookAt().z, 5376);
    game.m_pKeypads[0]->m_nHeld = CKVCamera::KEY_FARTHER | CKVCamera::KEY_PITCH_UP | CKVCamera::KEY_YAW_UP;
    for (int i = 0; i < 200; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.m_nDistance, 8000);
    EXPECT_EQ(cam.m_nPitch, 12000);
    // The eye never leaves the stadium's box.
    EXPECT_LE(std::abs(cam.GetEye().x), 9472);
    EXPECT_LE(std::abs(cam.GetEye().z), 6400);
    delete game.m_pKeypads[0];
    game.m_pKeypads[0] = nullptr;
    m.ai.m_pGame = nullptr;
}

TEST_F(Camera, FixedReplayEyesFollowTheBallsHalf) {
    cam.PushCameraMode(CAMERA_REPLAY);
    struct Case {
        int mode, ballX, ex, ey, ez;
    };
    for (const Case& c : {Case{1, 3000, 3700, 1600, 5376}, Case{1, -3000, -3700, 1600, 5376},
                          Case{3, 1000, 9248, 600, 0}, Case{4, -1000, -7500, 600, -4000},
                          Case{5, 1000, 1000 - 3400, 40 + 1100, 0}, Case{8, -2000, -2000 + 4100, 2940, 1900}}) {
        cam.SetReplayCameraMode(c.mode);
        PutBall(c.ballX, 0);
        cam.UpdateCamera();
        EXPECT_EQ(cam.GetEye(), M3DXVector3(c.ex, c.ey, c.ez)) << c.mode << " " << c.ballX;
        EXPECT_EQ(cam.GetLookAt(), M3DXVector3(c.ballX, 40, 0)) << c.mode;
    }
}

TEST_F(Camera, EntranceShotsByVariantAndStadium) {
    struct Case {
        int variant, stadium;
        M3DXVector3 eye, target;
    };
    const Case cases[] = {
        {0, 0, {-11840, 368, 4000}, {8448, 4000, 4320}},
        {0, 3, {10400, 1600, -6608}, {-8448, 3200, 5376}},
        {0, 9, {-9120, 400, 6400}, {8448, 3840, -5376}},
        {0, 8, {10400, 448, -6080}, {-8448, 3520, 1280}},
        {0, 12, {-10400, 1600, 6608}, {8448, 3200, -5376}},
        {1, 4, {0, 32, 6080}, {0, 2400, -6400}},
        {2, 0, {-5200, 960, 0}, {0, 480, 5376}},
        {3, 7, {-2560, 160, 2880}, {0, 400, 0}},
        {4, 2, {-9440, 240, 640}, {0, 160, 1120}},
    };
    for (const Case& c : cases) {
        m.device()->m_NewMatchInfo.nStadium = static_cast<uint16_t>(c.stadium);
        m.ai.m_bPaused = 1;  // the shot holds still while the match is paused
        cam.SetEntranceMode(c.variant);
        EXPECT_EQ(cam.GetCameraMode(), CAMERA_ENTRANCE);
        EXPECT_EQ(cam.GetEye(), c.eye) << c.variant << " " << c.stadium;
        EXPECT_EQ(cam.m_vTarget, c.target) << c.variant << " " << c.stadium;
        // The look-at lies one unit vector from the eye toward the target.
        M3DXVector3 d = c.target - c.eye;
        d.Normalize();
        EXPECT_NEAR((cam.GetLookAt() - c.eye).x, d.x, 2);
        EXPECT_NEAR((cam.GetLookAt() - c.eye).z, d.z, 2);
        m.ai.m_bPaused = 0;
    }
    EXPECT_EQ(cam.GetStackDepth(), 1);  // the entrance is set, never pushed
}

TEST_F(Camera, EntranceShotsMove) {
    m.device()->m_NewMatchInfo.nStadium = 1;
    cam.SetEntranceMode(0);  // stadiums 0 and 1: the eye rises
    const int y = cam.GetEye().y;
    cam.UpdateCamera();
    EXPECT_EQ(cam.GetEye().y, y + 6);
    m.device()->m_NewMatchInfo.nStadium = 8;
    cam.SetEntranceMode(0);  // stadium 8 turns by 12 a frame, up to 6000
    for (int i = 0; i < 1000; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.m_nParameter, 6000);

    cam.SetEntranceMode(1);  // the target sinks to -6564, then the shot cuts and the target rises
    for (int i = 0; i < 163; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.GetEye(), M3DXVector3(0, 32, 6080));
    EXPECT_EQ(cam.m_vTarget.z, -6564);
    for (int i = 0; i < 2; ++i) cam.UpdateCamera();
    EXPECT_EQ(cam.GetEye(), M3DXVector3(0, 960, 7680));
    EXPECT_EQ(cam.m_vTarget, M3DXVector3(0, -3190, -6400));
    cam.UpdateCamera();
    EXPECT_EQ(cam.m_vTarget.y, -3170);

    cam.SetEntranceMode(5);  // the orbit turns about (50, 0, 0) until the eye reaches x >= 0, z >= 1
    EXPECT_LT(cam.GetEye().z, 0);
    for (int i = 0; i < 400; ++i) cam.UpdateCamera();
    EXPECT_GE(cam.GetEye().x, 0);
    EXPECT_GE(cam.GetEye().z, 1);
    const M3DXVector3 rest = cam.GetEye();
    cam.UpdateCamera();
    EXPECT_EQ(cam.GetEye(), rest);
}

TEST_F(Camera, HalfTimeAndCelebrationShots) {
    kvtest::ScriptedRandom draws{{0, 2, 0}, {0, 19, 4}, {0, 3, 1}};
    cam.SetHalfMatchMode();
    EXPECT_EQ(cam.GetCameraMode(), CAMERA_HALF_TIME);
    PutBall(-100, 0);
    cam.UpdateCamera();
    EXPECT_EQ(cam.GetEye(), M3DXVector3(-9248, 200, 20 * 1 - 6576));
    EXPECT_EQ(cam.GetLookAt(), M3DXVector3(0, 40, -2688));
    while (cam.m_nCounter < 300) cam.UpdateCamera();
    cam.UpdateCamera();
    EXPECT_EQ(cam.GetLookAt(), M3DXVector3(0, 1000, 0));
    EXPECT_EQ(cam.GetEye().y, 2000);

    CPlayer* scorer = m.player(0, 9);
    scorer->m_Status.vPos = M3DXVector3(120000, 0, 16000);
    m.teams()->m_ShareStatus.pGoalScorer = scorer;
    cam.SetCeleberateMode();
    const int e = 2896 * 2700 / 4096;
    EXPECT_EQ(cam.GetLookAt(), M3DXVector3(120000 >> 4, 40, 1000));
    EXPECT_EQ(cam.GetEye(), M3DXVector3((120000 >> 4) - e, 40 + 600, 1000 + e));  // variant 1
    while (cam.m_nCounter <= 101) cam.GenerateViewMatrix();
    // Beyond the scorer on the line from the goal point (67584, 0, 0) through him, 1000 high.
    EXPECT_GT(cam.GetEye().x, 120000 >> 4);
    EXPECT_GT(cam.GetEye().z, 1000);
    EXPECT_EQ(cam.GetEye().y, 1000);
}

}  // namespace

// The nearby-player sort ranks by the cosine off the view direction; the table holds ten.
TEST(NearByPlayerSort, RanksTheMostStraightAheadFirst) {
    CNearByPlayerSort sort;
    sort.BeginNewSort(M3DXVector3(100, 0, 100), M3DXVector3(4096, 0, 0));  // looking along +x
    sort.AddPlayerPositionToSort(M3DXVector3(100, 0, 900), 3);             // square on: 0
    sort.AddPlayerPositionToSort(M3DXVector3(-700, 0, 100), 4);            // behind: -4096
    sort.AddPlayerPositionToSort(M3DXVector3(900, 0, 300), 5);             // nearly ahead
    sort.AddPlayerPositionToSort(M3DXVector3(5100, 0, 100), 6);            // straight ahead, far
    EXPECT_EQ(sort.GetNearByPlayerIndex(), 6);
    EXPECT_EQ(sort.GetEntry(0).nScore, 4096);
    EXPECT_EQ(sort.GetEntry(1).nIndex, 5);
    EXPECT_EQ(sort.GetEntry(2).nIndex, 3);
    EXPECT_EQ(sort.GetEntry(2).nScore, 0);
    // The unused six rank at -4096 with index 0; the player behind ties with them and stays first.
    EXPECT_EQ(sort.GetEntry(3).nIndex, 4);
    for (int i = 3; i < CNearByPlayerSort::CAPACITY; ++i) EXPECT_EQ(sort.GetEntry(i).nScore, -4096) << i;
    for (int i = 4; i < CNearByPlayerSort::CAPACITY; ++i) EXPECT_EQ(sort.GetEntry(i).nIndex, 0) << i;

    // A new sort forgets the last one: with nobody added the answer is index 0.
    sort.BeginNewSort(M3DXVector3(), M3DXVector3(0, 0, -4096));
    EXPECT_EQ(sort.GetCount(), 0);
    EXPECT_EQ(sort.GetNearByPlayerIndex(), 0);
}

TEST(NearByPlayerSort, AnEleventhPlayerIsIgnored) {
    CNearByPlayerSort sort;
    sort.BeginNewSort(M3DXVector3(), M3DXVector3(0, 0, -4096));
    for (int i = 1; i <= 10; ++i) sort.AddPlayerPositionToSort(M3DXVector3(1000, 0, 0), i);  // square on
    sort.AddPlayerPositionToSort(M3DXVector3(0, 0, -1000), 11);                              // ahead
    EXPECT_EQ(sort.GetCount(), 10);
    EXPECT_EQ(sort.GetNearByPlayerIndex(), 1);
    for (int i = 0; i < CNearByPlayerSort::CAPACITY; ++i) EXPECT_EQ(sort.GetEntry(i).nIndex, i + 1);
}

TEST(NearByPlayerSort, ClientPlacementLooksFromTheSpotAlongTheAim) {
    // Engine units in, render units for the origin; aims as the players' (0 along -z, 0x4000 along +x).
    struct Case {
        int angle;
        M3DXVector3 ahead;  // a render-unit point straight along the aim from the spot
    };
    const M3DXVector3 spot(16000, 800, -32000);
    const M3DXVector3 origin(1000, 0, -2000);
    for (const Case& c : {Case{0, M3DXVector3(1000, 0, -3000)}, Case{0x4000, M3DXVector3(2000, 0, -2000)},
                          Case{0xC000, M3DXVector3(0, 0, -2000)}, Case{0x8000, M3DXVector3(1000, 0, -1000)}}) {
        CNearByPlayerSort sort;
        sort.BeginNewSort_ForClientPlacement(spot, c.angle);
        sort.AddPlayerPositionToSort(origin + (origin - c.ahead), 1);  // behind
        sort.AddPlayerPositionToSort(c.ahead, 2);
        EXPECT_EQ(sort.GetNearByPlayerIndex(), 2) << c.angle;
        EXPECT_GT(sort.GetEntry(0).nScore, 4000) << c.angle;
    }
}

TEST_F(Camera, SortStartsAtTheSpotOnTheGroundAlongTheAim) {
    // An aim along +x ranks the man ahead along +x first, not his mirror at -x.
    uint16_t aim = 0x4000;
    cam.SetPlacementMode(M3DXVector3(32000, 0, -16000), &aim, 1);
    cam.BeginNewSort();
    CNearByPlayerSort& sort = cam.GetNearByPlayerSort();
    // The look-at is raised above the spot; the sort still starts at the spot on the ground.
    const M3DXVector3 spot(2000, 0, -1000);
    sort.AddPlayerPositionToSort(spot + M3DXVector3(0, 300, -1000), 6);  // square on, high
    sort.AddPlayerPositionToSort(spot + M3DXVector3(1000, 0, 0), 7);
    sort.AddPlayerPositionToSort(spot - M3DXVector3(1000, 0, 0), 8);
    EXPECT_EQ(sort.GetNearByPlayerIndex(), 7);
    EXPECT_GT(sort.GetEntry(0).nScore, 4000);
    EXPECT_EQ(sort.GetEntry(2).nIndex, 8);
}
