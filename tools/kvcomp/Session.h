// kvcomp's hold on the game: the content and user folders as the game sees them, the competition store
// with its save file "kvbsav", and the competition kvcomp plays. A competition of the store (the cups,
// the leagues and the game's own league) is kept in its slot of the save file; a friendly series and
// the league cup, which the game plays only inside the careers, are kept in kvcomp's own file "kvbcomp"
// in the user's folder. "kvbcomp" also names the competition the commands continue, and whether a
// world cup plays a third-place match; without it they continue the one competition the game saved.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"
#include "game/ai/CupAndLeague/Tournament.h"

namespace kvcomp {

// The command line, as every command sees it.
struct Options {
    std::string command;
    std::vector<std::string> words;  // after the command: what show prints
    std::string home, res;           // empty: the game's defaults
    std::string type;                // a competition type number, or "friendly"
    int team = -1;
    bool thirdPlace = false;
    unsigned seed = 1;
    std::vector<int> teams;  // a hand-made draw
    int rounds = 1;
    bool toEnd = false;
    int days = 1;              // a career's match days
    bool toSeasonEnd = false;  // every day left and the season's end
    std::string competition;   // which of a career's competitions the views show
    bool hasResult = false;
    int homeGoals = 0, awayGoals = 0;
    std::string shootOut;  // "home" or "away": who won the shoot-out of a level knock-out match
    // The single-player career's hero: name, position bit, nation and league group.
    std::string name;
    int pos = -1, nation = -1, league = -1;
};

class Session {
public:
    enum { FRIENDLY = 255 };  // the competition kind kept in "kvbcomp" for a friendly series

    Session();
    ~Session();
    // The folders, packs, texts and the store with its save file.
    bool Open(const Options& o, std::string& error);
    // What a career's creation screens do between the new competition and its start; it may choose the
    // team. False, with the reason, stops the start.
    typedef std::function<bool(uint16_t& team, std::string& error)> Creation;
    // A new competition of the kind as the menus start it; it is saved at once.
    bool Start(int kind, uint16_t team, const std::vector<uint16_t>& teams, bool thirdPlace, std::string& error,
               const Creation& create = Creation());
    // The competition the last new started.
    bool Continue(std::string& error);
    bool Save(std::string& error);

    IMatchRuler* Ruler() { return m_bOwn ? m_pOwn.get() : CTournament::GetCurTournament(); }
    // The career being played (types 16 and 17), null for another competition.
    CComposeMatchRuler* Career() { return m_bOwn ? nullptr : CTournament::GetComposeRuler(); }
    // The competition the views name: a career's view shows one of its competitions.
    void SetViewKind(int kind) { m_nViewKind = kind; }
    CTournament& Store() { return *m_pStore; }
    int Kind() const { return m_nKind; }
    // Kept in "kvbcomp", not in the save file (and so never in the trophy cabinet).
    bool OwnFile() const { return m_bOwn; }
    const char* KindName() const;
    // Where the next round's draws start: a digest of the competition's saved state, so a round plays
    // the same whether or not the program stopped before it.
    unsigned RoundSeed();

private:
    bool WriteCompFile(const std::vector<uint8_t>& rulerState, std::string& error);
    bool ReadCompFile(std::vector<uint8_t>& rulerState, std::string& error);
    bool HasCompFile();
    // Without kvcomp's own file: the one competition the game's menus saved, as their load continues it.
    bool FindGameSaved(std::string& error);
    std::vector<uint8_t> RulerState();

    bool StartOwn(uint16_t team, const std::vector<uint16_t>& teams, std::string& error);
    void ApplyOptions();

    CGame m_Game;
    std::unique_ptr<CGlobal> m_pGlobal;
    std::unique_ptr<CTournament> m_pStore;
    std::unique_ptr<CMatchRuler> m_pOwn;
    bool m_bOwn = false;
    int m_nKind = CL_NONE;
    int m_nViewKind = -1;
    uint8_t m_nOptions = 0;  // of a competition of the store, kept in "kvbcomp"
    bool m_bHoldsFolder = false;
};

// "world cup", "league" and the like, by competition kind.
const char* CompetitionName(int kind);
// What a season result names: the competition won, an award, runner-up or third place.
std::string ResultName(int kind);

// Team and player names as the game shows them (English texts).
std::string TeamName(uint16_t team);
std::string PlayerName(uint16_t id);

// Whether the game's team pickers offer the team for the competition type; a league takes only the
// teams it plays.
bool Offered(int kind, uint16_t team);
// The teams a league of the type plays or draws from, in id order; empty for other types.
std::vector<uint16_t> LeagueTeams(int kind);

// The cups (Cup.cpp): their stages, the fixtures of a round with groups and aggregates, the group
// tables and the bracket.
// The competition's name as a stage of a cup names the round ("round of 16, first leg"); empty for a
// competition without stages.
std::string StageName(IMatchRuler& r, int round);
// One fixture: home, score (or "-" before it is played), away; my team's marked with '*'.
void PrintFixture(const MatchResult& f, uint16_t me, const std::string& note = std::string());
// The fixtures of a round as the round's screen lists them: group by group in the groups, with the
// aggregate after a second leg.
void PrintRoundFixtures(IMatchRuler& r, int round);
// How the user's team ended a cup; empty for a competition without stages.
std::string CupOutcome(IMatchRuler& r);
// A cup with a third-place match that my team won.
bool WonThirdPlace(IMatchRuler& r);
int ShowGroups(Session& s, IMatchRuler& r, const Options& o);
int ShowBracket(Session& s, IMatchRuler& r, const Options& o);

// The user's match of the ruler's current round as the match would hand it over: the result given, or
// drawn by the competition's computer rule, a scorer and assister per goal, every squad player's
// (empty) cards; no ratings.
MyMatchReport DecideMyMatch(IMatchRuler& r, const Options& o, bool useGiven);
void PrintGoals(const char* label, const std::vector<_GoalRecord>& goals);
const char* WeatherName(int weather);

int RunNew(Session& s, const Options& o);
int RunPlay(Session& s, const Options& o);
int RunShow(Session& s, const Options& o);

// The careers (Career.cpp): match days as the career's hub plays them, purchases and releases as its
// transfer screens make them, and the career's own view; the names and stages its views show.
const char* MatchTypeName(int type);
std::string DateName(const MatchDate& d);
std::string SeasonName(int season);
// The day's competition with its round and stage: "league round 3 of 38".
std::string DayName(CComposeMatchRuler& career);
std::string LeagueCupStage(int round);
std::string ChampionsStage(int round);
// A cup's stage, with ", out" when the team is out of it.
std::string CupNow(IMatchRuler& cup, const std::string& stage);
void PrintYearRecord(const TeamSortItemEx& r, int season);
// The next calendar day with a fixture of my club (or of the single-player hero's national team once
// he is called up) still to play, from today.
void PrintNextMatch(CComposeMatchRuler& career);
// One press of the hub's next match day of the career being played (after Continue, not over), as
// kvcomp day plays it, without saving; true when the season had no day left and its end was played.
bool PlayCareerDay(Session& s, const Options& o);
// Saves the competition; false, with the reason on standard error, when it cannot.
bool SaveOrSay(Session& s, const char* command);
int RunDay(Session& s, const Options& o);
int RunBuy(Session& s, const Options& o);
int RunSell(Session& s, const Options& o);
int ShowCareer(Session& s, IMatchRuler& r, const Options& o);
// The competition of a career the views show (--competition league, league-cup, champions-cup,
// friendlies or world-cup; the league without it); null, with the reason, for a name it does not play.
IMatchRuler* CareerViewRuler(Session& s, const Options& o, std::string& error);
// The competition --competition names, the league without it (call after CareerViewRuler).
CCalendar::MATCH_TYPE CareerViewType(const Options& o);
// Whether --competition takes the name.
bool IsCareerView(const std::string& name);

// The single-player career (Legend.cpp): the hero's creation, the day's match as the statistics screen
// hands it over, his growth as the growth screen spends it, the season's end with its transfer window,
// and his views.
int RunNewLegend(Session& s, const Options& o);
int RunOffers(Session& s, const Options& o);
int RunAccept(Session& s, const Options& o);
int ShowHero(Session& s, IMatchRuler& r, const Options& o);
int ShowLegend(Session& s, CComposeMatchRuler& career);
void LegendLastDay(Session& s, CComposeMatchRuler& career);
bool LegendSeasonEnd(Session& s, CComposeMatchRuler& career);
void LegendBeforeMatch(CComposeMatchRuler& career, MyMatchReport& report);
// The lines the hero's match leaves (his figures, his growth).
std::string LegendAfterMatch(CComposeMatchRuler& career, const MyMatchReport& report);

}  // namespace kvcomp
