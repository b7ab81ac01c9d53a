// The rooms of the chat screen by room JID, in key order; it owns them.
#pragma once
#include <map>
#include <string>

class QMVarnetChatRoom;

class QMVarnetChatRoomList {
public:
    QMVarnetChatRoomList() {}
    ~QMVarnetChatRoomList() { Clear(); }
    QMVarnetChatRoomList(const QMVarnetChatRoomList&) = delete;
    QMVarnetChatRoomList& operator=(const QMVarnetChatRoomList&) = delete;

    // Inserts or replaces (the replaced room is deleted).
    void Add(const char* jid, QMVarnetChatRoom* room);
    QMVarnetChatRoom* Find(const char* jid) const;
    // The n-th room in key order; null outside.
    QMVarnetChatRoom* Get(int n) const;
    int Count() const { return static_cast<int>(m_rooms.size()); }
    // Deletes the room and returns the first remaining one, or null.
    QMVarnetChatRoom* Remove(const char* jid);
    void Clear();

private:
    std::map<std::string, QMVarnetChatRoom*> m_rooms;
};
