#include "Zimal/PlayerTouchKeyListener.h"
#include "bada/Kavrin.h"

// Up raises and down lowers, as the same keys do for the game's own volumes.
void PlayerTouchKeyListener::OnKeyPressed(const Osp::Ui::Control&, Osp::Ui::KeyCode key) {
    if (isSilentMode || !m_pPlayer) return;
    int v = m_pPlayer->GetVolume();
    if (key == Osp::Ui::KEY_SIDE_UP)
        m_pPlayer->SetVolume(v < 27 ? v + 3 : 30);
    else if (key == Osp::Ui::KEY_SIDE_DOWN)
        m_pPlayer->SetVolume(v - 3);
}
