// kvmatch --lineups and --referee.
#include <cstdio>
#include "Runner.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

namespace kvmatch {

namespace {

const char* const kLineName[4] = {"keeper", "defence", "midfield", "attack"};

// Prints every request of the referee with the update and the clock it was made at.
class Log : public IRefereeListener {
public:
    explicit Log(CTeamManager& tm) : m_tm(tm) {}
    void OnRefereeRequest(const char* kind, const char* what, int a, int b) override {
        std::printf("%d %d %s %s %d %d\n", m_nUpdate, m_tm.m_ShareStatus.nMatchClock, kind, what, a, b);
    }
    int m_nUpdate = 0;

private:
    CTeamManager& m_tm;
};

// While the players cannot kick, the runner kicks a ball that lies still in play: a random player
// touches it and sends it towards a random point of the pitch and its surroundings, at a random speed
// and lift, so that the ball reaches every line, the goals and the boards.
void KickInPlay(CTeamManager& tm, CFootBall& ball) {
    _TeamShareStatus& ss = tm.m_ShareStatus;
    CTeam* side = tm.GetTeam(MathKV::Random(1));
    CPlayer* kicker = side->GetPlayer(MathKV::Random(1, 10));
    ss.pLastKicker = ss.pLastBallOwner = kicker;
    ss.pBallOwner = nullptr;
    int tx = MathKV::Random(-150000, 150000) - ball.m_vPos.x;
    int tz = MathKV::Random(-100000, 100000) - ball.m_vPos.z;
    int speed = MathKV::Random(3000, 6000);
    int lift = -MathKV::Random(300, 1600);  // negative: upwards
    CVectorHelper vh;
    M3DXVector3 v = vh.Vec3FromDegreeAndLen(speed, CVectorHelper::DegreeFromCoordinate(tx, tz));
    v.y = lift;
    ball.StartFreeFlight(FOOTBALL_SHOOT, ball.m_vPos, v, 0);
    ball.CalculateReachOutToParamFrameIndex();
}

}  // namespace

void PrintLineUps(CAIManager& ai) {
    CTeamManager& tm = *ai.GetTeamManager();
    for (CTeam& team : tm.m_Team) {
        std::printf("side %d team %d formation %d mentality %d rating %d squad %d\n", team.m_nTeamIndex, team.m_nTeamID,
                    team.m_nFormation, team.GetTeamMentality(), team.m_TeamDataBase.m_nRatings[0],
                    team.m_TeamDataBase.m_nSquadCount);
        int count = team.m_TeamDataBase.m_nSquadCount > CTeam::SQUAD_SIZE ? static_cast<int>(CTeam::SQUAD_SIZE)
                                                                          : team.m_TeamDataBase.m_nSquadCount;
        for (int e = 0; e < count; ++e) {
            const _SquadEntry& entry = team.m_Squad[e];
            int member = entry.nPending;
            const _PlayerDataBase& r = team.m_PlayerDataBase[member];
            std::printf("  %s %2d member %2d (now %2d) id %4d %-16s pos 0x%04x foot %d", e < 11 ? "slot " : "bench", e,
                        member, entry.nCommitted, r.m_nPlayerID, CDataBase::GetPlayerName(r.m_nPlayerID), r.m_nPosFlags,
                        r.m_nValue1);
            if (e < 11) {
                const CPlayer& p = team.m_Players[e];
                std::printf(" %-8s role %d spot %d,%d", kLineName[p.m_nFormationLine & 3], p.m_nFormationRole,
                            p.m_FormationSpot[0], p.m_FormationSpot[1]);
            }
            const uint8_t* a = team.GetAbility(member);
            std::printf(" base");
            for (int k = 0; k < CTeam::BASE_ABILITY_COUNT; ++k) std::printf(" %d", a[k]);
            std::printf(" derived");
            for (int k = CTeam::BASE_ABILITY_COUNT; k < CTeam::ABILITY_COUNT; ++k) std::printf(" %d", a[k]);
            std::printf("\n");
        }
    }
}

namespace {

// The runner kicks the ball itself whenever it lies still in play; the players stay out of open play.
class RefereedMatch : public FrameRunner {
public:
    RefereedMatch(CGame& game, CAIManager& ai, const FrameClock& clock)
        : FrameRunner(game, ai, clock, true), m_Log(*ai.GetTeamManager()) {
        ai.GetTeamManager()->SetListener(&m_Log);
        for (CTeam& team : ai.GetTeamManager()->m_Team) team.m_bHoldTeamAI = true;
    }
    ~RefereedMatch() override { m_Ai.GetTeamManager()->SetListener(nullptr); }

private:
    void BeforeUpdate() override {
        m_Log.m_nUpdate = Updates();
        CTeamManager& tm = *m_Ai.GetTeamManager();
        const _TeamShareStatus& ss = tm.m_ShareStatus;
        if (ss.nMatchState == MATCH_STATE_PLAY && !m_Ai.m_pFootBall->IsBallMoving() && ss.nPeriod != 5)
            KickInPlay(tm, *m_Ai.m_pFootBall);
    }

    Log m_Log;
};

}  // namespace

int RunReferee(CGame& game, CAIManager& ai, int maxUpdates, const FrameClock& clock, Pictures* pictures) {
    RefereedMatch match(game, ai, clock);
    match.m_pPictures = pictures;
    if (match.Play(AI_TYPE_NORMAL, maxUpdates)) return 0;
    std::printf("match did not end within %d updates\n", maxUpdates);
    return 1;
}

}  // namespace kvmatch
