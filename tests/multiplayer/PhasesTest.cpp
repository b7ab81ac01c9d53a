// The set-up phases of a two-device match: two managers in one process over loopback choose sides
// and teams; a host alone chooses both teams and steps both kits; a client that leads no side only
// keeps the link alive; the frame rate both agree on; a peer's choices out of range refused.
#include <gtest/gtest.h>
#include <memory>
#include "MPTestSupport.h"
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MPM3State_SelectSide.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "game/ai/CupAndLeague/Tournament.h"

namespace {

using namespace mptest;

// Gives the running phase as its own class, or null when the manager is in another state. The cast
// is unchecked, so the number and T must belong together: in these tests 2 goes with SelectSide, 3
// with SelectTeam, 5 with SelectStrip and 7 with Loading. A wrong pair would compile and read the
// object as a type it is not.
template <class T>
T* Phase(CMultiPlayerManager3& mp, int state) {
    return mp.GetCurrentState() == state ? static_cast<T*>(mp.GetState()) : nullptr;
}

// Members are destroyed in reverse order, so both managers go before the AI managers they were
// given pointers to, and the link goes last.
struct TwoDevices : ::testing::Test {
    TwoDevices() {
        host.SetupAIManager(&hostAI);
        client.SetupAIManager(&clientAI);
    }
    // One frame on each device; the states' own calls (what the menus would do) come from each().
    template <class Each>
    bool RunUntil(Each each, int frames = 300) {
        // The host updates before the client, and each has its handled flag cleared just before
        // its own update. The condition is tested once both have run. It may also act on the
        // phases, so it can run up to 300 times and must tolerate being repeated. Settle comes
        // between frames, not after the last successful one.
        for (int i = 0; i < frames; ++i) {
            host.m_bMessageHandled = 0;
            host.UpdateMPManager();
            client.m_bMessageHandled = 0;
            client.UpdateMPManager();
            if (each()) return true;
            Settle();
        }
        return false;
    }

    LoopbackLink link;
    CAIManager hostAI, clientAI;
    Recording host, client;
};

TEST_F(TwoDevices, ChooseSidesThenTeams) {
    ASSERT_EQ(host.StartHost(), 0);
    // The port is read back from the host, so the host must already be listening.
    ASSERT_EQ(client.StartConnect("127.0.0.1", host.GetListenPort()), 0);
    // Waits for both devices to count two players, because the client's slots are filled from what
    // the host sends and can lag behind the host's own.
    ASSERT_TRUE(RunUntil([&] { return host.GetValidPlayerCount() == 2 && client.GetValidPlayerCount() == 2; }));
    char name[NETWORK_NAME_BYTES + 1];
    CMultiPlayerManager3::GetPlayerName(*client.GetPlayerInfoByAID(0), name);
    EXPECT_STREQ(name, "Kavrin") << "the client shows the host's slots";

    // The player list: each picks a side and confirms; the host confirms on every update.
    ASSERT_TRUE(RunUntil([&] {
        // The comma keeps both calls under the if. The null test is needed because one device may
        // leave the side choice a frame before the other, and the condition goes on running until
        // the client has moved.
        if (auto* s = Phase<CMPM3State_SelectSide>(client, 2)) s->SetTeamID(1), s->SetConfirmed(1);
        if (auto* s = Phase<CMPM3State_SelectSide>(host, 2)) s->SetTeamID(0), s->SetConfirmed(1);
        return client.GetCurrentState() == MPM3_STATE_SELECT_TEAM;
    }));
    // The client was the one waited for, so the host must be in the new phase by then too.
    EXPECT_EQ(host.GetCurrentState(), MPM3_STATE_SELECT_TEAM);
    EXPECT_EQ(host.GetPlayerInfoByAID(0)->nTeam, 0);
    EXPECT_EQ(host.GetPlayerInfoByAID(1)->nTeam, 1);
    EXPECT_EQ(host.GetTeamLeader(1), 1);

    // Each leader picks its own side's team; both devices see both choices.
    ASSERT_TRUE(RunUntil([&] {
        // Neither pointer is tested here: both devices have just reached the team choice, and
        // neither can leave it while no side is confirmed. The ids 40 and 30 are set again on each
        // pass until they have crossed the link.
        auto* c = Phase<CMPM3State_SelectTeam>(client, 3);
        auto* h = Phase<CMPM3State_SelectTeam>(host, 3);
        c->SetTeamIDInDB(40), h->SetTeamIDInDB(30);
        return h->GetTeamIDOfSide(1) == 40 && c->GetTeamIDOfSide(0) == 30 && c->GetTeamIDOfSide(1) == 40;
    }));
    // Confirming can move one device on before the other, so the pointers are tested again.
    ASSERT_TRUE(RunUntil([&] {
        if (auto* s = Phase<CMPM3State_SelectTeam>(client, 3)) s->SetConfirmed(1);
        if (auto* s = Phase<CMPM3State_SelectTeam>(host, 3)) s->SetConfirmed(1);
        return client.GetCurrentState() == MPM3_STATE_MATCH_SETTING;
    }));
    EXPECT_EQ(host.GetCurrentState(), MPM3_STATE_MATCH_SETTING);
}

TEST_F(TwoDevices, LoadTogether) {
    ASSERT_EQ(host.StartHost(), 0);
    ASSERT_EQ(client.StartConnect("127.0.0.1", host.GetListenPort()), 0);
    ASSERT_TRUE(RunUntil([&] { return client.GetValidPlayerCount() == 2; }));
    // Only the host is put into loading; the client has to follow from what it receives.
    host.EnterMPState(MPM3_STATE_LOADING, 0, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return client.GetCurrentState() == MPM3_STATE_LOADING; }));
    Phase<CMPM3State_Loading>(host, 7)->SetConfirmed();
    // A condition that is never true runs all ten frames, giving the host time to move on wrongly
    // after its own confirmation alone.
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(host.GetCurrentState(), MPM3_STATE_LOADING) << "the client has not loaded yet";
    EXPECT_FALSE(Phase<CMPM3State_Loading>(client, 7)->HadAllPlayerConfirmed());
    Phase<CMPM3State_Loading>(client, 7)->SetConfirmed();
    // Both devices must leave loading once the second confirmation is in.
    ASSERT_TRUE(RunUntil([&] {
        return host.GetCurrentState() == MPM3_STATE_ENTRANCE && client.GetCurrentState() == MPM3_STATE_ENTRANCE;
    }));
}

// One manager facing a scripted peer, so a test can send exact bytes and read back exact answers.
// The references are bound to members of end, which is why end is declared before them.
class OnePhase : public ::testing::Test {
protected:
    LoopbackLink link;
    OneEnd end;
    Recording& mp = end.mp;
    Peer& peer = end.peer;
    // The host's slots after the side choice: itself at home, its client on the given side.
    void Sides(int clientSide) {
        mp.GetPlayerInfoByAID(0)->nTeam = 0;
        mp.GetPlayerInfoByAID(1)->nTeam = int8_t(clientSide);
    }
};

TEST_F(OnePhase, AHostAloneChoosesBothTeamsThenStepsBothKits) {
    ASSERT_EQ(mp.StartHost(), 0);
    Phase<CMPM3State_SelectSide>(mp, 2)->SetTeamID(0);
    mp.EnterMPState(MPM3_STATE_SELECT_TEAM, 0, 0, 0);
    auto* team = Phase<CMPM3State_SelectTeam>(mp, 3);
    // The same call serves both sides: it sets side 0 until that side is confirmed, then side 1.
    team->SetTeamIDInDB(30);
    team->SetConfirmed(1);
    team->SetTeamIDInDB(40);
    EXPECT_EQ(team->GetTeamIDOfSide(0), 30);
    EXPECT_EQ(team->GetTeamIDOfSide(1), 40) << "side 1 once side 0 is confirmed";
    // TEAM_COUNT is one past the last valid id, so it must leave the 40 in place.
    team->SetTeamIDInDB(DataBaseFormat::TEAM_COUNT);
    EXPECT_EQ(team->GetTeamIDOfSide(1), 40) << "no such team";
    team->SetConfirmed(1);
    end.Frame();
    ASSERT_EQ(mp.GetCurrentState(), MPM3_STATE_MATCH_SETTING);

    mp.EnterMPState(MPM3_STATE_SELECT_STRIP, 0, 0, 0);
    auto* kits = Phase<CMPM3State_SelectStrip>(mp, 5);
    // The pair counts like a two-bit number with side 0 as the low bit: from 00 the steps give 1,
    // 2, 3 and then 0 again.
    const int forwards[][2] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (const auto& k : forwards) {
        kits->SwitchStripType(0);
        EXPECT_EQ(kits->GetStripOfSide(0), k[0]);
        EXPECT_EQ(kits->GetStripOfSide(1), k[1]);
    }
    kits->SwitchStripType(1);
    EXPECT_EQ(kits->GetStripOfSide(0), 1);
    EXPECT_EQ(kits->GetStripOfSide(1), 1) << "backwards from 00 wraps to 11";
    kits->SetConfirmed();
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_SUB_MAIN) << "a host alone confirms both at once";
}

TEST_F(OnePhase, AClientThatLeadsNoSideOnlyKeepsTheLinkAlive) {
    // Here the manager under test is the client and the peer plays the host.
    end.Client();
    mp.GetPlayerInfoByAID(0)->nTeam = 0;
    mp.GetPlayerInfoByAID(1)->nTeam = 0;  // the host leads the side they share
    for (int state : {3, 5}) {
        // Message 1 carries the phase to enter as its second word, and the client follows it on
        // the next frame.
        peer.Send(Words({1, state, 0, 0, 0}));
        Settle();
        end.Frame();
        ASSERT_EQ(mp.GetCurrentState(), state);
        // Clears what was sent while entering the phase, so that only later traffic is judged.
        peer.all.clear();
        if (state == 5) peer.Send({12, 0, 0, 0, 0, 0, 0, 0});  // the host's kits: answered by a keep-alive
        Settle();
        end.Frame(3);
        // Without this check the loop below would pass on an empty list. Each message must be
        // exactly four zero bytes.
        ASSERT_FALSE(peer.all.empty()) << state;
        for (const Bytes& m : peer.all) EXPECT_EQ(m, Bytes(4, 0)) << "phase " << state;
    }
    // Leading its own side, the client names its team.
    mp.GetPlayerInfoByAID(1)->nTeam = 1;
    peer.Send(Words({1, 3, 0, 0, 0}));
    Settle();
    end.Frame();
    // Cleared again so that a single frame can be shown to send exactly one leader message.
    peer.all.clear();
    end.Frame();
    ASSERT_EQ(peer.Of(CMPM3State_SelectTeam::MSG_ID).size(), 1u);
    EXPECT_EQ(peer.Of(CMPM3State_SelectTeam::MSG_ID)[0].size(), size_t(CMPM3State_SelectTeam::LEADER_BYTES));
}

TEST_F(OnePhase, FrameRatesOutside11To30LeaveTheRateAlone) {
    end.Host();
    end.Frame();
    Sides(1);
    struct Case {
        int rate, agreed;
    };
    // Both ends of the range are accepted. A refused rate leaves the agreed rate at -1, even
    // straight after a case that agreed on 30.
    const Case cases[] = {{20, 20}, {11, 11}, {30, 30}, {10, -1}, {31, -1}, {-5, -1}};
    for (const Case& c : cases) {
        mp.EnterMPState(MPM3_STATE_SELECT_TEAM, 0, 0, 0);
        // The words are the message id, the team, the confirmation and the frame rate; resize
        // fills the rest with zeros up to the full length.
        Bytes msg = Words({10, 40, 0, c.rate});
        msg.resize(CMPM3State_SelectTeam::LEADER_BYTES);
        end.Deliver(1, msg);
        auto* team = Phase<CMPM3State_SelectTeam>(mp, 3);
        EXPECT_EQ(team->GetAgreedFrameRate(), c.agreed) << c.rate;
        // A refused frame rate does not refuse the team sent along with it.
        EXPECT_EQ(team->GetTeamIDOfSide(1), 40);
        // Leaving the phase makes the next pass enter it afresh, with no rate left over from this
        // case.
        mp.EnterMPState(MPM3_STATE_MATCH_SETTING, 0, 0, 0);
    }
}

TEST_F(OnePhase, APeersChoicesOutOfRangeAreRefused) {
    end.Host();
    end.Frame();
    // Side choice: a side that does not exist, a short message.
    end.Deliver(1, Words({9, 2, 1, 0, 0, 0}));
    end.Deliver(1, Words({9, 1, 1, 0, 0}));
    EXPECT_EQ(mp.GetPlayerInfoByAID(1)->nTeam, -1);
    // The same choice as the short message, now with all six words, is accepted, so length alone
    // made the difference.
    end.Deliver(1, Words({9, 1, 1, 0, 0, 0}));
    EXPECT_EQ(mp.GetPlayerInfoByAID(1)->nTeam, 1);

    mp.EnterMPState(MPM3_STATE_SELECT_TEAM, 0, 0, 0);
    // A full-length leader message that also confirms, so a refused one must leave both the team
    // and the confirmation untouched.
    auto leader = [](int team) {
        Bytes m = Words({10, team, 1, 30});
        m.resize(CMPM3State_SelectTeam::LEADER_BYTES);
        return m;
    };
    auto* team = Phase<CMPM3State_SelectTeam>(mp, 3);
    end.Deliver(1, leader(DataBaseFormat::TEAM_COUNT));
    end.Deliver(1, leader(-3));
    Bytes shorter = leader(40);
    shorter.pop_back();
    end.Deliver(1, shorter);
    EXPECT_EQ(team->GetTeamIDOfSide(1), CMPM3State_SelectTeam::DEFAULT_TEAM);
    EXPECT_FALSE(team->IsSideConfirmed(1));
    // Nor may a client name the team of the side the host leads.
    Sides(0);
    end.Deliver(1, leader(40));
    EXPECT_EQ(team->GetTeamIDOfSide(0), CMPM3State_SelectTeam::DEFAULT_TEAM);
    Sides(1);
    end.Deliver(1, leader(40));
    EXPECT_EQ(team->GetTeamIDOfSide(1), 40);
    EXPECT_TRUE(team->IsSideConfirmed(1));

    mp.EnterMPState(MPM3_STATE_SELECT_STRIP, 0, 0, 0);
    auto* kits = Phase<CMPM3State_SelectStrip>(mp, 5);
    // Kit 2 arrives with the confirmation set, so an unconfirmed side shows that the whole message
    // was dropped, not just the kit.
    end.Deliver(1, Words({12, 2, 1}));
    EXPECT_FALSE(kits->IsSideConfirmed(1)) << "kit 2 does not exist";
    end.Deliver(1, Words({12, 1, 0}));
    EXPECT_EQ(kits->GetStripOfSide(1), 1);
}

TEST_F(OnePhase, DifferentDatabasesSwitchTheNewTeamsOff) {
    std::unique_ptr<CTournament> store(new CTournament());
    store->UnlockNewTeam(1);
    end.Host();
    end.Frame();
    // The fifth word differs from this device's version, so the teams unlocked above must be
    // locked again after the next frame.
    end.Deliver(1, Words({9, 1, 0, 0, 7, 0}));  // database version 7
    end.Frame();
    EXPECT_EQ(store->IsNewTeamUnlock(), 0);
    EXPECT_FALSE(Phase<CMPM3State_SelectSide>(mp, 2)->SameDatabase());
}

}  // namespace
