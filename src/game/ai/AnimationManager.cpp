#include "game/ai/AnimationManager.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "game/Global.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "osp/Log.h"
#include "system/FileStream.h"
#include "system/MemoryStream.h"

// clang-format off
const char CAnimationManager::szActName[ACTION_COUNT][NAME_SIZE] = {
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
static const uint8_t kActionOfBehavior[CAnimationManager::BEHAVIOR_COUNT] = {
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
// clang-format on

CAnimationManager::CAnimationManager() {}

CAnimationManager::~CAnimationManager() { ReleaseAnimationInfo(); }

int CAnimationManager::Initialize(CM3DDevice2* device) {
    ReleaseAnimationInfo();
    m_pM3DDevice = device;
    int ok = LoadAnimationSets();
    if (m_pTeamManager) {
        const M3DXVector3 origin;
        for (CTeam& team : m_pTeamManager->m_Team)
            for (CPlayer& p : team.m_Players) {
                p.SetPosition(&origin);
                p.SetRotation(0);
            }
    }
    int records = 0;
    if (!LoadKeyFrameInfo(&records) || records < BEHAVIOR_COUNT) ok = 0;
    if (!CreateGoalNets()) ok = 0;
    return ok;
}

int CAnimationManager::LoadAnimationSets() {
    m_pAnimController = new CM3DXAnimationController();
    int ok = 1;
    for (int a = 0; a < ACTION_COUNT; ++a) {
        char path[64];
        std::snprintf(path, sizeof path, "Act\\%.35s", szActName[a]);
        CM3DXAnimationSet* set = m_pAnimController->Load(path, 1);
        int period = set ? set->GetPeriod() : 0;
        _AnimationSetInfo& info = m_AnimationSetInfo[a];
        if (period <= 0) {
            // A length of 0 would hold the clock below the first key frame: action 0 plays instead.
            AppLog("animation \"%s\" missing or empty: action 0 stands in", path);
            ok = 0;
            info = a > 0 ? m_AnimationSetInfo[0] : _AnimationSetInfo{nullptr, 0, 0};
            continue;
        }
        info.pSet = set;
        info.nPeriod = period;
        info.nTickCount = TickCountOfPeriod(period);
    }
    return ok;
}

int CAnimationManager::CreateGoalNets() {
    const M3DXVector3 at(8668, 50, 0);
    int settled = 1;
    for (int g = 0; g < GOAL_COUNT; ++g) {
        m_pGoal[g] = new CKineticGoal(g, &at);
        // Bounded, so that a net that never comes to rest cannot hold the loading up.
        int n = 0;
        while (m_pGoal[g]->Update() > 0 && ++n < NET_SETTLE_LIMIT) {
        }
        if (m_pGoal[g]->NeedUpdate()) {
            AppLog("goal net %d not settled after %d updates", g, NET_SETTLE_LIMIT);
            settled = 0;
        }
    }
    return settled;
}

void CAnimationManager::ReleaseAnimationInfo() {
    for (CKineticGoal*& g : m_pGoal) {
        delete g;
        g = nullptr;
    }
    delete m_pAnimController;
    m_pAnimController = nullptr;
    std::memset(m_AnimationSetInfo, 0, sizeof m_AnimationSetInfo);
}

const _AnimationSetInfo* CAnimationManager::GetAnimationSetInfo(int action) const {
    return &m_AnimationSetInfo[action >= 0 && action < ACTION_COUNT ? action : 0];
}

int CAnimationManager::GetPlayerActionFromBehavior(int behavior) {
    return behavior >= 0 && behavior < BEHAVIOR_COUNT ? kActionOfBehavior[behavior] : 0;
}

int CAnimationManager::ParseKeyFrameInfo(const uint8_t* data, int size, _PlayerKeyFrameInfo* table, bool* isShort) {
    using namespace KeyFrameInfoFile;
    std::memset(table, 0, sizeof(_PlayerKeyFrameInfo) * BEHAVIOR_COUNT);
    *isShort = true;
    if (!data || size < 4) return 0;
    int32_t count = static_cast<int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t(data[3]) << 24));
    if (count < 0) return 0;
    const int present = (size - 4) / RECORD_SIZE;
    const int wanted = count < BEHAVIOR_COUNT ? count : BEHAVIOR_COUNT;
    const int n = wanted < present ? wanted : present;
    *isShort = count > present;
    for (int i = 0; i < n; ++i) {
        const uint8_t* b = data + 4 + i * RECORD_SIZE;
        auto s = [b](int at) { return static_cast<int16_t>(static_cast<int8_t>(b[at])); };
        _PlayerKeyFrameInfo& r = table[i];
        r.nContactFrame = s(CONTACT);
        r.nWindowEnd = s(WINDOW_END);
        r.nAuxFrames = b[AUX_FRAMES];
        r.nReach = static_cast<int16_t>(s(REACH) * DISTANCE_SCALE);
        r.nNearBound = static_cast<int16_t>(s(NEAR_BOUND) * DISTANCE_SCALE);
        r.nFarBound = static_cast<int16_t>(s(FAR_BOUND) * DISTANCE_SCALE);
        r.nLowHeight = static_cast<int16_t>(s(LOW_HEIGHT) * DISTANCE_SCALE);
        r.nHighHeight = static_cast<int16_t>(s(HIGH_HEIGHT) * DISTANCE_SCALE);
        r.nContactDir = s(DIRECTION);
        r.nRunFrames = s(RUN_FRAMES);
        r.nAction = static_cast<int16_t>(GetPlayerActionFromBehavior(i));
        r.nBehavior = static_cast<uint8_t>(i);
    }
    return n;
}

int CAnimationManager::LoadKeyFrameInfo(int* records) {
    static const char kName[] = "KeyFrameInfo.dat";
    if (records) *records = 0;
    CGlobal* global = GetGlobal();
    if (!global || !global->m_pKeyFrameInfo) return 0;
    std::vector<uint8_t> bytes;
    CFileStream file;
    if (file.Open(kName, CRawFile::OPEN_READ) == 1) {
        bytes.resize(file.GetLength() > 0 ? file.GetLength() : 0);
        bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<int>(bytes.size())));
        file.Close();
    } else {
        CMemoryStream mem(kName);
        if (mem.GetLength() <= 0) {
            std::memset(global->m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * BEHAVIOR_COUNT);
            AppLog("%s: not found; every behaviour has contact frame 0", kName);
            return 0;
        }
        bytes.assign(mem.GetBuffer(), mem.GetBuffer() + mem.GetLength());
    }
    bool isShort = false;
    int n = ParseKeyFrameInfo(bytes.data(), static_cast<int>(bytes.size()), global->m_pKeyFrameInfo, &isShort);
    if (isShort) AppLog("%s: short file, %d records read", kName, n);
    if (n < BEHAVIOR_COUNT) AppLog("%s: %d of %d records", kName, n, int(BEHAVIOR_COUNT));
    if (records) *records = n;
    return 1;
}

int CAnimationManager::GetPlayerKeyFrameInfo(int behavior, _PlayerKeyFrameInfo* out) {
    CGlobal* global = GetGlobal();
    if (!out) return 0;
    if (!global || !global->m_pKeyFrameInfo) {
        std::memset(out, 0, sizeof *out);
        return 1;
    }
    *out = global->m_pKeyFrameInfo[behavior >= 0 && behavior < BEHAVIOR_COUNT ? behavior : 0];
    return 1;
}
