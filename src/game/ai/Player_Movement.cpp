// Movement, speed and fatigue of a player: his four speeds from his abilities, the ramp toward the
// speed his state asks for, the move by his velocity, stamina and fatigue over the match.
#include <cstddef>
#include <cstring>
#include "game/Game.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {

// The record's flag that spares a player the penalty of tiredness.
bool IsFatigueExempt(const _PlayerDataBase* r) { return r && r->m_nSkills[7] != 0; }

// Match length types scale fatigue: numerator and denominator by type 0..4.
const int kLengthScale[5][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {5, 2}};

// The fatigue thresholds at which the abilities are worked out again.
const int kFatigueSteps[4] = {75, 77, 79, 82};

// The three parts are summed as float and then cut toward zero, so parts adding up to 74.9 still
// read as 74. A threshold counts as reached when its whole number is.
int FatigueOf(const _PlayerCondition& c) {
    return static_cast<int>(c.fSprintFatigue + static_cast<float>(c.nPlayTimeFatigue + c.nCarriedFatigue));
}

// Fatigue base by the stamina ability: 30,000 at 60 rising 8,500 every 10 points.
int FatigueBase(int stamina) {
    // Clamping both ends keeps the base between 30,000 and 63,150 (stamina 99), so it can serve as
    // a divisor in UpdateFatigue.
    if (stamina < 60) stamina = 60;
    if (stamina > 99) stamina = 99;
    return 30000 + (stamina - 60) * 850;
}

}  // namespace

// Null when the shared status or the team manager is missing, so callers test the result before
// they read the match settings.
CDevice* CPlayer::GetDevice() const {
    CTeamManager* tm = m_pShareStatus ? m_pShareStatus->pTeamManager : nullptr;
    return tm ? tm->m_pDevice : nullptr;
}

_PlayerCondition CPlayer::GetCondition() const {
    // The record is held as raw bytes, hence the copy instead of a cast. Without a record the
    // caller gets zeros, which means fatigue 0 and stamina 0.
    _PlayerCondition c = {};
    if (m_pCondition) std::memcpy(&c, m_pCondition, sizeof(c));
    return c;
}

void CPlayer::SetCondition(const _PlayerCondition& c) {
    if (m_pCondition) std::memcpy(m_pCondition, &c, sizeof(c));
}

int CPlayer::GetCurrentFatigue() const { return FatigueOf(GetCondition()); }

// Rebuilds the player's match abilities from scratch: restore first, then lower or raise them for
// position, condition and tiredness, then derive the speeds. UpdateFatigue calls it again when a
// fatigue threshold is crossed.
void CPlayer::ApplyPlayerStatistics() {
    CTeam* team = m_pMyTeam;
    int slot = m_nPosIndex;
    int member = team && slot >= 0 ? team->GetSquadMember(slot) : -1;
    if (member >= 0) {
        // The restore has to come first. The changes below are relative, so without it they would
        // pile up with each call.
        team->RestorePlayerAbility(slot);
        if (MatchState() == MATCH_STATE_PLAY && m_pDataBase) {
            // The penalty for playing out of position holds only while the match is in play: the
            // formation gives each slot a position flag, and the player's own flags are checked
            // against it.
            int flags[CTeam::PLAYER_COUNT] = {};
            CTeamManager::GetPlyDetailPosFlagFromTeamFormation(flags, team->GetFormation());
            if (slot < CTeam::PLAYER_COUNT &&
                !CTeamManager::CheckPlyPositionRole(m_pDataBase->m_nPosFlags, flags[slot]))
                team->PositionReducePlayerAbility(member);
        }
        // Condition runs from 0 to 4 around a neutral 2: 6 points up or down at the ends, 3 at the
        // steps between.
        switch (GetCondition().nCondition) {
            case 4: team->IncPlayerAbility(member, 6); break;
            case 3: team->IncPlayerAbility(member, 3); break;
            case 1: team->IncPlayerAbility(member, -3); break;
            case 0: team->IncPlayerAbility(member, -6); break;
            default:
                if (m_bInjured || team->GetInjury(slot)) team->SetInjuryPlayerAbility(slot);
                break;
        }
        if (GetCurrentFatigue() == 75) {
            if (!IsFatigueExempt(m_pDataBase)) team->IncPlayerAbility(member, -12);
            m_nInjuryChance = 50;
        } else if (m_nInjuryChance > 100) {
            m_nInjuryChance = 100;
        }
    }
    // Done last, because the steps above may have changed the ability the speeds are taken from,
    // and done even for a player with no squad entry, who still needs speeds to move.
    ApplySpeedLevels();
}

void CPlayer::ApplySpeedLevels() {
    // Abilities under 60 count as 60, which sets the slowest speeds: run 480 + 180 = 660 and
    // sprint 1650 - 1440 / 2 = 930. At 99 they are 777 and 1223, so sprinting gains more from the
    // ability than running does.
    int s = Ability(2) > 60 ? Ability(2) : 60;
    m_Status.nRunSpeed = static_cast<uint16_t>(480 + 3 * s);
    m_Status.nSprintSpeed = static_cast<uint16_t>(1650 - (2340 - 15 * s) / 2);
    m_Status.nWalkSpeed = static_cast<uint16_t>(MakeValuePercent(206, s));
    m_Status.nJogSpeed = static_cast<uint16_t>(MakeValuePercent(550, s));
}

// One step of tiring: counts the step, spends or restores stamina, slows a ball owner who has none
// left, works out the time fatigue and refreshes the abilities at a threshold. It returns the
// whole fatigue, also when it leaves early for a player without squad entry or record, or one sent
// off.
int CPlayer::UpdateFatigue() {
    CTeam* team = m_pMyTeam;
    int member = team && m_nPosIndex >= 0 ? team->GetSquadMember(m_nPosIndex) : -1;
    if (member < 0 || !m_pCondition || team->IsMemberSentOff(member)) return GetCurrentFatigue();
    // The record is read once, and what changes written back once: reading it back whole right after
    // writing it stalls the processor.
    _PlayerCondition c = GetCondition();
    // The fatigue before this step sets the stamina cap below and is compared with the new value
    // at the end to find a crossed threshold.
    const int before = FatigueOf(c);
    // The counter goes up by one per call whatever the player's speed, so it measures steps taken
    // part in. The time fatigue is computed from this total.
    int played = ++team->m_nPlayerScore[member][PLY_SCORE_DISTANCE];
    // Tiredness lowers the ceiling for stamina by 500 a point: at fatigue 40 it is 30,000, and
    // from 100 upward it is 0, so nothing can be regained.
    int cap = (100 - before) * 500;
    if (cap < 0) cap = 0;
    CDevice* device = GetDevice();
    if (IsBallOwner()) {
        // The speed a ball owner can hold without spending stamina, a share of his run speed: with
        // run speed 660 and ability 11 at 80 it is 660 * 380 / 440 = 570.
        int limit = m_Status.nRunSpeed * (Ability(11) + 300) / 440;
        bool multiplayer = device && device->m_pGame && device->m_pGame->m_pMultiPlayerManager;
        // The sprint key counts only with a multiplayer manager present. Otherwise the behaviour
        // or the target speed decides whether he sprints.
        bool sprinting = (multiplayer && m_pInput && m_pInput->IsKeyHold(CInput::KEY_SPRINT)) ||
                         m_Status.nBehavior == BEHAVIOR_RUN_FAST || m_Status.nTargetSpeed > limit;
        // A sprint step costs 120 at ability 100 and 180 at 60, against 200 regained in a step
        // without sprinting.
        if (sprinting && c.nStamina > 0)
            c.nStamina -= (100 - Ability(6)) * 3 / 2 + 120;
        else if (!sprinting && c.nStamina < cap)
            c.nStamina += 200;
        // Out of stamina, he is held to the limit. Target speed and velocity are cut together, the
        // velocity keeping its direction, because the move in UpdatePosition uses the velocity and
        // not the target speed.
        if (c.nStamina <= 0 && m_Status.nTargetSpeed > limit) {
            m_Status.nTargetSpeed = limit;
            CVectorHelper vh;
            const M3DXVector3& v = m_Status.vVelocity;
            m_Status.vVelocity = vh.Vec3FromCoordinateAndLen(limit, v.x, v.z);
        }
    } else if (c.nStamina < cap) {
        c.nStamina += 200;
    }
    // The last cost may take stamina below zero, and a cap that has fallen may lie under the old
    // value, so both ends are clamped before the write.
    if (c.nStamina < 0) c.nStamina = 0;
    if (c.nStamina > cap) c.nStamina = cap;
    // Time fatigue is renewed only when he is asked for nearly his run speed or more. In slower
    // steps the old value stays, but the counter has gone on, so the next fast step catches up at
    // once.
    if (m_Status.nTargetSpeed >= m_Status.nRunSpeed - 100 && device && device->GetAIType() == AI_TYPE_NORMAL) {
        int type = device->m_NewMatchInfo.nTimeType <= 4 ? device->m_NewMatchInfo.nTimeType : 0;
        int64_t base = FatigueBase(Ability(6));
        // Computed from the total and not added up, so rounding losses don't gather. With stamina
        // ability 80 the base is 47,000: 9,400 steps give 235,000 / 47,000 = 5 at type 0 and 12 at
        // type 4. The product is taken in 64 bits before dividing.
        c.nPlayTimeFatigue =
            static_cast<int32_t>(int64_t(played) * 25 * kLengthScale[type][0] / (base * kLengthScale[type][1]));
    }
    // Only these two change: written alone, the record's other bytes stay as they are.
    std::memcpy(m_pCondition + offsetof(_PlayerCondition, nStamina), &c.nStamina, sizeof c.nStamina);
    std::memcpy(m_pCondition + offsetof(_PlayerCondition, nPlayTimeFatigue), &c.nPlayTimeFatigue,
                sizeof c.nPlayTimeFatigue);
    // This comes after the write, because ApplyPlayerStatistics reads the record afresh and must
    // find the new fatigue there.
    const int now = FatigueOf(c);
    if (!IsFatigueExempt(m_pDataBase))
        for (int step : kFatigueSteps)
            if (before < step && now > step - 1) {
                // One refresh is enough even if a step jumps over two thresholds, since the
                // abilities are rebuilt whole. Going from 74 to 76 crosses 75; staying at 76
                // crosses nothing.
                ApplyPlayerStatistics();
                break;
            }
    return now;
}

// Adds the cost of a single effort on top of the time fatigue. Training and the two kinds of
// lessons leave the player untouched.
void CPlayer::IncreaseFatigue(int amount) {
    CDevice* device = GetDevice();
    int ai = device ? device->GetAIType() : AI_TYPE_NORMAL;
    if (ai == AI_TYPE_TRAINING || ai == AI_TYPE_BASIC_LESSONS || ai == AI_TYPE_ADVANCED_LESSONS) return;
    int type = device && device->m_NewMatchInfo.nTimeType <= 4 ? device->m_NewMatchInfo.nTimeType : 0;
    _PlayerCondition c = GetCondition();
    // The sum stays a float, so small costs scaled down are kept: an amount of 3 at type 3 adds
    // 0.75, which whole numbers would lose.
    c.fSprintFatigue += static_cast<float>(amount) * kLengthScale[type][0] / kLengthScale[type][1];
    SetCondition(c);
}

void CPlayer::RecoverFatigueAfterRest(int period) {
    _PlayerCondition c = GetCondition();
    // The rest is taken from the carried part because UpdateFatigue may overwrite the play time
    // part from its running total, which would undo a cut made there.
    c.nCarriedFatigue -= period == 1 ? 6 : period == 2 ? 3 : period == 3 ? 2 : 0;
    SetCondition(c);
    UpdateFatigue();
}

// The time slice UpdatePosition multiplies the velocity by. A smaller slice slows the player on
// the pitch without touching his velocity.
int CPlayer::GetTickTimeOffset() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    int t = ball ? ball->GetTickTimeOffset() : 33;
    const _PlayerStatus& st = m_Status;
    if (st.nState == PLAYER_STATE_TURNONWITHBALL) {
        // Turning with the ball slows him by skill 3: level 100 costs nothing, 85 and 70 shorten
        // the slice, and the two 135 degree turns shorten it twice. From 33 at level 70: 33 - 3 =
        // 30, then 30 - 4 = 26.
        if (IsBallOwner() && !(ball && ball->m_nState == FOOTBALL_PASS)) {
            int skill = Ability(3) > 60 ? Ability(3) : 60;
            int level = skill >= 85 ? 100 : skill >= 71 ? 85 : 70;
            if (st.nBehavior == BEHAVIOR_TURN135_RIGHT_MIRRORED || st.nBehavior == BEHAVIOR_TURN135_RIGHT)
                t -= t * (100 - level) / 250;
            t -= t * (100 - level) / 215;
        }
        return t;
    }
    bool run =
        st.nState == PLAYER_STATE_RUNON || st.nState == PLAYER_STATE_RUNTO || st.nState == PLAYER_STATE_RUNTOWITHBALL ||
        (st.nState == PLAYER_STATE_TURNON && (st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST));
    if (run && st.nTargetSpeed > st.nJogSpeed && st.nSpeed != st.nContactSpeed) {
        // Half the slice is fixed and half grows with the speed reached, so the ramp shows in the
        // ground covered. From 33 with speed 300 of 600: 16 + 8 = 24. Requiring a target above jog
        // speed also keeps the divisor off zero.
        t = t / 2 + ((t / 2) * st.nSpeed) / st.nTargetSpeed;
        if (t < 1) t = 1;
    }
    return t;
}

// Moves the player by one step. The speed ramp has to run before GetTickTimeOffset, which reads
// the new speed, and the drawn position is taken after the move.
void CPlayer::UpdatePosition() {
    if (m_nControl == PLAYER_CONTROL_OFF) return;
    _PlayerStatus& st = m_Status;
    // The keeper's save is kept as a highlight a little after it started.
    if (IsGK() && m_nKeeperReplayCountdown >= 0 && !(m_pShareStatus && m_pShareStatus->nPeriod == 5)) {
        // The counter runs upward from 0 and saves on the 21st call; -1 means nothing is pending.
        if (++m_nKeeperReplayCountdown >= 21) {
            if (m_pAnimationManager) m_pAnimationManager->SaveReplayInfo(MatchState());
            m_nKeeperReplayCountdown = -1;
        }
    } else if (!IsGK()) {
        m_nKeeperReplayCountdown = -1;
    }
    st.vPrevPos = st.vPos;

    // Speed ramp toward the target speed.
    int state = st.nState;
    // Coming out of a turn with the ball, the running states skip the ramp and take the target
    // speed at once. The two keeper states ramp regardless.
    bool afterTurnWithBall = st.nPrevState == PLAYER_STATE_TURNONWITHBALL;
    bool ramp = ((state == PLAYER_STATE_RUNON || state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_RUNTOWITHBALL ||
                  (state == PLAYER_STATE_TURNON && (st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST ||
                                                    st.nBehavior == BEHAVIOR_RUNBACKWARD))) &&
                 !afterTurnWithBall) ||
                state == PLAYER_STATE_GK_GUARDMOVE || state == PLAYER_STATE_GK_RUNWITHBALL;
    if (!ramp) {
        st.nSpeed = st.nTargetSpeed;
    } else {
        int cmd = st.nCommand;
        bool quick = (state == PLAYER_STATE_RUNTO && (cmd == PLAYER_COMMAND_PRESS || cmd == PLAYER_COMMAND_GETBALL)) ||
                     (state == PLAYER_STATE_RUNON && cmd == PLAYER_COMMAND_INPUTHANDLE) ||
                     state == PLAYER_STATE_TURNON || state == PLAYER_STATE_GK_GUARDMOVE ||
                     state == PLAYER_STATE_GK_RUNWITHBALL;
        bool humanKicker = IsHumanControlled() && m_pShareStatus && m_pShareStatus->pLastKicker == this && !IsGK();
        // The fast ramp. A human who kicked the ball last is left out of it, unless he is the
        // keeper, and falls to the slower one below.
        if (st.nSpeed < st.nTargetSpeed && quick && !humanKicker) {
            int a = Ability(12) > 60 ? Ability(12) : 60;
            bool owned = m_pShareStatus && m_pShareStatus->pBallOwner;
            bool hard =
                IsHumanControlled() && (cmd == PLAYER_COMMAND_PRESS || (cmd == PLAYER_COMMAND_INPUTHANDLE && owned));
            int A = hard ? 20 : 60, B = hard ? 5 : 15;
            // The divisor is the number of steps from standstill to sprint speed: 60 at ability 60
            // and 45 at 100, or 20 and 15 for a human pressing or steering while somebody owns the
            // ball. The sum may pass the target a little; the next call then sets it exactly.
            st.nSpeed += st.nSprintSpeed / (A - B + B * (100 - a) / 40);
        } else {
            // A player of little acceleration still gets there.
            int step = Ability(12) - 30;
            if (step < 1) step = 1;
            // Adds ability 12 less 30 per step, 50 at ability 80. When the speed is above the
            // target the difference is negative, so slowing down happens in one step.
            if (st.nTargetSpeed - st.nSpeed >= step)
                st.nSpeed += step;
            else
                st.nSpeed = st.nTargetSpeed;
        }
    }

    M3DXVector3 v = st.vVelocity;
    // The factor counts in 256ths, so 128 halves the move. It is applied to a copy, which leaves
    // the stored velocity whole for the next step.
    if (st.nSpeedFactor != 256 && st.nContactSpeed != 0 && st.nTargetSpeed != 0 && state != PLAYER_STATE_TRAP &&
        state != PLAYER_STATE_TURNONWITHBALL && state != PLAYER_STATE_SHORTPASS) {
        v.x = static_cast<int>(int64_t(v.x) * st.nSpeedFactor / 256);
        v.y = static_cast<int>(int64_t(v.y) * st.nSpeedFactor / 256);
        v.z = static_cast<int>(int64_t(v.z) * st.nSpeedFactor / 256);
    }
    int t = GetTickTimeOffset();
    st.vPos.x += static_cast<int>(int64_t(v.x) * t / 50);
    st.vPos.y += static_cast<int>(int64_t(v.y) * t / 50);
    st.vPos.z += static_cast<int>(int64_t(v.z) * t / 50);
    m_Anim.vRenderPos = st.vPos >> 4;
    m_Anim.nRenderFacing = st.nFacing;

    // Only switched on here, and only for team 0, when its ball owner comes near the zone at the
    // far end.
    if (GetTeamID() == 0 && m_nPosIndex >= 0 && IsBallOwner() && IsNearForbiddenZone(0)) {
        CTeamManager* tm = m_pShareStatus->pTeamManager;
        if (tm && !tm->IsExcited()) tm->SetExcitement(true);
    }
}

void CPlayer::SetDirectionFlag(int* flags, int from, int to, int value) {
    from &= 15;
    to &= 15;
    // Walks the ring of 16 with both ends included and tests after writing, so from 13 to 3 sets
    // seven entries across the wrap and equal ends set one. The masks above let callers pass
    // negative steps.
    for (int d = from;; d = (d + 1) & 15) {
        flags[d] = value;
        if (d == to) break;
    }
}

// Opens the 16 directions, then closes those leading off the pitch or into opponents. Returns 1 if
// one is left, 0 if he is shut in.
int CPlayer::CheckAvailDribbleDir(int* flags, int) const {
    for (int d = 0; d < 16; ++d) flags[d] = 1;
    if (!m_pMyTeam) return 1;
    const M3DXVector3& p = m_Status.vPos;
    int ax = m_pMyTeam->ConvertPos(p.x);
    if (ax > 0x1B000) {
        // Direction 4 points along +x and 12 along -x, so close to the goal line the seven
        // directions around the outward one are closed.
        if (p.x > 0)
            SetDirectionFlag(flags, 1, 7, 0);
        else
            SetDirectionFlag(flags, 9, 15, 0);
    }
    // Deeper in the attacked end the sideline limit moves in from 61440 to 50432, which turns the
    // dribble inside earlier.
    int side = ax < 92161 ? 61440 : 0xC500;
    if (p.z > side) SetDirectionFlag(flags, 5, 11, 0);
    if (p.z < -side) SetDirectionFlag(flags, 13, 3, 0);

    bool defence = m_pMyTeam->IsPlayerInDefenceSide(this);
    int nearDist = defence ? 12800 : 10240;
    int reach = defence ? 23040 : 12800;
    bool nearBox = IsNearForbiddenZone(0);
    bool fast = m_Status.nSpeed > m_Status.nRunSpeed;
    if (m_pOpTeam) {
        for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer* o = m_pOpTeam->GetPlayer(i);
            if (!o || o->m_nControl == PLAYER_CONTROL_OFF) continue;
            int dx = o->m_Status.vPos.x - p.x, dz = o->m_Status.vPos.z - p.z;
            int dist = CVectorHelper::Distance(dx, dz);
            if (dist > reach) continue;
            bool isNear = dist <= nearDist;
            int c = CVectorHelper::DirFromCoordinate(dx, dz);
            int spread = -1;
            if (nearBox) {
                // Near the box, opponents at a distance are ignored and close ones shut three
                // directions, so that he keeps trying to get through.
                spread = isNear ? 1 : -1;
            } else if (CVectorHelper::DirDiffAbsIn(4, c, m_Status.nBallDir)) {
                spread = fast ? (isNear ? 2 : 1) : (isNear ? 3 : -1);
            } else {
                spread = isNear ? 5 : 3;
            }
            // An opponent in direction 2 with spread 5 closes 13 through 7, eleven of the sixteen.
            if (spread >= 0) SetDirectionFlag(flags, c - spread, c + spread, 0);
        }
    }
    for (int d = 0; d < 16; ++d)
        if (flags[d]) return 1;
    return 0;
}

// Side 1 asks about the own end, 0 about the other. Multiplying x by the end's sign folds both
// ends onto the positive one, so one box test serves both.
bool CPlayer::IsInForbiddenZone(int side) const {
    if (!m_pMyTeam) return false;
    // The own end lies at -x for a side attacking +x.
    int end = (side == 1) == (m_pMyTeam->m_nAttackDirection > 0) ? -1 : 1;
    int x = m_Status.vPos.x * end, z = m_Status.vPos.z;
    return z < 0xC500 && z > -0xC500 && x > 92160 && x < 0x21000;
}

bool CPlayer::IsNearForbiddenZone(int side) const {
    if (!m_pMyTeam) return false;
    int end = (side == 1) == (m_pMyTeam->m_nAttackDirection > 0) ? -1 : 1;
    // Compared in units of 256, a wider area than the exact box: about 60,400 to each side and
    // from about 71,700 outward, with no limit at the goal line.
    int x = m_Status.vPos.x >> 8, z = m_Status.vPos.z >> 8;
    if (z < -236 || z > 236) return false;
    return end < 0 ? x < -280 : x > 280;
}
