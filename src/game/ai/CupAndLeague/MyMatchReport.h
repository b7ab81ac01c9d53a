// The user's finished match as the competition records it: the result, the goals with their scorers
// and assisters, every player's cards and injury, the ratings, and both sides' statistics. The match
// fills it at full time; the statistics and result menus hand it to the current ruler, and kvcomp
// does the same for a match it decides itself.
#pragma once
#include <cstdint>
#include <vector>

#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/MatchStatisticsInfo.h"
#include "game/ai/TeamStatistics.h"

struct MyMatchReport {
    MatchResult m_Result;
    MatchStatisticsInfo m_Statistics;
    // 52 entries each: home squad slots 0 to 25, then away; fewer leave the rest untouched.
    std::vector<PlayerCardsInjuryInfo> m_Cards;
    std::vector<uint16_t> m_Ratings;  // hundredths of a mark
    _TeamStatistics m_TeamStatistics[2];
    // The team that won the penalty shoot-out of a match left level, 0xFFFF without one.
    uint16_t m_nShootOutWinner = 0xFFFF;
};

// Records the user's match into the ruler in the order the statistics menu hands it over: cards and
// injuries, the result (which plays the round's other matches and updates the table), the goals, the
// ratings. With nextRound the round is closed as the results menu does (bans, morale, round + 1).
// A match that needed a winner and was left level (a knock-out match, a second leg level on aggregate
// and away goals) is recorded with one more goal for the winner of its shoot-out, as a computer tie is
// decided: the competition keeps scores only, and so the winner goes through.
// national belongs to the single-player career (his national team played).
void RecordMyMatch(IMatchRuler& ruler, const MyMatchReport& report, bool national, bool nextRound);
