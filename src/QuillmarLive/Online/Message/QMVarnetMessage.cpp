/*
 * Builds the message box's requests and stores what the replies bring. Each request goes through
 * Send with its own number, and OnUpdateSuccess uses that number to choose how the reply is read:
 * a count table, a header list or a body. Received and sent messages share one list, one body and
 * one current id, so the latest reply of either kind replaces the former.
 */
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "QuillmarLive/Online/Common/QMVarnetPayload.h"

using QMVarnetPayload::At;
using QMVarnetPayload::Cut;
using QMVarnetPayload::Split;

namespace {
const size_t kReceivedTitle = 255, kSentTitle = 127, kText = 127;
}

// Passes the variable arguments on to SendRequestV; the sent-message requests give a null logLine.
int QMVarnetMessage::Send(int id, const char* logLine, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int r = SendRequestV(id, logLine, false, format, args);
    va_end(args);
    return r;
}

// The limit itself is included and higher bits are dropped: types 42 gives "2,8" with limit 16 and
// "2,8,32" with limit 32.
std::string QMVarnetMessage::TypeList(int types, int limit) {
    std::string list;
    for (int bit = 1; bit <= limit; bit <<= 1)
        if (types & bit) list += std::to_string(bit) + ",";
    // Drops the last comma; the test is needed because pop_back on an empty string is undefined.
    if (!list.empty()) list.pop_back();
    return list;
}

int QMVarnetMessage::SendGetMessageCount(int types, int r) {
    // A types value of -1 means no filter, and here r is left out along with it.
    if (types == -1) return Send(74, "[SendGetMessageCount] %s\n", "f|%d|i|%u|u|%s|", 74, m_nGGI, Uid());
    return Send(74, "[SendGetMessageCount] %s\n", "f|%d|i|%u|u|%s|t|%s|r|%d|", 74, m_nGGI, Uid(),
                TypeList(types, 16).c_str(), r);
}

// Unlike the count request, r is sent even without a type filter, and the list may name type 32.
int QMVarnetMessage::SendGetMessageHeader(int types, int r, int a, int c) {
    if (types == -1)
        return Send(75, "[SendGetMessageHeader] %s\n", "f|%d|i|%u|u|%s|r|%d|a|%d|c|%d|", 75, m_nGGI, Uid(), r, a, c);
    return Send(75, "[SendGetMessageHeader] %s\n", "f|%d|i|%u|u|%s|t|%s|r|%d|a|%d|c|%d|", 75, m_nGGI, Uid(),
                TypeList(types, 32).c_str(), r, a, c);
}

int QMVarnetMessage::SendReadMessage(int id) {
    // Remembered before sending, so getCurrentMsgPosition can find the message in the list.
    m_nCurrentId = id;
    return Send(76, "[SendReadMessage] %s\n", "f|%d|i|%u|u|%s|m|%d|", 76, m_nGGI, Uid(), id);
}

int QMVarnetMessage::SendOnlineMessage(const char* n, int t, const char* l, const char* o, int flag) {
    // The flag only decides whether the message may go; it is not part of the request.
    if (!IsFieldText(n) || !IsFieldText(l) || !IsFieldText(o) || flag == 0 || t == 1) return Refuse(77);
    return Send(77, "[SendOnlineMessage] %s\n", "f|%d|i|%u|u|%s|t|%d|l|%s|o|%s|n|%s|", 77, m_nGGI, Uid(), t, l, o, n);
}

// The stored list is not changed here or by the reply; a new header request refreshes it.
int QMVarnetMessage::SendDeleteMessage(int id) {
    return Send(78, "[SendDeleteMessage] %s\n", "f|%d|i|%u|u|%s|m|%d|", 78, m_nGGI, Uid(), id);
}

int QMVarnetMessage::SendGetMySentMessageHeader(int types, int a, int c) {
    if (types == -1) return Send(92, nullptr, "f|%d|i|%u|u|%s|a|%d|c|%d|", 92, m_nGGI, Uid(), a, c);
    return Send(92, nullptr, "f|%d|i|%u|u|%s|t|%s|a|%d|c|%d|", 92, m_nGGI, Uid(), TypeList(types, 16).c_str(), a, c);
}

int QMVarnetMessage::SendReadMySentMessage(int id) {
    m_nCurrentId = id;
    return Send(93, nullptr, "f|%d|i|%u|u|%s|m|%d|", 93, m_nGGI, Uid(), id);
}

int QMVarnetMessage::SendDeleteMySentMessage(int id) {
    return Send(94, nullptr, "f|%d|i|%u|u|%s|m|%d|", 94, m_nGGI, Uid(), id);
}

// Only a single type bit matches: 8 finds row 3, while a combination such as 3 gives -1.
int QMVarnetMessage::getMsgCount(int type, int column) const {
    if (column < 0 || column >= kCountColumns) return -1;
    for (int row = 0; row < kTypes; ++row)
        if (type == (1 << row)) return m_counts[row][column];
    return -1;
}

// Gives the list index of the message last asked for, or -1 when the present list lacks it.
int QMVarnetMessage::getCurrentMsgPosition() const {
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].id == m_nCurrentId) return static_cast<int>(i);
    return -1;
}

void QMVarnetMessage::ParseHeaders(bool sent) {
    // Token 1 holds the announced count and the entries start at token 3.
    const std::vector<std::string> t = Split(m_pCursor, RemainingResponseLength(), '|');
    m_list.clear();
    int count = QMVarnetPayload::ToInt(At(t, 1));
    // Never more entries than the reply holds, whatever count it announces.
    if (count < 0) count = 0;
    // Must come before the subtraction below matters: with fewer than three tokens the unsigned
    // size minus 3 wraps to a huge number and would limit nothing.
    if (t.size() < 3) count = 0;
    // Five tokens leave room for two entries, so an announced 10 becomes 2.
    if (static_cast<size_t>(count) > t.size() - 3) count = static_cast<int>(t.size() - 3);
    m_list.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string> e = Split(t[3 + static_cast<size_t>(i)], '^');
        Header& h = m_list[static_cast<size_t>(i)];
        h.id = QMVarnetPayload::ToInt(At(e, 0));
        // Sent entries carry no type, which stays -1, and give the number before the name;
        // received ones have the type second and the name first.
        if (sent) {
            h.title = Cut(At(e, 1), kSentTitle);
            h.senderNumber = Cut(At(e, 2), kText);
            h.sender = Cut(At(e, 3), kText);
            h.created = Cut(At(e, 4), kText);
            h.read = QMVarnetPayload::ToInt(At(e, 5)) ? 1 : 0;
        } else {
            h.type = QMVarnetPayload::ToInt(At(e, 1));
            h.title = Cut(At(e, 2), kReceivedTitle);
            h.sender = Cut(At(e, 3), kText);
            h.senderNumber = Cut(At(e, 4), kText);
            h.created = Cut(At(e, 5), kText);
            h.read = QMVarnetPayload::ToInt(At(e, 6)) ? 1 : 0;
        }
    }
}

void QMVarnetMessage::OnUpdateSuccess(int id) {
    if (id == 74) {
        std::memset(m_counts, 0, sizeof m_counts);
        const std::vector<std::string> t = Split(m_pCursor, RemainingResponseLength(), '|');
        for (int row = 0; row < kTypes; ++row) {
            // A row is found by its position, not by a label: part 0 is skipped, so "1^5^2^7" in
            // first place stores 5, 2 and 7.
            const std::vector<std::string> e = Split(At(t, static_cast<size_t>(row)), '^');
            for (int c = 0; c < kCountColumns; ++c) m_counts[row][c] = QMVarnetPayload::ToInt(At(e, 1 + c));
        }
    } else if (id == 75 || id == 92) {
        ParseHeaders(id == 92);
    } else if (id == 76 || id == 93) {
        // Taken whole by length, so a '|' inside the text survives.
        m_body.assign(m_pCursor, static_cast<size_t>(RemainingResponseLength()));
    }
    QMVarnetWebComponent::OnUpdateSuccess(id);
}
