// Media of the platform stand-in: the audio output (mono or stereo 16-bit PCM fed with queued
// buffers; buffer-end callbacks arrive on the event loop; headless the samples go to a clock-paced
// null or WAV sink) and the media player of the intro video.
#pragma once
#include <vector>
#include "osp/Base.h"
#include "osp/Ui.h"

namespace Osp {
namespace Media {

enum AudioOutState {
    AUDIOOUT_STATE_INITIALIZED = 1,
    AUDIOOUT_STATE_PREPARED = 2,
    AUDIOOUT_STATE_PLAYING = 3,
    AUDIOOUT_STATE_UNPREPARED = 4,
    AUDIOOUT_STATE_STOPPED = 5,
    AUDIOOUT_STATE_ERROR = 6,
};
enum AudioSampleType { AUDIO_TYPE_PCM_S16_LE = 1 };
enum AudioChannelType { AUDIO_CHANNEL_TYPE_MONO = 1, AUDIO_CHANNEL_TYPE_STEREO = 2 };

class AudioOut;
class IAudioOutEventListener {
public:
    virtual ~IAudioOutEventListener() {}
    virtual void OnAudioOutBufferEndReached(AudioOut& src) = 0;
    virtual void OnAudioOutInterrupted(AudioOut& src) = 0;
    virtual void OnAudioOutReleased(AudioOut& src) = 0;
    virtual void OnAudioOutErrorOccurred(AudioOut&, Osp::Base::result) {}
};

// Samples written are played in order; each finished buffer raises OnAudioOutBufferEndReached.
class AudioOut : public Osp::Base::Object {
public:
    AudioOut();
    ~AudioOut() override;
    Osp::Base::result Construct(IAudioOutEventListener& listener);
    Osp::Base::result Prepare(AudioSampleType type, AudioChannelType channels, int sampleRate);
    Osp::Base::result Unprepare();
    Osp::Base::result WriteBuffer(const void* data, int bytes);
    Osp::Base::result Start();
    Osp::Base::result Stop();
    Osp::Base::result Reset();
    AudioOutState GetState() const { return m_state; }
    int GetSampleRate() const { return m_rate; }
    int GetChannels() const { return m_channels; }

private:
    friend struct ::host::PlatformAccess;
    // The sink finished the front buffer; the listener hears of it on the event loop.
    bool FrontBufferDone() const;
    void OnSinkBufferDone();
    int QueuedBuffers() const;

    IAudioOutEventListener* m_listener = nullptr;
    AudioOutState m_state = AUDIOOUT_STATE_INITIALIZED;
    int m_rate = 0, m_channels = 1;
    struct Impl;
    Impl* m_impl;
};

enum PlayerState {
    PLAYER_STATE_INITIALIZED = 0,
    PLAYER_STATE_OPENING = 1,
    PLAYER_STATE_OPENED = 2,
    PLAYER_STATE_ENDOFCLIP = 3,
    PLAYER_STATE_STOPPED = 4,
    PLAYER_STATE_PAUSED = 5,
    PLAYER_STATE_PLAYING = 6,
    PLAYER_STATE_CLOSED = 7,
    PLAYER_STATE_ERROR = 8,
};
enum PlayerErrorReason { PLAYER_ERROR_INVALID_DATA = 1, PLAYER_ERROR_DEVICE_FAILED = 2 };

class IPlayerEventListener {
public:
    virtual ~IPlayerEventListener() {}
    virtual void OnPlayerOpened(Osp::Base::result r) = 0;
    virtual void OnPlayerEndOfClip() = 0;
    virtual void OnPlayerSeekCompleted(Osp::Base::result) {}
    virtual void OnPlayerBuffering(int percent) = 0;
    virtual void OnPlayerErrorOccurred(PlayerErrorReason r) = 0;
    virtual void OnPlayerInterrupted() = 0;
    virtual void OnPlayerReleased() = 0;
};

// The media player. The host has no codec: it plays clips of its own format (host/Clip.h), frames
// drawn into the buffer given at construction. Opening, the end of the clip and the picture are
// advanced on the event loop; stopping and closing take effect at once.
class Player : public Osp::Base::Object {
public:
    Player();
    ~Player() override;
    Osp::Base::result Construct(IPlayerEventListener& listener, const Osp::Graphics::BufferInfo* buffer = nullptr);
    // Fails at once for a missing or unreadable clip; asynchronous opening reports OnPlayerOpened.
    Osp::Base::result OpenFile(const Osp::Base::String& path, bool async = false);
    Osp::Base::result Play();
    Osp::Base::result Pause();
    Osp::Base::result Stop();
    Osp::Base::result Close();
    Osp::Base::result SeekTo(long ms);
    PlayerState GetState() const { return m_state; }
    long GetDuration() const;                 // ms
    long GetPosition() const;                 // ms
    Osp::Base::result SetVolume(int volume);  // 0 to 100
    int GetVolume() const { return m_volume; }
    Osp::Base::result SetMute(bool mute);
    bool IsMuted() const { return m_muted; }

private:
    friend struct ::host::PlatformAccess;
    void Pump();
    void DetachTarget(const void* pixels);
    int CurrentFrame() const;

    void DrawFrame();
    IPlayerEventListener* m_listener = nullptr;
    Osp::Graphics::BufferInfo m_target;
    PlayerState m_state = PLAYER_STATE_INITIALIZED;
    int m_volume = 50;
    bool m_muted = false;
    int m_width = 0, m_height = 0, m_fps = 0, m_frames = 0;
    std::vector<uint16_t> m_pixels;  // every frame, RGB565
    long m_positionMs = 0;           // where playing started or stopped
    int64_t m_playStartMs = 0;       // host clock when playing started
    int m_drawnFrame = -1;
};

}  // namespace Media
}  // namespace Osp
