// The intro video, full screen on the platform's media player before the game's own screens: a form
// of its own in the application frame, a tap shows or hides a seek slider with pause and exit
// buttons, the side keys set the video's volume. The logo-and-intro state creates it, calls
// UpdateVideo once a frame until it reports 0 and then deletes it; the shell pauses and resumes it
// around the background through GetActive().
#pragma once
#include "osp/Media.h"
#include "osp/Ui.h"

class PlayerExampleListener;
class PlayerForm;
class PlayerTouchKeyListener;

class BVideoPlayer : public virtual Osp::Ui::ITouchEventListener {
public:
    BVideoPlayer(Osp::Base::String fileName, Osp::Ui::Controls::Frame* frame);
    ~BVideoPlayer() override;

    bool InitPlayerForm(Osp::Ui::Controls::Frame* frame);
    // 1 while the video goes on, 0 when it has ended.
    int UpdateVideo();
    Osp::Base::result VideoPlay(Osp::Base::String fileName);
    void SetActivePlayer();
    void SetDeActivePlayer();
    void PauseVideo();
    void ResumeVideo();
    void ExitVideo(bool exit);
    void SetPosIndicator(float percent) { m_nPosIndicator = static_cast<int>(percent); }

    void OnTouchPressed(const Osp::Ui::Control& source, const Osp::Ui::Point& pos,
                        const Osp::Ui::TouchEventInfo& info) override;
    // No effect on this device: the video answers presses and releases only.
    void OnTouchLongPressed(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchReleased(const Osp::Ui::Control& source, const Osp::Ui::Point& pos,
                         const Osp::Ui::TouchEventInfo& info) override;
    // No effect on this device: the video answers presses and releases only.
    void OnTouchMoved(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchDoublePressed(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {
    }
    void OnTouchFocusIn(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}
    void OnTouchFocusOut(const Osp::Ui::Control&, const Osp::Ui::Point&, const Osp::Ui::TouchEventInfo&) override {}

    // The video player that exists, or null (one at a time).
    static BVideoPlayer* GetActive() { return s_pActive; }
    // Polls the player until it reports the state; bounded, so a stuck player never holds the frame.
    static bool WaitForState(Osp::Media::Player* player, Osp::Media::PlayerState state);

    Osp::Media::Player* m_pPlayer = nullptr;
    PlayerExampleListener* m_pPlayerListener = nullptr;
    Osp::Ui::Controls::OverlayPanel* m_pPanel = nullptr;
    PlayerForm* m_pForm = nullptr;
    Osp::Ui::Controls::Frame* m_pFrame = nullptr;
    PlayerTouchKeyListener* m_pKeyListener = nullptr;
    bool m_bExit = false;
    Osp::Ui::Controls::Slider* m_pSlider = nullptr;
    Osp::Ui::Controls::Button* m_pPauseButton = nullptr;
    Osp::Ui::Controls::Button* m_pExitButton = nullptr;
    Osp::Base::String m_FileName;
    int m_nPosIndicator = 0;  // playback position, percent of the duration
    bool m_bControlsShown = false;
    bool m_bPaused = false;  // paused by the user with the pause button
    bool m_bFormInFrame = false;

private:
    void ApplyMute();
    void HideControls();
    void CloseAndDeactivate(bool stopFirst);
    static BVideoPlayer* s_pActive;
};
