// The chat screen's traffic: sending a line, inviting a friend, the service's replies and the chat
// layer's events.
#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

// ---- sending, inviting ----

void QMLiveStateChat::SendInput() {
    if (!m_szInput[0] || !m_pCurrentRoom) return;
    // "\COLOUR\LINE", at most 255 bytes, never cut inside a character.
    std::string text = "\\" + std::to_string(m_nColour) + "\\" + m_szInput;
    // The prefix takes 3 bytes, so a full input of 255 makes 258. The byte at 255 is the first one
    // dropped; while it is a UTF-8 continuation byte the cut moves back to the start of that
    // character. A character on bytes 254 to 256 is dropped whole, leaving 254.
    if (text.size() > INPUT_BYTES - 1) {
        size_t end = INPUT_BYTES - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.resize(end);
    }
    // No bubble is added here; participants' lines enter the room through OnChatRoomMessage.
    m_pCurrentRoom->SendChatMessage(text.c_str());
    m_szInput[0] = 0;
}

// Takes over the name buffer that the friend list reply allocated for the friends screen. The name
// is copied before the buffer is freed, and the pointer is cleared so that one pick invites once.
void QMLiveStateChat::InvitePicked() {
    if (!m_pPickedName) return;
    const std::string name = m_pPickedName;
    delete[] m_pPickedName;
    m_pPickedName = nullptr;
    // An empty name means nobody was picked. Participants are kept in lower case, so the name is
    // lowered before the search; somebody already in the room is not invited again.
    if (name.empty() || !m_pCurrentRoom || m_pCurrentRoom->FindParticipant(Lower(name.c_str()).c_str()) >= 0) return;
    const int i = QMLiveStateFriends::FindFriend(name.c_str());
    if (i >= 0) QMLiveStateFriends::InviteFriend(i, m_pCurrentRoom);
}

// Collects what another screen left behind: a line typed on the edit screen, a friend picked on
// the friends screen. The editing flag is cleared first, so a later switch does not send again.
void QMLiveStateChat::SwitchState() {
    if (m_bEditing) {
        m_bEditing = 0;
        SendInput();
    }
    InvitePicked();
}

void QMLiveStateChat::OnMenuItemClicked(int id) {
    switch (id) {
        case ITEM_SEND: SendInput(); return;
        case ITEM_COLOUR:
            // The panel works on a copy, so m_nColour and the lines sent with it change only on
            // OK.
            m_nPickColour = m_nColour;
            m_nSubState = SUB_COLOUR;
            return;
        case ITEM_COLOUR_OK:
            m_nColour = m_nPickColour;
            m_nSubState = SUB_CHAT;
            return;
        case ITEM_INVITE:
            if (m_pCurrentRoom && m_pCurrentRoom->GetParticipantCount() >= MAX_INVITE_PARTICIPANTS) {
                ShowBox(TEXT_ERROR, GetString(TEXT_FULL), SUB_MESSAGE);
                return;
            }
            // The list is asked for afresh, and the picker opens only when it arrives: this flag
            // tells that reply from one that merely marks known senders.
            m_bInviteAfterFriends = 1;
            if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
            return;
        case ITEM_CLOSE: ShowBox(TEXT_CONFIRM, GetString(TEXT_CLOSE), SUB_CLOSE); return;
        case ITEM_LEAVE: ShowBox(TEXT_CONFIRM, GetString(TEXT_LEAVE), SUB_LEAVE); return;
        case ITEM_YES:
            // All the questions share one yes item; the sub-state tells which of them was
            // answered.
            switch (m_nSubState) {
                case SUB_CLOSE:
                    if (m_pHost) m_pHost->PopQMLiveState(true);
                    return;
                case SUB_LEAVE: {
                    if (!m_pCurrentRoom) return;
                    CancelRequest();
                    // Copied, because the jid is still needed for the map and the room list after
                    // the room has been left.
                    const std::string jid = m_pCurrentRoom->GetJid();
                    m_pCurrentRoom->Leave();
                    auto it = m_Info.find(jid);
                    if (it != m_Info.end()) {
                        // A picture may be on its way for this room; its target is forgotten
                        // before the info is deleted, so no reply writes to freed memory.
                        if (m_pAvatarInfo == it->second) m_pAvatarInfo = nullptr, m_bAvatarRequest = 0;
                        delete it->second;
                        m_Info.erase(it);
                    }
                    // This pointed at the info just deleted. Remove hands back the room to show
                    // next, or null when none is left, and then the whole screen closes.
                    m_pCurrentInfo = nullptr;
                    m_pCurrentRoom = m_Rooms.Remove(jid.c_str());
                    if (!m_pCurrentRoom) {
                        if (m_pHost) m_pHost->PopQMLiveState(true);
                        return;
                    }
                    SelectRoom(m_pCurrentRoom, true);
                    return;
                }
                case SUB_ADD_FRIEND:
                    if (!m_szAddName[0]) return;
                    m_nSubState = SUB_CHAT;
                    if (m_qm_userFriend) m_qm_userFriend->sendAddUserFriend(m_szAddName, GetString(TEXT_FRIEND_TEXT));
                    return;
                default: return;
            }
        case ITEM_NO: m_nSubState = SUB_CHAT; return;
        default: QMLiveState::OnMenuItemClicked(id); return;
    }
}

// ---- replies ----

void QMLiveStateChat::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_FRIEND_LIST:
            m_bFriendsLoaded = 1;
            MarkKnown();
            if (m_bInviteAfterFriends) {
                m_bInviteAfterFriends = 0;
                delete[] m_pPickedName;
                // Zeroed, so the name reads as empty until the friends screen writes one. The
                // buffer stays owned here and is freed by InvitePicked; a leftover one is freed
                // just above.
                m_pPickedName = new char[NAME_BYTES]();
                if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateFriends(m_pHost, m_pPickedName));
            }
            return;
        case REQUEST_PHOTO: {
            ChatRoomInfo* info = m_pAvatarInfo;
            bool current = false;
            // The room may have been left since the request, so the pointer is only compared with
            // the infos still in the map and not followed until it is found.
            for (const auto& entry : m_Info) current = current || entry.second == info;
            if (!current) {
                m_bAvatarRequest = 0;
                m_pAvatarInfo = nullptr;
                return;
            }
            const char* avatar = m_qm_user ? m_qm_user->getOtherUserAvatar() : "";
            CGLImage* picture = LoadPicFromLocal(avatar);
            // A picture found locally ends the request, and so does a user without an avatar, who
            // gets an empty image. Otherwise the file is downloaded, and the request flag and
            // target stay set for the REQUEST_AVATAR reply.
            if (picture || !avatar || !*avatar) {
                info->partnerAvatar = picture ? picture : new CGLImage();
                m_bAvatarRequest = 0;
                m_pAvatarInfo = nullptr;
                return;
            }
            if (m_qm_user) m_qm_user->sendDownloadAvatar(avatar);
            return;
        }
        case REQUEST_AVATAR: {
            ChatRoomInfo* info = m_pAvatarInfo;
            bool current = false;
            for (const auto& entry : m_Info) current = current || entry.second == info;
            m_bAvatarRequest = 0;
            m_pAvatarInfo = nullptr;
            if (!current) return;
            const char* avatar = m_qm_user ? m_qm_user->getOtherUserAvatar() : "";
            // The first byte of the reply is not part of the Base64 data, so at least two bytes
            // are needed; a shorter reply leaves an empty image.
            info->partnerAvatar = length > 1 && text ? PictureFromBase64(text + 1, length - 1, avatar) : new CGLImage();
            return;
        }
        case REQUEST_ADD_FRIEND: m_nSubState = SUB_CHAT; return;
        case REQUEST_SEND: return;
        default: QMLiveState::OnRequestSuccess(id, text, length);
    }
}

void QMLiveStateChat::OnRequestFailure(int id, int code) {
    if (code == QMVarnetWebComponent::CODE_REPLACED) {
        // Another request of the same component went first: these are asked again.
        if (id == REQUEST_FRIEND_LIST) {
            // Falls back to 0 only if the list has never arrived, which lets it be requested
            // again; a list already loaded stays marked as requested.
            m_bFriendsRequested = m_bFriendsLoaded;
            m_bInviteAfterFriends = 0;
        }
        if (id == REQUEST_PHOTO || id == REQUEST_AVATAR) {
            m_bAvatarRequest = 0;
            m_pAvatarInfo = nullptr;
        }
        return;
    }
    switch (id) {
        case 0:
        case REQUEST_ADD_FRIEND:
        case REQUEST_FRIEND_LIST:
            if (id == REQUEST_FRIEND_LIST) m_bFriendsRequested = m_bFriendsLoaded;
            m_bInviteAfterFriends = 0;
            ShowBox(TEXT_ERROR, GetErrorString(code), SUB_MESSAGE);
            if (id == 0) QMLiveState::OnRequestFailure(id, code);
            return;
        case REQUEST_PHOTO:
        case REQUEST_AVATAR: {
            // A missing picture raises no box: the partner gets an empty image instead. Searching
            // the map also means a target whose room is gone is never dereferenced.
            for (const auto& entry : m_Info)
                if (entry.second == m_pAvatarInfo && !entry.second->partnerAvatar)
                    entry.second->partnerAvatar = new CGLImage();
            m_bAvatarRequest = 0;
            m_pAvatarInfo = nullptr;
            return;
        }
        case REQUEST_SEND: return;
        default: QMLiveState::OnRequestFailure(id, code);
    }
}

// ---- the chat layer's events ----

void QMLiveStateChat::OnChatRoomMessage(const char* room, const char* from, const char* text) {
    auto it = m_Info.find(room ? room : "");
    // Lines of the room itself (no sender) are not shown.
    if (it == m_Info.end() || !from || !*from) return;
    ChatRoomInfo* info = it->second;
    int colour = 0;
    std::string line;
    ParseLine(text, colour, line);
    QMVarnetChatRoom* chatRoom = m_Rooms.Find(room);
    // A sender who is not among the participants shows there are more than two people involved, so
    // the room changes to names beside the lines.
    if (info->twoPerson && chatRoom && chatRoom->FindParticipant(from) < 0) info->twoPerson = 0;
    // The last argument keeps this a participant's line whatever the nickname, so it is painted as
    // a bubble and not as a system line.
    AddLine(info, from, line, colour, false);
    // Read after AddLine, so that the view jumps to the new end. Lines for other rooms leave the
    // scroll position alone.
    if (info == m_pCurrentInfo) m_nOffset = m_nScrollRange;
}

void QMLiveStateChat::OnChatRoomPresence(const char* room, const char* who, int presence) {
    QMVarnetChatRoom* chatRoom = m_Rooms.Find(room ? room : "");
    auto it = m_Info.find(room ? room : "");
    if (!chatRoom || it == m_Info.end() || !who) return;
    ChatRoomInfo* info = it->second;
    // The participant list is updated first, as the two-person check and the count below read it.
    // Presence 1 is then treated as a join and 5 as a leave; other values add no line.
    chatRoom->OnParticipantPresence(who, presence);
    if (presence == 1) {
        // The user's own arrival adds no line, but it still makes the room ready.
        if (strcasecmp(who, UserName())) AddSystemLine(info, TEXT_JOINED, who, 0);
        RecomputeTwoPerson(chatRoom, info);
        RoomReady(room);
        if (m_bFriendsLoaded && chatRoom->GetParticipantCount() <= 2) MarkKnown();
    } else if (presence == 5) {
        AddSystemLine(info, TEXT_LEFT, who, 0);
        // A leave does not recount: the room drops the two-person view even if two people remain.
        // The avatar pointer is cleared along with the image because Paint reads it.
        info->twoPerson = 0;
        delete info->partnerAvatar;
        info->partnerAvatar = nullptr;
    }
    if (info == m_pCurrentInfo) m_nOffset = m_nScrollRange;
}

void QMLiveStateChat::OnChatRoomConfigResult(const char* room, bool ok) {
    // RoomReady also runs on every join, so it can be called more than once for the same room. A
    // failed configuration takes the time-out path instead.
    if (ok)
        RoomReady(room);
    else
        OnRequestTimeout(0);
}

void QMLiveStateChat::OnChatDisconnect(int code) {
    // Every open room gets the notice, not just the current one, and before the base class handles
    // the disconnect.
    for (auto& entry : m_Info) AddSystemLine(entry.second, TEXT_LOST, nullptr, code);
    QMLiveState::OnChatDisconnect(code);
}
