/*
 * Plays one clip in a form of its own, the player drawing into the background buffer of an overlay
 * panel. The constructor builds form, controls and player; UpdateVideo then reads the player's
 * state once a frame and takes the next step: open, play, close, remove the form. The touch
 * handlers drive the same player between those frames. Removing the form nulls the control
 * pointers, so code that uses them tests m_pPanel or m_bControlsShown first. m_bExit holds that
 * removal back, and m_bFormInFrame tells whether the frame or this object deletes the form.
 */
#include "Zimal/BVideoPlayer.h"
#include "Zimal/PlayerExampleListener.h"
#include "Zimal/PlayerForm.h"
#include "Zimal/PlayerTouchKeyListener.h"
#include "bada/Kavrin.h"
#include "system/Display.h"

using namespace Osp::Base;
using namespace Osp::Media;
using namespace Osp::Ui;
using namespace Osp::Ui::Controls;
using Osp::Graphics::Rectangle;

BVideoPlayer* BVideoPlayer::s_pActive = nullptr;

BVideoPlayer::BVideoPlayer(String fileName, Frame* frame) {
    InitPlayerForm(frame);
    m_FileName = fileName;
    s_pActive = this;
}

BVideoPlayer::~BVideoPlayer() {
    // Cleared only while it still points here, so that a player created later stays registered.
    if (s_pActive == this) s_pActive = nullptr;
    // The form must not outlive the player it refers to.
    if (m_bFormInFrame) {
        // SetDeActivePlayer returns at once while m_bExit is set, which would leave the form in
        // the frame.
        m_bExit = false;
        SetDeActivePlayer();
    } else {
        delete m_pForm;
    }
    m_pForm = nullptr;
    delete m_pKeyListener;
    delete m_pPlayerListener;
    delete m_pPlayer;
}

// Reads the state up to 100 times in a row without sleeping. The callers ignore a false result, so
// a timeout does not stop the teardown.
bool BVideoPlayer::WaitForState(Player* player, PlayerState state) {
    for (int i = 0; i < 100; ++i)
        if (player->GetState() == state) return true;
    return false;
}

// Each failure before the last step leaves m_pPlayer null, and UpdateVideo then reports 0 on its
// first call. The constructor relies on that and ignores the result.
bool BVideoPlayer::InitPlayerForm(Frame* frame) {
    if (!frame) return false;
    m_pFrame = frame;
    m_pForm = new PlayerForm();
    if (IsFailed(m_pForm->Construct(0))) {
        delete m_pForm;
        m_pForm = nullptr;
        return false;
    }
    m_pForm->SetOrientation(ORIENTATION_LANDSCAPE);

    m_pPanel = new OverlayPanel();
    // Height and width are swapped because the form is landscape.
    if (IsFailed(m_pPanel->Construct(Rectangle(0, 0, DEVICE_HEIGHT, DEVICE_WIDTH)))) {
        delete m_pPanel;
        m_pPanel = nullptr;
        return false;
    }

    m_bControlsShown = false;
    m_pSlider = new Slider();
    // The range 0 to 100 is the percentage that UpdateVideo writes and OnTouchReleased turns back
    // into a position.
    m_pSlider->Construct(Rectangle(100, 405, 600, 40), BACKGROUND_STYLE_DEFAULT, false, 0, 100, GROUP_STYLE_NONE);
    m_pSlider->SetValue(0);
    m_pSlider->SetShowState(false);
    m_pSlider->AddTouchEventListener(*this);
    m_pPanel->AddControl(*m_pSlider);

    m_pPauseButton = new Button();
    if (IsFailed(m_pPauseButton->Construct(Rectangle(20, 415, 60, 60), String("||")))) return false;
    m_pPauseButton->SetShowState(false);
    m_pPauseButton->AddTouchEventListener(*this);
    if (IsFailed(m_pPanel->AddControl(*m_pPauseButton))) return false;

    m_pExitButton = new Button();
    m_pExitButton->Construct(Rectangle(720, 415, 60, 60), String("X"));
    m_pExitButton->SetShowState(false);
    m_pExitButton->AddTouchEventListener(*this);
    m_pPanel->AddControl(*m_pExitButton);

    m_pForm->AddControl(*m_pPanel);
    m_pPanel->AddTouchEventListener(*this);

    // The player is constructed on the panel's buffer, so the panel has to exist before it.
    Osp::Graphics::BufferInfo info;
    if (IsFailed(m_pPanel->GetBackgroundBufferInfo(info))) return false;
    m_pPlayerListener = new PlayerExampleListener(this);
    m_pPlayer = new Player();
    if (IsFailed(m_pPlayer->Construct(*m_pPlayerListener, &info))) {
        delete m_pPlayer;
        m_pPlayer = nullptr;
        return false;
    }
    m_pForm->m_pPlayer = m_pPlayer;
    m_pKeyListener = new PlayerTouchKeyListener(m_pPlayer);
    return true;
}

void BVideoPlayer::ApplyMute() { m_pPlayer->SetMute(isSilentMode); }

int BVideoPlayer::UpdateVideo() {
    if (m_FileName.GetLength() == 0 || !m_pPlayer) return 0;
    PlayerState state = m_pPlayer->GetState();
    long duration = m_pPlayer->GetDuration(), position = m_pPlayer->GetPosition();
    // For example, position 30000 in a clip of 120000 gives 25; an unknown or zero duration gives
    // 0 instead of a division by zero.
    m_nPosIndicator = duration > 0 ? static_cast<int>(position * 100 / duration) : 0;
    if (m_pPanel && m_pSlider) m_pSlider->SetValue(m_nPosIndicator);
    switch (state) {
        case PLAYER_STATE_INITIALIZED:
            // Opening is asynchronous: the states in between fall to the default case and return
            // 1, until a later frame finds the clip opened and starts it.
            if (IsFailed(VideoPlay(m_FileName))) {
                // The form goes before the caller deletes the player it refers to.
                m_bExit = false;
                SetDeActivePlayer();
                return 0;
            }
            return 1;
        case PLAYER_STATE_OPENED:
            ApplyMute();
            m_pPlayer->SetVolume(30);
            if (IsFailed(m_pPlayer->Play())) {
                m_bExit = false;
                CloseAndDeactivate(false);
                return 0;
            }
            return 1;
        // Still 1 here: a later frame finds the player closed and reports the end.
        case PLAYER_STATE_ENDOFCLIP: m_pPlayer->Close(); return 1;
        case PLAYER_STATE_PLAYING:
            if (m_bControlsShown && m_pPanel) {
                m_pSlider->Draw();
                m_pSlider->Show();
            }
            return 1;
        case PLAYER_STATE_CLOSED:
        case PLAYER_STATE_ERROR:
            // The form may already be gone, through OnPlayerEndOfClip or CloseAndDeactivate. If
            // ExitVideo(true) held it back, clearing m_bExit lets it go now.
            if (m_bFormInFrame) {
                m_bExit = false;
                SetDeActivePlayer();
            }
            return 0;
        default: return 1;
    }
}

Osp::Base::result BVideoPlayer::VideoPlay(String fileName) {
    SetActivePlayer();
    return m_pPlayer->OpenFile(fileName, true);
}

void BVideoPlayer::SetActivePlayer() {
    if (!m_pForm || !m_pFrame || m_bFormInFrame) return;
    result r = m_pFrame->AddControl(*m_pForm);
    if (m_pKeyListener) m_pForm->AddKeyEventListener(*m_pKeyListener);
    if (IsFailed(r)) return;
    // Set only once the frame has taken the form, as from then on the frame deletes it; after a
    // failed add the form stays this object's to delete.
    m_bFormInFrame = true;
    m_pFrame->SetShowState(true);
    m_pFrame->SetFocus();
    m_pFrame->Draw();
    m_pFrame->Show();
}

// Safe to repeat, since a null m_pForm ends it at once. Does nothing while m_bExit is set, so
// callers that must remove the form clear that flag first.
void BVideoPlayer::SetDeActivePlayer() {
    if (m_bExit || !m_pForm) return;
    if (m_pKeyListener) m_pForm->RemoveKeyEventListener(*m_pKeyListener);
    if (m_pPanel) m_pPanel->RemoveTouchEventListener(*this);
    // Unlinked first, so that the form's destructor does not stop the player.
    m_pForm->m_pPlayer = nullptr;
    m_pForm->RemoveAllControls();
    // The controls go with the form; the null pointers keep later touches and frames from using
    // them.
    m_pPanel = nullptr;
    m_pSlider = nullptr;
    m_pPauseButton = m_pExitButton = nullptr;
    if (m_bFormInFrame)
        m_pFrame->RemoveControl(*m_pForm);  // deletes the form
    else
        delete m_pForm;
    m_pForm = nullptr;
    m_bFormInFrame = false;
    m_bControlsShown = false;
    m_pFrame->Draw();
    m_pFrame->SetShowState(true);
    m_pFrame->Show();
}

// Closes the player before its form goes, because the player draws into the form's panel. A clip
// that was opened but never started needs no stop.
void BVideoPlayer::CloseAndDeactivate(bool stopFirst) {
    if (stopFirst) {
        m_pPlayer->Stop();
        WaitForState(m_pPlayer, PLAYER_STATE_STOPPED);
    }
    m_pPlayer->Close();
    WaitForState(m_pPlayer, PLAYER_STATE_CLOSED);
    SetDeActivePlayer();
}

void BVideoPlayer::PauseVideo() {
    if (m_pPlayer && m_pPlayer->GetState() == PLAYER_STATE_PLAYING) m_pPlayer->Pause();
}

void BVideoPlayer::ResumeVideo() {
    // A pause made with the button outlasts a trip to the background; the button handler clears
    // m_bPaused before it calls here.
    if (m_bPaused || !m_pPlayer) return;
    ApplyMute();
    if (m_pPlayer->GetState() != PLAYER_STATE_PAUSED) return;
    if (IsFailed(m_pPlayer->Play())) {
        m_bExit = false;
        CloseAndDeactivate(true);
    }
    if (m_pFrame) {
        m_pFrame->Draw();
        m_pFrame->Show();
    }
}

// With true the player is closed but the form stays until UpdateVideo sees the closed state; with
// false the form goes at once.
void BVideoPlayer::ExitVideo(bool exit) {
    m_bExit = exit;
    if (!m_pPlayer) return;
    PlayerState s = m_pPlayer->GetState();
    if (s == PLAYER_STATE_PLAYING || s == PLAYER_STATE_PAUSED) CloseAndDeactivate(true);
}

void BVideoPlayer::HideControls() {
    m_pSlider->SetShowState(false);
    m_pPauseButton->SetShowState(false);
    m_pExitButton->SetShowState(false);
    m_pFrame->Draw();
    m_pFrame->Show();
    m_bControlsShown = false;
}

void BVideoPlayer::OnTouchPressed(const Control& source, const Point&, const TouchEventInfo&) {
    if (!m_pPanel) return;
    // The first tap only reveals the controls. Its release then does nothing unless it comes from
    // one of the three.
    if (!m_bControlsShown) {
        Control* controls[3] = {m_pSlider, m_pPauseButton, m_pExitButton};
        for (Control* c : controls) c->SetShowState(true);
        for (Control* c : controls) {
            c->Draw();
            c->Show();
        }
        m_bControlsShown = true;
    } else if (&source == m_pSlider) {
        PauseVideo();  // still while the slider is dragged
    } else if (&source != m_pPauseButton && &source != m_pExitButton) {
        HideControls();
    }
}

void BVideoPlayer::OnTouchReleased(const Control& source, const Point&, const TouchEventInfo&) {
    if (!m_bControlsShown || !m_pPanel) return;
    if (&source == m_pSlider) {
        // Slider value 25 in a clip of 120000 seeks to 30000. Playback, paused by the press, goes
        // on unless the user had paused it.
        m_pPlayer->SeekTo(static_cast<long>(m_pSlider->GetValue()) * m_pPlayer->GetDuration() / 100);
        if (!m_bPaused) m_pPlayer->Play();
    } else if (&source == m_pExitButton) {
        ExitVideo(false);
    } else if (&source == m_pPauseButton) {
        if (!m_bPaused) {
            m_bPaused = true;
            m_pPauseButton->SetText(String("|>"));
            PauseVideo();
        } else {
            m_bPaused = false;
            m_pPauseButton->SetText(String("||"));
            ResumeVideo();
        }
    }
}
