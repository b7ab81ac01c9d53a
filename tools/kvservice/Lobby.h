// The lobby server: rooms where two users of the service meet before an online match. One thread
// polls every connection; a user logs in with the session of the web service, creates a room with its
// settings, finds rooms by conditions or by the owner's name, joins, is matched automatically, and
// the room's owner removes a player or launches the match, which the others learn by push messages.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "Online/Lobby/LobbyFrame.h"
#include "Service.h"

namespace kvservice {

// The lobby's failure codes (the client shows codes from 16386 as refusals of the server).
enum LobbyCode {
    LOBBY_NOT_LOGGED_IN = 16387,
    LOBBY_NO_SUCH_ROOM = 16388,
    LOBBY_ROOM_FULL = 16389,
    LOBBY_NOT_OWNER = 16390,
    LOBBY_NO_SUCH_PLAYER = 16391,
    LOBBY_BAD_REQUEST = 16392,
    LOBBY_IN_A_ROOM = 16393,
    LOBBY_START_FAILED = 16416,
    LOBBY_AUTOMATCH_WAITING = 16433,
};

class Lobby {
public:
    static const int kMaxClients = 1024;
    static const size_t kMaxOutBytes = 256 * 1024;  // a client that reads slower than this is dropped
    static const int kRoomPlayers = 2;
    static const size_t kMaxBlobBytes = 256;  // a room's data or a player's tag
    static const size_t kMaxValueBytes = 64;  // one room value
    static const int kMaxListed = 32;         // rooms of one list reply

    explicit Lobby(Service& service) : m_service(service) {}
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;
    // Listens on host:port (0: a free one); the bound port or -1.
    int Listen(const std::string& host, int port);
    // Serves until Stop (from any thread).
    void Run();
    void Stop();

private:
    struct Client {
        int fd = -1;
        LobbyFrameAssembler in;
        std::string out;
        bool established = false, closing = false;
        long long user = 0;
        std::string name;
        int ggi = 0;
        int room = 0;
        unsigned char status = 0;
        std::string address;  // the peer's numeric address, the host of a match this user owns
        bool autoWaiting = false;
        std::string autoTag;
        short autoKind = 0;
    };
    struct Room {
        int id = 0;
        int ggi = 0;
        int owner = 0;  // client key
        std::string ownerName, data, tag;
        bool hasValue[7] = {};
        std::string values[7];
        std::vector<int> members;  // client keys, the owner first
        bool launched = false;
    };
    using Conditions = std::vector<std::pair<int, std::string>>;

    void Accept();
    void Read(int key);
    void Flush(Client& c);
    void Close(int key);
    void Handle(int key, DataPacketLobby& request);
    // The requests of a logged-in user: each reads its fields and answers with the reply id.
    void LogIn(int key, Client& c, DataPacketLobby& p, int reply);
    void CreateRoom(int key, Client& c, DataPacketLobby& p, const Room* room, int reply);
    void SearchRooms(Client& c, DataPacketLobby& p, int reply);
    void JoinRoom(int key, Client& c, DataPacketLobby& p, const Room* room, int reply);
    void RoomOwner(Client& c, DataPacketLobby& p, int reply);
    void RemovePlayer(int key, Client& c, DataPacketLobby& p, Room* room, int reply);
    void SetRoomValues(int key, Client& c, DataPacketLobby& p, Room* room, int reply);
    void Launch(int key, Client& c, Room* room, int reply);
    // 52 names one owner, 54 a list of them (friends).
    void RoomsOfOwners(int id, Client& c, DataPacketLobby& p, int reply);
    void AutoMatchRequest(int key, Client& c, DataPacketLobby& p, const Room* room, int reply);
    void Send(Client& c, DataPacketLobby& reply);
    void Reply(Client& c, int id, int result);
    void Push(int key, int id, const std::string& text);
    // Reads a room's value block (count, then records); false when it is malformed.
    static bool ReadBlock(DataPacketLobby& p, bool values, Room* room, Conditions* conditions);
    void AddRoomRow(DataPacketLobby& p, const Room& room, bool full);
    bool Matches(const Room& room, const Conditions& conditions) const;
    void LeaveRoom(int key, bool notify);
    void AutoMatch(int key, const std::string& tag, short kind);

    Service& m_service;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_nextKey = 1, m_nextRoom = 1;
    std::map<int, Client> m_clients;
    std::map<int, Room> m_rooms;
};

}  // namespace kvservice
