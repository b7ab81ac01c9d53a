// What the game and the content recipe of the match animations (tools/lib's AnimRecipe) share: the
// file of each of the 138 actions, the action each of the 225 behaviours plays and the behaviours
// played mirrored. CAnimationManager and CPlayer answer from these tables.
#pragma once

namespace AnimationTables {

// The counts fix the size of the tables below, where the position of an entry is its number.
// Inserting a row in the middle renumbers everything behind it, so the action numbers in the
// behaviour table and the behaviour numbers in the mirrored list would have to follow. Too many
// entries fail to compile, but too few are filled with zeros without an error: a missing file name
// becomes empty and a missing behaviour plays action 0. NAME_SIZE includes the terminator, so a
// file name may have at most 35 characters.
enum { ACTION_COUNT = 138, BEHAVIOR_COUNT = 225, NAME_SIZE = 36 };

// clang-format off
inline constexpr char kActionFile[ACTION_COUNT][NAME_SIZE] = {
    "WAIT.anim", "WALK.anim", "RUN.anim", "RUN_FAST.anim", "Struggle_Cover.anim", "Struggle_Pull_Run.anim",
    "Struggle_Resist_Run.anim", "Stand_FK.anim", "Pose_01.anim", "Pose_02.anim", "STEPSIDE_LEFT.anim",
    "STEPFORWARD.anim", "STEPBACKWARD.anim", "RUNBACKWARD.anim", "SLOWDOWN.anim", "DECSPEED.anim",
    "TURN90_LEFT.anim", "TURN90_LEFT_FAST.anim", "TURN180_LEFT.anim", "TURN180_LEFT_FAST.anim",
    "TURN180_LEFT_RUN.anim", "CONTROL.anim", "CONTROL_LOW.anim", "CONTROL_HIGH.anim", "STOPBALL.anim",
    "FAST_BREAK.anim", "CONTROL_HIGH_RUN.anim", "CONTROL_JUMP_RUN.anim", "TURN45_WITHBALL_LEFT.anim",
    "TURN45_WITHBALL_RIGHT.anim", "TURN45_WITHBALL_HEAD_LEFT.anim", "TURN90_WITHBALL_LLEG2L.anim",
    "TURN90_WITHBALL_LLEG2L_TURN.anim", "TURN90_WITHBALL_LLEG2R.anim", "TURN90_WITHBALL_LLEG2R_TURN.anim",
    "TURN90_WITHBALL_LEFT_LOW.anim", "TURN90_WITHBALL_FAST_LEFT.anim", "TURN90_WITHBALL_FAST_RIGHT.anim",
    "TURN180_WITHBALL_LOW.anim", "TURN180_WITHBALL.anim", "TURN180_WITHBALL_FAST_LONG.anim",
    "TURN180_WITHBALL_DRIBBLE.anim", "CONTROL90_LEFT.anim", "CONTROL90_LEFT_LOW.anim", "CONTROL180.anim",
    "CONTROL_HIGH90_LEFT.anim", "CONTROL_HIGH180.anim", "DRIBBLE.anim", "DRIBBLE_RUN.anim", "DRIBBLE_RUN_FAST.anim",
    "DRIBBLE_RUN_HEAD.anim", "DRIBBLE_SIDE_LEFT.anim", "DRIBBLE_SIDE_LEFT_TO_FRONT.anim", "KICK.anim",
    "KICK90_LEFT.anim", "KICK180.anim", "KICK_FAST.anim", "HEEL_PASS.anim", "KICK_NORMAL_LOW.anim",
    "HEAD_PASS_FRONT.anim", "HEAD_PASS_RIGHT.anim", "HEADER_JUMP_FRONT.anim", "HEADER_JUMP_RIGHT.anim",
    "HEADER180_JUMP.anim", "FAKE_SHOOT_LEFT.anim", "FAKE_SHOOT_RIGHT.anim", "SPECIAL_SHOT.anim", "KICK_STRONG.anim",
    "KICK_STRONG_LOW.anim", "KICK_STRONG_MAX.anim", "KICK_STRONG90_LEFT.anim", "KICK_STRONG180.anim",
    "KICK_STRONG90_LEFT_LOW.anim", "KICK_STRONG180_LOW.anim", "KICK_STRONG180_MID.anim", "SHOOT.anim",
    "SHOOT_MAX.anim", "BIKE.anim", "HEADER_DIVING.anim", "HALF_VOLLY.anim", "STUMBLE.anim", "STAGGER.anim",
    "DODGE_JUMP.anim", "STAGGER_FAST.anim", "GET_UP.anim", "CROSSING.anim", "FLIP_FLAP.anim",
    "MARSILLE_ROULETTE.anim", "DRIBBLE_BACK.anim", "TACKLE.anim", "SLIDETACKLE.anim", "SLIDETACKLE_LEFT.anim",
    "GK_GUARD.anim", "GK_Rush_Out.anim", "GK_Kick_Out.anim", "GK_SAVE_Mid_Ground.anim", "GK_SAVE_RIGHT_Jump.anim",
    "GK_Save_RIGHT_Low.anim", "GK_save_RIGHT_side_down.anim", "GK_Stand_With_Ball.anim", "GK_RUN_WITH_BALL.anim",
    "GK_RUN_BACKWARD_WITHBALL.anim", "GK_UP_TO_STAND.anim", "GK_CATCHBALL.anim", "GK_save_up.anim",
    "GK_SAVE_WARD.anim", "GK_THROW_BALL.anim", "GK_THROW_BALL_SHORT.anim", "GK_CATCHBALL_MID.anim",
    "GK_SAVE_BACK_HIGH.anim", "GK_SAVE_DOWN.anim", "GK_SAVE_RIGHT_SIDE_DOWN_LOSE.anim",
    "GK_SAVE_RIGHT_LOW_LOSE.anim", "GK_SAVE_RIGHT_JUMP_LOSE.anim", "Throw_In_Ready.anim", "Throw_In.anim",
    "Referee.anim", "Angry.anim", "Lose_Pose.anim", "DEFENDER_WALL.anim", "DEFENDER_WALL_JUMP.anim",
    "Win_Normal.anim", "DRIBBLE_FROM_SIDE.anim", "TAKE_THE_BALL_IN_FRONT.anim", "TURN135_LEFT.anim",
    "TURN135_RIGHT.anim", "STAGGER_BACK.anim", "INJURE.anim", "CONTROL_FAR.anim", "CONTROL_TURN_90_LET.anim",
    "warmup01.anim", "warmup02.anim", "warmup03.anim", "warmup04.anim", "warmup05.anim", "warmup06.anim",
    "CELEBRATION1.anim", "CELEBRATION2.anim",
};

// The action each behaviour plays.
inline constexpr unsigned char kActionOfBehavior[BEHAVIOR_COUNT] = {
      0,   1,   2,   3,   2,   3,   4,   5,   5,   6,   6,  10,  10,  11,  12,  // 0-14
     13,  14,  15,  16,  16,  17,  17,  18,  18,  19,  19,  20,  20,  21,  22,  // 15-29
     23,  26,  24,  24,  25,  26,  27,  28,  29,  28,  29,  30,  30,  31,  33,  // 30-44
     33,  31,  32,  34,  35,  35,  36,  37,  38,  38,  39,  39,  40,  40,  41,  // 45-59
     41,  42,  42,  43,  43,  44,  44,  45,  45,  46,  46,  47,  48,  49,  47,  // 60-74
     48,  49,  50,  51,  51,  52,  52,  53,  53,  54,  54,  55,  55,  56,  57,  // 75-89
     57,  58,  58,  59,  60,  60,  61,  62,  62,  63,  64,  65,  66,  66,  67,  // 90-104
     67,  68,  68,  69,  69,  70,  70,  71,  71,  72,  72,  73,  73,  74,  74,  // 105-119
     75,  75,  76,  76,  77,  78,  79,  79,  53,  90,  91,  91,  54,  54,  80,  // 120-134
     81,  82,  83,  84,   7,  85,  86,  86,  87,  87,  88,  89,  90,  91,  91,  // 135-149
     92,  93,  93,  94,  95,  96,  96,  97,  97,  98,  98,  99, 100, 101, 102,  // 150-164
    103, 104, 105, 105, 106, 106, 107, 107, 108, 114, 115, 109, 109, 110, 110,  // 165-179
    111, 111, 112, 112, 113, 113,   0, 119, 119, 120, 120, 116, 118, 117,   8,  // 180-194
      9, 121,  28,  29,  29,  28, 122, 122, 123,  48,  49, 125, 125, 126, 127,  // 195-209
    128, 128, 129, 129,  56,  56,  89, 130, 131, 132, 133, 134, 135, 136, 137,  // 210-224
};

// Behaviours played mirrored.
inline constexpr short kMirrored[] = {7,   10,  11,  19,  21,  23,  25,  27,  42,  45,  46,  50,  53,  56,  58,  59,  62,
                           64,  65,  68,  70,  79,  81,  83,  85,  87,  90,  92,  94,  98,  105, 107, 109, 111,
                           113, 115, 117, 119, 121, 123, 126, 131, 133, 142, 144, 149, 151, 155, 157, 159, 167,
                           169, 171, 176, 178, 180, 182, 184, 188, 190, 199, 200, 202, 206, 208, 210, 213, 216};
// clang-format on

// Action 0 for a behaviour outside 0..224.
inline int ActionOfBehavior(int behavior) {
    // Both ends of the range are tested before the table is read, so -1 and 225 give action 0,
    // WAIT.anim, while 224 gives 137, CELEBRATION2.anim. Several behaviours can share one action:
    // 18 and 19 both give 16, TURN90_LEFT.anim, and differ only in mirroring. The action alone
    // therefore does not tell which behaviour is playing, and a caller that needs the side must
    // also ask IsMirroredBehavior with the same behaviour number.
    return behavior >= 0 && behavior < BEHAVIOR_COUNT ? kActionOfBehavior[behavior] : 0;
}

// Takes a behaviour number, not an action number; both are plain integers, so the compiler does
// not catch a mix-up. Of the pair 18 and 19, which share one left-turn file, only 19 is listed and
// is played as the mirror image. Numbers outside the behaviour range are not in the list and give
// false, which fits the unmirrored action 0 that ActionOfBehavior returns for them.
inline bool IsMirroredBehavior(int behavior) {
    // A plain scan from the front, with the length taken from the array itself. A new entry needs
    // no count to be changed, and the result does not depend on the list being sorted.
    for (short b : kMirrored)
        if (b == behavior) return true;
    // Reached only after the whole list has been compared, so an unmirrored behaviour costs the
    // full scan.
    return false;
}

}  // namespace AnimationTables
