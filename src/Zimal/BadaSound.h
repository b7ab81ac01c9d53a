// The mixer's audio-output back end: the platform's AudioOut at 22,050 Hz, mono, 16-bit, kept three
// buffers ahead; each played buffer is refilled from the mixer on the event loop. Opened and closed by
// the mixer (zimalInitialize / zimalDestroy); the shell stops and restarts g_pAudioOut around the
// background.
#pragma once
#include "osp/Media.h"

// Hears of played buffers and of the output being taken away or given back.
class AudioOutExampleListener : public Osp::Media::IAudioOutEventListener {
public:
    void OnAudioOutBufferEndReached(Osp::Media::AudioOut& src) override;
    void OnAudioOutInterrupted(Osp::Media::AudioOut& src) override;
    void OnAudioOutReleased(Osp::Media::AudioOut& src) override;
    void OnAudioOutErrorOccurred(Osp::Media::AudioOut& src, Osp::Base::result r) override;
};

// The output, or null while the mixer has not opened it.
extern Osp::Media::AudioOut* g_pAudioOut;
extern int audioSampleRate;         // Hz
extern int MAX_BUFFER_SIZE;         // bytes of one output buffer: a third of a second of samples
constexpr int kAudioFrameSize = 2;  // bytes per sample frame (mono, 16-bit)

int BadaSoundOpenPlayback();
void BadaSoundClosePlayback();
int BadaSoundResetPlayback();
void BadaSoundStopPlayback();
