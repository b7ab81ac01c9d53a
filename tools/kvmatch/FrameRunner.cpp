/*
 * Plays one match frame by frame on the host's virtual clock and logs its changes of state. Play
 * starts the match, runs the loading frames and then drives m_Frame, which reports back through
 * the hooks the runner implements: the start of a frame, the moments before and after a match
 * update, drawing and period breaks. Frames and updates are counted apart: m_nFrames sets the
 * time, while m_nUpdates picks the keys, limits the run and numbers the log lines from 0.
 */
#include <cstdarg>
#include "Keys.h"
#include "Runner.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "host/Host.h"
#include "system/Keypad.h"

namespace kvmatch {

// m_Frame receives the runner itself as its hooks, and the references to the game and the AI must
// outlive the runner.
FrameRunner::FrameRunner(CGame& game, CAIManager& ai, const FrameClock& clock, bool log)
    : m_Game(game), m_Ai(ai), m_Frame(game, &ai, *this), m_Clock(clock), m_bLog(log) {}

void FrameRunner::Print(const char* format, ...) const {
    if (!m_bLog) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

// True when the match reached full time; false when maxUpdates ran out or Stopped() ended the run.
bool FrameRunner::Play(int aiType, int maxUpdates) {
    // The clock is virtual, so every run measures the same; each match measures its frame rate from
    // its own first frame, 33 ms until a second has been seen.
    host::GetConfig().headless = true;
    m_Game.m_nFps = m_Game.m_nFpsFrames = 0;
    // The origin of the frame times in BeginFrame, so it is taken before the first frame runs.
    m_nStartMs = host::NowMs();
    m_Game.m_nFpsWindowStart = static_cast<int>(m_nStartMs);
    m_Game.UpdateLastFrameTime();
    m_Frame.StartMatch(aiType, 0);
    OnMatchStarted();
    PrintStateChange();
    for (int k = 0; k < CMatchFrame::LOADING_FRAMES; ++k) {
        m_Frame.RunLoadingFrame();
        // Loading frames count too, so their time is part of the virtual clock although they are
        // not counted as updates here.
        ++m_nFrames;
    }
    // The limit is on updates, not frames, because m_nUpdates grows only in AfterMatchUpdate.
    while (m_nUpdates < maxUpdates && !Stopped()) {
        if (!m_Frame.RunFrame()) {
            const _TeamShareStatus& ss = m_Ai.GetTeamManager()->m_ShareStatus;
            Print("%d %d full time %d-%d", m_nUpdates - 1, ss.nMatchClock, m_Ai.GetTeamManager()->m_Team[0].m_nGoals,
                  m_Ai.GetTeamManager()->m_Team[1].m_nGoals);
            if (ss.nPeriod == 5) {
                Print(" kicks");
                for (int k : ss.nKickRing) Print(" %d", k);
            }
            Print("\n");
            return true;
        }
        ++m_nFrames;
    }
    return false;
}

void FrameRunner::BeginFrame() {
    // A frame of the host's: its time passes, then it runs.
    const int period = 1000 / (m_Clock.fps > 0 ? m_Clock.fps : FrameClock::HOST_FPS);
    // Advances by what is still missing up to the frame's due time, so time that has already
    // passed is not added twice. At 30 frames a second the period is 1000 / 30 = 33 ms, and frame
    // 0 is due at start + 33, frame 29 at start + 990.
    host::AdvanceVirtualClock(static_cast<int>(m_nStartMs + (m_nFrames + 1LL) * period - host::NowMs()));
    if (m_Clock.step > 0) m_Game.m_nTickTimeOffset = m_Clock.step;
    OnFrameStart();
    // The game's main keypad takes the frame's keys before the match runs.
    if (CKeypad* pad = m_pKeys ? m_Game.GetKeypad() : nullptr) {
        // Looked up by update, so a frame that brings no update gets the same keys again.
        const int word = m_pKeys->Word(m_nUpdates);
        // Compared before the keypad takes the word, so OnKeys hears of changes only.
        if (word != pad->m_nHeld) OnKeys(word);
        pad->m_nAccumulator = word;
        pad->Update();
    }
}

void FrameRunner::DrawFrame(CMatchFrame& frame) {
    // With pictures on, they replace the default drawing. They are given the number of the last
    // finished update, which is -1 before the first.
    if (m_pPictures)
        m_pPictures->AfterUpdate(m_nUpdates - 1);
    else
        IMatchFrameHooks::DrawFrame(frame);
}

// Only notes the break; BeforeMatchUpdate logs the new period and directions once play resumes.
void FrameRunner::OnPeriodBreak(CMatchFrame&) { m_bBreak = true; }

void FrameRunner::BeforeMatchUpdate() {
    if (m_bBreak) {
        // The break is over: the next period has started.
        m_bBreak = false;
        const CTeamManager& tm = *m_Ai.GetTeamManager();
        Print("%d %d period %d directions %d,%d\n", m_nUpdates - 1, tm.m_ShareStatus.nMatchClock,
              tm.m_ShareStatus.nPeriod, tm.m_Team[0].m_nAttackDirection, tm.m_Team[1].m_nAttackDirection);
    }
    BeforeUpdate();
}

void FrameRunner::AfterMatchUpdate() {
    // Counted first, so that AfterUpdate sees this update included and the log's m_nUpdates - 1 is
    // its number.
    ++m_nUpdates;
    AfterUpdate();
    PrintStateChange();
}

void FrameRunner::PrintStateChange() {
    const CTeamManager& tm = *m_Ai.GetTeamManager();
    const _TeamShareStatus& ss = tm.m_ShareStatus;
    // A change of score alone prints nothing; the goals appear with the next change of state,
    // placement or period.
    if (ss.nMatchState == m_nState && ss.nPlacementState == m_nPlacement && ss.nPeriod == m_nPeriod) return;
    m_nState = ss.nMatchState, m_nPlacement = ss.nPlacementState, m_nPeriod = ss.nPeriod;
    const int side = ss.pSetPieceSide ? ss.pSetPieceSide->m_nTeamIndex : -1;
    // Play also calls this before any update has run, and that line is numbered 0 rather than -1.
    Print("%d %d state %d placement %d period %d side %d spot %d,%d score %d-%d\n", m_nUpdates > 0 ? m_nUpdates - 1 : 0,
          ss.nMatchClock, m_nState, m_nPlacement, m_nPeriod, side, ss.nSpotX, ss.nSpotZ, tm.m_Team[0].m_nGoals,
          tm.m_Team[1].m_nGoals);
}

}  // namespace kvmatch
