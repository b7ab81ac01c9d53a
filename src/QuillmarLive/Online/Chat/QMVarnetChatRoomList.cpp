/*
 * Keeps rooms in a map sorted by JID and deletes a room when it is replaced, removed or cleared.
 */
#include "QuillmarLive/Online/Chat/QMVarnetChatRoomList.h"
#include <iterator>
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"

void QMVarnetChatRoomList::Add(const char* jid, QMVarnetChatRoom* room) {
    if (!jid) return;
    auto at = m_rooms.find(jid);
    if (at == m_rooms.end()) {
        m_rooms.emplace(jid, room);
        return;
    }
    // Adding the same room again must not delete it, or the map would keep a dangling pointer.
    if (at->second != room) delete at->second;
    at->second = room;
}

QMVarnetChatRoom* QMVarnetChatRoomList::Find(const char* jid) const {
    if (!jid) return nullptr;
    auto at = m_rooms.find(jid);
    return at == m_rooms.end() ? nullptr : at->second;
}

QMVarnetChatRoom* QMVarnetChatRoomList::Get(int n) const {
    if (n < 0 || n >= Count()) return nullptr;
    return std::next(m_rooms.begin(), n)->second;
}

// The lookup comes before the delete, so jid may be the room's own GetJid() string. An unknown JID
// deletes nothing, yet the first room is still returned.
QMVarnetChatRoom* QMVarnetChatRoomList::Remove(const char* jid) {
    auto at = jid ? m_rooms.find(jid) : m_rooms.end();
    if (at != m_rooms.end()) {
        delete at->second;
        m_rooms.erase(at);
    }
    return m_rooms.empty() ? nullptr : m_rooms.begin()->second;
}

void QMVarnetChatRoomList::Clear() {
    for (auto& entry : m_rooms) delete entry.second;
    m_rooms.clear();
}
