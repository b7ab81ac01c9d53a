/*
 * Loads WAV files into slots and plays them on a fixed set of mixer sources. A slot must be loaded
 * before it has anything to sound; playing it picks a source that is not busy and records the
 * pairing in m_Voice and m_Playing. Sounds end on their own without telling the engine, so that
 * record can be out of date: the mixer's source state decides what is playing, and each playSound
 * first sweeps out the ended slots.
 */
#include "bada/openALSoundEngine.h"
#include <algorithm>
#include <cstdio>
#include "Zimal/Zimal.h"
#include "bada/WavFile.h"
#include "osp/Io.h"
#include "osp/Log.h"

// A negative count becomes 0, and Valid then refuses every slot. The other members take their size
// from m_FileData, so it has to stay declared first.
openALSoundEngine::openALSoundEngine(int slots)
    : m_FileData(slots > 0 ? slots : 0),
      m_Voice(m_FileData.size(), -1),
      m_Buffer(m_FileData.size(), 0),
      m_Format(m_FileData.size()),
      m_nSlots(static_cast<int>(m_FileData.size())) {
    zimalInitialize();
    zimalSetEarfv(ZM_POSITION, m_ListenerPos);
    zimalSetEarfv(ZM_VELOCITY, m_ListenerVel);
    zimalSetEarfv(ZM_ORIENTATION, m_ListenerOri);
    zimalCreateSounds(VOICE_COUNT, m_Sources);
}

// Sources go before the buffers they may refer to, and the mixer itself last. The file bytes are
// freed only after this body has run.
openALSoundEngine::~openALSoundEngine() {
    zimalSoundStopv(VOICE_COUNT, m_Sources);
    zimalKillSounds(VOICE_COUNT, m_Sources);
    for (int i = 0; i < m_nSlots; ++i)
        if (m_Buffer[i]) zimalKillBuffers(1, &m_Buffer[i]);
    zimalDestroy();
}

// A rising map whose steps 33, 66 and 99 give 0.06, 0.08 and 0.11; nothing is louder than 99.
int openALSoundEngine::AdjustVol(int v) {
    // Integer division rounds down: 1 to 5 still give 0, 50 gives 6 + 34 / 33 = 7, and 80 gives 8
    // + 42 / 33 = 9.
    if (v <= 0) return 0;
    if (v <= 33) return v * 6 / 33;
    if (v <= 66) return 6 + (v - 33) * 2 / 33;
    if (v <= 99) return 8 + (v - 66) * 3 / 33;
    return 11;
}

int openALSoundEngine::loadSound(int slot, const char* name) {
    if (!Valid(slot) || !name) return -1;
    Osp::Io::File f;
    std::string path = std::string("/Res/") + name;
    if (Osp::Base::IsFailed(f.Construct(Osp::Base::String(path), "rb"))) return -1;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        int n = f.Read(chunk, sizeof chunk);
        // End of file and a read error both end the loop; ReadWav then judges whatever was read.
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    _WavInfo wav;
    if (!ReadWav(bytes.data(), bytes.size(), wav)) {
        AppLogException("loadSound: %s is not a usable WAV", path.c_str());
        return -1;
    }
    // Every failure has returned by now, so a bad file leaves the slot's earlier sound untouched.
    if (m_Voice[slot] >= 0) stopSound(slot);
    // wav.data points into bytes, so its offset is kept to find the samples again once the slot
    // owns them.
    size_t offset = static_cast<size_t>(wav.data - bytes.data());
    m_FileData[slot].swap(bytes);
    _SlotFormat& fmt = m_Format[slot];
    bool is16 = wav.bitsPerSample == 16, stereo = wav.channels == 2;
    fmt.format = stereo ? (is16 ? ZM_FORMAT_STEREO16 : ZM_FORMAT_STEREO8) : (is16 ? ZM_FORMAT_MONO16 : ZM_FORMAT_MONO8);
    fmt.data = m_FileData[slot].data() + offset;
    fmt.size = wav.dataSize;
    fmt.rate = wav.sampleRate;
    if (!m_Buffer[slot]) zimalCreateBuffers(1, &m_Buffer[slot]);
    // With the buffer table full the slot stays without a buffer and plays silence.
    if (m_Buffer[slot]) zimalSetBufferData(m_Buffer[slot], fmt.format, fmt.data, fmt.size, fmt.rate);
    return 1;
}

// Drops ended slots from m_Playing. The index stays put after an erase because the next slot moves
// into its place: with {3, 7}, dropping 3 puts 7 at index 0.
void openALSoundEngine::ForgetEnded(int* handles, int base) {
    for (size_t i = 0; i < m_Playing.size();) {
        int slot = m_Playing[i];
        int state = 0;
        if (m_Voice[slot] >= 0) zimalGetSoundi(m_Sources[m_Voice[slot]], ZM_SOURCE_STATE, &state);
        if (state == ZM_PLAYING) {
            ++i;
            continue;
        }
        m_Voice[slot] = -1;
        if (handles && slot > base) handles[slot - base] = -1;
        m_Playing.erase(m_Playing.begin() + static_cast<long>(i));
    }
}

int openALSoundEngine::playSound(int slot, bool loop, int* handles, int base, int*, int) {
    if (!Valid(slot)) return -1;
    ForgetEnded(handles, base);
    int voice = -1;
    for (int v = 0; v < VOICE_COUNT && voice < 0; ++v) {
        int state = 0;
        zimalGetSoundi(m_Sources[v], ZM_SOURCE_STATE, &state);
        if (state != ZM_PLAYING) voice = v;
    }
    if (voice < 0) return -1;
    // A voice taken from a slot that stopped without being noticed yet.
    for (int s : m_Playing)
        if (m_Voice[s] == voice) m_Voice[s] = -1;
    unsigned src = m_Sources[voice];
    zimalSoundStop(src);
    zimalSetSoundi(src, ZM_BUFFER, static_cast<int>(m_Buffer[slot]));
    zimalSetSoundf(src, ZM_PITCH, 1.0f);
    // Each start resets the gain to the master volume, so a setVoiceVolume lasts only until then.
    zimalSetSoundf(src, ZM_GAIN, m_nMasterVolume / 100.0f);
    zimalSetSoundfv(src, ZM_POSITION, m_SourcePos);
    zimalSetSoundfv(src, ZM_VELOCITY, m_SourceVel);
    zimalSetSoundi(src, ZM_LOOPING, loop ? 1 : 0);
    zimalSoundPlay(src);
    m_Voice[slot] = voice;
    if (std::find(m_Playing.begin(), m_Playing.end(), slot) == m_Playing.end()) m_Playing.push_back(slot);
    return voice;
}

bool openALSoundEngine::isPlaying(int slot) const {
    if (!Valid(slot) || m_Voice[slot] < 0) return false;
    int state = 0;
    zimalGetSoundi(m_Sources[m_Voice[slot]], ZM_SOURCE_STATE, &state);
    return state == ZM_PLAYING;
}

// Only the mixer is told; m_Voice and m_Playing keep the slot until a later sweep or unLoad.
void openALSoundEngine::stopSound(int slot) {
    if (Valid(slot) && m_Voice[slot] >= 0) zimalSoundStop(m_Sources[m_Voice[slot]]);
}

void openALSoundEngine::stopAllVoices() {
    for (int slot = 0; slot < m_nSlots; ++slot)
        if (isPlaying(slot)) stopSound(slot);
}

// Does nothing while the slot plays, so stop it first.
void openALSoundEngine::unLoad(int slot) {
    if (!Valid(slot) || isPlaying(slot)) return;
    if (m_Voice[slot] >= 0) {
        // Detached here, before the buffer is killed below.
        zimalSetSoundi(m_Sources[m_Voice[slot]], ZM_BUFFER, 0);
        m_Voice[slot] = -1;
        m_Playing.erase(std::remove(m_Playing.begin(), m_Playing.end(), slot), m_Playing.end());
    }
    if (m_Buffer[slot]) zimalKillBuffers(1, &m_Buffer[slot]);
    m_Buffer[slot] = 0;
    // Swapping with an empty vector releases the memory, which clear() need not do; isLoaded is
    // false from here on.
    std::vector<uint8_t>().swap(m_FileData[slot]);
    m_Format[slot] = _SlotFormat();
}

void openALSoundEngine::setMasterVolume(int v) {
    // The scaled value is what gets stored: 66 is kept as 8, a gain of 0.08. Sounding slots take
    // it at once, replacing any volume of their own.
    m_nMasterVolume = AdjustVol(v);
    for (int slot : m_Playing)
        if (isPlaying(slot)) zimalSetSoundf(m_Sources[m_Voice[slot]], ZM_GAIN, m_nMasterVolume / 100.0f);
}

void openALSoundEngine::setVoiceVolume(int slot, int v) {
    if (isPlaying(slot)) zimalSetSoundf(m_Sources[m_Voice[slot]], ZM_GAIN, AdjustVol(v) / 100.0f);
}
