// Capture, goal detection, rebounds off the goal frame, nets and boards, and the out-of-play rules.
// The ball decides these itself inside its update; the results go to the team manager.
#include <cstdint>
#include <cstdlib>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/menu_iphone/Menu.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

namespace {

// The goal frame: the mouth's plane, the posts' axes, the bar and the net's depth, engine units.
const int kMouthX = 135424;
const int kNetBackX = 141568;
const int kGoalDepthX = 142848;
const int kPostZ = 10586;
const int kGoalHeight = 6650;
const int kWoodRadius = 566;
// The wood is 512 units either side of the bar's axis: 6138 and 7162 around 6650.
const int kBarLow = 6138;
const int kWoodTop = 7162;
// The ball is out 512 units beyond the touch line, but the throw is taken on the line itself.
const int kThrowInZ = 86016, kOutZ = 86528;
const int kGoalKickX = 120064;
// The corner spot lies 512 units inside both the goal line and the touch line.
const int kCornerX = 134656, kCornerZ = 85504;

bool IsTouchPadLesson(const CDevice* device) {
    return device && device->GetAIType() == AI_TYPE_TRAINING && device->m_nTrainingState >= 26 &&
           device->m_nTrainingState <= 41;
}

}  // namespace

// ---- holding and placing ----

void CFootBall::SetCapture(CPlayer* p) {
    // A null holder leaves the ball as it was; use ReleaseCapture to let go of it.
    if (!p) return;
    _TeamShareStatus* ss = m_pTeamManager ? &m_pTeamManager->m_ShareStatus : nullptr;
    int heroMode = m_pDevice ? m_pDevice->m_NewMatchInfo.nCareerHeroMode : 0;
    if (p->IsGK() && heroMode == CAREER_HERO_NONE && p->m_pOpTeam) {
        // A keeper's catch takes the opponents' human inputs off their outfield players.
        for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer* op = p->m_pOpTeam->GetPlayer(i);
            if (op->m_pInput) op->SetInputHandle(nullptr);
        }
    }
    if (ss) ss->pBallOwner = p;
    m_pCapturePlayer = p;
    m_nState = FOOTBALL_STILL;
    m_nDestFrame = -1;
    // Drops the precomputed flight, so no old sample can move the ball while it is held.
    m_nFrameCount = m_nCurFrame = m_nTimeInFrame = 0;
    m_bCaptured = 1;
    m_vVelocity = M3DXVector3();
}

// Leaves pBallOwner in the shared status alone, so GetLastToucher can still name the holder after
// the release.
void CFootBall::ReleaseCapture() {
    m_pCapturePlayer = nullptr;
    m_bCaptured = 0;
}

void CFootBall::PutDownFootball(int x, int z) {
    m_pCapturePlayer = nullptr;
    m_bCaptured = 0;
    m_vPos = M3DXVector3(x, 0, z);
    m_nFrameCount = m_nCurFrame = m_nTimeInFrame = 0;
    m_nDestFrame = -1;
    m_vVelocity = M3DXVector3();
    m_nState = FOOTBALL_STILL;
    // Placing the ball counts as a kick, which SetCapture does not.
    m_nKickCount++;
}

CPlayer* CFootBall::GetLastToucher() const {
    if (!m_pTeamManager) return nullptr;
    const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
    return ss.pBallOwner ? ss.pBallOwner : ss.pLastBallOwner;
}

CTeam* CFootBall::GetKickTeam() const {
    if (!m_pTeamManager) return nullptr;
    CPlayer* toucher = GetLastToucher();
    if (toucher && toucher->m_pOpTeam) return toucher->m_pOpTeam;
    return m_pTeamManager->GetTeam(0);
}

// ---- goals ----

bool CFootBall::IsInGoalVolume(const M3DXVector3& p) {
    // The absolute values let one test serve both goals. The comparisons are strict: a ball
    // exactly on the mouth's plane is not in yet.
    int ax = std::abs(p.x);
    return ax > kMouthX && ax < kGoalDepthX && std::abs(p.z) < kPostZ && p.y < kGoalHeight;
}

void CFootBall::UpdateGoalInfo() {
    m_nGoalHistory <<= 1;
    if (IsInGoalVolume(m_vPos)) m_nGoalHistory |= 1;
    // The five newest bits must read 01111: outside once, then inside for four updates running.
    // The goal is given on the fourth update inside and not again on the fifth, when they read
    // 11111.
    if (!m_pTeamManager || (m_nGoalHistory & 0x1F) != 0x0F) return;
    const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
    // The history has already been shifted, so a pattern completed outside play is dropped and not
    // held over until play resumes.
    if (ss.nMatchState != MATCH_STATE_PLAY) return;
    // In the shoot-out a ball that creeps in late is no goal.
    if (ss.nPeriod == 5 && ss.nMatchStateUpdates >= 24) return;
    Goal();
}

void CFootBall::Goal() {
    CTeamManager* tm = m_pTeamManager;
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    CTeam* home = tm->GetTeam(0);
    int type = m_pDevice ? m_pDevice->GetAIType() : AI_TYPE_NORMAL;
    CTeam* conceding;
    // Outside a normal match team 0 concedes at either end. Otherwise attack direction 1 means
    // towards +x: with the home team at 1, a ball at x = 136000 is conceded by team 1 and one at x
    // = -136000 by the home team.
    if (type != AI_TYPE_NORMAL)
        conceding = home;
    else if (m_vPos.x < 0)
        conceding = home->GetAttackDirection() != 1 ? tm->GetTeam(1) : home;
    else
        conceding = home->GetAttackDirection() == 1 ? tm->GetTeam(1) : home;
    CTeam* scoring = conceding->m_pOpTeam;

    CPlayer* credited = ss.pBallOwner;
    if (!credited) {
        credited = ss.pLastBallOwner;
        // A keeper who was the last owner but not the last kicker gives up the credit to the last
        // deflector, if there is one.
        if (credited && credited->IsGK() && credited != ss.pLastKicker && ss.pLastDeflector)
            credited = ss.pLastDeflector;
    }
    ss.pGoalScorer = credited;
    _TeamGoalRecord record = {};
    record.nClock = ss.nMatchClock;
    // Nobody to credit (the ball was never touched): the goal counts without a scorer.
    record.nScorerID = credited && credited->m_pDataBase ? credited->m_pDataBase->m_nPlayerID : 0xFFFF;
    // The credited player's own side: after an own goal it is the conceding one.
    const int creditedSide = credited ? credited->GetTeamID() : -1;
    // Without a credited player the side falls back to the scoring team's index.
    record.nScorerTeam = static_cast<uint8_t>(creditedSide >= 0 ? creditedSide : scoring->m_nTeamIndex);
    record.nAssistID = 0xFFFF;
    bool ownGoal = credited && credited->m_pMyTeam == conceding;
    if (credited && !ownGoal) {
        credited->m_pMyTeam->IncOnFieldPlyScoreInfo(credited->m_nPosIndex, PLY_SCORE_GOAL);
        bool computerOnly = m_pDevice && m_pDevice->IsComputerOnlyMatch();
        CTournament* store = CTournament::GetTournament();
        CGame* game = m_pDevice ? m_pDevice->m_pGame : nullptr;
        IMatchRuler* ruler = store && store->IsInTournament() ? CTournament::GetCurTournament() : nullptr;
        bool userAway = ruler && !ruler->IsHomeTeam();
        // Team 0 counts as the user's. Team 1 does so when the user is the away side of a
        // tournament match, or when the menu reports team 1 in a network game.
        bool userTeam = credited->GetTeamID() == 0 ||
                        (credited->GetTeamID() == 1 &&
                         (userAway || (CGameNetwork::m_iNetworkMode != 0 && CMenu::GetTeamIDInCurrentState() == 1)));
        if (!computerOnly && userTeam && game && game->m_pAchievement) game->m_pAchievement->Goal(credited);
    }
    CPlayer* kicker = ss.pLastKicker;
    // An assist needs a last kicker on the scorer's side who is not the scorer himself, and no own
    // goal.
    if (kicker && credited && !ownGoal && kicker != credited && kicker->m_pMyTeam == credited->m_pMyTeam) {
        record.nAssistID = kicker->m_pDataBase ? kicker->m_pDataBase->m_nPlayerID : 0xFFFF;
        kicker->m_pMyTeam->IncOnFieldPlyScoreInfo(kicker->m_nPosIndex, PLY_SCORE_ASSIST);
    }
    scoring->AddGoalRecord(record);
    if (ss.nPeriod == 5) {
        // Read before m_nGoals goes up below, so it keeps the count from before the first
        // shoot-out goal: a team that came in with 2 goals stores 2. The -1 marks it as not yet
        // set.
        if (scoring->m_nFirstShootOutGoal == -1) scoring->m_nFirstShootOutGoal = scoring->m_nGoals;
        // The ring holds ten kicks and wraps, so kick 12 writes slot 2. 1 is scored, -1 is missed.
        ss.nKickRing[ss.nShootOutKick % 10] = 1;
        if (conceding == home) tm->SetExcitement(true);
    }
    if (credited) {
        // The previous behaviour is looked at too, because the goal is recognised four updates
        // after the ball went in and the header may have ended by then.
        int b = credited->m_Status.nBehavior, pb = credited->m_Status.nPrevBehavior;
        auto header = [](int v) { return (v >= 93 && v <= 96) || v == 125; };
        if (header(b) || header(pb)) tm->PlayStream(CSoundManager::VOICE_POWERFUL_HEADER + MathKV::Random(1));
    }
    scoring->m_nGoals++;
    // A touch-pad lesson starts its current step again and must not go on to a kick-off.
    if (IsTouchPadLesson(m_pDevice)) {
        m_pDevice->InitializeTouchPadTraining(m_pDevice->m_nTPStep);
        return;
    }
    tm->SetMatchState(MATCH_STATE_KICKOFF_GOAL, conceding, 0, 0);
}

// ---- out of play ----

void CFootBall::UpdateMatchStateByBall() {
    CTeamManager* tm = m_pTeamManager;
    if (!tm) return;
    _TeamShareStatus& ss = tm->m_ShareStatus;
    int x = m_vPos.x, y = m_vPos.y, z = m_vPos.z;
    int ax = std::abs(x), az = std::abs(z);
    int type = m_pDevice ? m_pDevice->GetAIType() : AI_TYPE_NORMAL;
    bool lessonSide = type == AI_TYPE_TRAINING || type == AI_TYPE_BASIC_LESSONS || type == AI_TYPE_ADVANCED_LESSONS;
    CTeam* kickTeam = lessonSide ? tm->GetTeam(0) : GetKickTeam();
    // The direction of the side opposing the kicking team, which is the side that put the ball
    // out. 0 attacks -x, anything else +x.
    int toucherDirection = kickTeam->m_pOpTeam->GetAttackDirection();
    bool shootOut = ss.nPeriod == 5;

    bool inGoal = ax <= kGoalDepthX && az <= kPostZ && y <= kGoalHeight;
    // A ball up to 512 high is out just past the mouth's plane, a higher one 1024 units later.
    // Wide of the posts at x = 136000, a ball at height 500 is out and one at height 1000 still in
    // play.
    bool overGoalLine = ((ax > kMouthX && y <= 512) || (ax > 136448 && y > 512)) && !inGoal;
    if (!overGoalLine) {
        // Tested only when the ball is not over the goal line, so a ball past both lines goes to
        // the goal-line rules.
        if (az > kOutZ) {
            if (IsTouchPadLesson(m_pDevice))
                m_pDevice->InitializeTouchPadTraining(m_pDevice->m_nTPStep);
            else if (shootOut)
                ss.nKickRing[ss.nShootOutKick % 10] = -1;
            else
                tm->SetMatchState(MATCH_STATE_THROWIN, kickTeam, x, z < 0 ? -kThrowInZ : kThrowInZ);
            return;
        }
        // A ball come to rest on the roof of a net has left the field too.
        int speed = CVectorHelper::Distance(m_vVelocity.x, m_vVelocity.z);
        // Feeds the horizontal length back in with the vertical part to get the length of the
        // whole velocity.
        speed = CVectorHelper::Distance(speed, m_vVelocity.y);
        overGoalLine =
            ax >= kMouthX && ax <= kGoalDepthX && az <= kPostZ && y >= kGoalHeight && y < kWoodTop && speed < 100;
        if (!overGoalLine) return;
    }
    if (IsTouchPadLesson(m_pDevice)) {
        m_pDevice->InitializeTouchPadTraining(m_pDevice->m_nTPStep);
        return;
    }
    int cornerZ = z < 0 ? -kCornerZ : kCornerZ;
    // True when the ball left at the end the toucher's side attacks, which gives the defenders a
    // goal kick. With direction 1 and the ball out at x = 136500, the kick is placed at x =
    // 120064. In the other match types this case becomes a corner at +x.
    bool attackedEnd = (x < 0 && toucherDirection == 0) || (x > 0 && toucherDirection != 0) || x == 0;
    if (attackedEnd) {
        if (shootOut)
            ss.nKickRing[ss.nShootOutKick % 10] = -1;
        else if (type == AI_TYPE_NORMAL)
            tm->SetMatchState(MATCH_STATE_GOALKICK, kickTeam, toucherDirection == 0 ? -kGoalKickX : kGoalKickX, z);
        else
            tm->SetMatchState(MATCH_STATE_CORNER, kickTeam, kCornerX, cornerZ);
        return;
    }
    if (shootOut) return;
    // The toucher put the ball behind his own goal, so the corner is at the end he defends:
    // direction 0 attacks -x, hence +x.
    int s = lessonSide ? 0 : toucherDirection;
    tm->SetMatchState(MATCH_STATE_CORNER, kickTeam, s == 0 ? kCornerX : -kCornerX, cornerZ);
}

// ---- the goal frame ----

void CFootBall::GetBallPassPoint(const M3DXVector3& a, const M3DXVector3& b, M3DXVector3* out) {
    int plane = a.x > 0 ? kMouthX : -kMouthX;
    // 64 bits, because the products of coordinate differences below can pass the range of int.
    int64_t dx = static_cast<int64_t>(b.x) - a.x;
    // The line runs parallel to the plane and never meets it; keeping y and z also avoids a
    // division by zero.
    if (dx == 0) {
        *out = M3DXVector3(plane, a.y, a.z);
        return;
    }
    // Negative against dx when a is already past the plane, which steps back to the crossing. From
    // (135600, 6000, 10000) with a step of (1000, -100, 200), t is -176 and the point is y 6017, z
    // 9965.
    int64_t t = static_cast<int64_t>(plane) - a.x;
    *out = M3DXVector3(plane, static_cast<int>(a.y + (static_cast<int64_t>(b.y) - a.y) * t / dx),
                       static_cast<int>(a.z + (static_cast<int64_t>(b.z) - a.z) * t / dx));
}

int CFootBall::JudgeWoodwork() {
    // Only the update that carries the ball outwards through the mouth's plane is judged. A ball
    // coming back from behind the goal is not.
    if (!(std::abs(m_vPos.x) > kMouthX && std::abs(m_vPrevPos.x) <= kMouthX - 1)) return 0;
    M3DXVector3 p;
    // The ball is already past the plane, so its velocity is followed back to where it went
    // through.
    GetBallPassPoint(m_vPos, m_vPos + m_vVelocity, &p);
    if (p.y >= kWoodTop || std::abs(p.z) > 11097) return 0;
    CVectorHelper vh;
    bool hit = false;
    // 10074 is 512 units inside the post's axis; nearer the middle only the bar can be hit.
    if (std::abs(p.z) > 10074) {
        int axisZ = p.z < 0 ? -kPostZ : kPostZ;
        int l = std::abs(p.z - axisZ);
        // Angles here are 65536 to the full turn, and l is the distance off the post's axis. l = 0
        // gives -32768, half a turn; l = 283 gives -16384, a quarter; l = 565 gives only -57.
        if (l < kWoodRadius && p.y < 7216) {
            // A hit near the post's middle turns the ball about half round; a graze barely.
            int a = (l - kWoodRadius) * 32768 / kWoodRadius;
            // Gives the two faces of a post opposite turns. At the +z post a crossing at z = 10303
            // keeps -16384, while one at 10869, outside the axis, gets +16384.
            if ((p.z >= -10585 && p.z < 0) || p.z > kPostZ) a = -a;
            // The turn is stated for the +x goal; the -x goal is its mirror, so the inside of a post
            // turns the ball in at either end.
            if (m_vPos.x < 0) a = -a;
            // The distance travelled beyond the plane is turned by the same angle as the velocity,
            // so the ball continues from the point of contact along its new path.
            M3DXVector3 rel = m_vPos - p;
            M3DXVector3 pos = p + vh.Vec3FromVecAndDegree(rel, a);
            M3DXVector3 vel = vh.Vec3FromVecAndDegree(m_vVelocity, a);
            SetBallOutTo_Reflect_Hit(&pos, &vel);
            m_vRenderPos = m_vPos >> 4;
            hit = true;
        }
    }
    // The post is judged first, so a ball in the corner of the frame rebounds once.
    if (!hit && p.y > kBarLow) {
        int l = p.y - kBarLow;
        if (l < kWoodRadius) {
            // The lower the ball meets the bar, the larger the turn: l = 1 gives 36160, a little
            // over half a turn, and l = 565 gives 64, hardly any.
            int a = (kWoodRadius - l) * 64;
            // With the next line this keeps out turns between 45 and 135 degrees. A crossing at
            // height 6400 has l = 262 and a = 19456, which is raised to 0x6000, 135 degrees.
            if (a >= 0x2001 && a <= 0x3FFF) a = 0x2000;
            if (a >= 0x4000 && a <= 0x5FFF) a = 0x6000;
            // Turned in the vertical plane about the bar, worked in the frame of the +x goal.
            int sx = m_vPos.x > 0 ? 1 : -1;
            // The sine and cosine are scaled so that 4096 is one, hence the division in the
            // lambda; 64 bits hold the products.
            int64_t c = FX_CosIdx(a & 0xFFFF), s = FX_SinIdx(a & 0xFFFF);
            auto turn = [&](const M3DXVector3& v) {
                int64_t vx = static_cast<int64_t>(v.x) * sx, vy = v.y;
                return M3DXVector3(static_cast<int>((c * vx - s * vy) / 4096) * sx,
                                   static_cast<int>((s * vx + c * vy) / 4096), v.z);
            };
            M3DXVector3 pos = p + turn(m_vPos - p);
            // A small turn then gains up to 1000 away from the pitch, a large one up to 1000 back
            // towards it. At a = 0x2000 or 0x6000 it is the full 1000, at exactly half a turn
            // nothing.
            M3DXVector3 vel = turn(m_vVelocity);
            if (a <= 0x2000)
                vel.x += sx * (a * 1000 / 8192);
            else if (a >= 0x6000 && a <= 0xA000)
                vel.x -= sx * (std::abs(a - 0x8000) * 1000 / 8192);
            // Keeps three quarters of the speed, the push along x included.
            vel = M3DXVector3((vel.x >> 2) + (vel.x >> 1), (vel.y >> 2) + (vel.y >> 1), (vel.z >> 2) + (vel.z >> 1));
            SetBallOutTo_Reflect_Hit(&pos, &vel);
            hit = true;
        }
    }
    // Without a team manager the rebound still stands and only the sounds are left out.
    if (!hit || !m_pTeamManager) return hit ? 1 : 0;
    m_pTeamManager->PlayEffect(CSoundManager::SFX_HIT_GOALPOST);
    m_pTeamManager->PlayStream(CSoundManager::VOICE_GOAL_POST + MathKV::Random(1));
    CPlayer* toucher = GetLastToucher();
    CTeam* home = m_pTeamManager->GetTeam(0);
    bool homeGoal =
        (home->GetAttackDirection() != 0 && m_vPos.x < 0) || (home->GetAttackDirection() == 0 && m_vPos.x > 0);
    // The crowd reacts only when team 1 was the last to touch the ball and the frame is the one
    // the home team defends.
    if (toucher && toucher->GetTeamID() == 1 && homeGoal) m_pTeamManager->PlayBank(CSoundManager::CROWD_EXCITEMENT);
    return 1;
}

int CFootBall::JudgeEnvironmentReflect() {
    // A woodwork rebound has already replaced the flight and the position, so the nets and boards
    // are left for a later update.
    if (JudgeWoodwork()) return 1;
    if (std::abs(m_vPos.x) > GOAL_LINE_X) ImpactDetect_GoalGate(m_vPos.x > 0 ? 0 : 1);
    // Reads the position afresh, since a net hit just above may have moved the ball and changed
    // its velocity.
    if (std::abs(m_vPos.x) > GOAL_LINE_X || std::abs(m_vPos.z) > TOUCH_LINE_Z) ImpactDetect_Adv();
    return 0;
}

int CFootBall::ImpactDetect_GoalGate(int side) {
    int sx = side == 1 ? -1 : 1;  // the goal at -x is tested mirrored
    int mx = m_vPos.x * sx, pmx = m_vPrevPos.x * sx;
    int y = m_vPos.y, z = m_vPos.z, py = m_vPrevPos.y, pz = m_vPrevPos.z;
    // Margin on the edges of the panels. A ball last recorded inside the goal still hits a panel
    // up to 6144 units beyond its edge; one from outside must be 512 units within it.
    int m = (m_nGoalHistory & 1) ? 6144 : -512;
    if (mx < GOAL_LINE_X) return 0;
    CKineticGoal* goal = m_pAnimationManager ? m_pAnimationManager->GetGoal(side) : nullptr;
    M3DXVector3 v(m_vVelocity.x * sx, m_vVelocity.y, m_vVelocity.z);  // mirrored
    // The rebound starts from the previous position, still on the near side of the panel. It is
    // not mirrored, so only the velocity needs turning back at the end.
    M3DXVector3 start = m_vPrevPos;
    // The back net: x passed its plane during this update.
    if (pmx < kNetBackX && mx >= kNetBackX && std::abs(z) < kPostZ + m && y < kGoalHeight + m) {
        if (goal) goal->m_pBack->SetHitPos(y, z, pmx - mx);
        // Close to a side net the sideways speed is forced towards the middle of the goal.
        if (std::abs(z) > 9561) v.z = z > 0 ? -std::abs(v.z) : std::abs(v.z);
        // The net swallows most of the pace: 2000 is capped to 300, reversed to -300 and divided
        // by 4 to -75.
        v.x = v.x > 300 ? 300 : v.x < -300 ? -300 : v.x;
        v.x = -v.x;
        // Just under the roof any upward speed is dropped, so the rebound does not climb through
        // it.
        if (y > 5650 && v.y > 0) v.y = 0;
        if (z > 9586 && v.z > 0) v.z = 0;
        if (z < -9586 && v.z < 0) v.z = 0;
        v = M3DXVector3(v.x / 4, v.y / 4, v.z / 4);
    } else if (((pz < kPostZ) != (z < kPostZ) || (pz > -kPostZ) != (z > -kPostZ)) && mx < kGoalDepthX + m &&
               y < kGoalHeight + m) {
        // The side nets work from both sides, because any change of side counts as a hit. A
        // crossing at +kPostZ takes the right net, otherwise it is the left.
        bool right = (pz < kPostZ) != (z < kPostZ);
        if (goal) (right ? goal->m_pRight : goal->m_pLeft)->SetHitPos(mx, y, z - pz);
        v.z = -v.z;
        if (y > 5650 && v.y > 0) v.y = 0;
        // Near the back net the speed towards it is cancelled, so that the ball stays out of the
        // corner of the two nets.
        if (mx >= 141849 && v.x > 0) v.x = 0;
        v = M3DXVector3(v.x / 2, v.y / 2, v.z / 2);
    } else if ((py < kGoalHeight) != (y < kGoalHeight) && z > -kPostZ - m && z < kPostZ && mx < kGoalDepthX + m) {
        // The roof is hit either from inside the goal or by a ball dropping onto it, and the two
        // cases rebound differently.
        bool fromBelow = py < kGoalHeight || py < y || (py == kGoalHeight && y > kGoalHeight);
        if (fromBelow) {
            if (goal) goal->m_pTop->SetHitPos(mx, z, y - py);
            if (mx >= 141849 && v.x > 0) v.x = 0;
            if (z > 9586 && v.z > 0) v.z = 0;
            if (z < -9586 && v.z < 0) v.z = 0;
            // Away from the back and side nets the ball comes down with a quarter of its upward
            // speed: 400 becomes -200 here and -100 after the halving. Near them it just loses its
            // rise.
            if (mx < 141849 && std::abs(z) <= 9586)
                v.y = -(v.y >> 1);
            else if (v.y > 0)
                v.y = 0;
            v = M3DXVector3(v.x / 2, v.y / 2, v.z / 2);
            // One unit under the roof, so the new flight begins on the inner side of the crossing
            // test.
            start.y = kGoalHeight - 1;
        } else {
            // A resting ball must not keep shaking the net: 6651 is the height this branch starts
            // its rebounds from, and a fall of 90 or less is ignored as well.
            if (goal && y != kGoalHeight + 1 && py != kGoalHeight + 1 && std::abs(y - py) > 90)
                goal->m_pTop->SetHitPos(mx, z, y - py);
            int amx = std::abs(mx);
            if (amx >= 135169 && amx <= 135423)
                v.x = 256;
            else if (amx >= 135424 && amx <= 135679)
                v.x = -256;
            else
                v.x = (v.x >> 2) + (v.x >> 1);
            // With the halving below, a quarter of the falling speed comes back as a bounce: -400
            // gives 200, then 100.
            v.y = -(v.y >> 1);
            v.z = (v.z >> 2) + (v.z >> 1);
            v = M3DXVector3(v.x / 2, v.y / 2, v.z / 2);
            // One unit above the roof, so the ball stays on the outer side.
            start.y = kGoalHeight + 1;
        }
    } else {
        return 0;
    }
    // Undoes the mirroring of x for the goal at -x.
    SetBallOutTo_Reflect_Net(start, M3DXVector3(v.x * sx, v.y, v.z));
    return 1;
}

int CFootBall::ImpactDetect_Adv() {
    const M3DXVector3 &p = m_vPos, &q = m_vPrevPos;
    // The boards are 3072 high, and a higher ball clears them.
    if (p.y >= 3072) return 0;
    M3DXVector3 v = m_vVelocity;
    int ax = std::abs(p.x), az = std::abs(p.z);
    // Each test needs the previous position on the pitch side, so a ball already behind a board is
    // not turned again. The boards at -z run along the whole side, those at +z leave out the
    // middle up to |x| = 65792, and those behind the goals leave out |z| up to 16640.
    if (q.z > -96768 && p.z <= -96768 && ax <= 131071) {
        v.z = -v.z;
    } else if (q.z < 96768 && p.z >= 96768 && ax > 65792 && ax <= 131071) {
        v.z = -v.z;
    } else if (std::abs(q.x) < 145920 && ax >= 145920 && az > 16640 && az <= 81919) {
        v.x = -v.x;
    } else {
        return 0;
    }
    // Half the speed is lost on a board: a v.z of 600 returns as -300.
    v = M3DXVector3(v.x / 2, v.y / 2, v.z / 2);
    M3DXVector3 pos = m_vPos;
    SetBallOutTo_Reflect_Hit(&pos, &v);
    return 1;
}

// ---- rebounds ----

void CFootBall::SetBallOutTo_Reflect_Hit(const M3DXVector3* position, const M3DXVector3* velocity) {
    M3DXVector3 start = position ? *position : m_vPos;
    // No velocity means a plain drop from the position.
    M3DXVector3 v = velocity ? *velocity : M3DXVector3();
    m_bHeader = 1;
    m_nState = FOOTBALL_REFLECT;
    m_nDestFrame = -1;
    // While a flight is precomputed this is the sample being written, so it must be 0 before the
    // call and is set back to 0 after it.
    m_nCurFrame = 0;
    CalFuturePhysicalInfo(start, v, 0);
    m_nCurFrame = 0;
    m_nTimeInFrame = 0;
    m_vPos = m_FramePos[0];
    m_nKickDir = CVectorHelper::DegreeFromCoordinate(v.x, v.z);
}

void CFootBall::SetBallOutTo_Reflect_Net(const M3DXVector3& start, const M3DXVector3& v) {
    m_bHeader = 1;
    // The net sounds only if the current flight began short of the goal line, so a ball bouncing
    // about inside the goal does not repeat it.
    if (m_nFrameCount > 0 && std::abs(m_FramePos[0].x) <= 135167 && m_pTeamManager)
        m_pTeamManager->PlayEffect(CSoundManager::SFX_NET);
    m_nDestFrame = -1;
    m_nState = FOOTBALL_REFLECT;
    m_nFrameCount = 0;
    // 32.32 fixed point, so that slow speeds keep their fractions.
    const int64_t one = int64_t(1) << 32;
    int64_t px = static_cast<int64_t>(start.x) * one, py = static_cast<int64_t>(start.y) * one;
    int64_t pz = static_cast<int64_t>(start.z) * one;
    int64_t vx = static_cast<int64_t>(v.x) * one, vy = static_cast<int64_t>(v.y) * one;
    int64_t vz = static_cast<int64_t>(v.z) * one;
    // 2.25 units of speed per sample.
    const int64_t friction = one * 9 / 4;
    // The shift rounds down, so -0.5 becomes -1.
    auto whole = [&](int64_t f) { return static_cast<int>(f >> 32); };
    auto rub = [&](int64_t& s) {
        int64_t a = s < 0 ? -s : s;
        // Speeds below 10 or from 800 up are left alone. In between, 100 becomes 97.75 and -100
        // becomes -97.75.
        if (a < 10 * one || a >= 800 * one) return;
        s += s > 0 ? -friction : friction;
    };
    int rotation = 0;
    bool contact = false;
    for (int i = 0; i < MAX_FRAME; ++i) {
        // The sample is written before the step, so sample 0 is the start itself.
        m_FramePos[i] = M3DXVector3(whole(px), whole(py), whole(pz));
        m_Rotation[i].nAngle = static_cast<uint16_t>(rotation);
        m_Rotation[i].nTilt = 0;
        m_nFrameCount = i + 1;
        rotation += 44 * whole(vx + vz);
        px += vx;
        py += vy;
        pz += vz;
        bool onGround = py <= 0;
        if (py < 0) {
            py = 0;
            bool moving = vx != 0 || vz != 0;
            int64_t avy = vy < 0 ? -vy : vy;
            // A bounce returns three quarters of the falling speed, -400 giving 300. A fall of 1
            // or less, or a ball without horizontal speed, gives no bounce.
            vy = avy > one && moving ? -vy * 6 / 8 : 0;
            vx = vx * 15 / 16;
            vz = vz * 15 / 16;
            if (!contact) {
                contact = true;
                // The position has already been stepped, so the first ground contact belongs to
                // sample i + 1.
                m_nTargetFrame = i + 1;
                m_vTargetPos = M3DXVector3(whole(px), 0, whole(pz));
            }
            int64_t ax = vx < 0 ? -vx : vx, az = vz < 0 ? -vz : vz, ay = vy < 0 ? -vy : vy;
            // Once all three speeds are this small, the resting place is written as the last
            // sample and the flight ends. A ball dropping straight down stops at its first
            // contact, as its bounce is 0.
            if (ay < 10 * one && ax <= 10 * one && az <= 10 * one) {
                // At the last index there is no room for the extra sample.
                if (i + 1 < MAX_FRAME) {
                    m_FramePos[i + 1] = M3DXVector3(whole(px), 0, whole(pz));
                    m_Rotation[i + 1] = {static_cast<uint16_t>(rotation), 0};
                    m_nFrameCount = i + 2;
                }
                break;
            }
        }
        if (onGround && py == 0) {
            rub(vx);
            rub(vz);
        }
        // A rising ball loses 135 per sample, otherwise 90: 200 goes to 65, then -70, then -160.
        vy += vy > 0 ? -135 * one : -90 * one;
    }
    // Sample 0 is the place before the hit, so the ball moves on to sample 1 within this update.
    m_nCurFrame = m_nFrameCount > 1 ? 1 : 0;
    m_nTimeInFrame = 0;
    m_vPos = m_FramePos[m_nCurFrame];
    // The frame's motion is the rebound's: a ball that settles on the roof reads as lying still.
    m_vVelocity = m_vPos - m_vPrevPos;
}
