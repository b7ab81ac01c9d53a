// Two ways into a match for the tests that run the whole game: a match set up at once (the teams,
// stadium, weather, light and length; the user on side 0 or nobody), as a debug start would, and the
// friendly road walked through the menus' own steps, from the title to kick-off.
#pragma once

class CGame;

namespace kvtest {

struct QuickMatch {
    int home = 0, away = 1;
    int stadium = 0, weather = 0, night = 0;
    int timeType = 4;  // the short length no menu offers
    bool userPlays = true;
};
// From any menu: the set-up written, the user's input bound, the match asked for.
void StartQuickMatch(CGame* g, const QuickMatch& m);

// From the title: quick match, the first two teams offered, the stadium, settings and kits as they
// come up (the length given), then kick-off; the computer plays both sides when nobody plays.
void WalkFriendlyRoad(CGame* g, int timeType = 0, bool userPlays = true);

}  // namespace kvtest
