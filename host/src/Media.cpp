// Audio output: queued buffers played at the output's rate. The sink is a clock here: a buffer is
// finished when its duration has passed, and its end is reported on the event loop.
#include <algorithm>
#include <deque>
#include <vector>
#include "HostInternal.h"
#include "osp/Media.h"

namespace Osp {
namespace Media {

using namespace Osp::Base;

struct AudioOut::Impl {
    std::deque<std::vector<uint8_t>> queue;
    int64_t bufferStartMs = 0;  // when the buffer at the front began to play
};

AudioOut::AudioOut() : m_impl(new Impl) {}

AudioOut::~AudioOut() {
    auto& outs = host::RT().audioOuts;
    outs.erase(std::remove(outs.begin(), outs.end(), this), outs.end());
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
    m_state = AUDIOOUT_STATE_PREPARED;
    return E_SUCCESS;
}

result AudioOut::Unprepare() {
    if (m_state == AUDIOOUT_STATE_PLAYING) return E_INVALID_STATE;
    m_impl->queue.clear();
    m_state = AUDIOOUT_STATE_UNPREPARED;
    return E_SUCCESS;
}

result AudioOut::WriteBuffer(const void* data, int bytes) {
    if (m_state != AUDIOOUT_STATE_PREPARED && m_state != AUDIOOUT_STATE_PLAYING && m_state != AUDIOOUT_STATE_STOPPED)
        return E_INVALID_STATE;
    if (!data || bytes <= 0) return E_INVALID_ARG;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (m_impl->queue.empty()) m_impl->bufferStartMs = host::NowMs();
    m_impl->queue.emplace_back(p, p + bytes);
    return E_SUCCESS;
}

result AudioOut::Start() {
    if (m_state != AUDIOOUT_STATE_PREPARED && m_state != AUDIOOUT_STATE_STOPPED) return E_INVALID_STATE;
    m_state = AUDIOOUT_STATE_PLAYING;
    m_impl->bufferStartMs = host::NowMs();
    return E_SUCCESS;
}

result AudioOut::Stop() {
    if (m_state != AUDIOOUT_STATE_PLAYING) return E_INVALID_STATE;
    m_state = AUDIOOUT_STATE_STOPPED;
    return E_SUCCESS;
}

result AudioOut::Reset() {
    m_impl->queue.clear();
    if (m_state == AUDIOOUT_STATE_PLAYING) m_state = AUDIOOUT_STATE_STOPPED;
    return E_SUCCESS;
}

int AudioOut::QueuedBuffers() const { return static_cast<int>(m_impl->queue.size()); }

void AudioOut::OnSinkBufferDone() {
    if (m_impl->queue.empty()) return;
    m_impl->queue.pop_front();
    if (m_listener) m_listener->OnAudioOutBufferEndReached(*this);
}

}  // namespace Media
}  // namespace Osp

namespace host {

void AudioPump() {
    std::vector<Osp::Media::AudioOut*> outs = RT().audioOuts;
    for (Osp::Media::AudioOut* out : outs) {
        if (out->GetState() != Osp::Media::AUDIOOUT_STATE_PLAYING || out->QueuedBuffers() == 0) continue;
        out->OnSinkBufferDone();
    }
}

}  // namespace host
