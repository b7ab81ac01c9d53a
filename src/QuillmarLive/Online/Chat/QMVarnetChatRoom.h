// One chat room of the chat client: its gloox room, its name and JID, and who is in it as the room's
// presence events tell (kept by the chat screen through OnParticipantPresence).
#pragma once
#include <set>
#include <string>
#include <vector>

class QMVarnetChat;
namespace gloox {
class MUCRoom;
}

class QMVarnetChatRoom {
public:
    // roomJid is name@conference domain; the user appears in the room as nick.
    QMVarnetChatRoom(QMVarnetChat* chat, const char* roomJid, const char* name, const char* nick);
    ~QMVarnetChatRoom();
    QMVarnetChatRoom(const QMVarnetChatRoom&) = delete;
    QMVarnetChatRoom& operator=(const QMVarnetChatRoom&) = delete;

    void Join();
    // Leaves the room; while logged out nothing is sent.
    void Leave();
    // Invites user@chat domain; in a room this client created the invitee also becomes a member.
    void Invite(const char* user, const char* reason);
    void Decline(const char* roomJid, const char* invitor, const char* nick);
    void SendChatMessage(const char* text);

    void OnParticipantPresence(const char* nick, int value);
    int GetParticipantCount() const { return static_cast<int>(m_participants.size()); }
    // The nickname of participant n; null outside.
    const char* GetParticipant(int n) const;
    // The index of the nickname's participant, -1 when absent.
    int FindParticipant(const char* nick) const;
    void RemoveParticipant(const char* nick);
    int GetParticipantValue(int n) const;

    const char* GetName() const { return m_name.c_str(); }
    const char* GetJid() const { return m_jid.c_str(); }
    gloox::MUCRoom* GetMUCRoom() const { return m_pRoom; }

    // Called by the chat client: its connection is going away, so the gloox room goes first; when the
    // client itself goes, the room no longer reaches it.
    void Detach(bool chatGone);
    // The bare JIDs the room has shown of its occupants (rooms that show them), for invitations.
    void OnOccupant(const std::string& bareJid, bool present);
    bool HasOccupant(const std::string& bareJid) const { return m_occupants.count(bareJid) != 0; }
    // The room was new: this client configured it and admits its invitees.
    void SetCreated() { m_bCreated = true; }

private:
    struct Participant {
        std::string nick;
        int value;
    };
    QMVarnetChat* m_pChat;
    gloox::MUCRoom* m_pRoom = nullptr;
    std::string m_name, m_jid;
    std::vector<Participant> m_participants;
    std::multiset<std::string> m_occupants;
    bool m_bCreated = false;
};
