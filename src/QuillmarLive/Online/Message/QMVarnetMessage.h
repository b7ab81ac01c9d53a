// The service's message box: counts by type, the header lists of received and sent messages, reading,
// sending and deleting. Each header field is cut to its width.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class QMVarnetMessage : public QMVarnetWebComponent {
public:
    static const int kTypes = 6;  // the type bits 1, 2, 4, 8, 16 and 32, one row of counts each
    static const int kCountColumns = 3;

    int SendGetMessageCount(int types, int r);
    int SendGetMessageHeader(int types, int r, int a, int c);
    int SendReadMessage(int id);
    int SendOnlineMessage(const char* n, int t, const char* l, const char* o, int flag);
    int SendDeleteMessage(int id);
    int SendGetMySentMessageHeader(int types, int a, int c);
    int SendReadMySentMessage(int id);
    int SendDeleteMySentMessage(int id);

    int getMsgListCount() const { return static_cast<int>(m_list.size()); }
    // The count of a type (1, 2, 4, 8, 16 or 32) in column 0 to 2; -1 for anything else.
    int getMsgCount(int type, int column) const;
    int getMsgID(int i) const { return InRange(i) ? m_list[i].id : -1; }
    int getMsgType(int i) const { return InRange(i) ? m_list[i].type : -1; }
    const char* getMsgTitle(int i) const { return InRange(i) ? m_list[i].title.c_str() : nullptr; }
    // The screens put the decoded title in place of the one sent.
    void setMsgTitle(int i, const char* title) {
        if (InRange(i)) m_list[i].title = title ? title : "";
    }
    const char* getMsgSender(int i) const { return InRange(i) ? m_list[i].sender.c_str() : nullptr; }
    const char* getMsgSenderNumber(int i) const { return InRange(i) ? m_list[i].senderNumber.c_str() : nullptr; }
    // The entry's own text, valid until the next header list: copy what is kept longer.
    const char* getMsgCreatedTime(int i) const { return InRange(i) ? m_list[i].created.c_str() : nullptr; }
    int getMsgReadState(int i) const { return InRange(i) ? m_list[i].read : 0; }
    int getCurrentMsgPosition() const;
    const char* getMsgBody() const { return m_body.c_str(); }
    int getMsgBodyLength() const { return static_cast<int>(m_body.size()); }

protected:
    void OnUpdateSuccess(int id) override;

private:
    struct Header {
        int id = 0, type = -1;
        std::string title, sender, senderNumber, created;
        unsigned char read = 0;
    };
    bool InRange(int i) const { return i >= 0 && i < static_cast<int>(m_list.size()); }
    // "1,4,16" for the bits of types below limit.
    static std::string TypeList(int types, int limit);
    int Send(int id, const char* logLine, const char* format, ...) __attribute__((format(printf, 4, 5)));
    void ParseHeaders(bool sent);

    std::vector<Header> m_list;
    std::string m_body;
    int m_nCurrentId = -1;
    int m_counts[kTypes][kCountColumns] = {};
};
