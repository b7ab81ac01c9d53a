/*
 * Plays the players' scenes at a stoppage until the placement state shared by both teams moves on.
 * OnInitializeAction halts the members and starts their reactions; OnExit closes a scene and,
 * after a goal, has EmotionGoal fill the short lists in m_List. Update then hands a player his
 * next entry whenever his command is done. Each team runs its own pool, but the acting side alone
 * counts updates and calls Skip, which begins another scene or steps the placement on.
 */
#include "game/ai/pools/PlacementEmotion.h"
#include <cstring>
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Emotion.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "system/MathKV.h"

namespace {

int AIType(const CTeam* team) { return team && team->m_pDevice ? team->m_pDevice->GetAIType() : AI_TYPE_NORMAL; }

}  // namespace

void CPlacementEmotion::StopMember(CPlayer* p) {
    if (!p) return;
    if (p->IsBallOwner()) p->LoseBall();
    p->CancelCurrentCommand();
    HoldStill(p);
}

// Touches just the three moving states, so Update can call it at every step of the first scene
// without cutting a reaction short.
void CPlacementEmotion::HoldStill(CPlayer* p) {
    int state = p->m_Status.nState;
    if (p->m_pCurState &&
        (state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_RUNON || state == PLAYER_STATE_TURNON)) {
        p->m_pCurState->SetComplete(true);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
    }
}

void CPlacementEmotion::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    int state = ss ? ss->nMatchState : 0;
    m_nSceneCounter = 0;
    // After a goal in a normal match there are two scenes, the halt and then the celebration;
    // otherwise there is one.
    m_nSceneCountLimit = AIType(m_pTeam) == AI_TYPE_NORMAL && state == MATCH_STATE_KICKOFF_GOAL ? 2 : 1;
    // Skip comes when the count exceeds the limit, so 0 ends the scene at the first counted update
    // and 50 at the 51st.
    m_nTimerLimit = ss && ss->nPeriod == 5 && ss->nShootOutKick == 0 ? 0 : SCENE_UPDATES;
    std::memset(m_List, 0, sizeof(m_List));
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        StopMember(p);
        if (!p || state == MATCH_STATE_KICKOFF_GOAL) continue;
        bool injured = ss && ss->bInjuryPending && ss->pFouledPlayer == p;
        _EmotionParam start = {injured ? 12 : 11, 0, M3DXVector3(NO_POINT, 0, NO_POINT)};
        p->SetCommand(PLAYER_COMMAND_EMOTION, &start);
    }
}

void CPlacementEmotion::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || GetCount() == 0) return;
    if (ss->nPlacementState != PLACEMENT_BEGIN) {
        Clean();
        return;
    }
    if (IsActingSide() && ++m_nActionStep > m_nTimerLimit) {
        Skip();
        // Skip may have changed the state or emptied the pool, so both are checked again before
        // any player is touched.
        if (GetCount() == 0 || ss->nPlacementState != PLACEMENT_BEGIN) return;
    }
    if (m_nSceneCounter < 1) {
        // Still while they react: a run begun after the stop (a tackle's run-on) is ended too.
        for (int i = 0; i < GetCount(); ++i) HoldStill(GetMember(i));
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        if (!p || p->m_nPosIndex < 0 || p->m_nPosIndex >= CTeam::PLAYER_COUNT) continue;
        // A busy player keeps his command, except that INPUTHANDLE is replaced although
        // unfinished.
        if (!p->IsCommandFinished() && p->m_Status.nCommand != PLAYER_COMMAND_INPUTHANDLE) continue;
        _CoachCommand* list = m_List[p->m_nPosIndex];
        _CoachCommand next = list[0];
        if (next.nCommand == 0) continue;
        // The first entry is already copied out; the others move up and an empty one (command 0)
        // closes the list: {run, emotion, empty} becomes {emotion, empty, empty}.
        std::memmove(list, list + 1, sizeof(_CoachCommand) * (LIST_LENGTH - 1));
        list[LIST_LENGTH - 1] = _CoachCommand();
        Run(p, next);
    }
}

void CPlacementEmotion::Run(CPlayer* p, const _CoachCommand& c) {
    if (c.nCommand == PLAYER_COMMAND_RUNTO) {
        _RunToCmdParam run = {0, 1, 1, M3DXVector3(c.a, c.b, c.c)};
        p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    } else if (c.nCommand == PLAYER_COMMAND_EMOTION) {
        _EmotionParam start = {c.a, 0, M3DXVector3(NO_POINT, 0, NO_POINT)};
        // Field b is a coordinate or a length: kind 14 with b = 60 lasts 60, while kind 11 pushed
        // in place gets the target (-1, 0, -1).
        if (IsPointKind(c.a))
            start.vTarget = M3DXVector3(c.b, 0, c.c);
        else
            start.nDuration = c.b;
        p->SetCommand(PLAYER_COMMAND_EMOTION, &start);
    }
}

void CPlacementEmotion::Skip() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    // With a limit of 2, counter 0 gives 1 < 2 and another scene; once OnExit has raised the
    // counter to 1, the placement moves on.
    if (m_nSceneCounter + 1 < m_nSceneCountLimit) {
        SetPlacementState(PLACEMENT_BEGIN);
        return;
    }
    int next = PLACEMENT_READY;
    if (AIType(m_pTeam) == AI_TYPE_NORMAL) {
        switch (ss->nMatchState) {
            case MATCH_STATE_GOALKICK:
                next = ss->nSpotZ >= -22784 && ss->nSpotZ <= 22784 ? PLACEMENT_SCENE_END : PLACEMENT_READY;
                break;
            case MATCH_STATE_KICKOFF_GOAL:
            case MATCH_STATE_OFFSIDE: next = PLACEMENT_SCENE_END; break;
            case MATCH_STATE_CARD:
            case MATCH_STATE_INJURY: next = PLACEMENT_PREPARE; break;
            default: break;
        }
    }
    SetPlacementState(next);
}

void CPlacementEmotion::OnExit() {
    _TeamShareStatus* ss = Status();
    m_nSceneCounter++;
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        if (!p) continue;
        p->CancelCurrentCommand();
        if (p->m_pCurState) p->m_pCurState->SetComplete(true);
    }
    m_nActionStep = 0;
    // Must come before EmotionGoal: Push takes the first free entry, so leftovers would play ahead
    // of the new scene or crowd it out.
    std::memset(m_List, 0, sizeof(m_List));
    if (!ss || ss->nPlacementState != PLACEMENT_BEGIN) {
        Clean();
        return;
    }
    if (ss->nMatchState == MATCH_STATE_KICKOFF_GOAL) {
        EmotionGoal();
        m_nTimerLimit = GOAL_SCENE_UPDATES;
    }
}

void CPlacementEmotion::Push(int slot, const _CoachCommand& c) {
    if (slot < 0 || slot >= CTeam::PLAYER_COUNT) return;
    // When all three places are taken the new entry is dropped silently.
    for (_CoachCommand& entry : m_List[slot]) {
        if (entry.nCommand != 0) continue;
        entry = c;
        return;
    }
}

void CPlacementEmotion::EmotionGoal() {
    _TeamShareStatus* ss = Status();
    if (!ss || !m_pTeam) return;
    // The set-piece side counts as the one that conceded; if none is set, this pool's opponents
    // do.
    CTeam* conceding = ss->pSetPieceSide ? ss->pSetPieceSide : m_pTeam->m_pOpTeam;
    CTeam* scoring = conceding ? conceding->m_pOpTeam : nullptr;
    if (!scoring) return;
    // The last goal of the scoring side; its scorer may be the other side's (an own goal).
    CPlayer* scorer = nullptr;
    if (scoring->m_nGoalRecords > 0) {
        const _TeamGoalRecord& r = scoring->m_GoalRecord[scoring->m_nGoalRecords - 1];
        CTeam* team = r.nScorerTeam == conceding->m_nTeamIndex ? conceding : scoring;
        for (int i = 0; i < CTeam::PLAYER_COUNT && !scorer; ++i) {
            CPlayer* p = team->GetPlayer(i);
            if (p->m_pDataBase && p->m_pDataBase->m_nPlayerID == r.nScorerID) scorer = p;
        }
    }
    if (!scorer) scorer = scoring->GetPlayer(10);
    ss->pGoalScorer = scorer;
    // Drawn once, so that the gathering place and the scorer's own run in ScoringScene agree.
    int b = MathKV::Random(7000);
    if (m_pTeam == conceding)
        ConcedingScene(scorer);
    else
        ScoringScene(scorer, b);
}

void CPlacementEmotion::ConcedingScene(CPlayer* scorer) {
    // After an own goal the scorer takes the keeper's part.
    CPlayer* lead = scorer && scorer->m_pMyTeam == m_pTeam ? scorer : m_pTeam->GetPlayer(0);
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        int slot = p->m_nPosIndex;
        // Tested before IsGK, so a keeper who leads gets his part; when an own goal's scorer leads
        // instead, the keeper gets none.
        if (p == lead) {
            PushInPlace(slot, MathKV::Random(9000) > 6999 ? 9 : 13);
            continue;
        }
        if (p->IsGK()) continue;
        // The draw builds one or two entries: 1000 gives 9; 3000 gives 11, then 9; 5000 gives 14
        // for 60; 7000 gives 11, then 14 for 60.
        int e = MathKV::Random(9000);
        if (e >= 2000 && e <= 4499) PushInPlace(slot, 11);
        if (e >= 6000) PushInPlace(slot, 11);
        if (e <= 4499)
            PushInPlace(slot, 9);
        else
            PushEmotion(slot, 14, 60, 0);
    }
}

void CPlacementEmotion::ScoringScene(CPlayer* scorer, int b) {
    _TeamShareStatus* ss = Status();
    CTeam& team = *m_pTeam;
    // The gathering cell: by the middle of the touchline on the last kicker's side, or a corner flag.
    int cellX, cellZ;
    if (b <= 2500) {
        CPlayer* kicker = ss->pLastKicker ? ss->pLastKicker : scorer;
        cellX = 8;
        cellZ = team.ConvertPos(kicker ? kicker->m_Status.vPos.z : 0) >= 0 ? 10 : -10;
    } else {
        cellX = 16;
        cellZ = MathKV::Random(1) ? 10 : -10;
    }
    M3DXVector3 gather(team.GridToPos(cellX), 0, team.GridToPos(cellZ));
    // The scorer's own point lies three cells back from the gathering cell and two nearer the
    // middle: (16, -10) gives (13, -8).
    M3DXVector3 own(team.GridToPos(cellX - 3), 0, team.GridToPos(cellZ > 0 ? cellZ - 2 : cellZ + 2));
    bool scorerHere = scorer && scorer->m_pMyTeam == m_pTeam && IsMember(scorer);
    if (scorerHere) {
        int slot = scorer->m_nPosIndex;
        if (b <= 2500) {
            PushRun(slot, own.x, own.z);
        } else if (MathKV::Random(1)) {
            const M3DXVector3& at = scorer->m_Status.vPos;
            int dx = own.x - at.x, dz = own.z - at.z;
            int d = CVectorHelper::Distance(dx, dz);
            // He runs until 35000 remain: at d = 50000 he covers 15000/50000 of dx and dz. The
            // 64-bit part keeps the products from overflowing.
            if (d > 35000) {
                int64_t part = d - 35000;
                PushRun(slot, at.x + static_cast<int>(dx * part / d), at.z + static_cast<int>(dz * part / d));
            }
            PushEmotion(slot, 7, own.x, own.z);
        } else {
            PushEmotion(slot, 8, own.x, own.z);
            PushRun(slot, own.x, own.z);
        }
        // Makes three entries on the longest path (run, 7, 1), which fills the list exactly.
        PushInPlace(slot, 1);
    }
    bool periodEnd = ss->nMatchState == MATCH_STATE_PERIOD_END;
    bool scorerPlusX = scorer && scorer->m_Status.vPos.x >= 0;
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        if (p == scorer) continue;
        int slot = p->m_nPosIndex;
        bool joins;
        // During a period those far enough upfield join; at the end of period 5 every third slot
        // does, and after other periods those in the scorer's half of the pitch.
        if (!periodEnd)
            joins = team.PosToGrid(p->m_Status.vPos.x) >= 6;
        else if (ss->nPeriod == 5)
            joins = slot % 3 == 0;
        else
            joins = (p->m_Status.vPos.x >= 0) == scorerPlusX;
        if (joins)
            PushRun(slot, gather.x, gather.z);
        else if (MathKV::Random(1))
            PushInPlace(slot, 11);
        PushInPlace(slot, 1);
    }
}
