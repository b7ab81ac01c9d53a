// Slot-based sound engine over the software mixer: WAV files read into numbered slots, started on
// one of ten mixer voices, with volumes and a playing test. Owned by CSoundManager (4 + 787 slots).
#pragma once
#include <cstdint>
#include <vector>

class openALSoundEngine {
public:
    enum { VOICE_COUNT = 10 };
    // What a slot holds for the mixer.
    struct _SlotFormat {
        int format = 0;  // mixer format code (mono/stereo, 8/16 bits)
        const uint8_t* data = nullptr;
        int size = 0;  // bytes
        int rate = 0;  // Hz
    };

    explicit openALSoundEngine(int slots);
    ~openALSoundEngine();

    // Reads "/Res/" + name into the slot: 1, or -1 when missing or not a usable WAV.
    int loadSound(int slot, const char* name);
    // Starts the slot on a free voice: the voice, or -1 when all ten play. handles[slot - base] is
    // cleared for slots above base that have ended.
    int playSound(int slot, bool loop, int* handles = nullptr, int base = 0, int* unused = nullptr, int unused2 = 0);
    bool isPlaying(int slot) const;
    void stopSound(int slot);
    void stopAllVoices();
    void unLoad(int slot);
    void setMasterVolume(int v);
    void setVoiceVolume(int slot, int v);

    bool isLoaded(int slot) const { return Valid(slot) && !m_FileData[slot].empty(); }
    int getMasterVolume() const { return m_nMasterVolume; }
    // The engine's volume scale: a volume 0 to 100 as a gain in hundredths.
    static int AdjustVol(int v);

private:
    bool Valid(int slot) const { return slot >= 0 && slot < m_nSlots; }
    void ForgetEnded(int* handles, int base);

    std::vector<std::vector<uint8_t>> m_FileData;  // the whole WAV file of each loaded slot
    std::vector<int> m_Voice;                      // index into m_Sources, -1 none
    std::vector<unsigned> m_Buffer;                // mixer buffer, 0 none
    std::vector<_SlotFormat> m_Format;
    int m_nSlots;
    unsigned m_Sources[VOICE_COUNT] = {};
    float m_SourcePos[3] = {0, 0, 0}, m_SourceVel[3] = {0, 0, 0};
    float m_ListenerPos[3] = {0, 0, 0}, m_ListenerVel[3] = {0, 0, 0};
    float m_ListenerOri[6] = {0, 0, -1, 0, 1, 0};
    std::vector<int> m_Playing;  // slots started and not yet seen stopped
    int m_nMasterVolume = 100;
};
