// A player's motion block and animation block: what his commands and states read and write each
// update, and what the renderer and the replay read. Copying either copies every field.
#pragma once
#include <cstdint>
#include "m3d/M3DXVector3.h"

class CPlayer;
class CAIPool;
class CM3DXAnimationSet;
class CM3DTexture2;

// The render device's visibility test of one player.
struct _PlayerVisibleStatus {
    int bVisible = 0;
    int nScreenX = 0, nScreenY = 0;  // pixels
    int nDepth = 0;
    int bClipped = 0;
    int nClipFlags = 0;  // 1 left, 2 right, 4 above, 8 below of the screen; 16 behind the eye
};

struct _PlayerAnimBlock {
    uint16_t nClock = 0;   // key-frame clock, 1/512 key frame
    int nClockLength = 0;  // 1/512 key frame
    uint8_t nAction = 0;   // PLAYER_ACTION
    CM3DXAnimationSet* pAnimSet = nullptr;
    uint16_t nLoopCount = 0;
    _PlayerVisibleStatus VisibleStatus;
    uint16_t nDetailLevel = 0;
    uint16_t nRenderFacing = 0;           // 16-bit angle
    int nActionParam = 0;                 // mirror flag for most actions
    M3DXVector3 vRenderPos;               // render units (engine >> 4)
    int nHairSwing = 0;                   // 16-bit angle of the hair about the head
    int nHairSwingSpeed = 0;              // angle per drawn frame
    CM3DTexture2* pKitTexture = nullptr;  // composed by the animation manager, not owned here
    // The turn-finished record: the facing and action at the end of an animated or running turn (set
    // by the turning states, cleared when the next turn starts); the renderer draws that facing once
    // instead of the render facing while the action is still the one stored.
    struct {
        uint8_t bPending;
        uint8_t nAction;
        uint16_t nFacing;
    } FacingOverride = {0, 0, 0};
};

struct _PlayerStatus {
    uint16_t nWalkSpeed = 0, nJogSpeed = 0, nRunSpeed = 0, nSprintSpeed = 0;  // units per 50 ms
    M3DXVector3 vPos, vPrevPos, vDest;                                        // engine units
    M3DXVector3 vVelocity;                                                    // engine units per 50 ms
    int nTargetSpeed = 0, nContactSpeed = 0;
    int nSpeedFactor = 256;  // 256 = 1.0
    int nSpeed = 0;
    int16_t nDirection = 0;  // 0..15
    uint16_t nFacing = 0;    // 16-bit angle
    int16_t nBallDir = 0;    // direction to the ball, 0..15
    uint16_t nBallAngle = 0;
    int nBallDist = 0;                         // engine units
    uint8_t nState = 0, nPrevState = 0;        // PLAYER_STATE
    uint8_t nCommand = 0, nPrevCommand = 0;    // PLAYER_COMMAND
    uint8_t nBehavior = 0, nPrevBehavior = 0;  // PLAYER_BEHAVIOR
    uint8_t bContact = 0, nContactSide = 0;
    CPlayer* pContactPlayer = nullptr;
    uint8_t bBallAtFeet = 0;
    uint8_t bCoachPreset = 0;
    uint8_t nSpecialDribbleStep = 0, nSpecialDribbleCounter = 0;
    uint8_t bSpecialDribbleDash = 0;            // a human dribbler's dash latch
    int8_t nTargetCellX = 0, nTargetCellZ = 0;  // formation target, grid cells
    int8_t nGridX = 0, nGridZ = 0;              // current grid cell in the side's frame
    CAIPool* pAIPool = nullptr;
    M3DXVector3 vStateVec;
    int nStateWord = 0;
    uint8_t nStateByte = 0;
};
