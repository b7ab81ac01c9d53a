// The pool of the scenes at a stoppage: the players' reaction when play stops, the celebration and the
// dejection after a goal. Each player works through a short list of runs and emotions of his own; the
// set-piece side's pool times the scene and steps the placement when it is over or cut short.
#pragma once
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

// One entry of a player's scene list: a run (command 5) to (a, b, c) or an emotion (command 20) of
// kind a with, for kinds that walk to or face a point, the point (b, 0, c), else the length b.
struct _CoachCommand {
    uint8_t nCommand;
    int32_t a, b, c;
};

class CPlacementEmotion : public CPlacementPool {
public:
    enum { LIST_LENGTH = 3, SCENE_UPDATES = 50, GOAL_SCENE_UPDATES = 210, NO_POINT = -1 };

    int GetType() override { return 8; }   // its row of the pool table
    int GetLevel() override { return 2; }  // its row of the pool table
    void OnInitializeAction() override;
    void Update() override;
    void Skip() override;
    // The scene is over: the next one begins, or the pool lets its players go.
    void OnExit();
    // The scripted scene after a goal: the scorer's run, the team-mates joining him, the other side's
    // dejection.
    void EmotionGoal();

    // Play has stopped: the owner lets the ball go and a run, a turn or a dribble under way ends (it
    // would carry him on past the lines).
    static void StopMember(CPlayer* p);
    // Ends a run or a turn: a run left as it was carries him on at its speed, and a turn (the one a fetch
    // starts with) runs on once it is done.
    static void HoldStill(CPlayer* p);
    // Point kinds walk to or face a point; the others take a length.
    static bool IsPointKind(int kind) { return kind == 0 || kind == 7 || kind == 8 || kind == 11; }

    int GetSceneCounter() const { return m_nSceneCounter; }
    int GetSceneCountLimit() const { return m_nSceneCountLimit; }
    int GetTimerLimit() const { return m_nTimerLimit; }
    const _CoachCommand* GetList(int slot) const { return m_List[slot]; }

private:
    void Push(int slot, const _CoachCommand& c);
    void PushRun(int slot, int x, int z) { Push(slot, {PLAYER_COMMAND_RUNTO, x, 0, z}); }
    void PushEmotion(int slot, int kind, int b, int c) { Push(slot, {PLAYER_COMMAND_EMOTION, kind, b, c}); }
    void PushInPlace(int slot, int kind) { PushEmotion(slot, kind, NO_POINT, NO_POINT); }
    static void Run(CPlayer* p, const _CoachCommand& c);
    void ConcedingScene(CPlayer* scorer);
    void ScoringScene(CPlayer* scorer, int b);

    int m_nTimerLimit = SCENE_UPDATES;
    int m_nSceneCounter = 0;
    int m_nSceneCountLimit = 1;
    _CoachCommand m_List[11][LIST_LENGTH] = {};
};
