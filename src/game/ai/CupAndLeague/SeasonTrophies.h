// What a finished competition won, into the trophy cabinet, as the season-trophies screen commits it:
// one record a result under its kind (the team, the match length and the difficulty it was won with; a
// later trophy of a kind replaces the earlier one), then the save file's header is written.
#pragma once
#include <vector>

#include "game/ai/CupAndLeague/IMatchRuler.h"

class CTournament;

// False when the save file's header could not be written (the records stay in memory). In the
// single-player career the world cup, runner-up and third place are the national team's (national).
bool RecordSeasonTrophies(CTournament& store, const std::vector<SeasonResultInfo>& results, uint16_t team,
                          int matchLength, int difficulty, uint16_t national = 0xFFFF);
