// The match-playing state: six loading steps, then the match frame by frame with pause and replays.
#pragma once
#include "game/GameState.h"

class CGSMatchPlaying : public CGameState {
public:
    // The render device learns the stadium of the match for the state's lifetime.
    explicit CGSMatchPlaying(CGame* game);
    ~CGSMatchPlaying() override;
    void Render() override;
    // Not built yet: the match frame, the pause and the replays; the match-screen work.
    void Update() override {}

    bool IsReplaying() const { return m_bReplaying; }
    bool IsHalfTimeHighlights() const { return m_bHalfTimeHighlights; }
    // Ends the running replay.
    void StartReplay() { m_bReplaying = false; }
    // Not built yet: the pause of the match; the match-screen work.
    void DoPause() {}

    bool m_bReplaying = false;
    bool m_bHalfTimeHighlights = false;
};
