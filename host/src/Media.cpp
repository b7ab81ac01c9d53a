// Audio output: queued buffers played at the output's rate. In a window SDL's audio thread plays
// them (it only moves the queued bytes); headless, or without an audio device, the sink is a clock:
// a buffer is finished when its duration has passed. Finished buffers are reported on the event
// loop, and with --audio-out they are also appended to a WAV file.
#include "osp/Media.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>
#include "HostInternal.h"

namespace {

// The WAV file that receives every finished buffer; its header is kept valid after each append.
class WavSink {
public:
    void Append(const std::string& path, int rate, int channels, const uint8_t* data, size_t bytes) {
        if (!m_file && !m_failed) Open(path, rate, channels);
        if (!m_file) return;
        std::fwrite(data, 1, bytes, m_file);
        m_dataBytes += static_cast<uint32_t>(bytes);
        WriteHeader();
    }
    void Close() {
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
        m_failed = false;
        m_dataBytes = 0;
    }

private:
    void Open(const std::string& path, int rate, int channels) {
        m_file = std::fopen(path.c_str(), "wb");
        if (!m_file) {
            std::fprintf(stderr, "kavrin: cannot write the audio output to %s\n", path.c_str());
            m_failed = true;
            return;
        }
        m_rate = rate;
        m_channels = channels;
        m_dataBytes = 0;
        WriteHeader();
    }
    static void Put32(uint8_t* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    void WriteHeader() {
        uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,
                         1,   0,   0,   0,   0, 0, 0, 0, 0,   0,   0,   0,   0,   0,   16,  0,   'd', 'a', 't', 'a'};
        Put32(h + 4, 36 + m_dataBytes);
        h[22] = static_cast<uint8_t>(m_channels);
        Put32(h + 24, static_cast<uint32_t>(m_rate));
        Put32(h + 28, static_cast<uint32_t>(m_rate * m_channels * 2));
        h[32] = static_cast<uint8_t>(m_channels * 2);
        uint8_t size[4];
        Put32(size, m_dataBytes);
        std::fseek(m_file, 0, SEEK_SET);
        std::fwrite(h, 1, 40, m_file);
        std::fwrite(size, 1, 4, m_file);
        std::fseek(m_file, 0, SEEK_END);
        std::fflush(m_file);
    }
    FILE* m_file = nullptr;
    bool m_failed = false;
    int m_rate = 22050, m_channels = 1;
    uint32_t m_dataBytes = 0;
};

WavSink s_wavSink;

}  // namespace

namespace Osp {
namespace Media {

using namespace Osp::Base;

struct AudioOut::Impl {
    std::deque<std::vector<uint8_t>> queue;  // written, not yet finished
    // Clock sink: when playing started and the sample frames finished since then.
    int64_t startMs = 0;
    int64_t framesDone = 0;
    // SDL sink: the device, and bytes handed to SDL that SDL has not yet taken.
    SDL_AudioDeviceID device = 0;
    int64_t bytesGiven = 0;  // of the buffers still in queue
    bool triedDevice = false;
};

AudioOut::AudioOut() : m_impl(new Impl) {}

AudioOut::~AudioOut() {
    auto& outs = host::RT().audioOuts;
    outs.erase(std::remove(outs.begin(), outs.end(), this), outs.end());
    if (m_impl->device) SDL_CloseAudioDevice(m_impl->device);
    delete m_impl;
}

result AudioOut::Construct(IAudioOutEventListener& listener) {
    m_listener = &listener;
    m_state = AUDIOOUT_STATE_INITIALIZED;
    host::RT().audioOuts.push_back(this);
    return E_SUCCESS;
}

result AudioOut::Prepare(AudioSampleType type, AudioChannelType channels, int sampleRate) {
    if (m_state != AUDIOOUT_STATE_INITIALIZED && m_state != AUDIOOUT_STATE_UNPREPARED) return E_INVALID_STATE;
    if (type != AUDIO_TYPE_PCM_S16_LE || sampleRate < 8000 || sampleRate > 48000) return E_INVALID_ARG;
    m_channels = channels == AUDIO_CHANNEL_TYPE_STEREO ? 2 : 1;
    m_rate = sampleRate;
    if (!host::GetConfig().headless && !m_impl->triedDevice) {
        m_impl->triedDevice = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = m_rate;
            want.format = AUDIO_S16LSB;
            want.channels = static_cast<Uint8>(m_channels);
            want.samples = 1024;
            m_impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (!m_impl->device) std::fprintf(stderr, "kavrin: no audio device (%s); sound is not heard\n", SDL_GetError());
    }
    m_state = AUDIOOUT_STATE_PREPARED;
    return E_SUCCESS;
}

result AudioOut::Unprepare() {
    if (m_state == AUDIOOUT_STATE_PLAYING) return E_INVALID_STATE;
    m_impl->queue.clear();
    m_impl->bytesGiven = 0;
    if (m_impl->device) SDL_ClearQueuedAudio(m_impl->device);
    m_state = AUDIOOUT_STATE_UNPREPARED;
    return E_SUCCESS;
}

result AudioOut::WriteBuffer(const void* data, int bytes) {
    if (m_state != AUDIOOUT_STATE_PREPARED && m_state != AUDIOOUT_STATE_PLAYING && m_state != AUDIOOUT_STATE_STOPPED)
        return E_INVALID_STATE;
    if (!data || bytes <= 0) return E_INVALID_ARG;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_impl->queue.emplace_back(p, p + bytes);
    if (m_impl->device && SDL_QueueAudio(m_impl->device, p, static_cast<Uint32>(bytes)) == 0)
        m_impl->bytesGiven += bytes;
    return E_SUCCESS;
}

result AudioOut::Start() {
    if (m_state != AUDIOOUT_STATE_PREPARED && m_state != AUDIOOUT_STATE_STOPPED) return E_INVALID_STATE;
    m_state = AUDIOOUT_STATE_PLAYING;
    m_impl->startMs = host::NowMs();
    m_impl->framesDone = 0;
    if (m_impl->device) SDL_PauseAudioDevice(m_impl->device, 0);
    return E_SUCCESS;
}

result AudioOut::Stop() {
    if (m_state != AUDIOOUT_STATE_PLAYING) return E_INVALID_STATE;
    m_state = AUDIOOUT_STATE_STOPPED;
    if (m_impl->device) SDL_PauseAudioDevice(m_impl->device, 1);
    return E_SUCCESS;
}

result AudioOut::Reset() {
    m_impl->queue.clear();
    m_impl->bytesGiven = 0;
    if (m_impl->device) SDL_ClearQueuedAudio(m_impl->device);
    if (m_state == AUDIOOUT_STATE_PLAYING) Stop();
    return E_SUCCESS;
}

int AudioOut::QueuedBuffers() const { return static_cast<int>(m_impl->queue.size()); }

bool AudioOut::FrontBufferDone() const {
    if (m_state != AUDIOOUT_STATE_PLAYING || m_impl->queue.empty()) return false;
    int64_t frontBytes = static_cast<int64_t>(m_impl->queue.front().size());
    if (m_impl->device) {
        // SDL has taken every byte of the front buffer from its queue.
        int64_t left = SDL_GetQueuedAudioSize(m_impl->device);
        return m_impl->bytesGiven - left >= frontBytes;
    }
    int64_t frames = m_impl->framesDone + frontBytes / (2 * m_channels);
    return m_impl->startMs + frames * 1000 / m_rate <= host::NowMs();
}

void AudioOut::OnSinkBufferDone() {
    if (m_impl->queue.empty()) return;
    std::vector<uint8_t> done = std::move(m_impl->queue.front());
    m_impl->queue.pop_front();
    int64_t bytes = static_cast<int64_t>(done.size());
    m_impl->framesDone += bytes / (2 * m_channels);
    if (m_impl->device) m_impl->bytesGiven -= bytes;
    const std::string& path = host::GetConfig().audioOut;
    if (!path.empty()) s_wavSink.Append(path, m_rate, m_channels, done.data(), done.size());
    if (m_listener) m_listener->OnAudioOutBufferEndReached(*this);
}

}  // namespace Media
}  // namespace Osp

namespace host {

void AudioPump() {
    std::vector<Osp::Media::AudioOut*> outs = RT().audioOuts;
    for (Osp::Media::AudioOut* out : outs) {
        // Several buffers may have finished since the last turn of the loop; a bound keeps a
        // listener that writes nothing back from spinning here.
        for (int guard = 0; guard < 64 && host::PlatformAccess::FrontBufferDone(*out); ++guard) {
            host::PlatformAccess::OnSinkBufferDone(*out);
            auto& live = RT().audioOuts;
            if (std::find(live.begin(), live.end(), out) == live.end()) break;  // deleted by its listener
        }
    }
}

void AudioShutdown() { s_wavSink.Close(); }

}  // namespace host
