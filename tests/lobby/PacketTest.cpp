// The lobby's bytes: each field against hand-built bytes, the buffer's growth, reads past the message,
// the frame and its assembly from pieces, and the room settings block.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include "Online/Lobby/LobbyFrame.h"
#include "Online/Lobby/LobbyParameterAndQuery.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The fields written behind the two bytes kept for the length.
Bytes Written(DataPacketLobby& p) {
    const unsigned char* body = p.getMessageBody();
    // Stops at the write cursor, not at the message length, so it can be used before packMessage
    // has been called.
    return Bytes(body + 2, body + p.GetCursor());
}

// Builds a packet as the receiving side sees it: the bytes start behind the length. Some callers
// pass a temporary that is gone before the first read, so these tests rely on the packet not
// pointing into the caller's bytes.
std::unique_ptr<DataPacketLobby> Received(const Bytes& message) {
    auto p = std::make_unique<DataPacketLobby>();
    p->setMessageBody(const_cast<unsigned char*>(message.data()), static_cast<int>(message.size()));
    return p;
}

// Integers and length prefixes go out most significant byte first, floats the other way round: the
// short -2 is 0xFFFE and gives FF FE, while -2.5f is 0xC0200000 and gives 00 00 20 C0. A null or
// negative blob still succeeds and writes a zero length.
TEST(LobbyPacket, EachFieldEncodesAsTheWireExpects) {
    char text[] = "Abc";
    // The zero in the middle shows that the given length decides how much is written, not a
    // terminator.
    char blob[] = {'x', 0, 'y'};
    struct Case {
        const char* name;
        std::function<int(DataPacketLobby&)> add;
        Bytes bytes;
    } cases[] = {
        {"byte", [](DataPacketLobby& p) { return p.addByte(0xA5); }, {0xA5}},
        {"short", [](DataPacketLobby& p) { return p.addShort(-2); }, {0xFF, 0xFE}},
        {"int", [](DataPacketLobby& p) { return p.addInt(0x01020304); }, {1, 2, 3, 4}},
        {"negative int", [](DataPacketLobby& p) { return p.addInt(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        // 1.0f is 0x3F800000: least significant byte first.
        {"float", [](DataPacketLobby& p) { return p.addFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"float -2.5", [](DataPacketLobby& p) { return p.addFloat(-2.5f); }, {0x00, 0x00, 0x20, 0xC0}},
        {"string", [&](DataPacketLobby& p) { return p.addShortLenString(text, 3); }, {0, 3, 'A', 'b', 'c'}},
        {"blob", [&](DataPacketLobby& p) { return p.addBlob(blob, 3); }, {0, 3, 'x', 0, 'y'}},
        {"null blob", [](DataPacketLobby& p) { return p.addBlob(nullptr, 5); }, {0, 0}},
        {"negative blob", [&](DataPacketLobby& p) { return p.addBlob(blob, -1); }, {0, 0}},
        {"query", [&](DataPacketLobby& p) { return p.addQueryString(text, 2); }, {'A', 'b'}},
    };
    for (const Case& c : cases) {
        DataPacketLobby p;
        EXPECT_EQ(c.add(p), 1) << c.name;
        EXPECT_EQ(Written(p), c.bytes) << c.name;
    }
}

// Unlike a blob, a null or empty string is refused outright. The byte-length and wide forms are
// refused even with valid text.
TEST(LobbyPacket, RefusedFieldsWriteNothing) {
    char text[] = "A";
    struct Case {
        const char* name;
        std::function<int(DataPacketLobby&)> add;
    } cases[] = {
        {"null string", [](DataPacketLobby& p) { return p.addShortLenString(nullptr, 3); }},
        {"empty string", [&](DataPacketLobby& p) { return p.addShortLenString(text, 0); }},
        {"null query", [](DataPacketLobby& p) { return p.addQueryString(nullptr, 3); }},
        {"empty query", [&](DataPacketLobby& p) { return p.addQueryString(text, 0); }},
        {"byte-length string", [&](DataPacketLobby& p) { return p.addByteLenString(text, 1); }},
        {"wide string", [](DataPacketLobby& p) { return p.addShortLenWideString(L"A", 1); }},
    };
    for (const Case& c : cases) {
        DataPacketLobby p;
        EXPECT_EQ(c.add(p), 0) << c.name;
        // A cursor of 2 means that only the space for the length is taken, so not even a length
        // prefix was left behind.
        EXPECT_EQ(p.GetCursor(), 2) << c.name;
    }
}

TEST(LobbyPacket, ReadsBackWhatWasWrittenAndStopsAtTheEnd) {
    DataPacketLobby w;
    char name[] = "Ravel";
    w.addByte(7);
    w.addShort(-300);
    w.addInt(-123456789);
    w.addFloat(3.25f);
    w.addShortLenString(name, 5);
    w.addBlob(name, 2);
    w.packMessage();
    // The message length counts its own two bytes, so the range starts at 2 to drop them and ends
    // at the full length.
    auto r = Received(Bytes(w.getMessageBody() + 2, w.getMessageBody() + w.getMessageLen()));
    unsigned char b = 0;
    short s = 0;
    int i = 0;
    float f = 0;
    char* text = nullptr;
    short len = 0;
    EXPECT_EQ(r->getByte(b), 1);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(r->getShort(s), 1);
    EXPECT_EQ(s, -300);
    EXPECT_EQ(r->getInt(i), 1);
    EXPECT_EQ(i, -123456789);
    EXPECT_EQ(r->getFloat(f), 1);
    EXPECT_EQ(f, 3.25f);
    ASSERT_EQ(r->getShortLenString(text, len), 1);
    EXPECT_STREQ(text, "Ravel");
    // The getter allocates the text and adds a terminator that is not on the wire; the caller
    // frees it with delete[].
    delete[] text;
    ASSERT_EQ(r->getBlob(text, len), 1);
    EXPECT_STREQ(text, "Ra");
    delete[] text;
    // Past the message: 0 and a zero value, whatever the buffer holds behind it.
    i = 5;
    EXPECT_EQ(r->getInt(i), 0);
    EXPECT_EQ(i, 0);
    b = 5;
    EXPECT_EQ(r->getByte(b), 0);
    EXPECT_EQ(b, 0);
}

// A zero length is an error for a string but a valid empty blob, which still returns an allocated
// "". Lengths are signed: 0x80 0x01 reads as -32767 and is refused.
TEST(LobbyPacket, ShortAndLyingLengthsAreRefused) {
    struct Case {
        const char* name;
        Bytes message;
        bool blob;
        int result;
        bool nullText;
    } cases[] = {
        {"string of length 0", {0, 0}, false, 0, true},
        {"blob of length 0", {0, 0}, true, 1, false},
        {"string longer than the message", {0, 9, 'a'}, false, 0, true},
        {"blob longer than the message", {0, 9, 'a'}, true, 0, true},
        {"negative blob length", {0x80, 0x01, 'a'}, true, 0, true},
        {"one length byte", {0}, true, 0, true},
    };
    for (const Case& c : cases) {
        auto r = Received(c.message);
        // Neither start value is a possible result, so the checks below prove that the getter
        // writes both outputs even when it fails. The pointer must be replaced before it is read
        // or deleted.
        char* text = reinterpret_cast<char*>(1);
        short len = 9;
        const int result = c.blob ? r->getBlob(text, len) : r->getShortLenString(text, len);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(text == nullptr, c.nullText) << c.name;
        EXPECT_EQ(len, 0) << c.name;
        if (text) {
            EXPECT_STREQ(text, "") << c.name;
        }
        delete[] text;
    }
}

// The total includes 2 bytes for the length, 4 for the int and 2 for the string's prefix. 2000
// characters make 2008 bytes and fit 2048; 2047 make 2055 and need 4096; 5000 make 5008 and need
// 8192.
TEST(LobbyPacket, TheBufferDoublesUntilTheFieldFits) {
    struct Case {
        int stringBytes;
        int capacity;
    } cases[] = {{2000, 2048}, {2047, 4096}, {5000, 8192}};
    for (const Case& c : cases) {
        DataPacketLobby p;
        std::vector<char> text(c.stringBytes, 'k');
        p.addInt(42);
        ASSERT_EQ(p.addShortLenString(text.data(), static_cast<short>(text.size())), 1);
        EXPECT_EQ(p.GetCapacity(), c.capacity) << c.stringBytes;
        // What was written before the growth is kept.
        EXPECT_EQ(Written(p)[3], 42);
        EXPECT_EQ(p.GetCursor(), 2 + 4 + 2 + c.stringBytes);
    }
}

// Two strings bring the cursor to 2 + 2 * 30002 = 60006. A third would make 90008, more than the
// 65535 a two-byte length can express, so it is refused and the cursor stays put.
TEST(LobbyPacket, AMessageNeverGrowsPastWhatAFrameCanAnnounce) {
    DataPacketLobby p;
    std::vector<char> text(30000, 'z');
    EXPECT_EQ(p.addShortLenString(text.data(), 30000), 1);
    EXPECT_EQ(p.addShortLenString(text.data(), 30000), 1);
    const int cursor = p.GetCursor();
    EXPECT_EQ(p.addShortLenString(text.data(), 30000), 0);
    EXPECT_EQ(p.addBlob(text.data(), 30000), 0);
    EXPECT_EQ(p.GetCursor(), cursor);
}

TEST(LobbyPacket, TheEmptyRequestIsItsEightBytes) {
    std::unique_ptr<DataPacketLobby> p(NewLobbyMessage(19));
    const unsigned char* frame = p->packMessage();
    // The leading 6 counts the bytes behind the length, not the whole frame of 8. The id 19 is the
    // int at the end, 0x13.
    EXPECT_EQ(Bytes(frame, frame + p->getMessageLen()), (Bytes{0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x00, 0x13}));
}

TEST(LobbyPacket, NestedPacketsAndStringFormsCarryTheirLength) {
    std::unique_ptr<DataPacketLobby> inner(NewLobbyMessage(9));
    inner->packMessage();
    DataPacketLobby outer;
    ASSERT_EQ(outer.addPacket(inner.get()), 1);
    // The nested packet is stored whole, its own length included: the prefix 8 covers the two
    // bytes 0, 6 and the six behind them.
    EXPECT_EQ(Written(outer), (Bytes{0, 8, 0, 6, 1, 2, 0, 0, 0, 9}));
    outer.packMessage();
    auto r = Received(Written(outer));
    DataPacket* got = nullptr;
    ASSERT_EQ(r->getPacket(got), 1);
    std::unique_ptr<DataPacket> owned(got);
    EXPECT_EQ(got->getMessageLen(), 8);
    EXPECT_EQ(got->getMessageBody()[7], 9);

    char out[16];
    // Goes in as the room available and comes back as the bytes used: a two-byte prefix plus the
    // 8-byte packet. A room of 9 is therefore one too few.
    int len = sizeof out;
    ASSERT_EQ(inner->Packet2String(out, len), 1);
    EXPECT_EQ(len, 10);
    int small = 9;
    EXPECT_EQ(inner->Packet2String(out, small), 0);
    DataPacketLobby back;
    EXPECT_EQ(back.String2Packet(out, 9), -1);
    EXPECT_EQ(back.String2Packet(out, 10), 10);
    EXPECT_EQ(back.getMessageLen(), 8);
}

// Feeds a stream to the assembler in pieces of the given sizes; returns the messages it completed.
std::vector<Bytes> Assemble(const Bytes& stream, const std::vector<int>& pieces, int* refused) {
    LobbyFrameAssembler a;
    std::vector<Bytes> frames;
    size_t at = 0, piece = 0;
    *refused = 0;
    while (at < stream.size()) {
        int want = 0;
        unsigned char* space = a.Space(want);
        // Never copies more than the assembler asked for, so bytes of the next frame cannot run
        // into the current one. With no piece sizes each request is met in full; otherwise the
        // sizes repeat in a cycle.
        int n = pieces.empty() ? want : std::min(want, pieces[piece++ % pieces.size()]);
        n = std::min<int>(n, static_cast<int>(stream.size() - at));
        std::memcpy(space, stream.data() + at, n);
        at += n;
        const int took = a.Took(n);
        // Gives up at the first refusal but still returns the frames completed before it.
        if (took < 0) return ++*refused, frames;
        if (took == 1) {
            std::unique_ptr<DataPacketLobby> p(a.TakePacket());
            frames.emplace_back(p->getMessageBody(), p->getMessageBody() + p->getMessageLen());
        }
    }
    return frames;
}

TEST(LobbyFrame, FramesSplitOverReadsAreCompletedBeforeTheyAreHandedOn) {
    // Three frames with lengths 6, 10 and 0; the last shows that an empty message is handed on
    // too.
    const Bytes stream = {0, 6, 1, 2, 0, 0, 0, 6, 0, 10, 1, 2, 0, 0, 0, 14, 0, 0, 0, 3, 0, 0};
    const Bytes first = {1, 2, 0, 0, 0, 6}, second = {1, 2, 0, 0, 0, 14, 0, 0, 0, 3}, empty = {};
    for (const std::vector<int>& pieces : {std::vector<int>{}, {1}, {3}, {1, 7}}) {
        int refused = 0;
        EXPECT_EQ(Assemble(stream, pieces, &refused), (std::vector<Bytes>{first, second, empty}));
        EXPECT_EQ(refused, 0);
    }
}

TEST(LobbyFrame, AFrameLongerThanTheBufferIsRefused) {
    for (int length : {2049, 2050, 0xFFFF}) {
        Bytes stream = {static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
        // Filler for the body. If 2049 is accepted, the 51 bytes left over announce 0x0707 = 1799
        // more and never complete, so the count stays at one frame.
        stream.resize(2 + 2100, 7);
        int refused = 0;
        const auto frames = Assemble(stream, {}, &refused);
        EXPECT_EQ(refused, length > LobbyFrameAssembler::kBufferBytes ? 1 : 0) << length;
        EXPECT_EQ(frames.size(), length > LobbyFrameAssembler::kBufferBytes ? 0u : 1u) << length;
    }
}

TEST(LobbyFrame, AMessageTooShortForAnIdReadsAsIdZero) {
    // Behind the first two bytes only two remain, fewer than the four of an id, so the type is 0
    // and not 7.
    auto r = Received({1, 2, 0, 7});
    unsigned char a = 0, b = 0;
    r->getByte(a);
    r->getByte(b);
    EXPECT_EQ(r->GetMessageType(), 0);
}

// The block starts with the number of filled slots. Each entry is the slot number, one further
// byte, a two-byte length and the text without terminator. Slots come out in ascending order
// whatever the order of the calls, and with none filled there is no block.
TEST(LobbyParameters, TheBlockHoldsFilledSlotsInOrder) {
    CLobbyParameterAndQuery q;
    int len = -1;
    EXPECT_EQ(q.PackParameter(len), nullptr);
    EXPECT_EQ(len, 0);
    char n12[] = "12", town[] = "Oslo", one[] = "1", three[] = "3";
    q.SetParameterValue(6, one);
    q.SetParameterValue(5, town);
    q.SetParameterValue(0, n12);
    q.SetParameterValue(0, three);  // replaces
    q.SetParameterValue(7, n12);    // no such slot
    // A null value leaves the slot unfilled, so slot 2 is missing from the block and from its
    // count.
    q.SetParameterValue(2, nullptr);
    std::unique_ptr<unsigned char[]> block(q.PackParameter(len));
    EXPECT_EQ(Bytes(block.get(), block.get() + len),
              (Bytes{3, 0, 0, 0, 1, '3', 5, 2, 0, 4, 'O', 's', 'l', 'o', 6, 0, 0, 1, '1'}));

    CLobbyParameterAndQuery c;
    c.AddQueryCondition(4, COMPARE_EQUAL, n12);
    block.reset(c.PackParameter(len));
    EXPECT_EQ(Bytes(block.get(), block.get() + len), (Bytes{1, 4, 2, 0, 2, '1', '2'}));
}

}  // namespace
