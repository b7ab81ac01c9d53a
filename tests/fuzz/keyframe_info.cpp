// Fuzzes the reader of "KeyFrameInfo.dat": any bytes read as a whole file, then every behaviour's
// record looked up from what was read.
#include <cstddef>
#include <cstdint>
#include "game/ai/AnimationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static _PlayerKeyFrameInfo table[CAnimationManager::BEHAVIOR_COUNT];
    bool isShort = false;
    const int n = CAnimationManager::ParseKeyFrameInfo(data, static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size),
                                                       table, &isShort);
    if (n < 0 || n > CAnimationManager::BEHAVIOR_COUNT) __builtin_trap();
    for (int i = 0; i < n; ++i)
        if (table[i].nBehavior != i || table[i].nAction != CAnimationManager::GetPlayerActionFromBehavior(i))
            __builtin_trap();
    return 0;
}
