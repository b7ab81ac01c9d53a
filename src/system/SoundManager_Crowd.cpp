// The crowd atmosphere of a match: a busy or quiet crowd loop with transitions between them, chants
// of the home team's country and generic chants, horns.
#include "game/GameAccess.h"
#include "system/SoundManager.h"

namespace {

const int bgSfxTable[5] = {138, 139, 140, 142, 148};
// Matched to bgSfxTable by index. PlaySFX only tests for a value above 0, but the host also hands
// the number on to its guest.
const int bgSfxLoop[5] = {2, 2, 2, 2, 1};

bool IsNoise(int id) { return id == 134 || id == 135 || id == 150 || id == 151; }
// The two steady loops. The transitions 134 and 150 play once, and UpdateCrowd relies on their
// ending to move on.
bool IsEndless(int id) { return id == 135 || id == 151; }

// Frames a crowd noise lasts at 30 frames per second, for the muted simulation.
int NoiseDuration(int id) {
    switch (id) {
        case 135: return 70;
        case 150: return 119;
        case 151: return 101;
        default: return 116;
    }
}

}  // namespace

void CSoundManager::StartBankBGM(bool) {
    m_bCrowdOn = 1;
    m_bChantsOn = 1;
    DecideChants();
    if (IsEffectPlaying(NOISE_BUSY)) StopSFX(NOISE_BUSY);
    // The crowd opens with the transition, so a busy loop left running is stopped first. Being
    // armed, UpdateCrowd goes on to the busy loop when the transition ends.
    m_nNoise = NOISE_QUIET2BUSY;
    m_nNextNoise = NOISE_BUSY;
    ResumeBankBGM();
    m_nNoiseArmed = 1;
    m_bCrowdStopped = 0;
    m_nChantTimer = 0;
    m_nLastChant = -1;
}

void CSoundManager::ResumeBankBGM() {
    if (!InRunningMatch()) return;
    m_bCrowdStopped = 0;
    PlayBankSound(m_nNoise);
}

void CSoundManager::PlayBankSound(int id) {
    if (!InRunningMatch() || id < 0 || id >= kSoundSFXCount) return;
    if (m_nBankSound >= 0 && IsEffectPlaying(static_cast<unsigned>(m_nBankSound))) {
        if (id == m_nBankSound) return;
        // Noises and other crowd sounds may overlap: applause 129 leaves loop 135 running, while
        // 143 cuts off 141.
        if (!IsNoise(m_nBankSound) && !IsNoise(id)) StopSFX(m_nBankSound);
    }
    // With effects muted no voice runs, so a frame count stands in for the sound. A factor of 15
    // turns the 119 frames of noise 150 into 59.
    if (IsNoise(id) && m_nSfxVolume == 0) m_nNoiseFrames = NoiseDuration(id) * FrameRateFactor() / 30;
    m_nBankSound = id;
    int loop = IsEndless(id) ? 1 : 0;
    if (loop) m_bCrowdOn = 1;
    PlaySFX(static_cast<unsigned>(id), loop, 0, 1);
}

void CSoundManager::StopBankSound(int) {
    m_bCrowdOn = 0;
    m_bCrowdStopped = 1;
    // The crowd loops would otherwise play on under the menus that follow.
    if (IsNoise(m_nNoise)) StopSFX(m_nNoise);
    // An applause played over the loop has taken its place in m_nBankSound, which is why both ids
    // are stopped.
    if (m_nBankSound >= 0) StopSFX(m_nBankSound);
}

void CSoundManager::SetBusyNoiseFlag(bool busy) {
    // A request in the middle of a transition is ignored: while 150 leads to 135, the target stays
    // 135.
    if (!(m_nNoise == NOISE_BUSY || m_nNoise == NOISE_QUIET || m_nNoise == m_nNextNoise)) return;
    int next = busy ? NOISE_BUSY : NOISE_QUIET;
    if ((busy && next != m_nNextNoise) || (!busy && m_nNextNoise == NOISE_QUIET)) m_nNoiseArmed = 0;
    m_nNextNoise = next;
}

int CSoundManager::TeamChantFor(int n) {
    // The country's chant by the home team's number (database id + 1): a few national teams, and
    // the clubs of England, France, Germany and Brazil.
    int id = n - 1;
    // An unknown team, number 0, gives id -1. It skips the club lookup and ends at the general
    // chant 137.
    bool club = id >= 0 && id <= 0xFFFF;
    using namespace GameAccess;
    const ClubCountry country = club ? CountryOfClub(static_cast<uint16_t>(id)) : CLUB_ELSEWHERE;
    if (n == 3 || country == CLUB_ENGLAND) return 144;
    if (n == 11 || country == CLUB_FRANCE) return 145;
    if (n == 1 || country == CLUB_GERMANY) return 146;
    if (n == 2 || n == 7) return 149;
    if (n == 16) return 147;
    if (n == 10) return 136;
    if (n == 47 || country == CLUB_BRAZIL) return 133;
    if (n == 46) return 153;
    return 137;
}

void CSoundManager::DecideChants() {
    int lesson = TrainingLesson();
    if (lesson == 5 || lesson == 7 || lesson == 8) return;
    m_nTeamChant = TeamChantFor(HomeTeamNumber());
    m_nTeamChantLoop = 2;
    int x = BallRenderX();
    // A ball within 2816 of the centre selects entry 0. Otherwise Random gives 0 to 39, ten values
    // for each of entries 1 to 4: 27 leads to index 3, chant 142.
    int index = (x >= -2816 && x <= 2816) ? 0 : Random(39) / 10 + 1;
    m_nChant = bgSfxTable[index];
    m_nChantLoop = bgSfxLoop[index];
}

bool CSoundManager::NoisePlaying() const {
    if (m_nSfxVolume == 0) return m_nNoiseFrames > 0;
    return IsEffectPlaying(static_cast<unsigned>(m_nNoise));
}

void CSoundManager::StartNoise() { PlayBankSound(m_nNoise); }

void CSoundManager::UpdateChants() {
    if (IsMultiplayerGuest() || m_bCrowdStopped || !InRunningMatch() || InUnsavedReplay()) return;
    int state = MatchState();
    if (state == 13 || state == 14) return;
    bool chantPlaying = m_nLastChant >= 0 && IsEffectPlaying(static_cast<unsigned>(m_nLastChant));
    if (m_bChantsOn && state != 15 && !chantPlaying) ++m_nChantTimer;
    // SetBeginBGSFX puts the timer at exactly 400, so the next counted frame reaches 401 and
    // passes.
    if (m_nChantTimer <= 400 || TrainingLesson() != 0) return;
    DecideChants();
    int id, loop;
    bool genericWasLast = m_nChant == m_nLastChant;
    // In 80 of the 101 possible values the team chant is preferred, unless the generic pick is 148
    // or the team chant was the last one. After 144, a pick of 138 is therefore played next. The
    // remaining values prefer the generic chant and avoid repeating it in the same way.
    if (Random(100) < 80) {
        if (m_nChant == 148) {
            id = m_nChant, loop = m_nChantLoop;
        } else if (m_nTeamChant < 0 || m_nTeamChant == m_nLastChant) {
            if (genericWasLast && m_nTeamChant >= 0)
                id = m_nTeamChant, loop = m_nTeamChantLoop;
            else
                id = m_nChant, loop = m_nChantLoop;
        } else {
            id = m_nTeamChant, loop = m_nTeamChantLoop;
        }
    } else if (genericWasLast && m_nTeamChant >= 0) {
        id = m_nTeamChant, loop = m_nTeamChantLoop;
    } else {
        id = m_nChant, loop = m_nChantLoop;
    }
    PlaySFX(static_cast<unsigned>(id), loop, 90, 1);
    m_nChantTimer = 0;
    m_nLastChant = id;
}

void CSoundManager::UpdateCrowd() {
    if (!m_bCrowdOn) return;
    if (m_nSfxVolume == 0 && m_nNoiseFrames > 0) {
        --m_nNoiseFrames;
        // A muted loop is topped up so that it counts as playing without end; a muted transition
        // runs down to 0 and reads as finished.
        if (m_nNoiseFrames == 0 && IsEndless(m_nNoise)) m_nNoiseFrames = 100;
    }
    bool playing = NoisePlaying();
    if (m_nNoise == m_nNextNoise) {
        if (!playing) {
            m_nNoiseArmed = 1;
            StartNoise();
        }
        return;
    }
    if (playing) {
        // A loop is cut short for its transition. From busy 135 with target 151, this starts 134
        // and keeps 151 as the target; once 134 falls silent, the armed branch below moves on to
        // 151.
        if (m_nNoise == NOISE_BUSY && (m_nNextNoise == NOISE_BUSY2QUIET || m_nNextNoise == NOISE_QUIET)) {
            StopSFX(NOISE_BUSY);  // the transition takes over from the loop
            m_nNoise = NOISE_BUSY2QUIET;
            m_nNextNoise = NOISE_QUIET;
            StartNoise();
        } else if (m_nNoise == NOISE_QUIET && (m_nNextNoise == NOISE_QUIET2BUSY || m_nNextNoise == NOISE_BUSY)) {
            StopSFX(NOISE_QUIET);
            m_nNoise = NOISE_QUIET2BUSY;
            m_nNextNoise = NOISE_BUSY;
            StartNoise();
        } else {
            m_nNextNoise = m_nNoise == NOISE_BUSY2QUIET ? NOISE_QUIET : NOISE_BUSY;
        }
        m_nNoiseArmed = 1;
        return;
    }
    // Unarmed, the same noise is started once more instead of moving on to the target.
    if (m_nNoiseArmed) {
        m_nNoise = m_nNextNoise;
    } else if ((m_nNoise == NOISE_BUSY2QUIET && m_nNextNoise == NOISE_QUIET) ||
               (m_nNoise == NOISE_QUIET2BUSY && m_nNextNoise == NOISE_BUSY)) {
        m_nNoiseArmed = 1;
    }
    StartNoise();
}
