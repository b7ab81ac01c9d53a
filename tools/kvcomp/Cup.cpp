// kvcomp's view of the cups: the stage of each round, the fixtures of a round group by group or with the
// aggregate of a tie, the group tables (counted from the group rounds, so they still show once the
// groups are over) and the bracket of the knock-out rounds with who went through.
#include <algorithm>
#include <cstdio>

#include "Session.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"

namespace kvcomp {

namespace {

// Marks the absence of a team, both in a fixture slot and in the winner returned by WinTeamId or
// TieWinner, so winners are compared with it before being printed as through.
const uint16_t kNone = 0xFFFF;

// How a competition's rounds are laid out.
struct Shape {
    // With all three defaults left in place the ruler has no cup part, and the functions below
    // answer with an empty string or a "has no" message.
    bool cup = false;      // it has knock-out rounds
    int groupRounds = 0;   // group rounds come first (group g plays fixtures 2g and 2g + 1)
    bool twoLegs = false;  // ties over two legs before a single final
};

// The layout follows from the ruler's dynamic type. For a CCupRuler the type alone is not enough:
// the same class runs with or without groups, so the instance is asked.
Shape ShapeOf(IMatchRuler& r) {
    Shape s;
    if (dynamic_cast<CChampionRuler*>(&r)) {
        s.cup = s.twoLegs = true;
        s.groupRounds = CChampionRuler::GROUP_ROUNDS;
    } else if (CCupRuler* cup = dynamic_cast<CCupRuler*>(&r)) {
        s.cup = true;
        s.groupRounds = cup->HasGroups() ? CCupRuler::GROUP_ROUNDS : 0;
    } else if (dynamic_cast<CLeagueCupRuler*>(&r)) {
        s.cup = true;
    }
    return s;
}

// Catches kNone before TeamName is called, so an undecided place prints as "?".
std::string Name(uint16_t team) { return team == kNone ? std::string("?") : TeamName(team); }

// Any team that is not at home is taken to be the away side, without a check, so the caller must
// know that the team plays in this fixture.
int GoalsOf(const MatchResult& f, uint16_t team) { return f.m_nHomeTeam == team ? f.m_nHomeScore : f.m_nAwayScore; }

// Round 6 of a world cup with a third-place match, when it holds the two losers of the semi-finals.
bool IsThirdPlaceMatch(IMatchRuler& r, int round) {
    CCupRuler* cup = dynamic_cast<CCupRuler*>(&r);
    return cup && round == CCupRuler::LAST_ROUND_OF_32 && cup->HoldsThirdPlaceMatch();
}

// The stage without its matchday or leg.
std::string Stage(IMatchRuler& r, int round) {
    // Knock-out rounds are named by their number of fixtures, n fixtures meaning 2n teams: 8 give
    // "round of 16". Both legs of a tie therefore get the same name. The third-place test has to
    // come before the count, since a single fixture would otherwise read as "final".
    Shape s = ShapeOf(r);
    if (round < s.groupRounds) return "group stage";
    if (IsThirdPlaceMatch(r, round)) return "third-place match";
    size_t n = r.GetRoundMatchResults(round).size();
    return n == 1 ? "final" : n == 2 ? "semi-finals" : n == 4 ? "quarter-finals" : "round of " + std::to_string(2 * n);
}

bool IsFirstLeg(IMatchRuler& r, int round) {
    // Legs alternate from the end of the group rounds: offsets 0, 2 and 4 are first legs, 1, 3 and
    // 5 second legs. The size test keeps the single final out, whatever its offset.
    Shape s = ShapeOf(r);
    return s.twoLegs && round >= s.groupRounds && r.GetRoundMatchResults(round).size() > 1 &&
           (round - s.groupRounds) % 2 == 0;
}

// After a played second leg: the aggregate of this line's home and away team and who went through.
std::string TieNote(IMatchRuler& r, int round, int i) {
    CChampionRuler* c = dynamic_cast<CChampionRuler*>(&r);
    if (!c || !CChampionRuler::IsSecondLeg(round)) return "";
    // Index i must name the same tie in both rounds, as the first leg is simply looked up one
    // round back.
    MatchResult first = r.GetRoundMatchResults(round - 1)[i], second = r.GetRoundMatchResults(round)[i];
    if (!first.IsEnd() || !second.IsEnd()) return "";
    uint16_t home = second.m_nHomeTeam, away = second.m_nAwayTeam;
    // Goals are added by team, not by side, because the clubs swap grounds. If A beats B 2-1 and B
    // then wins 1-0 at home, the second leg's home side B has 1 + 1 = 2 and A has 2 + 0 = 2, so
    // the note says 2-2.
    int h = GoalsOf(first, home) + GoalsOf(second, home), a = GoalsOf(first, away) + GoalsOf(second, away);
    std::string note = "  aggregate " + std::to_string(h) + "-" + std::to_string(a);
    uint16_t winner = c->TieWinner(round, i);
    // A winner despite level totals is put down to away goals; TieWinner itself makes the
    // decision.
    if (winner != kNone) note += ", " + Name(winner) + " through" + (h == a ? " on away goals" : "");
    return note;
}

// A group's four rows counted from its played group fixtures, in table order.
std::vector<TeamSortItem> GroupTable(IMatchRuler& r, int groupRounds, size_t g) {
    // The first matchday supplies the members: its two fixtures for group g name four teams. Group
    // 1, for example, is read from fixtures 2 and 3.
    const IMatchRuler::Round first = r.GetRoundMatchResults(0);
    std::vector<TeamSortItem> rows;
    for (size_t i = 2 * g; i < 2 * g + 2 && i < first.size(); ++i)
        for (uint16_t t : {first[i].m_nHomeTeam, first[i].m_nAwayTeam}) rows.push_back(TeamSortItem(t));
    // Hands out pointers into rows, so no row may be added once counting has begun, or a
    // reallocation would leave them dangling. A team outside the group gives null.
    auto row = [&](uint16_t team) -> TeamSortItem* {
        for (TeamSortItem& t : rows)
            if (t.m_nTeamID == team) return &t;
        return nullptr;
    };
    for (int round = 0; round < groupRounds; ++round) {
        const IMatchRuler::Round fixtures = r.GetRoundMatchResults(round);
        for (size_t i = 2 * g; i < 2 * g + 2 && i < fixtures.size(); ++i)
            CMatchRuler::CountFixture(fixtures[i], row(fixtures[i].m_nHomeTeam), row(fixtures[i].m_nAwayTeam), true);
    }
    // std::sort is not stable, so rows that TableOrder regards as equal may come out in either
    // order.
    std::sort(rows.begin(), rows.end(), CMatchRuler::TableOrder);
    return rows;
}

// Two fixtures of the first round make one group, so 16 fixtures mean 8 groups. Round 0 must
// exist, which the Show functions check before any table is printed.
size_t GroupCount(IMatchRuler& r) { return r.GetRoundMatchResults(0).size() / 2; }

void PrintGroupTables(IMatchRuler& r, int groupRounds) {
    // The current round runs on into the knock-out stage, so it is capped at the number of group
    // rounds.
    int played = std::min<int>(r.GetCurRound(), groupRounds);
    std::printf("groups after %d of %d matchdays\n", played, groupRounds);
    for (size_t g = 0; g < GroupCount(r); ++g) {
        std::printf("group %c                  P   W   D   L   GF  GA  GD   Pts\n", static_cast<char>('A' + g));
        std::vector<TeamSortItem> rows = GroupTable(r, groupRounds, g);
        for (size_t p = 0; p < rows.size(); ++p) {
            const TeamSortItem& t = rows[p];
            std::printf(" %c%zu%c %-18s %3d %3d %3d %3d  %3d %3d %+4d %4d\n", static_cast<char>('A' + g), p + 1,
                        t.m_nTeamID == r.GetMyTeamId() ? '*' : ' ', Name(t.m_nTeamID).c_str(), t.Games(), t.m_nWin,
                        t.m_nDraw, t.m_nLose, t.m_nGoals, t.m_nLoseGoals, t.pureGoals(), t.m_nPoints);
        }
    }
}

// "A1" and the like for the first knock-out round, once the groups are over.
std::string Seed(IMatchRuler& r, int groupRounds, uint16_t team) {
    // Places can still change until the last group round is over, so no seed is given before that.
    if (groupRounds == 0 || r.GetCurRound() < groupRounds) return "";
    for (size_t g = 0; g < GroupCount(r); ++g) {
        std::vector<TeamSortItem> rows = GroupTable(r, groupRounds, g);
        // Only the top two of a group get a seed; the runner-up of the third group becomes "C2".
        // The tables are counted afresh on each call.
        for (size_t p = 0; p < 2 && p < rows.size(); ++p)
            if (rows[p].m_nTeamID == team) return std::string(1, static_cast<char>('A' + g)) + std::to_string(p + 1);
    }
    return "";
}

std::string Score(const MatchResult& f) {
    return f.IsEnd() ? std::to_string(f.m_nHomeScore) + "-" + std::to_string(f.m_nAwayScore) : std::string("-");
}

// A tie of the bracket, its teams after their group places (A1 and the like) when it was drawn from the
// groups.
void PrintTie(IMatchRuler& r, int round, size_t i, bool seeded) {
    // For a two-legged tie, round must be the first leg, because the second is read from the round
    // after it. ShowBracket keeps to this by stepping over both rounds at once.
    Shape s = ShapeOf(r);
    MatchResult first = r.GetRoundMatchResults(round)[i];
    uint16_t a = first.m_nHomeTeam, b = first.m_nAwayTeam, me = r.GetMyTeamId();
    char mark = first.HasTeam(me) ? '*' : ' ';
    if (seeded)
        std::printf("  %c %-3s%-18s %-3s%-18s", mark, Seed(r, s.groupRounds, a).c_str(), Name(a).c_str(),
                    Seed(r, s.groupRounds, b).c_str(), Name(b).c_str());
    else
        std::printf("  %c %-18s %-18s", mark, Name(a).c_str(), Name(b).c_str());
    // A single match decides the tie by itself, so its own winner goes through and no aggregate is
    // needed.
    if (!IsFirstLeg(r, round)) {
        uint16_t winner = first.IsEnd() ? first.WinTeamId() : kNone;
        std::printf(" %-5s", Score(first).c_str());
        if (winner != kNone) std::printf(" %s through", Name(winner).c_str());
        std::printf("\n");
        return;
    }
    // Both legs from the first-named club's side: it plays the first leg at home.
    MatchResult second = r.GetRoundMatchResults(round + 1)[i];
    std::string legs = first.IsEnd() ? Score(first) : "-";
    // Both clubs must be in the second fixture before its goals are looked up, since GoalsOf would
    // credit a missing club with the away score.
    if (second.IsEnd() && second.HasTeam(a) && second.HasTeam(b)) {
        // The first-named club a was at home in the first leg, so its goals there are the home
        // score. With 2-1 and then a 0-1 defeat away, the line reads "2-1, 0-1  aggregate 2-2".
        int ga = first.m_nHomeScore + GoalsOf(second, a), gb = first.m_nAwayScore + GoalsOf(second, b);
        legs += ", " + std::to_string(GoalsOf(second, a)) + "-" + std::to_string(GoalsOf(second, b)) + "  aggregate " +
                std::to_string(ga) + "-" + std::to_string(gb);
        // The reference cast would throw for another ruler, but this point is reached only after
        // IsFirstLeg, which needs twoLegs, and ShapeOf sets that for CChampionRuler alone. As in
        // TieNote, TieWinner is given the second leg's round.
        uint16_t winner = dynamic_cast<CChampionRuler&>(r).TieWinner(round + 1, static_cast<int>(i));
        if (winner != kNone) legs += "  " + Name(winner) + " through" + (ga == gb ? " on away goals" : "");
    }
    std::printf(" %s\n", legs.c_str());
}

}  // namespace

std::string StageName(IMatchRuler& r, int round) {
    Shape s = ShapeOf(r);
    // Gives an empty name for a competition without cup rounds and for a round outside 0 to
    // GetTotalRound() - 1, so the lookups below stay in range.
    if (!s.cup || round < 0 || round >= r.GetTotalRound()) return "";
    std::string stage = Stage(r, round);
    if (round < s.groupRounds)
        return stage + ", matchday " + std::to_string(round + 1) + " of " + std::to_string(s.groupRounds);
    // A round with one fixture is the final and gets no leg suffix.
    if (s.twoLegs && r.GetRoundMatchResults(round).size() > 1)
        stage += IsFirstLeg(r, round) ? ", first leg" : ", second leg";
    return stage;
}

void PrintFixture(const MatchResult& f, uint16_t me, const std::string& note) {
    std::string home = Name(f.m_nHomeTeam), away = Name(f.m_nAwayTeam);
    char mark = f.HasTeam(me) ? '*' : ' ';
    if (f.IsEnd())
        std::printf("  %c %-18s %2d-%-2d %s%s\n", mark, home.c_str(), f.m_nHomeScore, f.m_nAwayScore, away.c_str(),
                    note.c_str());
    else
        std::printf("  %c %-18s  -   %s%s\n", mark, home.c_str(), away.c_str(), note.c_str());
}

void PrintRoundFixtures(IMatchRuler& r, int round) {
    Shape s = ShapeOf(r);
    IMatchRuler::Round fixtures = r.GetRoundMatchResults(round);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        // A heading goes before each even fixture of a group round, as two fixtures belong to a
        // group: fixture 4 opens group C.
        if (round < s.groupRounds && i % 2 == 0) std::printf("  group %c\n", static_cast<char>('A' + i / 2));
        // TieNote is asked for every fixture and returns an empty string except for a played
        // second leg.
        PrintFixture(fixtures[i], r.GetMyTeamId(), TieNote(r, round, static_cast<int>(i)));
    }
}

bool WonThirdPlace(IMatchRuler& r) {
    CCupRuler* cup = dynamic_cast<CCupRuler*>(&r);
    return cup && cup->WonThirdPlace();
}

std::string CupOutcome(IMatchRuler& r) {
    Shape s = ShapeOf(r);
    if (!s.cup) return "";
    uint16_t me = r.GetMyTeamId();
    // Ends up as the latest round in which the user's team has a fixture; -1 means it has none in
    // any round.
    int last = -1;
    for (int round = 0; round < r.GetTotalRound(); ++round)
        for (const MatchResult& f : r.GetRoundMatchResults(round))
            if (f.HasTeam(me)) last = round;
    if (last < 0) return "did not play";
    std::string stage = Stage(r, last);
    // A last appearance before the final round of the schedule is reported as going out at that
    // stage.
    if (last + 1 < r.GetTotalRound()) return "out in the " + stage;
    // In the last round only the first fixture is looked at. Stage tells the final from the
    // third-place match, so the text can also be "won the third-place match".
    const MatchResult f = r.GetRoundMatchResults(last)[0];
    return (f.IsEnd() && f.WinTeamId() == me ? "won the " : "lost the ") + stage;
}

int ShowGroups(Session& s, IMatchRuler& r, const Options&) {
    Shape shape = ShapeOf(r);
    // The round count is checked as well because the tables start by reading round 0. Having no
    // groups is an answer, not an error, so the result is still 0.
    if (shape.groupRounds == 0 || r.GetTotalRound() == 0) {
        std::printf("the %s has no groups\n", s.KindName());
        return 0;
    }
    PrintGroupTables(r, shape.groupRounds);
    return 0;
}

int ShowBracket(Session& s, IMatchRuler& r, const Options&) {
    Shape shape = ShapeOf(r);
    if (!shape.cup || r.GetTotalRound() == 0) {
        std::printf("the %s has no knock-out rounds\n", s.KindName());
        return 0;
    }
    int total = r.GetTotalRound();
    std::printf("%s of %d teams: %d of %d rounds played\n", s.KindName(), r.GetTeamCount(), r.GetCurRound(), total);
    if (shape.groupRounds) PrintGroupTables(r, shape.groupRounds);
    // The step is taken at the end of the body, since a two-legged tie uses up two rounds. Rounds
    // are counted from 0 but printed from 1: first leg 6 is headed "rounds 7 and 8 of" the total.
    for (int round = shape.groupRounds; round < total;) {
        bool legs = IsFirstLeg(r, round);
        std::printf("%s (round%s %d%s of %d)%s\n", Stage(r, round).c_str(), legs ? "s" : "", round + 1,
                    legs ? (" and " + std::to_string(round + 2)).c_str() : "", total,
                    legs ? ": both legs and the aggregate from the first-named club's side" : "");
        IMatchRuler::Round fixtures = r.GetRoundMatchResults(round);
        // Only the first knock-out round is filled from group places; later ones are printed
        // without seeds.
        bool seeded = round == shape.groupRounds && shape.groupRounds > 0;
        // More than four ties are labelled with the pairings of eight groups, A to H, otherwise
        // with those of four.
        if (seeded)
            std::printf("  drawn from the groups: %s\n", fixtures.size() > 4
                                                             ? "A1-B2, C1-D2, B1-A2, D1-C2, E1-F2, G1-H2, F1-E2, H1-G2"
                                                             : "A1-B2, C1-D2, B1-A2, D1-C2");
        for (size_t i = 0; i < fixtures.size(); ++i) PrintTie(r, round, i, seeded);
        round += legs ? 2 : 1;
    }
    // The total was checked above to be at least one, so there is a last round to read. Its winner
    // is printed only once the match has been played.
    const MatchResult last = r.GetRoundMatchResults(total - 1)[0];
    if (last.IsEnd())
        std::printf("%s: %s\n", IsThirdPlaceMatch(r, total - 1) ? "third place" : "winner",
                    Name(last.WinTeamId()).c_str());
    return 0;
}

}  // namespace kvcomp
