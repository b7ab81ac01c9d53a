// The local multiplayer manager over the loopback link, each end against a peer that this test
// plays by hand: announcements, pausing by either side, control messages from the right peer only,
// messages out of range or size refused, a lost client, and the received-message queue.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "MPTestSupport.h"
#include "Wireless/MPM3State.h"
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/AIManager.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "host/Host.h"
#include "osp/Net.h"

namespace {

using namespace mptest;

// Drives one real manager against the hand-played peer. Host() and Client() only set the session
// up; after that, a message the peer sends needs Settle() and then Frame() to take effect, while
// Deliver() passes the link by.
class Manager : public ::testing::Test {
protected:
    void Frame(int n = 1) { end.Frame(n); }
    void Host() { end.Host(); }
    void Client() { end.Client(); }
    void Deliver(int from, const Bytes& m) { end.Deliver(from, m); }
    std::vector<int> AnnouncedStates() const { return end.AnnouncedStates(); }

    // Declared before end, so that the loopback addresses and ports are in place when the manager
    // and the peer's socket are made, and restored only after both are gone.
    LoopbackLink link;
    OneEnd end;
    // These three are bound to members of end and so must be declared after it.
    CAIManager& ai = end.ai;
    Recording& mp = end.mp;
    Peer& peer = end.peer;
};

// Ten frames leave four spare after the six announcements, which shows that they stop. Six for
// phase 2 and six for phase 7 make the twelve counted below.
TEST_F(Manager, HostAnnouncesEachChangeOfPhaseOnSixUpdates) {
    Host();
    Frame(10);
    EXPECT_EQ(AnnouncedStates(), std::vector<int>(6, 2));
    EXPECT_EQ(mp.GetValidPlayerCount(), 2);
    mp.EnterMPState(MPM3_STATE_LOADING, 5, -2, 300);
    CMPM3State* loading = mp.GetState();
    ASSERT_NE(loading, nullptr);
    // The repeated call also brings other parameters; the last announcement still carries 5, -2,
    // 300, so they were ignored.
    mp.EnterMPState(MPM3_STATE_LOADING, 0, 0, 0);
    EXPECT_EQ(mp.GetState(), loading) << "the same phase again makes no new object";
    Frame(10);
    const std::vector<Bytes> enter = peer.Of(MPM3_MSG_ENTER_STATE);
    ASSERT_EQ(enter.size(), 12u) << "and no second announcement";
    // Message id 1, the phase, then its three parameters, each a 16-bit word with the low byte
    // first.
    EXPECT_EQ(enter.back(), Words({1, 7, 5, -2, 300}));
}

// The host repeats each announcement, so the client has to take a repeat of its current phase as
// nothing new.
TEST_F(Manager, ClientEntersAnAnnouncedPhaseOnce) {
    Client();
    EXPECT_EQ(mp.events, std::vector<std::string>{"connect 1"});
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_SELECT_SIDE);
    EXPECT_EQ(mp.GetAIDForAI(), 1);
    peer.Send(Words({1, 7, 0, 0, 0}));
    Settle();
    Frame();
    ASSERT_EQ(mp.GetCurrentState(), MPM3_STATE_LOADING);
    auto* loading = static_cast<CMPM3State_Loading*>(mp.GetState());
    // This sets state inside the phase object, which a newly made object would not have; that is
    // how the test detects a second entry.
    loading->SetConfirmed();
    for (int i = 0; i < 5; ++i) {
        peer.Send(Words({1, 7, 0, 0, 0}));
        Settle();
        Frame();
    }
    // Had the phase been made again, the client's word would have gone back to unconfirmed.
    const std::vector<Bytes> said = peer.Of(CMPM3State_Loading::MSG_ID);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), Words({14, 1}));
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_LOADING);
}

TEST_F(Manager, ALoadedClientWaitsUntilTheHostHasHeardIt) {
    Client();
    peer.Send(Words({1, 7, 0, 0, 0}));
    Settle();
    Frame();
    ASSERT_EQ(mp.GetCurrentState(), MPM3_STATE_LOADING);
    static_cast<CMPM3State_Loading*>(mp.GetState())->SetConfirmed();
    // The host has loaded but not heard the client: a lost word of the client's is said again.
    for (int i = 0; i < 4; ++i) {
        // The low byte stands for slot 0 and the high byte for slot 1, so 1 says that only the
        // host is ready, and 0x0101 that both are.
        peer.Send(Words({14, 1}));
        Settle();
        Frame();
    }
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_LOADING);
    // At least one message for each of the four frames: the client keeps repeating itself while
    // the host's word leaves it out.
    EXPECT_GE(peer.Of(CMPM3State_Loading::MSG_ID).size(), 4u);
    EXPECT_EQ(peer.Of(CMPM3State_Loading::MSG_ID).back(), Words({14, 1}));
    // Once the host's word names both, both go on.
    peer.Send(Words({14, 0x0101}));
    Settle();
    Frame();
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_ENTRANCE);
}

// SetPauseByParent(1) is a toggle: the first call pauses and the second resumes. The manager must
// remember the phase and its parameters across the pause, as the pause itself is a phase change.
TEST_F(Manager, HostPausesTwiceThenResumesThePhaseBefore) {
    Host();
    mp.EnterMPState(MPM3_STATE_PLACEMENT, 7, 1, 300);
    EXPECT_EQ(mp.SetPauseByParent(1), 1);
    EXPECT_TRUE(ai.m_bPaused);
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_SUB_MAIN);
    mp.SetPauseByParent(1);
    EXPECT_FALSE(ai.m_bPaused);
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_PLACEMENT);
    // Eight frames cover the six updates on which a phase is announced.
    Frame(8);
    const std::vector<Bytes> enter = peer.Of(MPM3_MSG_ENTER_STATE);
    ASSERT_FALSE(enter.empty());
    EXPECT_EQ(enter.back(), Words({1, 11, 7, 1, 300})) << "the phase comes back with its parameters";
    // The call returns 1 here too, so the result does not tell whether anything changed.
    EXPECT_EQ(mp.SetPauseByParent(0), 1);
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_PLACEMENT) << "zero while running does nothing";
}

TEST_F(Manager, HostPausesAndResumesForItsClient) {
    Host();
    Frame();
    mp.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
    // Message 6 is a pause request, with 1 to pause and 0 to resume. The client only asks; the
    // host changes the phase and announces it.
    peer.Send(Words({6, 1}));
    Settle();
    Frame();
    EXPECT_TRUE(ai.m_bPaused);
    // The pauser is recorded as the slot that asked, here the client's.
    EXPECT_EQ(ai.m_nPauser, 1);
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_SUB_MAIN);
    peer.Send(Words({6, 0}));
    Settle();
    Frame(8);
    EXPECT_FALSE(ai.m_bPaused);
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_PLAYING);
    EXPECT_EQ(peer.Of(MPM3_MSG_ENTER_STATE).back(), Words({1, 16, 0, 0, 0}));
}

TEST_F(Manager, ClientAsksForItsPauseUntilTheHostAnswers) {
    Client();
    peer.Send(Words({1, 16, 0, 0, 0}));
    Settle();
    Frame();
    mp.SetPauseByChild(1);
    Frame(3);
    // One request goes out on each frame, so a lost datagram costs only a frame.
    EXPECT_EQ(peer.Of(MPM3_MSG_PAUSE), std::vector<Bytes>(3, Words({6, 1})));
    // The host's answer is no special message but the announcement of phase 6, which both pauses
    // the client and ends its asking.
    peer.Send(Words({1, 6, 1, 1, 0}));
    Settle();
    Frame(3);
    EXPECT_EQ(peer.Of(MPM3_MSG_PAUSE).size(), 3u) << "answered: asked no more";
    EXPECT_TRUE(ai.m_bPaused);
    EXPECT_EQ(mp.m_nPendingPause, 0);
    mp.SetPauseByChild(0);
    Frame(2);
    EXPECT_EQ(peer.Of(MPM3_MSG_PAUSE).back(), Words({6, 0}));
    // Resuming is answered in the same way, by the announcement of the phase to return to.
    peer.Send(Words({1, 16, 0, 0, 0}));
    Settle();
    Frame(2);
    EXPECT_FALSE(ai.m_bPaused);
    EXPECT_EQ(mp.m_nPendingPause, 0);
}

TEST_F(Manager, ControlMessagesCountOnlyFromTheirSender) {
    Host();
    Frame();
    Deliver(1, Words({1, 7, 0, 0, 0}));  // a client cannot move the host's phase
    Deliver(1, Words({4}));
    Frame();
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_SELECT_SIDE);
    EXPECT_TRUE(mp.events.empty());
    // The host's session ends before a second manager is set up on the same ai.
    mp.Release();

    Recording client;
    // Sharing the fixture's ai lets the last check see whether the refused request paused
    // anything.
    client.SetupAIManager(&ai);
    ASSERT_EQ(client.StartConnect("127.0.0.1", peer.socket.GetLocalPort()), 0);
    client.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
    client.m_bMessageHandled = 0;
    Bytes pause = Words({6, 1});
    client.OnDataReceived(0, pause.data(), int(pause.size()));  // a host does not ask a client to pause
    client.m_bMessageHandled = 0;
    Bytes restart = Words({4});
    client.OnDataReceived(0, restart.data(), int(restart.size()));
    // The peer never reads or answers this join, yet "connect 1" is reported: it means that the
    // start succeeded, not that the host welcomed the client.
    EXPECT_EQ(client.events, (std::vector<std::string>{"connect 1", "restart"}));
    EXPECT_FALSE(ai.m_bPaused);
}

TEST_F(Manager, RefusesMessagesOutOfSizeOrRange) {
    Client();
    struct Case {
        const char* what;
        Bytes message;
    };
    Bytes longPause = Words({6, 1});
    longPause.resize(600);
    Bytes shortEnter = Words({1, 7, 0, 0, 0});
    // The whole message has ten bytes, so this one ends inside its last parameter.
    shortEnter.pop_back();
    Bytes tooLong = Words({1, 7, 0, 0, 0});
    tooLong.resize(500);
    const Case refused[] = {
        {"a 600-byte message", longPause},
        {"500 bytes: past the pool's buffer", tooLong},
        {"one byte", {1}},
        {"an enter-state message one byte short", shortEnter},
        {"an unknown phase", Words({1, 200, 0, 0, 0})},
        {"a player past the eleven", {2, 0, 11, 0}},
        {"a client-exit flag of 7", Words({3, 1, 7})},
        {"a restart with a tail", Words({4, 0})},
    };
    for (const Case& c : refused) {
        // Sent as from slot 0, the host, so that a refusal is due to the message itself and not to
        // its sender.
        Deliver(0, c.message);
        Frame();
        EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_SELECT_SIDE) << c.what;
        EXPECT_EQ(mp.events, std::vector<std::string>{"connect 1"}) << c.what;
        // A slot's player is -1 until a message names one, so even a partly applied player message
        // would show here.
        EXPECT_EQ(mp.GetPlayerInfoByAID(0)->nPlayerID, -1) << c.what;
    }
    // After the id come one byte for slot 0 and one for slot 1: players 4 and 9. The highest
    // player accepted is 10.
    Deliver(0, {2, 0, 4, 9});
    EXPECT_EQ(mp.GetPlayerNumberByAID(0), 4);
    EXPECT_EQ(mp.GetPlayerNumberByAID(-1), 9) << "-1 is my own slot";
    // Slot 1 leaves, with the flag 0 that is allowed. From then on its lookup gives null and its
    // player -1.
    Deliver(0, Words({3, 1, 0}));
    EXPECT_EQ(mp.GetPlayerInfoByAID(1), nullptr);
    EXPECT_EQ(mp.GetPlayerNumberByAID(1), -1);
    EXPECT_EQ(mp.events.back(), "child lost 1");
}

TEST_F(Manager, HostTellsWhenItsClientIsLost) {
    Host();
    Frame();
    ASSERT_EQ(mp.GetValidPlayerCount(), 2);
    EXPECT_EQ(mp.GetAIDFromValidChildByIndex(0), 1);
    // A bare 'B' datagram is the peer's goodbye, so the loss needs no waiting for the silence
    // limit.
    peer.Raw('B');
    Settle();
    Frame(2);
    // The second frame must not report the same loss again.
    EXPECT_EQ(mp.events, std::vector<std::string>{"child lost 1"});
    EXPECT_EQ(mp.GetValidPlayerCount(), 1);
    // Children are counted among the valid slots only, so index 0 finds nobody once the client has
    // left.
    EXPECT_EQ(mp.GetAIDFromValidChildByIndex(0), -1);
    EXPECT_EQ(mp.SetMPData("\0\0\0\0", 4), 0) << "with nobody to send to, the send fails";
}

TEST_F(Manager, TheHostTellsWhomEachUserSteersAndDetachesTheUserWhoLeft) {
    Host();
    Frame();
    // The sides must be set before the input manager is built, since it places each input on its
    // user's side.
    mp.GetPlayerInfoByAID(0)->nTeam = 0, mp.GetPlayerInfoByAID(1)->nTeam = 1;
    CInputManager inputs(&ai);  // one input per user, on his side
    ai.m_pInputManager = &inputs;
    ASSERT_EQ(inputs.m_nInputCount, 2);
    CPlayer steered;
    steered.m_nPosIndex = 7;
    // Associating a player writes his position into the user's slot and sends the message at once;
    // no frame is run before the checks.
    inputs.GetInput(1)->SetAssociatePlayer(&steered);
    Settle();
    peer.Read();
    EXPECT_EQ(mp.GetPlayerInfoByAID(1)->nPlayerID, 7);
    ASSERT_FALSE(peer.Of(MPM3_MSG_PLAYER_SWITCH).empty());
    // Bytes 0 and 1 are the id and byte 2 is slot 0, so byte 3 is the client's player.
    EXPECT_EQ(peer.Of(MPM3_MSG_PLAYER_SWITCH).back()[3], 7) << "the client hears of it";
    // The player needs his own link back to the input, so that the test can see it cut when the
    // user leaves.
    steered.SetInputHandle(inputs.GetInput(1));
    CPlayer hosts;
    inputs.GetInput(0)->SetAssociatePlayer(&hosts);
    inputs.CalculateInputCountOfTeam();
    EXPECT_EQ(inputs.GetTeamInputCount(1), 1);

    peer.Raw('B');
    Settle();
    Frame(2);
    EXPECT_FALSE(inputs.GetInput(1)->IsActive());
    EXPECT_EQ(inputs.GetInput(1)->m_nTeam, -1);
    EXPECT_EQ(steered.m_pInput, nullptr) << "his player plays on without him";
    EXPECT_EQ(inputs.GetTeamInputCount(1), 0);
    EXPECT_EQ(inputs.GetTeamInputCount(0), 1) << "the host's user stays";
    // The ai outlives this local input manager, so it must not keep the pointer.
    ai.m_pInputManager = nullptr;
}

TEST_F(Manager, ClientTellsWhenItsHostIsLost) {
    Client();
    peer.Raw('B');
    Settle();
    Frame();
    EXPECT_EQ(mp.events.back(), "host lost");
}

TEST_F(Manager, TheHostRestartsTheSessionAndTellsItsClient) {
    Host();
    Frame();
    mp.SendRestartMatchInfo();
    Settle();
    peer.Read();
    // Exactly one copy goes out, sent by the call itself without an update; the host gets its own
    // callback as well.
    EXPECT_EQ(peer.Of(MPM3_MSG_RESTART), std::vector<Bytes>{Words({MPM3_MSG_RESTART})});
    EXPECT_EQ(mp.events.back(), "restart");
}

TEST_F(Manager, AClientCannotRestartTheSession) {
    Client();
    mp.SendRestartMatchInfo();
    Settle();
    peer.Read();
    EXPECT_TRUE(peer.Of(MPM3_MSG_RESTART).empty());
    EXPECT_EQ(std::count(mp.events.begin(), mp.events.end(), "restart"), 0);
}

TEST_F(Manager, StartsThatFailReportNoConnection) {
    // A number picks a host from the discovered ones. Here none was found, so 0 fails just as -1
    // does, both with the general failure code E_FAIL.
    EXPECT_EQ(mp.StartConnect(-1), int(0x80004005));
    EXPECT_EQ(mp.StartConnect(0), int(0x80004005)) << "no host discovered";
    EXPECT_NE(mp.StartConnect("no such address"), 0);
    // Each failed start reports itself once through the callback, besides its return value.
    EXPECT_EQ(mp.events, std::vector<std::string>(3, "connect 0"));
    EXPECT_EQ(mp.GetCurrentState(), MPM3_STATE_NONE);
}

TEST_F(Manager, NamesAreCopiedToTheirEndAndShownTerminated) {
    mp.SetPlayerInfo("A name much longer than thirty-two bytes", 1);
    mp.SetPlayerInfo("Ann", 0);
    char shown[NETWORK_NAME_BYTES + 1];
    CMultiPlayerManager3::GetPlayerName(*mp.GetPlayerInfoByAID(1), shown);
    // The 32 characters fill the stored field and leave no room for a terminator. GetPlayerName
    // adds it, which is why the caller's buffer is one byte longer.
    EXPECT_STREQ(shown, "A name much longer than thirty-t");
    const _MPM3PlayerInfo* ann = mp.GetPlayerInfoByAID(0);
    Bytes expected(32, 0);
    expected[0] = 'A', expected[1] = 'n', expected[2] = 'n';
    EXPECT_EQ(Bytes(ann->szName, ann->szName + 32), expected) << "zero-filled after its end";
    mp.SetPlayerInfo("x", 2);  // no such slot
    // Naming a slot also makes it valid, even with no session started.
    EXPECT_EQ(mp.GetValidPlayerCount(), 2);
    // No user has chosen a side yet, so team 0 has no leader.
    EXPECT_EQ(mp.GetTeamLeader(0), -1);
}

}  // namespace

// ---- the queue of received messages

namespace {

struct Item {
    int id;
};

// The list takes a plain function, which cannot carry the test's vector, so the vector is reached
// through this pointer. While it is null, FreeItem records nothing.
std::vector<int>* g_freed = nullptr;
void FreeItem(Item* i) {
    if (g_freed) g_freed->push_back(i->id);
}

// Walks from the head, so the ids come out in ascending order of index and not of arrival.
std::vector<int> Ids(const CLiteListT<Item, 3>& list) {
    std::vector<int> ids;
    for (auto* n = list.GetHead(); n; n = n->pNext) ids.push_back(n->pData->id);
    return ids;
}

// An item's id is not its index: a, with id 1, goes in at index 5. A refused item is released as
// well, so after Insert returns false the caller no longer owns it.
TEST(ReceiveQueue, KeepsOrderDropsEqualAndLateIndices) {
    std::vector<int> freed;
    g_freed = &freed;
    {
        // The inner block ends the list before the releases are compared, as its destructor frees
        // what is left.
        CLiteListT<Item, 3> list(&FreeItem);
        Item a{1}, b{2}, c{3}, d{4}, e{5}, f{6};
        EXPECT_TRUE(list.Insert(5, &a, false));
        EXPECT_TRUE(list.Insert(2, &b, false));
        EXPECT_FALSE(list.Insert(5, &c, false)) << "an equal index is dropped";
        EXPECT_EQ(Ids(list), (std::vector<int>{2, 1}));
        EXPECT_TRUE(list.Insert(5, &d, true)) << "or replaces when asked";
        EXPECT_EQ(Ids(list), (std::vector<int>{2, 4}));
        EXPECT_TRUE(list.Insert(9, &e, false));
        // Three nodes are the whole capacity, and indices 2, 5 and 9 hold them.
        EXPECT_FALSE(list.Insert(7, &f, false)) << "no free node";
        list.RemoveHead();
        // A node is free again, but index 2 has already been taken out, and accepting 1 now would
        // deliver it out of order.
        EXPECT_FALSE(list.Insert(1, &f, false)) << "below the last removed index";
        EXPECT_EQ(Ids(list), (std::vector<int>{4, 5}));
        EXPECT_EQ(list.GetCount(), 2);
    }
    // In turn: c refused, a replaced by d, f refused for want of a node, b removed, f refused as
    // late, then d and e with the list.
    EXPECT_EQ(freed, (std::vector<int>{3, 1, 6, 2, 6, 4, 5}));
    g_freed = nullptr;
}

}  // namespace
