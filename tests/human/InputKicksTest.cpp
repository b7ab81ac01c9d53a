#include <memory>
#include "GaugeFixture.h"
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/commands/PlayerCmd_Shoot.h"
#include "game/ai/states/PlayerState_LongPass.h"
#include "game/ai/states/PlayerState_Placement.h"
#include "game/ai/states/PlayerState_Shoot.h"
#include "game/ai/states/PlayerState_ShortPass.h"
#include "game/ai/states/PlayerState_ThrowIn.h"

using kvtest::HumanTest;

namespace {

class InputKicks : public HumanTest {
protected:
    // The gauge holding a ready result, as the keys would leave it.
    void Ready(int action, int power, int fake = 0) {
        CActionPowerGuage& g = gauge();
        // Clearing has to come first, since a cleared gauge holds no ready result. Anything else a
        // test wants in the gauge, such as the hold direction, must likewise be set after this
        // call.
        g.ClearPowerGuage();
        g.m_Result.nAction = static_cast<uint16_t>(action);
        g.m_Result.nPower = static_cast<uint16_t>(power);
        g.m_Result.bFake = fake;
        g.m_bReady = 1;
    }
    // A human on the ball 700 ahead of him along dir.
    CPlayer* OnTheBall(int slot, int x, int z, int dir) {
        CPlayer* p = Place(0, slot, x, z, dir);
        CVectorHelper vh;
        M3DXVector3 ahead = vh.Vec3FromDirAndLen(700, dir);
        BallAt(x + ahead.x, z + ahead.z);
        // Distance and direction are stored to match the ball's new place, because the kicks judge
        // their reach from the player's status.
        p->m_Status.nBallDist = 700;
        p->m_Status.nBallDir = static_cast<int16_t>(dir);
        p->GetBall();
        Human(p);
        Attacking(0);
        return p;
    }
    // A human taker laid out at a set piece of the given state, waiting for his kick.
    CPlayer* HumanTaker(int slot, int state, int kind) {
        CPlayer* p = Place(0, slot, 0, 0, 4);
        Human(p);
        Attacking(0);
        m.ss().pCamera = nullptr;
        m.ss().nSubstitutionAnnounce = 0;
        // The match state, the finished layout and the taker are in place before the placement
        // command is given, so the player enters it as the taker of a set piece that is ready to
        // be kicked.
        m.ss().nMatchState = static_cast<uint8_t>(state);
        m.ss().nPlacementState = PLACEMENT_READY;
        m.ss().pSetPieceTaker = p;
        _PlacementParam param = {M3DXVector3(0, 0, 1000), kind};
        p->SetCommand(PLAYER_COMMAND_PLACEMENT, &param);
        return p;
    }
};

}  // namespace

TEST_F(InputKicks, AReadyShortPassGoesToTheMateInTheHeldDirection) {
    kvtest::ScriptedRandom none;
    Record(88, 3, 600);
    CPlayer* p = OnTheBall(5, 0, 0, 4);
    CPlayer* mate = Place(0, 6, 20000, 0, 4);
    Place(0, 7, 0, 20000, 4);  // below him: not the way he points
    Keys(0x40, 4);
    Ready(CActionPowerGuage::ACTION_SHORTPASS, 100);
    // Written after Ready, which clears the gauge. The kick uses the direction up, so it must be
    // back at -1 afterwards and can't steer a later pass.
    gauge().m_nHoldDirection = 4;
    int acted = 0;
    // The return value says that a kick was started, and acted that the gauge is in use at all.
    // Here both are 1; while the gauge is still charging only acted is.
    ASSERT_EQ(p->CheckForInputAction(&acted), 1);
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_SHORTPASS);
    EXPECT_EQ(p->m_StateShortPass.m_pReceiver, mate);
    EXPECT_EQ(p->m_StateShortPass.m_nPassType, SELECTPASSPOINT_SHORTPASS);
    EXPECT_EQ(gauge().m_nHoldDirection, -1);
}

TEST_F(InputKicks, AUsersKickOffWaitsForHisPassAndGoesToThePartner) {
    kvtest::ScriptedRandom none;
    Record(88, 3, 600);  // the kick-off's only contact
    CPlayer* taker = OnTheBall(10, 0, 0, 4);
    CVectorHelper vh;
    const M3DXVector3 ahead = vh.Vec3FromDirAndLen(5000, 4);  // the pass needs no turn
    CPlayer* partner = Place(0, 9, ahead.x, ahead.z, 4);
    m.ss().nMatchState = MATCH_STATE_KICKOFF;
    m.ss().nPlacementState = PLACEMENT_READY;
    // Kept to show that thirty updates without a key leave the ball exactly where it was.
    const M3DXVector3 ball = m.ball()->m_vPos;
    Keys(0);
    for (int i = 0; i < 30; ++i) taker->m_pCurState->Update();
    EXPECT_EQ(taker->m_Status.nState, PLAYER_STATE_WAIT) << "nothing pressed: the ball is not touched";
    EXPECT_TRUE(taker->IsBallOwner());
    EXPECT_EQ(m.ball()->m_vPos, ball);
    // At a kick-off the result serves only as the signal to play: a shot with full power still
    // becomes a short pass, aimed at the partner's own position.
    Ready(CActionPowerGuage::ACTION_SHOT, 100);  // whatever the gauge asked
    taker->m_pCurState->Update();
    EXPECT_EQ(taker->m_Status.nState, PLAYER_STATE_SHORTPASS);
    EXPECT_EQ(taker->m_StateShortPass.m_Kick.vTarget, partner->m_Status.vPos);
    m.ss().nMatchState = MATCH_STATE_PLAY;
}

TEST_F(InputKicks, AChargingGaugeKicksNothingYet) {
    kvtest::ScriptedRandom none;
    Record(88, 3, 600);
    CPlayer* p = OnTheBall(5, 10000, 0, 4);
    Keys(CActionPowerGuage::KEY_SHOT);
    // This result comes from the keys and not from Ready: one update with the shot key down starts
    // the charge but leaves nothing ready to kick.
    gauge().Update();
    ASSERT_TRUE(gauge().IsCharging());
    int acted = 0;
    // Zero with acted set tells the caller to hold back other actions although no kick has begun;
    // the player's state is unchanged.
    EXPECT_EQ(p->CheckForInputAction(&acted), 0);
    EXPECT_EQ(acted, 1);  // a kick is on its way
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_WAIT);
    // Nothing at all without a result.
    gauge().ClearPowerGuage();
    EXPECT_EQ(p->CheckForInputAction(&acted), 0);
    EXPECT_EQ(acted, 0);
}

TEST_F(InputKicks, AFakedShotIsPlayedAsTheFakeKickOfTheLongPass) {
    kvtest::ScriptedRandom none;
    Record(100, 3, 600);
    Record(101, 3, 600);
    // A third contact is on offer besides 100 and 101, so the check below shows that the fake
    // picks its own behaviours and not just whatever is recorded.
    Record(108, 3, 600);
    CPlayer* p = OnTheBall(9, 60000, 0, 4);
    Place(0, 10, 110000, 0, 4);
    // The last argument marks the result as a fake. That alone turns the shot into the long pass
    // state, with m_nLongPassType 1 to tell it from a real long pass.
    Ready(CActionPowerGuage::ACTION_SHOT, 40, 1);
    ASSERT_EQ(p->CheckForInputAction(), 1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_LONGPASS);
    const int b = p->m_StateLongPass.m_Kick.nBehavior;
    EXPECT_TRUE(b == 100 || b == 101) << b;
    EXPECT_EQ(p->m_StateLongPass.m_nLongPassType, 1);
}

TEST_F(InputKicks, WithoutAFittingContactThePlayerGoesAfterTheBall) {
    kvtest::ScriptedRandom none;
    // No contact is recorded and the ball lies 5000 away, so the pass can't be played. The result
    // is still 1 in both cases, since the player does something about it: an owner runs and keeps
    // his command, while a player without the ball is given another command. A wantState of -1
    // leaves the state unchecked.
    struct Case {
        const char* what;
        bool owner;
        int state;
        int wantState, wantCommand;
        int result;
    } cases[] = {
        {"an owner standing runs to the ball", true, PLAYER_STATE_WAIT, PLAYER_STATE_RUNTO, PLAYER_COMMAND_INPUTHANDLE,
         1},
        {"nobody's ball is fetched", false, PLAYER_STATE_WAIT, -1, PLAYER_COMMAND_GETBALL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayer* p = OnTheBall(5, 0, 0, 4);
        BallAt(5000, 0);  // out of reach of every contact
        if (!c.owner) p->LoseBall();
        // Both cases start from the input-handle command, so a changed command at the end can only
        // come from the call under test.
        p->SetCommand(PLAYER_COMMAND_INPUTHANDLE, nullptr);
        p->SetState(c.state, nullptr);
        Ready(CActionPowerGuage::ACTION_SHORTPASS, 100);
        EXPECT_EQ(p->CheckForInputAction(), c.result);
        if (c.wantState >= 0) {
            EXPECT_EQ(p->m_Status.nState, c.wantState);
        }
        EXPECT_EQ(p->m_Status.nCommand, c.wantCommand);
    }
}

TEST_F(InputKicks, AShotFarOffTheGoalsDirectionLosesHalfItsPower) {
    // The finishing so sure that the shot's angle takes no spread: one draw, which side it errs to.
    const int behaviours[] = {82,  83,  84,  85,  86,  87,  91,  92,  93,  94,  95,  96,  97,  98,
                              110, 111, 112, 113, 116, 117, 118, 120, 121, 122, 123, 124, 126, 127};
    for (int b : behaviours) Record(b, 3, 600);
    struct Case {
        // The ball lies 700 ahead of him, so turning round moves it from x 90700 to 89300, farther
        // from the goal line at 135168; the share for distance grows from 9 to 10. In open play
        // this share is added before the halving: (60 + 10) / 2 = 35, then + 3 is 38. For the weak
        // shot (10 + 10) / 2 = 10 is below 15, so 10 / 3 = 3, then + 3 is 6.
        int dir, gauge, power;
    } cases[] = {
        {4, 60, 72},   // 60 + 9 for the distance to the goal line, + 3 outside the area
        {12, 60, 38},  // facing his own goal: (60 + 10) / 2 + 3
        {12, 10, 6},   // (10 + 10) / 2 is below 15: divided by 3, then + 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // The script is made anew for each case, so each shot meets the same single draw.
        kvtest::ScriptedRandom draws{{0, 6000, 0}};
        CPlayer* p = OnTheBall(9, 90000, 0, c.dir);
        SetAbility(p, 14, 110);
        Ready(CActionPowerGuage::ACTION_SHOT, c.gauge);
        ASSERT_EQ(p->CheckForInputAction(), 1);
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_SHOOT);
        EXPECT_EQ(p->m_StateShoot.m_nPower, c.power);
    }
}

TEST_F(InputKicks, AHumanSetPieceTakersShot) {
    struct Case {
        const char* what;
        int kind;
        int dir;
        int gauge;
        // Unlike the shot in open play, the distance is added after the halving. Facing away, the
        // ball is farther from the goal and adds 16 instead of 15: 60 / 2 + 16 = 46. With a gauge
        // of 20 the half is 10, below 15, so 10 / 3 = 3 and 3 + 16 = 19. The penalty keeps its 60
        // unchanged.
        int power;
    } cases[] = {
        {"a free kick facing the goal", PLACEMENT_KIND_TOWARD_GOAL, 4, 60, 75},  // + 15 for 43,168 to the goal line
        {"facing away: half", PLACEMENT_KIND_TOWARD_GOAL, 12, 60, 46},
        {"below 15 after halving: a third, then the distance", PLACEMENT_KIND_TOWARD_GOAL, 12, 20, 19},
        {"a penalty, in the area", PLACEMENT_KIND_PENALTY, 4, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int x = c.kind == PLACEMENT_KIND_PENALTY ? 112000 : 91300;
        CPlayer* p = OnTheBall(9, x, 0, c.dir);
        SetAbility(p, 3, 50);
        m.ss().nMatchState = c.kind == PLACEMENT_KIND_PENALTY ? MATCH_STATE_PENALTY : MATCH_STATE_FREEKICK;
        kvtest::ScriptedRandom draws;
        // A penalty plans no draw at all. For a power of 75 the first range is (10 + 3) * 200 =
        // 2600, for 46 it is 2400 and for 19 it is 2000, so the range also confirms the power that
        // was reached.
        if (c.kind != PLACEMENT_KIND_PENALTY) {
            // The spread: ((100 - 50) / 5 + power / 20) x 200, then its side.
            draws.Plan(0, (10 + c.power / 20) * 200, 0);
            draws.Plan(0, 10000, 9000);
        }
        _PlacementParam spot = {p->m_Status.vPos, c.kind};
        p->m_CmdPlacement.m_Param = spot;
        // Puts the placement command at its second step with the state already complete, which
        // skips the layout and the wait: the single UpdateCommand below goes straight to choosing
        // the kick.
        p->m_CmdPlacement.m_nStep = 2;
        p->m_StatePlacement.m_nAim = 0x4000;
        p->m_StatePlacement.SetComplete(true);
        p->m_Status.nCommand = PLAYER_COMMAND_PLACEMENT;
        p->m_pCurCommand = &p->m_CmdPlacement;
        gauge().m_nAimDirection = -1;
        Ready(CActionPowerGuage::ACTION_SHOT, c.gauge);
        p->m_CmdPlacement.UpdateCommand();
        ASSERT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_SHOOT);
        EXPECT_EQ(p->m_CmdShoot.m_nValue, c.power);
        // Aimed straight along +x: the middle of the goal line.
        EXPECT_EQ(p->m_CmdShoot.m_vTarget, M3DXVector3(135168, 0, 0));
        m.ss().nMatchState = MATCH_STATE_PLAY;
    }
}

TEST_F(InputKicks, TheSkillMoveAHumansGestureAsksFor) {
    kvtest::ScriptedRandom none;
    struct Case {
        const char* what;
        // code is the gesture as the input stores it, second its second tap and side its side.
        // What comes of it depends on the distance too: at 3000 a dash past is refused, a double
        // tap needs its second tap, and a swipe first sends him to the ball.
        int code, second, side;
        int dir;       // his direction; the attacked goal lies at +x
        int distance;  // to the ball ahead of him
        int state, behavior;
    } cases[] = {
        {"a dash past, near", 0x8005, 0, 0, 4, 700, PLAYER_STATE_SPECIALDRIBBLE, 140},
        {"a dash past, too far", 0x8005, 0, 0, 4, 3000, PLAYER_STATE_WAIT, -1},
        {"a double tap, far, once", 0xC005, 0, 0, 4, 3000, PLAYER_STATE_WAIT, -1},
        {"a double tap, far, twice", 0xC005, 1, 0, 4, 3000, PLAYER_STATE_SPECIALDRIBBLE, 140},
        {"a swipe without its second tap", 0x4005, 0, 0, 0, 700, PLAYER_STATE_WAIT, -1},
        {"a swipe, the goal to his right", 0x4005, 1, 0, 0, 700, PLAYER_STATE_SPECIALDRIBBLE, 144},
        {"a swipe, the goal to his left", 0x4005, 1, 0, 8, 700, PLAYER_STATE_SPECIALDRIBBLE, 143},
        {"a swipe, the ball far: to it first", 0x4005, 1, 0, 4, 3000, PLAYER_STATE_RUNTOWITHBALL, -1},
        {"a drag back that cannot be met, side 2", 0x2005, 1, 2, 4, 700, PLAYER_STATE_SPECIALDRIBBLE, 141},
        {"a drag back that cannot be met, side 1", 0x2005, 1, 1, 4, 700, PLAYER_STATE_SPECIALDRIBBLE, 142},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayer* p = OnTheBall(5, 0, 0, c.dir);
        CVectorHelper vh;
        const M3DXVector3 ball = vh.Vec3FromDirAndLen(c.distance, c.dir);
        // OnTheBall has left the ball at 700, so ball and stored distance are both moved to this
        // case's value.
        BallAt(ball.x, ball.z);
        p->m_Status.nBallDist = c.distance;
        input()->m_nAction = static_cast<uint16_t>(c.code);
        input()->m_bSecondTap = c.second;
        input()->m_nActionSide = static_cast<int8_t>(c.side);
        const int started = p->CheckSpecialDribbleInput();
        // Running to the ball counts as started as well, so the call returns 1 whenever he leaves
        // the standing state, even if no skill move has begun yet.
        EXPECT_EQ(started, c.state != PLAYER_STATE_WAIT ? 1 : 0);
        EXPECT_EQ(p->m_Status.nState, c.state);
        // The move is compared only where one is expected; in the other cases the special dribble
        // state wasn't entered and its m_nMove says nothing.
        if (c.behavior >= 0) {
            EXPECT_EQ(p->m_StateSpecialDribble.m_nMove, c.behavior);
        }
    }
}

TEST_F(InputKicks, AUsersCornerTakesAPassAfterAShotItCannotPlay) {
    kvtest::ScriptedRandom none;
    CPlayer* taker = HumanTaker(7, MATCH_STATE_CORNER, PLACEMENT_KIND_CORNER);
    ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
    Keys(0);
    // Gives the placement time to get ready for a kick. With no key pressed the taker must still
    // be waiting afterwards.
    for (int i = 0; i < 25; ++i) taker->m_pCurState->Update();
    // A charged shot is no corner kick: the taker keeps waiting, and the result is gone.
    Ready(CActionPowerGuage::ACTION_SHOT, 80);
    taker->m_pCurState->Update();
    // The refused shot is consumed all the same: the state doesn't change and the gauge's action
    // is back to 0, which leaves it free for the pass.
    EXPECT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
    EXPECT_EQ(taker->m_pInput->GetPowerGuageAction(), 0);
    // The pass the user presses next takes it.
    Ready(CActionPowerGuage::ACTION_SHORTPASS, 100);
    taker->m_pCurState->Update();
    EXPECT_TRUE(taker->m_StatePlacement.IsComplete());
}

// Between two devices a user who does not take his free kick holds nobody up: after 600 ticks the
// computer takes it for him. On one device the kick waits for the user.
TEST_F(InputKicks, BetweenTwoDevicesAnUntakenFreeKickIsTakenByTheComputer) {
    for (const bool twoDevices : {false, true}) {
        SCOPED_TRACE(twoDevices ? "two devices" : "one device");
        kvtest::ScriptedRandom none;
        CGame game;
        CDevice* device = m.ai.GetDevice();
        // The device borrows a game that lives only for this pass of the loop, so the pointer is
        // taken back at the end, before the game is destroyed.
        device->m_pGame = &game;
        if (twoDevices) game.InitializeMultiPlayerManager();
        CPlayer* taker = HumanTaker(7, MATCH_STATE_FREEKICK, PLACEMENT_KIND_TOWARD_GOAL);
        ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
        Keys(0);
        // The bound is inclusive, so this runs one update more than the limit and the taker is
        // still waiting. Only the update after it goes over the limit and, between two devices,
        // hands him to the computer and completes the kick.
        for (int i = 0; i <= CPlayerState_Placement::MULTIPLAYER_WAIT_TICKS; ++i) taker->m_pCurState->Update();
        EXPECT_FALSE(taker->m_StatePlacement.IsComplete());
        taker->m_pCurState->Update();
        EXPECT_EQ(taker->m_StatePlacement.IsComplete(), twoDevices);
        EXPECT_EQ(taker->m_nControl == PLAYER_CONTROL_COMPUTER, twoDevices);
        // The manager is deleted here and its pointer cleared, so nothing later in the pass can
        // reach it through the game.
        delete game.m_pMultiPlayerManager;
        game.m_pMultiPlayerManager = nullptr;
        device->m_pGame = nullptr;
    }
}

// A two-device session on the host around a test; input 0 stands for the peer's when asked, as the
// host binds the peer's keys that come over the link.
class HostSession {
public:
    HostSession(CDevice* device, CInput* input, bool peers) : m_pDevice(device), m_pInput(input) {
        m_nIndex = input->m_nIndex;
        if (peers) input->m_nIndex = 1;
        device->m_pGame = &m_Game;
        m_Game.InitializeMultiPlayerManager();
    }
    ~HostSession() {
        m_pInput->m_nIndex = m_nIndex;
        delete m_Game.m_pMultiPlayerManager;
        m_Game.m_pMultiPlayerManager = nullptr;
        m_pDevice->m_pGame = nullptr;
    }

private:
    CGame m_Game;
    CDevice* m_pDevice;
    CInput* m_pInput;
    int m_nIndex = 0;
};

// On the host the peer's taker is aimed and kicked with the peer's keys, as this device's user's is with
// his; only this device's own user's kick is framed by its camera.
TEST_F(InputKicks, OnTheHostEachUserAimsAndTakesHisOwnSide) {
    for (const bool peers : {false, true}) {
        SCOPED_TRACE(peers ? "the peer's taker" : "this device's user's taker");
        kvtest::ScriptedRandom none;
        HostSession session(m.ai.GetDevice(), input(), peers);
        CPlayer* taker = HumanTaker(7, MATCH_STATE_FREEKICK, PLACEMENT_KIND_TOWARD_GOAL);
        ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
        CPlayerState_Placement& placement = taker->m_StatePlacement;
        EXPECT_TRUE(placement.m_bHuman);
        EXPECT_EQ(placement.m_bPeerAims, peers);
        EXPECT_EQ(placement.m_bFramed, !peers);
        Keys(0x40);
        for (int i = 0; i < 25; ++i) taker->m_pCurState->Update();
        EXPECT_EQ(placement.m_nAim, (placement.m_nInitialAim + 8192) & 0xFFFF) << "turned to the aim's limit";
        // The peer sees his aim only as his taker's facing, which his device frames.
        EXPECT_EQ(taker->m_Status.nFacing, peers ? placement.m_nAim : placement.m_nBallFacing);
        EXPECT_FALSE(placement.IsComplete()) << "the kick waits for its user";
        Ready(CActionPowerGuage::ACTION_SHORTPASS, 100);
        taker->m_pCurState->Update();
        EXPECT_TRUE(placement.IsComplete());
        EXPECT_EQ(taker->m_Status.nFacing, placement.m_nBallFacing) << "he kicks from where he faced the ball";
        EXPECT_EQ(taker->m_nControl, peers ? PLAYER_CONTROL_REMOTE : PLAYER_CONTROL_HUMAN);
    }
}

// Left alone, the peer's set piece is the computer's after the wait, and his taker computer-controlled
// from then on: the peer's stick left bound would steer the kick's run and turn (a goal kick turned back
// and forth at the ball for good).
TEST_F(InputKicks, OnTheHostAnUntakenPeersGoalKickIsTheComputersOwn) {
    kvtest::ScriptedRandom none;
    HostSession session(m.ai.GetDevice(), input(), true);
    CPlayer* taker = HumanTaker(0, MATCH_STATE_GOALKICK, PLACEMENT_KIND_TOWARD_GOAL);
    ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
    ASSERT_EQ(taker->m_nControl, PLAYER_CONTROL_REMOTE);
    Keys(0);
    for (int i = 0; i <= CPlayerState_Placement::MULTIPLAYER_WAIT_TICKS; ++i) taker->m_pCurState->Update();
    EXPECT_FALSE(taker->m_StatePlacement.IsComplete());
    taker->m_pCurState->Update();
    EXPECT_TRUE(taker->m_StatePlacement.IsComplete());
    EXPECT_EQ(taker->m_nControl, PLAYER_CONTROL_COMPUTER);
}

// A penalty between two devices is framed on both: one user takes it, the other keeps it.
TEST_F(InputKicks, APenaltyBetweenTwoDevicesIsFramedWhoeverTakesIt) {
    for (const bool twoDevices : {false, true}) {
        SCOPED_TRACE(twoDevices ? "two devices" : "one device");
        kvtest::ScriptedRandom none;
        std::unique_ptr<HostSession> session;
        if (twoDevices) session = std::make_unique<HostSession>(m.ai.GetDevice(), input(), false);
        CPlayer* taker = HumanTaker(9, MATCH_STATE_PENALTY, PLACEMENT_KIND_PENALTY);
        taker->SetInputHandle(nullptr);  // the computer's taker
        _PlacementParam param = {M3DXVector3(0, 0, 1000), PLACEMENT_KIND_PENALTY};
        taker->SetCommand(PLAYER_COMMAND_PLACEMENT, &param);
        ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
        EXPECT_FALSE(taker->m_StatePlacement.m_bHuman);
        EXPECT_EQ(taker->m_StatePlacement.m_bFramed, twoDevices);
    }
}

// The peer's thrower on the host turns with the peer's keys and throws on his gauge; his side keeps the
// attack and the keys stay his while he aims.
TEST_F(InputKicks, OnTheHostThePeersThrowerAimsAndThrowsWithHisKeys) {
    kvtest::ScriptedRandom none;
    HostSession session(m.ai.GetDevice(), input(), true);
    CPlayer* thrower = Place(0, 2, 0, -80000, 8);
    Human(thrower);
    m.ss().pCamera = nullptr;
    m.ss().nSubstitutionAnnounce = m.ss().nSubstitutionMade = 0;
    m.ss().nMatchState = MATCH_STATE_THROWIN;
    m.ss().nPlacementState = PLACEMENT_READY;
    Attacking(1);
    _ThrowInParam param = {-1, M3DXVector3(0, 0, -80000)};
    thrower->SetCommand(PLAYER_COMMAND_THROWIN, &param);
    ASSERT_EQ(thrower->m_Status.nState, PLAYER_STATE_THROWIN);
    const CPlayerState_ThrowIn& throwIn = thrower->m_StateThrowIn;
    EXPECT_TRUE(throwIn.m_bHuman);
    EXPECT_FALSE(throwIn.m_bFramed);
    const int facing = thrower->m_Status.nFacing;
    Keys(0x40);
    for (int i = 0; i < 3; ++i) thrower->m_pCurState->Update();
    EXPECT_EQ(thrower->m_Status.nFacing, facing + 3 * 512);
    EXPECT_EQ(m.side(0).m_nAttackFlag, 1);
    EXPECT_EQ(m.side(1).m_nAttackFlag, -1);
    EXPECT_EQ(thrower->m_nControl, PLAYER_CONTROL_REMOTE);
    EXPECT_TRUE(throwIn.m_bAiming) << "the throw waits for its user";
    Ready(CActionPowerGuage::ACTION_SHORTPASS, 100);
    thrower->m_pCurState->Update();
    EXPECT_FALSE(throwIn.m_bAiming);
}

// A new taker chosen from the pause takes the ball and the user's input; the one he replaces stands down
// rather than wait on for an input he no longer has.
TEST_F(InputKicks, ATakerReplacedFromThePauseStandsDownAndTheNewOneKicks) {
    kvtest::ScriptedRandom none;
    CPlayer* first = HumanTaker(0, MATCH_STATE_FREEKICK, PLACEMENT_KIND_TOWARD_GOAL);
    ASSERT_EQ(first->m_Status.nState, PLAYER_STATE_PLACEMENT);
    Keys(0);
    first->m_pCurState->Update();

    CPlayer* second = Place(0, 1, 0, 2000, 4);
    // The input changes hands before the new taker gets his placement command: the first player
    // lets go, the second receives it, and the match then names him as the taker.
    first->SetInputHandle(nullptr);
    Human(second);
    m.ss().pSetPieceTaker = second;
    _PlacementParam param = {M3DXVector3(0, 0, 1000), PLACEMENT_KIND_TOWARD_GOAL};
    second->SetCommand(PLAYER_COMMAND_PLACEMENT, &param);
    first->m_pCurState->Update();
    // Complete without any gauge result: for the replaced player this means that he has stood
    // down, not that he has kicked.
    EXPECT_TRUE(first->m_StatePlacement.IsComplete());
    for (int i = 0; i < 25; ++i) second->m_pCurState->Update();
    EXPECT_FALSE(second->m_StatePlacement.IsComplete()) << "the user's kick waits for him";
    // The gauge belongs to the input and not to a player, so a result written now reaches the
    // second taker, who holds input 0.
    Ready(CActionPowerGuage::ACTION_SHORTPASS, 100);
    second->m_pCurState->Update();
    EXPECT_TRUE(second->m_StatePlacement.IsComplete());
}
