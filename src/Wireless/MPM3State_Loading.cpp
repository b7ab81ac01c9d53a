#include "Wireless/MPM3State_Loading.h"

void CMPM3State_Loading::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (length != MSG_BYTES || (b[0] | b[1] << 8) != MSG_ID) return;
    if (IsParent()) {
        // A client speaks for itself only.
        if (peer == 1) m_bConfirmed[1] = (b[2] | b[3] << 8) != 0;
    } else if (peer == 0) {
        // The host's word for both, this client's own entry too: the client goes on once the host has
        // heard it, so a confirmation the link lost is sent again instead of leaving the host waiting.
        m_bConfirmed[0] = b[2] != 0, m_bConfirmed[1] = b[3] != 0;
    }
}

void CMPM3State_Loading::UpdateMPMState() {
    uint8_t msg[MSG_BYTES] = {MSG_ID, 0};
    if (IsParent()) {
        msg[2] = m_bConfirmed[0], msg[3] = m_bConfirmed[1];
    } else {
        msg[2] = uint8_t(m_bMyConfirmed);
    }
    // Sent before the phase changes, so the host's last message still carries the complete flags
    // to the client.
    SendData(msg, sizeof msg);
    if (HadAllPlayerConfirmed()) m_pManager->EnterMPState(MPM3_STATE_ENTRANCE, 0, 0, 0);
}

void CMPM3State_Loading::SetConfirmed() {
    if (IsParent()) m_bConfirmed[0] = 1;
    m_bMyConfirmed = 1;
}

bool CMPM3State_Loading::HadAllPlayerConfirmed() const {
    for (int aid = 0; aid < 2; ++aid)
        if (GetPlayerInfoByAID(aid) && !m_bConfirmed[aid]) return false;
    return true;
}
