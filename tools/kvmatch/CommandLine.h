// kvmatch's command line: the options a run takes, read from one table of options (name, values,
// handler) and checked against the combinations it refuses; the usage it prints.
#pragma once
#include <string>
#include "Runner.h"
#include "game/ai/Device.h"

namespace kvmatch {

// The longest whole match: 120 minutes of 12,000 clock units at the slowest clock step, 30 a update.
constexpr int kWholeMatchUpdates = 120 * 12000 / 30;
// Room for added time, set pieces and a shoot-out: a run never exceeds four whole matches.
constexpr int kMaxUpdates = 4 * kWholeMatchUpdates;
// Match-clock units of the longest match, 120 minutes.
constexpr int kLongestMatchClock = 120 * 12000;

struct Options {
    int updates = 100;
    unsigned seed = 1;
    int home = 0, away = 1;
    int step = 66;  // ms per update
    bool stepGiven = false;
    int fps = FrameClock::HOST_FPS;  // whole matches: the frame rate of the virtual clock
    bool randomPairs = false;
    bool fpsGiven = false;
    int aiType = AI_TYPE_NO_TEAM_AI;
    bool aiTypeGiven = false;
    std::string res;
    // The modes that set up a whole match between two computer sides.
    bool lineups = false, referee = false, openPlay = false, check = false;
    // Whole matches: one (--match) or matches of them from consecutive seeds.
    bool match = false, json = false, trace = false, digest = false;
    int matches = 0;
    int difficulty = -1;  // -1: 3 in open play, else what the match leaves
    std::string scenario;
    int timeType = 4, matchType = 0;
    int shootOut = -1;  // -1: on for a match that must have a winner (match type other than 0)
    int stadium = 0, weather = 0, night = 0;
    int renderEvery = 0;  // 0: no pictures
    std::string renderDir;
    // A human match: the user's keys from a script or drawn from a seed.
    std::string keys;
    int monkey = -1;
    bool Human() const { return !keys.empty() || monkey >= 0; }
    bool WholeMatches() const { return match || matches > 0 || Human(); }
    bool MatchMode() const { return lineups || referee || openPlay || !scenario.empty() || WholeMatches(); }
};

// False with the reason in error; an empty reason asks for the usage alone.
bool Parse(int argc, char** argv, Options& o, std::string& error);
// The usage on standard output for --help (exit 0), else the error and the usage on standard error (2).
int PrintUsage(bool help, const std::string& error);

}  // namespace kvmatch
