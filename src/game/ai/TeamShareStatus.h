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

// The placement states used inside a match state.
enum PLACEMENT_STATE {
    PLACEMENT_BEGIN = 0,      // scene, celebration or reaction
    PLACEMENT_SCENE_END = 1,  // a replay may follow
    PLACEMENT_PREPARE = 2,    // card shown, injury treated
    PLACEMENT_READY = 3,      // laid out, can be taken
    PLACEMENT_DONE = 5,
    PLACEMENT_LEAVING = 6,  // set just before the match state changes
};

// The caption the on-screen display shows for the team manager's comment number.
enum COMMENT {
    COMMENT_NONE = -1,
    COMMENT_HALF_TIME = 0,  // end of the first half or of the first extra-time half
    COMMENT_EXTRA_TIME_NEXT = 1,
    COMMENT_PENALTIES_NEXT = 2,  // after normal time or extra time
    COMMENT_GOAL = 3,
    COMMENT_MATCH_END = 4,
    COMMENT_PENALTY = 5,
    COMMENT_OFFSIDE = 6,
    COMMENT_FREEKICK = 7,  // not after a card
    COMMENT_CORNER = 8,
    COMMENT_THROWIN = 9,
    COMMENT_CARD_FIRST = 10,  // 10 to 13: captions with the carded player's panel
    COMMENT_CARD_LAST = 13,
    COMMENT_GOALKICK = 15,
    COMMENT_KICKOFF = 16,
    COMMENT_PENALTY_READY = 17,  // not after an injury
    COMMENT_SHOOTOUT_KICK_READY = 18,
    COMMENT_INJURY = 19,
    COMMENT_SHOOTOUT = 20,
    COMMENT_SHOOTOUT_KICK_JUDGED = 21,
    COMMENT_ENTRANCE = 24,
    COMMENT_ENTRANCE_OVER = 25,
    COMMENT_SCENE_OVER = 26,
    COMMENT_REPLAY_SKIPPED = 27,
    COMMENT_CARD_SHOWN = 28,  // 28 to 33 carry the carded player's panel too
    COMMENT_RED_CARD = 29,
    COMMENT_YELLOW_CARD = 30,
    COMMENT_CARD = 31,  // red or yellow, as the carded side's last card
    COMMENT_CARD_SHOWN_LAST = 33,
    COMMENT_PENALTY_GOAL = 34,
    COMMENT_COUNT = 35,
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
    CPlayer* pPrevKicker = nullptr;  // the last kicker before the latest kick
    CPlayer* pLastDeflector = nullptr;
    int nLastDeflectUpdate = -1;  // update counter of the last ball off a body, -1 none
    CPlayer* pLastBallOwner = nullptr;
    CPlayer* pOffsideCandidate[11] = {};
    CPlayer* pPotentialReceiver = nullptr;
    int nOwningSide = 2;  // 0, 1, or 2 for nobody
    int nPrevOwningSide = 2;
    uint8_t bPossessionChanged = 0;
    int16_t nCountdown = 0;            // counts down each update while positive
    uint8_t nMatchState = 0;           // MATCH_STATE
    uint8_t nPlacementMatchState = 0;  // the match state at the last placement update
    uint8_t nPrevMatchState = 0;
    uint8_t bClientChanged = 0;  // guest: state or placement changed
    uint8_t nPeriod = 0;         // 1, 2 halves; 3, 4 extra time; 5 shoot-out
    int nUpdateCounter = 0;
    int nMatchClock = 0;  // 12,000 a minute
    int nAddedTime = 0;   // clock units
    int bAddedTimeRunning = 0;
    int nAddedTimeElapsed = 0;
    int nCardKind = 0;
    int bInjuryPending = 0;
    uint8_t nPlacementState = 0;  // PLACEMENT_STATE
    uint8_t nPrevPlacementState = 0;
    CTeam* pSetPieceSide = nullptr;
    CPlayer* pSetPieceTaker = nullptr;
    int nSpotX = 0, nSpotZ = 0;  // engine units
    CPlayer* pGoalScorer = nullptr;
    int nWallSize = 0;
    int nMatchStateUpdates = 0;  // updates in the current match state
    int nClientUpdates = 0;      // guest: updates since the last change
    int nShootOutKick = 0;       // 0-based; side 0 takes the even kicks
    int nKickRing[10] = {};      // 1 goal, -1 miss, 0 not yet taken
    int nOffsideLineX = 0;       // in the attacking side's frame
    int nLastOffsideResult = -1;
    int nSubstitutionMade = 0;
    int nSubstitutionSides = 0;  // bit per side
    int nSubstitutionAnnounce = 0;
    int nCommentNo = COMMENT_NONE;                 // COMMENT
    int nEntranceStep = 0, nPrevEntranceStep = 0;  // guest
    int nOffsideLineShown = 0;
    uint16_t nRemoteGaugeAction = 0, nRemoteGaugePower = 0;
    int bRemoteGaugeFlag[2] = {};
    uint8_t bPenaltyInProgress = 0;
    int nPenaltyAimZone = -1;  // the zone the last penalty was aimed at: -1 the middle, 0..14 even
    int nPenaltyTakerInput = -1, nPenaltyKeeperInput = -1;
    int nLastPenaltyInput[2] = {-1, -1};
    uint8_t bShootOutOption = 0;  // a drawn friendly goes to penalties after 90 minutes
    CPlayer* pFouledPlayer = nullptr;
    CPlayer* pOffsidePlayer = nullptr;
};
