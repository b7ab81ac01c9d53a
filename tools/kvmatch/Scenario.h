// The scenario runner's own header (Scenario.cpp, Scenario_Expect.cpp): what a run keeps from one line
// of its file to the next, and the table a verb takes its place in: {name, arguments, handler}.
#pragma once
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"

class CAIManager;
class CFootBall;
class CPlayer;

namespace kvmatch {

// Keeps the referee's requests since the last run, and prints them as they come.
class ScenarioRecorder : public IRefereeListener {
public:
    struct Request {
        std::string kind, what;
        int a, b;
    };
    void OnRefereeRequest(const char* kind, const char* what, int a, int b) override {
        m_Requests.push_back({kind, what, a, b});
        std::printf("  %s %s %d %d\n", kind, what, a, b);
    }
    std::vector<Request> m_Requests;
};

// The draws of a scenario: once "script on", every draw must be the next planned one with its range;
// an unplanned or different draw is a failure of the run.
class ScriptedDraws : public MathKV::IRandomSource {
public:
    int Draw(int lo, int hi) override;
    struct Planned {
        int lo, hi, value;
    };
    std::vector<Planned> m_Plan;
    int m_nFailures = 0;
};

// One scenario file's run: the match it drives and what its lines leave for the lines after them.
struct ScenarioRun {
    explicit ScenarioRun(CAIManager& ai);
    // The player in a side's slot; null outside sides 0 and 1 and slots 0 to 10.
    CPlayer* Player(int side, int slot);

    CAIManager& ai;
    CTeamManager& tm;
    CFootBall& ball;
    _TeamShareStatus& ss;
    ScenarioRecorder recorder;
    ScriptedDraws draws;
    int failures = 0, lineNo = 0, update = 0;
    int weather = -1;                              // this run's, for a file with a weathers line
    int lastAnswer = -1;                           // the behaviour the last "ask" gave, -1 for none
    std::string keeperResult = "none";             // what became of the last "keeper" shot
    std::set<int> played[2][CTeam::PLAYER_COUNT];  // the behaviours of each player during the last run
};

// One line of a scenario file: its number, the weather it holds in (-1: every one) and its command,
// without the comment and the weather's prefix.
struct ScenarioLine {
    int number, weather;
    std::string text;
};
struct ScenarioLines {
    std::vector<ScenarioLine> lines;
    std::vector<int> weathers;  // those of the weathers line in its order; empty without one
    int failures = 0;           // the lines that break the rules of the weathers, each printed
};
// Reads a file's lines and checks its weathers and the lines of one weather (Scenario_Lines.cpp).
ScenarioLines ReadScenarioLines(const std::string& text);
// clear, rain or snow: the weather of the number the "weather" line takes.
const char* WeatherName(int weather);

// A verb reads its arguments from in (its name already read) and acts on the run; false when the
// line cannot be read, which fails the run.
typedef bool (*ScenarioHandler)(ScenarioRun& run, const std::string& verb, std::istringstream& in);
struct ScenarioVerb {
    const char* name;
    const char* arguments;
    ScenarioHandler handler;
};

// Positions and command values reach twice past the pitch's edge, speeds eight times a hard shot's:
// the simulation's integer arithmetic is sized for such values, not for any int.
constexpr int kPositionMax = 262144, kSpeedMax = 32768;

// Reads n numbers; false when one is missing.
bool Ints(std::istringstream& in, int* out, int n);
// Reads a behaviour: its number, or its name with or without the BEHAVIOR_ of the game's enum
// (game/ai/Behaviors.h); false when the word is neither.
bool BehaviorValue(std::istringstream& in, int* out);
// The match's state and the ball's in one line.
void PrintStatus(CTeamManager& tm, CFootBall& ball);
// expect KEY ...: an expectation of the table in Scenario_Expect.cpp; a failed one is counted.
bool Expect(ScenarioRun& run, const std::string& verb, std::istringstream& in);

}  // namespace kvmatch
