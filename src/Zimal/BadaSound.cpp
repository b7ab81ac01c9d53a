/*
 * Keeps the audio output fed from the mixer. Opening creates and primes the output, and
 * BadaSoundResetPlayback starts it, so it must come second. From then on each finished buffer
 * raises an event that mixes the next one into s_buffer and queues it. An interruption unprepares
 * the output; its release primes and starts it again.
 */
#include "Zimal/BadaSound.h"
#include <cstring>
#include <vector>
#include "Zimal/Zimal.h"

using namespace Osp::Media;

AudioOut* g_pAudioOut = nullptr;
int audioSampleRate = 22050;
// 22050 / 3 is 7350 bytes, or 3675 frames of 2 bytes.
int MAX_BUFFER_SIZE = audioSampleRate / 3;

static AudioOutExampleListener* s_pListener = nullptr;
static std::vector<unsigned char> s_buffer;  // the one data buffer refilled from the mixer
static int s_nFrameSize = kAudioFrameSize;

// Prepares the output and queues three silent buffers, a third of a second each.
static void PrepareAndPrime(AudioOut& out) {
    out.Prepare(AUDIO_TYPE_PCM_S16_LE, AUDIO_CHANNEL_TYPE_MONO, audioSampleRate);
    std::vector<unsigned char> silence(MAX_BUFFER_SIZE, 0);
    // Refills come only from the end of a played buffer, so without these first ones the mixer
    // would never be asked.
    for (int i = 0; i < 3; ++i) out.WriteBuffer(silence.data(), MAX_BUFFER_SIZE);
}

int alSoundOpenPlayback() { return BadaSoundOpenPlayback(); }
void alSoundClosePlayback() { BadaSoundClosePlayback(); }
int alSoundResetPlayback() { return BadaSoundResetPlayback(); }
void alSoundStopPlayback() { BadaSoundStopPlayback(); }

int BadaSoundOpenPlayback() {
    MAX_BUFFER_SIZE = audioSampleRate / 3;
    if (!g_pAudioOut) {
        s_pListener = new AudioOutExampleListener();
        g_pAudioOut = new AudioOut();
        g_pAudioOut->Construct(*s_pListener);
    }
    s_buffer.assign(MAX_BUFFER_SIZE, 0);
    PrepareAndPrime(*g_pAudioOut);
    return 1;
}

int BadaSoundResetPlayback() {
    s_nFrameSize = kAudioFrameSize;
    if (!g_pAudioOut) return 0;
    return g_pAudioOut->Start() == Osp::Base::E_SUCCESS ? 1 : 0;
}

void BadaSoundStopPlayback() {
    if (g_pAudioOut) g_pAudioOut->Stop();
}

void BadaSoundClosePlayback() {
    // Emptied first, so that a late buffer event returns without mixing.
    s_buffer.clear();
    s_buffer.shrink_to_fit();
    if (g_pAudioOut) g_pAudioOut->Unprepare();
    delete g_pAudioOut;
    g_pAudioOut = nullptr;
    delete s_pListener;
    s_pListener = nullptr;
}

void AudioOutExampleListener::OnAudioOutBufferEndReached(AudioOut& src) {
    if (s_buffer.empty()) return;
    // Cleared so that whatever the mixer leaves unwritten plays as silence.
    std::memset(s_buffer.data(), 0, s_buffer.size());
    zimalMixMono16(reinterpret_cast<int16_t*>(s_buffer.data()), MAX_BUFFER_SIZE / s_nFrameSize);
    src.WriteBuffer(s_buffer.data(), MAX_BUFFER_SIZE);
}

void AudioOutExampleListener::OnAudioOutInterrupted(AudioOut& src) {
    if (src.GetState() == AUDIOOUT_STATE_PLAYING) src.Stop();
    src.Unprepare();
}

void AudioOutExampleListener::OnAudioOutReleased(AudioOut& src) {
    if (src.GetState() == AUDIOOUT_STATE_PLAYING) return;
    src.Reset();
    src.Unprepare();
    // The interruption dropped the prepared format, so it is set and primed again before the
    // start.
    PrepareAndPrime(src);
    src.Start();
}

// No effect on this device: the game has no way to mend an output error; the buffers keep coming.
void AudioOutExampleListener::OnAudioOutErrorOccurred(AudioOut&, Osp::Base::result) {}
