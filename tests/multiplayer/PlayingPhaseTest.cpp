// Open play between two devices, each with the match machinery of its own: the host's record of
// the pitch, the client's picture after applying it, and the half-way steps the client takes while
// it is more than an update behind.
#include <gtest/gtest.h>
#include <memory>
#include "../match/MatchFixture.h"
#include "MPTestSupport.h"
#include "Wireless/MPM3State_Playing.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Input.h"
#include "game/ai/TeamManager.h"
#include "system/Keypad.h"

namespace {

using Record = _MPM3Message_P_Playing;

// The record in its wire form, always MPM3_PLAYING_BYTES long, so that whatever is handed to a
// receiver has been through Pack and not copied as a struct.
std::vector<char> Packed(const Record& r) {
    std::vector<char> out(MPM3_PLAYING_BYTES);
    _MPM3Message_P_Playing_X::Pack(r, out.data());
    return out;
}

// Two managers, each over match machinery of its own, stand for the two devices. The records do
// not travel over the link here: a test builds one from the host's machinery and passes its bytes
// straight to a client's state. Members are destroyed in reverse order, so the receiver goes
// before the managers it points to, and those before the machinery.
struct PlayingPhase : ::testing::Test {
    PlayingPhase() {
        hostManager.m_bIsHost = 1;
        hostManager.SetupAIManager(&host.ai);
        clientManager.SetupAIManager(&client.ai);
        // The client's user plays the away side's player 7.
        for (CMultiPlayerManager3* mp : {&hostManager, &clientManager}) {
            // Both managers need the same seats: AID 0 is the host on team 0, AID 1 the guest on
            // team 1.
            mp->SetPlayerInfo("Host", 0), mp->SetPlayerInfo("Guest", 1);
            mp->GetPlayerInfoByAID(0)->nTeam = 0, mp->GetPlayerInfoByAID(1)->nTeam = 1;
            mp->GetPlayerInfoByAID(1)->nPlayerID = 7;
        }
        // Made last, once its manager has its machinery and players. It is kept between SendOnce
        // calls, so what one record leaves behind, such as the previous ball holder, is still
        // there for the next.
        receiver.reset(new CMPM3State_Playing(&clientManager, 1));
    }
    // What the client makes of one record the host builds now.
    void SendOnce() {
        // A new sender for each call: the record is built from the host's machinery as it stands
        // at that moment.
        CMPM3State_Playing sender(&hostManager, 0);
        sender.BuildRecord(sent);
        Receive(*receiver, sent);
        receiver->UpdateMPMState();
    }
    void Receive(CMPM3State_Playing& s, const Record& r) {
        std::vector<char> bytes = Packed(r);
        // The first argument is the sending device: 0, the host, whose records a client takes.
        s.OnReceivedData(0, bytes.data(), int(bytes.size()));
    }
    mptest::LoopbackLink link;
    kvtest::MatchMachinery host, client;
    CMultiPlayerManager3 hostManager, clientManager;
    std::unique_ptr<CMPM3State_Playing> receiver;
    Record sent;
};

TEST_F(PlayingPhase, TheClientDrawsThePitchTheHostSends) {
    CPlayer* runner = host.player(1, 7);
    runner->m_Anim.vRenderPos = M3DXVector3(-1234, 3, 2222);
    runner->m_Anim.nRenderFacing = 9000;
    host.ball()->m_vRenderPos = M3DXVector3(500, 40, -600);
    host.teams()->m_ShareStatus.pBallOwner = runner;
    // 756000, too large for 16 bits, so a clock cut to its low half on the way would show.
    host.teams()->m_ShareStatus.nMatchClock = 12000 * 63;
    CMPM3State_Playing sender(&hostManager, 0);
    Record r;
    sender.BuildRecord(r);
    // Holders are numbered through both sides: the away side's follow the home side's 11, so its
    // player 7 is 18.
    EXPECT_EQ(r.nBallHolder, 11 + 7);
    EXPECT_EQ(r.GetClock(), 12000u * 63);

    CMPM3State_Playing receiver(&clientManager, 1);
    Receive(receiver, r);
    receiver.UpdateMPMState();
    const CPlayer* mirrored = client.player(1, 7);
    // Exact values after a single update: the first record is taken whole, with no half step from
    // an empty pitch.
    EXPECT_EQ(mirrored->m_Anim.vRenderPos.x, -1234);
    EXPECT_EQ(mirrored->m_Anim.vRenderPos.z, 2222);
    EXPECT_EQ(mirrored->m_Anim.nRenderFacing, 9000);
    EXPECT_EQ(client.ball()->m_vRenderPos.x, 500);
    EXPECT_EQ(client.ball()->m_vRenderPos.z, -600);
    EXPECT_EQ(client.teams()->m_ShareStatus.nMatchClock, 12000 * 63);
}

TEST_F(PlayingPhase, AGapOf56MsOrMoreIsClosedHalfWayEachUpdate) {
    struct Case {
        uint32_t gap;
        int x, clock;  // where the applied record stands after one step
    };
    const Case cases[] = {
        {33, 100, 2000},  // one update behind: the latest at once
        {55, 100, 2000},
        {56, 50, 1500},  // more: half-way, the clock too
        {200, 50, 1500},
    };
    for (const Case& c : cases) {
        // A new state for each case, as the record applied in one would be the starting point of
        // the next.
        CMPM3State_Playing s(&clientManager, 1);
        Record first;
        first.nTime = 1000, first.SetClock(1000);
        Receive(s, first);
        Record later = first;
        later.nTime = 1000 + c.gap, later.SetClock(2000);
        later.Players[3].a = 100, later.nBall[0] = 100;
        Receive(s, later);
        // One step only. With a gap of 56 the position goes from 0 to 50 of 100, the clock from
        // 1000 to 1500 of 2000 and the time from 1000 to 1028.
        s.Interpolate();
        EXPECT_EQ(s.GetApplied().Players[3].a, c.x) << c.gap;
        EXPECT_EQ(s.GetApplied().nBall[0], c.x) << c.gap;
        EXPECT_EQ(int(s.GetApplied().GetClock()), c.clock) << c.gap;
        EXPECT_EQ(s.GetApplied().nTime, c.x == 100 ? later.nTime : 1000 + c.gap / 2) << c.gap;
    }
}

TEST_F(PlayingPhase, AnOlderRecordOrAClockBehindMovesNothingBack) {
    CMPM3State_Playing s(&clientManager, 1);
    Record now;
    now.nTime = 5000, now.SetClock(90000);
    Receive(s, now);
    Record old = now;
    // Stamped 1000 earlier than the record already held; had it been taken, the 777 would show in
    // player 0.
    old.nTime = 4000, old.Players[0].a = 777;
    Receive(s, old);
    s.Interpolate();
    EXPECT_EQ(s.GetApplied().nTime, 5000u);
    EXPECT_EQ(s.GetApplied().Players[0].a, 0);

    Record ahead = now;
    // The gap of 200 calls for a half step, so the position stops at 100 of 200, while a halved
    // clock would read 85000.
    ahead.nTime = 5200, ahead.SetClock(80000), ahead.Players[0].a = 200;
    Receive(s, ahead);
    s.Interpolate();
    EXPECT_EQ(s.GetApplied().Players[0].a, 100);
    EXPECT_EQ(s.GetApplied().GetClock(), 80000u) << "a clock behind is taken as it stands, not halved";
}

TEST_F(PlayingPhase, TheHostTakesOnlyItsClientsKeys) {
    CMPM3State_Playing s(&hostManager, 0);
    CKeypad pad(nullptr);
    hostManager.m_pRemoteKeypad = &pad;
    // The held keys are bytes 2 and 3, low byte first: 0x04 and 0x01 give 0x104.
    const mptest::Bytes keys = {23, 0, 0x04, 0x01, 0, 0};  // up and down
    mptest::Bytes copy = keys;
    s.OnReceivedData(0, copy.data(), int(copy.size()));  // not from the client
    // One byte short, but from the right device: the length alone must keep it from the pad.
    mptest::Bytes shorter(keys.begin(), keys.end() - 1);
    s.OnReceivedData(1, shorter.data(), int(shorter.size()));
    s.UpdateMPMState();
    EXPECT_EQ(pad.m_nHeld, 0);
    s.OnReceivedData(1, copy.data(), int(copy.size()));
    s.UpdateMPMState();
    EXPECT_EQ(pad.m_nHeld, 0x104);
}

TEST_F(PlayingPhase, TheClientLearnsTheHoldersGaugeOnlyForItsOwnPlayerAndTheMarkedPlayer) {
    // The last three actions all travel as 3, so the client cannot tell them apart and shows each
    // as a through pass.
    struct Case {
        int action;  // the host's gauge
        int sentAction, shownAction;
    } cases[] = {
        {CActionPowerGuage::ACTION_SHORTPASS, 2, 2},
        {CActionPowerGuage::ACTION_SHOT, 4, 4},
        {CActionPowerGuage::ACTION_LONGPASS, 1, 1},
        {CActionPowerGuage::ACTION_THROUGHPASS, 3, CActionPowerGuage::ACTION_THROUGHPASS},
        {CActionPowerGuage::ACTION_LONGTHROUGHPASS, 3, CActionPowerGuage::ACTION_THROUGHPASS},
        {CActionPowerGuage::ACTION_CROSS, 3, CActionPowerGuage::ACTION_THROUGHPASS},
    };
    CInput input;
    CPlayer* own = host.player(1, 7);
    // The gauge is reached through the holder's input, so the player must have one for the record
    // to carry it.
    own->m_pInput = &input;
    CActionPowerGuage& gauge = *input.GetPowerGuage();
    _TeamShareStatus& hs = host.teams()->m_ShareStatus;
    const _TeamShareStatus& cs = client.teams()->m_ShareStatus;
    hs.pBallOwner = own;
    hs.pOffsidePlayer = host.player(0, 3), hs.nOffsideLineShown = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        gauge.m_bCharging = 1, gauge.m_bReady = 0;
        gauge.m_Result.nAction = uint16_t(c.action), gauge.m_Result.nPower = 40;
        SendOnce();
        // Power in the low byte, the action above it, and bit 14 for a gauge that is charging: a
        // short pass gives 40 + 512 + 16384 = 16936.
        EXPECT_EQ(sent.nEvent, 40 | c.sentAction << 8 | 1 << 14);
        EXPECT_EQ(cs.pBallOwner, client.player(1, 7));
        EXPECT_EQ(cs.nRemoteGaugeAction, c.shownAction);
        EXPECT_EQ(cs.nRemoteGaugePower, 40);
        EXPECT_EQ(cs.bRemoteGaugeFlag[0], 1);
        EXPECT_EQ(cs.bRemoteGaugeFlag[1], 0);
        EXPECT_EQ(cs.pOffsidePlayer, client.player(0, 3));
        EXPECT_EQ(cs.nOffsideLineShown, 1);
    }
    // The host's user on the ball: his gauge is not the client's to show.
    CPlayer* other = host.player(0, 9);
    other->m_pInput = &input;
    own->m_pInput = nullptr;
    hs.pBallOwner = other, hs.pOffsidePlayer = nullptr, hs.nOffsideLineShown = 0;
    // Power 90 differs from the 40 last sent, so a gauge passed on by mistake would show below.
    gauge.m_bCharging = 0, gauge.m_bReady = 1, gauge.m_Result.nPower = 90;
    SendOnce();
    // The input is local to this test while the host's players live on in the fixture, so no
    // player may keep a pointer to it.
    other->m_pInput = nullptr;
    EXPECT_EQ(cs.pBallOwner, client.player(0, 9));
    EXPECT_EQ(cs.pLastBallOwner, client.player(1, 7)) << "the holder before";
    EXPECT_EQ(cs.nRemoteGaugePower, 40);
    EXPECT_EQ(cs.pOffsidePlayer, nullptr);
    EXPECT_EQ(cs.nOffsideLineShown, 0);
}

TEST_F(PlayingPhase, InTheShootOutEachKickTheHostCountsIsTheClientsOnce) {
    _TeamShareStatus& hs = host.teams()->m_ShareStatus;
    _TeamShareStatus& cs = client.teams()->m_ShareStatus;
    hs.nPeriod = cs.nPeriod = 5;
    // Made anew now that both periods are 5, as the fixture's receiver was made before the
    // shoot-out.
    receiver.reset(new CMPM3State_Playing(&clientManager, 1));
    CMPM3State_Playing sender(&hostManager, 0);  // the kicks as they stood when the phase began
    sender.BuildRecord(sent);
    EXPECT_EQ(sent.nEvent, 0) << "no kick changed yet";
    CPlayer* taker = client.player(0, 9);
    taker->m_pDataBase->m_nPlayerID = 4321;
    // The scorer comes from the client's own set-piece taker; the record names only the kick and
    // its outcome.
    cs.pSetPieceTaker = taker;
    hs.nKickRing[2] = 1;
    for (int repeat = 0; repeat < 2; ++repeat) {
        sender.BuildRecord(sent);
        // The low byte is the outcome plus one, the next the kick's place in the ring: a goal (1)
        // at place 2 gives 2 + 512 = 514. The sender goes on sending it, so the second round is a
        // true repeat.
        EXPECT_EQ(sent.nEvent, 2 | 2 << 8);
        Receive(*receiver, sent);
        receiver->UpdateMPMState();
    }
    const CTeam& home = client.teams()->m_Team[0];
    EXPECT_EQ(cs.nKickRing[2], 1);
    ASSERT_EQ(home.m_nGoals, 1) << "a repeated record scores no second goal";
    EXPECT_EQ(home.m_GoalRecord[0].nClock, CMPM3State_Playing::GOAL_IN_SHOOT_OUT_CLOCK);
    EXPECT_EQ(home.m_GoalRecord[0].nScorerID, 4321);
    EXPECT_EQ(home.m_nFirstShootOutGoal, 0);
    // A miss is stored and scores nothing; a word naming no kick is refused.
    CMPM3State_Playing later(&hostManager, 0);
    // This sender began with kick 2 already counted, so only kick 3 is news: a miss (-1) gives 0
    // in the low byte and 768 in all.
    hs.nKickRing[3] = -1;
    later.BuildRecord(sent);
    EXPECT_EQ(sent.nEvent, 0 | 3 << 8);
    Receive(*receiver, sent);
    receiver->UpdateMPMState();
    EXPECT_EQ(cs.nKickRing[3], -1);
    // A goal by its low byte, but at place 12. The sum over both teams shows that neither was
    // given it.
    sent.nEvent = 2 | 12 << 8;
    Receive(*receiver, sent);
    receiver->UpdateMPMState();
    EXPECT_EQ(client.teams()->m_Team[0].m_nGoals + client.teams()->m_Team[1].m_nGoals, 1);
}

}  // namespace
