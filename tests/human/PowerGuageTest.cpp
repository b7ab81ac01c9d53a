/*
 * Feeds key words to the power gauge frame by frame and checks how a press turns into a kick
 * result. A press either starts a charge or gives a result that is ready at once; a charge ends
 * when the key is let go, when its curve has run out or when a swipe makes it a fake.
 * GetPowerGuageResult hands over a ready result without removing it. Position, ball ownership and
 * match state choose between these paths, so a test sets the pitch first and feeds keys
 * afterwards. Tests that walk a table of cases also clear the gauge and m_nHeld between rows.
 */
#include "GaugeFixture.h"

using kvtest::HumanTest;

namespace {

const int kShot = CActionPowerGuage::KEY_SHOT;
const int kLongPass = CActionPowerGuage::KEY_LONGPASS;
const int kShortPass = CActionPowerGuage::KEY_SHORTPASS;
const int kThrough = CActionPowerGuage::KEY_THROUGHPASS;

class PowerGuage : public HumanTest {
protected:
    // Side 0's striker on the ball at x, attacking +x, nobody else near it.
    CPlayer* Striker(int x) {
        CPlayer* p = Place(0, 9, x, 0, 4);
        BallAt(x + 500, 0);
        m.ss().pBallOwner = p;
        // Matches the 500 by which the ball was put ahead of him. The gauge's release flag for a
        // shot depends on this field, so a test that needs another distance overwrites it after
        // calling Striker.
        p->m_Status.nBallDist = 500;
        Attacking(0);
        Human(p);
        return p;
    }
};

}  // namespace

TEST_F(PowerGuage, ChargesAlongItsCurveAndIsReadyOnTheThirteenthFrame) {
    Striker(10000);
    GaugeFrame(kShot);
    EXPECT_TRUE(gauge().IsCharging());
    EXPECT_EQ(gauge().GetResult().nPower, 0);
    // The press itself gives power 0, then twelve held frames climb to 100 in shrinking steps,
    // from 12 at the start down to 5. The gauge still counts as charging at 100.
    const int curve[] = {12, 23, 34, 44, 53, 62, 70, 77, 84, 90, 95, 100};
    for (int power : curve) {
        GaugeFrame(kShot);
        EXPECT_TRUE(gauge().IsCharging()) << power;
        EXPECT_EQ(gauge().GetResult().nPower, power);
    }
    // One more held frame makes the result ready. The key never came up, so bRelease stays 0.
    GaugeFrame(kShot);
    _PowerGuage r = {};
    ASSERT_EQ(gauge().GetPowerGuageResult(&r), 1);
    EXPECT_EQ(r.nAction, CActionPowerGuage::ACTION_SHOT);
    EXPECT_EQ(r.nPower, 100);
    EXPECT_EQ(r.bFake, 0);
    EXPECT_EQ(r.bRelease, 0);
    EXPECT_EQ(r.nReadyFrames, 1);
    // A ready result waits to be taken, counting its frames.
    GaugeFrame(kShot);
    GaugeFrame(0);
    // The earlier read did not use the result up: nReadyFrames was 1 and the two frames since, one
    // with the key held and one without, make it 3.
    gauge().GetPowerGuageResult(&r);
    EXPECT_EQ(r.nReadyFrames, 3);
}

TEST_F(PowerGuage, TheShotKeyByWhereThePlayerStandsInHisOwnFrame) {
    // Three zones along the player's own line of attack: at -70000 the shot is ready with full
    // power and no charge, at -10000 it charges with aim mode 2, and at 10000 it charges with aim
    // mode 0 and sets m_bAttackHalfShot.
    struct Case {
        int side, x;
        bool ready, charging;
        int power, aimMode, attackHalf;
    } cases[] = {
        {0, -70000, true, false, 100, 1, 0},  // deep in his own half: a clearance at once
        {0, -10000, false, true, 0, 2, 0},   {0, 10000, false, true, 0, 0, 1},
        {1, 70000, true, false, 100, 1, 0},  // side 1 attacks -x: the same spot seen from his end
        {1, 10000, false, true, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " x " << c.x);
        gauge().ClearPowerGuage();
        gauge().m_bAttackHalfShot = 0;
        m_nHeld = 0;
        // With this direction side 1's x is mirrored, so its 70000 has to give what side 0 gets at
        // -70000.
        m.side(1).m_nAttackDirection = -1;
        CPlayer* p = Place(c.side, 9, c.x, 0, 4);
        Human(p);
        GaugeFrame(kShot);
        EXPECT_EQ(gauge().IsReady(), c.ready);
        EXPECT_EQ(gauge().IsCharging(), c.charging);
        EXPECT_EQ(gauge().GetResult().nAction, CActionPowerGuage::ACTION_SHOT);
        EXPECT_EQ(gauge().GetResult().nPower, c.power);
        EXPECT_EQ(gauge().GetResult().nAimMode, c.aimMode);
        EXPECT_EQ(gauge().m_bAttackHalfShot, c.attackHalf);
        // Takes this row's player out of play before the next row places another.
        p->SetAvailable(0);
    }
}

// The spot is the one where open play gives a clearance at once; the placement command alone turns
// that into an empty gauge. A short press count of -1 marks the cleared state, as opposed to the 0
// left by a short pass.
TEST_F(PowerGuage, ASetPieceTakerDeepInHisHalfClearsTheGauge) {
    CPlayer* p = Striker(-70000);
    p->m_Status.nCommand = PLAYER_COMMAND_PLACEMENT;
    GaugeFrame(kShot);
    EXPECT_FALSE(gauge().IsReady());
    EXPECT_FALSE(gauge().IsCharging());
    EXPECT_EQ(gauge().GetResult().nAction, 0);
    EXPECT_EQ(gauge().m_nShortPressCount, -1);
}

TEST_F(PowerGuage, ReleasingTheKeyEndsTheCharge) {
    struct Case {
        const char* what;
        int key;
        int code;
        int mateDistance;  // of the nearest team-mate to the ball
        int release;
    } cases[] = {
        {"a shot beside the ball", kShot, CActionPowerGuage::ACTION_SHOT, 500, 1},
        {"a shot with nobody near the ball", kShot, CActionPowerGuage::ACTION_SHOT, 3601, 0},
        {"a through pass", kThrough, CActionPowerGuage::ACTION_THROUGHPASS, 3601, 1},
        {"a long pass", kLongPass, CActionPowerGuage::ACTION_LONGPASS, 3601, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayer* p = Striker(10000);
        // Has to follow Striker, which writes 500 here. Only the shot's release flag follows the
        // distance: 500 sets it and 3601 does not, while both passes set it at 3601 too.
        p->m_Status.nBallDist = c.mateDistance;
        gauge().ClearPowerGuage();
        m_nHeld = 0;
        GaugeFrame(c.key);
        GaugeFrame(c.key);
        GaugeFrame(c.key);
        ASSERT_TRUE(gauge().IsCharging());
        // The three held frames gave 0, 12 and 23. The frame that lets go adds no step, so the
        // result keeps 23.
        GaugeFrame(0);
        _PowerGuage r = {};
        ASSERT_EQ(gauge().GetPowerGuageResult(&r), 1);
        EXPECT_EQ(r.nAction, c.code);
        EXPECT_EQ(r.nPower, 23);
        EXPECT_EQ(r.bRelease, c.release);
        EXPECT_EQ(r.bFake, 0);
    }
}

TEST_F(PowerGuage, ASwipeRightCancelsAChargingShotIntoAFake) {
    Striker(10000);
    GaugeFrame(kShot);
    GaugeFrame(kShot);
    // The swipe stops the charge at the 12 reached on the second frame; a plain held frame would
    // have gone on to 23.
    GaugeFrame(kShot | CActionPowerGuage::KEY_FAKE_SHOT);
    _PowerGuage r = {};
    ASSERT_EQ(gauge().GetPowerGuageResult(&r), 1);
    EXPECT_EQ(r.nAction, CActionPowerGuage::ACTION_SHOT);
    EXPECT_EQ(r.bFake, 1);
    EXPECT_EQ(r.bRelease, 0);
    // Letting the key go afterwards releases nothing more.
    GaugeFrame(0);
    gauge().GetPowerGuageResult(&r);
    EXPECT_EQ(r.bRelease, 0);
    EXPECT_EQ(r.nPower, 12);
}

TEST_F(PowerGuage, TheShortPassKeyFakesAReadyKickThenPassesShort) {
    for (int key : {kShot, kLongPass}) {
        SCOPED_TRACE(key);
        Striker(10000);
        gauge().ClearPowerGuage();
        m_nHeld = 0;
        GaugeFrame(key);
        GaugeFrame(0);  // released: ready
        // Kept because the first short pass press must leave the action as it was and only mark it
        // as a fake.
        const int code = gauge().GetResult().nAction;
        ASSERT_TRUE(gauge().IsReady());
        GaugeFrame(kShortPass);
        EXPECT_EQ(gauge().GetResult().nAction, code);
        EXPECT_EQ(gauge().GetResult().bFake, 1);
        EXPECT_EQ(gauge().GetResult().bRelease, 0);
        // The key has to come up so that the next frame counts as a second press. That press
        // replaces the faked kick with a short pass, ready at once at power 100 without any
        // charge.
        GaugeFrame(0);
        GaugeFrame(kShortPass);
        EXPECT_EQ(gauge().GetResult().nAction, CActionPowerGuage::ACTION_SHORTPASS);
        EXPECT_EQ(gauge().GetResult().nPower, 100);
        EXPECT_TRUE(gauge().IsReady());
        EXPECT_EQ(gauge().m_nShortPressCount, 0);
    }
}

TEST_F(PowerGuage, WhatTheKeysDoWhileTheSideDefends) {
    CPlayer* p = Place(0, 9, 10000, 0, 4);
    CPlayer* owner = Place(1, 9, 12000, 0, 12);
    BallAt(11500, 0);
    m.ss().pBallOwner = owner;
    Attacking(1);
    Human(p);
    // Open play with an opponent on the ball: no pass key starts anything.
    for (int key : {kShortPass, kLongPass, kThrough}) {
        GaugeFrame(key);
        GaugeFrame(0);
        EXPECT_FALSE(gauge().IsCharging()) << key;
        EXPECT_FALSE(gauge().IsReady()) << key;
    }
    // A high ball in flight may be met with a pass.
    m.ss().pBallOwner = nullptr;
    // The other side is still set as attacking, so it is the loose high ball and not a change of
    // roles that lets the pass start.
    m.ball()->m_nState = FOOTBALL_LONGPASS;
    GaugeFrame(kLongPass);
    EXPECT_TRUE(gauge().IsCharging());
    EXPECT_EQ(gauge().GetResult().nAction, CActionPowerGuage::ACTION_LONGPASS);
}

TEST_F(PowerGuage, ALongPassFromTheWingIsACrossAndAKeeperHoldingTheBallKicksAtOnce) {
    CPlayer* wing = Striker(80000);
    // Striker places him at z 0, so the move out to the wing comes after it. There the long pass
    // key gives a cross that is ready on the first frame.
    wing->m_Status.vPos.z = 50000;
    GaugeFrame(kLongPass);
    EXPECT_TRUE(gauge().IsReady());
    EXPECT_EQ(gauge().GetResult().nAction, CActionPowerGuage::ACTION_CROSS);
    wing->SetAvailable(0);

    gauge().ClearPowerGuage();
    m_nHeld = 0;
    CPlayer* keeper = Place(0, 0, -130000, 0, 4);
    BallAt(-130000, 0);
    m.ball()->SetCapture(keeper);
    m.ss().pBallOwner = keeper;
    Human(keeper);
    GaugeFrame(kLongPass);
    EXPECT_TRUE(gauge().IsReady());
    EXPECT_EQ(gauge().GetResult().nAction, CActionPowerGuage::ACTION_LONGPASS);
    // Ready on the very frame of the press, so no step of the curve has been added.
    EXPECT_EQ(gauge().GetResult().nPower, 0);
}

TEST_F(PowerGuage, ReadersSeeNothingWhileItChargesAndTheMultiplayerShotIsReadyAtOnce) {
    Striker(10000);
    GaugeFrame(kShot);
    GaugeFrame(kShot);
    _PowerGuage out = {};
    // A marker value: a read during the charge must return 0 and leave the caller's struct
    // untouched.
    out.nAction = 77;
    EXPECT_EQ(gauge().GetPowerGuageResult(&out), 0);
    EXPECT_EQ(out.nAction, 77);
    EXPECT_EQ(gauge().GetPendingAction(), CActionPowerGuage::ACTION_SHOT);  // what the display shows
    EXPECT_EQ(input()->GetPowerGuageAction(), 0);                           // nothing to kick yet

    gauge().ClearPowerGuage();
    // A negative power is ignored and leaves the gauge empty, while 70 becomes the shot's power
    // directly, skipping the curve.
    gauge().JustShoot(-1);
    EXPECT_FALSE(gauge().IsReady());
    EXPECT_EQ(gauge().GetResult().nAction, 0);
    gauge().JustShoot(70);
    ASSERT_EQ(gauge().GetPowerGuageResult(&out), 1);
    EXPECT_EQ(out.nAction, CActionPowerGuage::ACTION_SHOT);
    EXPECT_EQ(out.nPower, 70);
}

TEST_F(PowerGuage, WithoutAPlayerTheGaugeIsCleared) {
    Striker(10000);
    GaugeFrame(kShot);
    input()->SetAssociatePlayer(nullptr);
    // The shot key is still down, yet the charge is dropped on the first frame without a player
    // rather than carried on.
    GaugeFrame(kShot);
    EXPECT_FALSE(gauge().IsCharging());
    EXPECT_EQ(gauge().GetResult().nAction, 0);
}

TEST_F(PowerGuage, AtAPenaltyTheHeldDirectionIsTheAim) {
    CPlayer* p = Striker(100000);
    m.ss().nMatchState = MATCH_STATE_PENALTY;
    (void)p;
    // No kick key is down yet, so the aim is taken from the held direction before any charge
    // exists. Keys comes before Update, which works from the keys it finds.
    Keys(0x8, 2);
    gauge().Update();
    EXPECT_EQ(gauge().m_nAimDirection, 2);
    // The shot key charges at a penalty too, and keeps the aim.
    Keys(0x8 | kShot, 2);
    gauge().Update();
    EXPECT_TRUE(gauge().IsCharging());
    EXPECT_EQ(gauge().m_nAimDirection, 2);
}
