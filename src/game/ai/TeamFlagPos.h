// Where the waving flags stand in each stadium's stands, fitted to the stadium models.
#pragma once

enum { TEAM_FLAG_STADIUMS = 13, TEAM_FLAG_COUNT = 16, TEAM_FLAG_DROP = 500 };

extern const int nTeamFlagPos[TEAM_FLAG_STADIUMS][TEAM_FLAG_COUNT][3];
