/*
 * Resets the owner's position and pause flag on opening; removes its form at the end.
 */
#include "Zimal/PlayerExampleListener.h"
#include "Zimal/BVideoPlayer.h"

void PlayerExampleListener::OnPlayerOpened(Osp::Base::result) {
    m_pOwner->SetPosIndicator(0);
    m_pOwner->m_bPaused = false;
}

void PlayerExampleListener::OnPlayerEndOfClip() { m_pOwner->SetDeActivePlayer(); }
