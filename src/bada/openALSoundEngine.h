// Slot-based sound engine over the software mixer: WAV files in numbered slots played on ten voices.
#pragma once

class openALSoundEngine {
public:
    explicit openALSoundEngine(int slots) : m_nSlots(slots) {}
    bool isPlaying(int slot) const { return slot >= 0 && slot < m_nSlots && false; }

private:
    int m_nSlots;
};
