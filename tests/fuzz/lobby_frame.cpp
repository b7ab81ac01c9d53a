// Fuzzes the lobby's frame reader and field reader: the stream is fed in pieces whose sizes come from
// the input, and each completed message is read as a reply would be (markers, id, then fields).
#include <cstdint>
#include <cstring>
#include <memory>
#include "Online/Lobby/LobbyFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int piece = 1 + data[0] % 64;
    LobbyFrameAssembler assembler;
    unsigned sum = 0;
    for (size_t at = 1; at < size;) {
        int want = 0;
        unsigned char* space = assembler.Space(want);
        int n = want < piece ? want : piece;
        if (n > static_cast<int>(size - at)) n = static_cast<int>(size - at);
        std::memcpy(space, data + at, n);
        at += n;
        const int took = assembler.Took(n);
        if (took < 0) break;
        if (took == 0) continue;
        std::unique_ptr<DataPacketLobby> p(assembler.TakePacket());
        unsigned char b = 0;
        p->getByte(b);
        p->getByte(b);
        sum += p->GetMessageType();
        // The kinds of field follow the message's own bytes, so every reader meets every offset.
        for (int field = 0; field < 64 && p->GetCursor() < p->getMessageLen(); ++field) {
            const int cursor = p->GetCursor();
            const unsigned char kind = p->getMessageBody()[cursor] % 6;
            short s = 0;
            int i = 0;
            float f = 0;
            char* text = nullptr;
            DataPacket* inner = nullptr;
            switch (kind) {
                case 0: sum += p->getByte(b) + b; break;
                case 1: sum += p->getShort(s) + s; break;
                case 2: sum += p->getInt(i) + i + p->getFloat(f); break;
                case 3: sum += p->getShortLenString(text, s) + (text ? text[s] : 0); break;
                case 4: sum += p->getBlob(text, s) + (text ? text[s] : 0); break;
                default:
                    sum += p->getPacket(inner);
                    if (inner) sum += inner->getMessageLen();
                    delete inner;
                    break;
            }
            delete[] text;
            if (p->GetCursor() == cursor) p->getByte(b);  // a refused field: step over a byte
        }
    }
    return static_cast<int>(sum & 0);
}
