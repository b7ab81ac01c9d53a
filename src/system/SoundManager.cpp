/*
 * Turns play requests into engine calls, deciding first whether a sound may be heard at all. Files
 * load on first use, and the load state and voice handle of each slot are kept in arrays beside
 * the engine. PlayStream adds the rules for one commentary line at a time and then goes through
 * PlaySFX, as crowd sounds and chants do. Update must run once per frame, because the age of the
 * commentary line and the chant timer count frames. While m_bPaused is set nothing starts, so
 * Resume clears it before it plays anything.
 */
#include "system/SoundManager.h"
#include <string>

namespace {

// Slots 0 to 3 belong to the music tracks, so effect 10 sits on slot 14. IsEffectPlaying in the
// header adds a literal 4 and has to change together with this value.
constexpr int kMusicSlots = 4;  // effect e plays on engine slot 4 + e
bool IsNameCall(int id) { return id >= CSoundManager::VOICE_NAME_FIRST && id <= CSoundManager::VOICE_NAME_LAST; }
bool IsGoalLine(int id) { return id >= CSoundManager::VOICE_GOAL_FIRST && id <= CSoundManager::VOICE_GOAL_LAST; }

// Lines that always cut the current commentary short: the end, great-save and half-time lines, the
// kick-offs, the substitutions and "very sharp".
bool StopsCurrentLine(int id) {
    return (id >= 32 && id <= 35) || (id >= 58 && id <= 62) || id == 74 || id == 75 || id == 105 || id == 106 ||
           id == 115 || id == 116;
}

// Effects that play at the effect volume; the rest of the sounds at the voice volume.
bool UsesEffectVolume(unsigned id) { return id <= 13 || (id >= 129 && id <= 153) || (id >= 782 && id <= 786); }

std::string SoundPath(const char* name) { return std::string("sound/") + name + ".wav"; }

}  // namespace

CSoundManager::CSoundManager() : m_pEngine(new openALSoundEngine(kMusicSlots + kSoundSFXCount)) {
    for (int i = 0; i < g_totalMusic; ++i) {
        m_nMusicState[i] = LOAD_NONE;
        m_nMusicVoice[i] = -1;
    }
    for (int i = 0; i < kSoundSFXCount; ++i) {
        m_nSFXState[i] = LOAD_NONE;
        m_nSFXVoice[i] = -1;
    }
}

CSoundManager::~CSoundManager() { delete m_pEngine; }

// Only LOAD_NONE leads to a load. A failure is remembered as LOAD_FAILED, so a missing file isn't
// tried again on every call; UnLoadMusicFile can put the slot back to LOAD_NONE.
bool CSoundManager::EnsureMusic(unsigned track) {
    if (m_nMusicState[track] == LOAD_NONE)
        m_nMusicState[track] =
            m_pEngine->loadSound(track, SoundPath(kcMusicFiles[track]).c_str()) == 1 ? LOAD_OK : LOAD_FAILED;
    return m_nMusicState[track] == LOAD_OK;
}

bool CSoundManager::EnsureSFX(unsigned id) {
    if (m_nSFXState[id] == LOAD_NONE)
        m_nSFXState[id] =
            m_pEngine->loadSound(kMusicSlots + id, SoundPath(GetSFXFileName(id)).c_str()) == 1 ? LOAD_OK : LOAD_FAILED;
    return m_nSFXState[id] == LOAD_OK;
}

void CSoundManager::PlayMusic(unsigned track, bool loop) {
    if (track >= g_totalMusic || IsSilent()) return;
    if (!EnsureMusic(track)) return;
    // Set before the pause test, so the track counts as current for StopBGM and the volume setters
    // even if it isn't started now.
    m_nCurrentMusic = static_cast<int>(track);
    if (m_bPaused || m_pEngine->isPlaying(track)) return;
    m_nMusicVoice[track] = m_pEngine->playSound(track, loop);
    m_pEngine->setVoiceVolume(track, m_nMusicVolume);
}

bool CSoundManager::AllowedInLesson(unsigned id) {
    return id <= 13 || (id >= 32 && id <= 35) || id == 21 || id == 37 || id == 38 || id == 45 || id == 46 || id == 74 ||
           id == 75 || id == 109 || id == 110 || (id >= 782 && id <= 786);
}

void CSoundManager::PlaySFX(unsigned id, int loop, int, int volumeKind) {
    if (IsSilent()) return;
    // Loading comes before the pause, lesson and volume tests, so a sound that is held back now is
    // already in memory for its next request.
    if (id < kSoundSFXCount) EnsureSFX(id);
    bool running = InRunningMatch();
    if (running && IsFastComputerMatch() && !(id >= 129 && id <= 151)) return;
    if (m_bPaused || id >= kSoundSFXCount || m_nSFXState[id] != LOAD_OK) return;
    bool lesson = running && TrainingLesson() != 0;
    if (lesson && !AllowedInLesson(id)) return;
    // Noted ahead of the volume test, so a sound muted on the host still reaches the guest. The
    // limit of 153 keeps id + 1 within one byte and leaves 0 free to mean an empty entry.
    if (IsMultiplayerHost() && id <= 153) UpdateCurrnetSound(static_cast<int>(id) + 1, loop);
    // The mute test goes by id, while the level further down goes by volumeKind. An unset volume
    // of -1 counts as muted and becomes 0 here, the value the muted crowd simulation tests for.
    if (UsesEffectVolume(id) ? m_nSfxVolume < 1 : m_nVoiceVolume < 1) {
        if (UsesEffectVolume(id))
            m_nSfxVolume = 0;
        else
            m_nVoiceVolume = 0;
        return;
    }
    int slot = kMusicSlots + static_cast<int>(id);
    if (m_pEngine->isPlaying(slot)) return;
    int voice = m_pEngine->playSound(slot, loop > 0, m_nSFXVoice, kMusicSlots);
    m_nSFXVoice[id] = voice;
    if (voice < 0) return;
    int volume;
    if (volumeKind == 1) {
        volume = m_nSfxVolume;
        // These crowd sounds play one above the user's setting: 66 gives 67, and the maximum of 99
        // gives 100.
        if ((id >= 130 && id <= 152) || id == 783 || id == 784) volume += 1;
    } else if (volumeKind == 2) {
        volume = m_nVoiceVolume;
    } else {
        volume = m_nMusicVolume;
    }
    m_pEngine->setVoiceVolume(slot, volume);
}

void CSoundManager::PlayStream(int id, int) {
    if (IsFastComputerMatch() && InRunningMatch()) return;
    if (id < 0 || id >= kSoundSFXCount) return;
    if (id != m_nStream && m_nStreamAge > 30) m_nStreamAge = -1;
    bool playing = m_nStream >= 0 && IsEffectPlaying(static_cast<unsigned>(m_nStream));
    if (playing || m_nStreamAge >= 0) {
        if (id == m_nStream) return;
        if (IsNameCall(id) && IsNameCall(m_nStream)) return;
        // A name call gives way to any line that isn't a name call, and never interrupts another
        // line itself. A goal line cuts the current line unless that is 39 or 44; only these two
        // ends are tested, so 40 cuts 41 but not 39.
        if (IsNameCall(m_nStream) ||
            (IsGoalLine(id) && m_nStream != VOICE_GOAL_FIRST && m_nStream != VOICE_GOAL_LAST)) {
            StopStream();
        } else if (IsNameCall(id)) {
            return;
        }
    }
    if (StopsCurrentLine(id) && m_nStream >= 0) StopStream();
    if (m_nStreamAge >= 0 && m_nStream >= 0) return;
    PlaySFX(static_cast<unsigned>(id), 0, 0, 2);
    // Recorded whether or not PlaySFX started a voice, so a muted line takes up its turn just like
    // an audible one.
    m_nStream = id;
    m_nStreamAge = 0;
}

void CSoundManager::StopStream(int) {
    if (m_nStream >= 0) StopSFX(m_nStream);
    m_nStream = -1;
    m_nStreamAge = -1;
}

void CSoundManager::StopSFX(int id) {
    if (id < 0 || id >= kSoundSFXCount) return;
    m_pEngine->stopSound(kMusicSlots + id);
    // A handle of -1 makes the volume setters pass over this effect.
    m_nSFXVoice[id] = -1;
}

void CSoundManager::StopBGM() {
    if (m_nCurrentMusic >= 0) m_pEngine->stopSound(m_nCurrentMusic);
    m_nCurrentMusic = -1;
}

void CSoundManager::Stop() {
    m_pEngine->stopAllVoices();
    for (int& v : m_nSFXVoice) v = -1;
    for (int& v : m_nMusicVoice) v = -1;
    m_nStream = m_nStreamAge = -1;
    m_nBankSound = -1;
}

void CSoundManager::LoadSFXFile(unsigned id) {
    if (id < kSoundSFXCount) EnsureSFX(id);
}

void CSoundManager::UnLoadSFXFile(unsigned id) {
    if (id >= kSoundSFXCount) return;
    m_pEngine->unLoad(kMusicSlots + static_cast<int>(id));
    // The state follows the engine's answer: a slot that is still loaded after the request stays
    // LOAD_OK, and so isn't loaded twice.
    if (!m_pEngine->isLoaded(kMusicSlots + static_cast<int>(id))) m_nSFXState[id] = LOAD_NONE;
}

void CSoundManager::UnLoadMusicFile(unsigned track) {
    if (track >= g_totalMusic) return;
    m_pEngine->unLoad(static_cast<int>(track));
    if (!m_pEngine->isLoaded(static_cast<int>(track))) m_nMusicState[track] = LOAD_NONE;
}

// ---- volumes ----

void CSoundManager::SetVolume(unsigned v) {
    int vol = v > VOLUME_MAX ? VOLUME_MAX : static_cast<int>(v);
    m_nMusicVolume = m_nSfxVolume = m_nVoiceVolume = vol;
    // The master volume has its own limit of 100, while the three user volumes stop at 99. An
    // argument of 100 therefore gives 100 here and 99 there.
    m_pEngine->setMasterVolume(static_cast<int>(v > 100 ? 100 : v));
    if (m_nCurrentMusic >= 0) m_pEngine->setVoiceVolume(m_nCurrentMusic, m_nMusicVolume);
    for (int id = 0; id < kSoundSFXCount; ++id)
        if (m_nSFXVoice[id] >= 0) m_pEngine->setVoiceVolume(kMusicSlots + id, m_nMusicVolume);
}

void CSoundManager::SetMusicVolume(unsigned v, int) {
    m_nMusicVolume = v > VOLUME_MAX ? VOLUME_MAX : static_cast<int>(v);
    if (m_nCurrentMusic >= 0) m_pEngine->setVoiceVolume(m_nCurrentMusic, m_nMusicVolume);
}

void CSoundManager::SetSfxVolume(unsigned v) {
    m_nSfxVolume = v > VOLUME_MAX ? VOLUME_MAX : static_cast<int>(v);
    for (int id = 0; id < kSoundSFXCount; ++id)
        if (m_nSFXVoice[id] >= 0) m_pEngine->setVoiceVolume(kMusicSlots + id, m_nSfxVolume);
}

// Only stores the value: a line already playing keeps its level, and the next one started with
// volumeKind 2 picks up the new one.
void CSoundManager::SetVoiceVolume(unsigned v) { m_nVoiceVolume = v > VOLUME_MAX ? VOLUME_MAX : static_cast<int>(v); }

// ---- pause, resume and the frame ----

void CSoundManager::Pause(int) {
    if (m_bPaused) return;
    m_bPaused = 1;
    // The chant has to be looked up before the voices are stopped, since IsEffectPlaying asks the
    // engine.
    int state = MatchState();
    if (InRunningMatch() && !(state >= 13 && state <= 15) && !InUnsavedReplay() && m_nLastChant >= 0 &&
        IsEffectPlaying(static_cast<unsigned>(m_nLastChant)))
        m_nChantTimer = 0;  // the chant starts again on resuming
    StopBankSound(0);
    m_pEngine->stopAllVoices();
}

void CSoundManager::Resume(int) {
    m_bPaused = 0;
    if (!InRunningMatch()) return;
    int state = MatchState();
    bool replay = InUnsavedReplay();
    if (state == 10 || state == 13 || state == 14 || replay) PlayMusic(3, true);
    if (state == 13 || state == 14) return;
    if (state == 15) SetBusyNoiseFlag(SetPieceCount() < 3);
    if (replay) return;
    ResumeBankBGM();
    // The timer stands still while a chant plays, so 0 means one was under way. It can't move
    // during the pause either, because StopBankSound set m_bCrowdStopped and UpdateChants returns
    // on that.
    if (m_nChantTimer == 0 && m_nLastChant >= 0) PlaySFX(static_cast<unsigned>(m_nLastChant), 2, 90, 1);
}

void CSoundManager::Update(int) {
    // The age climbs to 152 and the next update frees it. m_nStream keeps its id, so PlayStream
    // can still ask whether that line is sounding.
    if (m_nStreamAge >= 0) m_nStreamAge = m_nStreamAge >= 152 ? -1 : m_nStreamAge + 1;
    UpdateChants();
    UpdateCrowd();
}

// ---- peer sounds ----

void CSoundManager::UpdateCurrnetSound(int idPlusOne, int loop) {
    if (MatchState() != 1) return;
    for (int i = 0; i < 2; ++i) {
        // There is room for two sounds between two calls of GetCurrnetSound; a third is dropped.
        if (m_PeerSounds[i] == 0) {
            m_PeerSounds[i] = static_cast<uint8_t>(idPlusOne);
            m_PeerSounds[2 + i] = static_cast<uint8_t>(loop);
            return;
        }
    }
}

int CSoundManager::GetCurrnetSound() {
    // Ids go in the low two bytes, loop flags in the high two. Sound 135 with loop 1 on its own
    // gives 136 + 65536 = 65672. Reading empties the entries, so a second call in a row returns 0.
    int v = m_PeerSounds[0] | (m_PeerSounds[1] << 8) | (m_PeerSounds[2] << 16) | (m_PeerSounds[3] << 24);
    for (uint8_t& b : m_PeerSounds) b = 0;
    return v;
}
