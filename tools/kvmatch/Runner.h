// The modes of kvmatch beyond the trace: the line-ups, a whole refereed match and scenario files.
// Each runs on the match machinery main.cpp has built and set up for a match between two teams.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

class CAIManager;
class CGame;

namespace kvmatch {

class KeySource;

// --render-every K DIR: the match drawn on a headless surface after every update as the match state
// draws it, written every K updates as DIR/frame_NNNNNN.png (800 x 480).
class Pictures {
public:
    Pictures(CGame& game, CAIManager& ai, int every, const std::string& dir);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    // Makes the folder, the surface and loads the match's meshes and textures; false (with a message)
    // when the folder takes no file or there is no surface.
    bool Open();
    // After match update number update (0 the first).
    void AfterUpdate(int update);
    int Written() const { return m_nWritten; }
    int Failed() const { return m_nFailed; }

private:
    struct Scene;
    CGame& m_Game;
    CAIManager& m_Ai;
    int m_nEvery;
    std::string m_Dir;
    Scene* m_pScene = nullptr;
    int m_nWritten = 0;
    int m_nFailed = 0;
};

// What the match-playing state does after a match update while no menu is shown: a replay ends at
// once, the highlights and the break are skipped and the next period starts. Prints each change of
// the match state, placement or period.
class MatchFlow {
public:
    // Prints nothing unless log.
    explicit MatchFlow(CAIManager& ai, bool log = true);
    // After match update number update; false once the match is over (full time is printed).
    bool AfterUpdate(int update);

private:
    void Print(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    CAIManager& m_Ai;
    bool m_bLog;
    int m_nState = -1, m_nPlacement = -1, m_nPeriod = -1;
};

// The settings of a match between two computer sides of the database (or of the built-in fixture).
struct MatchSetup {
    int home = 0, away = 1;
    int aiType = 0;
    int timeType = 4, matchType = 0;
    int shootOut = -1;        // -1: on for a match that must have a winner (match type other than 0)
    int difficulty = -1;      // the settings' difficulty, as the menus fill it before NewMatch; -1 leaves it
    int playDifficulty = -1;  // open play's: set once NewMatch has run; -1 leaves it
    int stadium = 0, weather = 0, night = 0;
    bool wholeMatch = true;  // both sides choose their line-ups; false: the trace's bare set-up
    bool watch = false;      // the device's computer-only setting: nobody plays, as a watched match
    bool human = false;      // a whole match whose side 0 the user plays on input 0
};

// Builds the match machinery on game (its packs, store and global data already set up) and starts a
// new match with NewMatch; null, with a message, when the formations are missing. The caller owns it
// (ReleaseAIManager, then delete).
CAIManager* BuildMatch(CGame& game, const MatchSetup& setup);
// Side 0 chooses its line-up too (NewMatch chose side 1's), and both elevens are on the pitch from the
// entrance on.
void TakeTheField(CAIManager& ai);

// One whole match as kvmatch --match plays it; what the final whistle leaves.
struct MatchReport {
    unsigned seed = 0;
    int home = 0, away = 1;
    bool ended = false;
    int updates = 0, frames = 0;
    int score[2] = {};     // after extra time
    int shootOut[2] = {};  // the shoot-out's goals
    bool hadShootOut = false;
};

// Plays the match that BuildMatch started, frame by frame, from the entrance to the final whistle
// or maxUpdates: one update a frame, the frame time measured on a virtual clock at the nominal 15
// frames a second, a replay advanced as the match's render advances it (without drawing), the break
// between periods as MatchFlow takes it. With trace, every event and change of state is printed as
// it happens; at the end the statistics are printed as report asks. With keys, the game's main keypad
// takes their word every frame before the match runs.
enum class Report { TEXT, JSON, NONE };
// The process's peak resident memory (VmHWM) in MiB; 0 when unknown.
double PeakMemoryMiB();
MatchReport PlayWholeMatch(CGame& game, CAIManager& ai, unsigned seed, int maxUpdates, bool trace, Report report,
                           KeySource* keys = nullptr);

// Prints both sides: squad table, names, lines, roles, base spots, derived abilities, mentality.
void PrintLineUps(CAIManager& ai);
// Runs a whole match through the pool stand-ins and prints its log; 0, or 1 when it does not end.
int RunReferee(CAIManager& ai, int maxUpdates, Pictures* pictures = nullptr);
// Both sides played by the computer from a kick-off for at most updates updates, printing the match's
// events and at the end its statistics; with check the invariants of open play are tested after every
// update. 0, or 1 naming the first invariant broken.
int RunOpenPlay(CAIManager& ai, int updates, bool check, Pictures* pictures = nullptr);
// Runs the scenario file; 0 when every expectation held, 1 otherwise (the failures are printed).
int RunScenario(CAIManager& ai, const std::string& path);
// Fires count shots drawn from the seed at side 1's keeper and follows each until it is over, counting
// the match updates in update; 0, or 1 when a shot was not over within its bound.
int RunKeeperShots(CAIManager& ai, int count, int* update);

}  // namespace kvmatch
