// The match-playing state: six loading steps, then the match frame by frame with pause and replays.
#pragma once
#include "game/GameState.h"

class CGSMatchPlaying : public CGameState {
public:
    explicit CGSMatchPlaying(CGame* game) : CGameState(game) {}
    void Render() override;
    void Update() override {}

    bool IsReplaying() const { return m_bReplaying; }
    bool IsHalfTimeHighlights() const { return m_bHalfTimeHighlights; }
    // Ends the running replay.
    void StartReplay() { m_bReplaying = false; }
    void DoPause() {}

    bool m_bReplaying = false;
    bool m_bHalfTimeHighlights = false;
};
