// The fixture lists of the leagues: double round robins of an even number of teams as pairs of team
// places (home, away), round by round. In every round each team plays once, each ordered pair meets
// once over the season, the second half repeats the first with home and away swapped, and round 0 pairs
// the places in order: (0, 1), (2, 3), ... Matrix A is the 20-team league (38 rounds of 10), matrix B
// the 12-team league B (22 rounds of 6); the real seasons use the same form over their league's ids.
#pragma once
#include <cstdint>
#include <vector>

struct FixturePair {
    uint8_t m_nHome, m_nAway;
};
typedef std::vector<std::vector<FixturePair>> FixtureMatrix;

// Empty for an odd count or fewer than 2 teams.
FixtureMatrix MakeDoubleRoundRobin(int teams);
const FixtureMatrix& GetFixtureMatrixA();
const FixtureMatrix& GetFixtureMatrixB();
