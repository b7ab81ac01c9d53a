/*
 * Sends the friend-list requests and turns the replies to 61 and 73 into m_friends and m_nCount.
 * Each request goes through Send with its number given twice, once as the id of the reply and once
 * as the first value of the line. A list reply is split at '|' into entries, and each entry at '^'
 * into fields.
 */
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include <cstdarg>
#include <cstdio>
#include "QuillmarLive/Online/Common/QMVarnetPayload.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"

using QMVarnetPayload::At;
using QMVarnetPayload::Cut;
using QMVarnetPayload::Split;

namespace {
// Limits given to Cut; kText serves the number, name, country and game.
const size_t kText = 127, kLanguage = 9, kAvatarUpdate = 31, kAvatarId = 63;
}

int QMVarnetUserFriend::Send(int id, const char* operation, const char* format, ...) {
    // The %s stays in the joined line for the request text, so operation must hold no percent
    // sign. The string has to live until SendRequestV returns.
    const std::string line = std::string("QMVarnetUser::") + operation + " before String2Blob -> buffer = %s\n";
    va_list args;
    va_start(args, format);
    const int r = SendRequestV(id, line.c_str(), false, format, args);
    va_end(args);
    return r;
}

int QMVarnetUserFriend::sendAddUserFriend(const char* name, const char* message) {
    if (!IsFieldText(name) || !IsOptionalText(message)) return Refuse(59);
    // Without a message the m field is left out; with the message hi the line ends in m|hi|.
    std::string extra = message ? std::string("m|") + message + "|" : std::string();
    return Send(59, "sendAddUserFriend", "f|%d|i|%u|u|%s|n|%s|%s", 59, m_nGGI, Uid(), name, extra.c_str());
}

int QMVarnetUserFriend::sendDelUserFriend(const char* name) {
    if (!IsFieldText(name)) return Refuse(60);
    return Send(60, "sendDelUserFriend", "f|%d|i|%u|u|%s|n|%s|", 60, m_nGGI, Uid(), name);
}

int QMVarnetUserFriend::sendGetUserFriends(int a, int c) {
    return Send(61, "sendGetUserFriends", "f|%d|i|%u|u|%s|a|%d|c|%d|", 61, m_nGGI, Uid(), a, c);
}

int QMVarnetUserFriend::sendConfirmUserFriend(const char* name, int accept) {
    if (!IsFieldText(name)) return Refuse(62);
    return Send(62, "sendConfirmUserFriend", "f|%d|i|%u|u|%s|n|%s|c|%d|", 62, m_nGGI, Uid(), name, accept ? 1 : 0);
}

int QMVarnetUserFriend::sendGetUserFriendsCount() {
    return Send(73, "sendGetUserFriendsCount", "f|%d|i|%u|u|%s|", 73, m_nGGI, Uid());
}

void QMVarnetUserFriend::OnUpdateSuccess(int id) {
    if (id == 61 || id == 73) {
        const std::vector<std::string> t = Split(m_pCursor, RemainingResponseLength(), '|');
        // Both replies replace what was held, so a bare count (73) also empties the list; other
        // ids leave both alone.
        m_friends.clear();
        m_nCount = 0;
        if (id == 73) {
            m_nCount = QMVarnetPayload::ToInt(At(t, 0));
            if (m_nCount < 0) m_nCount = 0;
        } else {
            int count = QMVarnetPayload::ToInt(At(t, 1));
            // Never more entries than the reply holds, whatever count it announces.
            if (count < 0 || t.size() < 3) count = 0;
            // Entries start at token 3, so 7 tokens with an announced count of 10 give 4 friends.
            // With fewer than 3 tokens the unsigned difference wraps, but count is already 0 and
            // the test stays false.
            if (static_cast<size_t>(count) > t.size() - 3) count = static_cast<int>(t.size() - 3);
            m_friends.resize(static_cast<size_t>(count));
            for (size_t i = 0; i < m_friends.size(); ++i) {
                const std::vector<std::string> e = Split(t[3 + i], '^');
                // One field packs three numbers: 4.5,1,9 gives reputation 4.5, bad 1 and good 9.
                const std::vector<std::string> rep = Split(At(e, 3), ',');
                Friend& f = m_friends[i];
                f.number = Cut(At(e, 0), kText);
                f.name = Cut(At(e, 1), kText);
                f.country = Cut(At(e, 2), kText);
                f.reputation = QMVarnetPayload::ToDouble(At(rep, 0));
                f.bad = QMVarnetPayload::ToInt(At(rep, 1));
                f.good = QMVarnetPayload::ToInt(At(rep, 2));
                f.totalTrophyScore = QMVarnetPayload::ToInt(At(e, 4));
                f.state = QMVarnetPayload::ToInt(At(e, 5));
                f.game = Cut(At(e, 6), kText);
                f.trophy = QMVarnetPayload::ToInt(At(e, 7));
                f.language = Cut(At(e, 8), kLanguage);
                // Read before the avatar id, which is worked out with it.
                f.avatarUpdate = Cut(At(e, 10), kAvatarUpdate);
                f.avatarId = Cut(QMVarnetUser::CustomAvatarId(At(e, 9), f.avatarUpdate), kAvatarId);
            }
            m_nCount = count;
        }
    }
    QMVarnetWebComponent::OnUpdateSuccess(id);
}
