// The match-state machine: entering a state, stepping its placement, and the camera, replay, sound,
// caption and multiplayer reactions of each step.
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/ai/pools/AllPools.h"
#include "system/Keypad.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"
#include "system/Touchpad.h"

namespace {

// The crowd stream of each stadium at the end of the entrance.
const int kStadiumSoundIndex[13] = {777, 780, 769, 775, 771, 772, 781, 778, 770, 773, 779, 776, 774};

// False without a multiplayer manager, so a single-player match sends nothing. ContinueMatch makes
// the opposite choice and counts a match without a manager as its own host.
bool IsHost() {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    return mp && mp->m_bIsHost;
}

}  // namespace

// ---- requests, each reported ----

void CTeamManager::Report(const char* kind, const char* what, int a, int b) {
    // The listener is optional. The wrappers below report each request even when the camera or
    // sound manager is absent, so a listener sees the same sequence with or without them.
    if (m_pListener) m_pListener->OnRefereeRequest(kind, what, a, b);
}

void CTeamManager::Camera(void (CKVCamera::*call)(), const char* what) {
    if (m_pKVCamera) (m_pKVCamera->*call)();
    Report("camera", what);
}

void CTeamManager::Camera(void (CKVCamera::*call)(int), const char* what, int value) {
    if (m_pKVCamera) (m_pKVCamera->*call)(value);
    Report("camera", what, value);
}

// The replay is started before its camera mode is set. Callers pass the mode according to the
// scene that has just finished.
void CTeamManager::Replay(int replayCameraMode) {
    if (m_pAIManager) m_pAIManager->StartReplay(1);
    Report("replay", "StartReplay", 1, replayCameraMode);
    Camera(&CKVCamera::SetReplayCameraMode, "SetReplayCameraMode", replayCameraMode);
}

// There is a single comment slot, so the last call in a sequence wins; several callers below rely
// on that order.
void CTeamManager::SetComment(int number) {
    m_ShareStatus.nCommentNo = number;
    Report("comment", "comment", number);
}

CSoundManager* CTeamManager::Sound() const { return m_pDevice ? m_pDevice->m_pSoundManager : nullptr; }

void CTeamManager::PlayEffect(int id) {
    if (CSoundManager* s = Sound()) s->PlaySFX(static_cast<unsigned>(id), 0);
    Report("sound", "effect", id);
}

void CTeamManager::PlayStream(int id) {
    if (CSoundManager* s = Sound()) s->PlayStream(id);
    Report("sound", "commentary", id);
}

void CTeamManager::PlayBank(int id) {
    if (CSoundManager* s = Sound()) s->PlayBankSound(id);
    Report("sound", "crowd", id);
}

void CTeamManager::PlayMusic(int track, int loop) {
    if (CSoundManager* s = Sound()) s->PlayMusic(static_cast<unsigned>(track), loop != 0);
    Report("sound", "music", track, loop);
}

void CTeamManager::StopStream() {
    if (CSoundManager* s = Sound()) s->StopStream();
    Report("sound", "stop commentary");
}

void CTeamManager::StopMusic() {
    if (CSoundManager* s = Sound()) s->StopBGM();
    Report("sound", "stop music");
}

void CTeamManager::SetExcitement(bool on) {
    m_bExcitement = on ? 1 : 0;
    if (CSoundManager* s = Sound()) s->SetBusyNoiseFlag(on);
    Report("sound", "excitement", on ? 1 : 0);
}

void CTeamManager::SoundCall(void (CSoundManager::*call)(), const char* what) {
    if (CSoundManager* s = Sound()) (s->*call)();
    Report("sound", what);
}

// Gives the training lesson number, or 0 when there is no device or game. Substitutions run only
// at 0.
int CTeamManager::GameMatchMode() const {
    CGame* game = m_pDevice ? m_pDevice->m_pGame : nullptr;
    return game ? game->m_nTrainingLesson : 0;
}

bool CTeamManager::IsTapped() const {
    CGame* game = m_pDevice ? m_pDevice->m_pGame : nullptr;
    CTouchpad* touch = game ? game->GetTouchpad() : nullptr;
    return touch && touch->IsClicked();
}

bool CTeamManager::IsKeyPressed(int mask) const {
    CGame* game = m_pDevice ? m_pDevice->m_pGame : nullptr;
    CKeypad* keys = game ? game->GetKeypad() : nullptr;
    return keys && (keys->m_nPressed & mask);
}

// ---- entering a state ----

void CTeamManager::SetMatchState(int state, CTeam* side, int x, int z) {
    _TeamShareStatus& ss = m_ShareStatus;
    // Reset even when the state stays the same, so a repeated request restarts the waits counted
    // in UpdatePlacement without entering the state again.
    ss.nMatchStateUpdates = 0;
    if (state == ss.nMatchState) return;
    if (ss.nPeriod == 5) {
        // The shoot-out has no goal kick, corner or kick-off after a goal.
        if (state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_GOALKICK || state == MATCH_STATE_CORNER) return;
    } else if (state == MATCH_STATE_KICKOFF_GOAL && ss.nPeriod >= 3 && GetMatchType() == 2) {
        // Enters the period end in place of the kick-off. With the scores now different in period
        // 3, CanEndMatch answers 1 for this match type and the match finishes there.
        SetMatchState(MATCH_STATE_PERIOD_END, &m_Team[0], -1, -1);  // golden goal
        return;
    }
    // Possession is booked only when a side has its attack flag at 1; otherwise the totals stay as
    // they are.
    CTeam* attacking = m_Team[0].m_nAttackFlag == 1 ? &m_Team[0] : m_Team[1].m_nAttackFlag == 1 ? &m_Team[1] : nullptr;
    if (attacking) {
        // Play starts a new spell at the current clock, so nothing is added for it below. If a
        // spell began at 1000 and the ball goes out at 1600, the attackers gain 600 and both
        // sides' next spell starts at 1600.
        if (state == MATCH_STATE_PLAY) attacking->m_nPossessionStart = ss.nMatchClock;
        if (state < MATCH_STATE_PERIOD_OVER && ss.nPeriod != 5) {
            attacking->m_nPossessionTotal += ss.nMatchClock - attacking->m_nPossessionStart;
            attacking->m_nPossessionStart = ss.nMatchClock;
            attacking->m_pOpTeam->m_nPossessionStart = ss.nMatchClock;
        }
    }
    ss.nPrevPlacementState = ss.nPlacementState;
    // Leaving is announced while nMatchState still names the old state, so the handlers can finish
    // that state before any of its fields are overwritten.
    ss.nPlacementState = PLACEMENT_LEAVING;
    OnPlacementStateChange();

    // The side, spot and previous state must be in place before the handlers run, because they
    // read them: a free kick checks nPrevMatchState for a card, and the host message carries the
    // side.
    ss.pSetPieceSide = side;
    ss.pSetPieceTaker = nullptr;
    ss.nSpotX = x;
    ss.nSpotZ = z;
    ss.nPrevMatchState = ss.nMatchState;
    ss.nMatchState = static_cast<uint8_t>(state);
    ss.nPlacementState = PLACEMENT_BEGIN;
    // Sound comes before the multiplayer message, because the kick-off messages carry the stream
    // number and must name the commentary just started.
    OnMatchStateChange();
    OnMatchStateForSoundChange(z);
    EnterMPStateForHost(state);

    CTeam* setPiece = side ? side : &m_Team[0];
    switch (state) {
        case MATCH_STATE_THROWIN:
            SetComment(COMMENT_THROWIN);
            PlayStream(CSoundManager::VOICE_BALL_OUT);
            break;
        case MATCH_STATE_GOALKICK: SetComment(COMMENT_GOALKICK); break;
        case MATCH_STATE_CORNER:
            SetComment(COMMENT_CORNER);
            PlayStream(CSoundManager::VOICE_BALL_OUT);
            setPiece->m_nCorners++;
            break;
        case MATCH_STATE_OFFSIDE: {
            SetComment(COMMENT_OFFSIDE);
            // Draws among several voices: 0 gives the flag line, and higher values count up from
            // VOICE_OBVIOUS_FOUL, so 2 gives the one after it.
            int r = MathKV::Random(3);
            PlayStream(r == 0 ? CSoundManager::VOICE_FLAG : CSoundManager::VOICE_OBVIOUS_FOUL + r - 1);
            break;
        }
        case MATCH_STATE_FREEKICK:
            // A free kick that follows a card keeps the comment already showing.
            if (ss.nPrevMatchState != MATCH_STATE_CARD) SetComment(COMMENT_FREEKICK);
            break;
        case MATCH_STATE_PENALTY:
            if (ss.nPeriod == 5) {
                // Directions are fixed at the first kick only, side 0 towards +x. Shoot-out kicks
                // are not added to m_nPenalties.
                if (ss.nShootOutKick == 0) {
                    m_Team[0].m_nAttackDirection = 1;
                    m_Team[1].m_nAttackDirection = -1;
                    SetComment(COMMENT_SHOOTOUT);
                }
            } else {
                setPiece->m_nPenalties++;
                SetComment(COMMENT_PENALTY);
            }
            break;
        case MATCH_STATE_PERIOD_END:
            SetComment(PeriodEndComment());
            // Reads back the comment just chosen, which is the half-time one only after period 1
            // or 3 when the match goes on.
            if (ss.nCommentNo == COMMENT_HALF_TIME) {
                // The half-time break frees the effects; they load again on first use.
                if (CSoundManager* s = Sound())
                    for (unsigned id = 1; id < kSoundSFXCount; ++id) s->UnLoadSFXFile(id);
                Report("sound", "unload effects");
            }
            break;
        default: break;
    }
    // Drops every user's charged kick, so power built up before the stoppage does not carry over
    // into the new state.
    for (int i = 0; m_pInputManager && i < m_pInputManager->GetInputCount(); ++i)
        m_pInputManager->GetInput(i)->ClearPowerGuage();
}

// Picks the caption by the same rules that ContinueMatch uses to pick the next step. CanEndMatch
// comes first, so the later lines deal only with matches that go on: a period 2 draw leads to
// extra time or penalties, and period 4 to penalties.
int CTeamManager::PeriodEndComment() {
    const _TeamShareStatus& ss = m_ShareStatus;
    if (CanEndMatch()) return COMMENT_MATCH_END;
    if (ss.nPeriod == 1 || ss.nPeriod == 3) return COMMENT_HALF_TIME;
    if (ss.nPeriod == 2)
        return GetMatchType() == 0 && ss.bShootOutOption && !IsInCompetition() ? COMMENT_PENALTIES_NEXT
                                                                               : COMMENT_EXTRA_TIME_NEXT;
    return COMMENT_PENALTIES_NEXT;
}

// Translates a match state into a message code with up to three numbers for the other devices. The
// code stays -1 for states that need no message, such as the entrance, and then nothing is sent.
void CTeamManager::EnterMPStateForHost(int state) {
    if (!IsHost()) return;
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    _TeamShareStatus& ss = m_ShareStatus;
    int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : 0;
    CSoundManager* sound = Sound();
    int stream = sound ? sound->GetStream() : -1;
    int code = -1, a = 0, b = 0, c = 0;
    switch (state) {
        // The side and the kind of kick-off share one number: for side 1, a kick-off after a goal
        // gives 256 and one that opens a period gives 257.
        case MATCH_STATE_KICKOFF_GOAL: code = MPM3_STATE_MATCH_KICKOFF, a = side * 256, b = stream; break;
        case MATCH_STATE_KICKOFF: code = MPM3_STATE_MATCH_KICKOFF, a = side * 256 + 1, b = stream; break;
        case MATCH_STATE_THROWIN:
        case MATCH_STATE_GOALKICK:
        case MATCH_STATE_CORNER:
        case MATCH_STATE_FREEKICK: code = MPM3_STATE_PLACEMENT, a = state, b = side, c = -1; break;
        case MATCH_STATE_OFFSIDE:
            // The line is sent in units of 16, so 800 goes out as 50 and any remainder is lost.
            code = MPM3_STATE_PLACEMENT, a = MATCH_STATE_OFFSIDE, b = side, c = ss.nOffsideLineX / 16;
            break;
        case MATCH_STATE_PENALTY: {
            // Each side's user for the kick, round robin over the inputs of that side.
            int users[2] = {-1, -1};
            for (int s = 0; s < 2 && m_pInputManager; ++s) {
                // The first pass finds the kicker's user and the second the other side's. A side
                // without an input keeps -1.
                int kicking = s == 0 ? side : 1 - side;
                const int n = m_pInputManager->GetInputCount();
                for (int k = 1; k <= n; ++k) {
                    // The search starts just after the last user and reaches him again at k = n,
                    // so a side's only user is picked each time. Adding n keeps the index from
                    // going negative when the last value is -1: with n = 2 and k = 1 it gives 0.
                    int i = (ss.nLastPenaltyInput[kicking] + k + n) % n;
                    if (m_pInputManager->GetInput(i)->m_nTeam != kicking) continue;
                    users[s] = i;
                    ss.nLastPenaltyInput[kicking] = i;
                    break;
                }
            }
            ss.nPenaltyTakerInput = users[0];
            ss.nPenaltyKeeperInput = users[1];
            // Kick and period share one number: kick 3 of the shoot-out is 3 * 256 + 5 = 773.
            code = MPM3_STATE_PENALTY, a = users[0], b = users[1], c = ss.nShootOutKick * 256 + ss.nPeriod;
            break;
        }
        case MATCH_STATE_PERIOD_END:
            // The score takes one byte per side, so 2-1 is sent as 2 + 256 = 258, and a count
            // above 255 would lose its upper bits.
            code = MPM3_STATE_HALF_END, a = (m_Team[0].m_nGoals & 0xFF) + (m_Team[1].m_nGoals & 0xFF) * 256,
            b = ss.nPeriod;
            break;
        case MATCH_STATE_CARD: {
            // The set piece goes to the fouled side, so the card is looked up on its opponent.
            CTeam* fouling = ss.pSetPieceSide ? ss.pSetPieceSide->m_pOpTeam : &m_Team[1];
            code = MPM3_STATE_CARD, a = side, b = ss.nCommentNo, c = fouling->m_nLastCardSlot;
            break;
        }
        case MATCH_STATE_PERIOD_OVER: code = MPM3_STATE_RESULT; break;
        case 0:
        case MATCH_STATE_PLAY: code = MPM3_STATE_PLAYING; break;
        default: break;
    }
    if (code < 0) return;
    mp->EnterMPState(static_cast<MPMANAGER3_STATE>(code), a, b, c);
    Report("mp", "EnterMPState", code, a);
}

// Runs the handlers even if the value is unchanged. They may enter another match state, so a
// caller must not assume that nMatchState is the same afterwards.
void CTeamManager::SetPlacementState(int placement) {
    m_ShareStatus.nPrevPlacementState = m_ShareStatus.nPlacementState;
    m_ShareStatus.nPlacementState = static_cast<uint8_t>(placement);
    OnPlacementStateChange();
}

void CTeamManager::OnMatchStateChange() {
    int state = m_ShareStatus.nMatchState;
    if (state == MATCH_STATE_KICKOFF) {
        Camera(&CKVCamera::ResetStatus, "ResetStatus");
        Camera(&CKVCamera::ResetCameraModeStack, "ResetCameraModeStack", 1);
        Camera(&CKVCamera::PushCameraMode, "PushCameraMode", 3);
        SetComment(COMMENT_KICKOFF);
        // A kick-off has no scene before it and goes straight to ready. This nested call tells the
        // sides about the placement before they hear of the new match state below.
        if (m_ShareStatus.nPlacementState != PLACEMENT_READY) SetPlacementState(PLACEMENT_READY);
    } else if (state == MATCH_STATE_ENTRANCE) {
        Camera(&CKVCamera::ResetStatus, "ResetStatus");
        Camera(&CKVCamera::ResetCameraModeStack, "ResetCameraModeStack", 1);
        Camera(&CKVCamera::SetEntranceMode, "SetEntranceMode", 0);
        SetComment(COMMENT_ENTRANCE);
    }
    m_Team[0].OnMatchStateChange();
    m_Team[1].OnMatchStateChange();
}

void CTeamManager::OnPlacementStateChange() {
    _TeamShareStatus& ss = m_ShareStatus;
    m_Team[0].OnPlacementStateChange();
    m_Team[1].OnPlacementStateChange();
    OnPlacementVoiceChange();
    // Read only after the sides and voices have reacted, so a change they made is what the switch
    // acts on.
    int state = ss.nMatchState, placement = ss.nPlacementState;
    if (placement == PLACEMENT_SCENE_END) SetComment(COMMENT_SCENE_OVER);
    CTeam* setPiece = ss.pSetPieceSide ? ss.pSetPieceSide : &m_Team[0];
    switch (state) {
        case MATCH_STATE_KICKOFF_GOAL:
            if (placement == PLACEMENT_READY) {
                Camera(&CKVCamera::ResetStatus, "ResetStatus");
                Camera(&CKVCamera::ResetCameraModeStack, "ResetCameraModeStack", 1);
                Camera(&CKVCamera::PushCameraMode, "PushCameraMode", 3);
            } else if (placement == PLACEMENT_SCENE_END) {
                Camera(&CKVCamera::PopCameraMode, "PopCameraMode");
                // The set-piece side here is the one about to kick off, which is the side that
                // conceded. A scorer from that same side therefore means an own goal, which has
                // its own replay mode.
                bool own = ss.pGoalScorer && ss.pGoalScorer->m_pMyTeam == ss.pSetPieceSide;
                // Dividing a draw below 2000 by 1000 leaves 0 or 1, so the mode is 7 or 8.
                Replay(own ? 12 : MathKV::Random(1999) / 1000 + 7);
            } else if (placement == PLACEMENT_BEGIN) {
                Camera(&CKVCamera::SetCeleberateMode, "SetCeleberateMode");
                SetComment(ss.bPenaltyInProgress ? COMMENT_PENALTY_GOAL : COMMENT_GOAL);
            }
            // Cleared only after the begin step has read it, so the next goal from open play gets
            // the ordinary comment.
            ss.bPenaltyInProgress = 0;
            break;
        case MATCH_STATE_GOALKICK:
            if (placement == PLACEMENT_SCENE_END) Replay(MathKV::Random(1999) / 1000 + 7);
            break;
        case MATCH_STATE_OFFSIDE:
            if (placement == PLACEMENT_SCENE_END) Replay(10);
            break;
        case MATCH_STATE_PENALTY:
            if (ss.nPeriod == 5)
                SetComment(COMMENT_SHOOTOUT_KICK_READY);
            else if (ss.nPrevMatchState != MATCH_STATE_INJURY)
                SetComment(COMMENT_PENALTY_READY);
            // Set on every placement step of a penalty, leaving included, so it is still raised
            // when a goal follows and its comment is chosen.
            ss.bPenaltyInProgress = 1;
            break;
        case MATCH_STATE_PERIOD_END:
            // The half-time camera is popped only when play goes on. ContinueMatch then changes
            // the match state from inside this handler; the nested leaving step matches no branch
            // here, so it does not come back to this one.
            if (placement == PLACEMENT_DONE) {
                if (!CanEndMatch()) Camera(&CKVCamera::PopCameraMode, "PopCameraMode");
                ContinueMatch();
            } else if (placement == PLACEMENT_READY && m_pDevice && m_pDevice->GetAIType() == AI_TYPE_NORMAL) {
                if (CanEndMatch())
                    Camera(&CKVCamera::SetEndMatchMode, "SetEndMatchMode");
                else
                    Camera(&CKVCamera::SetHalfMatchMode, "SetHalfMatchMode");
            }
            break;
        case MATCH_STATE_CARD:
            if (placement == PLACEMENT_PREPARE) {
                CTeam* fouling = setPiece->m_pOpTeam;
                CPlayer* carded = fouling->GetPlayer(fouling->m_nLastCardSlot);
                // The third argument is 0 for a red card and 1 otherwise.
                EnableReferee(1, carded, fouling->m_bLastCardRed ? 0 : 1, ss.nCardKind);
                Camera(&CKVCamera::ResetStatus, "ResetStatus");
                Camera(&CKVCamera::SetRefereeRaiseCardMode, "SetRefereeRaiseCardMode");
                SetComment(COMMENT_CARD_SHOWN);
            } else if (placement == PLACEMENT_SCENE_END) {
                EnableReferee(0);
                Camera(&CKVCamera::PopCameraMode, "PopCameraMode");
                // An injury takes the place of the replay and keeps the same side and spot. The
                // flag stays set until the injury is over, when UpdatePlacement clears it.
                if (ss.bInjuryPending) {
                    SetMatchState(MATCH_STATE_INJURY, ss.pSetPieceSide, ss.nSpotX, ss.nSpotZ);
                    Camera(&CKVCamera::SetInjuryMode, "SetInjuryMode");
                } else {
                    Replay(9);
                }
            }
            break;
        case MATCH_STATE_INJURY:
            if (placement == PLACEMENT_PREPARE) {
                SetComment(COMMENT_INJURY);
                // The wait starts from 0 for each injury, so time spent on an earlier one does not
                // shorten this scene.
                m_nInjuryWait = 0;
                EnableReferee(0);
                Camera(&CKVCamera::ResetStatus, "ResetStatus");
                Camera(&CKVCamera::SetInjuryMode, "SetInjuryMode");
            } else if (placement == PLACEMENT_SCENE_END) {
                Camera(&CKVCamera::PopCameraMode, "PopCameraMode");
                Replay(9);
            }
            break;
        case MATCH_STATE_ENTRANCE:
            if (placement == PLACEMENT_BEGIN) {
                int k = static_cast<CPlacementEntrance*>(m_Team[0].GetPool(AI_POOL_ENTRANCE))->GetStep();
                // Steps 0, 1, 2 and 3 give camera modes 0, 1, 3 and 4.
                Camera(&CKVCamera::SetEntranceMode, "SetEntranceMode", k >= 2 ? k + 1 : k);
            } else if (placement == PLACEMENT_DONE) {
                SetMatchState(MATCH_STATE_KICKOFF, &m_Team[0], 0, 0);
                // Set after the kick-off is entered, because entering it writes its own comment
                // first.
                SetComment(COMMENT_ENTRANCE_OVER);
            }
            break;
        default: break;
    }
}

void CTeamManager::OnMatchStateForSoundChange(int) {
    int mode = GameMatchMode();
    // These three lessons get no sounds from state changes; sounds tied to placement steps are
    // handled separately in OnPlacementVoiceChange.
    if (mode == 5 || mode == 7 || mode == 8) return;
    _TeamShareStatus& ss = m_ShareStatus;
    bool guest = m_pDevice && m_pDevice->m_bGuest;
    switch (ss.nMatchState) {
        case MATCH_STATE_KICKOFF_GOAL: {
            if (guest) {
                CSoundManager* s = Sound();
                int running = s ? s->GetStream() : -1;
                // A guest leaves a stream from 39 to 44 running and starts a goal commentary of
                // its own only when none of these is playing. It makes no crowd or excitement
                // request here.
                if (running < 39 || running > 44) PlayStream(CSoundManager::VOICE_GOAL_FIRST + MathKV::Random(5));
                break;
            }
            StopStream();
            // Side 1 kicking off means that side 0 has scored, which selects the first crowd
            // sound.
            PlayBank(ss.pSetPieceSide == &m_Team[1] ? CSoundManager::CROWD_SCORE
                                                    : CSoundManager::CROWD_SCORE_VS_OWN_TEAM);
            SetExcitement(true);
            PlayStream(CSoundManager::VOICE_GOAL_FIRST + MathKV::Random(5));
            break;
        }
        case MATCH_STATE_THROWIN:
        case MATCH_STATE_GOALKICK:
        case MATCH_STATE_CORNER: PlayEffect(CSoundManager::SFX_WHISTLE_OUT); break;
        case MATCH_STATE_OFFSIDE: PlayEffect(CSoundManager::SFX_WHISTLE_FAULT); break;
        case MATCH_STATE_FREEKICK:
            // After a card the whistle has already gone when the card state was entered, so it is
            // not blown twice. The penalty case below does the same.
            if (ss.nPrevMatchState != MATCH_STATE_CARD) PlayEffect(CSoundManager::SFX_WHISTLE_OUT);
            break;
        case MATCH_STATE_PENALTY:
            if (ss.nPeriod == 5) {
                if (ss.nShootOutKick == 0) SoundCall(&CSoundManager::ResumeBankBGM, "resume music");
            } else if (ss.nPrevMatchState != MATCH_STATE_CARD) {
                PlayEffect(CSoundManager::SFX_WHISTLE_FAULT);
            }
            break;
        case MATCH_STATE_PERIOD_END:
            if (CanEndMatch()) {
                PlayEffect(CSoundManager::SFX_WHISTLE_END);
                SetComment(COMMENT_MATCH_END);
            } else {
                PlayEffect(CSoundManager::SFX_WHISTLE_HALF_TIME);
            }
            break;
        case MATCH_STATE_CARD:
            SetExcitement(false);
            PlayEffect(CSoundManager::SFX_WHISTLE_BIG_FAULT);
            break;
        case MATCH_STATE_INJURY: PlayStream(CSoundManager::VOICE_INJURED + MathKV::Random(1)); break;
        default: break;
    }
}

// Plays what belongs to a placement step. The entrance is handled first and at any placement, once
// its pool has reached step 3; everything else waits for the ready step.
void CTeamManager::OnPlacementVoiceChange() {
    _TeamShareStatus& ss = m_ShareStatus;
    int state = ss.nMatchState;
    if (state == MATCH_STATE_ENTRANCE &&
        static_cast<CPlacementEntrance*>(m_Team[0].GetPool(AI_POOL_ENTRANCE))->GetStep() == 3) {
        StopMusic();
        int stadium = m_pDevice ? m_pDevice->m_NewMatchInfo.nStadium : 0;
        // A stadium number of 13 or more falls back to the first entry, which keeps the index
        // inside the table.
        PlayBank(kStadiumSoundIndex[stadium < 13 ? stadium : 0]);
        SetExcitement(false);
    }
    if (ss.nPlacementState != PLACEMENT_READY) return;
    if (state == MATCH_STATE_KICKOFF_GOAL) {
        SetExcitement(false);
        StopStream();
        PlayEffect(CSoundManager::SFX_WHISTLE_KICKOFF);
    } else if (state == MATCH_STATE_KICKOFF) {
        StopMusic();
        SetExcitement(false);
        StopStream();
        // The opening voice is for period 1 and for lessons; later periods of a normal match use
        // the restart voices.
        if (ss.nPeriod == 1 || GameMatchMode() != 0) {
            PlayStream(CSoundManager::VOICE_KICKOFF + MathKV::Random(1));
        } else {
            PlayStream(CSoundManager::VOICE_HERE_WE_GO_AGAIN + MathKV::Random(2));
            if (CSoundManager* s = Sound()) s->Resume(0);
        }
        PlayEffect(CSoundManager::SFX_WHISTLE_KICKOFF);
        SoundCall(&CSoundManager::SetBeginBGSFX, "begin crowd");
    } else if (state == MATCH_STATE_GOALKICK) {
        PlayStream(CSoundManager::VOICE_GOAL_KICK + MathKV::Random(1));
    } else if (state == MATCH_STATE_OFFSIDE || state == MATCH_STATE_FREEKICK) {
        CTeam* setPiece = ss.pSetPieceSide ? ss.pSetPieceSide : &m_Team[0];
        // Counted when the restart is ready, not when the state is entered. An offside also counts
        // as a free kick for the side that restarts.
        setPiece->m_nFreeKicks++;
    }
}

// ---- every update ----

void CTeamManager::UpdateSubstitutionStep() {
    _TeamShareStatus& ss = m_ShareStatus;
    int state = ss.nMatchState;
    // The range test depends on the order of the state constants: the states from the throw-in to
    // the period end must stay together.
    bool stoppage =
        state == MATCH_STATE_KICKOFF_GOAL || (state >= MATCH_STATE_THROWIN && state <= MATCH_STATE_PERIOD_END);
    if (GameMatchMode() != 0 || ss.nPeriod < 1 || ss.nPeriod > 4 || ss.nPlacementState == PLACEMENT_SCENE_END ||
        !stoppage)
        return;
    // UpdatePlacement counts up before calling this, so 1 is the first update of the stoppage.
    // Changes are decided once there, and later updates only carry them out.
    if (ss.nMatchStateUpdates == 1) {
        if (!CMultiPlayerManager3::GetMultiPlayerManager3()) {
            // In the single-player career the user plays one footballer, not the manager: his side is
            // managed by its own rule whatever input it holds.
            const int career = CareerUserSide();
            for (CTeam& team : m_Team) {
                if (team.m_nTeamIndex == career)
                    team.UpdateCPUTeamTactic(true);
                else if (team.GetMyTeamInputCount() == 0)
                    team.UpdateCPUTeamTactic(false);
            }
        }
        DoSubstitution();
    }
    if (state == MATCH_STATE_PERIOD_END) {
        // No substitution is announced at a period end, so the flag is dropped before the change
        // is made.
        ss.nSubstitutionAnnounce = 0;
        if (ss.nSubstitutionMade) RealDoSubstitution();
    } else {
        if (ss.nSubstitutionMade) RealDoSubstitution();
        // The voice waits until update 70 of the stoppage, and a stoppage that ends sooner passes
        // without it.
        if (ss.nSubstitutionAnnounce && ss.nMatchStateUpdates == 70)
            PlayStream(CSoundManager::VOICE_SUBSTITUTION + MathKV::Random(1));
    }
}

// Resumes play after a card or injury at the spot of the foul. A spot for which the fouling side's
// IsPointInMyFBZ holds gives a penalty, any other a free kick, both to the side that was fouled.
void CTeamManager::RestartAfterCardOrInjury() {
    _TeamShareStatus& ss = m_ShareStatus;
    CTeam* side = ss.pSetPieceSide ? ss.pSetPieceSide : &m_Team[0];
    CTeam* fouling = side->m_pOpTeam;
    int state = fouling->IsPointInMyFBZ(ss.nSpotX, ss.nSpotZ) ? MATCH_STATE_PENALTY : MATCH_STATE_FREEKICK;
    SetMatchState(state, side, ss.nSpotX, ss.nSpotZ);
    side->GetPool(AI_POOL_EMOTION)->Skip();
}

// Steps the current state once per update. The counter goes up before the substitution step and
// the switch, so both see 1 on the first update after a state is entered.
int CTeamManager::UpdatePlacement() {
    _TeamShareStatus& ss = m_ShareStatus;
    ss.nMatchStateUpdates++;
    UpdateSubstitutionStep();
    EndSubstitutionAnnouncement();
    // Stored before the switch can change the state, so the offside check can tell that this
    // update began in a throw-in or corner.
    ss.nPlacementMatchState = ss.nMatchState;
    CTeam* setPiece = ss.pSetPieceSide ? ss.pSetPieceSide : &m_Team[0];
    int updates = ss.nMatchStateUpdates;
    switch (ss.nMatchState) {
        case MATCH_STATE_PLAY:
            // Each kick gets a fixed number of updates in play. JudgeShootOut then enters another
            // state, and that restarts the count.
            if (ss.nPeriod == 5 && updates > SHOOTOUT_JUDGE_UPDATES) JudgeShootOut();
            break;
        case MATCH_STATE_KICKOFF_GOAL:
            if (ss.nPlacementState == PLACEMENT_SCENE_END) {
                SetPlacementState(PLACEMENT_READY);
                // Moves the counter past 70, so a substitution not yet announced by then stays
                // unannounced.
                ss.nMatchStateUpdates = 300;
            } else if (ss.nPlacementState == PLACEMENT_BEGIN && IsTapped()) {
                setPiece->GetPool(AI_POOL_EMOTION)->Skip();
            }
            break;
        case MATCH_STATE_GOALKICK:
            // Checked once, at the fifth update: a ball still in its shooting state counts as a
            // missed shot, anything else as simply out.
            if (ss.nPlacementState == PLACEMENT_BEGIN && updates == 5) {
                if (m_pFootBall && m_pFootBall->m_nState == FOOTBALL_SHOOT) {
                    PlayStream(CSoundManager::VOICE_MISSED_TARGET);
                    if (setPiece == &m_Team[0]) PlayBank(CSoundManager::CROWD_EXCITEMENT);
                } else {
                    PlayStream(CSoundManager::VOICE_BALL_OUT);
                }
            }
            if (ss.nPlacementState == PLACEMENT_SCENE_END) SetPlacementState(PLACEMENT_READY);
            break;
        case MATCH_STATE_OFFSIDE:
            if (ss.nPlacementState == PLACEMENT_SCENE_END) SetPlacementState(PLACEMENT_READY);
            break;
        case MATCH_STATE_PERIOD_END:
            if (updates == 90) PlayMusic(3, 1);
            // Taps count only from update 95, so one made as the whistle goes does not skip the
            // scene.
            if (updates >= 95 && IsTapped()) m_Team[0].GetPool(AI_POOL_HALFTIME)->Skip();
            break;
        case MATCH_STATE_CARD:
            // The chain takes one step per update, so the scene-end and done handlers each run on
            // their own. If an injury is pending, the scene-end handler has already moved to the
            // injury state and the next update continues there.
            if (ss.nPlacementState == PLACEMENT_PREPARE && IsTapped())
                SetPlacementState(PLACEMENT_SCENE_END);
            else if (ss.nPlacementState == PLACEMENT_SCENE_END)
                SetPlacementState(PLACEMENT_DONE);
            else if (ss.nPlacementState == PLACEMENT_DONE)
                RestartAfterCardOrInjury();
            break;
        case MATCH_STATE_INJURY:
            if (ss.nPlacementState == PLACEMENT_PREPARE) {
                // The wait grows only in updates without a key or tap, because the tests stop at
                // the first that holds. Without any input the scene ends by itself after
                // INJURY_WAIT_UPDATES.
                if (IsKeyPressed(1 | 0x80) || IsTapped() || ++m_nInjuryWait > INJURY_WAIT_UPDATES)
                    SetPlacementState(PLACEMENT_SCENE_END);
            } else if (ss.nPlacementState == PLACEMENT_SCENE_END) {
                SetPlacementState(PLACEMENT_DONE);
            } else if (ss.nPlacementState == PLACEMENT_DONE) {
                // Cleared before the restart, so a later card does not lead into this injury
                // again.
                ss.bInjuryPending = 0;
                RestartAfterCardOrInjury();
            }
            break;
        case MATCH_STATE_ENTRANCE:
            if (updates == 3) {
                if (CSoundManager* s = Sound()) s->StartBankBGM(true);
                Report("sound", "start crowd music");
                StopStream();
                PlayMusic(0, 0);
            }
            // Skipping acts on the entrance pool, not on the match state; the kick-off follows
            // when the placement reaches done.
            if (IsKeyPressed(1 << 27) || IsTapped()) setPiece->GetPool(AI_POOL_ENTRANCE)->Skip();
            break;
        default: break;
    }
    return 0;
}
