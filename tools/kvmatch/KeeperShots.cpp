// kvmatch's shots at side 1's keeper, each followed until it is over: the scenario line "keeper X Z
// AIM POWER ELEVATION" fires one, "shots N" N drawn from the run's seed, one line a shot and a count at
// the end (the format is in `docs/tools.md`).
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Runner.h"
#include "game/ai/AIManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"

namespace kvmatch {

namespace {

const int kKeeperX = 133000;
const int kMaxUpdates = 400;  // no shot takes longer to be over

void Stand(CPlayer* p, int x, int z, int dir, int command) {
    p->SetAvailable(1);
    _PlayerStatus& st = p->m_Status;
    st.vPos = st.vPrevPos = st.vDest = M3DXVector3(x, 0, z);
    st.vVelocity = M3DXVector3();
    st.nSpeed = st.nTargetSpeed = 0;
    st.nDirection = static_cast<int16_t>(dir);
    st.nFacing = static_cast<uint16_t>(dir << 12);
    p->SetBehavior(0);
    p->SetCommand(command, nullptr);
    p->SetState(command == PLAYER_COMMAND_GK_WAIT ? PLAYER_STATE_GK_GUARDMOVE : PLAYER_STATE_WAIT, nullptr);
}

}  // namespace

const char* FireKeeperShot(CAIManager& ai, const KeeperShot& shot, const char* label, int* update) {
    CTeamManager& tm = *ai.GetTeamManager();
    CFootBall& ball = *ai.m_pFootBall;
    _TeamShareStatus& ss = tm.m_ShareStatus;
    CPlayer* keeper = tm.GetTeam(1)->GetPlayer(0);
    CPlayer* shooter = tm.GetTeam(0)->GetPlayer(9);
    // The clock stands still, so that no period ends in the middle of the shots.
    ss.nMatchClock = 0;
    tm.SetMatchState(MATCH_STATE_PLAY, tm.GetTeam(0), 0, 0);
    for (CTeam& team : tm.m_Team)
        for (CPlayer& p : team.m_Players) p.SetAvailable(0);
    ball.PutDownFootball(shot.x, shot.z);
    Stand(keeper, kKeeperX, 0, 12, PLAYER_COMMAND_GK_WAIT);
    Stand(shooter, shot.x - 1000, shot.z, 4, PLAYER_COMMAND_WAIT);
    tm.GetTeam(0)->m_nAttackFlag = 1;
    tm.GetTeam(1)->m_nAttackFlag = -1;
    ss.pLastKicker = ss.pLastBallOwner = shooter;
    ss.pBallOwner = nullptr;
    for (int k = 0; k < 2; ++k, ++*update) ai.Update();
    ball.SetBallOutTo(FOOTBALL_SHOOT, CFootBall::GOAL_LINE_X, shot.aim, shot.power, shot.elevation, 0, 0);
    const char* result = nullptr;
    bool touched = false;
    int n = 0;
    bool onFeet = false;
    // A shot is over once its outcome is known and the keeper is on his feet again.
    while (!(result && onFeet) && n < kMaxUpdates) {
        ai.Update();
        ++*update;
        ++n;
        if (ai.IsReplaying()) ai.EndReplay();
        if (ss.pLastKicker == keeper || ball.GetCapture() == keeper) touched = true;
        const _PlayerStatus& k = keeper->m_Status;
        onFeet = k.nState != PLAYER_STATE_GK_SAVE && k.vPos.y == 0;
        if (result) continue;
        const int ms = ss.nMatchState;
        if (ms == MATCH_STATE_KICKOFF_GOAL)
            result = "scored";
        else if (ms == MATCH_STATE_THROWIN || ms == MATCH_STATE_GOALKICK || ms == MATCH_STATE_CORNER)
            result = touched ? "parried out" : "wide";
        else if (ball.GetCapture() == keeper)
            result = "caught";
        else if (onFeet && touched && ball.m_vVelocity.Length() < 300)
            result = "parried";
        else if (onFeet && !touched && !ball.IsBallMoving())
            result = "stopped";
    }
    if (!(result && onFeet)) result = "unfinished";
    const _PlayerStatus& k = keeper->m_Status;
    std::printf(
        "%s from %d %d at %d power %d elevation %d: %s after %d updates, ball %d %d %d keeper state %d "
        "behaviour %d height %d\n",
        label, shot.x, shot.z, shot.aim, shot.power, shot.elevation, result, n, ball.m_vPos.x, ball.m_vPos.y,
        ball.m_vPos.z, k.nState, k.nBehavior, k.vPos.y);
    return result;
}

int RunKeeperShots(CAIManager& ai, int count, int* update) {
    int caught = 0, parried = 0, scored = 0, wide = 0, unfinished = 0;
    for (int i = 0; i < count; ++i) {
        KeeperShot shot;
        shot.x = MathKV::Random(60000, 118000), shot.z = MathKV::Random(-40000, 40000);
        shot.aim = MathKV::Random(-12000, 12000);
        shot.power = MathKV::Random(40, 100), shot.elevation = MathKV::Random(0, 25);
        const std::string label = "shot " + std::to_string(i + 1);
        std::string r = FireKeeperShot(ai, shot, label.c_str(), update);
        if (r == "scored")
            scored++;
        else if (r == "caught")
            caught++;
        else if (r == "parried" || r == "parried out")
            parried++;
        else if (r == "unfinished")
            unfinished++;
        else
            wide++;
    }
    std::printf("shots %d caught %d parried %d scored %d wide or stopped %d unfinished %d\n", count, caught, parried,
                scored, wide, unfinished);
    return unfinished == 0 ? 0 : 1;
}

}  // namespace kvmatch
