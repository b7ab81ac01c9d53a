// kvcomp's single-player career: the hero made as the creation screens make him, his first club taken
// from the offers; each match handed over as the statistics screen hands it over (every player of the
// hero's side rated as the career's debug screen rates a made-up match); his growth points spent as a
// player who wants the call-up spends them on the growth screen; the season's end and its transfer
// window; the career's and the hero's views.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Session.h"
#include "game/ai/CupAndLeague/BaLHeroTables.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/SeasonTrophies.h"
#include "system/MathKV.h"

namespace kvcomp {

namespace {

using DataBaseFormat::SQUAD_SLOTS;
typedef BaLHeroStatistic Stat;

// The order follows both numberings used on it: LeagueName subtracts CL_LEAGUE_ENGLAND and the
// creation report subtracts TEAMGROUP_ENGLAND, so the eight names must stay in step with both
// enumerations.
const char* const kLeagues[] = {"England", "Italy", "France", "Spain", "Germany", "Portugal", "Argentina", "Brazil"};

// The cast is unchecked: the caller must already know that the running career is the single-player
// one, since another ruler passed here would be undefined behaviour.
CBecomeLegend& Legend(CComposeMatchRuler& career) { return static_cast<CBecomeLegend&>(career); }

// The creation screen's rule: 1 to 12 letters, digits, spaces and full stops.
bool ValidName(const std::string& name) {
    // The size is counted in bytes, which equals the letter count because the loop below lets
    // through ASCII characters alone. An empty name is refused here, as the loop would accept it.
    if (name.empty() || name.size() > 12) return false;
    for (char c : name)
        if (!(c == ' ' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// The detailed flag is first reduced to its base group, then matched against the masks in order; a
// group that meets none of them, zero included, is called an attacker. A group of 0x40 misses 0x1
// and 0x403E, meets 0x3C0 and gives "midfielder".
std::string PositionName(int flag) {
    int group = CTournament::GetBasePosFlagFromDetailPos(flag);
    const char* name = group & 0x1      ? "goalkeeper"
                       : group & 0x403E ? "defender"
                       : group & 0x3C0  ? "midfielder"
                                        : "attacker";
    // Sixteen bytes hold "0x", the eight digits of a 32-bit value and the terminator with room to
    // spare.
    char bits[16];
    std::snprintf(bits, sizeof bits, "0x%X", static_cast<unsigned>(flag));
    return std::string(name) + " (position " + bits + ")";
}

// Tenths as a mark: 73 is "7.3".
std::string Mark(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// The range is tested before the subtraction, so a team outside the eight leagues, such as a
// national team, gives "-" instead of an index beyond the table.
std::string LeagueName(int type) {
    return type >= CL_LEAGUE_ENGLAND && type <= CL_LEAGUE_BRAZIL ? kLeagues[type - CL_LEAGUE_ENGLAND] : "-";
}

std::string ClubName(uint16_t team) {
    return TeamName(team) + " (" + std::to_string(team) + ", " + LeagueName(GetLeagueTypeFromeId(team)) + ")";
}

// The world cup by the national record's round: while the groups are played the group place, then the
// last round reached (5 also for the teams of the third-place match, 7 won).
std::string WorldCupStage(int round, bool inGroups) {
    // The entries are indexed by the distance from GROUP_END, so their order is the order of the
    // rounds and "won" has to stay last.
    static const char* const kStages[] = {"group stage", "round of 16", "quarter-finals",
                                          "semi-finals", "final",       "won"};
    // While the groups are played the same number means a place from 1 to 4, so 2 reads "group
    // stage, place 2"; another value means that no place can be shown yet.
    if (inGroups) return round >= 1 && round <= 4 ? "group stage, place " + std::to_string(round) : "group stage";
    // Both ends are included: GROUP_END itself gives "group stage" and the value after it "round
    // of 16". The upper bound must not reach further than the six names above.
    if (round >= CCupRuler::GROUP_END && round <= CCupRuler::LAST_ROUND_OF_32 + 1)
        return kStages[round - CCupRuler::GROUP_END];
    return "-";
}

// A current round equal to GROUP_END still counts as the groups, which decides whether
// WorldCupStage reads the record as a place or as a round.
bool CupInGroups(CBecomeLegend& bal) { return bal.GetCup()->GetCurRound() <= CCupRuler::GROUP_END; }

// This season's world cup as the national record keeps it, and the third place its results hold.
std::string NationalCupStage(CBecomeLegend& bal, const TeamSortItemEx& national, bool inGroups) {
    // The third place comes from the cup's own results, not from the record's round number, so it
    // is added to whatever stage the number gives.
    std::string stage = WorldCupStage(national.m_nLeagueCupRound, inGroups);
    return bal.GetCup()->WonThirdPlace() ? stage + ", third place" : stage;
}

// Both arrays must hold ABILITIES entries. A null growth is allowed and prints bare levels, as for
// the national-team standard, which has no growth of its own.
void PrintAbilities(const char* label, const uint8_t* levels, const int* growth) {
    std::printf("%s", label);
    for (int i = 0; i < CBecomeLegendPlayer::ABILITIES; ++i) {
        // The second row starts at ability 11 and is indented by the label's length, so the
        // columns line up: "  abilities:" has 12 characters and gives 12 spaces.
        if (i == 11) std::printf("\n%*s", static_cast<int>(std::string(label).size()), "");
        // The growth is padded to two digits so that it reads as a fraction of a level: level 72
        // with growth 5 prints as 72.05, not 72.5.
        if (growth)
            std::printf(" a%d %d.%02d", i, levels[i], growth[i]);
        else
            std::printf(" a%d %d", i, levels[i]);
    }
    std::printf("\n");
}

// The flags are turned into the numbers of the set entries: flags set at 0 and 3 give "0, 3", and
// no flag set gives "none".
std::string Skills(const uint8_t* flags) {
    std::string list;
    for (int k = 0; k < CBecomeLegendPlayer::SKILLS; ++k)
        if (flags[k]) list += (list.empty() ? "" : ", ") + std::to_string(k);
    return list.empty() ? "none" : list;
}

// The hero's season at his club or with his national team.
void PrintHeroRecord(bool national, const Stat& r, int season) {
    // An empty record prints nothing, which lets the callers pass a season in which he has not
    // played for that team.
    if (r.IsEmpty()) return;
    // The team is taken from the record rather than from the hero, so an old season still names
    // the club he had then after a transfer.
    uint16_t team = static_cast<uint16_t>(national ? r.GetNationalTeamID() : r.GetClubTeamID());
    const char* level = national ? "national" : "club";
    std::printf(
        "  %s %s %s: %d matches, %d goals, %d assists, average %s, man of the match %d, cards %d yellow %d red\n",
        SeasonName(season).c_str(), level, TeamName(team).c_str(), r.Get(Stat::MATCHES), r.Get(Stat::GOALS),
        r.Get(Stat::ASSISTS), Mark(r.Get(Stat::AVERAGE_RATING)).c_str(), r.Get(Stat::MAN_OF_MATCH),
        r.Get(Stat::YELLOW_CARDS), r.Get(Stat::RED_CARDS));
}

// --- growth, as the growth screen spends it ---

// What his points are spent toward: the national team's standard until he is called up, then the
// special skill nearest to him; nothing once he has them all.
const uint8_t* GrowthTarget(CBecomeLegend& bal, uint8_t* scratch) {
    // The result points either into the standard's table or into scratch, so scratch must outlive
    // its use and hold ABILITIES bytes. A null result means that there is nothing left to aim for.
    CBecomeLegendPlayer& h = bal.GetHero();
    if (!h.m_bNationalMember) return BaLHeroTables::BaLNationalTeamStandard[h.GetTableRow()];
    int best = -1, bestGap = 0;
    for (int k = 0; k < CBecomeLegendPlayer::SKILLS; ++k) {
        if (h.m_Skills[k]) continue;
        // Only shortfalls are added up, so a surplus in one ability does not make up for a lack in
        // another: a standard of 80 and 70 against levels 75 and 75 leaves a gap of 5, not 0.
        int gap = 0;
        for (int i = 0; i < CBecomeLegendPlayer::ABILITIES; ++i)
            gap += std::max(0, BaLHeroTables::BaLHeroSpecialSkillStandard[k][i] - h.m_Abilities[i]);
        // The strict comparison keeps the lower-numbered skill when two are equally near, which
        // makes the choice repeatable.
        if (best < 0 || gap < bestGap) best = k, bestGap = gap;
    }
    // With no skill left the caller gets null and stops spending; the remaining points stay with
    // the hero.
    if (best < 0) return nullptr;
    for (int i = 0; i < CBecomeLegendPlayer::ABILITIES; ++i)
        scratch[i] = static_cast<uint8_t>(BaLHeroTables::BaLHeroSpecialSkillStandard[best][i]);
    return scratch;
}

// Every point on the ability furthest below the target (the lowest such ability first), one level a
// hundred points; then the screen's commit: the call-up and the new skills.
std::string SpendGrowth(CBecomeLegend& bal) {
    // Points go one at a time into m_Growth, and a full step turns into a level. The text returned
    // has one line per call-up or set of new skills, naming the levels that led to it, and a last
    // line for levels that led to neither.
    CBecomeLegendPlayer& h = bal.GetHero();
    uint8_t scratch[CBecomeLegendPlayer::ABILITIES];
    std::string out, levels;
    while (h.m_nGrowthPoints > 0) {
        // The target is asked for again at each point, because a call-up or a new skill in the
        // middle of the spending changes what the next point should go to.
        const uint8_t* target = GrowthTarget(bal, scratch);
        int pick = -1, gap = 0;
        // The gap starts at zero and has to be beaten, so an ability that meets the target is not
        // picked and the lowest number wins a tie. With gaps of 2, 5 and 5 the second ability is
        // taken. A null target skips the loop and leaves pick at -1.
        for (int i = 0; target && i < CBecomeLegendPlayer::ABILITIES; ++i)
            if (target[i] - h.m_Abilities[i] > gap) pick = i, gap = target[i] - h.m_Abilities[i];
        // No ability is short of the target, so the loop must end here; otherwise it would run
        // forever with points still in hand.
        if (pick < 0) break;
        --h.m_nGrowthPoints;
        // With a step of 100, growth 99 becomes 100, goes back to 0 and raises the level by one; a
        // lower total just stays for a later match.
        if (++h.m_Growth[pick] >= CBecomeLegendPlayer::GROWTH_STEP) {
            h.m_Growth[pick] = 0;
            ++h.m_Abilities[pick];
            levels += " a" + std::to_string(pick) + " " + std::to_string(h.m_Abilities[pick]) + ";";
            // The array is assigned before the two tests, so that they judge the hero with the
            // level he has just gained.
            h.AssignAbilityFromArray();
            if (bal.JoinNationalTeamTest()) {
                h.JoinNationalTeam();
                out += "  growth:" + levels + " called up to " + TeamName(h.m_nNationalTeam) + "\n";
                // The levels are already on the call-up's line; clearing them keeps them from
                // being printed again with new skills or at the end.
                levels.clear();
            }
            if (bal.GetNewSPTest()) {
                // The order matters: the new skills are assigned first, then named from
                // m_NewSkills, and the array is cleared last, because clearing it earlier would
                // leave nothing to assign or print.
                h.AssignSPFromArray();
                out += "  growth:" + levels + " new special skills " + Skills(h.m_NewSkills) + "\n";
                h.ClearNewSPArray();
                levels.clear();
            }
        }
    }
    // Done once more after the loop, which also covers a match whose points did not complete a
    // level.
    h.AssignAbilityFromArray();
    if (!levels.empty()) out += "  growth:" + levels + "\n";
    return out;
}

}  // namespace

// --- creation ---

int RunNewLegend(Session& s, const Options& o) {
    // All options are checked before anything is created, and wrong ones return 2, while a start
    // that fails later returns 1. A list of teams is refused, since the clubs come from the league
    // chosen.
    if (!ValidName(o.name) || o.pos < 1 || o.pos > 13 || o.nation < 0 || o.nation >= CBecomeLegend::NATIONAL_TEAMS ||
        o.league < TEAMGROUP_ENGLAND || o.league > TEAMGROUP_BRAZIL || !o.teams.empty()) {
        std::fprintf(stderr,
                     "kvcomp new --type 17: --name NAME (1 to 12 letters, digits, spaces and full stops), --pos P (the "
                     "position bit, 1 to 13: 1 to 5 defence, 6 to 9 midfield, 10 to 13 attack), --nation N (a "
                     "national team, 0 to 59), --league L (5 to 12: England, Italy, France, Spain, Germany, Portugal, "
                     "Argentina, Brazil) [--team ID, one of the first offers]\n");
        return 2;
    }
    // Seeded before the abilities and the offers are drawn, so the seed printed at the end belongs
    // to those draws.
    std::srand(o.seed);
    // Kept outside the creation step below because the clubs are printed after Start has returned.
    int offers[CBecomeLegend::FIRST_OFFERS] = {};
    uint16_t clubs[CBecomeLegend::FIRST_OFFERS] = {};
    // Start is given this step to build the hero. It hands back the signed club through team and
    // true, or a message through error and false, which makes the start fail.
    Session::Creation create = [&](uint16_t& team, std::string& error) {
        CBecomeLegend& bal = *CTournament::GetBecomeLegend();
        CTournament& store = s.Store();
        uint8_t nation = static_cast<uint8_t>(o.nation);
        bal.RegistPlayerName(o.name.c_str());
        bal.RegistPlayerNation(nation);
        // The nation's number is also its team number, so it can be used directly as the squad to
        // join. A full national squad ends the creation before a club is looked for.
        if (store.InsertBaLHeroToTeam(nation, false, true) == CTournament::TRANSFER_HERO_FULL) {
            error = TeamName(nation) + "'s squad is full";
            return false;
        }
        // The appearance screen's first values: 180 cm, 80 kg, the first of every item.
        bal.RegistPlayerOtherInfo(180, 80, 0, 0, static_cast<uint8_t>(o.pos), 0, 0, 0, 0);
        bal.BaLPlayerGenRandAbility();
        // The league has to be set before the offers are drawn, because they come from its clubs.
        bal.ChooseLeague(o.league);
        // Offers from clubs with a full squad are drawn again, as the offers' screen draws them.
        if (!bal.DrawFirstOffers(offers)) {
            error = "every club of the league that could offer has a full squad";
            return false;
        }
        for (int i = 0; i < CBecomeLegend::FIRST_OFFERS; ++i) clubs[i] = bal.GetOfferedClub(i);
        // The first offer is taken unless --team names another; a negative o.team means that the
        // option was not given.
        team = clubs[0];
        if (o.team >= 0) {
            bool offered = false;
            for (uint16_t c : clubs) offered = offered || c == o.team;
            // A club outside the three offers is refused with their names and numbers, so the user
            // can repeat the command with the same seed and choose one.
            if (!offered) {
                error = "--team must be one of the first offers: " + ClubName(clubs[0]) + ", " + ClubName(clubs[1]) +
                        ", " + ClubName(clubs[2]);
                return false;
            }
            team = static_cast<uint16_t>(o.team);
        }
        // The second flag, true for the national squad above, is false for the club. The answer is
        // not tested: the offers were drawn from clubs with room in their squads.
        store.InsertBaLHeroToTeam(team, false, false);
        return true;
    };
    std::string error;
    if (!s.Start(CL_BECOME_LEGEND, 0, {}, false, error, create)) {
        std::fprintf(stderr, "kvcomp new: %s\n", error.c_str());
        return 1;
    }
    CBecomeLegend& bal = *CTournament::GetBecomeLegend();
    CBecomeLegendPlayer& h = bal.GetHero();
    std::printf("new single-player career of type 17: %s, %s, age %d, of %s (%d); seed %u\n", h.GetName(),
                PositionName(h.m_nPosFlag).c_str(), h.m_nAge, TeamName(h.m_nNationalTeam).c_str(), h.m_nNationalTeam,
                o.seed);
    PrintAbilities("  abilities:", h.m_Abilities, nullptr);
    // m_nLeague counts in the TEAMGROUP numbering, unlike the type LeagueName takes, hence the
    // other base. The option check has already kept it within the eight names.
    std::printf("  first offers from %s:", kLeagues[h.m_nLeague - TEAMGROUP_ENGLAND]);
    for (int i = 0; i < CBecomeLegend::FIRST_OFFERS; ++i)
        std::printf("%s %s (%d)", i ? "," : "", TeamName(clubs[i]).c_str(), clubs[i]);
    // Squad slots are kept from zero and shown from one.
    std::printf("\n  signed for %s: club squad slot %d, national squad slot %d\n", ClubName(bal.GetMyTeamId()).c_str(),
                h.m_nClubSlot + 1, h.m_nNationalSlot + 1);
    std::printf("season %s begins\n", SeasonName(bal.GetSeason()).c_str());
    return 0;
}

// --- the match ---

void LegendBeforeMatch(CComposeMatchRuler& career, MyMatchReport& report) {
    // Runs once the report's result holds both teams, as the match is counted for the hero by
    // them. The ratings are filled here because LegendAfterMatch hands them on to the hero's
    // values.
    CBecomeLegend& bal = Legend(career);
    // Every player rated 5.5, the hero's side drawn from 5.5 to 9.99.
    report.m_Ratings.assign(2 * SQUAD_SLOTS, PlayerGoalAssist::NEW_RATING);
    // The ratings are in hundredths, the home squad's slots first and the away squad's after them,
    // so the player in slot 4 of an away side is found at SQUAD_SLOTS + 4.
    int side = career.IsHomeTeam() ? 0 : 1;
    for (int i = 0; i < SQUAD_SLOTS; ++i)
        report.m_Ratings[side * SQUAD_SLOTS + i] = static_cast<uint16_t>(MathKV::Random(550, 999));
    // The hero takes the field in every match of his side (he starts, or comes on): the match counts
    // it.
    bal.CountHeroMatch(report.m_Result.m_nHomeTeam, report.m_Result.m_nAwayTeam);
}

std::string LegendAfterMatch(CComposeMatchRuler& career, const MyMatchReport& report) {
    CBecomeLegend& bal = Legend(career);
    CBecomeLegendPlayer& h = bal.GetHero();
    // Remembered before the match values are set, so that the difference below is what this match
    // earned, apart from points left over from earlier ones.
    int points = h.m_nGrowthPoints;
    bal.SetHeroMatchValue(report.m_Ratings, report.m_Cards);
    char line[160];
    std::snprintf(line, sizeof line, "  hero: growth points +%d, form %s, average at his club %s%s\n",
                  h.m_nGrowthPoints - points, Mark(h.m_nForm).c_str(), Mark(h.m_nAverageRating).c_str(),
                  bal.CheckManOfMatch() ? ", man of the match" : "");
    // The line is already written when the points are spent; spending them first would spoil the
    // difference it shows.
    return line + SpendGrowth(bal);
}

// --- the season's end ---

void LegendLastDay(Session& s, CComposeMatchRuler& career) {
    // Reports on the season just ended and has to come before InitNextYear, while the current
    // season is still the one whose records are read.
    CBecomeLegend& bal = Legend(career);
    CBecomeLegendPlayer& h = bal.GetHero();
    int season = bal.GetSeason();
    uint16_t club = bal.GetMyTeamId(), national = bal.GetMyNationalTeamId();
    CLeagueRuler& league = *bal.GetLeague();
    std::printf("season %s over: %s finished %d of %d\n", SeasonName(season).c_str(), TeamName(club).c_str(),
                league.GetTeamRanking(club) + 1, static_cast<int>(league.GetTeamSorted().size()));
    PrintYearRecord(bal.GetYearRecrods(season), season);
    // The call below passes false for the groups: the season is over, so the record's number is
    // read as the last round reached and not as a group place.
    TeamSortItemEx n = bal.GetYearRecrodsNational(season);
    std::printf("  %s: %d won, %d drawn, %d lost, goals %d-%d; world cup %s\n", TeamName(national).c_str(), n.m_nWin,
                n.m_nDraw, n.m_nLose, n.m_nGoals, n.m_nLoseGoals, NationalCupStage(bal, n, false).c_str());
    PrintHeroRecord(false, *bal.GetYearHeroRecrodsClub(season), season);
    PrintHeroRecord(true, *bal.GetYearHeroRecrodsNational(season), season);
    std::printf("  golden globe: %s; world player: %s\n", bal.CheckGoldenGlobe() ? "won" : "no",
                bal.CheckWorldPlayer() ? "won" : "no");
    // A season without a title gives an empty list, and then nothing is entered in the cabinet and
    // no trophy line is printed.
    std::vector<SeasonResultInfo> results = bal.GetResultInfos();
    if (!results.empty()) {
        // The national team is passed beside the club, since the season's results can belong to
        // either. A failed write changes the message but does not stop the season's end.
        bool saved = RecordSeasonTrophies(s.Store(), results, club, bal.GetTimeType(), bal.GetDifficult(), national);
        std::printf("  trophies:");
        for (size_t i = 0; i < results.size(); ++i)
            std::printf("%s %s", i ? "," : "", ResultName(results[i].m_nKind).c_str());
        std::printf(saved ? " (in the trophy cabinet)\n" : " (the save file's header could not be written)\n");
    }
    // Seasons count from zero, so with twenty of them the last is 19, and 19 + 1 reaches the
    // limit. The return leaves out the transfer window, which OpenWindow refuses by the same test.
    if (season + 1 >= CBecomeLegend::SEASONS) {
        std::printf("  the twentieth season: the career ends with it (kvcomp day closes it)\n");
        return;
    }
    std::printf(
        "  transfer window: %d clubs would take him (kvcomp offers, kvcomp accept TEAM); kvcomp day stays at "
        "%s\n",
        static_cast<int>(bal.GetTransferOffers().size()), TeamName(h.m_nClub).c_str());
}

// The way past the window without a transfer. True tells the caller that the career has ended,
// false that a new season has begun.
bool LegendSeasonEnd(Session&, CComposeMatchRuler& career) {
    CBecomeLegend& bal = Legend(career);
    // Moved on first, because the end of the career and the season printed below are read from the
    // new state.
    bal.InitNextYear();
    if (bal.IsGameOver()) {
        std::printf("the career is over after its twentieth season\n");
        return true;
    }
    std::printf("no transfer; season %s begins at %s\n", SeasonName(bal.GetSeason()).c_str(),
                ClubName(bal.GetMyTeamId()).c_str());
    return false;
}

namespace {

// The single-player career at its season's end, for the transfer window's commands.
CBecomeLegend* OpenWindow(Session& s, const char* command) {
    // Loads the saved competition and returns the career only when a transfer is possible. In the
    // other cases it has already printed the reason, so a caller just returns 1 on null.
    std::string error;
    if (!s.Continue(error)) {
        std::fprintf(stderr, "kvcomp %s: %s\n", command, error.c_str());
        return nullptr;
    }
    // The kind is tested before the career is fetched, and the null it can leave is handled first
    // in the chain, ahead of the conditions that use the pointer.
    CBecomeLegend* bal = s.Kind() == CL_BECOME_LEGEND ? CTournament::GetBecomeLegend() : nullptr;
    if (!bal)
        std::fprintf(stderr, "kvcomp %s: only in the single-player career (new --type 17)\n", command);
    else if (bal->IsGameOver())
        std::fprintf(stderr, "kvcomp %s: the career is over\n", command);
    else if (!bal->IsSeasonOver() || bal->GetSeason() + 1 >= CBecomeLegend::SEASONS)
        std::fprintf(stderr, "kvcomp %s: the transfer window opens at the end of a season (before the last)\n",
                     command);
    else
        return bal;
    return nullptr;
}

// Meant for answers other than TRANSFER_DONE; one that is not listed is reported as his form.
const char* Refusal(int answer) {
    switch (answer) {
        case CBecomeLegend::TRANSFER_SQUAD_FULL: return "its squad is full";
        case CBecomeLegend::TRANSFER_NOT_A_LEAGUE_CLUB: return "it is not a club of the eight national leagues";
        case CBecomeLegend::TRANSFER_OWN_CLUB: return "he plays for it already";
        default: return "his form is not good enough for it";
    }
}

}  // namespace

// A view of the window: it changes nothing in the career itself and does not save.
int RunOffers(Session& s, const Options&) {
    CBecomeLegend* bal = OpenWindow(s, "offers");
    if (!bal) return 1;
    const CBecomeLegendPlayer& h = bal->GetHero();
    std::printf("transfer window: %s at %s, form %s (class %d)\n", h.GetName(), TeamName(h.m_nClub).c_str(),
                Mark(h.m_nForm).c_str(), bal->TransCheckPlayer());
    std::vector<uint16_t> offers = bal->GetTransferOffers();
    std::printf("clubs that would take him:%s\n", offers.empty() ? " none" : "");
    // The club's text is padded to 28 characters; a longer one is not cut but pushes the class to
    // the right.
    for (uint16_t t : offers)
        std::printf("  %-28s class %d, %d players\n", ClubName(t).c_str(), CBecomeLegend::TransCheckTeam(t),
                    CDataBase::GetTeamPlayerCount(t));
    return 0;
}

int RunAccept(Session& s, const Options& o) {
    char* end = nullptr;
    // With one word strtol sets end; otherwise end stays null and team is -1. The count is
    // therefore tested first below, before end is read, and a word such as "12x" is refused
    // because end stops at the x.
    long team = o.words.size() == 1 ? std::strtol(o.words[0].c_str(), &end, 10) : -1;
    if (o.words.size() != 1 || *end || team < 0 || team >= DataBaseFormat::TEAM_COUNT) {
        std::fprintf(stderr, "kvcomp accept: TEAM (0 to %d)\n", DataBaseFormat::TEAM_COUNT - 1);
        return 2;
    }
    // The argument is checked before this, so a wrong command line returns 2 without the save
    // being loaded.
    CBecomeLegend* bal = OpenWindow(s, "accept");
    if (!bal) return 1;
    // Copied before the transfer, which changes the hero's club.
    std::string from = TeamName(bal->GetHero().m_nClub);
    int answer = bal->DoTransfer(static_cast<int>(team));
    if (answer != CBecomeLegend::TRANSFER_DONE) {
        std::fprintf(stderr, "kvcomp accept: %s refuses: %s (answer %d)\n",
                     ClubName(static_cast<uint16_t>(team)).c_str(), Refusal(answer), answer);
        // The career is saved after a refusal too, and the command returns 1 whether or not that
        // succeeds.
        SaveOrSay(s, "accept");
        return 1;
    }
    std::printf("transfer: %s moves from %s to %s, club squad slot %d\n", bal->GetHero().GetName(), from.c_str(),
                ClubName(static_cast<uint16_t>(team)).c_str(), bal->GetHero().m_nClubSlot + 1);
    // An accepted transfer closes the window by starting the next season at once, so no kvcomp day
    // is needed in between.
    bal->InitNextYear();
    std::printf("season %s begins at %s\n", SeasonName(bal->GetSeason()).c_str(), ClubName(bal->GetMyTeamId()).c_str());
    // Success means that the new season has also been saved.
    return SaveOrSay(s, "accept") ? 0 : 1;
}

// --- views ---

int ShowLegend(Session&, CComposeMatchRuler& career) {
    // Season numbers and places count from zero in the career and are shown from one. Nothing is
    // saved here.
    CBecomeLegend& bal = Legend(career);
    const CBecomeLegendPlayer& h = bal.GetHero();
    uint16_t club = bal.GetMyTeamId();
    int season = bal.GetSeason();
    std::printf("single-player career: %s at %s, season %s (%d of %d)%s\n", h.GetName(), ClubName(club).c_str(),
                SeasonName(season).c_str(), season + 1, static_cast<int>(CBecomeLegend::SEASONS),
                bal.IsGameOver() ? ", the career is over" : "");
    std::printf("national team: %s, %s\n", TeamName(bal.GetMyNationalTeamId()).c_str(),
                h.m_bNationalMember ? "called up" : "not called up");
    std::printf("date: %s, %s\n", DateName(bal.GetCurDate()).c_str(), DayName(bal).c_str());
    CLeagueRuler& league = *bal.GetLeague();
    TeamSortItem row = league.GetMyTeamItem();
    std::printf("league: place %d of %d, played %d: %d won, %d drawn, %d lost, goals %d-%d, %d points\n",
                league.GetTeamRanking(club) + 1, static_cast<int>(league.GetTeamSorted().size()), row.Games(),
                row.m_nWin, row.m_nDraw, row.m_nLose, row.m_nGoals, row.m_nLoseGoals, row.m_nPoints);
    TeamSortItemEx record = bal.GetYearRecrods(season), national = bal.GetYearRecrodsNational(season);
    // Third place ends the cup without it being "out".
    std::string cup = NationalCupStage(bal, national, CupInGroups(bal));
    // CupNow is left out after a won third place, so the stage text is printed as it stands.
    if (!bal.GetCup()->WonThirdPlace()) cup = CupNow(*bal.GetCup(), cup);
    std::printf("league cup: %s; champions cup: %s; world cup: %s; friendlies: %d of %d played\n",
                CupNow(*bal.GetLeagueCup(), LeagueCupStage(record.m_nLeagueCupRound)).c_str(),
                CupNow(*bal.GetChampionsCup(), ChampionsStage(record.m_nChampionRound)).c_str(), cup.c_str(),
                bal.GetFriendlies()->GetCurRound(), bal.GetFriendlies()->GetTotalRound());
    // A finished career has no next match to look up.
    if (!bal.IsGameOver()) PrintNextMatch(bal);
    std::printf("season records:\n");
    for (int y = 0; y <= season; ++y) PrintYearRecord(bal.GetYearRecrods(y), y);
    return 0;
}

// Works on any kind of competition: one without a hero gets a line saying so and still returns 0,
// since that is an answer and not a failure.
int ShowHero(Session& s, IMatchRuler&, const Options&) {
    CBecomeLegend* bal = s.Kind() == CL_BECOME_LEGEND ? CTournament::GetBecomeLegend() : nullptr;
    if (!bal) {
        std::printf("the %s has no hero\n", s.KindName());
        return 0;
    }
    const CBecomeLegendPlayer& h = bal->GetHero();
    std::printf("hero: %s, %s, age %d, %d cm, %d kg, of %s (%d)\n", h.GetName(), PositionName(h.m_nPosFlag).c_str(),
                h.m_nAge, h.m_nHeight, h.m_nWeight, TeamName(h.m_nNationalTeam).c_str(), h.m_nNationalTeam);
    // The slot is compared as kept, from zero, and printed from one: with eleven starters, 10
    // shows as slot 11 in the first eleven and 11 as slot 12 on the bench.
    std::printf("club: %s, squad slot %d (%s)\n", ClubName(h.m_nClub).c_str(), h.m_nClubSlot + 1,
                h.m_nClubSlot < CBecomeLegend::FIRST_ELEVEN ? "first eleven" : "bench");
    if (h.m_bNationalMember)
        std::printf("national team: called up %s, squad slot %d (%s)\n", DateName(bal->GetCallUpDate()).c_str(),
                    h.m_nNationalSlot + 1, h.m_nNationalSlot < CBecomeLegend::FIRST_ELEVEN ? "first eleven" : "bench");
    else
        std::printf("national team: not called up\n");
    std::printf(
        "growth points %d, form %s (transfer class %d), %d matches at his club averaging %s, %d matches in all\n",
        h.m_nGrowthPoints, Mark(h.m_nForm).c_str(), bal->TransCheckPlayer(), h.m_nClubMatches,
        Mark(h.m_nAverageRating).c_str(), bal->MatchTimeCount());
    PrintAbilities("abilities (level.growth):", h.m_Abilities, h.m_Growth);
    // The row is the one GrowthTarget takes before the call-up, so the two lists show how far each
    // ability still has to go.
    PrintAbilities("national-team standard:", BaLHeroTables::BaLNationalTeamStandard[h.GetTableRow()], nullptr);
    std::printf("special skills: %s (new this season: %s)\n", Skills(h.m_Skills).c_str(),
                Skills(h.m_NewSkills).c_str());
    // Caps are not kept as a total here but added up from the matches of his national records.
    int caps = 0;
    for (const Stat& r : bal->GetAllHeroRecrodsNational()) caps += r.Get(Stat::MATCHES);
    std::printf("caps: %d\n", caps);
    std::printf("season records:\n");
    // The current season is included. A missing record is skipped by the pointer test and an empty
    // one by PrintHeroRecord.
    for (int y = 0; y <= bal->GetSeason(); ++y) {
        if (const Stat* r = bal->GetYearHeroRecrodsClub(y)) PrintHeroRecord(false, *r, y);
        if (const Stat* r = bal->GetYearHeroRecrodsNational(y)) PrintHeroRecord(true, *r, y);
    }
    std::printf("awards this season: golden globe %s, world player %s\n", bal->CheckGoldenGlobe() ? "won" : "no",
                bal->CheckWorldPlayer() ? "won" : "no");
    return 0;
}

}  // namespace kvcomp
