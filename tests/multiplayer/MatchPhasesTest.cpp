// The phases from the match settings to the result, each device with the match machinery of its
// own: what the host draws and both keep, the team talk's line-ups and ready words, the scene the
// host sends and what the client's match makes of it, and what a peer sends that no device would.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "../match/MatchFixture.h"
#include "../support/ScriptedRandom.h"
#include "MPTestSupport.h"
#include "Wireless/MPM3Bytes.h"
#include "Wireless/MPM3State_MatchSetting.h"
#include "Wireless/MPM3State_Scene.h"
#include "Wireless/MPM3State_SubMain.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/StatisticsMenu.h"

namespace {

using mptest::Bytes;
using mptest::WordAt;

// Gives null when the manager is in another state. The cast itself is unchecked, so T has to be
// the class that belongs to the state number asked for.
template <class T>
T* Phase(CMultiPlayerManager3& mp, int state) {
    return mp.GetCurrentState() == state ? static_cast<T*>(mp.GetState()) : nullptr;
}

// A manager that joined as peer 1.
struct JoinedManager : CMultiPlayerManager3 {
    // Set in the constructor so that the id is in place before the fixture hands the manager its
    // match.
    JoinedManager() { m_nMyAID = 1; }
};

// Host and client, each with a match of its own; the host at home, the client away.
struct MatchPhases : ::testing::Test {
    // Both managers are told the same two players, peer 0 on team 0 and peer 1 on team 1, because
    // each device keeps its own list and nothing here is exchanged over the link.
    MatchPhases() {
        hostManager.m_bIsHost = 1;
        hostManager.SetupAIManager(&host.ai);
        clientManager.SetupAIManager(&client.ai);
        for (CMultiPlayerManager3* mp :
             {static_cast<CMultiPlayerManager3*>(&hostManager), static_cast<CMultiPlayerManager3*>(&clientManager)}) {
            mp->SetPlayerInfo("Host", 0), mp->SetPlayerInfo("Guest", 1);
            mp->GetPlayerInfoByAID(0)->nTeam = 0, mp->GetPlayerInfoByAID(1)->nTeam = 1;
        }
    }
    // The message comes by value, so the receiver gets a copy and a test can deliver the same
    // bytes again. The call goes straight to the phase, past the link.
    static void Deliver(CMPM3State& s, int from, Bytes m) { s.OnReceivedData(from, m.data(), int(m.size())); }
    // The host's scene message, as the client receives it.
    static Bytes Snapshot(CMPM3State_Scene& s) {
        // The buffer must have its full size before BuildMessage, which is given only a pointer
        // and no length.
        Bytes b(size_t(s.GetMessageBytes()));
        s.BuildMessage(b.data());
        return b;
    }
    _NewMatchInfo& HostSettings() { return host.device()->m_NewMatchInfo; }
    _NewMatchInfo& ClientSettings() { return client.device()->m_NewMatchInfo; }

    // The order of these members matters: the managers hold pointers into the two matches, so the
    // matches are built first and destroyed last.
    mptest::LoopbackLink link;
    kvtest::MatchMachinery host, client;
    CMultiPlayerManager3 hostManager;
    JoinedManager clientManager;
};

TEST_F(MatchPhases, TheHostDrawsTheSettingsAndEachSideKeepsItsOwnValue) {
    HostSettings().nAIType = 0;
    std::unique_ptr<CMPM3State_MatchSetting> onHost;
    {
        // Each triple is the range asked for and the value handed out, in the order the
        // constructor draws. 7 and 50 end up in bytes 46 and 47, 3 is the stadium, and 50 of 100
        // gives the home side the kick-off. The block ends the script before the client's phase is
        // built.
        kvtest::ScriptedRandom draws{{2, 50, 7}, {2, 50, 50}, {0, 4, 3}, {0, 100, 50}};
        onHost.reset(new CMPM3State_MatchSetting(&hostManager, 0));
    }
    const uint8_t* r = onHost->GetRecord();
    struct Field {
        int at, value;
    };
    // Offsets are in bytes and each field is a 16-bit word. Bytes 46 and 47 are checked apart
    // below, since each holds a value of its own.
    const Field fields[] = {{0, 11}, {6, 13}, {8, 1}, {20, 0}, {26, 0}, {28, 0}, {52, 3}, {54, 1}, {56, 0}};
    for (const Field& f : fields) EXPECT_EQ(MPM3Bytes::Get16(r, f.at), f.value) << "byte " << f.at;
    EXPECT_EQ(r[46], 7);
    EXPECT_EQ(r[47], 50);
    EXPECT_EQ(HostSettings().nStadium, 3);
    EXPECT_EQ(HostSettings().bAutoLineUp[0], 0);
    EXPECT_EQ(HostSettings().bAutoLineUp[1], 1);

    CMPM3State_MatchSetting onClient(&clientManager, 1);  // draws nothing
    // Goes to the word at byte 20, where the host's record holds 0. The two differ, so the check
    // after the delivery shows whose value won.
    onClient.SetOwnValue(5);
    Deliver(onClient, 0, Bytes(r, r + CMPM3State_MatchSetting::MSG_BYTES));
    EXPECT_EQ(onClient.GetStadium(), 3);
    EXPECT_EQ(onClient.GetHomeKicksOff(), 1);
    EXPECT_EQ(MPM3Bytes::Get16(onClient.GetRecord(), 20), 5) << "the client's own value stays";
    EXPECT_EQ(ClientSettings().nStadium, 3) << "both play in the stadium the host drew";

    Deliver(*onHost, 1, Bytes(onClient.GetRecord(), onClient.GetRecord() + CMPM3State_MatchSetting::MSG_BYTES));
    EXPECT_EQ(MPM3Bytes::Get16(onHost->GetRecord(), 20), 5) << "the host takes the client's value";
    EXPECT_EQ(onHost->GetStadium(), 3) << "and nothing else of it";
    // A copy of a record the host has just accepted, with only the word at byte 20 changed, so a
    // refusal can come from nothing else.
    Bytes beyond(onClient.GetRecord(), onClient.GetRecord() + CMPM3State_MatchSetting::MSG_BYTES);
    MPM3Bytes::Put16(beyond.data(), 20, 12);
    Deliver(*onHost, 1, beyond);
    EXPECT_EQ(MPM3Bytes::Get16(onHost->GetRecord(), 20), 5) << "no setting has a value 12";

    // What no host draws is refused.
    Bytes bad(r, r + CMPM3State_MatchSetting::MSG_BYTES);
    // The host draws this byte from 2 to 50, so 1 lies just below the range.
    bad[46] = 1;
    Bytes stadium(r, r + CMPM3State_MatchSetting::MSG_BYTES);
    // Stadium 12 is the highest the stadium menu's draw can give, so 13 is the first number past
    // it.
    MPM3Bytes::Put16(stadium.data(), 52, 13);
    Bytes shorter(r, r + CMPM3State_MatchSetting::MSG_BYTES - 1);
    CMPM3State_MatchSetting fresh(&clientManager, 1);
    // All three go to the same fresh phase. Byte 46 would have become 1 from the first message and
    // 7 from the second, so a 0 there shows that neither was copied.
    for (const Bytes& m : {bad, stadium, shorter}) Deliver(fresh, 0, m);
    EXPECT_EQ(fresh.GetRecord()[46], 0);
}

TEST_F(MatchPhases, TheHostsMenuChoicesReachTheClientInTheSettingsRecord) {
    using S = CMPM3State_MatchSetting;
    HostSettings().nAIType = 0;
    // The constructor takes the first four draws and DrawRandomChoices the last three: stadium 12,
    // then 2 for the word at byte 48 and 1 for the one at byte 50. The menu's stadium replaces the
    // 1 drawn earlier.
    kvtest::ScriptedRandom draws{{2, 50, 9}, {2, 50, 40}, {0, 4, 1}, {0, 100, 10}, {0, 12, 12}, {0, 2, 2}, {0, 1, 1}};
    S onHost(&hostManager, 0);
    onHost.DrawRandomChoices();  // the stadium menu's
    onHost.SetStadiumChoices(7, 0, 3);
    // Setting i is the word at byte 12 + 2 * i. With i + 1 stored, setting 0 is 1 at byte 12,
    // setting 4 is 5 at byte 20 and setting 9 is 10 at byte 30, so a shifted field would show.
    for (int i = 0; i < S::SHARED_SETTINGS; ++i) onHost.SetSetting(i, i + 1);
    onHost.SetDecided();
    const uint8_t* r = onHost.GetRecord();
    struct Field {
        int at, value;
    };
    const Field fields[] = {{2, 1},   {6, 7},  {8, 0},  {10, 3},  {12, 1}, {14, 2}, {20, 5},
                            {30, 10}, {48, 2}, {50, 1}, {52, 12}, {54, 0}, {56, 1}};
    for (const Field& f : fields) EXPECT_EQ(MPM3Bytes::Get16(r, f.at), f.value) << "byte " << f.at;
    EXPECT_EQ(onHost.GetWindAndTemperature(), 40 << 8 | 9) << "wind high, temperature low";

    S onClient(&clientManager, 1);
    EXPECT_FALSE(onClient.HasHostRecord());
    // Setting 4 is the word at byte 20, the same one SetOwnValue fills. The host's record carries
    // 5 there, and the client must still read 3 after taking the rest.
    onClient.SetSetting(4, 3);  // the client's own morale
    Deliver(onClient, 0, Bytes(r, r + S::MSG_BYTES));
    ASSERT_TRUE(onClient.HasHostRecord());
    EXPECT_TRUE(onClient.IsDecided());
    EXPECT_EQ(onClient.GetWord(S::CURSOR_AT), 7);
    EXPECT_EQ(onClient.GetStadium(), 12);
    EXPECT_EQ(onClient.GetWord(S::RANDOM_WEATHER_AT), 2);
    EXPECT_EQ(onClient.GetSetting(9), 10);
    EXPECT_EQ(onClient.GetSetting(4), 3) << "the client keeps its own setting";
    EXPECT_EQ(onClient.GetWindAndTemperature(), onHost.GetWindAndTemperature());

    // A record with a value no host menu writes is refused whole.
    struct Bad {
        int at, value;
    };
    // Each row spoils a single word of a record that was just accepted whole, so the refusal has
    // to come from that word. The draws above gave 12, 2 and 1 for stadium, weather and time; 13,
    // 3 and 2 are one step further.
    const Bad bad[] = {{S::DECIDED_AT, 2},         {S::CURSOR_AT, 14},       {S::TIME_CHOICE_AT, 3},
                       {S::WEATHER_CHOICE_AT, -1}, {S::SETTINGS_AT + 6, 12}, {S::RANDOM_WEATHER_AT, 3},
                       {S::RANDOM_TIME_AT, 2},     {S::STADIUM_AT, 13}};
    for (const Bad& b : bad) {
        Bytes m(r, r + S::MSG_BYTES);
        MPM3Bytes::Put16(m.data(), b.at, b.value);
        // A new phase for each row, because one accepted record would make HasHostRecord true for
        // all the rows after it.
        S fresh(&clientManager, 1);
        Deliver(fresh, 0, m);
        EXPECT_FALSE(fresh.HasHostRecord()) << "byte " << b.at << " = " << b.value;
    }
}

TEST_F(MatchPhases, ThePlayerOffThePitchPlaysInTheLargerStadiums) {
    HostSettings().nAIType = 2;
    // With AI type 2 the stadium is drawn from 3 to 5 instead of 0 to 4, and the word at byte 56
    // becomes 1. A draw of 49 gives the kick-off to the away side, where 50 in the first test gave
    // it to the home side.
    kvtest::ScriptedRandom draws{{2, 50, 2}, {2, 50, 2}, {3, 5, 5}, {0, 100, 49}};
    CMPM3State_MatchSetting s(&hostManager, 0);
    EXPECT_EQ(s.GetStadium(), 5);
    EXPECT_EQ(s.GetHomeKicksOff(), 0);
    EXPECT_EQ(MPM3Bytes::Get16(s.GetRecord(), 56), 1);
}

TEST_F(MatchPhases, TeamTalkCarriesTheWholeLineUpAndEndsWhenBothSidesAreReady) {
    // The first value is the condition and the second the member. The members run backwards from
    // 25 to 0, so a line-up left in its plain order cannot pass for the one sent.
    for (int i = 0; i < 26; ++i) ClientSettings().Squad[1][i] = {uint8_t(i % 5), uint8_t(25 - i)};
    ClientSettings().nFormation[1] = 7, ClientSettings().nMentality[1] = 4;
    // Coming from the strip selection makes this the talk before the match, which ends in loading.
    // Entered from play, the same state is a pause and stays.
    hostManager.EnterMPState(MPM3_STATE_SELECT_STRIP, 0, 0, 0);
    hostManager.EnterMPState(MPM3_STATE_SUB_MAIN, 0, 0, 0);
    auto* onHost = Phase<CMPM3State_SubMain>(hostManager, MPM3_STATE_SUB_MAIN);
    ASSERT_NE(onHost, nullptr);
    // Built only now, since its record for side 1 is taken from the client's settings filled in
    // above.
    CMPM3State_SubMain onClient(&clientManager, 1);
    // Two squad entries share a word, the even one in the high byte: members 25 and 24 in the
    // first word, and their conditions 0 and 1 in the matching word B.
    EXPECT_EQ(onClient.GetRecord(1).nWordA[0], 25 << 8 | 24);
    EXPECT_EQ(onClient.GetRecord(1).nWordB[0], 0 << 8 | 1) << "the conditions travel too";

    // The leader's message is the id at byte 0, the line-up record from byte 2 and the request at
    // byte 82. It reads the client's record on each call, so a later SetReady travels with the
    // next message.
    auto leaderMessage = [&](int request) {
        Bytes m(CMPM3State_SubMain::LEADER_BYTES);
        MPM3Bytes::Put16(m.data(), 0, CMPM3State_SubMain::MSG_ID);
        CMPM3State_SubMain::Write(onClient.GetRecord(1), m.data() + 2);
        MPM3Bytes::Put16(m.data(), 82, request);
        return m;
    };
    onHost->SetReady();
    Deliver(*onHost, 1, leaderMessage(0));
    EXPECT_EQ(hostManager.GetCurrentState(), MPM3_STATE_SUB_MAIN) << "the client is not ready yet";
    // The line-up is taken over although the client has not given its ready word: the two travel
    // together but count separately.
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(HostSettings().Squad[1][i].nMember, 25 - i) << i;
        EXPECT_EQ(HostSettings().Squad[1][i].nCondition, i % 5) << i;
    }
    EXPECT_EQ(HostSettings().nFormation[1], 7);
    EXPECT_EQ(HostSettings().nMentality[1], 4);

    // Naming a player of the other side, or a line-up no team has, is refused.
    Deliver(*onHost, 1, leaderMessage((3 + 1) << 8));
    // The request's high byte is a player number plus one, with the away side's players counted
    // from 11. 3 + 1 therefore names home player 3, whom the away side's leader may not choose.
    EXPECT_EQ(onHost->GetRequestOfSide(1), 0);
    Bytes formation = leaderMessage(0);
    // The formation is the word at byte 54 of the record, and the record starts at byte 2.
    // Formations run from 0 to 23, so 24 is the first one refused and 7 stays.
    MPM3Bytes::Put16(formation.data(), 2 + 54, 24);
    Deliver(*onHost, 1, formation);
    EXPECT_EQ(HostSettings().nFormation[1], 7);
    Deliver(*onHost, 1, leaderMessage((11 + 3 + 1) << 8));
    // 11 + 3 + 1 names away player 3, the leader's own side, and the request is kept as it was
    // sent.
    EXPECT_EQ(onHost->GetRequestOfSide(1), (11 + 3 + 1) << 8);

    // The host gave its word earlier, so this one message completes the pair and moves the host
    // on.
    onClient.SetReady();
    Deliver(*onHost, 1, leaderMessage(0));
    EXPECT_EQ(hostManager.GetCurrentState(), MPM3_STATE_LOADING);
}

TEST_F(MatchPhases, InAPausedSetPieceTheClientsLeaderChoosesItsSidesTaker) {
    _TeamShareStatus& ss = host.teams()->m_ShareStatus;
    hostManager.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
    // The state has to follow play for the host to treat it as a pause; the second parameter is
    // the peer that paused.
    hostManager.EnterMPState(MPM3_STATE_SUB_MAIN, 1, 1, 0);  // the client's pause
    auto* onHost = Phase<CMPM3State_SubMain>(hostManager, MPM3_STATE_SUB_MAIN);
    ASSERT_NE(onHost, nullptr);
    CMPM3State_SubMain onClient(&clientManager, 1);
    struct Case {
        const char* what;
        int matchState, kickingSide, named;  // named: the away side's player asked for
        bool taken;
    } cases[] = {
        {"its own side's corner", MATCH_STATE_CORNER, 1, 4, true},
        {"its own side's penalty", MATCH_STATE_PENALTY, 1, 6, true},
        {"the taker already", MATCH_STATE_FREEKICK, 1, 2, false},
        {"the other side's free kick", MATCH_STATE_FREEKICK, 0, 4, false},
        {"no set piece", MATCH_STATE_PLAY, 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The match state, the side, the taker and the placement are all set again for each row,
        // because an accepted row leaves another taker and a finished placement behind.
        ss.nMatchState = uint8_t(c.matchState);
        ss.pSetPieceSide = &host.teams()->m_Team[c.kickingSide];
        ss.pSetPieceTaker = host.player(1, 2);
        ss.nPlacementState = PLACEMENT_PREPARE;
        Bytes m(CMPM3State_SubMain::LEADER_BYTES);
        MPM3Bytes::Put16(m.data(), 0, CMPM3State_SubMain::MSG_ID);
        CMPM3State_SubMain::Write(onClient.GetRecord(1), m.data() + 2);
        // Away player 4 is asked for as 11 + 4 + 1 = 16 in the high byte.
        MPM3Bytes::Put16(m.data(), 82, (11 + c.named + 1) << 8);
        Deliver(*onHost, 1, m);
        EXPECT_EQ(ss.pSetPieceTaker, host.player(1, c.taken ? c.named : 2));
        // A new taker also finishes the placement. A refused request must leave it in preparation,
        // including the one that names the present taker, player 2.
        EXPECT_EQ(ss.nPlacementState, c.taken ? PLACEMENT_READY : PLACEMENT_PREPARE);
    }
}

// The line-up record of a side as its team stands, its changes still to come.
CMPM3State_SubMain::Record RecordOfTeam(const CTeam& team) {
    CMPM3State_SubMain::Record r;
    // Word i holds entries 2 * i and 2 * i + 1, the first in the high byte. The pending members
    // are used rather than the committed ones, so changes already asked for are not taken back by
    // the record.
    for (int i = 0; i < CMPM3State_SubMain::ENTRIES; ++i)
        r.nWordA[i] = uint16_t(team.m_Squad[2 * i].nPending << 8 | team.m_Squad[2 * i + 1].nPending);
    r.nFormation = int16_t(team.m_nFormation);
    return r;
}

// Exchanges two members inside the packed words. With an untouched line-up, swapping entries 2 and
// 12 turns word 1 from 0x0203 into 0x0C03 and word 6 from 0x0C0D into 0x020D.
void SwapEntries(CMPM3State_SubMain::Record& r, int a, int b) {
    auto member = [&](int e) { return e % 2 ? r.nWordA[e / 2] & 0xFF : r.nWordA[e / 2] >> 8; };
    auto put = [&](int e, int m) {
        // Only the half that belongs to the entry is replaced; the mask keeps its neighbour in the
        // same word.
        uint16_t& w = r.nWordA[e / 2];
        w = uint16_t(e % 2 ? (w & 0xFF00) | m : (w & 0xFF) | m << 8);
    };
    // Both members are read before either is written, or the second write would put back the value
    // just stored.
    const int ma = member(a), mb = member(b);
    put(a, mb), put(b, ma);
}

TEST_F(MatchPhases, InAPauseTheClientsLineUpChangesItsSideOfTheHostsMatchAsTheRulesAllow) {
    HostSettings().nSubstitutions = 3;
    hostManager.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
    hostManager.EnterMPState(MPM3_STATE_SUB_MAIN, 1, 1, 0);  // the client's pause
    auto* onHost = Phase<CMPM3State_SubMain>(hostManager, MPM3_STATE_SUB_MAIN);
    ASSERT_NE(onHost, nullptr);
    CTeam& away = host.teams()->m_Team[1];
    // The before function puts the match into the situation that makes the swap allowed or not. It
    // runs on a freshly reset side, ahead of the record, so the rows are independent of each
    // other.
    struct Case {
        const char* what;
        int a, b;                // the line-up entries the client swapped
        void (*before)(CTeam&);  // what the match has done to the side
        bool taken;
    } cases[] = {
        {"a substitute for a starter", 3, 14, [](CTeam&) {}, true},
        {"two starters change places", 1, 2, [](CTeam&) {}, true},
        {"a sent-off player taken off", 5, 15, [](CTeam& t) { t.m_Cards[t.m_Squad[5].nCommitted].bRedCard = 1; },
         false},
        {"a banned substitute brought on", 5, 15, [](CTeam& t) { t.m_bBanned[t.m_Squad[15].nCommitted] = 1; }, false},
        {"a player who left brought back", 4, 16, [](CTeam& t) { t.m_Squad[16].bPlayed = 1; }, false},
        {"a fourth substitution of three", 6, 20,
         [](CTeam& t) { t.m_Squad[17].bPlayed = t.m_Squad[18].bPlayed = t.m_Squad[19].bPlayed = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each entry starts with its own number as pending and committed member, so the
        // expectations below can use a and b both as entries and as players.
        for (int e = 0; e < 26; ++e) away.m_Squad[e] = {0, uint8_t(e), uint8_t(e)};
        for (auto& card : away.m_Cards) card = {};
        std::fill(std::begin(away.m_bBanned), std::end(away.m_bBanned), uint8_t(0));
        c.before(away);
        CMPM3State_SubMain::Record r = RecordOfTeam(away);
        SwapEntries(r, c.a, c.b);
        // The next formation, wrapping from 23 to 0, is always valid and always a change. In a
        // refused row it must be dropped together with the swap, which shows that a record is
        // taken whole or not at all.
        r.nFormation = int16_t((away.m_nFormation + 1) % 24);
        // A player's offsets are two signed bytes, X high and Z low: 5 and -7 make 0x05F9. The
        // cast to uint8_t keeps the sign bits of -7 from spilling into the high byte.
        r.nPlayer[3] = uint16_t(5 << 8 | uint8_t(-7));
        const int formationBefore = away.m_nFormation;
        Bytes m(CMPM3State_SubMain::LEADER_BYTES);
        MPM3Bytes::Put16(m.data(), 0, CMPM3State_SubMain::MSG_ID);
        CMPM3State_SubMain::Write(r, m.data() + 2);
        Deliver(*onHost, 1, m);
        // In the first row entry 3 now waits for player 14 and entry 14 for player 3; in a refused
        // row both still name themselves. In the last row three substitutes have already played,
        // so bringing on player 20 would exceed the limit of three.
        EXPECT_EQ(away.m_Squad[c.a].nPending, c.taken ? c.b : c.a);
        EXPECT_EQ(away.m_Squad[c.b].nPending, c.taken ? c.a : c.b);
        EXPECT_EQ(away.m_Squad[c.a].nCommitted, c.a) << "the change waits for the next stoppage";
        EXPECT_EQ(away.m_nFormation, c.taken ? r.nFormation : formationBefore);
        EXPECT_EQ(away.m_Players[3].m_nOffsetX, c.taken ? 5 : 0);
        EXPECT_EQ(away.m_Players[3].m_nOffsetZ, c.taken ? -7 : 0);
        // Undoes what an accepted row changed outside the squad, since the next row compares the
        // formation and the offsets with their earlier values.
        away.LoadFormationInfo(formationBefore);
        away.m_Players[3].m_nOffsetX = away.m_Players[3].m_nOffsetZ = 0;
    }
    EXPECT_EQ(host.teams()->m_Team[0].m_Squad[3].nPending, 3) << "the host's own side is its own";

    // Offsets no formation place allows refuse the whole record.
    for (int e = 0; e < 26; ++e) away.m_Squad[e] = {0, uint8_t(e), uint8_t(e)};
    CMPM3State_SubMain::Record far = RecordOfTeam(away);
    // This is the swap accepted in the first row above, so an X offset of 34 is the only reason
    // left to refuse the record.
    SwapEntries(far, 3, 14);
    far.nPlayer[0] = uint16_t(34 << 8);
    Bytes m(CMPM3State_SubMain::LEADER_BYTES);
    MPM3Bytes::Put16(m.data(), 0, CMPM3State_SubMain::MSG_ID);
    CMPM3State_SubMain::Write(far, m.data() + 2);
    Deliver(*onHost, 1, m);
    EXPECT_EQ(away.m_Squad[3].nPending, 3);
}

TEST_F(MatchPhases, InAPauseTheClientTakesTheHostsSideOfTheLineUpAndKeepsItsOwn) {
    clientManager.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
    clientManager.EnterMPState(MPM3_STATE_SUB_MAIN, 1, 0, 0);
    auto* onClient = Phase<CMPM3State_SubMain>(clientManager, MPM3_STATE_SUB_MAIN);
    ASSERT_NE(onClient, nullptr);
    CTeam &home = client.teams()->m_Team[0], &away = client.teams()->m_Team[1];
    for (CTeam* t : {&home, &away})
        for (int e = 0; e < 26; ++e) t->m_Squad[e] = {0, uint8_t(e), uint8_t(e)};
    // The client entered the pause before its squads were filled in, so its records have to be
    // built again from the line-up.
    onClient->RefreshFromLineUp();
    CMPM3State_SubMain::Record sides[2] = {RecordOfTeam(home), RecordOfTeam(away)};
    // The same swap is made on both sides, so the only thing that can separate the results is
    // whose side it is.
    SwapEntries(sides[0], 2, 12);
    SwapEntries(sides[1], 2, 12);
    Bytes m(CMPM3State_SubMain::HOST_BYTES);
    MPM3Bytes::Put16(m.data(), 0, CMPM3State_SubMain::MSG_ID);
    CMPM3State_SubMain::Write(sides[0], m.data() + 2);
    // The host's message carries both records back to back, the home side's first.
    CMPM3State_SubMain::Write(sides[1], m.data() + 2 + CMPM3State_SubMain::RECORD_BYTES);
    Deliver(*onClient, 0, m);
    EXPECT_EQ(home.m_Squad[2].nPending, 12);
    EXPECT_EQ(away.m_Squad[2].nPending, 2) << "its own side is the client's to change";
    // Word 1 holds entries 2 and 3, still in their own places: the swapped copy in the host's
    // message has not replaced the client's record.
    EXPECT_EQ(onClient->GetRecord(1).nWordA[1], 2 << 8 | 3) << "and it publishes its own";
}

TEST_F(MatchPhases, APausesTeamTalkEndsWithTheResumeNotWithLoading) {
    // With the guest's entry marked invalid the host needs no other ready word, so only the way
    // into the state decides whether SetReady leaves it.
    hostManager.GetPlayerInfoByAID(1)->bValid = 0;  // the host alone
    hostManager.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
    hostManager.EnterMPState(MPM3_STATE_SUB_MAIN, 1, 0, 0);
    Phase<CMPM3State_SubMain>(hostManager, MPM3_STATE_SUB_MAIN)->SetReady();
    EXPECT_EQ(hostManager.GetCurrentState(), MPM3_STATE_SUB_MAIN);

    // The same state reached through the strip selection is the talk before the match, and there
    // SetReady moves on to loading.
    hostManager.EnterMPState(MPM3_STATE_SELECT_STRIP, 0, 0, 0);
    hostManager.EnterMPState(MPM3_STATE_SUB_MAIN, 0, 0, 0);
    Phase<CMPM3State_SubMain>(hostManager, MPM3_STATE_SUB_MAIN)->SetReady();
    EXPECT_EQ(hostManager.GetCurrentState(), MPM3_STATE_LOADING) << "alone, its own side's word is enough";
}

TEST_F(MatchPhases, AfterAGoalTheClientsKickOffShowsTheScoreAndThePitch) {
    CTeamManager& tm = *host.teams();
    CPlayer* scorer = host.player(1, 9);
    // The match clock counts 12000 to the minute, so this goal falls in minute 37.
    tm.m_Team[1].AddGoalRecord({12000 * 37, 0, 1, 0, 0xFFFF, {}});
    tm.m_Team[1].m_nGoals = 1;
    tm.m_ShareStatus.pGoalScorer = scorer;
    tm.m_ShareStatus.pSetPieceTaker = host.player(0, 8);
    tm.m_ShareStatus.nPlacementState = PLACEMENT_READY;
    host.player(0, 3)->m_Anim.vRenderPos = M3DXVector3(-700, 0, 900);
    CMPM3State_MatchKickOff onHost(&hostManager, 0, 0 << 8 | 0, 0);
    const Bytes snapshot = Snapshot(onHost);
    EXPECT_EQ(WordAt(snapshot, 0), 17);
    // The taker, home player 8, is in the low byte. The scorer, away player 9, is 11 + 9 = 20 in
    // the high byte, and the top bit is set as well. The cast is needed because that bit would
    // make a signed word negative.
    EXPECT_EQ(uint16_t(WordAt(snapshot, 372)), 8 | (11 + 9) << 8 | 1 << 15);
    EXPECT_EQ(WordAt(snapshot, 376), 37 | 1 << 8);

    CMPM3State_MatchKickOff onClient(&clientManager, 1, 0 << 8 | 0, 0);
    EXPECT_EQ(client.teams()->m_ShareStatus.nMatchState, MATCH_STATE_KICKOFF_GOAL);
    Deliver(onClient, 0, snapshot);
    // The checks on the client's match follow an update, the step in which a phase works on what
    // it has received.
    onClient.UpdateMPMState();
    const CTeam& away = client.teams()->m_Team[1];
    EXPECT_EQ(away.m_nGoals, 1);
    // Asserted because the next line reads the record; it also shows that the goal was entered
    // once.
    ASSERT_EQ(away.m_nGoalRecords, 1);
    EXPECT_EQ(away.m_GoalRecord[0].nClock, 12000 * 37);
    EXPECT_EQ(client.teams()->m_ShareStatus.pSetPieceTaker, client.player(0, 8));
    EXPECT_EQ(client.teams()->m_ShareStatus.nPlacementState, PLACEMENT_READY);
    EXPECT_EQ(client.player(0, 3)->m_Anim.vRenderPos.x, -700);
    EXPECT_EQ(client.player(0, 3)->m_Anim.vRenderPos.z, 900);

    onClient.UpdateMPMState();  // the same snapshot again scores nothing
    EXPECT_EQ(away.m_nGoals, 1);
}

TEST_F(MatchPhases, EachAnnouncementPutsTheClientsMatchInItsState) {
    struct Case {
        MPMANAGER3_STATE phase;
        int p1, p2, p3;
        int matchState, side;
    };
    const Case cases[] = {
        {MPM3_STATE_ENTRANCE, 0, 0, 0, MATCH_STATE_ENTRANCE, 0},
        {MPM3_STATE_MATCH_KICKOFF, 1 << 8 | 1, 0, 0, MATCH_STATE_KICKOFF, 1},
        {MPM3_STATE_PLACEMENT, MATCH_STATE_CORNER, 1, -1, MATCH_STATE_CORNER, 1},
        {MPM3_STATE_PENALTY, 1, 0, 0, MATCH_STATE_PENALTY, 1},
        {MPM3_STATE_HALF_END, 2 | 1 << 8, 1, 0, MATCH_STATE_PERIOD_END, 0},
        {MPM3_STATE_CARD, 0, 10, 4, MATCH_STATE_CARD, 0},
        {MPM3_STATE_RESULT, 0, 0, 0, MATCH_STATE_PERIOD_OVER, 0},
        {MPM3_STATE_PLAYING, 0, 0, 0, MATCH_STATE_PLAY, 0},
    };
    // One manager runs through all the phases in turn. Its match state is set to 0 before each, so
    // a state left by the previous row cannot pass for the announced one.
    for (const Case& c : cases) {
        client.teams()->m_ShareStatus.nMatchState = 0;
        clientManager.EnterMPState(c.phase, c.p1, c.p2, c.p3);
        const _TeamShareStatus& ss = client.teams()->m_ShareStatus;
        EXPECT_EQ(ss.nMatchState, c.matchState) << c.phase;
        ASSERT_NE(ss.pSetPieceSide, nullptr);
        EXPECT_EQ(ss.pSetPieceSide->m_nTeamIndex, c.side) << c.phase;
    }
    // The half end's first parameter was 2 | 1 << 8, home goals low and away goals high. The card,
    // the result and play came after it and left the score standing.
    EXPECT_EQ(client.teams()->m_Team[0].m_nGoals, 2) << "the half end carries the score";
    EXPECT_EQ(client.teams()->m_Team[1].m_nGoals, 1);

    // Announcements no host makes leave the match alone.
    const Case refused[] = {
        {MPM3_STATE_PLACEMENT, MATCH_STATE_PLAY, 0, 0, 0, 0},
        {MPM3_STATE_HALF_END, 0, 6, 0, 0, 0},
        {MPM3_STATE_CARD, 2, 10, 4, 0, 0},
        {MPM3_STATE_CARD, 0, 10, 11, 0, 0},
    };
    // The rows hold a match state that is no placement, a second parameter of 6 for the half end,
    // a side 2 and a player 11. Sides are 0 and 1, and a side's players end at 10.
    for (const Case& c : refused) {
        // Each row starts from play, so a refused announcement shows as a match state that has not
        // moved.
        clientManager.EnterMPState(MPM3_STATE_PLAYING, 0, 0, 0);
        clientManager.EnterMPState(c.phase, c.p1, c.p2, c.p3);
        EXPECT_EQ(client.teams()->m_ShareStatus.nMatchState, MATCH_STATE_PLAY) << c.phase << " " << c.p1;
    }
}

TEST_F(MatchPhases, TheHalfEndPagesCycleSixTimesSix) {
    CTeam& home = host.teams()->m_Team[0];
    home.m_nShots = 9, home.m_nDangerousShots = 4, home.m_nFouls = 3, home.m_nCorners = 2;
    // 30 minutes against 10 make 75 and 25 percent, two shares that cannot be mistaken for each
    // other.
    home.m_nPossessionTotal = 12000 * 30;
    host.teams()->m_Team[1].m_nPossessionTotal = 12000 * 10;
    CMPM3State_HalfEnd onHost(&hostManager, 0, 0, 1);
    CMPM3State_HalfEnd onClient(&clientManager, 1, 0, 1);
    std::vector<int> pages;
    // Six pages of six messages make 36, and the 37th shows the return to page 0.
    for (int i = 0; i < 37; ++i) {
        const Bytes m = Snapshot(onHost);
        pages.push_back(WordAt(m, 372));
        if (i == 0) {
            EXPECT_EQ(uint16_t(WordAt(m, 374)), 9 | 4 << 8);
            EXPECT_EQ(uint16_t(WordAt(m, 376)), 3 | 2 << 8);
        }
        // 12 / 6 is page 2, the home side's possession: 30 minutes, then 75 percent.
        if (i == 12) {
            EXPECT_EQ(WordAt(m, 374), 30);
            EXPECT_EQ(WordAt(m, 376), 75);
            Deliver(onClient, 0, m);
            onClient.UpdateMPMState();
            EXPECT_EQ(onClient.GetPage(), 2);
            EXPECT_EQ(onClient.GetShownValues()[1], 75);
        }
        // 30 / 6 is page 5, the last one.
        if (i == 30) {
            EXPECT_EQ(WordAt(m, 376), 25) << "the away side's share";
        }
    }
    for (int i = 0; i < 37; ++i) EXPECT_EQ(pages[size_t(i)], (i / 6) % 6) << i;

    // Pages run from 0 to 5. The client still shows page 2 from the message delivered at step 12,
    // so a refusal leaves that number in place.
    Bytes bad = Snapshot(onHost);
    MPM3Bytes::Put16(bad.data(), 372, 6);
    Deliver(onClient, 0, bad);
    onClient.UpdateMPMState();
    EXPECT_EQ(onClient.GetPage(), 2) << "a page past the last is refused";
}

TEST_F(MatchPhases, ShootOutResultsAndTheClientsShotReachTheOtherEnd) {
    // The ring mixes 1, -1 and 0, so a lost sign or a shifted place would show when the client's
    // ten entries are compared.
    const int ring[10] = {1, -1, 1, 1, 0, 0, 0, 0, 0, 0};
    std::copy(ring, ring + 10, host.teams()->m_ShareStatus.nKickRing);
    CMPM3State_Penalty onHost(&hostManager, 0, 1, 0, 0);
    CMPM3State_Penalty onClient(&clientManager, 1, 1, 0, 0);
    EXPECT_EQ(client.teams()->m_ShareStatus.pSetPieceSide->m_nTeamIndex, 1) << "the client's side shoots";
    const Bytes m = Snapshot(onHost);
    EXPECT_EQ(WordAt(m, 372), 2 | 1 << 8);
    Deliver(onClient, 0, m);
    onClient.SetShot(70, 9);
    onClient.UpdateMPMState();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(client.teams()->m_ShareStatus.nKickRing[i], ring[i]) << i;

    Bytes shot(CMPM3State_Penalty::CLIENT_PENALTY_BYTES);
    MPM3Bytes::Put16(shot.data(), 0, CMPM3State_Penalty::MSG_ID);
    // The shot follows the six bytes a key message has in other phases: power at byte 6, aim at
    // byte 8, ten bytes in all.
    MPM3Bytes::Put16(shot.data(), 6, 70), MPM3Bytes::Put16(shot.data(), 8, 9);
    Deliver(onHost, 1, Bytes(shot.begin(), shot.begin() + 6));
    // The first six bytes alone are a full message elsewhere but too short in a shoot-out. The aim
    // stays at -1, its value before any shot has come.
    EXPECT_EQ(onHost.GetClientAim(), -1) << "a key message without the shot is refused";
    Deliver(onHost, 1, shot);
    EXPECT_EQ(onHost.GetClientPower(), 70);
    EXPECT_EQ(onHost.GetClientAim(), 9);
}

TEST_F(MatchPhases, TheResultCarriesScoreStatisticsAndBothChoices) {
    CTeam& away = host.teams()->m_Team[1];
    away.m_nGoals = 3, away.m_nCorners = 6, away.m_nRedCards = 1;
    CMPM3State_Result onHost(&hostManager, 0);
    CMPM3State_Result onClient(&clientManager, 1);
    onHost.SetChoice(1, 2);
    onClient.SetChoice(0, 1);
    Bytes answer(CMPM3State_Result::CLIENT_BYTES);
    MPM3Bytes::Put16(answer.data(), 0, CMPM3State_Result::MSG_ID);
    // The second choice travels ahead of the first: the client chose 0 and 1, and the bytes are 1
    // and 0.
    answer[2] = 1, answer[3] = 0;
    Deliver(onHost, 1, answer);
    Bytes m(CMPM3State_Result::HOST_BYTES);
    onHost.BuildMessage(m.data());
    EXPECT_EQ(m[56], 0);
    EXPECT_EQ(m[57], 3);
    // Bytes 58 and 59 are the host's second and first choice, 2 and 1. Bytes 60 and 61 are the
    // client's in the same order, 1 and 0.
    EXPECT_EQ(m[58], 2);
    EXPECT_EQ(m[59], 1);
    EXPECT_EQ(m[60], 1);
    EXPECT_EQ(m[61], 0);
    EXPECT_EQ(WordAt(m, 114), 0) << "a break's result is not final";
    // A rating goes out as a tenth of itself so that it fits in one byte, and the client
    // multiplies it back to 550.
    EXPECT_EQ(m[62], 55) << "a rating of 550 is 55";
    EXPECT_TRUE(onHost.HasResult());
    EXPECT_FALSE(onClient.HasResult()) << "the client's break waits for the host's record";
    EXPECT_EQ(CStatisticsMenu::SessionRating(&onClient, 0, 0, 731), 731) << "no record yet: its own";
    // One byte short of the full length. The record has to be refused whole, though its scores and
    // choices are all there.
    Deliver(onClient, 0, Bytes(m.begin(), m.end() - 1));
    EXPECT_FALSE(onClient.HasResult()) << "a short record is no result";
    Deliver(onClient, 0, m);
    EXPECT_TRUE(onClient.HasResult());
    // The statistics show the host's ratings on the client, each device's own elsewhere.
    EXPECT_EQ(CStatisticsMenu::SessionRating(&onClient, 0, 0, 731), 550);
    // RATINGS is one past the last rating in the record, so the device's own value stands in for
    // it. The host and a match without a session fall back to their own value in the same way.
    EXPECT_EQ(CStatisticsMenu::SessionRating(&onClient, 1, CMPM3State_Result::RATINGS, 731), 731);
    EXPECT_EQ(CStatisticsMenu::SessionRating(&onHost, 0, 0, 731), 731);
    EXPECT_EQ(CStatisticsMenu::SessionRating(nullptr, 0, 0, 731), 731);
    EXPECT_EQ(client.teams()->m_Team[1].m_nGoals, 3);
    EXPECT_EQ(client.teams()->m_Team[1].m_nCorners, 6);
    EXPECT_EQ(client.teams()->m_Team[1].m_nRedCards, 1);
    EXPECT_EQ(onClient.GetFirstChoice(0), 1);
    EXPECT_EQ(onClient.GetSecondChoice(1), 1);
}

// Every phase message at its length, with its id first, both ways over the link.
TEST(MatchPhaseMessages, EachPhaseSendsItsLengthBothWays) {
    struct Case {
        MPMANAGER3_STATE phase;
        int id, hostBytes, clientBytes;
        int p1, p2;
    };
    // The columns are the phase, its message id, the length from host and from client, and two
    // parameters for entering it. The shoot-out's client message has 10 bytes instead of 6 because
    // it carries the shot.
    const Case cases[] = {
        {MPM3_STATE_ENTRANCE, 15, 372, 6, 0, 0},  {MPM3_STATE_MATCH_KICKOFF, 17, 380, 6, 1, 0},
        {MPM3_STATE_PLACEMENT, 18, 380, 6, 4, 0}, {MPM3_STATE_PENALTY, 19, 380, 10, 0, 1},
        {MPM3_STATE_HALF_END, 20, 380, 6, 0, 1},  {MPM3_STATE_RESULT, 21, 116, 4, 0, 0},
        {MPM3_STATE_CARD, 22, 376, 6, 0, 10},     {MPM3_STATE_MATCH_SETTING, 11, 58, 58, 0, 0},
        {MPM3_STATE_SUB_MAIN, 13, 164, 84, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool asHost : {true, false}) {
            mptest::LoopbackLink link;
            mptest::OneEnd end;
            // The script is empty and may run on, since the host's match settings draw values that
            // do not matter here; only lengths are checked.
            kvtest::ScriptedRandom draws;
            draws.AllowMore();
            if (asHost) {
                end.Host();
                end.Frame(2);
            } else {
                end.Client();
            }
            // The teams are set before the phase is entered, because phases look up each peer's
            // side.
            end.mp.GetPlayerInfoByAID(0)->nTeam = 0;
            end.mp.GetPlayerInfoByAID(1)->nTeam = 1;
            end.mp.EnterMPState(c.phase, c.p1, c.p2, 0);
            end.Frame(2);
            const std::vector<Bytes> got = end.peer.Of(c.id);
            // An assertion, since back() on an empty list is undefined. A failure here ends the
            // whole test, so the rows after it are not run.
            ASSERT_FALSE(got.empty()) << c.phase << (asHost ? " host" : " client");
            EXPECT_EQ(int(got.back().size()), asHost ? c.hostBytes : c.clientBytes) << c.phase;
        }
    }
}

}  // namespace
