// Owner of the animation sets, the match renderer of players, ball, referee and nets, and the replay ring.
// Simulation code only asks it for animation lengths and actions; drawing only reads match state.
#pragma once
#include "game/ai/AIBase.h"

class CM3DTextureManager;

class CAnimationManager : public CAIBase {
public:
    virtual ~CAnimationManager() {}
    void StorageReplayInfo() {}
    void RenderAll(int advance) { (void)advance; }
    void RenderReplayAll() {}
    void RenderOffsideLine() {}
    void RenderFreeKickCircle() {}
    void StartReplay() {}
    void EndReplay() {}
    void SaveReplayInfo(int matchState) { (void)matchState; }
    // True when the replay cursor has reached the end.
    bool ForwardReplayCursor() { return true; }
    void LoadMeshAndTexture(CM3DTextureManager*) {}
    // Period of an action in 1/512 key frame; the sets are not loaded here yet, so every action
    // lasts 16 key frames.
    int GetActionPeriod(int action) const {
        (void)action;
        return 16 * 512 * 2;
    }
    int GetPlayerActionFromBehavior(int behavior) const {
        (void)behavior;
        return 0;
    }
    int GetContactKeyFrame(int behavior) const {
        (void)behavior;
        return 0;
    }
};
