/*
 * Plays a player's reaction to a challenge or his place in a wall, and decides whether the
 * challenge was a foul. Start turns the reaction into a behaviour, speed, direction and duration,
 * then for some falls has DrawFoul roll the punishment and a possible injury against the other
 * player. Update counts 50-ms ticks until the duration is over, with extra rules for walls, for
 * staggering back and for getting up after a stumble. The injury has to be settled in Start,
 * because Update reads it when the stumble ends to choose between rising and lying hurt.
 */
#include "game/ai/states/PlayerState_Fool.h"
#include <cstdlib>
#include "game/Game.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "system/MathKV.h"

namespace {
enum { FROM_BEHIND = 0, FROM_SIDE = 1, FROM_FRONT = 2 };
const int kStumble = 134, kStagger = 135, kDodge = 136, kStaggerFast = 137, kStaggerBack = 208;
const int kGetUp = 138, kInjure = 209;
const int kWallShortTicks = 18;
const int kBackOffTicks = 6, kBackOffFar = 3499, kBackOffAngle = 9999;
const int kBoxZ = 50432, kBoxInnerX = 92160, kBoxOuterX = 0x21400;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Subtracted from the thresholds in GetFoulType, so a higher value means milder decisions; without
// a device it is 0.
int Leniency(const CPlayer& p) {
    CDevice* device = p.GetDevice();
    return device ? device->m_NewMatchInfo.nRefereeLeniency : 0;
}

bool InWallAction(int action) { return action == 119 || action == 120; }
}  // namespace

int CPlayerState_Fool::GetUpTicks() const {
    const _AnimationSetInfo* info =
        m_pAnimationManager
            ? m_pAnimationManager->GetAnimationSetInfo(CAnimationManager::GetPlayerActionFromBehavior(kGetUp))
            : nullptr;
    // A missing animation gives 0, which completes the state on the update after the stumble ends.
    return info ? info->nTickCount - 5 : 0;
}

bool CPlayerState_Fool::IsBallInMyForbiddenZone() const {
    const CPlayer* fouler = m_pOther;
    if (!fouler || !fouler->m_pMyTeam || !m_pFootBall) return false;
    const M3DXVector3& at = m_pFootBall->m_vPos;
    // In the fouler's own frame his goal lies at -x.
    int x = fouler->m_pMyTeam->ConvertPos(at.x);
    // It is the ball's place that counts, not that of either player, and the edges are outside. In
    // the fouler's frame a ball at x -100,000, z 0 is in the box.
    return at.z < kBoxZ && at.z > -kBoxZ && x < -kBoxInnerX && x > -kBoxOuterX;
}

int CPlayerState_Fool::Approach(int direction) const {
    // Running the same way means the tackler came from behind: direction 5 against 4 differs by 1,
    // while 12 against 4 differs by 8 and is from the front. Differences of 3 to 6 are from the
    // side.
    int c = std::abs(CVectorHelper::DirDiff(direction & 15, m_pStatus->nDirection));
    return c <= 2 ? FROM_BEHIND : c <= 6 ? FROM_SIDE : FROM_FRONT;
}

int CPlayerState_Fool::GetFoulType(int direction, int slide, int behavior, int touched) const {
    (void)slide;
    // Other behaviours are never fouls. The slide flag plays no part in the type; it counts only
    // towards the injury.
    if (behavior != kStumble && behavior != kStagger && behavior != kStaggerFast) return FOUL_NONE;
    int L = Leniency(*m_pPlayer);
    bool box = IsBallInMyForbiddenZone();
    // Each call is a new draw, so the tests below are separate rolls in sequence and not bands of
    // a single number.
    auto R = []() { return MathKV::Random(0, 100); };
    // A lenient referee waves most falls in his box on.
    auto waved = [&]() { return box && MathKV::Random(0, 200 * L + 20000) > 9999; };
    int approach = Approach(direction);
    if (behavior == kStumble) {
        switch (approach) {
            case FROM_BEHIND:
                if (touched || waved()) return FOUL_NONE;
                // With leniency 0 a draw up to 30 is a yellow card and a higher one a plain foul;
                // leniency 10 lowers that limit to 20.
                return 30 - L < R() ? FOUL_PLAIN : FOUL_YELLOW;
            case FROM_SIDE:
                if (touched) {
                    if (waved()) return FOUL_NONE;
                    return 50 - L >= R() ? FOUL_PLAIN : FOUL_NONE;
                }
                if (box && 85 - L < R()) return FOUL_NONE;
                // Red is rolled first and the milder results share what is left: with leniency 0
                // about 15 in 100 are red, and the rest split roughly evenly between yellow and
                // plain.
                if (15 - L >= R()) return FOUL_RED;
                return 50 - L < R() ? FOUL_PLAIN : FOUL_YELLOW;
            default:
                // From the front a stumble is always punished, in the box as well, and touched
                // only lowers the card.
                if (touched) return 70 - L < R() ? FOUL_PLAIN : FOUL_YELLOW;
                return 80 - L < R() ? FOUL_YELLOW : FOUL_RED;
        }
    }
    // The two staggers. From behind or the side the box makes a foul less likely: with leniency
    // 20, an untouched stagger from behind is given up to a draw of 80 outside the box but only 30
    // inside.
    switch (approach) {
        case FROM_BEHIND:
            if (touched) return FOUL_NONE;
            return (box ? 50 - L : 100 - L) >= R() ? FOUL_PLAIN : FOUL_NONE;
        case FROM_SIDE:
            if (touched || (box ? 60 - L : 100 - L) < R()) return FOUL_NONE;
            return 20 - L < R() ? FOUL_PLAIN : FOUL_YELLOW;
        default:
            if (touched) return 60 - L >= R() ? FOUL_PLAIN : FOUL_NONE;
            if (20 - L >= R()) return FOUL_RED;
            return 60 - L < R() ? FOUL_PLAIN : FOUL_YELLOW;
    }
}

// The chance passed to CheckInjury; only a stumble can hurt. It rises as the tackler comes from
// further round to the front, and a slide without a touch is worst: 5, 10 and 15.
int CPlayerState_Fool::GetInjuryPossibility(int direction, int slide, int behavior, int touched) const {
    if (behavior != kStumble) return 0;
    bool rough = slide && !touched;
    switch (Approach(direction)) {
        case FROM_BEHIND: return rough ? 5 : 0;
        case FROM_SIDE: return rough ? 10 : slide ? 5 : 2;
        default: return rough ? 15 : 5;
    }
}

void CPlayerState_Fool::DrawFoul(int behavior) {
    CPlayer* p = m_pPlayer;
    if (!m_pOther) return;
    // The tackler's way as he comes in decides from where the foul came.
    int dir = m_pOther->m_Status.nDirection;
    int type = GetFoulType(dir, m_Param.bSlide, behavior, m_Param.bTouched);
    // Leaving here means that a fall waved on skips the injury check below as well.
    if (type == FOUL_NONE) return;
    CDevice* device = p->GetDevice();
    bool multiplayer = device && device->m_pGame && device->m_pGame->m_pMultiPlayerManager;
    // In a multiplayer game a plain foul doesn't injure; it takes at least a yellow card. A player
    // already hurt is not tested again.
    if (behavior == kStumble && !p->m_bInjured && (!multiplayer || type >= FOUL_YELLOW))
        p->CheckInjury(GetInjuryPossibility(dir, m_Param.bSlide, behavior, m_Param.bTouched));
    m_pOther->DoFoul(type, p);
}

void CPlayerState_Fool::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    m_bGettingUp = 0;
    m_bTimed = 1;
    m_pOther = nullptr;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_FoolStartParam*>(start);
    m_pOther = m_Param.pOther;
    int r = m_Param.nReaction;
    // Red is given here outright, without a roll, and the injury of a stumble is tested before it.
    if (m_Param.bSendingOff && m_pOther) {
        if (r == FOOL_STUMBLE && !p->m_bInjured)
            p->CheckInjury(
                GetInjuryPossibility(m_pOther->m_Status.nDirection, m_Param.bSlide, kStumble, m_Param.bTouched));
        m_pOther->DoFoul(FOUL_RED, p);
    }
    // The dodge is the fallback for a reaction not listed below; a duration of -1 means the
    // animation's own length.
    int behavior = kDodge, dir = st.nDirection, duration = -1;
    // At least walking pace, so that even a player who was standing is moved by the contact.
    int speed = Clamp(st.nTargetSpeed, st.nWalkSpeed, st.nJogSpeed);
    // One sixteenth of a turn, to the side given by nContactSide: direction 15 becomes 0 or 14.
    int turned = (dir + (st.nContactSide ? 1 : -1)) & 15;
    switch (r) {
        case FOOL_STUMBLE: behavior = kStumble; break;
        case FOOL_STAGGER: behavior = kStagger; break;
        case FOOL_STAGGER_FAST: behavior = kStaggerFast; break;
        // The record's nDirection serves as a speed here: 1200 gives 200.
        case FOOL_STAGGER_BACK: behavior = kStaggerBack, speed = m_Param.nDirection / 6; break;
        case FOOL_STAGGER_RUN: behavior = kStaggerFast, speed = st.nRunSpeed * 7 / 10, dir = turned; break;
        case FOOL_STAGGER_SPRINT: behavior = kStaggerFast, speed = st.nSprintSpeed * 7 / 10, dir = turned; break;
        case FOOL_STAND:
            behavior = BEHAVIOR_WAIT, speed = 0;
            // Ability 4 shortens the pause: 100 gives 10 ticks, 60 gives 30 and 0 gives 60.
            duration = ((100 - p->Ability(4)) * 2) / 4 + 10;
            break;
        case FOOL_SLOW_DOWN: behavior = BEHAVIOR_DECSPEED, speed = st.nJogSpeed; break;
        case FOOL_WALL:
        case FOOL_WALL_SHORT: behavior = BEHAVIOR_DEFENDER_WALL, speed = 0; break;
        case FOOL_WALL_MIRRORED:
        case FOOL_WALL_SHORT_MIRRORED: behavior = BEHAVIOR_DEFENDER_WALL_MIRRORED, speed = 0; break;
        case FOOL_WALL_JUMP: behavior = BEHAVIOR_DEFENDER_WALL_JUMP, speed = 0; break;
        case FOOL_WALL_JUMP_MIRRORED: behavior = BEHAVIOR_DEFENDER_WALL_JUMP_MIRRORED, speed = 0; break;
        default: break;
    }
    CVectorHelper vh;
    st.nDirection = static_cast<int16_t>(dir);
    st.nTargetSpeed = speed;
    st.vVelocity = vh.Vec3FromDirAndLen(speed, dir);
    p->SetBehavior(behavior);
    if (r == FOOL_WALL || r == FOOL_WALL_MIRRORED) {
        // The wall stands until the set piece replaces the state; each man starts at his own key frame.
        m_bTimed = 0;
        p->SetCurrentAction(m_pAnim->nAction, m_pAnim->nActionParam, MathKV::Random(0, 15) * 1024);
    } else if (r == FOOL_WALL_SHORT || r == FOOL_WALL_SHORT_MIRRORED) {
        duration = kWallShortTicks;
    }
    // GetActionTicks must come after SetBehavior to measure the new animation.
    m_nDuration = duration >= 0 ? duration : p->GetActionTicks() - 1;
    // Tested on the reaction and not the behaviour, because the run and sprint staggers share the
    // fast stagger's behaviour but draw no foul.
    bool drawn = r == FOOL_STUMBLE || r == FOOL_STAGGER_FAST || (r == FOOL_STAGGER && !m_Param.bSendingOff);
    if (drawn) DrawFoul(behavior);
}

void CPlayerState_Fool::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    // A man in the wall can turn the ball away only while it is free, with no owner and no
    // capture.
    if (ball && !p->m_pShareStatus->pBallOwner && !ball->GetCapture() && InWallAction(m_pAnim->nAction))
        p->CheckAndReflectBall(0, -1);
    // From tick 6 on he returns to WAIT as soon as the other player is more than 3499 away or
    // outside the angle he faces; having no other player counts as far. Until then he stands
    // still, at the longest for the duration.
    if (st.nBehavior == kStaggerBack && m_nTicks >= kBackOffTicks) {
        bool far = true;
        if (m_pOther) {
            const M3DXVector3& o = m_pOther->m_Status.vPos;
            int dx = o.x - st.vPos.x, dz = o.z - st.vPos.z;
            far =
                CVectorHelper::Distance(dx, dz) > kBackOffFar ||
                !CVectorHelper::DegreeDiffAbsIn(kBackOffAngle, CVectorHelper::DegreeFromCoordinate(dx, dz), st.nFacing);
        }
        if (far) {
            SetComplete(true);
            p->SetState(PLAYER_STATE_WAIT, nullptr);
            return;
        }
        BallCarrying::Stop(*p);
    }
    if (m_bTimed && m_nTicks >= m_nDuration) {
        BallCarrying::Stop(*p);
        // SetBehavior below replaces the stumble, and the flag also bars this branch, so the next
        // time the duration runs out the state completes.
        if (!m_bGettingUp && st.nBehavior == kStumble) {
            // Down on the ground, a quarter turned: he gets up, or lies there hurt.
            m_bGettingUp = 1;
            st.nDirection = static_cast<int16_t>((st.nDirection - 4) & 15);
            st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
            p->SetBehavior(p->m_bInjured ? kInjure : kGetUp);
            m_nDuration = GetUpTicks();
            // The clock restarts because the new duration counts from here; otherwise the ticks of
            // the fall would use it up.
            m_nElapsedMs = m_nTicks = 0;
            return;
        }
        SetComplete(true);
        return;
    }
    m_nElapsedMs += BallCarrying::Step(*p);
    // Whole 50-ms ticks: the short wall's 18 ticks are over at 900 ms.
    m_nTicks = m_nElapsedMs / 50;
}
