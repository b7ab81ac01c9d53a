// The set-piece and ceremony states over a built match machinery: the thrower's line and facing and
// his throw, the taker's start and aim limits, and the referee's card.
#include <gtest/gtest.h>
#include "MatchFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/states/PlayerState_Placement.h"
#include "game/ai/states/PlayerState_Referee_RaiseCard.h"
#include "game/ai/states/PlayerState_ThrowIn.h"

namespace {

class SetPieceStates : public ::testing::Test {
protected:
    void SetUp() override {
        ss().pCamera = nullptr;  // computer players: no camera requests
        ss().nSubstitutionAnnounce = ss().nSubstitutionMade = 0;
        // Every animation 40 ticks long (2 seconds): the throw's release at 650 ms falls inside it.
        for (_AnimationSetInfo& info : m.ai.m_pAnimationManager->m_AnimationSetInfo) info.nTickCount = 40;
    }
    _TeamShareStatus& ss() { return m.teams()->m_ShareStatus; }
    // Runs the player's command and state for one update.
    void Step(CPlayer* p) {
        p->UpdateCommand();
        p->UpdateState();
    }

    kvtest::MatchMachinery m;
};

TEST_F(SetPieceStates, ThrowInWithoutReceiverGoesToThePassPoint) {
    ss().nMatchState = MATCH_STATE_THROWIN;
    ss().nPlacementState = PLACEMENT_READY;
    CPlayer* thrower = m.player(0, 2);
    _ThrowInParam param = {-1, M3DXVector3(200000, 0, -80000)};
    thrower->SetCommand(PLAYER_COMMAND_THROWIN, &param);
    ASSERT_EQ(thrower->m_Status.nState, PLAYER_STATE_THROWIN);
    // On the -z line, x clamped, facing straight into the pitch, the ball in his hands.
    EXPECT_EQ(thrower->m_Status.vPos, M3DXVector3(0x20A00, 0, -87552));
    EXPECT_EQ(thrower->m_Status.nDirection, 8);
    EXPECT_EQ(m.ball()->GetCapture(), thrower);

    int updates = 0;
    while (!thrower->IsCommandFinished() && updates < 400) Step(thrower), ++updates;
    ASSERT_LT(updates, 400) << "the throw never ended";
    EXPECT_EQ(m.ball()->GetCapture(), nullptr);
    EXPECT_NE(m.ball()->m_nState, FOOTBALL_STILL);
}

TEST_F(SetPieceStates, ThrowerFacesOnlyIntoThePitch) {
    CPlayer* thrower = m.player(0, 2);
    CPlayerState_ThrowIn& s = thrower->m_StateThrowIn;
    // Start directions on the +z line fold into the half turn toward -z.
    struct Start {
        int receiverZ, receiverX, direction;
    };
    for (const Start& c :
         {Start{120000, 10000, 4}, Start{-80000, 2000, 0}, Start{120000, -10000, 12}, Start{60000, 30000, 2}}) {
        CPlayer* mate = m.player(0, 5);
        mate->m_Status.vPos = M3DXVector3(c.receiverX, 0, c.receiverZ);
        _ThrowInParam param = {5, M3DXVector3(0, 0, 87552)};
        thrower->SetCommand(PLAYER_COMMAND_THROWIN, &param);
        EXPECT_EQ(thrower->m_Status.nDirection, c.direction) << c.receiverX << "," << c.receiverZ;
    }
    // The limits of a human's turning, by touchline.
    struct Limit {
        int side, facing, kept;
    };
    for (const Limit& c :
         {Limit{0, 0, 0}, Limit{0, 12385, 12385}, Limit{0, 20000, 12385}, Limit{0, 40000, 53152},
          Limit{0, 60000, 60000}, Limit{1, 0x8000, 0x8000}, Limit{1, 10000, 20384}, Limit{1, 50000, 45152}}) {
        s.m_nSide = c.side;
        EXPECT_EQ(s.BoundaryAngle(c.facing), c.kept) << c.side << " " << c.facing;
    }
}

TEST_F(SetPieceStates, ComputerTakerStartsAtTick70Or90InTheShootOut) {
    for (int period : {1, 5}) {
        ss().nPeriod = static_cast<uint8_t>(period);
        ss().nMatchState = MATCH_STATE_FREEKICK;
        ss().nPlacementState = PLACEMENT_READY;
        CPlayer* taker = m.player(0, 7);
        _PlacementParam param = {M3DXVector3(40000, 0, 10000), PLACEMENT_KIND_TOWARD_GOAL};
        taker->SetCommand(PLAYER_COMMAND_PLACEMENT, &param);
        ASSERT_EQ(taker->m_Status.nState, PLAYER_STATE_PLACEMENT);
        EXPECT_EQ(taker->GetBehavior(), 139);
        const int expected = period == 5 ? 90 : 70;
        int updates = 0;
        while (!taker->IsStateFinished() && updates < 200) taker->UpdateState(), ++updates;
        EXPECT_EQ(updates, expected + 1) << "period " << period;
        EXPECT_EQ(ss().nPlacementState, PLACEMENT_DONE);
    }
    // A substitution to announce holds the clock outside the shoot-out.
    ss().nPeriod = 1;
    CPlayer* taker = m.player(0, 7);
    _PlacementParam param = {M3DXVector3(40000, 0, 10000), PLACEMENT_KIND_TOWARD_GOAL};
    taker->SetCommand(PLAYER_COMMAND_PLACEMENT, &param);
    ss().nSubstitutionAnnounce = 1;
    for (int i = 0; i < 200; ++i) taker->UpdateState();
    EXPECT_FALSE(taker->IsStateFinished());
    EXPECT_EQ(taker->m_StatePlacement.m_nTicks, 0);
}

TEST_F(SetPieceStates, CornerAimStaysOnThePitch) {
    CPlayer* taker = m.player(0, 7);
    CPlayerState_Placement& s = taker->m_StatePlacement;
    struct Case {
        int attack, spotZ, initial, tried, kept;
    };
    // clang-format off
    const Case cases[] = {
        {+1,  1000, 0xF000, 0xF000 + 8000, 65023},  // +x, +z: below 65024
        {+1,  1000, 0xF000, 0xF000 - 9000, 0xF000 - 8192},
        {+1, -1000, 0x9000, 0x9000 - 8000, 33280},  // +x, -z: at least 33280
        {+1, -1000, 0x9000, 0x9000 + 9000, 0x9000 + 8192},
        {-1,  1000, 0x1000, 0xF000,        512},    // -x, +z: at least 512, across the wrap
        {-1,  1000, 0x1000, 0x1000 + 9000, 0x1000 + 8192},
        {-1, -1000, 0x7000, 0x7000 + 8000, 0x7E00}, // -x, -z: at most 0x7E00
        {-1, -1000, 0x7000, 0x7000 - 9000, 0x7000 - 8192},
    };
    // clang-format on
    for (const Case& c : cases) {
        taker->m_pMyTeam->m_nAttackDirection = c.attack;
        _PlacementParam param = {M3DXVector3(0, 0, c.spotZ), PLACEMENT_KIND_CORNER};
        taker->SetCommand(PLAYER_COMMAND_PLACEMENT, &param);
        EXPECT_EQ(s.m_nInitialAim, c.initial);
        EXPECT_EQ(s.m_Param.vSpot.x, c.attack * 0x20E00);
        EXPECT_EQ(s.BoundaryAngle(c.tried), c.kept) << c.attack << " " << c.spotZ << " " << c.tried;
    }
}

TEST_F(SetPieceStates, OffenderReactsAtTheCardsTick27) {
    CPlayer& ref = m.teams()->m_Referee;
    CPlayer* offender = m.player(1, 4);
    offender->m_Status.vPos = M3DXVector3(20000, 0, 5000);
    offender->m_Status.nDirection = 4;  // facing +x: the referee stands 12000 further along +x
    for (int draw : {5000, 5001}) {
        _RefereeRaiseCardParam card = {offender, 1, 10};
        ref.SetCommand(PLAYER_COMMAND_REFEREE_RAISECARD, &card);
        offender->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        ref.UpdateCommand();
        ASSERT_EQ(ref.m_Status.nState, PLAYER_STATE_REFEREE_RAISECARD);
        EXPECT_EQ(ref.m_Status.vPos.x, 32000);
        EXPECT_EQ(ref.m_Status.vPos.z, 5000);
        EXPECT_EQ(ref.m_Status.nDirection, 12);
        for (int i = 0; i < 30; ++i) ref.UpdateState();  // the walk-up, then the card from here
        EXPECT_EQ(ref.GetBehavior(), CPlayerState_Referee_RaiseCard::CARD_BEHAVIOR);
        for (int tick = 1; tick < 27; ++tick) ref.UpdateState();
        EXPECT_EQ(ss().nCardKind, 31);
        EXPECT_EQ(offender->m_Status.nCommand, PLAYER_COMMAND_WAIT);
        {
            kvtest::ScriptedRandom random({{0, 10000, draw}});
            ref.UpdateState();  // tick 27
        }
        EXPECT_EQ(offender->m_Status.nCommand, PLAYER_COMMAND_EMOTION);
        EXPECT_EQ(offender->m_CmdEmotion.m_Param.nType, draw < 5001 ? 9 : 13) << draw;
        kvtest::ScriptedRandom rest;
        rest.AllowMore();
        for (int i = 0; i < 400 && !ref.IsStateFinished(); ++i) ref.UpdateState();
        EXPECT_TRUE(ref.IsStateFinished());
    }
}

}  // namespace
