// The interface to the device's music library, used by the music-box menu and the match state.
#pragma once

// No effect on this device: there is no music library to reach, so nothing plays; every call answers a constant or only
// sets a flag.
class cMediaPlayer {
public:
    cMediaPlayer(int, int);
    ~cMediaPlayer() {}

    void Initialize() {}
    void ShutDown() {}
    void Reset(int) {}
    void Prepare() {}
    void Prepare(int) {}
    void Play();
    void PlayAll() { Play(); }
    void Stop();
    void Pause();
    void Skip(int) {}
    void Seek(int) {}
    int GetNumberOfGroups() const { return 0; }
    // Copies placeholder group name index (0 to 15) into out; returns 0.
    int GetGroupName(int index, char* out) const;
    bool IsPlaylistSelected() const { return true; }
    bool IsPlaylistCancelled() const { return false; }
    int GetMainQueryType() const { return 0; }
    void SetMainQueryType(int) {}
    int AddFilter(int, char*, int) { return 0; }
    void RemoveFilter(int) {}
    void SetCustomPlaylist(int*, int) {}
    void ShowPlaylistDialog() {}
    void SetSelectedPlaylist() {}
    void SetTitleName(char*) {}
    void SetNowPlayingItem(int) {}

    int m_nSelected = -1;  // set by callers; never read here
    int m_nCounters[3];
    bool m_bPlaying;
    bool m_bPaused = false;
};
