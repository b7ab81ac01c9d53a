// When and where each of the 225 behaviours meets the ball, and the layout of "KeyFrameInfo.dat"
// that holds it. The animation manager reads the file into the global data's table; the content
// builder writes it (tools/lib/KeyFrameInfoWriter) from the same layout.
#pragma once
#include <cstdint>

struct _PlayerKeyFrameInfo {
    int16_t nContactFrame;  // key frame of the touch; also read as a count of 50-ms samples
    int16_t nWindowEnd;     // last key frame of the contact window
    uint8_t nAuxFrames;     // turns end this many key frames early; side dives test up to it
    int16_t nReach;         // engine units from the player to the contact point
    int16_t nNearBound;     // signed ball-to-contact distance that still fits, engine units
    int16_t nFarBound;
    int16_t nLowHeight;  // ball heights at the touch, engine units
    int16_t nHighHeight;
    int16_t nContactDir;  // sixteenths of a turn from the facing
    int16_t nRunFrames;   // frames the current velocity carries him before the touch
    int16_t nAction;      // PLAYER_ACTION of the behaviour
    uint8_t nBehavior;
};

// "KeyFrameInfo.dat": a little-endian 32-bit record count, then 10-byte records, one per behaviour.
namespace KeyFrameInfoFile {
enum {
    RECORD_SIZE = 10,
    CONTACT = 0,      // signed
    WINDOW_END = 1,   // signed
    REACH = 2,        // signed, x 100
    NEAR_BOUND = 3,   // signed, x 100
    FAR_BOUND = 4,    // signed, x 100
    LOW_HEIGHT = 5,   // signed, x 100
    HIGH_HEIGHT = 6,  // signed, x 100
    AUX_FRAMES = 7,   // unsigned
    DIRECTION = 8,    // signed
    RUN_FRAMES = 9,   // signed
    DISTANCE_SCALE = 100,
};
}  // namespace KeyFrameInfoFile
