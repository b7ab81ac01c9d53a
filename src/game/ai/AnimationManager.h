// Owner of the animation sets, the match renderer of players, ball, referee and nets, and the replay ring.
// Simulation code only asks it for animation lengths and actions; drawing only reads match state.
#pragma once
#include "game/ai/AIBase.h"

class CM3DTextureManager;

class CAnimationManager : public CAIBase {
public:
    virtual ~CAnimationManager() {}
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
    // True when the replay cursor has reached the end.
    bool ForwardReplayCursor() { return true; }
    // Not built yet: the models and textures of the match; the match-scene work.
    void LoadMeshAndTexture(CM3DTextureManager*) {}
    // Period of an action in 1/512 key frame; the sets are not loaded here yet, so every action
    // lasts 16 key frames.
    // Not built yet: the animation sets and the key-frame info; the animation-set work.
    int GetActionPeriod(int action) const {
        (void)action;
        return 16 * 512 * 2;
    }
    // Not built yet: the animation sets and the key-frame info; the animation-set work.
    int GetPlayerActionFromBehavior(int behavior) const {
        (void)behavior;
        return 0;
    }
    // Not built yet: the animation sets and the key-frame info; the animation-set work.
    int GetContactKeyFrame(int behavior) const {
        (void)behavior;
        return 0;
    }
};
