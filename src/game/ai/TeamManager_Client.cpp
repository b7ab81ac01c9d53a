// A multiplayer guest mirrors the host: it takes the host's match states as they arrive and plays the
// camera and sound reactions once the multiplayer layer has entered the matching phase.
#include <cstdio>
#include "Wireless/MultiPlayerManager3.h"
#include "game/KVCamera.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "game/ai/pools/AllPools.h"
#include "osp/Log.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

// Writes the whole status before any reaction, because the sound, camera and caption steps read
// the new state, its spot and the state before it.
void CTeamManager::SetMatchStateForClient(int state, int side, int x, int z) {
    _TeamShareStatus& ss = m_ShareStatus;
    // The message comes from the peer: a state or side outside the tables is refused.
    if (state < MATCH_STATE_PLAY || state > MATCH_STATE_ENTRANCE || side < 0 || side > 1) {
        AppLogException("match: refused state %d for side %d from the host", state, side);
        return;
    }
    // A repeat of the current state changes nothing, so its counters and placement step run on
    // instead of starting again.
    if (state == ss.nMatchState) return;
    ss.pGoalScorer = nullptr;
    ss.pSetPieceTaker = nullptr;
    // Saved before the overwrite; the free-kick and penalty cases below use it to tell whether a
    // card came first.
    ss.nPrevMatchState = ss.nMatchState;
    ss.nMatchState = static_cast<uint8_t>(state);
    ss.nMatchStateUpdates = 0;
    ss.nSpotX = x;
    ss.nSpotZ = z;
    ss.pSetPieceSide = &m_Team[side];
    ss.nPlacementState = PLACEMENT_BEGIN;
    ss.nPrevPlacementState = 255;
    OnMatchStateForSoundChange(z);
    OnMatchStateChangeForClient();
    switch (state) {
        case MATCH_STATE_PLAY: Camera(&CKVCamera::ResetCameraModeStack, "ResetCameraModeStack", 1); break;
        case MATCH_STATE_KICKOFF:
            StopStream();
            StopMusic();
            // Takes added time off the clock, so the second half starts at 540000 and the first
            // half of extra time at 1080000. A first half that ran to 552000 goes back by one
            // minute.
            if (ss.nPeriod == 2 && ss.nMatchClock > CLOCK_HALF) ss.nMatchClock = CLOCK_HALF;
            if (ss.nPeriod == 3 && ss.nMatchClock > CLOCK_FULL) ss.nMatchClock = CLOCK_FULL;
            break;
        case MATCH_STATE_THROWIN: SetComment(COMMENT_THROWIN); break;
        case MATCH_STATE_CORNER: SetComment(COMMENT_CORNER); break;
        case MATCH_STATE_OFFSIDE: SetComment(COMMENT_OFFSIDE); break;
        case MATCH_STATE_FREEKICK:
            // After a card the caption is left as it stands, and a referee still showing is put
            // back to waiting.
            if (ss.nPrevMatchState != MATCH_STATE_CARD) SetComment(COMMENT_FREEKICK);
            if (m_bRefereeEnabled) EnableReferee(0);
            break;
        case MATCH_STATE_PENALTY:
            // Period 5 is the shoot-out. Only its first kick fixes the attack directions and sets
            // the caption; later kicks leave both alone.
            if (ss.nPeriod == 5) {
                if (ss.nShootOutKick == 0) {
                    m_Team[0].m_nAttackDirection = 1;
                    m_Team[1].m_nAttackDirection = -1;
                    SetComment(COMMENT_SHOOTOUT);
                }
            } else if (ss.nPrevMatchState != MATCH_STATE_CARD) {
                SetComment(COMMENT_PENALTY);
            }
            break;
        case MATCH_STATE_PERIOD_END:
            // A lobby match that ends normally is not reported as abandoned: only the error menu does that.
            SetComment(PeriodEndComment());
            break;
        case MATCH_STATE_INJURY:
            PlayStream(CSoundManager::VOICE_INJURED + MathKV::Random(1));
            SetComment(COMMENT_INJURY);
            EnableReferee(0);
            m_nInjuryWait = 0;
            Camera(&CKVCamera::SetInjuryMode, "SetInjuryMode");
            break;
        case MATCH_STATE_PERIOD_OVER:
            // Both players report the lobby match's result once, from the statistics menu.
            m_nResultCode = 0;
            break;
        default: break;
    }
}

// The camera's status and mode stack are reset before the new mode is chosen, so the kick-off or
// walk-on view starts from a clean stack. Other states request nothing here.
void CTeamManager::OnMatchStateChangeForClient() {
    int state = m_ShareStatus.nMatchState;
    if (state == MATCH_STATE_KICKOFF) {
        Camera(&CKVCamera::ResetStatus, "ResetStatus");
        Camera(&CKVCamera::ResetCameraModeStack, "ResetCameraModeStack", 1);
        Camera(&CKVCamera::PushCameraMode, "PushCameraMode", 3);
    } else if (state == MATCH_STATE_ENTRANCE) {
        Camera(&CKVCamera::ResetStatus, "ResetStatus");
        Camera(&CKVCamera::ResetCameraModeStack, "ResetCameraModeStack", 1);
        Camera(&CKVCamera::SetEntranceMode, "SetEntranceMode", 0);
    }
}

// Camera mode 2 is skipped: steps 0 and 1 keep their number, while step 2 becomes mode 3 and step
// 3 becomes mode 4.
void CTeamManager::OnPlacementStateChangeForClient() {
    int k = m_ShareStatus.nEntranceStep;
    Camera(&CKVCamera::SetEntranceMode, "SetEntranceMode", k >= 2 ? k + 1 : k);
}

int CTeamManager::UpdatePlacementForClient() {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    if (!mp) return 0;
    _TeamShareStatus& ss = m_ShareStatus;
    ss.nMatchStateUpdates++;
    UpdatePlayersToBall();
    bool changed = ss.nPlacementMatchState != ss.nMatchState || ss.bClientChanged;
    ss.bClientChanged = 0;
    if (changed) ss.nClientUpdates = 0;
    ss.nClientUpdates++;
    UpdateSubstitutionStep();
    EndSubstitutionAnnouncement();
    ss.nPlacementMatchState = ss.nMatchState;
    int state = ss.nMatchState;
    // The break's end brings the players back, but the host's period-over state may still be arriving,
    // which takes them off again: they come back with any other state of the host's (sent-off men stay off).
    if (m_bClientPlayersOff && state != MATCH_STATE_PERIOD_OVER) {
        m_bClientPlayersOff = false;
        for (CTeam& team : m_Team) team.EnableAllPlayersStatus(1);
    }
    // The phase of the multiplayer layer that each state's reactions wait for.
    static const MPMANAGER3_STATE kPhase[16] = {
        MPM3_STATE_NONE,      MPM3_STATE_PLAYING,   MPM3_STATE_MATCH_KICKOFF, MPM3_STATE_MATCH_KICKOFF,
        MPM3_STATE_PLACEMENT, MPM3_STATE_PLACEMENT, MPM3_STATE_PLACEMENT,     MPM3_STATE_PLACEMENT,
        MPM3_STATE_PLACEMENT, MPM3_STATE_PENALTY,   MPM3_STATE_HALF_END,      MPM3_STATE_CARD,
        MPM3_STATE_NONE,      MPM3_STATE_RESULT,    MPM3_STATE_NONE,          MPM3_STATE_ENTRANCE};
    if (!mp->IsCurrentMPState(kPhase[state < 16 ? state : 0])) return 0;
    if (ss.nPlacementState == PLACEMENT_READY && state >= MATCH_STATE_THROWIN && state <= MATCH_STATE_PENALTY &&
        ss.nClientUpdates == 1) {
        bool nearTouchline = state == MATCH_STATE_THROWIN && (ss.nSpotZ > 86016 || ss.nSpotZ < -86016);
        // The guest frames the taker the host has placed, on his own facing.
        CPlayer* taker = ss.pSetPieceTaker;
        if (nearTouchline) {
            if (m_pKVCamera) m_pKVCamera->SetThrowInMode(taker);
            Report("camera", "SetThrowInMode");
        } else {
            int variant = state == MATCH_STATE_PENALTY
                              ? 2
                              : (state == MATCH_STATE_GOALKICK || state >= MATCH_STATE_OFFSIDE ? 0 : 1);
            if (m_pKVCamera)
                m_pKVCamera->SetPlacementMode(M3DXVector3(ss.nSpotX, 0, ss.nSpotZ),
                                              taker ? &taker->m_Status.nFacing : nullptr, variant);
            Report("camera", "SetPlacementMode", variant);
        }
    }
    if (state == MATCH_STATE_PERIOD_END && ss.nMatchStateUpdates == 90) {
        PlayMusic(3, 1);
        ContinueMatch();
    } else if (state == MATCH_STATE_PERIOD_OVER) {
        for (CTeam& team : m_Team)
            for (CPlayer& p : team.m_Players) p.SetAvailable(0);
        m_bClientPlayersOff = true;
    } else if (state == MATCH_STATE_ENTRANCE && ss.nEntranceStep != ss.nPrevEntranceStep) {
        ss.nPrevEntranceStep = ss.nEntranceStep;
        OnPlacementStateChangeForClient();
    }
    return 0;
}
