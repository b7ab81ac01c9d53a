// Owner of the 138 animation sets, the match renderer of players, ball, referee and nets, and the
// replay ring. Simulation code asks it for an action's set and length and a behaviour's action and
// key-frame record; drawing only reads match state. Its sets and nets live for one match
// (Initialize at the start, ReleaseAnimationInfo at the end); the manager for the whole run.
#pragma once
#include <cstdint>
#include "game/ai/AIBase.h"
#include "game/ai/AnimationTables.h"
#include "game/ai/PlayerKeyFrameInfo.h"

class CM3DDevice2;
class CM3DTextureManager;
class CM3DXAnimationController;
class CM3DXAnimationSet;
class CKineticGoal;

// One action's set, its period (1024 a key frame) and its duration in 50-ms ticks plus a margin.
struct _AnimationSetInfo {
    CM3DXAnimationSet* pSet;
    int nPeriod;
    int nTickCount;
};

class CAnimationManager : public CAIBase {
public:
    enum {
        ACTION_COUNT = AnimationTables::ACTION_COUNT,
        BEHAVIOR_COUNT = AnimationTables::BEHAVIOR_COUNT,
        GOAL_COUNT = 2,
        NAME_SIZE = AnimationTables::NAME_SIZE,
        NET_SETTLE_LIMIT = 2000,
    };
    static constexpr const char (&szActName)[ACTION_COUNT][NAME_SIZE] = AnimationTables::kActionFile;

    CAnimationManager();
    virtual ~CAnimationManager();
    CAnimationManager(const CAnimationManager&) = delete;
    CAnimationManager& operator=(const CAnimationManager&) = delete;

    // Loads the 138 sets, places the 22 players at the origin, reads the key-frame records and builds
    // and settles both goal nets. 1 when every set and record was there; 0 (logged) otherwise, with
    // action 0's set standing in for a missing one.
    int Initialize(CM3DDevice2* device);
    void ReleaseAnimationInfo();
    // Action 0's entry for an action outside 0..137.
    const _AnimationSetInfo* GetAnimationSetInfo(int action) const;
    static int TickCountOfPeriod(int period) { return ((period / 1024) + 2) * 2 / 3; }
    static int GetPlayerActionFromBehavior(int behavior);
    // Fills the global key-frame table from "KeyFrameInfo.dat" (a plain file wins over the packs):
    // 1, or 0 when the file is found nowhere. records (optional) gets the number read.
    static int LoadKeyFrameInfo(int* records = nullptr);
    // Reads a whole "KeyFrameInfo.dat" into table (225 records, zeroed first): the records read; *isShort
    // tells a count above the records present.
    static int ParseKeyFrameInfo(const uint8_t* data, int size, _PlayerKeyFrameInfo* table, bool* isShort);
    // Copies the behaviour's record (record 0 for one outside 0..224); 1.
    static int GetPlayerKeyFrameInfo(int behavior, _PlayerKeyFrameInfo* out);

    CKineticGoal* GetGoal(int index) const { return index >= 0 && index < GOAL_COUNT ? m_pGoal[index] : nullptr; }
    CM3DXAnimationController* GetAnimationController() const { return m_pAnimController; }

    // Not built yet: the replay ring; the match-screen work.
    void StorageReplayInfo() {}
    // Not built yet: the match renderer; the match-scene work.
    void RenderAll(int advance) { (void)advance; }
    void RenderReplayAll() {}
    void RenderOffsideLine() {}
    void RenderFreeKickCircle() {}
    // Not built yet: the replay ring; the match-screen work.
    void StartReplay() {}
    void EndReplay() {}
    void SaveReplayInfo(int matchState) { (void)matchState; }
    // Not built yet: the number of the replay frame being stored; the match-screen work.
    int GetCurrentReplayFrame() const { return 0; }
    // Not built yet: the referee's card and the free-kick circle on the pitch; the match-scene work.
    void SetRefereeCardType(int kind) { (void)kind; }
    void EnableFreeKickCircle(int x, int z) {
        (void)x;
        (void)z;
    }
    // True when the replay cursor has reached the end.
    bool ForwardReplayCursor() { return true; }
    // Not built yet: the models and textures of the match; the match-scene work.
    void LoadMeshAndTexture(CM3DTextureManager*) {}

    CM3DDevice2* m_pM3DDevice = nullptr;
    CM3DXAnimationController* m_pAnimController = nullptr;
    _AnimationSetInfo m_AnimationSetInfo[ACTION_COUNT] = {};
    CKineticGoal* m_pGoal[GOAL_COUNT] = {nullptr, nullptr};

private:
    int LoadAnimationSets();
    int CreateGoalNets();
};
