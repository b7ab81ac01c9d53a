// The match's replays under the user's hand: starting and leaving one, its controls and the drag of
// its bar, the store button, and the buttons over the period's highlights.
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/SoundManager.h"
#include "system/TouchScreen.h"
#include "system/Touchpad.h"

namespace {

// Both edges count as inside, so a span from 411 to 469 is 59 pixels wide.
bool InRect(const CTouchpad* tp, int x0, int y0, int x1, int y1) {
    return tp->m_nX >= x0 && tp->m_nX <= x1 && tp->m_nY >= y0 && tp->m_nY <= y1;
}

}  // namespace

// Works as a toggle: with a replay already running it ends that replay, or, during the period's
// highlights, starts it over and leaves the highlights flag set.
void CGSMatchPlaying::StartReplay() {
    CAnimationManager* anim = m_pAIManager->m_pAnimationManager;
    if (IsReplaying()) {
        if (m_Frame.m_bHalfTimeHighlights) {
            m_pAIManager->EndReplay();
            m_pAIManager->StartReplay(0);
        } else {
            m_pAIManager->EndReplay();
            m_nReplayMode = REPLAY_NONE;
        }
        return;
    }
    // Highlights flagged while no replay runs are closed first, so the flag doesn't carry over
    // into the user's replay.
    if (m_Frame.m_bHalfTimeHighlights) {
        anim->EndReplayInHalfMatch();
        m_Frame.m_bHalfTimeHighlights = 0;
    }
    // The team manager starts its automatic replays itself: a replay started here is the user's.
    m_pAIManager->StartReplay(0);
    m_nReplayMode = REPLAY_USER;
}

// The result is an offset from the bar's left end, so DragReplayBar adds REPLAY_BAR_X. Cursor 50
// of 200 frames gives a quarter of the bar's width; with no frames the result is -1.
int CGSMatchPlaying::ReplayMarkerX(int cursor, int frames) {
    if (frames <= 0) return -1;
    return cursor * REPLAY_BAR_W / frames;
}

// The inverse of ReplayMarkerX, but from a screen x. With 200 frames, a touch on the bar's right
// end gives 200 and is clamped to 199, the last frame; a touch left of the bar gives 0.
int CGSMatchPlaying::ReplayDragFrame(int x, int frames) {
    if (frames <= 0) return -1;
    int f = frames * (x - REPLAY_BAR_X) / REPLAY_BAR_W;
    if (f < 0) f = 0;
    if (f > frames - 1) f = frames - 1;
    return f;
}

// True means the replay or the store button took this frame; false means no replay is under the
// user's control.
bool CGSMatchPlaying::TakeReplayFrame() {
    if (CTouchScreen* touch = m_pGame->GetTouchScreen()) touch->m_bStickTouchActive = false;
    CTouchpad* tp = m_pGame->GetTouchpad();
    // Tested before the mode check, so the button also answers over replays that run without the
    // user's controls.
    if (ShowsStoreButton() && tp && tp->IsUp() && tp->m_nPrevX <= 54 && tp->m_nPrevY <= 34) {
        m_pGame->GetSoundManager()->PlaySFX(SFX_MENU_CONFIRM, 0);
        if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->m_nPurpose = CMenuFactory::PURPOSE_REPLAYS;
        ShowMatchMenu(CMenuFactory::MENU_SELECT_REPLAY);
        m_nRunState = RS_PAUSED;
        return true;
    }
    if (m_nReplayMode == REPLAY_NONE) return false;
    UpdateUserReplay();
    return true;
}

void CGSMatchPlaying::UpdateUserReplay() {
    CAnimationManager* anim = m_pAIManager->m_pAnimationManager;
    CTouchScreen* touch = m_pGame->GetTouchScreen();
    static const int kCameraKeys[6] = {0x4, 0x100, 0x80, 0x200, 0x2, 0x8};
    int command = m_pGame->UpdateReplayTouchpad();
    // A negative command means no button, and the last one stays remembered.
    if (command >= 0) m_nLastReplayButton = static_cast<uint8_t>(command);
    switch (command) {
        case RC_PLAY_PAUSE:
            // Play at the end starts over from the first frame. Elsewhere it toggles, and a replay
            // still in REPLAY_USER starts playing.
            if (anim->IsReplayCursorReachEnd()) {
                anim->RewindReplayCursor();
                m_nReplayMode = REPLAY_PLAYING;
            } else {
                m_nReplayMode = m_nReplayMode == REPLAY_PLAYING ? REPLAY_PAUSED : REPLAY_PLAYING;
            }
            break;
        // While playing, this step replaces the advance of the default case, so the cursor still
        // moves once in the frame.
        case RC_STEP: anim->ForwardReplayCursor(); break;
        case RC_REWIND:
            anim->RewindReplayCursor();
            m_nReplayMode = REPLAY_PAUSED;
            break;
        case RC_EXIT: {
            m_pAIManager->EndReplay();
            m_Frame.m_bHalfTimeHighlights = 0;
            m_nReplayMode = REPLAY_NONE;
            if (touch) touch->ClearAll();
            m_pGame->GetSoundManager()->StopAllSound();
            if (m_pGame->m_bWatchingSavedReplay) {
                m_pGame->SetGameState(CGameState::GS_MENU);
                m_pGame->m_bWatchingSavedReplay = 0;
                m_pGame->m_nWatchingSavedReplayValue = 0;
                if (CMenuFactory* factory = m_pGame->GetMenuFactory())
                    factory->m_nPurpose = CMenuFactory::PURPOSE_REPLAYS;
                ShowMatchMenu(CMenuFactory::MENU_SELECT_REPLAY);
            }
            // Returning here skips DragReplayBar, which would otherwise work on the replay just
            // ended.
            return;
        }
        default:
            // The command indexes kCameraKeys, so the camera range must not outgrow its six
            // entries. A playing replay doesn't advance on such a frame.
            if (command >= RC_CAMERA_FIRST && command <= RC_CAMERA_LAST) {
                if (touch) touch->OperateKey(kCameraKeys[command - RC_CAMERA_FIRST], true);
            } else if (m_nReplayMode == REPLAY_PLAYING) {
                // Only while playing: a replay the user just started waits on its first frame for play.
                anim->ForwardReplayCursor();
                // Pausing on the end lets the next press of play find the cursor there and rewind.
                if (anim->IsReplayCursorReachEnd()) m_nReplayMode = REPLAY_PAUSED;
                if (touch) touch->ClearAll();
            }
            break;
    }
    DragReplayBar();
}

void CGSMatchPlaying::DragReplayBar() {
    CAnimationManager* anim = m_pAIManager->m_pAnimationManager;
    CTouchpad* tp = m_pGame->GetTouchpad();
    int frames = anim->ReplayFrameCount();
    if (!tp || frames <= 0) return;
    if (!tp->m_bDown) {
        m_bDragging = 0;
        return;
    }
    int marker = REPLAY_BAR_X + ReplayMarkerX(anim->ReplayCursorSteps(), frames);
    // With the marker at 100, a touch from x 91 to 129 grabs it. Once grabbed, the finger may
    // leave this area, and the drag lasts until release.
    if (!m_bDragging && tp->m_nX > marker - 10 && tp->m_nX < marker + 30 && tp->m_nY >= 231 && tp->m_nY <= 269)
        m_bDragging = 1;
    if (!m_bDragging) return;
    m_nDragX = tp->m_nX;
    m_nDragY = tp->m_nY;
    if (m_nReplayMode == REPLAY_PLAYING) anim->BackwardReplayCursor();
    int target = ReplayDragFrame(tp->m_nX, frames);
    // The cursor walks frame by frame, updating the slide traces at each step. From 40 to a target
    // of 43 it takes three steps forward, and the loop below then has nothing to do.
    while (anim->ReplayCursorSteps() < target && !anim->IsReplayCursorReachEnd()) {
        anim->ForwardReplayCursor();
        anim->UpdateAllSlideTrace();
    }
    while (anim->ReplayCursorSteps() > target) {
        anim->BackwardReplayCursor();
        anim->UpdateAllSlideTrace();
    }
}

// Over every replay but a saved one's, the period's highlights too.
bool CGSMatchPlaying::ShowsStoreButton() const {
    return IsReplaying() && !IsMultiplayer() && !m_pGame->m_pMultiPlayerManager && !m_pGame->m_bWatchingSavedReplay;
}

// The highlights play as a replay: their buttons show while they do, unless the replay controls are on.
bool CGSMatchPlaying::ShowsHighlightButtons() const {
    return m_Frame.m_bHalfTimeHighlights && !m_pGame->m_bWatchingSavedReplay && !m_nReplayMode;
}

int CGSMatchPlaying::GetHighlightButton() {
    CTouchpad* tp = m_pGame->GetTouchpad();
    if (!tp || !tp->IsUp()) return HIGHLIGHT_NONE;
    // The two areas don't touch: a release between x 400 and 410 hits neither and makes no sound.
    const int button = InRect(tp, 411, 251, 469, 309)   ? HIGHLIGHT_SKIP
                       : InRect(tp, 341, 251, 399, 309) ? HIGHLIGHT_NEXT
                                                        : HIGHLIGHT_NONE;
    if (button != HIGHLIGHT_NONE) m_pGame->GetSoundManager()->PlaySFX(SFX_MENU_CONFIRM, 0);
    return button;
}
