#include "Zimal/BadaSound.h"

Osp::Media::AudioOut* g_pAudioOut = nullptr;
