// Where a keeper's or thrower's hands hold the ball, per key frame, for the behaviours 150 to 185:
// one entry per behaviour, a table of rows or none, and whether its x is mirrored. The master table
// is written from the animations by the content builder (FootBallCaptureInfo_Tables.cpp); the global
// data keeps a copy made by InitFootBallCaptureInfo.
#pragma once
#include <cstdint>

struct _FOOTBALL_CaptureFrame {
    int16_t nKeyFrame;
    int16_t x, y, z;  // engine units in the holder's own frame; y -512: not held at this key
};

struct _FOOTBALL_CaptureInfo {
    const _FOOTBALL_CaptureFrame* pFrames;  // row n for key frame n; null: no hands
    int bMirrored;                          // x negated
    int nRows;                              // rows in pFrames
};

enum {
    CAPTURE_FIRST_BEHAVIOR = 150,
    CAPTURE_INFO_COUNT = 36,  // behaviours 150 to 185
    CAPTURE_NOT_HELD_Y = -512,
};

extern const _FOOTBALL_CaptureInfo k_starrCaptureInfo[CAPTURE_INFO_COUNT];

// Allocates a copy of the 36 entries into *out (the global data frees it with delete[]).
void InitFootBallCaptureInfo(_FOOTBALL_CaptureInfo** out);
