// kvcomp new and play: starting a competition as the menus do, and playing its rounds. The user's
// match is decided by the competition's own computer rule unless its result is given, and is handed to
// the competition as the match hands it over at full time; the competition is saved after every round.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

#include "Session.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"
#include "game/ai/CupAndLeague/SeasonTrophies.h"

namespace kvcomp {

namespace {

// A cup the user's team is out of is played on to its final without it, so its bracket is whole.
bool Finished(IMatchRuler& r) { return r.GetCurRound() >= r.GetTotalRound(); }

// My fixture of the current round, -1 when my team does not play.
int MyFixture(IMatchRuler& r) {
    // The index is a place in the current round's list and loses its meaning once the round moves
    // on.
    IMatchRuler::Round round = r.GetCurRoundMatchResults();
    for (size_t i = 0; i < round.size(); ++i)
        if (round[i].HasTeam(r.GetMyTeamId())) return static_cast<int>(i);
    return -1;
}

// The given result in my fixture of the current round.
MatchResult GivenResult(IMatchRuler& r, const Options& o) {
    // Works on a copy, so the competition keeps its fixture unchanged while RunPlay checks the
    // result. My team must have a match this round, otherwise the index would be -1; RunPlay makes
    // sure of that first.
    MatchResult f = r.GetCurRoundMatchResults()[MyFixture(r)];
    f.m_nHomeScore = static_cast<uint16_t>(o.homeGoals);
    f.m_nAwayScore = static_cast<uint16_t>(o.awayGoals);
    return f;
}

// A match that needs a winner and was left level goes to a shoot-out.
bool NeedsShootOut(IMatchRuler& r, const MatchResult& result) { return r.GetMatchType() == 1 && r.IsDraw(result); }

}  // namespace

// A value outside 0 to 2 is shown as "clear" rather than read beyond the names.
const char* WeatherName(int weather) {
    static const char* const kWeather[3] = {"clear", "rain", "snow"};
    return kWeather[weather < 0 || weather > 2 ? 0 : weather];
}

// Builds the full report of my match without moving the round on, which is left to RecordMyMatch.
// The caller must have checked that my team plays, since the fixture's index is used untested.
MyMatchReport DecideMyMatch(IMatchRuler& r, const Options& o, bool useGiven) {
    MyMatchReport report;
    int mine = MyFixture(r);
    if (useGiven) {
        report.m_Result = GivenResult(r, o);
        // Without a shoot-out the winner keeps its initial value, which PlayRound compares with
        // 0xFFFF. Any text but "home" counts as the away team.
        if (!o.shootOut.empty())
            report.m_nShootOutWinner = o.shootOut == "home" ? report.m_Result.m_nHomeTeam : report.m_Result.m_nAwayTeam;
    } else {
        // The computer's rule writes its result into the competition, so it has to be read back
        // from there; a given result is filled into a copy instead.
        r.SetRandomMatchResult(mine);
        report.m_Result = r.GetCurRoundMatchResults()[mine];
    }
    const MatchResult& f = report.m_Result;
    report.m_Statistics.m_nHomeTeam = f.m_nHomeTeam;
    report.m_Statistics.m_nAwayTeam = f.m_nAwayTeam;
    for (int side = 0; side < 2; ++side) {
        uint16_t team = side == 0 ? f.m_nHomeTeam : f.m_nAwayTeam;
        std::vector<_GoalRecord>& goals = side == 0 ? report.m_Statistics.m_HomeGoals : report.m_Statistics.m_AwayGoals;
        // One record is made per goal, so a 2-1 gives two for the home side and one for the away
        // side. The scorer is drawn first because the assist is drawn with him in view.
        for (int g = 0; g < (side == 0 ? f.m_nHomeScore : f.m_nAwayScore); ++g) {
            _GoalRecord goal;
            goal.m_nScorer = CMatchRuler::GetGoalPlayer(team);
            goal.m_nAssister = CMatchRuler::GetAssistPlayer(team, goal.m_nScorer);
            goals.push_back(goal);
        }
        // One fresh entry per squad player, the home squad before the away squad, the same order
        // of sides as the ratings LegendBeforeMatch fills.
        for (uint16_t id : CMatchRuler::GetSquad(team)) report.m_Cards.push_back(PlayerCardsInjuryInfo(id));
    }
    return report;
}

void PrintGoals(const char* label, const std::vector<_GoalRecord>& goals) {
    if (goals.empty()) return;
    std::printf("    %s:", label);
    for (size_t i = 0; i < goals.size(); ++i) {
        const _GoalRecord& g = goals[i];
        // 0xFFFF stands for no player. A goal without a scorer is printed as such, and its assist
        // is left out below even if one was drawn.
        std::printf("%s %s", i ? "," : "", g.m_nScorer == 0xFFFF ? "(no scorer)" : PlayerName(g.m_nScorer).c_str());
        if (g.m_nAssister != 0xFFFF && g.m_nScorer != 0xFFFF) std::printf(" (%s)", PlayerName(g.m_nAssister).c_str());
    }
    std::printf("\n");
}

namespace {

// One round: the user's match (when he plays) and the computer's; then the round's results.
void PlayRound(Session& s, IMatchRuler& r, const Options& o, bool useGiven) {
    // Number and stage are taken before the match is recorded, because that moves the competition
    // on; the fixtures printed afterwards are looked up by this number.
    int round = r.GetCurRound();
    std::string stage = StageName(r, round);
    std::printf("round %d of %d%s%s\n", round + 1, r.GetTotalRound(), stage.empty() ? "" : ": ", stage.c_str());
    if (r.HasMatch()) {
        // The match set-up asks the weather and the time of day before the match.
        int weather = r.GetWeather(), night = r.GetDayNight();
        MyMatchReport report = DecideMyMatch(r, o, useGiven);
        // Recorded before the fixtures are printed, so the list shows the round with its results.
        RecordMyMatch(r, report, false, true);
        PrintRoundFixtures(r, round);
        std::printf("  my match: %s, %s%s", WeatherName(weather), night ? "night" : "day",
                    useGiven ? ", result given" : "");
        if (report.m_nShootOutWinner != 0xFFFF)
            std::printf(", %s won the shoot-out", TeamName(report.m_nShootOutWinner).c_str());
        std::printf("\n");
        PrintGoals(TeamName(report.m_Result.m_nHomeTeam).c_str(), report.m_Statistics.m_HomeGoals);
        PrintGoals(TeamName(report.m_Result.m_nAwayTeam).c_str(), report.m_Statistics.m_AwayGoals);
        // The competition can be over for my team while rounds remain, as after a lost knock-out
        // match; a competition that has played its last round is left to PrintEnd.
        if (r.IsGameOver() && !Finished(r))
            std::printf("  the %s is over for %s: %s; the rest is played without it\n", s.KindName(),
                        TeamName(r.GetMyTeamId()).c_str(), CupOutcome(r).c_str());
    } else {
        // Without a match of mine there is no report to record, so the round is passed directly
        // and then printed by its old number.
        r.GotoNextRound();
        PrintRoundFixtures(r, round);
        std::printf("  my team does not play\n");
    }
    if (s.Kind() == CL_KV_LEAGUE) std::printf("  league score %d\n", CTournament::GetKVLeague()->GetLeagueScore());
}

// What a won competition (or a won third place) of the store enters into the trophy cabinet, as the
// season-trophies screen does when the results screen hands the competition over.
void RecordTrophies(Session& s, IMatchRuler& r) {
    // Nothing is entered for a competition kept in its own file, nor for one that brought neither
    // the win nor a won third place.
    if (s.OwnFile() || !(r.IsWin() || WonThirdPlace(r))) return;
    std::vector<SeasonResultInfo> results = r.GetResultInfos();
    if (results.empty()) return;
    bool saved = RecordSeasonTrophies(s.Store(), results, r.GetMyTeamId(), r.GetTimeType(), r.GetDifficult());
    std::printf("trophies:");
    for (size_t i = 0; i < results.size(); ++i)
        std::printf("%s %s", i ? "," : "", ResultName(results[i].m_nKind).c_str());
    std::printf(saved ? " (in the trophy cabinet)\n" : " (the save file's header could not be written)\n");
}

void PrintEnd(Session& s, IMatchRuler& r) {
    // The kind decides the ending: the KV league has a score and no trophies, a cup has an
    // outcome, and the rest have a place in a table.
    std::printf("%s over", s.KindName());
    if (s.Kind() == CL_KV_LEAGUE) {
        std::printf(": league score %d\n", CTournament::GetKVLeague()->GetLeagueScore());
        return;
    }
    std::string cup = CupOutcome(r);
    if (!cup.empty()) {
        // The first fixture of the last round is taken as the final. Its winner is named when my
        // team was not in it and it has been played, so a lost final does not name the winner
        // again.
        const MatchResult last = r.GetRoundMatchResults(r.GetTotalRound() - 1)[0];
        std::printf(": %s %s", TeamName(r.GetMyTeamId()).c_str(), cup.c_str());
        if (!last.HasTeam(r.GetMyTeamId()) && last.IsEnd())
            std::printf("; %s won the %s", TeamName(last.WinTeamId()).c_str(),
                        StageName(r, r.GetTotalRound() - 1).c_str());
        std::printf("\n");
    } else {
        // The place counts from zero and is negative when my team has no place in the table; the
        // line then ends without one.
        int place = r.GetTeamRanking(r.GetMyTeamId());
        if (place >= 0)
            std::printf(": %s finished %d of %d", TeamName(r.GetMyTeamId()).c_str(), place + 1,
                        static_cast<int>(r.GetTeamSorted().size()));
        std::printf("%s\n", r.IsWin() ? ", champions" : "");
    }
    RecordTrophies(s, r);
}

// The number must fill the whole text, so "7x" gives -1, as does an empty text. The league cup
// lies outside the counted types and is let in by itself.
int ParseKind(const std::string& type) {
    if (type == "friendly") return Session::FRIENDLY;
    char* end = nullptr;
    long t = std::strtol(type.c_str(), &end, 10);
    if (type.empty() || *end) return -1;
    return (t >= 0 && t < CL_TYPE_COUNT) || t == CL_LEAGUE_CUP ? static_cast<int>(t) : -1;
}

}  // namespace

int RunNew(Session& s, const Options& o) {
    int kind = ParseKind(o.type);
    // Goes first because the hero's career has its own options: there --team may be left out,
    // while the check below demands it.
    if (kind == CL_BECOME_LEGEND) return RunNewLegend(s, o);
    if (kind < 0 || o.team < 0 || o.team >= DataBaseFormat::TEAM_COUNT) {
        std::fprintf(stderr,
                     "kvcomp new: --type T (a competition type, 22 the league cup, or friendly) and --team ID "
                     "(0 to 248)\n");
        return 2;
    }
    uint16_t me = static_cast<uint16_t>(o.team);
    std::vector<uint16_t> teams(o.teams.begin(), o.teams.end());
    // A friendly is excepted, as its list need not name the user's own team.
    if (!teams.empty() && kind != Session::FRIENDLY && std::find(teams.begin(), teams.end(), me) == teams.end()) {
        std::fprintf(stderr, "kvcomp new: --teams must hold the user's team %d\n", o.team);
        return 2;
    }
    if (!teams.empty() && kind == CL_MASTER_LEAGUE) {
        std::fprintf(stderr, "kvcomp new: the club career draws its own clubs; --teams is not taken\n");
        return 2;
    }
    // A set drops repeats, so 3, 7, 3 leaves two entries against three and is refused.
    if (std::set<uint16_t>(teams.begin(), teams.end()).size() != teams.size()) {
        std::fprintf(stderr, "kvcomp new: --teams names a team twice\n");
        return 2;
    }
    // The usual entry rule applies when no list is given; with --teams the user decides who plays.
    // The refusal prints the competition's teams, if it has a list, to choose from.
    if (teams.empty() && !Offered(kind, me)) {
        std::fprintf(stderr, "kvcomp new: team %d (%s) does not play this competition\n", o.team, TeamName(me).c_str());
        std::vector<uint16_t> league = LeagueTeams(kind);
        for (size_t i = 0; i < league.size(); ++i)
            std::fprintf(stderr, "%s %d %s%s", i == 0 ? "  its teams:" : ",", league[i], TeamName(league[i]).c_str(),
                         i + 1 == league.size() ? "\n" : "");
        return 2;
    }
    if (o.thirdPlace && kind != CL_WORLD_CUP) {
        std::fprintf(stderr, "kvcomp new: only the world cup plays a third-place match\n");
        return 2;
    }
    // Seeded before Start, so the draws made while the competition is set up follow from the seed
    // printed below.
    std::srand(o.seed);
    std::string error;
    if (!s.Start(kind, me, teams, o.thirdPlace, error)) {
        std::fprintf(stderr, "kvcomp new: %s\n", error.c_str());
        return 1;
    }
    IMatchRuler& r = *s.Ruler();
    std::printf("new %s", s.KindName());
    if (kind != Session::FRIENDLY) std::printf(" of type %d", kind);
    std::printf(": %s (%d), %d rounds, seed %u%s\n", TeamName(r.GetMyTeamId()).c_str(), r.GetMyTeamId(),
                r.GetTotalRound(), o.seed, o.thirdPlace ? ", with a third-place match" : "");
    return 0;
}

int RunPlay(Session& s, const Options& o) {
    std::string error;
    if (!s.Continue(error)) {
        std::fprintf(stderr, "kvcomp play: %s\n", error.c_str());
        return 1;
    }
    if (s.Career()) {
        std::fprintf(stderr, "kvcomp play: a career is played day by day: kvcomp day\n");
        return 2;
    }
    IMatchRuler& r = *s.Ruler();
    // Turns a finished competition away before anything is played, so PrintEnd and its trophies
    // are not repeated by another kvcomp play.
    if (Finished(r)) {
        std::fprintf(stderr, "kvcomp play: the %s is over\n", s.KindName());
        return 1;
    }
    if (o.hasResult && !r.HasMatch()) {
        std::fprintf(stderr, "kvcomp play: my team does not play this round; no result to give\n");
        return 2;
    }
    // GivenResult needs a result and a fixture: the test of hasResult comes first here, and the
    // check above has already refused a result in a round my team sits out.
    if (!o.shootOut.empty() && (!o.hasResult || !NeedsShootOut(r, GivenResult(r, o)))) {
        std::fprintf(stderr, "kvcomp play: --shootout only for a given result that leaves a knock-out match level\n");
        return 2;
    }
    // The counterpart of the check above: a 1-1 in a knock-out match is refused until the
    // shoot-out's winner is named, before the competition is changed.
    if (o.hasResult && o.shootOut.empty() && NeedsShootOut(r, GivenResult(r, o))) {
        std::fprintf(stderr, "kvcomp play: this match needs a winner; give --shootout home or away\n");
        return 2;
    }
    // With toEnd the count is no real limit, and the loop stops when the competition is finished.
    int rounds = o.toEnd ? std::numeric_limits<int>::max() : o.rounds;
    for (int i = 0; i < rounds && !Finished(r); ++i) {
        // Each round's draws start from the saved state, so stopping between rounds changes nothing.
        std::srand(s.RoundSeed());
        // A given result belongs to the first round played; further rounds of the same command are
        // decided by the computer.
        PlayRound(s, r, o, o.hasResult && i == 0);
        // A failed save stops the play at once, so at most the round just played is missing from
        // the save.
        if (!s.Save(error)) {
            std::fprintf(stderr, "kvcomp play: %s\n", error.c_str());
            return 1;
        }
    }
    if (Finished(r)) PrintEnd(s, r);
    return 0;
}

}  // namespace kvcomp
