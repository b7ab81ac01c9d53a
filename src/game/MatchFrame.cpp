/*
 * Steps one match forward from its start to full time and keeps only a little state of its own,
 * since the match itself lives in the AI manager's device and team manager. StartMatch has to come
 * first; after it each frame asks TakePeriodBreak before every Update, and Update goes either to a
 * replay or to one match update. The break flag ties the steps together: TakePeriodBreak sets it,
 * it holds back further updates, and EndBreak clears it unless the match is over. Half-time
 * highlights run inside Update as a replay and finish by setting the period-over state that
 * TakePeriodBreak waits for.
 */
#include "game/MatchFrame.h"
#include <cstdio>
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/MatchScene.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "osp/Log.h"

// Signed is spelled out because plain char is unsigned on some platforms, which would turn the -10
// into 246.
const signed char kWindTemp[3][4] = {{1, 4, 10, 30}, {1, 4, 5, 20}, {1, 4, -10, 0}};

namespace {
// One hook serves all frame objects. As a function-local static it is built on first use, so
// setting it during static initialisation works too.
std::function<void(const CMatchFrame&)>& TraceHook() {
    static std::function<void(const CMatchFrame&)> hook;
    return hook;
}
}  // namespace

void CMatchFrame::SetTraceHook(std::function<void(const CMatchFrame&)> hook) { TraceHook() = std::move(hook); }

std::string CMatchFrame::Digest() const {
    const CTeamManager* tm = m_pAi ? m_pAi->GetTeamManager() : nullptr;
    const CFootBall* ball = m_pAi ? m_pAi->m_pFootBall : nullptr;
    if (!tm || !ball) return std::string();
    // FNV-1a over the positions, directions, commands and states.
    uint32_t h = 2166136261u;
    // Takes the low byte first whatever the machine's byte order: 0x0102 feeds 02, 01, 00, 00. The
    // order of the mix calls is part of the hash, so digests compare only between builds that mix
    // the same fields in the same order.
    auto mix = [&h](int v) {
        for (int k = 0; k < 4; ++k, v >>= 8) h = (h ^ static_cast<uint8_t>(v)) * 16777619u;
    };
    mix(ball->m_vPos.x), mix(ball->m_vPos.y), mix(ball->m_vPos.z), mix(ball->m_nKickCount), mix(ball->m_nState);
    for (const CTeam& team : tm->m_Team)
        for (const CPlayer& p : team.m_Players) {
            const _PlayerStatus& st = p.m_Status;
            mix(st.vPos.x), mix(st.vPos.z), mix(st.nDirection), mix(st.nCommand), mix(st.nState), mix(st.nBehavior);
        }
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    char line[128];
    // Seven 32-bit ints of at most 11 characters, 36 characters of fixed text and 8 hash digits
    // make 121, so the line fits; a further field needs the buffer size checked again.
    std::snprintf(line, sizeof line, "%d %d state %d placement %d period %d score %d-%d %08x", m_nUpdates,
                  ss.nMatchClock, ss.nMatchState, ss.nPlacementState, ss.nPeriod, tm->m_Team[0].m_nGoals,
                  tm->m_Team[1].m_nGoals, static_cast<unsigned>(h));
    return line;
}

void IMatchFrameHooks::DrawFrame(CMatchFrame& frame) { MatchScene::UpdateCamera(frame.m_Game); }

CMatchFrame::CMatchFrame(CGame& game, CAIManager* ai, IMatchFrameHooks& hooks)
    : m_Game(game), m_pAi(ai), m_Hooks(hooks) {}

void CMatchFrame::StartMatch(int lesson, int guest) {
    CDevice* device = m_pAi ? m_pAi->GetDevice() : nullptr;
    CTeamManager* tm = m_pAi ? m_pAi->GetTeamManager() : nullptr;
    if (!device || !tm) return;
    device->NewMatch(lesson, guest);
    tm->FieldStartingElevens();
    const _NewMatchInfo& info = device->m_NewMatchInfo;
    // Read after NewMatch, which prepares the match. A weather of 3 or more falls back to row 0.
    // In a session with weather 2, wind 3 and temperature -4 are kept, while wind 3 and
    // temperature 5 cause both values to be drawn again.
    const signed char* row = kWindTemp[info.nWeather < 3 ? info.nWeather : 0];
    // Both devices of a session show the wind and temperature the host drew for it; a set-up that
    // never had them (outside the weather's range) draws its own, as a single device does.
    if (m_Game.m_pMultiPlayerManager && info.nWind >= row[0] && info.nWind <= row[1] && info.nTemperature >= row[2] &&
        info.nTemperature <= row[3]) {
        m_nWind = info.nWind;
        m_nTemperature = info.nTemperature;
    } else {
        m_nWind = m_Game.Random(row[0], row[1]);
        m_nTemperature = m_Game.Random(row[2], row[3]);
    }
    if (m_Game.m_pMultiPlayerManager) AppLog("multiplayer: wind %d, temperature %d", m_nWind, m_nTemperature);
    if (m_Game.m_bShootOutOnly) {
        // The period is set first, so SetMatchState already finds the shoot-out's period.
        tm->m_ShareStatus.nPeriod = 5;
        tm->SetMatchState(MATCH_STATE_PENALTY, &tm->m_Team[0], -1, -1);
    }
}

bool CMatchFrame::TakePeriodBreak() {
    if (m_bInBreak) return true;
    CTeamManager* tm = m_pAi ? m_pAi->GetTeamManager() : nullptr;
    if (!tm) return false;
    const _TeamShareStatus& ss = tm->m_ShareStatus;
    // Tests for equality, so the break opens at that one update of the state and not at later
    // ones.
    if (ss.nMatchState != MATCH_STATE_PERIOD_OVER || ss.nMatchStateUpdates != PERIOD_END_STEP) return false;
    if (CKVCamera* camera = m_Game.GetKVCamera()) {
        if (ss.nPeriod == 1)
            camera->SetHalfMatchMode();
        else
            camera->SetEndMatchMode();
    }
    // Flag and speed are stored before the hook runs, so that a hook calling EndBreak at once
    // finds both.
    m_bInBreak = true;
    m_nBreakSpeed = m_pAi->GetCvCUpdateRatio();
    m_Hooks.OnPeriodBreak(*this);
    return true;
}

// Does not check that a break is on; the caller must. At full time the flag stays set, so no
// update follows.
bool CMatchFrame::EndBreak() {
    CTeamManager* tm = m_pAi ? m_pAi->GetTeamManager() : nullptr;
    if (!tm || tm->CanEndMatch()) return false;
    tm->StartNextPeriod();
    // Comes after StartNextPeriod so that the saved speed is the one that stands.
    m_pAi->SetCvCUpdateRatio(m_nBreakSpeed);
    m_bInBreak = false;
    return true;
}

void CMatchFrame::Update() {
    CTeamManager* tm = m_pAi ? m_pAi->GetTeamManager() : nullptr;
    if (!tm) return;
    // Stands before the replay test because starting the highlights starts a replay, which this
    // same call can then advance.
    if (!m_bHalfTimeHighlights && tm->m_ShareStatus.nMatchState == MATCH_STATE_HIGHLIGHTS) StartHalfTimeHighlights();
    if (m_pAi->IsReplaying()) {
        if (!m_Hooks.TakeReplayFrame() && m_bHalfTimeHighlights) UpdateHighlights(m_Hooks.GetHighlightButton());
        return;
    }
    m_Hooks.BeforeMatchUpdate();
    m_pAi->Update();
    // Replay frames have returned by now, so they are not counted. Counting before the trace hook
    // makes the first digest show update 1.
    ++m_nUpdates;
    if (TraceHook()) TraceHook()(*this);
    m_Hooks.AfterMatchUpdate();
}

void CMatchFrame::AfterDraw() {
    if (m_pAi) m_pAi->ForwardReplay();
}

bool CMatchFrame::RunFrame() {
    m_Hooks.BeginFrame();
    if (m_bInBreak && !EndBreak()) return false;
    int updates = SpedUpUpdates(m_pAi);
    // Zero means normal speed, which is still one update. At a ratio of 4 with the break due at
    // the third check, two updates run and the frame is still drawn.
    if (updates == 0) updates = 1;
    // The game's state is paused from the update that began the break: the frame's other updates run
    // nothing.
    for (int i = 0; i < updates && !TakePeriodBreak(); ++i) Update();
    m_Hooks.DrawFrame(*this);
    AfterDraw();
    m_Game.Paint();
    m_Game.UpdateLastFrameTime();
    return true;
}

void CMatchFrame::RunLoadingFrame() {
    m_Hooks.BeginFrame();
    m_Game.Paint();
    m_Game.UpdateLastFrameTime();
}

int CMatchFrame::SpedUpUpdates(CAIManager* ai) {
    if (!ai || !ai->GetDevice() || !ai->GetDevice()->IsComputerOnlyMatch() || ai->IsReplaying()) return 0;
    return ai->GetCvCUpdateRatio();
}

void CMatchFrame::StartHalfTimeHighlights() {
    CAnimationManager* anim = m_pAi->m_pAnimationManager;
    CTeamManager* tm = m_pAi->GetTeamManager();
    anim->StartReplayInHalfMatch();
    m_bHalfTimeHighlights = 1;
    m_nHighlightFade = -1;
    nMatchTimeBackup = tm->m_ShareStatus.nMatchClock;
    m_pAi->StartReplay(0);
    // SwitchToNextReplay stands first so that it is called even when the other two conditions rule
    // the highlights out.
    if (!anim->SwitchToNextReplay(false) || m_Game.m_bShootOutOnly || !m_Game.m_bHalfTimeHighlights) {
        m_pAi->EndReplay();
        m_bHalfTimeHighlights = 0;
        tm->SetMatchState(MATCH_STATE_PERIOD_OVER, &tm->m_Team[0], 0, 0);
    } else {
        m_bEndedAfterHighlights = 0;
    }
}

void CMatchFrame::EndHalfTimeHighlights() {
    CTeamManager* tm = m_pAi->GetTeamManager();
    m_pAi->m_pAnimationManager->EndReplayInHalfMatch();
    m_pAi->EndReplay();
    tm->m_ShareStatus.nMatchClock = nMatchTimeBackup;
    m_bHalfTimeHighlights = 0;
    // The fade belongs to the highlights: left counting, it covered every later frame in black.
    m_nHighlightFade = -1;
    tm->SetMatchState(MATCH_STATE_PERIOD_OVER, &tm->m_Team[0], 0, 0);
}

void CMatchFrame::UpdateHighlights(int button) {
    CAnimationManager* anim = m_pAi->m_pAnimationManager;
    // Counts down before a new fade is set below, so a clip change leaves the full 8 for that
    // frame. It rests at 0.
    if (m_nHighlightFade > 0) m_nHighlightFade--;
    anim->ForwardReplayCursor();
    if (button == IMatchFrameHooks::HIGHLIGHT_SKIP) {
        EndHalfTimeHighlights();
        m_bEndedAfterHighlights = 1;
        return;
    }
    // With three clips the index goes 0, 1, 2 and back to 0, which ends the highlights; that
    // ending also resets the fade just set here.
    if (button == IMatchFrameHooks::HIGHLIGHT_NEXT || anim->IsReplayCursorReachEnd()) {
        m_nHighlightFade = HIGHLIGHT_FADE_FRAMES;
        // The highlights loop until they are ended: a watched match ends them once each was shown.
        if (!anim->SwitchToNextReplay(true) || anim->GetHighlightIndex() == 0) EndHalfTimeHighlights();
        // Also set when merely moving to another clip; m_bHalfTimeHighlights tells whether the
        // highlights still play.
        m_bEndedAfterHighlights = 1;
    }
}
