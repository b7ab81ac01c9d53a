// The intro video over the host's player: opening, playing, the controls a tap shows, pause, seek,
// exit, end of clip, background and foreground, the side keys; and the music-library stub.
#include <cstring>
#include "ClipWriter.h"
#include "MusicAccess/cMediaPlayer.h"
#include "SoundFixture.h"
#include "Zimal/BVideoPlayer.h"
#include "bada/Kavrin.h"
#include "host/Clip.h"
#include "host/PlatformAccess.h"
#include "osp/App.h"

namespace {

using namespace Osp::Media;

constexpr int kClipMs = 2000;  // 20 frames at 10 per second

// Every test gets a fresh frame and a two-second red clip in the content folder, and time moves
// only when the test moves it. Three calls drive a video: AdvanceVirtualClock lets clip time pass,
// PumpMedia lets the player finish opening or notice the end, and UpdateVideo lets the video act
// on that, giving 1 while it runs and 0 once it is over.
class Video : public soundtest::ContentFolder {
protected:
    void SetUp() override {
        ContentFolder::SetUp();
        // A global that outlives the test, so it is put back both here and in TearDown; the
        // silent-mode test turns it on.
        isSilentMode = false;
        // The frame count and the rate of 10 passed below must agree with kClipMs: 20 frames *
        // 1000 / 10 = 2000 ms. The position checks depend on it.
        std::vector<std::vector<uint16_t>> frames(20, std::vector<uint16_t>(16 * 8, kvtools::Rgb565(255, 0, 0)));
        Put("intro.clip", kvtools::WriteClip(16, 8, 10, frames));
        Osp::App::AppFrame appFrame;
        m_pFrame = appFrame.GetFrame();
        host::PlatformAccess::Reset(*m_pFrame);
    }
    void TearDown() override {
        // Goes before the frame is reset, because the destructor takes the video's form out of
        // that frame. Tests that delete the video themselves set the pointer to null, which makes
        // this delete a no-op.
        delete m_pVideo;
        m_pVideo = nullptr;
        host::PlatformAccess::Reset(*m_pFrame);
        isSilentMode = false;
    }
    // Creates the video and runs it until it plays.
    void StartPlaying() {
        // Opening is asynchronous: the first update only starts it, the pump completes it, and the
        // second update starts playback.
        m_pVideo = new BVideoPlayer("/Res/intro.clip", m_pFrame);
        ASSERT_EQ(m_pVideo->UpdateVideo(), 1);
        ASSERT_EQ(m_pVideo->m_pPlayer->GetState(), PLAYER_STATE_OPENING);
        host::PumpMedia();
        ASSERT_EQ(m_pVideo->UpdateVideo(), 1);
        ASSERT_EQ(m_pVideo->m_pPlayer->GetState(), PLAYER_STATE_PLAYING);
    }
    void Tap(int x, int y) {
        host::InjectTouch(host::TOUCH_PRESSED, x, y, 0);
        host::InjectTouch(host::TOUCH_RELEASED, x, y, 0);
    }
    bool FormInFrame() const { return m_pFrame->GetCurrentForm() != nullptr; }
    // Needs a video whose player was built, as after StartPlaying. It still works once the player
    // is closed, since closing keeps the player object.
    PlayerState State() const { return m_pVideo->m_pPlayer->GetState(); }

    Osp::Ui::Controls::Frame* m_pFrame = nullptr;
    BVideoPlayer* m_pVideo = nullptr;
};

TEST_F(Video, MissingOrUnnamedClipEndsAtOnceAndLeavesNoForm) {
    // Six bytes end long before the frame count, which sits at offset 12.
    Put("bad.clip", {'K', 'V', 'C', 'L', 1, 0});
    for (const char* name : {"/Res/none.clip", "/Res/bad.clip", ""}) {
        m_pVideo = new BVideoPlayer(name, m_pFrame);
        EXPECT_EQ(m_pVideo->UpdateVideo(), 0) << name;
        EXPECT_FALSE(FormInFrame()) << name;
        delete m_pVideo;
        m_pVideo = nullptr;
        // Pumped after the delete, so that an event still queued for the dead video would surface
        // here.
        host::PumpMedia();
    }
    m_pVideo = new BVideoPlayer("/Res/intro.clip", nullptr);  // no frame: nothing is built
    EXPECT_EQ(m_pVideo->UpdateVideo(), 0);
}

TEST_F(Video, PlaysAtVolume30AndEndsWithTheClip) {
    StartPlaying();
    EXPECT_TRUE(FormInFrame());
    EXPECT_EQ(m_pVideo->m_pPlayer->GetVolume(), 30);
    EXPECT_FALSE(m_pVideo->m_pPlayer->IsMuted());
    host::AdvanceVirtualClock(kClipMs / 2);
    EXPECT_EQ(m_pVideo->UpdateVideo(), 1);
    // 1000 of 2000 ms played is 50 percent, and the slider follows the same figure.
    EXPECT_EQ(m_pVideo->m_nPosIndicator, 50);
    EXPECT_EQ(m_pVideo->m_pSlider->GetValue(), 50);
    // Brings the total to 3000 ms, well past the end at 2000.
    host::AdvanceVirtualClock(kClipMs);
    host::PumpMedia();
    // The form is gone before the video reports its end.
    EXPECT_EQ(State(), PLAYER_STATE_ENDOFCLIP);
    EXPECT_FALSE(FormInFrame());
    // The end takes two updates: this one closes the player and still gives 1, the next gives 0.
    EXPECT_EQ(m_pVideo->UpdateVideo(), 1);
    EXPECT_EQ(State(), PLAYER_STATE_CLOSED);
    EXPECT_EQ(m_pVideo->UpdateVideo(), 0);
}

TEST_F(Video, SilentModeStartsMutedAndIgnoresTheSideKeys) {
    isSilentMode = true;
    StartPlaying();
    EXPECT_TRUE(m_pVideo->m_pPlayer->IsMuted());
    // At 24 a handled key would give 27 or 21.
    m_pVideo->m_pPlayer->SetVolume(24);
    host::InjectKey(Osp::Ui::KEY_SIDE_UP);
    EXPECT_EQ(m_pVideo->m_pPlayer->GetVolume(), 24);
    host::InjectKey(Osp::Ui::KEY_SIDE_DOWN);
    EXPECT_EQ(m_pVideo->m_pPlayer->GetVolume(), 24);
}

TEST_F(Video, SideKeysMoveTheVolumeLikeTheGames) {
    StartPlaying();
    // A key moves the volume by 3 and the result is held within 0 to 30: 27 + 3 reaches 30, and
    // another press stays there.
    struct Case {
        int from;
        Osp::Ui::KeyCode key;
        int want;
    } cases[] = {{24, Osp::Ui::KEY_SIDE_UP, 27},
                 {27, Osp::Ui::KEY_SIDE_UP, 30},
                 {30, Osp::Ui::KEY_SIDE_UP, 30},
                 {24, Osp::Ui::KEY_SIDE_DOWN, 21},
                 {3, Osp::Ui::KEY_SIDE_DOWN, 0}};
    for (const Case& c : cases) {
        // All cases share one video, so each sets its own starting volume.
        m_pVideo->m_pPlayer->SetVolume(c.from);
        host::InjectKey(c.key);
        EXPECT_EQ(m_pVideo->m_pPlayer->GetVolume(), c.want) << c.from << " key " << c.key;
    }
}

TEST_F(Video, TapShowsTheControlsAndATapElsewhereHidesThem) {
    StartPlaying();
    EXPECT_FALSE(m_pVideo->m_pSlider->GetShowState());
    Tap(400, 200);
    EXPECT_TRUE(m_pVideo->m_bControlsShown);
    EXPECT_TRUE(m_pVideo->m_pSlider->GetShowState());
    EXPECT_TRUE(m_pVideo->m_pPauseButton->GetShowState());
    EXPECT_TRUE(m_pVideo->m_pExitButton->GetShowState());
    // This point is on none of the controls, so the tap only hides them and playback goes on.
    Tap(400, 100);
    EXPECT_FALSE(m_pVideo->m_bControlsShown);
    EXPECT_FALSE(m_pVideo->m_pSlider->GetShowState());
    EXPECT_FALSE(m_pVideo->m_pExitButton->GetShowState());
    EXPECT_EQ(State(), PLAYER_STATE_PLAYING);
}

TEST_F(Video, PauseButtonTogglesItsLabelAndThePlayback) {
    StartPlaying();
    // The controls start hidden; this tap brings them up so that the next one can hit the pause
    // button.
    Tap(400, 200);
    Tap(50, 445);
    EXPECT_EQ(State(), PLAYER_STATE_PAUSED);
    // The label shows what the next tap will do, not the current state.
    EXPECT_STREQ(m_pVideo->m_pPauseButton->GetText().GetPointer(), "|>");
    // Paused by the user, the video stays paused across the background.
    m_pVideo->PauseVideo();
    m_pVideo->ResumeVideo();
    EXPECT_EQ(State(), PLAYER_STATE_PAUSED);
    Tap(50, 445);
    EXPECT_EQ(State(), PLAYER_STATE_PLAYING);
    EXPECT_STREQ(m_pVideo->m_pPauseButton->GetText().GetPointer(), "||");
}

TEST_F(Video, BackgroundPausesAndForegroundResumes) {
    StartPlaying();
    m_pVideo->PauseVideo();
    EXPECT_EQ(State(), PLAYER_STATE_PAUSED);
    host::AdvanceVirtualClock(5000);  // time in the background does not count
    m_pVideo->ResumeVideo();
    EXPECT_EQ(State(), PLAYER_STATE_PLAYING);
    EXPECT_EQ(m_pVideo->UpdateVideo(), 1);
    // The clock moved 5000 ms while paused, more than the whole clip, so a position below 2000
    // shows that the pause was left out.
    EXPECT_LT(m_pVideo->m_pPlayer->GetPosition(), kClipMs);
}

TEST_F(Video, ReleaseOnTheSliderSeeksAndPlaysOn) {
    StartPlaying();
    Tap(400, 200);
    // Press and release are sent apart, unlike in Tap, to look at the state in between.
    host::InjectTouch(host::TOUCH_PRESSED, 400, 425, 0);
    EXPECT_EQ(State(), PLAYER_STATE_PAUSED);  // still while dragged
    host::InjectTouch(host::TOUCH_RELEASED, 400, 425, 0);
    // x = 400 is the slider's middle, hence 50 and 1000 ms. The clock stands still after the
    // release, so the position can be compared exactly.
    EXPECT_EQ(m_pVideo->m_pSlider->GetValue(), 50);
    EXPECT_EQ(m_pVideo->m_pPlayer->GetPosition(), kClipMs / 2);
    EXPECT_EQ(State(), PLAYER_STATE_PLAYING);
}

TEST_F(Video, ExitButtonStopsClosesAndRemovesTheForm) {
    StartPlaying();
    Tap(400, 200);
    Tap(750, 445);
    // The exit button closes the player within the touch itself, with no update or pump in
    // between.
    EXPECT_EQ(State(), PLAYER_STATE_CLOSED);
    EXPECT_FALSE(FormInFrame());
    EXPECT_EQ(m_pVideo->UpdateVideo(), 0);
    host::PumpMedia();
}

TEST_F(Video, DeletingAPlayingVideoTakesItsFormAway) {
    StartPlaying();
    EXPECT_EQ(BVideoPlayer::GetActive(), m_pVideo);
    delete m_pVideo;
    m_pVideo = nullptr;
    EXPECT_FALSE(FormInFrame());
    // The destructor has to clear the active pointer, or it would go on pointing at the deleted
    // video.
    EXPECT_EQ(BVideoPlayer::GetActive(), nullptr);
    host::PumpMedia();
}

// A clip whose header promises far more frames than the file holds is refused before anything of
// that size is allocated.
TEST_F(Video, ClipShorterThanItsHeaderIsRefused) {
    std::vector<uint8_t> clip = kvtools::WriteClip(host::kClipMaxSide, host::kClipMaxSide, 10,
                                                   {std::vector<uint16_t>(host::kClipMaxSide * host::kClipMaxSide)});
    // Only the count in a well-formed one-frame clip is changed, low byte first: 0x0102 would be
    // stored as 2, 1.
    clip[12] = static_cast<uint8_t>(host::kClipMaxFrames);  // frame count, little-endian
    clip[13] = static_cast<uint8_t>(host::kClipMaxFrames >> 8);
    Put("huge.clip", clip);
    // Declared before the player so that it is destroyed after it.
    struct : IPlayerEventListener {
        void OnPlayerOpened(Osp::Base::result) override {}
        void OnPlayerEndOfClip() override {}
        void OnPlayerBuffering(int) override {}
        void OnPlayerErrorOccurred(PlayerErrorReason) override {}
        void OnPlayerInterrupted() override {}
        void OnPlayerReleased() override {}
    } listener;
    Player player;
    ASSERT_EQ(player.Construct(listener), Osp::Base::E_SUCCESS);
    EXPECT_EQ(player.OpenFile("/Res/huge.clip"), Osp::Base::E_INVALID_ARG);
    // A refused open leaves the player as Construct left it, not in the opening state.
    EXPECT_EQ(player.GetState(), PLAYER_STATE_INITIALIZED);
}

TEST(MusicLibrary, StubAnswersAndFlags) {
    cMediaPlayer mp(0, 0);
    EXPECT_EQ(mp.GetNumberOfGroups(), 0);
    char name[32] = {};
    EXPECT_EQ(mp.GetGroupName(0, name), 0);
    EXPECT_STREQ(name, "Group 1");
    // Names count from 1 while indexes count from 0, so index 15 gives 16, even though the stub
    // reports no groups.
    mp.GetGroupName(15, name);
    EXPECT_STREQ(name, "Group 16");
    EXPECT_TRUE(mp.IsPlaylistSelected());
    EXPECT_FALSE(mp.IsPlaylistCancelled());
    mp.Play();
    mp.Pause();
    EXPECT_FALSE(mp.m_bPlaying);
    EXPECT_TRUE(mp.m_bPaused);
    mp.PlayAll();
    EXPECT_TRUE(mp.m_bPlaying);
    // Stop clears both flags, whereas Pause swaps playing for paused.
    mp.Stop();
    EXPECT_FALSE(mp.m_bPlaying);
    EXPECT_FALSE(mp.m_bPaused);
}

}  // namespace
