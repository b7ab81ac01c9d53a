/*
 * Reassembles frames in two stages: m_nNeed is -1 while the length bytes are collected, then holds
 * the message size. The caller repeats Space(), a read and Took(), and calls TakePacket() when
 * Took() returns 1.
 */
#include "Online/Lobby/LobbyFrame.h"

unsigned char* LobbyFrameAssembler::Space(int& want) {
    if (m_nNeed < 0) {
        want = 2 - m_nHave;
        return m_length + m_nHave;
    }
    want = m_nNeed - m_nHave;
    return m_buffer + m_nHave;
}

int LobbyFrameAssembler::Took(int n) {
    if (n <= 0) return 0;
    m_nHave += n;
    if (m_nNeed < 0) {
        if (m_nHave < 2) return 0;
        m_nNeed = (m_length[0] << 8) | m_length[1];
        m_nHave = 0;
        // A length of 2049 still fits and 2050 is refused. After -1 call Reset() before Space(),
        // which would otherwise offer more than the buffer holds.
        if (m_nNeed > kBufferBytes) return -1;
    }
    return m_nHave >= m_nNeed ? 1 : 0;
}

DataPacketLobby* LobbyFrameAssembler::TakePacket() {
    DataPacketLobby* packet = new DataPacketLobby();
    packet->setMessageBody(m_buffer, m_nNeed < 0 ? 0 : m_nNeed);
    Reset();
    return packet;
}

DataPacketLobby* NewLobbyMessage(int id) {
    DataPacketLobby* packet = new DataPacketLobby();
    packet->InitMessage(id);
    return packet;
}
