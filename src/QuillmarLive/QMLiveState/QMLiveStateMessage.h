// The service's message box: the received and the sent messages, reading one (a web link in it is
// opened only after the user confirms it; friend requests are answered yes or no; the sender can be
// added as a friend), writing to a friend, deleting. Titles and bodies of users' messages travel
// Base64-encoded; the screen decodes them after each reply.
#pragma once
#include <string>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMLiveStateMessage : public QMLiveState {
public:
    // The screen's sprite frames, text ids and fonts.
    enum { FRAME_BACKGROUND = 0, FRAME_ROW = 4, FRAME_ROW_ALT = 5, FRAME_SENT_ROW = 1, FRAME_SENT_ROW_ALT = 2 };
    enum { FRAME_BAR = 68, FRAME_THUMB = 183, FRAME_ROW_LIT = 219 };
    enum {
        TEXT_ERROR = 22,
        TEXT_WRITING = 23,
        TEXT_CONFIRM = 38,
        TEXT_LISTS = 39,
        TEXT_SEND = 42,
        TEXT_FRIEND_TEXT = 151
    };
    enum {
        TEXT_NO = 152,
        TEXT_YES = 153,
        TEXT_NO_PAIR = 164,
        TEXT_YES_PAIR = 163,
        TEXT_DELETE = 177,
        TEXT_SENT_NOTICE = 178
    };
    enum { TEXT_NO_RECIPIENT = 179, TEXT_NO_BODY = 188, TEXT_NOTICE = 240, TEXT_TO = 181, TEXT_FROM = 180 };
    enum { TITLE_FONT = 0, TEXT_FONT = 3, BODY_WIDTH = 292, READ_LINES = 5, WRITE_LINES = 7 };
    enum { SUB_INBOX = 0, SUB_READ = 1, SUB_WRITE = 2, SUB_SENT = 3, SUB_BUSY = 4, SUB_MESSAGE = 5 };
    enum {
        ITEM_WRITE = 2048,
        ITEM_DELETE = 2049,
        ITEM_RELOAD = 2052,
        ITEM_SENT = 2053,
        ITEM_REPLY = 2304,
        ITEM_DELETE_READ = 2305,
        ITEM_ADD_FRIEND = 2306,
        ITEM_PICK = 2817,
        ITEM_YES = 1792,
        ITEM_NO = 1793
    };
    enum {
        REQUEST_ADD_FRIEND = 59,
        REQUEST_FRIEND_LIST = 61,
        REQUEST_CONFIRM_FRIEND = 62,
        REQUEST_HEADERS = 75,
        REQUEST_READ = 76,
        REQUEST_SEND = 77,
        REQUEST_DELETE = 78,
        REQUEST_SENT_HEADERS = 92,
        REQUEST_READ_SENT = 93,
        REQUEST_DELETE_SENT = 94
    };
    enum { ROW_HEIGHT = 47, LIST_TOP = 58, LIST_HEIGHT = 188, ROWS = 4, NAME_BYTES = 16, TITLE_CHARS = 31 };
    enum { TYPE_SYSTEM = 1, TYPE_USER = 2, TYPE_FRIEND_REQUEST = 4, TYPE_NOTICE = 8, TYPE_INVITATION = 32 };
    enum { BODY_BYTES = 1024 };

    // friendName: write to this friend (the screen closes after sending); null for the inbox.
    QMLiveStateMessage(QMLiveStateHandler* host, const char* friendName);
    ~QMLiveStateMessage() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    int HandleEvent(const _event& e) override;
    // Nothing to catch up on: each reply reloads what it changed.
    void SwitchState() override {}
    int UpdateAnimation() override;
    void Paint() override;
    int State() override { return STATE_MESSAGE; }
    bool IsProcess() override { return m_nSubState == SUB_BUSY; }

    // The unread messages of the list shown.
    static int GetNewMsgCount();
    // The first "http://" (any case) and where it ends (tab, line feed, carriage return, space or the
    // end); start -1 without one.
    static void checkHttpLink(const char* body, int& start, int& end);
    // The title a body gets: its first 31 characters, line feeds left out.
    static std::string TitleOf(const std::string& body);
    bool IsTouchInLinkArea(int x, int y) const;

    int GetSubState() const { return m_nSubState; }
    int GetSelected() const { return m_nSelected; }
    int GetErrorText() const { return m_nErrorText; }
    const char* GetLink() const { return m_sLink.c_str(); }
    const std::string& GetBody() const { return m_sBody; }
    // The message being read, decoded.
    const std::string& GetReadBody() const { return m_sReadBody; }
    std::string& Body() { return m_sBody; }
    char* Recipient() { return m_szRecipient; }
    bool IsPairShown() const { return m_bPair; }
    const char* GetOpenedLink() const { return m_sOpenedLink.c_str(); }
    // Where the link is painted: its first line's start x and top, its last line's end x and top.
    const int* GetLinkArea() const { return m_LinkArea; }
    Menu* GetMenuOf(int subState) const;
    // A tap on a list row (selects it, or opens the selected one).
    void TapRow(int row);

private:
    void ShowBox(int title, const char* text, int back, bool pair);
    void ShowCode(int code, int back);
    void ReloadHeaders();
    void SendRead(int index);
    void DecodeTitles(bool all);
    void OnMessageRead(bool sent);
    void StartWriting(const char* to);
    void ClampOffset();
    void PaintList();
    void PaintRead();
    void PaintWrite();
    void PaintBar(int x, int top, int height, int offset, int range);

    unsigned char m_nSubState = SUB_INBOX, m_nBack = SUB_INBOX;
    int m_nSelected = -1;
    char m_szRecipient[NAME_BYTES] = {};
    const char* m_pFriendName = nullptr;
    std::string m_sFriendName;
    char m_szTitle[TITLE_CHARS + 1] = {};
    std::string m_sBody;
    int m_nOffset = 0, m_nPrevOffset = 0, m_nTouchY = 0;
    unsigned char m_bTouching = 0, m_bDragged = 0;
    unsigned char m_bPair = 0, m_bDeleteOne = 0, m_bSent = 0, m_bReadPending = 0, m_bReadingSent = 0;
    unsigned char m_bLinkQuestion = 0, m_bLinkTouched = 0, m_bFromSentList = 0;
    int m_nReadPending = -1;
    int m_nOpenType = 0;
    int m_nErrorText = 0;
    Menu* m_pInbox = nullptr;
    Menu* m_pRead = nullptr;
    Menu* m_pWrite = nullptr;
    Menu* m_pPair = nullptr;
    Menu* m_pSentMenu = nullptr;
    int m_nBodyLines = 0;
    int m_nLinkStart = -1, m_nLinkEnd = -1;
    std::string m_sLink, m_sOpenedLink;
    int m_LinkArea[4] = {};
    std::string m_sReadBody;
    char m_szBodyField[BODY_BYTES] = {};
    unsigned char m_bEditingBody = 0;
};
