// The career ruler base: the day of the calendar, and the slots answered by the competition of the
// day. The season's shared rules (lines, records, weather, the champions cup's clubs, the calendar
// view) are in ComposeMatchRuler_Season.cpp.
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"

#include "game/ai/CupAndLeague/LeagueRuler.h"

// Routes a career's questions to the competition that the calendar puts on the current date.
// GetDayRuler answers null when the day has no match, so steps that change a round or name today's
// fixture do nothing or give a neutral answer, while GetCurTypeRuler falls back to the league, so
// tables, results and awards can still be asked for. The base owns only the league; the derived
// career supplies the other sub-rulers through GetTypeRuler. Control runs in a cycle over m_Date:
// the day's match is recorded, its round is closed by GotoNextRound or IncRound, and only then
// does GoToNextMatchDay move the date.
CComposeMatchRuler::CComposeMatchRuler() : m_pLeague(new CLeagueRuler()) {}

// Defined here because the header only forward-declares CLeagueRuler, and the unique_ptr needs the
// complete type to delete it.
CComposeMatchRuler::~CComposeMatchRuler() {}

// The flag and the calendar change together, because the date lookups read m_Calendar and not the
// flag. The current date is left where it is.
void CComposeMatchRuler::SetGradeB(bool gradeB) {
    m_bGradeB = gradeB;
    if (gradeB)
        m_Calendar.SetGradeB();
    else
        m_Calendar.SetGradeA();
}

// --- the day ---

IMatchRuler* CComposeMatchRuler::GetDayRuler() {
    CCalendar::MATCH_TYPE type = GetCurMatchType();
    // Null has two causes: the date carries no match, or the career has no sub-ruler for the
    // competition on it. Callers treat both as a day with nothing to play.
    return type == CCalendar::NO_MATCH ? nullptr : GetTypeRuler(type);
}

IMatchRuler* CComposeMatchRuler::GetCurTypeRuler() {
    IMatchRuler* ruler = GetDayRuler();
    // The league exists from the constructor on, so the slots below use the answer without a null
    // check.
    return ruler ? ruler : m_pLeague.get();
}

bool CComposeMatchRuler::IsDayDone() {
    IMatchRuler* ruler = GetDayRuler();
    // A day with nothing to play counts as done; otherwise GoToNextMatchDay would stay on it for
    // good.
    if (!ruler) return true;
    int round = ruler->GetCurRound();
    // On a date of round 5 the day is open while the sub-ruler stands at 5 and done once it stands
    // at 6. The second test covers a competition that has run out: at 7 of 7 rounds it no longer
    // holds up a date, even one that carries round 9.
    return round > GetMatchRound(m_Date) || round >= ruler->GetTotalRound();
}

// An answer of 1 does not prove that the date moved: it is also given while today's round is still
// open. Only 0 is final, and further calls repeat it because the date stays on the last day.
int CComposeMatchRuler::GoToNextMatchDay() {
    // The season's last day is over only once its round is played.
    if (!IsDayDone()) return 1;
    if (!m_Date.HasNext()) return 0;
    m_Date.Next();
    return 1;
}

void CComposeMatchRuler::GotoNextRound() {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    ruler->GotoNextRound();
    // The hook runs after the sub-ruler has closed its round, so what it reads there already
    // includes that round. The date has not moved yet, so GetCurMatchType still names the
    // competition just played.
    RoundClosed(GetCurMatchType());
}

void CComposeMatchRuler::IncRound() {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return;
    ruler->IncRound();
    RoundClosed(GetCurMatchType());
}

void CComposeMatchRuler::SetCurMatchRecord(const MatchResult& result) {
    // On a day without a match the result is dropped, not handed to the league.
    if (IMatchRuler* ruler = GetDayRuler()) ruler->SetCurMatchRecord(result);
}

void CComposeMatchRuler::SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) {
    if (IMatchRuler* ruler = GetDayRuler()) ruler->SetCurMatchStatisticsInfo(info);
}

// --- slots of the sub-ruler of the day ---

IMatchRuler::Round CComposeMatchRuler::GetRoundMatchResults(int round) {
    // The round is counted within the day's competition, so the same number means another round on
    // a cup day than on a league day.
    return GetCurTypeRuler()->GetRoundMatchResults(round);
}

int CComposeMatchRuler::GetMatchType() { return GetCurTypeRuler()->GetMatchType(); }

bool CComposeMatchRuler::IsDraw(const MatchResult& result) { return GetCurTypeRuler()->IsDraw(result); }

void CComposeMatchRuler::SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) {
    GetCurTypeRuler()->SetPlayerScore(ratings, national);
}

std::vector<uint8_t> CComposeMatchRuler::GetBanInfos() { return GetCurTypeRuler()->GetBanInfos(); }

void CComposeMatchRuler::SetCurPlayerCardsInjurInfo(std::vector<PlayerCardsInjuryInfo>& cards) {
    GetCurTypeRuler()->SetCurPlayerCardsInjurInfo(cards);
}

std::vector<PlayerCardsInjuryInfo> CComposeMatchRuler::GetMyPlayerCardsInjurInfo() {
    return GetCurTypeRuler()->GetMyPlayerCardsInjurInfo();
}

CL_TYPE CComposeMatchRuler::GetCLType() { return GetCurTypeRuler()->GetCLType(); }

TeamSortItem CComposeMatchRuler::GetMyTeamItem() { return GetCurTypeRuler()->GetMyTeamItem(); }

std::vector<PlayerGoalAssist> CComposeMatchRuler::GetTeamPlayerInfo(uint16_t team) {
    return GetCurTypeRuler()->GetTeamPlayerInfo(team);
}

int CComposeMatchRuler::GetTeamRanking(uint16_t team) { return GetCurTypeRuler()->GetTeamRanking(team); }

int CComposeMatchRuler::GroupEndRound() { return GetCurTypeRuler()->GroupEndRound(); }

// Stays with the league on cup days too, unlike GetTeamRanking, which follows the competition of
// the day.
int CComposeMatchRuler::GetRankingRound(uint16_t team) { return m_pLeague->GetRankingRound(team); }

const std::vector<uint16_t>& CComposeMatchRuler::GetMyOpponentList() { return m_pLeague->GetMyOpponentList(); }

// --- the competition of the day ---

IMatchRuler::Round CComposeMatchRuler::GetCurRoundMatchResults() {
    return GetCurTypeRuler()->GetCurRoundMatchResults();
}

IMatchRuler::Round CComposeMatchRuler::GetLastRoundMatchResults() {
    return GetCurTypeRuler()->GetLastRoundMatchResults();
}

IMatchRuler::Round CComposeMatchRuler::GetMyResults() { return GetCurTypeRuler()->GetMyResults(); }

std::vector<PlayerGoalAssist> CComposeMatchRuler::GetPlayerSorted(SORT_TYPE sort) {
    return GetCurTypeRuler()->GetPlayerSorted(sort);
}

void CComposeMatchRuler::GetPlayerSorted(std::vector<_OnePlayerScore>& out, SORT_TYPE sort) {
    GetCurTypeRuler()->GetPlayerSorted(out, sort);
}

std::vector<TeamSortItem> CComposeMatchRuler::GetTeamSorted() { return GetCurTypeRuler()->GetTeamSorted(); }

int CComposeMatchRuler::GetCurMatch() {
    IMatchRuler* ruler = GetDayRuler();
    // The answer -1 means no fixture and must be tested before the number is split into teams, as
    // MySide does.
    return ruler ? ruler->GetCurMatch() : -1;
}

int CComposeMatchRuler::GetCurHomeSwapMatch() {
    IMatchRuler* ruler = GetDayRuler();
    return ruler ? ruler->GetCurHomeSwapMatch() : -1;
}

bool CComposeMatchRuler::IsHomeTeam() {
    IMatchRuler* ruler = GetDayRuler();
    // False covers both an away match and a day without one, so it does not by itself mean that
    // the team plays away.
    return ruler && ruler->IsHomeTeam();
}

int CComposeMatchRuler::GetTeamCount() { return GetCurTypeRuler()->GetTeamCount(); }

bool CComposeMatchRuler::IsGrouped() { return GetCurTypeRuler()->IsGrouped(); }

bool CComposeMatchRuler::IsElimination() { return GetCurTypeRuler()->IsElimination(); }

uint8_t CComposeMatchRuler::GetTotalRound() { return GetCurTypeRuler()->GetTotalRound(); }

std::vector<uint16_t> CComposeMatchRuler::GetEliminationTeams() { return GetCurTypeRuler()->GetEliminationTeams(); }

std::vector<std::vector<uint8_t>> CComposeMatchRuler::GetEliminationTree() {
    return GetCurTypeRuler()->GetEliminationTree();
}

MatchResult CComposeMatchRuler::GetMyMatchResult(int round) { return GetCurTypeRuler()->GetMyMatchResult(round); }

std::vector<MoraleEnergy> CComposeMatchRuler::GetCpuMoraleEnergy() { return GetCurTypeRuler()->GetCpuMoraleEnergy(); }

std::vector<MoraleEnergy> CComposeMatchRuler::GetMyMoraleEnergy() { return GetCurTypeRuler()->GetMyMoraleEnergy(); }

int CComposeMatchRuler::ChampionAward() { return GetCurTypeRuler()->ChampionAward(); }

int CComposeMatchRuler::WinAward() { return GetCurTypeRuler()->WinAward(); }

int CComposeMatchRuler::DrawAward() { return GetCurTypeRuler()->DrawAward(); }

int CComposeMatchRuler::GoalAward() { return GetCurTypeRuler()->GoalAward(); }

int CComposeMatchRuler::GoldenBootAward() { return GetCurTypeRuler()->GoldenBootAward(); }

int CComposeMatchRuler::AssistLeaderAward() { return GetCurTypeRuler()->AssistLeaderAward(); }

int CComposeMatchRuler::MVPAward() { return GetCurTypeRuler()->MVPAward(); }

uint16_t CComposeMatchRuler::GetGoldenBootPlayer() { return GetCurTypeRuler()->GetGoldenBootPlayer(); }

uint16_t CComposeMatchRuler::GetAssistLeaderPlayer() { return GetCurTypeRuler()->GetAssistLeaderPlayer(); }

uint16_t CComposeMatchRuler::GetMVPPlayer() { return GetCurTypeRuler()->GetMVPPlayer(); }

void CComposeMatchRuler::SetTimeType(MATCHLENGTH_TYPE type) {
    m_nTimeType = static_cast<uint8_t>(type);
    // The three club rulers are used without a null check, so the derived career must have created
    // them before a setting is changed. National sub-rulers are not reached by this loop.
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) GetTypeRuler(t)->SetTimeType(type);
}

void CComposeMatchRuler::SetDifficult(MATCH_DIFFICULTY difficulty) {
    m_nDifficult = static_cast<uint8_t>(difficulty);
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) GetTypeRuler(t)->SetDifficult(difficulty);
}

void CComposeMatchRuler::SetBallType(char ball) {
    // Plain char is unsigned on some platforms; the cast keeps a ball of -1 negative when
    // GetBallType widens it to int.
    m_nBallType = static_cast<signed char>(ball);
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) GetTypeRuler(t)->SetBallType(ball);
}

void CComposeMatchRuler::SetAutoSave(bool on) {
    m_bAutoSave = on;
    for (CCalendar::MATCH_TYPE t : CLUB_COMPETITIONS) GetTypeRuler(t)->SetAutoSave(on);
}

// --- each competition of the season ---

bool CComposeMatchRuler::HasMatch(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    // Asks about the competition's own current round whatever today's date holds, unlike HasMatch
    // without an argument, which looks only at the date.
    return ruler && ruler->HasMatch();
}

std::vector<TeamSortItem> CComposeMatchRuler::GetTeamSorted(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler ? ruler->GetTeamSorted() : std::vector<TeamSortItem>();
}

IMatchRuler::Round CComposeMatchRuler::GetCurRoundMatchResults(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler ? ruler->GetCurRoundMatchResults() : Round();
}

int CComposeMatchRuler::GetTeamCount(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler ? ruler->GetTeamCount() : 0;
}

void CComposeMatchRuler::GetPlayerSorted(std::vector<_OnePlayerScore>& out, CCalendar::MATCH_TYPE type,
                                         SORT_TYPE sort) {
    enum { LINES = 20 };
    // Cleared first, so a competition without a sub-ruler leaves an empty list and not the
    // caller's old lines.
    out.clear();
    if (IMatchRuler* ruler = GetTypeRuler(type)) ruler->GetPlayerSorted(out, sort);
    // Cut after the sub-ruler has filled the list, so the front lines stay: 35 lines become 20,
    // and 12 stay 12.
    if (out.size() > LINES) out.resize(LINES);
}

bool CComposeMatchRuler::IsGrouped(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler && ruler->IsGrouped();
}

bool CComposeMatchRuler::IsElimination(CCalendar::MATCH_TYPE type) {
    IMatchRuler* ruler = GetTypeRuler(type);
    return ruler && ruler->IsElimination();
}
