/*
 * Copies the master table entry by entry; the frame rows stay shared.
 */
#include "game/ai/FootBallCaptureInfo.h"

void InitFootBallCaptureInfo(_FOOTBALL_CaptureInfo** out) {
    if (!out) return;
    *out = new _FOOTBALL_CaptureInfo[CAPTURE_INFO_COUNT];
    for (int i = 0; i < CAPTURE_INFO_COUNT; ++i) (*out)[i] = k_starrCaptureInfo[i];
}
