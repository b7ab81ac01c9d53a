/*
 * Hands one finished match to a ruler in a fixed run of calls, working on copies so that the
 * shoot-out goal never reaches the caller's report.
 */
#include "game/ai/CupAndLeague/MyMatchReport.h"

#include "game/ai/CupAndLeague/KVLeagueRuler.h"

void RecordMyMatch(IMatchRuler& ruler, const MyMatchReport& report, bool national, bool nextRound) {
    std::vector<PlayerCardsInjuryInfo> cards = report.m_Cards;
    ruler.SetCurPlayerCardsInjurInfo(cards);
    // The game's own league keeps the sides' statistics of its last match with its result.
    if (CKVLeagueRuler* league = dynamic_cast<CKVLeagueRuler*>(&ruler))
        league->SetTeamStatistics(report.m_TeamStatistics[0], report.m_TeamStatistics[1]);
    MatchResult result = report.m_Result;
    uint16_t winner = report.m_nShootOutWinner;
    // A 1-1 won by the away side on penalties goes in as 1-2.
    if (ruler.GetMatchType() == 1 && result.IsEnd() && ruler.IsDraw(result) && winner != MatchResult::UNSET) {
        if (winner == result.m_nHomeTeam) result.m_nHomeScore++;
        if (winner == result.m_nAwayTeam) result.m_nAwayScore++;
    }
    ruler.SetCurMatchRecord(result);
    ruler.SetCurMatchStatisticsInfo(report.m_Statistics);
    ruler.SetPlayerScore(report.m_Ratings, national);
    // Comes last because CMatchRuler::SetPlayerScore weighs the old rating by the current round
    // number.
    if (nextRound) ruler.IncRound();
}
