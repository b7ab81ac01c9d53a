// A competition test: the store's fixture database (StoreFixture.h) and rulers whose inner steps the
// tests reach. Draws come from a scripted source wherever a rule's draws are the subject.
#pragma once
#include "../store/StoreFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"
#include "system/MemoryStream.h"

// A friendly series (no computer matches, no computer cards) with the base's inner steps in reach.
class OpenFriendly : public CFriendlyRuler {
public:
    using CMatchRuler::AddPlayerAssist;
    using CMatchRuler::AddPlayerGoal;
    using CMatchRuler::FindLine;
    using CMatchRuler::GetMorale;
    using CMatchRuler::m_MyCards;
    using CMatchRuler::m_MyMorale;
    using CMatchRuler::m_nRound;
    using CMatchRuler::m_Players;
    using CMatchRuler::m_Table;
    int GroupEndRound() override { return m_nGroupEnd; }
    int m_nGroupEnd = -1;
};

// The knock-out rulers with their rounds, table and round in reach, so that a test can stand them at a
// chosen point of their bracket.
#define KVTEST_OPEN_RULER(Name, Base) \
    class Name : public Base {        \
    public:                           \
        using CMatchRuler::m_nRound;  \
        using CMatchRuler::m_Rounds;  \
        using CMatchRuler::m_Table;   \
        using CMatchRuler::FindLine;  \
        using Base::SetNextMatchList; \
        using Base::SortTeamScore;    \
    }
KVTEST_OPEN_RULER(OpenCup, CCupRuler);
KVTEST_OPEN_RULER(OpenChampion, CChampionRuler);
KVTEST_OPEN_RULER(OpenLeagueCup, CLeagueCupRuler);
KVTEST_OPEN_RULER(OpenLeague, CLeagueRuler);
#undef KVTEST_OPEN_RULER

// Every draw gets the top of its range: shuffles keep their order and set picks take the last element.
class TopRandom : public MathKV::IRandomSource {
public:
    TopRandom() { MathKV::SetRandomSource(this); }
    ~TopRandom() override { MathKV::SetRandomSource(nullptr); }
    int Draw(int, int hi) override { return hi; }
};

// A ruler's stored state.
inline std::vector<uint8_t> StateOf(IMatchRuler& r) {
    std::vector<uint8_t> bytes(1 << 16);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    r.Save(m);
    bytes.resize(m.GetPosition());
    return bytes;
}

// Reads a stored state into the ruler; false when it refuses it.
inline bool LoadState(IMatchRuler& r, std::vector<uint8_t> bytes) {
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    return r.Load(m);
}

// Team ids first, first + 1, ...
inline std::vector<uint16_t> TeamRange(uint16_t first, int n) {
    std::vector<uint16_t> teams;
    for (int i = 0; i < n; ++i) teams.push_back(static_cast<uint16_t>(first + i));
    return teams;
}

inline MatchResult Played(uint16_t home, uint16_t away, int homeGoals, int awayGoals) {
    MatchResult f(home, away);
    f.m_nHomeScore = static_cast<uint16_t>(homeGoals);
    f.m_nAwayScore = static_cast<uint16_t>(awayGoals);
    return f;
}

// The user's match of the round from my side: my goals and theirs, one scorer (slot 9, assisted by slot
// 10) per goal, every player clean, everybody rated 700.
inline MyMatchReport MyResult(IMatchRuler& r, int mine, int theirs) {
    MyMatchReport report;
    int cur = r.GetCurMatch();
    MatchResult& f = report.m_Result;
    f = MatchResult(static_cast<uint16_t>(cur & 0xFFFF), static_cast<uint16_t>(static_cast<unsigned>(cur) >> 16));
    bool home = f.m_nHomeTeam == r.GetMyTeamId();
    f.m_nHomeScore = static_cast<uint16_t>(home ? mine : theirs);
    f.m_nAwayScore = static_cast<uint16_t>(home ? theirs : mine);
    report.m_Statistics.m_nHomeTeam = f.m_nHomeTeam;
    report.m_Statistics.m_nAwayTeam = f.m_nAwayTeam;
    for (uint16_t team : {f.m_nHomeTeam, f.m_nAwayTeam}) {
        std::vector<uint16_t> squad = CMatchRuler::GetSquad(team);
        for (uint16_t id : squad) report.m_Cards.push_back(PlayerCardsInjuryInfo(id));
        _GoalRecord g;
        g.m_nScorer = squad[9];
        g.m_nAssister = squad[10];
        std::vector<_GoalRecord>& goals =
            team == f.m_nHomeTeam ? report.m_Statistics.m_HomeGoals : report.m_Statistics.m_AwayGoals;
        goals.assign(static_cast<size_t>(team == r.GetMyTeamId() ? mine : theirs), g);
    }
    report.m_Ratings.assign(52, 700);
    return report;
}

// The user's match of the round: my team wins 2-1 with two goals of its slot-9 player, my slot-3 player
// is booked, everybody is rated 700.
inline MyMatchReport MyRound(IMatchRuler& r) {
    MyMatchReport report = MyResult(r, 2, 1);
    bool home = report.m_Result.m_nHomeTeam == r.GetMyTeamId();
    report.m_Cards[(home ? 0 : 26) + 3].m_nYellow = 1;
    return report;
}

inline void PlayRound(IMatchRuler& r) {
    if (r.HasMatch())
        RecordMyMatch(r, MyRound(r), false, true);
    else
        r.GotoNextRound();
}

class RulerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        StartStore();
    }
    CTournament& Store() { return *m_store; }
    // Gives a player other detailed positions.
    void SetPositions(uint16_t id, unsigned flags) {
        DataBaseFormat::SetU16LE(Store().m_Players[id].m_Record.m_PosFlags, flags);
    }
    // Plans one morale step (Random(99)) for each of n squad players, all at x.
    static void PlanMorale(kvtest::ScriptedRandom& r, int n, int x) {
        for (int i = 0; i < n; ++i) r.Plan(0, 99, x);
    }
    // A friendly series of my team against the given teams; its 21 morale draws are planned at 2.
    void StartFriendly(OpenFriendly& f, uint16_t me, std::vector<uint16_t> teams) {
        kvtest::ScriptedRandom r;
        for (int i = 0; i < 21; ++i) r.Plan(0, 4, 2);
        f.InitTeams(teams, me, CL_NONE);
    }
    // The 52 card entries of a fixture with every player clean.
    static std::vector<PlayerCardsInjuryInfo> CleanCards(uint16_t home, uint16_t away) {
        std::vector<PlayerCardsInjuryInfo> cards;
        for (uint16_t team : {home, away})
            for (uint16_t id : CMatchRuler::GetSquad(team)) cards.push_back(PlayerCardsInjuryInfo(id));
        return cards;
    }
};
