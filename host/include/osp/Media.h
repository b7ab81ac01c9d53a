// Media of the platform stand-in: the audio output (mono or stereo 16-bit PCM fed with queued
// buffers; buffer-end callbacks arrive on the event loop; headless the samples go to a clock-paced
// null or WAV sink) and the media player of the intro video.
#pragma once
#include "osp/Base.h"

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

    // Host side: the sink finished the front buffer; the listener hears of it on the event loop.
    bool FrontBufferDone() const;
    void OnSinkBufferDone();
    int QueuedBuffers() const;

private:
    IAudioOutEventListener* m_listener = nullptr;
    AudioOutState m_state = AUDIOOUT_STATE_INITIALIZED;
    int m_rate = 0, m_channels = 1;
    struct Impl;
    Impl* m_impl;
};

}  // namespace Media
}  // namespace Osp
