// The match camera: follows play and frames set pieces, replays and celebrations.
#pragma once
#include "game/ai/AIBase.h"

// Not built yet: the camera modes, the mode stack and the views; the match-scene work.
class CKVCamera : public CAIBase {
public:
    CKVCamera() {}
    virtual ~CKVCamera() {}
    void ResetStatus() {}
    void ResetCameraModeStack(int mode) { (void)mode; }
    void PushCameraMode(int mode) { (void)mode; }
    void PopCameraMode() {}
    void SetEntranceMode(int step) { (void)step; }
    void SetCeleberateMode() {}
    void SetInjuryMode() {}
    void SetRefereeRaiseCardMode() {}
    void SetEndMatchMode() {}
    void SetHalfMatchMode() {}
    void SetReplayCameraMode(int mode) { (void)mode; }
    void SetPlacementMode() {}
    void SetThrowInMode() {}
};
