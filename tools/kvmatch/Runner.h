// The modes of kvmatch beyond the trace: the line-ups, a whole refereed match and scenario files.
// Each runs on the match machinery main.cpp has built and set up for a match between two teams.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "game/MatchFrame.h"

class CAIManager;
struct _LoadedAnimationSets;
class CGame;

namespace kvmatch {

class KeySource;

// --render-every K DIR: the match drawn on a headless surface as the match state draws it, one
// 800 x 480 picture DIR/frame_NNNNNN.png every K updates (NNNNNN the update).
class Pictures {
public:
    Pictures(CGame& game, CAIManager& ai, int every, const std::string& dir);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    // Makes the folder, the surface and loads the match's meshes and textures; false (with a message)
    // when the folder takes no file or there is no surface.
    bool Open();
    // Draws the match after update number update (0 the first) and writes it when a picture is due;
    // a picture is written once for an update, however many frames show it.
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
    int m_nLastWritten = -1;
};

// The clock a run's frames take: a virtual clock at fps frames a second, whose frame time follows the
// game's rule; a fixed step, when given, stands for every update instead (--step).
struct FrameClock {
    enum { HOST_FPS = 30 };  // the headless host's frame rate: a 10-ms timer and 23 ms of work
    int fps = HOST_FPS;
    int step = 0;  // ms; 0: the frame-time rule
};

// A match of kvmatch played through the game's own match frame (CMatchFrame): the match's start and
// loading screen as the match state makes them, then frame after frame until full time. Before each
// frame the virtual clock moves on a frame and the user's keys reach the main keypad; a frame is drawn
// when pictures are asked for; each match update goes to the run's own hooks. Prints every change of
// the match state, placement or period, the periods' starts and full time when it logs.
class FrameRunner : protected IMatchFrameHooks {
public:
    FrameRunner(CGame& game, CAIManager& ai, const FrameClock& clock, bool log);
    virtual ~FrameRunner() {}
    // Starts the match (AI type aiType), plays its loading frames, then frames until the match is over,
    // maxUpdates updates have run or Stopped(); true when the match is over.
    bool Play(int aiType, int maxUpdates);
    int Updates() const { return m_nUpdates; }
    int Frames() const { return m_nFrames; }
    KeySource* m_pKeys = nullptr;
    Pictures* m_pPictures = nullptr;

protected:
    // Around each match update, numbered from 0 by Updates() (which counts those done).
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate() {}
    virtual bool Stopped() const { return false; }
    // The match has started, before its loading frames.
    virtual void OnMatchStarted() {}
    // A frame begins, its time passed; the word of the user's keys changes.
    virtual void OnFrameStart() {}
    virtual void OnKeys(int) {}
    void Print(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    CGame& m_Game;
    CAIManager& m_Ai;
    CMatchFrame m_Frame;

private:
    void OnPeriodBreak(CMatchFrame& frame) override;
    void BeginFrame() override;
    void DrawFrame(CMatchFrame& frame) override;
    void BeforeMatchUpdate() override;
    void AfterMatchUpdate() override;
    void PrintStateChange();

    FrameClock m_Clock;
    bool m_bLog;
    bool m_bBreak = false;  // a period's break is under way
    int m_nUpdates = 0, m_nFrames = 0;
    int64_t m_nStartMs = 0;
    int m_nState = -1, m_nPlacement = -1, m_nPeriod = -1;
};

// The settings of a match between two computer sides of the database (or of the built-in fixture).
struct MatchSetup {
    int home = 0, away = 1;
    int aiType = 0;
    int timeType = 4, matchType = 0;
    int shootOut = -1;        // -1: on for a match that must have a winner (match type other than 0)
    int difficulty = -1;      // the settings' difficulty, as the menus fill it before NewMatch; -1: a new save's
    int playDifficulty = -1;  // the trace's: set once NewMatch has run; -1 leaves it
    int stadium = 0, weather = 0, night = 0;
    bool wholeMatch = true;  // both sides choose their line-ups; false: the trace's bare set-up
    bool watch = false;      // the device's computer-only setting: nobody plays, as a watched match
    bool human = false;      // a whole match whose side 0 the user plays on input 0
};

// The content packs of the host's content folder in game's resource manager, as the game registers
// them (res.pak in slot 1, res_db.pak in slot 2), each one that opened; game becomes the game the
// loaders ask (g_pGameApp). Says which opened; the caller decides what a missing one means.
struct Packs {
    bool res = false, db = false;
};
Packs OpenPacks(CGame& game);

// Builds the match machinery on game (its packs, store and global data already set up) and fills the
// match's settings; null, with a message, when the formations are missing. The caller owns it
// (ReleaseAIManager, then delete). A FrameRunner starts the match as the game does; BuildMatch also
// starts it with NewMatch alone, for the modes that run bare updates (the trace, scenarios). With
// sets holding the animation sets of an earlier match (HandOverAnimationSets), they are taken over
// instead of being read again.
CAIManager* BuildMachinery(CGame& game, const MatchSetup& setup, _LoadedAnimationSets* sets = nullptr);
CAIManager* BuildMatch(CGame& game, const MatchSetup& setup);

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

enum class Report { TEXT, JSON, NONE };
// How kvmatch --match plays a match.
struct MatchRun {
    unsigned seed = 0;
    int aiType = 0;
    int maxUpdates = 0;
    FrameClock clock;
    bool trace = false;  // every event and change of state as it happens
    Report report = Report::TEXT;
    KeySource* keys = nullptr;     // the user's keys, fed to the main keypad every frame
    Pictures* pictures = nullptr;  // the match drawn every K updates
};
// Plays the match that BuildMachinery set up, as the game plays it (FrameRunner), from the entrance to
// the final whistle or maxUpdates; at the end the statistics are printed as the run asks.
MatchReport PlayWholeMatch(CGame& game, CAIManager& ai, const MatchRun& run);
// The process's peak resident memory (VmHWM) in MiB; 0 when unknown.
double PeakMemoryMiB();

// Prints both sides: squad table, names, lines, roles, base spots, derived abilities, mentality.
void PrintLineUps(CAIManager& ai);
// Starts a whole match of the machinery BuildMachinery set up and plays it with the runner kicking the
// ball, printing the referee's log; 0, or 1 when it does not end.
int RunReferee(CGame& game, CAIManager& ai, int maxUpdates, const FrameClock& clock, Pictures* pictures = nullptr);
// Starts a match of the machinery BuildMachinery set up and plays it, both sides the computer's, for
// at most updates updates, printing the match's events and at the end its statistics; with check the
// invariants of open play are tested after every update. 0, or 1 naming the first invariant broken.
int RunOpenPlay(CGame& game, CAIManager& ai, int aiType, int difficulty, int updates, bool check,
                const FrameClock& clock, Pictures* pictures = nullptr);
// The match a run of a scenario file starts from, in play: start(k) for the k-th run (a file with a
// weathers line runs once in each of them, from the same start); null when it cannot be made. A later
// call may end the match an earlier one gave.
typedef std::function<CAIManager*(int run)> ScenarioStart;
// Runs the scenario file; 0 when every expectation held, 1 otherwise (the failures are printed), 2
// when the file cannot be read.
int RunScenario(const std::string& path, const ScenarioStart& start);
// A shot at side 1's keeper on his line (goal at +x) from (x, z), by side 0's number 9: the kick entry's
// shot toward (135168, aim) with power and elevation.
struct KeeperShot {
    int x = 0, z = 0, aim = 0, power = 0, elevation = 0;
};
// Fires the shot and follows it until it is over, counting the match updates in update; prints its line
// (label first) and returns its result: caught, parried, parried out, scored, wide, stopped or unfinished.
const char* FireKeeperShot(CAIManager& ai, const KeeperShot& shot, const char* label, int* update);
// Fires count shots drawn from the seed at side 1's keeper and follows each until it is over, counting
// the match updates in update; 0, or 1 when a shot was not over within its bound.
int RunKeeperShots(CAIManager& ai, int count, int* update);

}  // namespace kvmatch
