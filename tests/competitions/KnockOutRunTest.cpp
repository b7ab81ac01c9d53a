// Whole knock-out competitions played round by round: saved and reloaded before every round they play
// as they do straight through, and after every round the elimination tree agrees with the fixtures
// actually played. The user's team wins every match and so plays every round to the final.
#include <cstdlib>

#include "RulerFixture.h"
#include "game/ai/CupAndLeague/SeasonTrophies.h"

namespace {

// Whether the team stands at fixture i / 2 of the round, at home for even i.
bool WentOn(IMatchRuler& r, int round, size_t i, uint16_t team) {
    if (round >= r.GetTotalRound()) return true;
    const MatchResult next = r.GetRoundMatchResults(round)[i / 2];
    return (i % 2 == 0 ? next.m_nHomeTeam : next.m_nAwayTeam) == team;
}

// The tree of a cup with single matches: a flag for the winner of each played fixture, who then stands in
// the next round; the last flag says whether the final is played.
void CheckCupTree(IMatchRuler& r, int firstRound) {
    std::vector<std::vector<uint8_t>> tree = r.GetEliminationTree();
    ASSERT_EQ(tree.size(), static_cast<size_t>(r.GetTotalRound() - firstRound + 1));
    std::vector<uint16_t> teams;
    for (const MatchResult& f : r.GetRoundMatchResults(firstRound))
        teams.insert(teams.end(), {f.m_nHomeTeam, f.m_nAwayTeam});
    EXPECT_EQ(r.GetEliminationTeams(), teams);
    for (int round = firstRound; round < r.GetTotalRound(); ++round) {
        IMatchRuler::Round fixtures = r.GetRoundMatchResults(round);
        const std::vector<uint8_t>& flags = tree[round - firstRound];
        ASSERT_EQ(flags.size(), 2 * fixtures.size());
        for (size_t i = 0; i < fixtures.size(); ++i) {
            const MatchResult& f = fixtures[i];
            EXPECT_EQ(flags[2 * i] + flags[2 * i + 1], f.IsEnd() ? 1 : 0) << "round " << round << " fixture " << i;
            if (f.IsEnd()) {
                EXPECT_TRUE(WentOn(r, round + 1, i, flags[2 * i] ? f.m_nHomeTeam : f.m_nAwayTeam));
            }
        }
    }
    EXPECT_EQ(tree.back(), std::vector<uint8_t>{uint8_t(r.GetRoundMatchResults(r.GetTotalRound() - 1)[0].IsEnd())});
}

// The champions cup's tree: two flags a tie of the round of 16, the quarter-finals and the semi-finals
// (set once its second leg is played, for the club that then stands in the next round), the final's two
// flags and whether my club won it.
void CheckChampionTree(IMatchRuler& r) {
    std::vector<std::vector<uint8_t>> tree = r.GetEliminationTree();
    ASSERT_EQ(tree.size(), 5u);
    for (int k = 0; k < 3; ++k) {
        int second = 7 + 2 * k;
        IMatchRuler::Round firsts = r.GetRoundMatchResults(second - 1), seconds = r.GetRoundMatchResults(second);
        ASSERT_EQ(tree[k].size(), 2 * firsts.size());
        for (size_t i = 0; i < firsts.size(); ++i) {
            EXPECT_EQ(tree[k][2 * i] + tree[k][2 * i + 1], seconds[i].IsEnd() ? 1 : 0)
                << "leg " << second << " tie " << i;
            if (seconds[i].IsEnd()) {
                EXPECT_TRUE(WentOn(r, second + 1, i, tree[k][2 * i] ? firsts[i].m_nHomeTeam : firsts[i].m_nAwayTeam));
            }
        }
    }
    const MatchResult last = r.GetRoundMatchResults(12)[0];
    EXPECT_EQ(tree[3][0] + tree[3][1], last.IsEnd() ? 1 : 0);
    EXPECT_EQ(tree[4], std::vector<uint8_t>{uint8_t(r.IsWin())});
}

void CheckTree(IMatchRuler& r) {
    if (r.GetCLType() == CL_CHAMPIONS_CUP)
        CheckChampionTree(r);
    else
        CheckCupTree(r, r.GetTotalRound() >= 6 ? 3 : 0);
}

struct Case {
    CL_TYPE type;
    uint16_t me;
    int rounds;
};

}  // namespace

TEST_F(RulerTest, WholeCupsSavedAndReloadedEveryRoundPlayAsOneWithout) {
    const Case cases[] = {
        {CL_WORLD_CUP, 7, 7}, {CL_CHAMPIONS_CUP, 70, 13}, {CL_EUROPE_CUP, 3, 6}, {CL_AFRICA_CUP, 52, 3}};
    for (const Case& c : cases) {
        // A new cup in a new store, saved at once as the menus do.
        auto start = [&] {
            StartStore();
            Store().EnterTournament(c.type);
            if (!Store().NewTournament()) return false;
            std::srand(21);
            Store().InitTournament(c.me);
            return Store().SaveTournament();
        };
        ASSERT_TRUE(start());
        IMatchRuler* straight = CTournament::GetCurTournament();
        ASSERT_EQ(straight->GetTotalRound(), c.rounds);
        std::vector<std::vector<uint8_t>> states;
        while (straight->GetCurRound() < straight->GetTotalRound()) {
            PlayRound(*straight);
            states.push_back(StateOf(*straight));
            CheckTree(*straight);
            EXPECT_FALSE(straight->IsGameOver() && straight->GetCurRound() < straight->GetTotalRound())
                << c.type << ": my team wins every match";
        }
        EXPECT_TRUE(straight->IsWin()) << c.type;
        EXPECT_EQ(straight->GetRankingRound(c.me), c.rounds);
        EXPECT_EQ(straight->GetResultInfos().at(0).m_nKind, c.type);

        ASSERT_TRUE(start());
        for (size_t round = 0; round < states.size(); ++round) {
            StartStore();
            Store().EnterTournament(c.type);
            ASSERT_TRUE(Store().LoadTournament()) << c.type << " round " << round;
            IMatchRuler* r = CTournament::GetCurTournament();
            PlayRound(*r);
            ASSERT_EQ(StateOf(*r), states[round]) << c.type << " round " << round;
            ASSERT_TRUE(Store().SaveTournament());
        }
        // The won cup's trophy stays in the cabinet.
        IMatchRuler& won = *CTournament::GetCurTournament();
        ASSERT_TRUE(RecordSeasonTrophies(Store(), won.GetResultInfos(), c.me, won.GetTimeType(), won.GetDifficult()));
        StartStore();
        EXPECT_TRUE(Store().HasTrophy(c.type)) << c.type;
        EXPECT_EQ(Store().GetTrophyInfo(c.type).m_nTeamID, c.me);
    }
}

TEST_F(RulerTest, AWholeLeagueCupSavedAndReloadedEveryRoundPlaysAsOneWithout) {
    std::vector<uint16_t> clubs = TeamRange(69, 20), more = TeamRange(223, 12);
    clubs.insert(clubs.end(), more.begin(), more.end());
    CLeagueCupRuler straight;
    std::srand(22);
    straight.InitTeams(clubs, 75, CL_LEAGUE_CUP);
    std::vector<uint8_t> start = StateOf(straight);
    std::vector<std::vector<uint8_t>> states;
    while (straight.GetCurRound() < straight.GetTotalRound()) {
        PlayRound(straight);
        states.push_back(StateOf(straight));
        CheckTree(straight);
    }
    ASSERT_EQ(states.size(), 5u);
    EXPECT_TRUE(straight.IsWin());
    EXPECT_EQ(straight.GetRankingRound(75), 5);
    std::srand(22);
    CLeagueCupRuler again;
    again.InitTeams(clubs, 75, CL_LEAGUE_CUP);
    ASSERT_EQ(StateOf(again), start);
    std::vector<uint8_t> state = start;
    for (size_t round = 0; round < states.size(); ++round) {
        CLeagueCupRuler r;
        ASSERT_TRUE(LoadState(r, state)) << "round " << round;
        PlayRound(r);
        state = StateOf(r);
        ASSERT_EQ(state, states[round]) << "round " << round;
    }
}
