/*
 * Keeps the playing and paused flags, of which at most one is set after any of these calls, and
 * supplies fixed group names.
 */
#include "MusicAccess/cMediaPlayer.h"
#include <cstring>

static const char* const kGroupNames[16] = {"Group 1",  "Group 2",  "Group 3",  "Group 4",  "Group 5",  "Group 6",
                                            "Group 7",  "Group 8",  "Group 9",  "Group 10", "Group 11", "Group 12",
                                            "Group 13", "Group 14", "Group 15", "Group 16"};

cMediaPlayer::cMediaPlayer(int, int) : m_nCounters{0, 0, 0}, m_bPlaying(false) {}

void cMediaPlayer::Play() {
    m_bPlaying = true;
    m_bPaused = false;
}

void cMediaPlayer::Stop() {
    m_bPlaying = false;
    m_bPaused = false;
}

void cMediaPlayer::Pause() {
    m_bPlaying = false;
    m_bPaused = true;
}

int cMediaPlayer::GetGroupName(int index, char* out) const {
    // out needs room for 9 bytes, as "Group 16" has 8 characters and a terminator. A bad index
    // leaves it untouched.
    if (out && index >= 0 && index < 16) std::strcpy(out, kGroupNames[index]);
    return 0;
}
