// The modes of kvmatch beyond the trace: the line-ups, a whole refereed match and scenario files.
// Each runs on the match machinery main.cpp has built and set up for a match between two teams.
#pragma once
#include <cstdio>
#include <string>

class CAIManager;

namespace kvmatch {

// Prints both sides: squad table, names, lines, roles, base spots, derived abilities, mentality.
void PrintLineUps(CAIManager& ai);
// Runs a whole match through the pool stand-ins and prints its log; 0, or 1 when it does not end.
int RunReferee(CAIManager& ai, int maxUpdates);
// Runs the scenario file; 0 when every expectation held, 1 otherwise (the failures are printed).
int RunScenario(CAIManager& ai, const std::string& path);

}  // namespace kvmatch
