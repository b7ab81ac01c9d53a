// One frame of the lobby's stream: a 16-bit big-endian length, then the message.
#pragma once
#include "Online/Lobby/DataPacketLobby.h"

// Collects one frame at a time into a buffer of fixed size, however the bytes arrive: a frame split
// over many reads is completed before it is handed on, and a frame longer than the buffer is refused
// rather than cut or overrun.
class LobbyFrameAssembler {
public:
    static const int kBufferBytes = 2049;
    // Where the next bytes go, and at most how many the frame still needs (never past the buffer).
    unsigned char* Space(int& want);
    // Counts n bytes written into Space: 1 when the frame is whole, 0 when more are needed, -1 when
    // the frame announces more than the buffer holds.
    int Took(int n);
    // The whole frame's message as a new packet (cursor at its start); the assembler starts over.
    DataPacketLobby* TakePacket();
    void Reset() { m_nHave = 0, m_nNeed = -1; }

private:
    unsigned char m_length[2] = {};
    unsigned char m_buffer[kBufferBytes] = {};
    int m_nHave = 0;
    int m_nNeed = -1;  // the message's length once the length bytes are read
};

// A new request: the frame's two marker bytes and the message id, ready for its fields.
DataPacketLobby* NewLobbyMessage(int id);
