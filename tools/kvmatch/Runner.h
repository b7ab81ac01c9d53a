// The modes of kvmatch beyond the trace: the line-ups, a whole refereed match and scenario files.
// Each runs on the match machinery main.cpp has built and set up for a match between two teams.
#pragma once
#include <cstdio>
#include <string>

class CAIManager;
class CGame;

namespace kvmatch {

// --render-every K DIR: the match drawn on a headless surface after every update as the match state
// draws it, written every K updates as DIR/frame_NNNNNN.png (800 x 480).
class Pictures {
public:
    Pictures(CGame& game, CAIManager& ai, int every, const std::string& dir);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    // Makes the surface and loads the match's meshes and textures; false (with a message) without a surface.
    bool Open();
    // After match update number update (0 the first).
    void AfterUpdate(int update);
    int Written() const { return m_nWritten; }

private:
    struct Scene;
    CGame& m_Game;
    CAIManager& m_Ai;
    int m_nEvery;
    std::string m_Dir;
    Scene* m_pScene = nullptr;
    int m_nWritten = 0;
};

// What the match-playing state does after a match update while no menu is shown: a replay ends at
// once, the highlights and the break are skipped and the next period starts. Prints each change of
// the match state, placement or period.
class MatchFlow {
public:
    explicit MatchFlow(CAIManager& ai);
    // After match update number update; false once the match is over (full time is printed).
    bool AfterUpdate(int update);

private:
    CAIManager& m_Ai;
    int m_nState = -1, m_nPlacement = -1, m_nPeriod = -1;
};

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
