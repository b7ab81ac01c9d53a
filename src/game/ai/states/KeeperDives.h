// The keeper's dives as behaviours: which are wards, side dives and losing dives, the side a dive
// goes to, and the directions a parry takes; shared by his guard and his save.
#pragma once
#include <algorithm>
#include <initializer_list>
#include "game/ai/Behaviors.h"

namespace keeperdives {

inline bool In(int b, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), b) != list.end(); }
inline bool IsWard(int b) {
    return In(b, {BEHAVIOR_GK_SAVE_WARD_MIRRORED, BEHAVIOR_GK_SAVE_WARD, BEHAVIOR_GK_SAVE_DOWN_MIRRORED,
                  BEHAVIOR_GK_SAVE_DOWN});
}
// The dives to either side, low to high, and their losing forms (the back-high dive is not one).
inline bool IsSideDive(int b) {
    return (b >= BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN) ||
           (b >= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE);
}
inline bool IsBackHighDive(int b) {
    return b == BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED || b == BEHAVIOR_GK_SAVE_BACK_HIGH;
}
inline bool IsLoseDive(int b) {
    return b >= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE;
}
// The side a dive goes to: -1 the minus side (the facing turned -0x4000), 1 the plus side.
inline int DiveSide(int b) {
    if (b == BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED) return 1;
    if (b == BEHAVIOR_GK_SAVE_BACK_HIGH) return -1;
    return b % 2 == 1 ? -1 : 1;
}
// The direction of a parry toward the minus side (h - c) or the plus side (h + c), kept off his goal.
inline int MinusSide(int h, int c) {
    int d = h - c;
    if (d < 0) d = 0;
    if (d < 8 && h > 8) d = 8;
    return d;
}
inline int PlusSide(int h, int c) {
    int d = h + c;
    if (d >= 16) d = 0;
    if (d > 8 && h < 8) d = 8;
    return d;
}

}  // namespace keeperdives
