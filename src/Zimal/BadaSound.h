// The audio-output glue of the software mixer: the platform's AudioOut fed from the mixer.
#pragma once
#include "osp/Media.h"

// The output, or null before the sound engine opened it.
extern Osp::Media::AudioOut* g_pAudioOut;
constexpr int audioSampleRate = 22050;
constexpr int MAX_BUFFER_SIZE = audioSampleRate / 3;
