#include "game/ai/CupAndLeague/ComposeMatchRuler.h"

#include "game/ai/CupAndLeague/LeagueRuler.h"

CComposeMatchRuler::CComposeMatchRuler() : m_pLeague(new CLeagueRuler()) {}

CComposeMatchRuler::~CComposeMatchRuler() {}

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
    return type == CCalendar::NO_MATCH ? nullptr : GetTypeRuler(type);
}

IMatchRuler* CComposeMatchRuler::GetCurTypeRuler() {
    IMatchRuler* ruler = GetDayRuler();
    return ruler ? ruler : m_pLeague.get();
}

bool CComposeMatchRuler::IsDayDone() {
    IMatchRuler* ruler = GetDayRuler();
    if (!ruler) return true;
    int round = ruler->GetCurRound();
    return round > GetMatchRound(m_Date) || round >= ruler->GetTotalRound();
}

int CComposeMatchRuler::GoToNextMatchDay() {
    if (!m_Date.HasNext()) return 0;
    if (IsDayDone()) m_Date.Next();
    return 1;
}

void CComposeMatchRuler::GotoNextRound() {
    if (IMatchRuler* ruler = GetDayRuler()) ruler->GotoNextRound();
}

void CComposeMatchRuler::IncRound() {
    if (IMatchRuler* ruler = GetDayRuler()) ruler->IncRound();
}

void CComposeMatchRuler::SetCurMatchRecord(const MatchResult& result) {
    if (IMatchRuler* ruler = GetDayRuler()) ruler->SetCurMatchRecord(result);
}

void CComposeMatchRuler::SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) {
    if (IMatchRuler* ruler = GetDayRuler()) ruler->SetCurMatchStatisticsInfo(info);
}

// --- slots of the sub-ruler of the day ---

IMatchRuler::Round CComposeMatchRuler::GetRoundMatchResults(int round) {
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

int CComposeMatchRuler::GetRankingRound(uint16_t team) { return m_pLeague->GetRankingRound(team); }

const std::vector<uint16_t>& CComposeMatchRuler::GetMyOpponentList() { return m_pLeague->GetMyOpponentList(); }
