// The chat: up to eight rooms as tabs over the lines of the current one, each in a speech bubble of
// its sender's colour; sending a line (typed on the edit screen), a colour of one's own, inviting a
// friend, starting and leaving rooms, adding a talker as a friend; in a room of two the other one's
// avatar. Lines the screen adds itself (welcome, joins, leaves, time-outs) are system lines: no
// participant's nickname can make one.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "QuillmarLive/Online/Chat/QMVarnetChatRoomList.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMVarnetChatRoom;

class QMLiveStateChat : public QMLiveState {
public:
    // The screen's sprite frames, text ids and fonts.
    enum {
        TEXT_OK = 3,
        TEXT_ERROR = 22,
        TEXT_CONFIRM = 38,
        TEXT_SEND = 42,
        TEXT_FRIEND_TEXT = 151,
        TEXT_ROOMS = 158,
        TEXT_LEFT = 160,
        TEXT_INFO = 161,
        TEXT_LOST = 162,
        TEXT_YES = 163,
        TEXT_NO = 164,
        TEXT_JOINED = 172,
        TEXT_FULL = 192,
        TEXT_LEAVE = 199,
        TEXT_CLOSE = 200,
        TEXT_NOT_FRIEND = 202,
        TEXT_WELCOME = 204,
        TEXT_TIMEOUT = 208,
        TEXT_INPUT_TITLE = 42
    };
    // Sprite 3 (the text boxes): the bubbles and their tails by colour, the name tag, the mark of a
    // stranger, the scroll bar, the tabs and the input bar; the colour panel and its cells.
    enum {
        FRAME_BUBBLE = 100,
        FRAME_TAIL = 110,
        FRAME_NAME_TAG = 23,
        FRAME_STRANGER = 76,
        FRAME_BAR = 74,
        FRAME_THUMB = 75,
        FRAME_TAB_ON = 80,
        FRAME_TAB_OFF = 81,
        FRAME_TAB_REST = 90,
        FRAME_INPUT = 91,
        FRAME_PANEL = 12,
        FRAME_CELL = 64,
        FRAME_SWATCH = 42,
        FRAME_CHOSEN = 72
    };
    enum { TEXT_FONT = 3, TAB_FONT = 3, CHAT_BACKGROUND = 1, TAB_PRESS_FRAMES = 20, TAB_FADE = 11 };
    enum {
        SUB_CHAT = 1,
        SUB_JOINING = 2,
        SUB_COLOUR = 3,
        SUB_CLOSE = 4,
        SUB_LEAVE = 5,
        SUB_ADD_FRIEND = 6,
        SUB_MESSAGE = 7
    };
    enum {
        ITEM_SEND = 3072,
        ITEM_CLOSE = 3073,
        ITEM_COLOUR = 3074,
        ITEM_INVITE = 3075,
        ITEM_LEAVE = 3076,
        ITEM_COLOUR_OK = 1794,
        ITEM_YES = 1792,
        ITEM_NO = 1793
    };
    enum {
        REQUEST_ADD_FRIEND = 59,
        REQUEST_FRIEND_LIST = 61,
        REQUEST_PHOTO = 70,
        REQUEST_SEND = 77,
        REQUEST_AVATAR = 101
    };
    enum { MAX_ROOMS = 8, MAX_INVITE_PARTICIPANTS = 20, COLOURS = 8, JOIN_TIMEOUT_MS = 30000, INPUT_BYTES = 256 };
    enum { NAME_BYTES = 16, TAB_WIDTH = 60, TAB_HEIGHT = 22, VIEW_TOP = 27, TEXT_WIDTH = 260, LINE_GAP = 10 };
    static const char* const kSystemSender;  // "Quillmar"

    struct MsgRecord {
        std::string sender, line;
        int colour = 0;
        unsigned char known = 1;
        // Added by this screen, never by a participant.
        unsigned char system = 0;
    };
    struct ChatRoomInfo {
        std::vector<MsgRecord> messages;
        int state = 1;
        int joinTime = -1;
        unsigned char twoPerson = 1, partnerIsFriend = 1;
        CGLImage* partnerAvatar = nullptr;
        ~ChatRoomInfo();
    };

    QMLiveStateChat(QMLiveStateHandler* host, QMVarnetChatRoom* room);
    ~QMLiveStateChat() override;

    void AddChatRoom(QMVarnetChatRoom* room);
    bool IsInRoom(const char* jid) const;
    int RoomCount() const { return m_Rooms.Count(); }

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    void OnChatRoomMessage(const char* room, const char* from, const char* text) override;
    void OnChatRoomPresence(const char* room, const char* who, int presence) override;
    void OnChatRoomConfigResult(const char* room, bool ok) override;
    void OnChatDisconnect(int code) override;
    // Nothing to show: the one who declined simply never joins.
    void OnChatRoomInvitationDecline(const char*, const char*, const char*) override {}
    int HandleEvent(const _event& e) override;
    void SwitchState() override;
    int UpdateAnimation() override;
    void Paint() override;
    int State() override { return STATE_CHAT; }
    // Never busy: the chat goes on behind every box.
    bool IsProcess() override { return false; }

    // A line as a participant sent it: "\COLOUR\TEXT" carries its colour (0 to 7; any other number, or
    // none, is colour 0).
    static void ParseLine(const char* text, int& colour, std::string& line);
    // The name of a new room: "%d-%s" with the first number from 2 up whose room is not open yet.
    std::string NewRoomName() const;

    int GetSubState() const { return m_nSubState; }
    QMVarnetChatRoom* GetCurrentRoom() const { return m_pCurrentRoom; }
    const ChatRoomInfo* GetInfo(const char* jid) const;
    const ChatRoomInfo* GetCurrentInfo() const { return m_pCurrentInfo; }
    int GetColour() const { return m_nColour; }
    char* InputLine() { return m_szInput; }
    const char* GetTalker() const { return m_szAddName; }
    bool FriendsLoaded() const { return m_bFriendsLoaded != 0; }
    const char* GetMessageText() const;
    int GetScrollOffset() const { return m_nOffset; }
    int GetScrollRange() const { return m_nScrollRange; }
    // A tap (down and up) on the tab bar at x.
    void TapTab(int x);
    // The talker of the line at view height y (right of x 400): a name, or "" for none.
    std::string TalkerAt(int y) const;

private:
    // The name as the chat layer keeps participants: ASCII letters in lower case.
    static std::string Lower(const char* text);
    ChatRoomInfo* NewInfo(const char* jid);
    void AddLine(ChatRoomInfo* info, const char* sender, const std::string& line, int colour, bool system);
    void AddSystemLine(ChatRoomInfo* info, int text, const char* name, int number);
    void RoomReady(const char* jid);
    void SelectRoom(QMVarnetChatRoom* room, bool toEnd);
    void RecomputeTwoPerson(QMVarnetChatRoom* room, ChatRoomInfo* info);
    bool IsFriend(const char* name) const;
    bool IsKnown(const char* sender) const;
    void MarkKnown();
    void SendInput();
    void InvitePicked();
    void ShowBox(int title, const char* text, int subState);
    void Layout();
    int LineHeight() const;
    const char* UserName() const;
    void PaintMessages();
    void PaintTabs();
    void PaintColours();

    QMVarnetChatRoom* m_pCurrentRoom = nullptr;
    QMVarnetChatRoomList m_Rooms;
    unsigned char m_nSubState = SUB_JOINING;
    char m_szInput[INPUT_BYTES] = {};
    std::map<std::string, ChatRoomInfo*> m_Info;
    ChatRoomInfo* m_pCurrentInfo = nullptr;
    int m_nColour = 0, m_nPickColour = 0;
    Menu* m_pChatMenu = nullptr;
    Menu* m_pColourMenu = nullptr;
    Menu* m_pPair = nullptr;
    int m_nTabPress = -1;
    unsigned char m_bTabPressed = 0;
    int m_nTabFade = 0;
    unsigned char m_bAvatarRequest = 0;
    ChatRoomInfo* m_pAvatarInfo = nullptr;
    int m_nOffset = 0, m_nPrevOffset = 0, m_nTouchY = 0, m_nSpeed = 0, m_nScrollRange = 0, m_nBarLength = 0;
    unsigned char m_bDragging = 0;
    char* m_pPickedName = nullptr;
    char m_szAddName[NAME_BYTES] = {};
    unsigned char m_bFriendsLoaded = 0, m_bFriendsRequested = 0, m_bInputPressed = 0, m_bTabAreaPressed = 0;
    unsigned char m_bInviteAfterFriends = 0, m_bEditing = 0;
    // Where each line of the current room is drawn (view y before scrolling, height).
    std::vector<std::pair<int, int>> m_Layout;
    int m_nTextHeight = 0;
};
