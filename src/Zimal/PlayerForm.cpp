/*
 * On destruction, stops a linked player that is still playing and waits briefly.
 */
#include "Zimal/PlayerForm.h"
#include "Zimal/BVideoPlayer.h"

PlayerForm::~PlayerForm() {
    if (!m_pPlayer || m_pPlayer->GetState() != Osp::Media::PLAYER_STATE_PLAYING) return;
    m_pPlayer->Stop();
    BVideoPlayer::WaitForState(m_pPlayer, Osp::Media::PLAYER_STATE_STOPPED);
}
