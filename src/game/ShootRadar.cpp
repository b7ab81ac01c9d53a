/*
 * Works out how widely a player's shot may scatter and how much of that spread the goal fills.
 * ParseShootRegion does the calculation from position, facing and match settings; the chance and
 * the random direction each run it on a local copy, while Update stores a shifted result in
 * m_Region for display. A null player leaves the region passed in unchanged.
 */
#include "game/ShootRadar.h"
#include "game/ai/Device.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

namespace {

const int kGoalX = 0x21000;

// Brings an angle difference into -32768..32767, so 65000 becomes -536, the short way round.
int Wrap16(int a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

}  // namespace

CShootRadar::CShootRadar(CInput* input) : m_pInput(input), m_Region{0, 127, 10, 117, 0} {}

void CShootRadar::ParseShootRegion(CPlayer* player, SHOOT_REGION* region) const {
    if (!player || !region) return;
    int x = player->m_Status.vPos.x, z = player->m_Status.vPos.z, a = player->m_Status.nFacing;
    // A team attacking the other way is turned by half a turn, position and facing alike, so the
    // rest can measure against the goal at positive x.
    if (player->m_pMyTeam && !player->m_pMyTeam->GetAttackDirection()) x = -x, z = -z, a -= 32768;
    const int d = (kGoalX - x) >> 6, zz = z >> 6;
    const CDevice* device = player->GetDevice();
    // The device's value and setting byte: the referee's leniency and the difficulty.
    const int value = device ? device->m_NewMatchInfo.nRefereeLeniency : 0;
    int setting = device ? device->m_NewMatchInfo.nDifficulty : 0;
    if (device && device->GetAIType() == AI_TYPE_TRAINING) setting = 0;
    // The spread grows with the squared distance. From the centre spot d is 2112 and zz is 0, so
    // with value 0 e is 34848 + 6000 = 40848. The squares are taken in 64 bits to avoid overflow.
    int e = static_cast<int>(((int64_t(d) * d + int64_t(zz) * zz) >> 7) - 100 * value + 6000);
    if (e < 0) e = 0;
    const int f = Wrap16(a - CVectorHelper::DegreeFromCoordinate(kGoalX - x, -z));
    // A positive h draws both limits inward and a negative one pushes them out, so setting 0 gives
    // the narrowest spread.
    const int h = setting == 0 ? 6000 : setting == 1 ? 2000 : setting == 2 ? -1000 : 0;
    const int lo = f + h - e - GOAL_HALF_ANGLE, hi = e + f - h + GOAL_HALF_ANGLE;
    // The limits can widen but not cut into the goal's own range, so the span is at least 21172
    // and the goal share at most 1.0.
    region->nMin = lo < -GOAL_HALF_ANGLE ? lo : -GOAL_HALF_ANGLE;
    region->nMax = hi > GOAL_HALF_ANGLE ? hi : GOAL_HALF_ANGLE;
    region->nGoalLow = -GOAL_HALF_ANGLE;
    region->nGoalHigh = GOAL_HALF_ANGLE;
    const CPlayer* keeper = player->m_pOpTeam ? player->m_pOpTeam->GetPlayer(0) : nullptr;
    region->nKeeper = keeper ? keeper->m_Status.vPos.z : 0;
}

int CShootRadar::GetShootChance(CPlayer* player) const {
    SHOOT_REGION r = m_Region;
    ParseShootRegion(player, &r);
    const int span = r.nMax - r.nMin;
    // With limits of -49434 and 49434 this is (21172 << 16) / 98868 = 14034, about 21 percent.
    return span > 0 ? static_cast<int>((int64_t(r.nGoalHigh - r.nGoalLow) << 16) / span) : 0;
}

int CShootRadar::GetShootDegree(CPlayer* player) const {
    if (!player) return 0;
    SHOOT_REGION r = m_Region;
    ParseShootRegion(player, &r);
    const int k = MathKV::Random(0, 32);
    const int span = r.nMax - r.nMin;
    const int target = k % 2 ? r.nMin + MathKV::Random(0, span) : r.nMax - MathKV::Random(0, span);
    const bool towardPlus = !player->m_pMyTeam || player->m_pMyTeam->GetAttackDirection();
    const int x = player->m_Status.vPos.x, z = player->m_Status.vPos.z;
    // 0x43400 is twice 0x21A00, so for the other attacking direction the aim line moves to x =
    // -0x21A00.
    return CVectorHelper::DegreeFromCoordinate(0x21A00 - x - (towardPlus ? 0 : 0x43400), target - z);
}

void CShootRadar::Update() {
    CPlayer* player = m_pInput ? m_pInput->m_pPlayer : nullptr;
    if (!player) return;
    ParseShootRegion(player, &m_Region);
    // The old minimum is copied first because the first subtraction turns nMin into 0. Limits of
    // -49434 and 49434 become 0 and 98868, and the goal range becomes 38848 to 60020.
    const int lo = m_Region.nMin;
    m_Region.nMin -= lo, m_Region.nMax -= lo, m_Region.nGoalLow -= lo, m_Region.nGoalHigh -= lo, m_Region.nKeeper -= lo;
}
