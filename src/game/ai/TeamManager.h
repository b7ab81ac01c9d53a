// The match-state machine: states, set pieces, clock, offside, shoot-out, results and statistics.
#pragma once

class CTeamManager {
public:
    CTeamManager() {}
};
