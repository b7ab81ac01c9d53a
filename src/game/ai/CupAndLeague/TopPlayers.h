// The top players of a competition in three rankings (goals, assists, rating), as the top-players
// screen shows them and kvcomp prints them. A career ranks each of its competitions apart.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/Calendar.h"
#include "game/ai/CupAndLeague/_OnePlayerScore.h"

struct TopPlayers {
    enum { LISTS = 3, MOST = 100, UNRATED = 55 };
    std::vector<_OnePlayerScore> lists[LISTS];
    // Lines worth a row, among the first of the goals list's length: goals or assists above 0, a rating
    // other than a new player's.
    int counts[LISTS] = {};

    // The current competition's rankings; in a career those of its competition `competition` (none for
    // NO_MATCH or one the career does not play).
    static TopPlayers Of(CCalendar::MATCH_TYPE competition);
    // The team a player plays for now: the store's record of his moves, else his database team.
    static int PresentTeam(int player);
};
