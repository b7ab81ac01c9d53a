/*
 * Runs a game lobby over TCP in one poll loop: clients log in, make, search and join rooms, wait
 * for an automatic match, and launch. Run watches a wake pipe, the listening socket and the
 * clients; Read gathers bytes into packets, Handle dispatches them by request id, and answers
 * queue in the client's out buffer until Flush sends them. Clients and rooms sit in two tables
 * that refer to each other by number, and LeaveRoom unties both sides. Listen has to succeed
 * before Run, and a connection has to send request 1 and then log in before its room requests are
 * served.
 */
#include "Lobby.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace kvservice {

namespace {

// A text field that may be empty: the packet refuses an empty string, the reader takes length 0.
void AddText(DataPacketLobby& p, const std::string& text) {
    // The length travels as a signed short, so longer text is cut: 40000 bytes go out as the first
    // 32767.
    const size_t n = std::min<size_t>(text.size(), 0x7FFF);
    p.addShort(static_cast<short>(n));
    if (n) p.addQueryString(text.data(), static_cast<short>(n));
}

// Takes ownership of the buffer the packet hands out, so it is freed on the refusal path too. out
// is untouched when this returns false.
bool GetBlob(DataPacketLobby& p, std::string& out, size_t limit) {
    char* data = nullptr;
    short len = 0;
    if (!p.getBlob(data, len)) return false;
    std::unique_ptr<char[]> owned(data);
    // A negative length turns into a huge size_t in the cast, so this one test refuses it along
    // with lengths over the limit.
    if (static_cast<size_t>(len) > limit) return false;
    out.assign(data, static_cast<size_t>(len));
    return true;
}

// Reads a length-prefixed text that may be empty. The cursor tells failure from emptiness: an
// empty text still moves it past the length field, while an unreadable one leaves it at start.
bool GetText(DataPacketLobby& p, std::string& out, size_t limit) {
    char* text = nullptr;
    short len = 0;
    const int start = p.GetCursor();
    p.getShortLenString(text, len);
    std::unique_ptr<char[]> owned(text);
    if (p.GetCursor() == start || static_cast<size_t>(len) > limit) return false;  // unreadable or too long
    out.assign(text ? text : "", static_cast<size_t>(len));
    return true;
}

// Adds the flag to those already set. The loops in Accept, Read and Flush end on a call that would
// block, so a blocking socket there would stall the whole lobby.
void NonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

// Closes the sockets directly rather than through Close, so no room is left and no message is
// queued while the tables go away.
Lobby::~Lobby() {
    for (auto& kv : m_clients) ::close(kv.second.fd);
    if (m_listen >= 0) ::close(m_listen);
    for (int fd : m_wake)
        if (fd >= 0) ::close(fd);
}

// Returns the port really bound, or -1 on failure. The host must be a numeric IPv4 address, since
// inet_pton resolves no names. Descriptors opened before a failing step stay in the members, and
// the destructor closes them.
int Lobby::Listen(const std::string& host, int port) {
    if (::pipe(m_wake) != 0) return -1;
    NonBlocking(m_wake[0]);
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0) return -1;
    // Lets a restarted service bind its port again while connections of the previous run are still
    // in TIME_WAIT.
    const int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) return -1;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 256) != 0) return -1;
    NonBlocking(m_listen);
    // With port 0 the system picks a free port, so the number is read back from the socket rather
    // than taken from the argument.
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// Touches only the pipe, no client or room, so it can be called while Run waits in poll on another
// thread. Run returns without reading the byte, so a later Run on the same object would return at
// once.
void Lobby::Stop() {
    const char b = 1;
    if (m_wake[1] >= 0 && ::write(m_wake[1], &b, 1) < 0) {
        // The loop wakes within its poll interval anyway.
    }
}

void Lobby::Run() {
    std::vector<pollfd> fds;
    // Runs parallel to fds: keys[i] is the client behind fds[i], and the first two entries are
    // fillers for the pipe and the listening socket. Clients are looked up by key because the
    // system reuses descriptor numbers after a close.
    std::vector<int> keys;
    for (;;) {
        fds.assign({pollfd{m_wake[0], POLLIN, 0}, pollfd{m_listen, POLLIN, 0}});
        keys.assign({0, 0});
        for (auto& kv : m_clients) {
            short events = POLLIN;
            // POLLOUT is asked for only while bytes are waiting; a socket with nothing to send is
            // nearly always writable and would make poll return at once each time.
            if (!kv.second.out.empty()) events |= POLLOUT;
            fds.push_back(pollfd{kv.second.fd, events, 0});
            keys.push_back(kv.first);
        }
        if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) return;
        if (fds[0].revents) return;
        // Clients accepted here are not in fds yet; they are first polled on the next turn.
        if (fds[1].revents & POLLIN) Accept();
        for (size_t i = 2; i < fds.size(); ++i) {
            const int key = keys[i];
            if (!m_clients.count(key)) continue;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(key);
            // Looked up again because Read may have closed and erased the client.
            auto it = m_clients.find(key);
            if (it == m_clients.end()) continue;
            // Flushed whatever the events were, so an answer queued by Read just now leaves in the
            // same turn. A message pushed to a client already passed in this loop waits for its
            // POLLOUT on the next one.
            Flush(it->second);
            // A closing client is kept until its queue is empty, which lets the answer to request
            // 3 reach it before the socket closes.
            if (it->second.fd < 0 || (it->second.closing && it->second.out.empty())) Close(key);
        }
    }
}

void Lobby::Accept() {
    // Empties the whole backlog in one turn and relies on the listening socket being non-blocking
    // to get out.
    for (;;) {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        const int fd = ::accept(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        if (fd < 0) return;
        if (static_cast<int>(m_clients.size()) >= kMaxClients) {
            ::close(fd);
            // Over the limit the connection is taken and closed at once; left in the backlog, it
            // would keep the listening socket readable and the loop spinning.
            continue;
        }
        NonBlocking(fd);
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Keys only count up, so the key of a departed client is not handed to the next one.
        Client& c = m_clients[m_nextKey++];
        c.fd = fd;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
        c.address = text;
    }
}

void Lobby::Read(int key) {
    // At most a few frames a turn, so one busy client does not hold up the others.
    for (int frames = 0; frames < 16;) {
        // Looked up on every round, because Handle may have marked the client as closing, and what
        // it sends after that is not processed.
        auto it = m_clients.find(key);
        if (it == m_clients.end() || it->second.closing) return;
        Client& c = it->second;
        int want = 0;
        unsigned char* space = c.in.Space(want);
        const ssize_t n = want > 0 ? ::recv(c.fd, space, static_cast<size_t>(want), 0) : 0;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // A recv of 0 means the peer has closed. With want at 0 nothing was received and n is 0 as
        // well, so that case must go on to Took instead of counting as a disconnect.
        if (n <= 0 && want > 0) {
            Close(key);
            return;
        }
        const int took = c.in.Took(static_cast<int>(n));
        if (took < 0) {
            Close(key);
            return;
        }
        // Only whole packets count towards the 16. Bytes left in the socket are reported again by
        // the next poll, so stopping early loses nothing.
        if (took == 1) {
            std::unique_ptr<DataPacketLobby> request(c.in.TakePacket());
            Handle(key, *request);
            ++frames;
        }
    }
}

void Lobby::Flush(Client& c) {
    while (!c.out.empty() && c.fd >= 0) {
        // MSG_NOSIGNAL turns a write to a broken connection into an error return; without it
        // SIGPIPE would by default end the whole process.
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n <= 0) {
            // Only marks the client, since the caller still holds a reference to it. Emptying the
            // queue is what lets Run close it straight away.
            c.out.clear();
            c.closing = true;
            return;
        }
        c.out.erase(0, static_cast<size_t>(n));
    }
}

void Lobby::Close(int key) {
    auto it = m_clients.find(key);
    if (it == m_clients.end()) return;
    // Must come before the erase: LeaveRoom needs the client's room and name, and its
    // m_clients[key] would otherwise create a blank client.
    LeaveRoom(key, true);
    ::close(it->second.fd);
    m_clients.erase(it);
}

// Queues the packet and sends nothing itself. It never erases a client, so callers may go on using
// their references and walking member lists after it.
void Lobby::Send(Client& c, DataPacketLobby& reply) {
    reply.packMessage();
    if (c.out.size() + static_cast<size_t>(reply.getMessageLen()) > kMaxOutBytes) {
        c.closing = true;  // it does not read its replies: dropped
        c.out.clear();
        return;
    }
    c.out.append(reinterpret_cast<const char*>(reply.getMessageBody()), static_cast<size_t>(reply.getMessageLen()));
}

// The plain answer: one result code, 0 for success. id is the answer's own number, which is the
// request's plus one.
void Lobby::Reply(Client& c, int id, int result) {
    std::unique_ptr<DataPacketLobby> p(NewLobbyMessage(id));
    p->addInt(result);
    Send(c, *p);
}

// An unasked message to another client, carrying one text. A key that is no longer connected is
// passed over silently.
void Lobby::Push(int key, int id, const std::string& text) {
    auto it = m_clients.find(key);
    if (it == m_clients.end()) return;
    std::unique_ptr<DataPacketLobby> p(NewLobbyMessage(id));
    AddText(*p, text);
    Send(it->second, *p);
}

// Reads a count byte, then per entry a slot (0 to 6), a kind byte, a short length and the text.
// With values set, room must be given and a repeated slot keeps its last text; otherwise
// conditions must be given and gets every entry. On false the target may be partly filled.
bool Lobby::ReadBlock(DataPacketLobby& p, bool values, Room* room, Conditions* conditions) {
    unsigned char count = 0;
    if (!p.getByte(count)) return false;
    for (int i = 0; i < count; ++i) {
        unsigned char slot = 0, kind = 0;
        short len = 0;
        if (!p.getByte(slot) || !p.getByte(kind) || !p.getShort(len) || slot >= 7 || len < 0 ||
            static_cast<size_t>(len) > kMaxValueBytes || p.GetCursor() + len > p.getMessageLen())
            return false;
        const std::string text(reinterpret_cast<const char*>(p.getMessageBody() + p.GetCursor()),
                               static_cast<size_t>(len));
        // The text was copied straight from the message body, so the cursor is moved past it byte
        // by byte; kind merely receives the discarded bytes.
        for (short k = 0; k < len; ++k) p.getByte(kind);
        if (values) {
            room->hasValue[slot] = true;
            room->values[slot] = text;
        } else {
            conditions->emplace_back(slot, text);
        }
    }
    return true;
}

// All conditions must hold, so an empty list matches every room. A slot never set fails even
// against an empty text, and two different texts for one slot match nothing.
bool Lobby::Matches(const Room& room, const Conditions& conditions) const {
    for (const auto& c : conditions)
        if (!room.hasValue[c.first] || room.values[c.first] != c.second) return false;
    return true;
}

// The long row is for SearchRooms, the short one for RoomsOfOwners. The fields and their order are
// the wire format, so a change here changes what clients parse.
void Lobby::AddRoomRow(DataPacketLobby& p, const Room& room, bool full) {
    p.addInt(room.id);
    AddText(p, room.ownerName);
    AddText(p, room.hasValue[5] ? room.values[5] : std::string());
    p.addByte(kRoomPlayers);
    p.addByte(room.launched ? 2 : 0);
    if (full) {
        p.addByte(0);
        p.addByte(0);
        p.addInt(static_cast<int>(room.members.size()));
        p.addInt(0);
    }
}

// Takes the client out of its room, if it has one, and clears its waiting state. Room number 0
// stands for none, so no room may carry that id. An owner's leaving erases the room, so Room
// pointers and references taken earlier must not be used afterwards.
void Lobby::LeaveRoom(int key, bool notify) {
    Client& c = m_clients[key];
    c.autoWaiting = false;
    auto it = m_rooms.find(c.room);
    c.room = 0;
    c.status = 0;
    if (it == m_rooms.end()) return;
    Room& room = it->second;
    room.members.erase(std::remove(room.members.begin(), room.members.end(), key), room.members.end());
    if (room.owner == key) {
        // The owner's leaving closes the room: the others are back in the lobby.
        for (int other : room.members) {
            m_clients[other].room = 0;
            m_clients[other].status = 0;
            if (notify) Push(other, 21, c.name);
        }
        m_rooms.erase(it);
        return;
    }
    // When a guest leaves, the room stays open and only the owner is told.
    if (notify) Push(room.owner, 18, c.name);
}

// Pairs the caller with a waiting client that has the same ggi, tag and kind but another user, so
// two connections of one account never meet. If there is none, the caller opens a room and waits
// as its owner. The waiting flag implies a room, because LeaveRoom clears both together.
void Lobby::AutoMatch(int key, const std::string& tag, short kind) {
    Client& c = m_clients[key];
    for (auto& kv : m_clients) {
        Client& w = kv.second;
        if (kv.first == key || !w.autoWaiting || w.ggi != c.ggi || w.autoTag != tag || w.autoKind != kind ||
            w.user == c.user)
            continue;
        w.autoWaiting = false;
        Room& room = m_rooms[w.room];
        room.members.push_back(key);
        c.room = w.room;
        c.status = 3;  // ready: the waiting owner launches at once
        Reply(c, 57, 0);
        Push(kv.first, 76, c.name);
        return;
    }
    // The first of a pair gets the waiting code now and learns of its partner later through
    // message 76; the second gets 0 at once.
    const int id = m_nextRoom++;
    Room& room = m_rooms[id];
    room.id = id;
    room.ggi = c.ggi;
    room.owner = key;
    room.ownerName = c.name;
    room.data = tag;
    room.members.push_back(key);
    c.room = id;
    c.autoWaiting = true;
    c.autoTag = tag;
    c.autoKind = kind;
    Reply(c, 57, LOBBY_AUTOMATCH_WAITING);
}

void Lobby::Handle(int key, DataPacketLobby& p) {
    Client& c = m_clients[key];
    unsigned char a = 0, b = 0;
    int id = 0;
    if (!p.getByte(a) || !p.getByte(b) || a != 1 || b != 2 || !p.getInt(id)) return;  // not a request
    // Answers are numbered one above their request: 11 is answered with 12, 56 with 57.
    const int reply = id + 1;
    if (id == 1) {
        c.established = true;
        std::unique_ptr<DataPacketLobby> r(NewLobbyMessage(2));
        Send(c, *r);
        return;
    }
    if (id == 9) return;
    if (id == 3) {
        // Queued before the client is marked as closing, so Run still delivers it. The later Close
        // calls LeaveRoom again, which then finds no room and does nothing.
        Reply(c, 4, 0);
        LeaveRoom(key, true);
        c.closing = true;
        return;
    }
    if (!c.established) {
        c.closing = true;
        return;
    }
    if (id == 5) return LogIn(key, c, p, reply);
    static const int kRequests[] = {11, 13, 15, 19, 22, 24, 33, 36, 39, 42, 45, 52, 54, 56, 74};
    // Ids outside the list are dropped without an answer, logged in or not; the login test below
    // applies only to known requests.
    if (std::find(std::begin(kRequests), std::end(kRequests), id) == std::end(kRequests)) return;
    if (!c.user) return Reply(c, reply, LOBBY_NOT_LOGGED_IN);
    // The count comes first because operator[] would create an empty room for a client that is in
    // none.
    Room* room = m_rooms.count(c.room) ? &m_rooms[c.room] : nullptr;
    switch (id) {
        case 11: return CreateRoom(key, c, p, room, reply);
        case 13: return SearchRooms(c, p, reply);
        case 15: return JoinRoom(key, c, p, room, reply);
        case 19:
            if (!room) return Reply(c, reply, LOBBY_NO_SUCH_ROOM);
            LeaveRoom(key, true);
            return Reply(c, reply, 0);
        case 22: return RoomOwner(c, p, reply);
        case 24: return RemovePlayer(key, c, p, room, reply);
        case 33: return SetRoomValues(key, c, p, room, reply);
        case 36: {
            // The data is read to validate the request but not kept; the answer only says whether
            // the client is in a room.
            std::string data;
            if (!GetBlob(p, data, kMaxBlobBytes)) return Reply(c, reply, LOBBY_BAD_REQUEST);
            return Reply(c, reply, room ? 0 : LOBBY_NO_SUCH_ROOM);
        }
        case 39: {
            unsigned char status = 0;
            if (!p.getByte(status)) return Reply(c, reply, LOBBY_BAD_REQUEST);
            if (!room) return Reply(c, reply, LOBBY_NO_SUCH_ROOM);
            // Launch requires status 3 from every member but the owner.
            c.status = status;
            return Reply(c, reply, 0);
        }
        case 42: return Launch(key, c, room, reply);
        case 45:
            // A lost connection leaves its room at once: there is nothing to rejoin.
            return Reply(c, reply, room ? 0 : LOBBY_START_FAILED);
        case 52:
        case 54: return RoomsOfOwners(id, c, p, reply);
        case 56: return AutoMatchRequest(key, c, p, room, reply);
        case 74:
            // Cancels the wait by closing the room that AutoMatch opened for it.
            if (room && c.autoWaiting) LeaveRoom(key, false);
            c.autoWaiting = false;
            return Reply(c, reply, 0);
        default: return;
    }
}

void Lobby::LogIn(int key, Client& c, DataPacketLobby& p, int reply) {
    int ggi = 0;
    std::string uid;
    unsigned char flag = 0;
    long long user = 0;
    std::string name;
    if (!p.getInt(ggi) || !GetText(p, uid, 256) || !p.getByte(flag)) return Reply(c, reply, LOBBY_BAD_REQUEST);
    // Checked before anything changes, so a failed login leaves the present user and room as they
    // were.
    if (!m_service.SessionUser(uid, user, name)) return Reply(c, reply, LOBBY_NOT_LOGGED_IN);
    // Done before the name is replaced, so the old room hears the name it knew.
    LeaveRoom(key, true);
    c.user = user;
    c.name = name;
    c.ggi = ggi;
    return Reply(c, reply, 0);
}

void Lobby::CreateRoom(int key, Client& c, DataPacketLobby& p, const Room* room, int reply) {
    std::string owner, data, tag;
    unsigned char x = 0;
    short s = 0;
    // Filled away from m_rooms and stored only once the whole request is valid, so a bad request
    // leaves no half-made room. The value block is optional: it is read only if bytes remain.
    Room made;
    if (!GetText(p, owner, 64) || !p.getByte(x) || !p.getByte(x) || !p.getShort(s) ||
        !GetBlob(p, data, kMaxBlobBytes) || !GetBlob(p, tag, kMaxBlobBytes) ||
        (p.GetCursor() < p.getMessageLen() && !ReadBlock(p, true, &made, nullptr)))
        return Reply(c, reply, LOBBY_BAD_REQUEST);
    if (room) return Reply(c, reply, LOBBY_IN_A_ROOM);
    made.id = m_nextRoom++;
    made.ggi = c.ggi;
    made.owner = key;
    made.ownerName = c.name;  // the session's name, whatever the request claims
    made.data = data;
    made.tag = tag;
    made.members.push_back(key);
    c.room = made.id;
    c.status = 0;
    m_rooms[made.id] = made;
    std::unique_ptr<DataPacketLobby> r(NewLobbyMessage(reply));
    r->addInt(0);
    r->addInt(made.id);
    return Send(c, *r);
}

// Answers one page of the open rooms that meet the conditions. Rooms of owners waiting for an
// automatic match are left out. Looking the owner up with operator[] is sound because a room is
// erased when its owner leaves or disconnects.
void Lobby::SearchRooms(Client& c, DataPacketLobby& p, int reply) {
    int user = 0, first = 0;
    unsigned char count = 0, last = 0;
    Conditions conditions;
    if (!p.getInt(user) || !p.getByte(count) || !p.getInt(first) || !ReadBlock(p, false, nullptr, &conditions) ||
        !p.getByte(last) || first < 0)
        return Reply(c, reply, LOBBY_BAD_REQUEST);
    std::vector<const Room*> found;
    for (const auto& kv : m_rooms)
        if (kv.second.ggi == c.ggi && !kv.second.launched && !m_clients[kv.second.owner].autoWaiting &&
            Matches(kv.second, conditions))
            found.push_back(&kv.second);
    // A start beyond the end gives an empty page. With 25 rooms found, first 20 and count 10, from
    // is 20 and n is at most 5.
    const int from = std::min<int>(first, static_cast<int>(found.size()));
    const int n = std::min<int>({count, kMaxListed, static_cast<int>(found.size()) - from});
    std::unique_ptr<DataPacketLobby> r(NewLobbyMessage(reply));
    r->addInt(0);
    r->addInt(n);
    for (int i = 0; i < n; ++i) AddRoomRow(*r, *found[static_cast<size_t>(from + i)], true);
    return Send(c, *r);
}

void Lobby::JoinRoom(int key, Client& c, DataPacketLobby& p, const Room* room, int reply) {
    int roomId = 0;
    unsigned char x = 0;
    std::string tag;
    if (!p.getInt(roomId) || !p.getByte(x) || !GetBlob(p, tag, kMaxBlobBytes))
        return Reply(c, reply, LOBBY_BAD_REQUEST);
    if (room) return Reply(c, reply, LOBBY_IN_A_ROOM);
    auto it = m_rooms.find(roomId);
    // A launched room or one of another ggi gets the same answer as a room that does not exist.
    if (it == m_rooms.end() || it->second.launched || it->second.ggi != c.ggi)
        return Reply(c, reply, LOBBY_NO_SUCH_ROOM);
    if (static_cast<int>(it->second.members.size()) >= kRoomPlayers) return Reply(c, reply, LOBBY_ROOM_FULL);
    it->second.members.push_back(key);
    c.room = roomId;
    c.status = 0;
    Reply(c, reply, 0);
    return Push(it->second.owner, 17, c.name);
}

void Lobby::RoomOwner(Client& c, DataPacketLobby& p, int reply) {
    int roomId = 0;
    if (!p.getInt(roomId)) return Reply(c, reply, LOBBY_BAD_REQUEST);
    auto it = m_rooms.find(roomId);
    if (it == m_rooms.end()) return Reply(c, reply, LOBBY_NO_SUCH_ROOM);
    std::unique_ptr<DataPacketLobby> r(NewLobbyMessage(reply));
    r->addInt(0);
    AddText(*r, it->second.ownerName);
    // The size fits a short because the data came in through GetBlob, whose length is a short
    // itself.
    r->addBlob(const_cast<char*>(it->second.data.data()), static_cast<short>(it->second.data.size()));
    return Send(c, *r);
}

void Lobby::RemovePlayer(int key, Client& c, DataPacketLobby& p, Room* room, int reply) {
    std::string name;
    if (!GetText(p, name, 64)) return Reply(c, reply, LOBBY_BAD_REQUEST);
    if (!room || room->owner != key) return Reply(c, reply, LOBBY_NOT_OWNER);
    for (int member : room->members)
        if (member != key && m_clients[member].name == name) {
            // LeaveRoom changes the member list this loop is walking, so the function must return
            // right after. It runs without notice so that the owner is not told of a departure it
            // asked for; the removed player gets message 21, as when a room closes.
            LeaveRoom(member, false);
            Push(member, 21, c.name);
            return Reply(c, reply, 0);
        }
    return Reply(c, reply, LOBBY_NO_SUCH_PLAYER);
}

void Lobby::SetRoomValues(int key, Client& c, DataPacketLobby& p, Room* room, int reply) {
    std::string data;
    if (!GetBlob(p, data, kMaxBlobBytes)) return Reply(c, reply, LOBBY_BAD_REQUEST);
    if (!room || room->owner != key) return Reply(c, reply, LOBBY_NOT_OWNER);
    // The block is read into a scratch room first, so a malformed one changes nothing. Only the
    // slots it names are then copied, and the others keep their values.
    Room values;
    if (p.GetCursor() < p.getMessageLen() && !ReadBlock(p, true, &values, nullptr))
        return Reply(c, reply, LOBBY_BAD_REQUEST);
    for (int i = 0; i < 7; ++i)
        if (values.hasValue[i]) room->hasValue[i] = true, room->values[i] = values.values[i];
    return Reply(c, reply, 0);
}

void Lobby::Launch(int key, Client& c, Room* room, int reply) {
    if (!room || room->owner != key) return Reply(c, reply, LOBBY_NOT_OWNER);
    // The room must be exactly full and not launched before, so a second launch request fails. The
    // owner's own status is not looked at.
    bool ready = static_cast<int>(room->members.size()) == kRoomPlayers && !room->launched;
    for (int member : room->members)
        if (member != key && m_clients[member].status != 3) ready = false;
    if (!ready) return Reply(c, reply, LOBBY_START_FAILED);
    // The room stays in the table until its owner leaves, but searches and joins now pass it by.
    room->launched = true;
    // The owner hosts the match: the others are told the address the lobby sees it at.
    std::unique_ptr<DataPacketLobby> r(NewLobbyMessage(reply));
    r->addInt(0);
    AddText(*r, c.address);
    Send(c, *r);
    for (int member : room->members)
        if (member != key) Push(member, 44, c.address);
}

void Lobby::AutoMatchRequest(int key, Client& c, DataPacketLobby& p, const Room* room, int reply) {
    std::string tag, player;
    short kind = 0, x = 0;
    if (!GetBlob(p, tag, kMaxBlobBytes) || !p.getShort(kind) || !p.getShort(x) || !GetBlob(p, player, kMaxBlobBytes))
        return Reply(c, reply, LOBBY_BAD_REQUEST);
    if (room) return Reply(c, reply, LOBBY_IN_A_ROOM);
    return AutoMatch(key, tag, kind);
}

// Finds open rooms by owner name: request 52 brings one name as a blob, 54 a counted list of
// texts. The answer holds at most kMaxListed short rows.
void Lobby::RoomsOfOwners(int id, Client& c, DataPacketLobby& p, int reply) {
    int x = 0;
    unsigned char count = 0, kind = 0;
    std::vector<std::string> names;
    if (!p.getInt(x) || !p.getByte(count) || !p.getInt(x)) return Reply(c, reply, LOBBY_BAD_REQUEST);
    std::string name;
    if (id == 52) {
        if (!GetBlob(p, name, 64)) return Reply(c, reply, LOBBY_BAD_REQUEST);
        names.push_back(name);
    } else {
        if (!p.getByte(kind) || !p.getByte(count)) return Reply(c, reply, LOBBY_BAD_REQUEST);
        // Names past the thirtieth are left unread rather than refused: a count of 40 searches for
        // the first 30.
        for (int i = 0; i < count && i < 30; ++i) {
            if (!GetText(p, name, 64)) return Reply(c, reply, LOBBY_BAD_REQUEST);
            names.push_back(name);
        }
    }
    std::vector<const Room*> found;
    for (const auto& kv : m_rooms)
        if (kv.second.ggi == c.ggi && !kv.second.launched &&
            std::find(names.begin(), names.end(), kv.second.ownerName) != names.end() &&
            !m_clients[kv.second.owner].autoWaiting && found.size() < static_cast<size_t>(kMaxListed))
            found.push_back(&kv.second);
    std::unique_ptr<DataPacketLobby> r(NewLobbyMessage(reply));
    r->addInt(0);
    r->addInt(static_cast<int>(found.size()));
    for (const Room* f : found) {
        AddRoomRow(*r, *f, false);
    }
    return Send(c, *r);
}

}  // namespace kvservice
