// The state of the running match that the team manager, both sides and every player share; each of
// them keeps a pointer to the team manager's one record. Cleared at every new match.
#pragma once
#include <cstdint>
#include "m3d/M3DXVector3.h"

class CTeamManager;
class CFootBall;
class CAnimationManager;
class CKVCamera;
class CPlayer;
class CTeam;
class CInput;

// The match states (1 play .. 15 entrance).
enum MATCH_STATE {
    MATCH_STATE_PLAY = 1,
    MATCH_STATE_KICKOFF_GOAL = 2,
    MATCH_STATE_KICKOFF = 3,
    MATCH_STATE_THROWIN = 4,
    MATCH_STATE_GOALKICK = 5,
    MATCH_STATE_CORNER = 6,
    MATCH_STATE_OFFSIDE = 7,
    MATCH_STATE_FREEKICK = 8,
    MATCH_STATE_PENALTY = 9,
    MATCH_STATE_PERIOD_END = 10,
    MATCH_STATE_CARD = 11,
    MATCH_STATE_INJURY = 12,
    MATCH_STATE_PERIOD_OVER = 13,
    MATCH_STATE_HIGHLIGHTS = 14,
    MATCH_STATE_ENTRANCE = 15,
};

struct _TeamShareStatus {
    CTeamManager* pTeamManager = nullptr;
    CFootBall* pFootBall = nullptr;
    CAnimationManager* pAnimationManager = nullptr;
    CKVCamera* pCamera = nullptr;
    CPlayer* pReceiver[2] = {};
    CPlayer* pOneTwoPasser[2] = {};
    CPlayer* pOneTwoWall[2] = {};
    CInput* pOneTwoInput[2] = {};
    M3DXVector3 vOneTwoTarget[2];
    CPlayer* pBallOwner = nullptr;
    int nBallOwnerFrames = 0;  // updates the owner has held the ball
    CPlayer* pLastKicker = nullptr;
    CPlayer* pLastDeflector = nullptr;
    CPlayer* pLastBallOwner = nullptr;
    CPlayer* pOffsideCandidate[11] = {};
    int nOwningSide = 2;      // 0, 1, or 2 for nobody
    uint8_t nMatchState = 0;  // MATCH_STATE
    uint8_t nPrevMatchState = 0;
    uint8_t nPeriod = 0;  // 1, 2 halves; 3, 4 extra time; 5 shoot-out
    int nUpdateCounter = 0;
    int nMatchClock = 0;
    uint8_t nPlacementState = 0;  // PLACEMENT_STATE
    CTeam* pSetPieceSide = nullptr;
    int nSpotX = 0, nSpotZ = 0;  // engine units
    int nMatchStateUpdates = 0;  // updates in the current match state
    uint8_t nMatchPhase = 0;     // 5 while a shoot-out runs
    CPlayer* pFouledPlayer = nullptr;
    int nCardFollowUp = 0;
    CPlayer* pOffsidePlayer = nullptr;
    int nCommentNo = -1;  // -1 none
    uint8_t bShootOutOption = 0;
};
