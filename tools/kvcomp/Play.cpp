// kvcomp new and play: starting a competition as the menus do, and playing its rounds. The user's
// match is decided by the competition's own computer rule unless its result is given, and is handed to
// the competition as the match hands it over at full time; the competition is saved after every round.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Session.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"

namespace kvcomp {

namespace {

bool Finished(IMatchRuler& r) { return r.GetCurRound() >= r.GetTotalRound() || r.IsGameOver(); }

const char* const kWeather[3] = {"clear", "rain", "snow"};

// The user's match as the match would hand it over: the result, a scorer and assister per goal drawn by
// the computer rule, and every squad player's (empty) cards; no ratings.
MyMatchReport DecideMyMatch(IMatchRuler& r, const Options& o, bool useGiven) {
    MyMatchReport report;
    IMatchRuler::Round round = r.GetCurRoundMatchResults();
    int mine = 0;
    while (mine < static_cast<int>(round.size()) && !round[mine].HasTeam(r.GetMyTeamId())) ++mine;
    if (useGiven) {
        report.m_Result = round[mine];
        report.m_Result.m_nHomeScore = static_cast<uint16_t>(o.homeGoals);
        report.m_Result.m_nAwayScore = static_cast<uint16_t>(o.awayGoals);
    } else {
        r.SetRandomMatchResult(mine);
        report.m_Result = r.GetCurRoundMatchResults()[mine];
    }
    const MatchResult& f = report.m_Result;
    report.m_Statistics.m_nHomeTeam = f.m_nHomeTeam;
    report.m_Statistics.m_nAwayTeam = f.m_nAwayTeam;
    for (int side = 0; side < 2; ++side) {
        uint16_t team = side == 0 ? f.m_nHomeTeam : f.m_nAwayTeam;
        std::vector<_GoalRecord>& goals = side == 0 ? report.m_Statistics.m_HomeGoals : report.m_Statistics.m_AwayGoals;
        for (int g = 0; g < (side == 0 ? f.m_nHomeScore : f.m_nAwayScore); ++g) {
            _GoalRecord goal;
            goal.m_nScorer = CMatchRuler::GetGoalPlayer(team);
            goal.m_nAssister = CMatchRuler::GetAssistPlayer(team);
            goals.push_back(goal);
        }
        for (uint16_t id : CMatchRuler::GetSquad(team)) report.m_Cards.push_back(PlayerCardsInjuryInfo(id));
    }
    return report;
}

void PrintGoals(const char* label, const std::vector<_GoalRecord>& goals) {
    if (goals.empty()) return;
    std::printf("    %s:", label);
    for (size_t i = 0; i < goals.size(); ++i) {
        const _GoalRecord& g = goals[i];
        std::printf("%s %s", i ? "," : "", g.m_nScorer == 0xFFFF ? "(no scorer)" : PlayerName(g.m_nScorer).c_str());
        if (g.m_nAssister != 0xFFFF && g.m_nScorer != 0xFFFF) std::printf(" (%s)", PlayerName(g.m_nAssister).c_str());
    }
    std::printf("\n");
}

void PrintFixture(const MatchResult& f, uint16_t me) {
    std::string home = TeamName(f.m_nHomeTeam), away = TeamName(f.m_nAwayTeam);
    if (f.IsEnd())
        std::printf("  %c %-18s %2d-%-2d %s\n", f.HasTeam(me) ? '*' : ' ', home.c_str(), f.m_nHomeScore, f.m_nAwayScore,
                    away.c_str());
    else
        std::printf("  %c %-18s  -   %s\n", f.HasTeam(me) ? '*' : ' ', home.c_str(), away.c_str());
}

// One round: the user's match (when he plays) and the computer's; then the round's results.
void PlayRound(Session& s, IMatchRuler& r, const Options& o, bool useGiven) {
    int round = r.GetCurRound();
    std::printf("round %d of %d\n", round + 1, r.GetTotalRound());
    if (r.HasMatch()) {
        // The match set-up asks the weather and the time of day before the match.
        int weather = r.GetWeather(), night = r.GetDayNight();
        MyMatchReport report = DecideMyMatch(r, o, useGiven);
        RecordMyMatch(r, report, false, true);
        for (const MatchResult& f : r.GetLastRoundMatchResults()) PrintFixture(f, r.GetMyTeamId());
        std::printf("  my match: %s, %s%s\n", kWeather[weather < 0 || weather > 2 ? 0 : weather],
                    night ? "night" : "day", useGiven ? ", result given" : "");
        PrintGoals(TeamName(report.m_Result.m_nHomeTeam).c_str(), report.m_Statistics.m_HomeGoals);
        PrintGoals(TeamName(report.m_Result.m_nAwayTeam).c_str(), report.m_Statistics.m_AwayGoals);
    } else {
        r.GotoNextRound();
        for (const MatchResult& f : r.GetLastRoundMatchResults()) PrintFixture(f, r.GetMyTeamId());
        std::printf("  my team does not play\n");
    }
    if (s.Kind() == CL_KV_LEAGUE) std::printf("  league score %d\n", CTournament::GetKVLeague()->GetLeagueScore());
}

void PrintEnd(Session& s, IMatchRuler& r) {
    std::printf("%s over", s.KindName());
    if (s.Kind() == CL_KV_LEAGUE) {
        std::printf(": league score %d\n", CTournament::GetKVLeague()->GetLeagueScore());
        return;
    }
    int place = r.GetTeamRanking(r.GetMyTeamId());
    if (place >= 0)
        std::printf(": %s finished %d of %d", TeamName(r.GetMyTeamId()).c_str(), place + 1,
                    static_cast<int>(r.GetTeamSorted().size()));
    std::printf("%s\n", r.IsWin() ? ", champions" : "");
}

}  // namespace

int RunNew(Session& s, const Options& o) {
    int kind = -1;
    if (o.type == "friendly") {
        kind = Session::FRIENDLY;
    } else {
        char* end = nullptr;
        long t = std::strtol(o.type.c_str(), &end, 10);
        if (!o.type.empty() && !*end && t >= 0 && t < CL_TYPE_COUNT) kind = static_cast<int>(t);
    }
    if (kind < 0 || o.team < 0 || o.team >= DataBaseFormat::TEAM_COUNT) {
        std::fprintf(stderr, "kvcomp new: --type T (a competition type or friendly) and --team ID (0 to 248)\n");
        return 2;
    }
    std::vector<uint16_t> teams(o.teams.begin(), o.teams.end());
    if (!teams.empty() && kind != Session::FRIENDLY &&
        std::find(teams.begin(), teams.end(), static_cast<uint16_t>(o.team)) == teams.end()) {
        std::fprintf(stderr, "kvcomp new: --teams must hold the user's team %d\n", o.team);
        return 2;
    }
    std::srand(o.seed);
    std::string error;
    if (!s.Start(kind, static_cast<uint16_t>(o.team), teams, error)) {
        std::fprintf(stderr, "kvcomp new: %s\n", error.c_str());
        return 1;
    }
    IMatchRuler& r = *s.Ruler();
    std::printf("new %s", s.KindName());
    if (kind != Session::FRIENDLY) std::printf(" of type %d", kind);
    std::printf(": %s (%d), %d rounds, seed %u\n", TeamName(r.GetMyTeamId()).c_str(), r.GetMyTeamId(),
                r.GetTotalRound(), o.seed);
    return 0;
}

int RunPlay(Session& s, const Options& o) {
    std::string error;
    if (!s.Continue(error)) {
        std::fprintf(stderr, "kvcomp play: %s\n", error.c_str());
        return 1;
    }
    IMatchRuler& r = *s.Ruler();
    if (Finished(r)) {
        std::fprintf(stderr, "kvcomp play: the %s is over\n", s.KindName());
        return 1;
    }
    if (o.hasResult && !r.HasMatch()) {
        std::fprintf(stderr, "kvcomp play: my team does not play this round; no result to give\n");
        return 2;
    }
    int rounds = o.toEnd ? std::numeric_limits<int>::max() : o.rounds;
    for (int i = 0; i < rounds && !Finished(r); ++i) {
        // Each round's draws start from the saved state, so stopping between rounds changes nothing.
        std::srand(s.RoundSeed());
        PlayRound(s, r, o, o.hasResult && i == 0);
        if (!s.Save(error)) {
            std::fprintf(stderr, "kvcomp play: %s\n", error.c_str());
            return 1;
        }
    }
    if (Finished(r)) PrintEnd(s, r);
    return 0;
}

}  // namespace kvcomp
