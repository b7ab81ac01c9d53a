// kvcomp show: what the competition's menus would show, as text. Showing changes nothing saved.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Session.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/TopPlayers.h"

namespace kvcomp {

namespace {

// A rating in hundredths as the menus show it: tenths of a mark.
std::string Rating(const PlayerGoalAssist& line) {
    // The value counts tenths, so the division gives the whole marks and the remainder the one
    // decimal: 74 is shown as 7.4.
    int r = line.GetRealScore();
    return std::to_string(r / 10) + "." + std::to_string(r % 10);
}

// The player's team comes from the store's tournament, not from the ruler being shown. 0xFFFF
// means no team and must be caught here: TeamName narrows its id to one byte, so it would look up
// team 255 instead.
std::string TeamOf(uint16_t player) {
    int team = CTournament::GetTournament()->GetPlayerCurTeamID(player);
    return team == 0xFFFF ? std::string("-") : TeamName(static_cast<uint16_t>(team));
}

// Without a number this shows the current round. Once the last round is played GetCurRound equals
// GetTotalRound, so the index is held at the last one: 38 of 38 gives index 37, shown as round 38.
int ShowRound(Session&, IMatchRuler& r, const Options& o) {
    int round = r.GetCurRound() < r.GetTotalRound() ? r.GetCurRound() : r.GetTotalRound() - 1;
    if (o.words.size() > 1) {
        char* end = nullptr;
        long n = std::strtol(o.words[1].c_str(), &end, 10);
        // Text after the digits, as in "3x", leaves end short of the terminator; an empty word
        // converts to 0 and fails the lower bound. The range is tested on the long, before the
        // narrowing to int, so a huge number is refused and not wrapped into a valid round.
        if (*end || n < 1 || n > r.GetTotalRound()) {
            std::fprintf(stderr, "kvcomp show round: N from 1 to %d\n", r.GetTotalRound());
            return 2;
        }
        // The user counts rounds from 1, the ruler from 0.
        round = static_cast<int>(n) - 1;
    }
    std::string stage = StageName(r, round);
    std::printf("round %d of %d%s%s%s\n", round + 1, r.GetTotalRound(), stage.empty() ? "" : ": ", stage.c_str(),
                round < r.GetCurRound() ? " (played)" : "");
    PrintRoundFixtures(r, round);
    return 0;
}

// The kind tested here is the session's, not the ruler's: when r is one of a career's
// competitions, Kind still gives the career's type, so neither early return applies and the
// ruler's table is printed.
int ShowTable(Session& s, IMatchRuler& r, const Options&) {
    if (s.Kind() == CL_KV_LEAGUE) {
        std::printf("the game's own league keeps no table: league score %d after %d of %d rounds\n",
                    CTournament::GetKVLeague()->GetLeagueScore(), r.GetCurRound(), r.GetTotalRound());
        return 0;
    }
    if (s.Kind() == Session::FRIENDLY) {
        std::printf("a friendly series keeps no table\n");
        return 0;
    }
    // Sorted before the rows are fetched, because the position printed below is only the row's
    // index plus one.
    r.SortTeamScore();
    std::vector<TeamSortItem> table = r.GetTeamSorted();
    std::printf("table after %d of %d rounds\n", r.GetCurRound(), r.GetTotalRound());
    std::printf("pos  team                 P   W   D   L   GF  GA  GD   Pts  YC  RC\n");
    int games = 0, wins = 0, draws = 0, losses = 0, goalsFor = 0, goalsAgainst = 0, points = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const TeamSortItem& t = table[i];
        std::printf("%3zu%c %-18s %3d %3d %3d %3d  %3d %3d %+4d %4d %3d %3d\n", i + 1,
                    t.m_nTeamID == r.GetMyTeamId() ? '*' : ' ', TeamName(t.m_nTeamID).c_str(), t.Games(), t.m_nWin,
                    t.m_nDraw, t.m_nLose, t.m_nGoals, t.m_nLoseGoals, t.pureGoals(), t.m_nPoints, t.m_nYellowCards,
                    t.m_nRedCards);
        games += t.Games();
        wins += t.m_nWin;
        draws += t.m_nDraw;
        losses += t.m_nLose;
        goalsFor += t.m_nGoals;
        goalsAgainst += t.m_nLoseGoals;
        points += t.m_nPoints;
    }
    // Each fixture is two games, its goals are for one side and against the other, a win is 3 points.
    int fixtures = 0;
    // Only rounds before the current one are walked, and of those only fixtures with a result
    // count.
    for (int round = 0; round < r.GetCurRound(); ++round)
        for (const MatchResult& f : r.GetRoundMatchResults(round)) fixtures += f.IsEnd() ? 1 : 0;
    // Nothing is compared in code; the line lets the reader check the table. Each fixture adds a
    // game to two rows, and a draw is counted in both: 30 fixtures with 7 drawn give 60 games, 23
    // wins, 23 losses and 14 draws, so 3 x 23 + 14 = 83 points.
    std::printf(
        "totals: %d games of %d fixtures, %d wins = %d losses, %d draws; goals %d for = %d against; "
        "%d points = 3 x %d + %d\n",
        games, fixtures, wins, losses, draws, goalsFor, goalsAgainst, points, wins, draws);
    return 0;
}

int ShowScorers(Session&, IMatchRuler& r, const Options&) {
    std::vector<PlayerGoalAssist> lines = r.GetPlayerSorted(SORT_BY_GOALS);
    if (lines.empty()) {
        std::printf("this competition keeps no scorers\n");
        return 0;
    }
    std::printf("scorers after %d of %d rounds\n", r.GetCurRound(), r.GetTotalRound());
    std::printf("pos  player            team                goals assists rating\n");
    // The lines are in order of goals, so the first player without a goal ends the list, which
    // otherwise stops at 20.
    for (size_t i = 0; i < lines.size() && i < 20 && lines[i].m_nGoals; ++i) {
        const PlayerGoalAssist& l = lines[i];
        std::printf("%3zu  %-17s %-18s %5d %7d %6s\n", i + 1, PlayerName(l.m_nPlayerID).c_str(),
                    TeamOf(l.m_nPlayerID).c_str(), l.m_nGoals, l.m_nAssists, Rating(l).c_str());
    }
    return 0;
}

// The three rankings of the top-players screen, the lines it shows of each.
int ShowTop(Session& s, IMatchRuler&, const Options& o) {
    // The ruler parameter is unused, as the rankings come from TopPlayers. CareerViewType may be
    // asked only after CareerViewRuler, which RunShow has called by then for a career.
    const TopPlayers top = TopPlayers::Of(s.Career() ? CareerViewType(o) : CCalendar::NO_MATCH);
    // Indexed by list number, so the order must match that of TopPlayers; the test for kind 2
    // below also relies on rating being last.
    static const char* const kNames[TopPlayers::LISTS] = {"goals", "assists", "rating"};
    for (int kind = 0; kind < TopPlayers::LISTS; ++kind) {
        std::printf("%s:%s\n", kNames[kind], top.counts[kind] ? "" : " nobody yet");
        for (int i = 0; i < top.counts[kind]; ++i) {
            const _OnePlayerScore& l = top.lists[kind][static_cast<size_t>(i)];
            const int v = static_cast<int16_t>(l.m_nValue), team = TopPlayers::PresentTeam(l.m_nPlayerID);
            // Ratings are held in tenths, 74 being 7.4, while goals and assists are plain counts.
            const std::string value =
                kind == 2 ? std::to_string(v / 10) + "." + std::to_string(v % 10) : std::to_string(v);
            std::printf("%3d  %-17s %-18s %5s\n", i + 1, PlayerName(l.m_nPlayerID).c_str(),
                        TeamName(static_cast<uint16_t>(team)).c_str(), value.c_str());
        }
    }
    return 0;
}

int ShowBans(Session&, IMatchRuler& r, const Options&) {
    // The yellow card limit belongs to CMatchRuler. For a ruler of another class the cast gives
    // null and only the suspended flag decides.
    CMatchRuler* base = dynamic_cast<CMatchRuler*>(&r);
    std::printf("banned from their next match:\n");
    int count = 0;
    for (const PlayerGoalAssist& l : r.GetPlayerSorted(SORT_AS_STORED)) {
        // Reaching the limit is enough: with a limit of 2, a second yellow bans. A player who is
        // both suspended and at the limit is listed as suspended.
        bool banned = l.m_bSuspended || (base && l.m_nCurYellow >= base->GetYellowLimit());
        if (!banned) continue;
        std::printf("  %-17s %-18s %s\n", PlayerName(l.m_nPlayerID).c_str(), TeamOf(l.m_nPlayerID).c_str(),
                    l.m_bSuspended ? "suspended" : "yellow cards");
        ++count;
    }
    if (!count) std::printf("  nobody\n");
    // Both team ids are packed in one int, the first in the low 16 bits and the second in the high
    // 16: 0x00050003 is team 3 against team 5. -1 means no match and has to be tested before the
    // split, which would turn it into two ids of 0xFFFF.
    int cur = r.GetCurMatch();
    if (cur == -1) return 0;
    std::vector<uint8_t> bans = r.GetBanInfos();
    uint16_t teams[2] = {static_cast<uint16_t>(cur & 0xFFFF), static_cast<uint16_t>(static_cast<unsigned>(cur) >> 16)};
    std::printf("my next match, %s - %s:", TeamName(teams[0]).c_str(), TeamName(teams[1]).c_str());
    // Reused from zero for this match alone; it places the commas and decides whether "nobody
    // banned" is printed.
    count = 0;
    for (int side = 0; side < 2; ++side) {
        std::vector<uint16_t> squad = CMatchRuler::GetSquad(teams[side]);
        // The ban flags lie squad slot by squad slot, the first team's block and then the
        // second's, so slot i of the second team is at SQUAD_SLOTS + i. Slots holding 0xFFFF have
        // no player and are skipped.
        for (int i = 0; i < DataBaseFormat::SQUAD_SLOTS; ++i)
            if (bans[side * DataBaseFormat::SQUAD_SLOTS + i] && squad[i] != 0xFFFF) {
                std::printf("%s %s (%s)", count++ ? "," : "", PlayerName(squad[i]).c_str(),
                            TeamName(teams[side]).c_str());
            }
    }
    std::printf("%s\n", count ? "" : " nobody banned");
    return 0;
}

int ShowAwards(Session&, IMatchRuler& r, const Options&) {
    struct Award {
        const char* name;
        SORT_TYPE sort;
        // Used only as a flag: 0xFFFF says the leader is not from my team. The player printed is
        // the first line of the sorted list.
        uint16_t winner;
    } awards[] = {{"golden boot", SORT_BY_GOALS, r.GetGoldenBootPlayer()},
                  {"assist leader", SORT_BY_ASSISTS, r.GetAssistLeaderPlayer()},
                  {"best player", SORT_BY_SCORE, r.GetMVPPlayer()}};
    std::printf("awards after %d of %d rounds\n", r.GetCurRound(), r.GetTotalRound());
    for (const Award& a : awards) {
        std::vector<PlayerGoalAssist> lines = r.GetPlayerSorted(a.sort);
        if (lines.empty()) {
            std::printf("  %-14s none kept\n", a.name);
            continue;
        }
        const PlayerGoalAssist& l = lines[0];
        // The best player has no count, so the 0 is never printed; his figure is the rating.
        int value = a.sort == SORT_BY_GOALS ? l.m_nGoals : a.sort == SORT_BY_ASSISTS ? l.m_nAssists : 0;
        std::string figure = a.sort == SORT_BY_SCORE ? "rating " + Rating(l) : std::to_string(value);
        std::printf("  %-14s %s (%s), %s: %s\n", a.name, PlayerName(l.m_nPlayerID).c_str(),
                    TeamOf(l.m_nPlayerID).c_str(), figure.c_str(),
                    a.winner != 0xFFFF ? "my team's award" : "another team's player");
    }
    std::vector<SeasonResultInfo> results = r.GetResultInfos();
    std::printf("won by my team:%s\n", results.empty() ? " nothing" : "");
    for (const SeasonResultInfo& w : results) {
        std::printf("  %s", ResultName(w.m_nKind).c_str());
        // A result won by the team and not by a player carries 0xFFFF here.
        if (w.m_nPlayerID != 0xFFFF) std::printf(": %s", PlayerName(w.m_nPlayerID).c_str());
        std::printf("\n");
    }
    return 0;
}

int ShowMine(Session& s, IMatchRuler& r, const Options&) {
    uint16_t me = r.GetMyTeamId();
    std::printf("my team: %s (%d), round %d of %d\n", TeamName(me).c_str(), me, r.GetCurRound(), r.GetTotalRound());
    TeamSortItem row = r.GetMyTeamItem();
    // The summary is left out when the row is not my team's or has no game yet. GetTeamRanking
    // counts from 0, hence the plus one.
    if (row.m_nTeamID == me && row.Games())
        std::printf("  played %d: %d won, %d drawn, %d lost, goals %d-%d, %d points, place %d\n", row.Games(),
                    row.m_nWin, row.m_nDraw, row.m_nLose, row.m_nGoals, row.m_nLoseGoals, row.m_nPoints,
                    r.GetTeamRanking(me) + 1);
    if (s.Kind() == CL_KV_LEAGUE) std::printf("  league score %d\n", CTournament::GetKVLeague()->GetLeagueScore());
    std::printf("results:\n");
    for (const MatchResult& f : r.GetMyResults()) PrintFixture(f, me);
    std::printf("squad (morale 0-4, carry-over):\n");
    // Fetched once and matched by player id to each squad line below; a player with no red, yellow
    // or injury shows his morale alone.
    std::vector<PlayerCardsInjuryInfo> cards = r.GetMyPlayerCardsInjurInfo();
    for (const MoraleEnergy& m : r.GetMyMoraleEnergy()) {
        std::printf("  %-17s morale %d", PlayerName(m.m_nPlayerID).c_str(), m.m_nMorale);
        for (const PlayerCardsInjuryInfo& c : cards)
            if (c.m_nPlayerID == m.m_nPlayerID && (c.m_nRed || c.m_nYellow || c.m_nInjury))
                std::printf(", %s%d yellow, injury %d", c.m_nRed ? "banned, " : "", c.m_nYellow, c.m_nInjury);
        std::printf("\n");
    }
    return 0;
}

struct View {
    const char* name;
    int (*show)(Session&, IMatchRuler&, const Options&);
};
// The first entry is the default view when no word is given, so "round" must stay in front. A new
// view also has to be added to the usage text in RunShow, which is written by hand.
const View kViews[] = {{"round", ShowRound},     {"table", ShowTable},     {"groups", ShowGroups},
                       {"bracket", ShowBracket}, {"scorers", ShowScorers}, {"top", ShowTop},
                       {"bans", ShowBans},       {"awards", ShowAwards},   {"mine", ShowMine},
                       {"career", ShowCareer},   {"hero", ShowHero}};

}  // namespace

// Returns 2 for a request that makes no sense and 1 when the competition cannot be loaded. The
// view and competition names are checked first, so a mistyped word is reported without loading
// anything.
int RunShow(Session& s, const Options& o) {
    const View* view = nullptr;
    // With no words every entry matches, and the inner test keeps the first match.
    for (const View& v : kViews)
        if (o.words.empty() || !std::strcmp(v.name, o.words[0].c_str())) view = view ? view : &v;
    if (!view) {
        std::fprintf(
            stderr,
            "kvcomp show: round [N], table, groups, bracket, scorers, top, bans, awards, mine, career or hero\n");
        return 2;
    }
    if (!o.competition.empty() && !IsCareerView(o.competition)) {
        std::fprintf(stderr,
                     "kvcomp show: no competition %s: --competition league, league-cup, champions-cup, "
                     "friendlies or world-cup\n",
                     o.competition.c_str());
        return 2;
    }
    std::string error;
    // Career and Ruler depend on what Continue loads, so they are asked only after it.
    if (!s.Continue(error)) {
        std::fprintf(stderr, "kvcomp show: %s\n", error.c_str());
        return 1;
    }
    // --competition names one of a career's competitions; another competition would ignore it.
    if (!o.competition.empty() && !s.Career()) {
        std::fprintf(stderr, "kvcomp show: --competition is for a career; the %s is not one\n", s.KindName());
        return 2;
    }
    // A career shows itself unless one of its competitions or a view of one is asked.
    if (o.words.empty() && o.competition.empty() && s.Career()) return ShowCareer(s, *s.Ruler(), o);
    IMatchRuler* r = s.Ruler();
    // The career and hero views take the career's own ruler; the other views need the ruler of one
    // competition inside it. A null from CareerViewRuler comes with its reason in error, printed
    // below.
    if (s.Career() && view->show != ShowCareer && view->show != ShowHero) r = CareerViewRuler(s, o, error);
    if (!r) {
        std::fprintf(stderr, "kvcomp show: %s\n", error.c_str());
        return 2;
    }
    return view->show(s, *r, o);
}

}  // namespace kvcomp
