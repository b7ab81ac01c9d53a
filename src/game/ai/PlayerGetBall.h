// What a player needs to meet the ball with one behaviour: its key-frame record, extended with what
// the interception tests work out (the way still to go, the turn the animation leaves over).
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "m3d/M3DXVector3.h"

struct _PlayerGetBallParam : _PlayerKeyFrameInfo {
    M3DXVector3 vOffset;       // out: the way (x, 0, z) the body must still move to the contact
    int8_t nResidualTurn = 0;  // out: the turn the animation does not cover, -2..2 sixteenths
    uint8_t bAdjust = 0;       // out: 1 when the contact needs the body carried by its velocity
    uint8_t bMayTurn = 0;      // in: 1 allows one retry with the facing turned to the ball
    _PlayerGetBallParam() : _PlayerKeyFrameInfo() {}
};

// The kind of contact asked of GetPlayerGetBallAction.
enum PLAYERGETBALL_ACTIONTYPE {
    GETBALL_IN_PLACE = 0,
    GETBALL_RUNNING = 1,
    GETBALL_TURNING = 2,
    GETBALL_FIRST_TIME_PASS = 3,
    GETBALL_FIRST_TIME_LONG = 4,
    GETBALL_FIRST_TIME_SHOT = 5,
    GETBALL_TACKLE = 6,
    GETBALL_SLIDE_TACKLE = 7,
};

// How near the ball a player may ask for a contact or a tackle: the ball's receiver from farther.
enum { GETBALL_REACH_RECEIVER = 38400, GETBALL_REACH_OTHER = 9600 };

// What a first-time long ball or shot is asked to be (from the human's power gauge): its power
// 0..100, a lob, the second kind of kick, and a volley wanted.
struct _GetBallKickIntent {
    int nPower;
    uint8_t bLob;
    uint8_t bSecond;
    uint8_t bVolley;
};
