// kvcomp's careers: the match days as the career's hub plays them (the day's own match decided by the
// competition's computer rule, a day without it played by the computer), the purchases and releases
// as the club career's transfer screens make them, and the career's own view. The day loop serves any
// career; what a season's end does and what the view shows belong to each career (kCareers).
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "Session.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/SeasonTrophies.h"

namespace kvcomp {

namespace {

const uint16_t kNone = 0xFFFF;

}  // namespace

const char* MatchTypeName(int type) {
    static const char* const kNames[] = {"league", "league cup", "champions cup", "friendly", "cup", "no match"};
    return type >= 0 && type <= CCalendar::NO_MATCH ? kNames[type] : "no match";
}

// Weeks and days from 1, as the hub shows them.
std::string DateName(const MatchDate& d) {
    return "week " + std::to_string(d.m_nWeek + 1) + " day " + std::to_string(d.m_nDay + 1);
}

std::string SeasonName(int season) { return std::to_string(2009 + season) + "-" + std::to_string(2010 + season); }

std::string GradeName(bool gradeB) { return gradeB ? "grade B" : "grade A"; }

// The competition of the day with its round and stage: "league round 3 of 22", "champions cup round 7
// of 13: round of 16, first leg".
std::string DayName(CComposeMatchRuler& career) {
    CCalendar::MATCH_TYPE type = career.GetCurMatchType();
    IMatchRuler* ruler = career.GetTypeRuler(type);
    if (!ruler) return MatchTypeName(CCalendar::NO_MATCH);
    int round = career.GetMatchRound(career.GetCurDate());
    std::string stage = StageName(*ruler, round);
    return std::string(MatchTypeName(type)) + " round " + std::to_string(round + 1) + " of " +
           std::to_string(ruler->GetTotalRound()) + (stage.empty() ? "" : ": " + stage);
}

// How far my club went in the league cup by its ranking round (5 won, else the last round it reached).
std::string LeagueCupStage(int round) {
    static const char* const kStages[] = {"round of 32", "round of 16", "quarter-finals", "semi-finals", "final"};
    if (round == 5) return "won";
    return round >= 0 && round <= 4 ? kStages[round] : "-";
}

// The champions cup by its ranking round: a group place while the groups run, then the last round
// reached (5 the group stage), 13 won.
std::string ChampionsStage(int round) {
    static const char* const kStages[] = {"round of 16", "quarter-finals", "semi-finals"};
    if (round == TeamSortItemEx::NOT_TAKING_PART) return "not taking part";
    if (round >= 1 && round <= 4) return "group stage, place " + std::to_string(round);
    if (round == CChampionRuler::GROUP_END) return "group stage";
    if (round > CChampionRuler::GROUP_END && round < CChampionRuler::FINAL)
        return kStages[(round - CChampionRuler::FIRST_LEG) / 2];
    if (round == CChampionRuler::FINAL) return "final";
    return round == CChampionRuler::ROUNDS ? "won" : "-";
}

// This season's cup: the stage, and whether my club is out.
std::string CupNow(IMatchRuler& cup, const std::string& stage) {
    return stage + (stage != "not taking part" && cup.IsGameOver() && !cup.IsWin() ? ", out" : "");
}

namespace {

// A player with his club (or "free agent") and price.
std::string PlayerLine(uint16_t id) {
    int team = CTournament::GetTournament()->GetPlayerCurTeamID(id);
    std::string club = team == kNone ? std::string("free agent") : TeamName(static_cast<uint16_t>(team));
    return PlayerName(id) + " (" + std::to_string(id) + ", " + club + "), price " +
           std::to_string(CMasterLeague::GetPlayerPrice(id));
}

// --- the club career ---

void PrintTransferResults(CMasterLeague& ml) {
    std::printf("  purchases:");
    for (const CMasterLeague::TransferItem& t : ml.GetTransferResults())
        std::printf(" %s %s;", PlayerName(t.m_nPlayerID).c_str(), t.m_bSuccess ? "signed" : "stayed");
    std::printf(" budget %d\n", ml.GetBudget());
}

}  // namespace

void PrintYearRecord(const TeamSortItemEx& r, int season) {
    int rate = r.GetWinRate();
    std::printf(
        "  %s %s: %d won, %d drawn, %d lost, goals %d-%d, win rate %d.%02d%%, league place %d; league cup %s; "
        "champions cup %s; cards %d yellow, %d red\n",
        SeasonName(season).c_str(), GradeName(r.m_bGradeB).c_str(), r.m_nWin, r.m_nDraw, r.m_nLose, r.m_nGoals,
        r.m_nLoseGoals, rate / 100, rate % 100, r.m_nLeagueRank, LeagueCupStage(r.m_nLeagueCupRound).c_str(),
        ChampionsStage(r.m_nChampionRound).c_str(), r.m_nYellowCards, r.m_nRedCards);
}

namespace {

// The season's end as the season results, trophies and promotion screens take it: the trophies into
// the cabinet, the clubs that change grade, and the table's decision; the next season follows.
bool MasterLeagueSeasonEnd(Session& s, CComposeMatchRuler& career) {
    CMasterLeague& ml = static_cast<CMasterLeague&>(career);
    uint16_t me = ml.GetMyTeamId();
    int season = ml.GetSeason();
    CLeagueRuler& league = *ml.GetLeague();
    int place = league.GetTeamRanking(me);
    std::printf("season %s over: %s finished %d of %d in %s\n", SeasonName(season).c_str(), TeamName(me).c_str(),
                place + 1, static_cast<int>(league.GetTeamSorted().size()), GradeName(ml.IsGradeB()).c_str());
    PrintYearRecord(ml.GetYearRecrods(season), season);
    std::vector<SeasonResultInfo> results = ml.GetResultInfos();
    if (!results.empty()) {
        bool saved = RecordSeasonTrophies(s.Store(), results, me, ml.GetTimeType(), ml.GetDifficult());
        std::printf("  trophies:");
        for (size_t i = 0; i < results.size(); ++i)
            std::printf("%s %s", i ? "," : "", ResultName(results[i].m_nKind).c_str());
        std::printf(saved ? " (in the trophy cabinet)\n" : " (the save file's header could not be written)\n");
    }
    std::vector<CMasterLeague::GradeItem> moves = ml.GetUpDownGradeItems();
    if (moves.size() == 4)
        std::printf("  down from grade A: %s (%d), %s (%d); up from grade B: %s (%d), %s (%d)\n",
                    TeamName(moves[0].m_nTeamID).c_str(), moves[0].m_nPoints, TeamName(moves[1].m_nTeamID).c_str(),
                    moves[1].m_nPoints, TeamName(moves[2].m_nTeamID).c_str(), moves[2].m_nPoints,
                    TeamName(moves[3].m_nTeamID).c_str(), moves[3].m_nPoints);
    switch (ml.EnterNextSeason()) {
        case CMasterLeague::RANKED_UP: std::printf("  promoted to grade A\n"); break;
        case CMasterLeague::RANKED_DOWN: std::printf("  relegated to grade B\n"); break;
        case CMasterLeague::RANKED_SAME: std::printf("  stays in %s\n", GradeName(ml.IsGradeB()).c_str()); break;
        default:
            std::printf("  the career is over%s\n", season + 1 >= CMasterLeague::SEASONS
                                                        ? " after its twentieth season"
                                                        : ": the last two of grade B go out");
            return true;
    }
    std::printf("season %s begins in %s, budget %d\n", SeasonName(ml.GetSeason()).c_str(),
                GradeName(ml.IsGradeB()).c_str(), ml.GetBudget());
    return true;
}

}  // namespace

void PrintNextMatch(CComposeMatchRuler& career) {
    std::vector<CalendarItem> items = career.GetCalendarItems();
    MatchDate date;
    for (size_t i = 0; i < items.size(); ++i, date.Next()) {
        const CalendarItem& item = items[i];
        if (2 * date.m_nWeek + date.m_nDay < 2 * career.GetCurDate().m_nWeek + career.GetCurDate().m_nDay) continue;
        // The national team's days are the single-player career's hero's once he is called up.
        bool national = (item.m_nType == CCalendar::FRIENDLY || item.m_nType == CCalendar::CUP) &&
                        item.m_bInChampionsCup && item.m_Match.HasTeam(career.GetMyNationalTeamId());
        if (!(item.m_Match.HasTeam(career.GetMyTeamId()) || national) || item.m_Match.IsEnd()) continue;
        std::printf("next match: %s, %s round %d: %s - %s\n", DateName(date).c_str(), MatchTypeName(item.m_nType),
                    career.GetMatchRound(date) + 1, TeamName(item.m_Match.m_nHomeTeam).c_str(),
                    TeamName(item.m_Match.m_nAwayTeam).c_str());
        return;
    }
    std::printf("next match: none drawn for the rest of the season\n");
}

namespace {

int ShowMasterLeague(Session&, CComposeMatchRuler& career) {
    CMasterLeague& ml = static_cast<CMasterLeague&>(career);
    uint16_t me = ml.GetMyTeamId();
    int season = ml.GetSeason();
    std::printf("club career: %s (%d), season %s (%d of %d), %s%s\n", TeamName(me).c_str(), me,
                SeasonName(season).c_str(), season + 1, static_cast<int>(CMasterLeague::SEASONS),
                GradeName(ml.IsGradeB()).c_str(), ml.IsGameOver() ? ", the career is over" : "");
    std::printf("date: %s, %s\n", DateName(ml.GetCurDate()).c_str(), DayName(ml).c_str());
    std::printf("budget %d, pending purchases %d, left %d\n", ml.GetBudget(), ml.GetUsedMoney(), ml.GetLeftMoney());
    CLeagueRuler& league = *ml.GetLeague();
    TeamSortItem row = league.GetMyTeamItem();
    std::printf("league: place %d of %d, played %d: %d won, %d drawn, %d lost, goals %d-%d, %d points\n",
                league.GetTeamRanking(me) + 1, static_cast<int>(league.GetTeamSorted().size()), row.Games(), row.m_nWin,
                row.m_nDraw, row.m_nLose, row.m_nGoals, row.m_nLoseGoals, row.m_nPoints);
    const TeamSortItemEx record = ml.GetYearRecrods(season);
    std::printf("league cup: %s; champions cup: %s\n",
                CupNow(*ml.GetLeagueCup(), LeagueCupStage(record.m_nLeagueCupRound)).c_str(),
                CupNow(*ml.GetChampionsCup(), ChampionsStage(record.m_nChampionRound)).c_str());
    if (!ml.IsGameOver()) PrintNextMatch(ml);
    std::printf("pending purchases:%s\n", ml.GetTodoTransfers().empty() ? " none" : "");
    for (uint16_t id : ml.GetTodoTransfers()) std::printf("  %s\n", PlayerLine(id).c_str());
    std::printf("season records:\n");
    for (int y = 0; y <= season; ++y) PrintYearRecord(ml.GetYearRecrods(y), y);
    std::printf("my players this season (goals, assists):");
    int shown = 0;
    for (const PlayerGoalAssist& l : ml.GetPlayerYearRecord(season))
        if (l.m_nGoals || l.m_nAssists)
            std::printf("%s %s %d/%d", shown++ ? "," : "", PlayerName(l.m_nPlayerID).c_str(), l.m_nGoals, l.m_nAssists);
    std::printf("%s\n", shown ? "" : " none yet");
    return 0;
}

// Each career: its type, what its season's end does (true: it ends a run to the season's end) and its
// view; and, where the career has them, what its season's last day shows, what the match adds to the
// report before it is recorded and what follows the recorded match.
struct CareerKind {
    int type;
    bool (*seasonEnd)(Session&, CComposeMatchRuler&);
    int (*show)(Session&, CComposeMatchRuler&);
    void (*lastDay)(Session&, CComposeMatchRuler&);
    void (*beforeMatch)(CComposeMatchRuler&, MyMatchReport&);
    std::string (*afterMatch)(CComposeMatchRuler&, const MyMatchReport&);  // its lines, shown after the match
};
const CareerKind kCareers[] = {
    {CL_MASTER_LEAGUE, MasterLeagueSeasonEnd, ShowMasterLeague, nullptr, nullptr, nullptr},
    {CL_BECOME_LEGEND, LegendSeasonEnd, ShowLegend, LegendLastDay, LegendBeforeMatch, LegendAfterMatch},
};

const CareerKind* KindOf(Session& s) {
    for (const CareerKind& k : kCareers)
        if (k.type == s.Kind()) return &k;
    return nullptr;
}

// --- the match days ---

// My match of the day: decided, handed over as at full time, and the round closed.
void PlayMyMatch(const CareerKind& kind, CComposeMatchRuler& career, IMatchRuler& day, const Options& o) {
    int round = day.GetCurRound();
    // The match set-up asks the weather and the time of day before the match.
    int weather = career.GetWeather(), night = career.GetDayNight();
    MyMatchReport report = DecideMyMatch(day, o, false);
    if (kind.beforeMatch) kind.beforeMatch(career, report);
    CCalendar::MATCH_TYPE type = career.GetCurMatchType();
    RecordMyMatch(career, report, type == CCalendar::FRIENDLY || type == CCalendar::CUP, false);
    std::string after = kind.afterMatch ? kind.afterMatch(career, report) : std::string();
    career.IncRound();
    PrintRoundFixtures(day, round);
    std::printf("  my match: %s, %s\n", WeatherName(weather), night ? "night" : "day");
    PrintGoals(TeamName(report.m_Result.m_nHomeTeam).c_str(), report.m_Statistics.m_HomeGoals);
    PrintGoals(TeamName(report.m_Result.m_nAwayTeam).c_str(), report.m_Statistics.m_AwayGoals);
    std::printf("%s", after.c_str());
}

// One press of the hub's next match day; true when the season had no day left and its end was played.
bool PlayDay(Session& s, const CareerKind& kind, CComposeMatchRuler& career, const Options& o) {
    CMasterLeague* ml = dynamic_cast<CMasterLeague*>(&career);
    bool purchases = ml && !ml->GetTodoTransfers().empty();
    int budget = ml ? ml->GetBudget() : 0;
    int answer = career.GoToNextMatchDay();
    if (purchases) PrintTransferResults(*ml);
    if (answer == 0) return kind.seasonEnd(s, career);
    std::printf("%s: %s\n", DateName(career.GetCurDate()).c_str(), DayName(career).c_str());
    if (career.HasMatch()) {
        IMatchRuler& day = *career.GetCurTypeRuler();
        if (career.HasMyMatch()) {
            if (ml) budget = ml->GetBudget();
            PlayMyMatch(kind, career, day, o);
            if (ml) std::printf("  budget %d (%+d)\n", ml->GetBudget(), ml->GetBudget() - budget);
        } else {
            int round = day.GetCurRound();
            career.GotoNextRound();
            PrintRoundFixtures(day, round);
            std::printf("  played without my %s\n", s.Kind() == CL_BECOME_LEGEND ? "hero" : "club");
        }
    }
    // The season's last day shows its end at once, before any transfer.
    if (!kind.lastDay || career.GetCurDate().HasNext()) return false;
    kind.lastDay(s, career);
    return true;
}

// The club career for the commands that only it has.
CMasterLeague* OpenMasterLeague(Session& s, const char* command) {
    std::string error;
    if (!s.Continue(error)) {
        std::fprintf(stderr, "kvcomp %s: %s\n", command, error.c_str());
        return nullptr;
    }
    CMasterLeague* ml = s.Kind() == CL_MASTER_LEAGUE ? CTournament::GetMasterLeague() : nullptr;
    if (!ml)
        std::fprintf(stderr, "kvcomp %s: only in the club career (new --type 16)\n", command);
    else if (ml->IsGameOver())
        std::fprintf(stderr, "kvcomp %s: the career is over\n", command);
    return ml && !ml->IsGameOver() ? ml : nullptr;
}

// The player named by the command's word; -1 with a message when there is none.
int PlayerArgument(const Options& o, const char* command) {
    char* end = nullptr;
    long id = o.words.empty() ? -1 : std::strtol(o.words[0].c_str(), &end, 10);
    if (o.words.size() != 1 || *end || id < 0 || id >= DataBaseFormat::PLAYER_COUNT) {
        std::fprintf(stderr, "kvcomp %s: PLAYER-ID (0 to %d)\n", command, DataBaseFormat::PLAYER_COUNT - 1);
        return -1;
    }
    return static_cast<int>(id);
}

// The hub opens its transfer screens in weeks 1-9, 26-30 and 46-48.
bool TransferWindowOpen(const MatchDate& d) {
    int w = d.m_nWeek;
    return w <= 8 || (w >= 25 && w <= 29) || (w >= 45 && w <= 47);
}

}  // namespace

bool PlayCareerDay(Session& s, const Options& o) {
    // Each day's draws start from the saved state, so stopping between days changes nothing.
    std::srand(s.RoundSeed());
    return PlayDay(s, *KindOf(s), *s.Career(), o);
}

bool SaveOrSay(Session& s, const char* command) {
    std::string error;
    if (s.Save(error)) return true;
    std::fprintf(stderr, "kvcomp %s: %s\n", command, error.c_str());
    return false;
}

int RunDay(Session& s, const Options& o) {
    std::string error;
    if (!s.Continue(error)) {
        std::fprintf(stderr, "kvcomp day: %s\n", error.c_str());
        return 1;
    }
    CComposeMatchRuler* career = s.Career();
    const CareerKind* kind = KindOf(s);
    if (!career || !kind) {
        std::fprintf(stderr, "kvcomp day: the %s is played round by round: kvcomp play\n", s.KindName());
        return 2;
    }
    if (career->IsGameOver()) {
        std::fprintf(stderr, "kvcomp day: the career is over\n");
        return 1;
    }
    int days = o.toSeasonEnd ? std::numeric_limits<int>::max() : o.days;
    for (int i = 0; i < days && !career->IsGameOver(); ++i) {
        bool seasonOver = PlayCareerDay(s, o);
        if (!SaveOrSay(s, "day")) return 1;
        if (seasonOver && o.toSeasonEnd) break;
    }
    return 0;
}

int RunBuy(Session& s, const Options& o) {
    int id = PlayerArgument(o, "buy");
    if (id < 0) return 2;
    CMasterLeague* ml = OpenMasterLeague(s, "buy");
    if (!ml) return 1;
    CTournament& store = s.Store();
    uint16_t player = static_cast<uint16_t>(id);
    int team = store.GetPlayerCurTeamID(player);
    const char* refused = nullptr;
    // As the purchase screen refuses: the price must be below the money left, the selling club keeps
    // 16 players, and the list and my squad have room.
    if (!TransferWindowOpen(ml->GetCurDate()))
        refused = "the transfer window is closed (open in weeks 1-9, 26-30 and 46-48)";
    else if (team == ml->GetMyTeamId())
        refused = "he already plays for my club";
    else if (ml->IsInTodoTransfer(player))
        refused = "he is already on the list";
    else if (CMasterLeague::GetPlayerPrice(player) >= ml->GetLeftMoney())
        refused = "not enough money left";
    else if (team != kNone && CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(team)) <= DataBaseFormat::MIN_SQUAD)
        refused = "his club is down to 16 players";
    else if (ml->IsTodoTransferTeamFull())
        refused = "the list of purchases is full";
    else if (!ml->AddTodoTransfer(player))
        refused = "he cannot be bought";
    if (refused) {
        std::fprintf(stderr, "kvcomp buy: %s: %s\n", PlayerLine(player).c_str(), refused);
        return 1;
    }
    if (!SaveOrSay(s, "buy")) return 1;
    std::printf("on the list: %s; money left %d; decided on the next match day\n", PlayerLine(player).c_str(),
                ml->GetLeftMoney());
    return 0;
}

int RunSell(Session& s, const Options& o) {
    int id = PlayerArgument(o, "sell");
    if (id < 0) return 2;
    CMasterLeague* ml = OpenMasterLeague(s, "sell");
    if (!ml) return 1;
    uint16_t player = static_cast<uint16_t>(id);
    int price = CMasterLeague::GetPlayerPrice(player);
    const char* refused = nullptr;
    // As the release screen refuses: the money left must be above half the price, and the squad keeps
    // 16 players.
    if (!TransferWindowOpen(ml->GetCurDate()))
        refused = "the transfer window is closed (open in weeks 1-9, 26-30 and 46-48)";
    else if (s.Store().GetPlayerCurTeamID(player) != ml->GetMyTeamId())
        refused = "he does not play for my club";
    else if (ml->GetLeftMoney() <= price / 2)
        refused = "not enough money left to pay half his price";
    else if (CDataBase::GetTeamPlayerCount(ml->GetMyTeamId()) <= DataBaseFormat::MIN_SQUAD)
        refused = "my squad is down to 16 players";
    if (refused) {
        std::fprintf(stderr, "kvcomp sell: %s: %s\n", PlayerLine(player).c_str(), refused);
        return 1;
    }
    std::string line = PlayerLine(player);
    if (!ml->ReleasePlayer(player)) {
        std::fprintf(stderr, "kvcomp sell: %s: the list of free agents is full\n", line.c_str());
        return 1;
    }
    if (!SaveOrSay(s, "sell")) return 1;
    std::printf("released: %s, for %d; budget %d\n", line.c_str(), price / 2, ml->GetBudget());
    return 0;
}

int ShowCareer(Session& s, IMatchRuler&, const Options&) {
    CComposeMatchRuler* career = s.Career();
    const CareerKind* kind = KindOf(s);
    if (!career || !kind) {
        std::printf("the %s is not a career\n", s.KindName());
        return 0;
    }
    return kind->show(s, *career);
}

namespace {

struct CareerView {
    const char* name;
    CCalendar::MATCH_TYPE type;
};
const CareerView kCareerViews[] = {{"league", CCalendar::LEAGUE},
                                   {"league-cup", CCalendar::LEAGUE_CUP},
                                   {"champions-cup", CCalendar::CHAMPIONS_CUP},
                                   {"friendlies", CCalendar::FRIENDLY},
                                   {"world-cup", CCalendar::CUP}};

}  // namespace

bool IsCareerView(const std::string& name) {
    for (const CareerView& c : kCareerViews)
        if (name == c.name) return true;
    return false;
}

CCalendar::MATCH_TYPE CareerViewType(const Options& o) {
    for (const CareerView& c : kCareerViews)
        if (o.competition.empty() ? c.type == CCalendar::LEAGUE : o.competition == c.name) return c.type;
    return CCalendar::NO_MATCH;
}

IMatchRuler* CareerViewRuler(Session& s, const Options& o, std::string& error) {
    CComposeMatchRuler* career = s.Career();
    for (const CareerView& c : kCareerViews) {
        if (!(o.competition.empty() ? c.type == CCalendar::LEAGUE : o.competition == c.name)) continue;
        IMatchRuler* ruler = career->GetTypeRuler(c.type);
        if (ruler)
            s.SetViewKind(c.type == CCalendar::FRIENDLY ? static_cast<int>(Session::FRIENDLY) : ruler->GetCLType());
        else
            error = std::string("the ") + s.KindName() + " plays no " + c.name;
        return ruler;
    }
    error = "--competition league, league-cup, champions-cup, friendlies or world-cup";
    return nullptr;
}

}  // namespace kvcomp
