/*
 * Runs the chat screen, with one tab per room and a separate message log for each. Rooms are kept
 * in m_Rooms and their logs in m_Info under the same jid, so both must change together. Chat
 * events add lines through AddLine, which lays the current room out again; painting and touches
 * then read m_Layout by message index. m_nSubState decides which menu takes touches and what is
 * painted on top. The edit and friends screens write into buffers of this screen, and SwitchState
 * acts on them afterwards.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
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
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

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
    // A colour from 0 to 7 is added to some of these numbers, so each such group needs eight
    // frames in a row: bubbles 100 to 107, tails 110 to 117, cells 64 to 71, swatches 42 to 49.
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

// The mask keeps the time from going negative, because a joinTime of -1 means that no join is
// being timed.
int Now() { return static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF); }

// x and y shift the normal picture, px and py just the pressed one: the send button's pressed
// frame is drawn 8 pixels further up and left than its normal one.
MenuItem* AddItem(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, int sprite, int frame, int x,
                  int y, int pressedSprite, int pressed, int px, int py, const char* title = "") {
    MenuItem* item = menu->AddMenuItem(observer, id, title, r);
    item->SetPic(sprite, frame, x, y);
    item->SetSelPic(pressedSprite, pressed, px, py);
    item->SetFont(0);
    return item;
}

// Changes ASCII letters alone, so multi-byte characters stay intact and the result does not depend
// on the locale. Null gives an empty text.
std::string Lower(const char* text) {
    std::string out = text ? text : "";
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

const char* const QMLiveStateChat::kSystemSender = "Quillmar";

// The picture belongs to the info, so deleting a room's info frees it as well.
QMLiveStateChat::ChatRoomInfo::~ChatRoomInfo() { delete partnerAvatar; }

QMLiveStateChat::QMLiveStateChat(QMLiveStateHandler* host, QMVarnetChatRoom* room) : QMLiveState(host, true) {
    EnableGo(false);
    // The close item ends the chat; the base's back would lie under the colour button.
    if (MenuItem* back = m_pMenu->GetItemById(ITEM_BACK)) back->SetVisible(false);
    // One box serves all messages and questions of this screen; ShowBox fills it. The base
    // destructor deletes it.
    m_pMessageBox = new CQMLiveMessageBox("", "");
    m_pChatMenu = new Menu(0, 0);
    AddItem(m_pChatMenu, this, ITEM_SEND, {405, 285, 72, 32}, CQMLive::SPRITE_TEXTBOX, 41, 0, 0,
            CQMLive::SPRITE_TEXTBOX, 61, -8, -8, GetString(TEXT_SEND));
    AddItem(m_pChatMenu, this, ITEM_LEAVE, {5, 197, 69, 28}, CQMLive::SPRITE_MENU, 237, 0, 0, CQMLive::SPRITE_MENU, 238,
            0, 47);
    AddItem(m_pChatMenu, this, ITEM_COLOUR, {5, 285, 39, 28}, CQMLive::SPRITE_TEXTBOX, 63, 0, 0,
            CQMLive::SPRITE_TEXTBOX, 60, -8, -8);
    AddItem(m_pChatMenu, this, ITEM_INVITE, {5, 150, 69, 28}, CQMLive::SPRITE_MENU, 235, 0, 0, CQMLive::SPRITE_MENU,
            238, 0, 0);
    AddItem(m_pChatMenu, this, ITEM_CLOSE, {5, 242, 69, 28}, CQMLive::SPRITE_MENU, 236, 0, 0, CQMLive::SPRITE_MENU, 238,
            0, 92);
    m_pColourMenu = new Menu(0, 0);
    AddItem(m_pColourMenu, this, ITEM_COLOUR_OK, {202, 198, 79, 32}, CQMLive::SPRITE_MENU, 62, 0, 0,
            CQMLive::SPRITE_MENU, 163, 0, 0, GetString(TEXT_OK));
    // One pair of buttons answers the close, leave and add-friend questions. ITEM_YES looks at
    // m_nSubState to know which one was asked.
    m_pPair = new Menu(0, 0);
    AddItem(m_pPair, this, ITEM_NO, {136, 190, 79, 32}, CQMLive::SPRITE_MENU, 60, 0, 9, CQMLive::SPRITE_MENU, 161, 0, 9,
            GetString(TEXT_NO));
    AddItem(m_pPair, this, ITEM_YES, {263, 190, 79, 32}, CQMLive::SPRITE_MENU, 61, 0, 9, CQMLive::SPRITE_MENU, 162, 0,
            9, GetString(TEXT_YES));
    if (room) {
        m_Rooms.Add(room->GetJid(), room);
        m_pCurrentRoom = room;
        m_pCurrentInfo = NewInfo(room->GetJid());
    }
    m_nSubState = SUB_JOINING;
    m_nColour = 0;
    Layout();
}

// The rooms are left here because the base destructor, which runs afterwards, may delete the chat
// client when this is the last screen.
QMLiveStateChat::~QMLiveStateChat() {
    for (int i = 0; i < m_Rooms.Count(); ++i)
        if (QMVarnetChatRoom* room = m_Rooms.Get(i)) room->Leave();
    m_Rooms.Clear();
    delete m_pChatMenu;
    delete m_pColourMenu;
    delete m_pPair;
    for (auto& entry : m_Info) delete entry.second;
    delete[] m_pPickedName;
}

// Starts a fresh log for a room and deletes an older one under the same jid, so pointers to the
// old info are dead afterwards. State 2 means the join is not confirmed yet. The callers store the
// result in m_pCurrentInfo and call Layout themselves, since AddLine lays out just the room that
// is already current.
QMLiveStateChat::ChatRoomInfo* QMLiveStateChat::NewInfo(const char* jid) {
    ChatRoomInfo*& slot = m_Info[jid ? jid : ""];
    delete slot;
    slot = new ChatRoomInfo();
    slot->state = 2;
    slot->joinTime = Now();
    AddLine(slot, kSystemSender, GetString(TEXT_WELCOME), 0, true);
    return slot;
}

// Makes the new room current but leaves m_nSubState to the caller; TapTab sets SUB_JOINING after
// it.
void QMLiveStateChat::AddChatRoom(QMVarnetChatRoom* room) {
    if (!room) return;
    m_Rooms.Add(room->GetJid(), room);
    m_pCurrentRoom = room;
    m_pCurrentInfo = NewInfo(room->GetJid());
    m_nOffset = 0;
    m_nSpeed = 0;
    Layout();
}

bool QMLiveStateChat::IsInRoom(const char* jid) const { return jid && m_Rooms.Find(jid) != nullptr; }

const QMLiveStateChat::ChatRoomInfo* QMLiveStateChat::GetInfo(const char* jid) const {
    auto it = m_Info.find(jid ? jid : "");
    return it == m_Info.end() ? nullptr : it->second;
}

const char* QMLiveStateChat::GetMessageText() const { return m_pMessageBox->GetText(); }

const char* QMLiveStateChat::UserName() const { return m_qm_user ? m_qm_user->getUserName() : ""; }

// Splits off the colour prefix that SendInput writes. "\3\hello" gives colour 3 and "hello";
// "\9\hi" gives colour 0 and "hi"; a text without a second backslash is kept whole with colour 0.
// At most three digits are accepted, so atoi cannot overflow.
void QMLiveStateChat::ParseLine(const char* text, int& colour, std::string& line) {
    colour = 0;
    line = text ? text : "";
    if (line.empty() || line[0] != '\\') return;
    const size_t end = line.find('\\', 1);
    if (end == std::string::npos) return;
    const std::string digits = line.substr(1, end - 1);
    // Any sender writes this number: only the eight colours there are count.
    const bool number = !digits.empty() && digits.size() <= 3 &&
                        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = number ? std::atoi(digits.c_str()) : -1;
    colour = value >= 0 && value < COLOURS ? value : 0;
    line = line.substr(end + 1);
}

// Finds the first free number from 2 upwards. The comparison uses lower case and includes the "@",
// so user "ann" is not blocked by a room of "anna". With "2-ann@..." taken, user "Ann" gets
// "3-Ann"; the result keeps the user's own spelling.
std::string QMLiveStateChat::NewRoomName() const {
    const std::string user = Lower(UserName());
    for (int n = 2;; ++n) {
        const std::string name = std::to_string(n) + "-" + user;
        const std::string prefix = name + "@";
        bool taken = false;
        for (const auto& entry : m_Info)
            if (entry.first.compare(0, prefix.size(), prefix) == 0) taken = true;
        if (!taken) return std::to_string(n) + "-" + UserName();
    }
}

// A request that is still pending does not make someone a friend.
bool QMLiveStateChat::IsFriend(const char* name) const {
    const int i = QMLiveStateFriends::FindFriend(name);
    return i >= 0 && m_qm_userFriend->GetState(i) != QMLiveStateFriends::STATE_PENDING;
}

// Until the friend list is loaded everyone counts as known, so no one is marked as a stranger too
// early. MarkKnown corrects the stored marks once the list is there.
bool QMLiveStateChat::IsKnown(const char* sender) const {
    return !m_bFriendsLoaded || !strcasecmp(sender ? sender : "", UserName()) || IsFriend(sender);
}

void QMLiveStateChat::AddLine(ChatRoomInfo* info, const char* sender, const std::string& line, int colour,
                              bool system) {
    if (!info) return;
    MsgRecord m;
    m.sender = sender ? sender : "";
    m.line = line;
    // PaintMessages adds the colour to frame numbers, so a value out of range becomes 0 here.
    m.colour = colour >= 0 && colour < COLOURS ? colour : 0;
    m.system = system;
    m.known = system || IsKnown(sender);
    info->messages.push_back(m);
    // m_Layout has to match the messages of the current room one to one. The scroll position is
    // only kept in range; callers that want the newest line in view set m_nOffset after this call.
    if (info == m_pCurrentInfo) Layout();
}

// The text is a printf format. It must take one string when a name is given and one int when name
// is null. Longer results are cut to 255 bytes.
void QMLiveStateChat::AddSystemLine(ChatRoomInfo* info, int text, const char* name, int number) {
    char line[256];
    if (name)
        std::snprintf(line, sizeof line, GetString(text), name);
    else
        std::snprintf(line, sizeof line, GetString(text), number);
    AddLine(info, GetString(TEXT_INFO), line, 0, true);
}

// At least 1, and 16 without a font, so Layout does not produce lines of no height.
int QMLiveStateChat::LineHeight() const {
    CQMLiveFont* font = m_pHost ? m_pHost->GetFont(TEXT_FONT) : nullptr;
    return font ? std::max(font->GetLineHeight(), 1) : 16;
}

// Where each line of the current room goes: a bubble is its lines' height + 10, and 10 pixels lie
// between two.
void QMLiveStateChat::Layout() {
    m_Layout.clear();
    CQMLiveFont* font = m_pHost ? m_pHost->GetFont(TEXT_FONT) : nullptr;
    int y = VIEW_TOP;
    for (const MsgRecord& m : m_pCurrentInfo ? m_pCurrentInfo->messages : std::vector<MsgRecord>()) {
        const int lines = font ? std::max(font->InitPage(m.line.c_str(), TEXT_WIDTH), 1) : 1;
        // With a line height of 16, a bubble of two lines is 42 pixels high, while a system line
        // of one is 16 because it has no bubble round it.
        const int height = lines * LineHeight() + (m.system ? 0 : 10);
        m_Layout.push_back({y, height});
        y += height + LINE_GAP;
    }
    m_nTextHeight = y;
    // A text height of 485 gives a scroll range of 200 and a bar of 78400 / 480 = 163 pixels. Up
    // to 285 nothing scrolls and the bar length is 0.
    m_nScrollRange = std::max(0, m_nTextHeight - 285);
    m_nBarLength = m_nTextHeight > 285 ? 78400 / std::max(m_nTextHeight - 5, 1) : 0;
    // A new layout can be shorter than the last one, so the old offset is brought back into range.
    m_nOffset = std::max(0, std::min(m_nOffset, m_nScrollRange));
}

// Switches to a room and restores the sub-state that fits it. A room without an info gets a new
// one and counts as joining. Jumping to the end has to come after Layout, which computes
// m_nScrollRange.
void QMLiveStateChat::SelectRoom(QMVarnetChatRoom* room, bool toEnd) {
    if (!room) return;
    m_pCurrentRoom = room;
    auto it = m_Info.find(room->GetJid());
    m_pCurrentInfo = it == m_Info.end() ? NewInfo(room->GetJid()) : it->second;
    m_nSpeed = 0;
    m_nOffset = 0;
    Layout();
    if (toEnd) m_nOffset = m_nScrollRange;
    m_nSubState = m_pCurrentInfo->state == 2 ? SUB_JOINING : SUB_CHAT;
}

// The two-person view hides the names beside the bubbles. It is therefore allowed only while
// exactly two people are in the room and every talker in the log is still one of them; otherwise a
// line of someone who left would look like the partner's.
void QMLiveStateChat::RecomputeTwoPerson(QMVarnetChatRoom* room, ChatRoomInfo* info) {
    bool two = room && room->GetParticipantCount() == 2;
    for (const MsgRecord& m : info->messages)
        if (two && !m.system && room->FindParticipant(m.sender.c_str()) < 0) two = false;
    info->twoPerson = two;
}

// May be called more than once for a room. Clearing joinTime stops the timeout, and the sub-state
// changes only from SUB_JOINING, so an open question or colour panel stays open.
void QMLiveStateChat::RoomReady(const char* jid) {
    auto it = m_Info.find(jid ? jid : "");
    if (it == m_Info.end()) return;
    it->second->state = 1;
    it->second->joinTime = -1;
    if (it->second == m_pCurrentInfo && m_nSubState == SUB_JOINING) m_nSubState = SUB_CHAT;
}

// A negative title number gives a box without a title. The sub-state decides whether the box comes
// with the yes and no buttons or closes at a press.
void QMLiveStateChat::ShowBox(int title, const char* text, int subState) {
    m_pMessageBox->SetTitle(title >= 0 ? GetString(title) : "");
    m_pMessageBox->SetText(text);
    m_nSubState = static_cast<unsigned char>(subState);
}

// Brings stored marks up to date after the friend list or the participants changed. A room with
// just the user in it counts as friendly, since there is no one to object to. Rooms with more than
// two people keep their old partnerIsFriend, which Paint reads just for the two-person view.
void QMLiveStateChat::MarkKnown() {
    for (auto& entry : m_Info) {
        for (MsgRecord& m : entry.second->messages) m.known = m.system || IsKnown(m.sender.c_str());
        QMVarnetChatRoom* room = m_Rooms.Find(entry.first.c_str());
        if (room && room->GetParticipantCount() <= 2) {
            bool friendly = true;
            for (int i = 0; i < room->GetParticipantCount(); ++i) {
                const char* who = room->GetParticipant(i);
                if (who && strcasecmp(who, UserName()) && !IsFriend(who)) friendly = false;
            }
            entry.second->partnerIsFriend = friendly;
        }
    }
}

// ---- sending, inviting ----

void QMLiveStateChat::SendInput() {
    // The line is not added to the log here. The user's own lines appear when they arrive through
    // OnChatRoomMessage, like those of others.
    if (!m_szInput[0] || !m_pCurrentRoom) return;
    // "\COLOUR\LINE", at most 255 bytes, never cut inside a character.
    std::string text = "\\" + std::to_string(m_nColour) + "\\" + m_szInput;
    if (text.size() > INPUT_BYTES - 1) {
        // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte past the limit is
        // one, the cut moves back to the start of its character: a three-byte character at 253 to
        // 255 is dropped whole and 253 bytes remain.
        size_t end = INPUT_BYTES - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.resize(end);
    }
    m_pCurrentRoom->SendChatMessage(text.c_str());
    m_szInput[0] = 0;
}

void QMLiveStateChat::InvitePicked() {
    if (!m_pPickedName) return;
    // The name is copied and the buffer released before anything else, so a later SwitchState does
    // not invite the same person again. An empty name means that no one was picked.
    const std::string name = m_pPickedName;
    delete[] m_pPickedName;
    m_pPickedName = nullptr;
    if (name.empty() || !m_pCurrentRoom || m_pCurrentRoom->FindParticipant(Lower(name.c_str()).c_str()) >= 0) return;
    const int i = QMLiveStateFriends::FindFriend(name.c_str());
    if (i >= 0) QMLiveStateFriends::InviteFriend(i, m_pCurrentRoom);
}

// Picks up what the edit and friends screens left behind. m_bEditing tells a return from the edit
// screen from any other, so a line still in the input is not sent when the user comes back from
// elsewhere.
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
            // The panel works on a copy; m_nColour changes only when the choice is confirmed with
            // ITEM_COLOUR_OK.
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
            // The friends screen does not open yet: the list is fetched first, and
            // OnRequestSuccess opens the screen when this flag is set.
            m_bInviteAfterFriends = 1;
            if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
            return;
        case ITEM_CLOSE: ShowBox(TEXT_CONFIRM, GetString(TEXT_CLOSE), SUB_CLOSE); return;
        case ITEM_LEAVE: ShowBox(TEXT_CONFIRM, GetString(TEXT_LEAVE), SUB_LEAVE); return;
        case ITEM_YES:
            switch (m_nSubState) {
                case SUB_CLOSE:
                    if (m_pHost) m_pHost->PopQMLiveState(true);
                    return;
                case SUB_LEAVE: {
                    if (!m_pCurrentRoom) return;
                    CancelRequest();
                    // A copy, because the jid is still needed for both maps after the room has
                    // been left.
                    const std::string jid = m_pCurrentRoom->GetJid();
                    m_pCurrentRoom->Leave();
                    auto it = m_Info.find(jid);
                    if (it != m_Info.end()) {
                        // A photo request may still point to this info. The mark is cleared before
                        // the delete so that another room can ask for its picture.
                        if (m_pAvatarInfo == it->second) m_pAvatarInfo = nullptr, m_bAvatarRequest = 0;
                        delete it->second;
                        m_Info.erase(it);
                    }
                    m_pCurrentInfo = nullptr;
                    // Remove hands back the room to show next. Null means that the last one is
                    // gone, and then the whole chat closes.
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
            // The marks are refreshed on every load of the list, including those started by
            // ITEM_INVITE.
            m_bFriendsLoaded = 1;
            MarkKnown();
            if (m_bInviteAfterFriends) {
                m_bInviteAfterFriends = 0;
                delete[] m_pPickedName;
                // The brackets zero the buffer, so it reads as an empty name if nothing is written
                // to it. InvitePicked frees it.
                m_pPickedName = new char[NAME_BYTES]();
                if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateFriends(m_pHost, m_pPickedName));
            }
            return;
        case REQUEST_PHOTO: {
            // The room may have been left while the request ran. The pointer is only compared with
            // the living infos, not followed, until it has been found among them.
            ChatRoomInfo* info = m_pAvatarInfo;
            bool current = false;
            for (const auto& entry : m_Info) current = current || entry.second == info;
            if (!current) {
                m_bAvatarRequest = 0;
                m_pAvatarInfo = nullptr;
                return;
            }
            const char* avatar = m_qm_user ? m_qm_user->getOtherUserAvatar() : "";
            CGLImage* picture = LoadPicFromLocal(avatar);
            // There are three ways on: a picture on disk is used at once, a user without an avatar
            // gets an empty image, and otherwise the download starts. In that last case
            // m_bAvatarRequest stays set, so no other room asks before the reply is in.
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
            // The picture text starts at the second character of the reply. It is stored under the
            // avatar's name, so the next request for it finds the file and needs no download. A
            // reply of one character or less gives an empty image.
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
            // Before the first load this becomes 0 and UpdateAnimation asks again; once a list is
            // loaded it stays set.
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
            // Id 0 also goes to the base, which counts network errors towards the disconnect. A
            // timeout reported with id 0 shows the box but is not counted there.
            if (id == 0) QMLiveState::OnRequestFailure(id, code);
            return;
        case REQUEST_PHOTO:
        case REQUEST_AVATAR: {
            // An empty image ends the waiting animation and keeps UpdateAnimation from asking
            // again every frame. Searching m_Info also covers a room that was left in the
            // meantime.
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
    // A sender who is not among the participants cannot be the partner, so the names have to be
    // shown from here on.
    if (info->twoPerson && chatRoom && chatRoom->FindParticipant(from) < 0) info->twoPerson = 0;
    AddLine(info, from, line, colour, false);
    // Comes after AddLine, which has just updated m_nScrollRange. A new line brings the view to
    // the end even if the user had scrolled up.
    if (info == m_pCurrentInfo) m_nOffset = m_nScrollRange;
}

void QMLiveStateChat::OnChatRoomPresence(const char* room, const char* who, int presence) {
    QMVarnetChatRoom* chatRoom = m_Rooms.Find(room ? room : "");
    auto it = m_Info.find(room ? room : "");
    if (!chatRoom || it == m_Info.end() || !who) return;
    ChatRoomInfo* info = it->second;
    // The room takes the change first, because the participant counts read below must already
    // include it.
    chatRoom->OnParticipantPresence(who, presence);
    // Presence 1 is a join, and a join by anyone confirms the room. The user's own join gives no
    // line. Presence 5 is a departure; other values reach just the room itself.
    if (presence == 1) {
        if (strcasecmp(who, UserName())) AddSystemLine(info, TEXT_JOINED, who, 0);
        RecomputeTwoPerson(chatRoom, info);
        RoomReady(room);
        if (m_bFriendsLoaded && chatRoom->GetParticipantCount() <= 2) MarkKnown();
    } else if (presence == 5) {
        AddSystemLine(info, TEXT_LEFT, who, 0);
        info->twoPerson = 0;
        // Null makes UpdateAnimation fetch a picture again, so whoever comes next does not show up
        // with the old partner's face.
        delete info->partnerAvatar;
        info->partnerAvatar = nullptr;
    }
    if (info == m_pCurrentInfo) m_nOffset = m_nScrollRange;
}

// A failed setup is reported as a timeout of request 0, which ends in OnRequestFailure and shows
// the text for code 41 in a box.
void QMLiveStateChat::OnChatRoomConfigResult(const char* room, bool ok) {
    if (ok)
        RoomReady(room);
    else
        OnRequestTimeout(0);
}

void QMLiveStateChat::OnChatDisconnect(int code) {
    // The lines are written to every room before the base starts the disconnect.
    for (auto& entry : m_Info) AddSystemLine(entry.second, TEXT_LOST, nullptr, code);
    QMLiveState::OnChatDisconnect(code);
}

// ---- touches ----

std::string QMLiveStateChat::TalkerAt(int y) const {
    if (!m_pCurrentInfo || !m_pCurrentRoom) return "";
    // With two people in the room the right side shows the partner's picture instead of names, so
    // any height there means the partner.
    if (m_pCurrentInfo->twoPerson) {
        for (int i = 0; i < m_pCurrentRoom->GetParticipantCount(); ++i)
            if (const char* who = m_pCurrentRoom->GetParticipant(i); who && strcasecmp(who, UserName())) return who;
        return "";
    }
    for (size_t i = 0; i < m_Layout.size() && i < m_pCurrentInfo->messages.size(); ++i) {
        const MsgRecord& m = m_pCurrentInfo->messages[i];
        // The layout holds positions in the whole text; less the scroll offset they are screen
        // positions. A touch in the gap between two bubbles matches none and gives an empty text,
        // as do system lines and the user's own.
        const int top = m_Layout[i].first - m_nOffset;
        if (y < top || y >= top + m_Layout[i].second) continue;
        if (m.system || !strcasecmp(m.sender.c_str(), UserName())) return "";
        return m.sender;
    }
    return "";
}

// A tap on a tab selects its room; a tap to the right of the last tab creates a new one, as long
// as there are fewer than MAX_ROOMS.
void QMLiveStateChat::TapTab(int x) {
    const int tab = x / TAB_WIDTH;
    if (tab < m_Rooms.Count()) {
        SelectRoom(m_Rooms.Get(tab), true);
        return;
    }
    if (m_Rooms.Count() >= MAX_ROOMS || !m_qm_chat) return;
    const std::string name = NewRoomName();
    if (QMVarnetChatRoom* room = m_qm_chat->CreateChatRoom(name.c_str(), UserName())) {
        AddChatRoom(room);
        m_nSubState = SUB_JOINING;
    }
}

int QMLiveStateChat::HandleEvent(const _event& e) {
    const bool down = e.nState == _event::STATE_PRESSED;
    // The sub-states with a box or panel swallow every event, so nothing beneath can be pressed.
    // During SUB_JOINING only the base's menu reacts.
    switch (m_nSubState) {
        case SUB_JOINING: return QMLiveState::HandleEvent(e);
        case SUB_MESSAGE:
            if (down) m_nSubState = SUB_CHAT;
            return 1;
        case SUB_CLOSE:
        case SUB_LEAVE:
        case SUB_ADD_FRIEND: m_pPair->HandleEvent(e); return 1;
        case SUB_COLOUR: {
            if (m_pColourMenu->HandleEvent(e)) return 1;
            if (!down || e.x < 91 || e.y < 100) return 1;
            // Cells are 78 by 53 pixels, four to a row, starting at (91, 100). A press at (250,
            // 160) gives 2 + 4 * 1 = 6. PaintColours uses the same spacing, so both must change
            // together.
            const int cell = (e.x - 91) / 78 + 4 * ((e.y - 100) / 53);
            // The column is tested on its own: at x = 410 it would be 4 and read as the first cell
            // of the next row.
            if (cell >= 0 && cell < COLOURS && (e.x - 91) / 78 < 4) m_nPickColour = cell;
            return 1;
        }
        default: break;
    }
    if (m_pChatMenu->HandleEvent(e)) return 1;
    if (QMLiveState::HandleEvent(e)) return 1;
    switch (e.nState) {
        case _event::STATE_PRESSED:
            m_bDragging = 0;
            if (e.y <= TAB_HEIGHT) {
                m_bTabAreaPressed = 1;
                m_nTabPress = 0;
                // For a press on the tab bar m_nTouchY holds the x position; the move test further
                // down relies on that.
                m_nTouchY = e.x;
                return 1;
            }
            if (e.y >= 281) {
                m_bInputPressed = 1;
                return 1;
            }
            // The right-hand column belongs to the talkers. Touching someone who is not a friend
            // offers to add them; for anyone else the press goes on and may start a drag.
            if (e.x > 400 && e.y < 280) {
                const std::string talker = TalkerAt(e.y);
                if (!talker.empty() && !IsFriend(talker.c_str())) {
                    // The name is cut to its 16-byte field.
                    std::snprintf(m_szAddName, sizeof m_szAddName, "%s", talker.c_str());
                    char text[160];
                    std::snprintf(text, sizeof text, GetString(TEXT_NOT_FRIEND), m_szAddName);
                    ShowBox(TEXT_CONFIRM, text, SUB_ADD_FRIEND);
                    return 1;
                }
            }
            if (m_nTextHeight > 285) {
                m_bDragging = 1;
                m_nTouchY = e.y;
                m_nPrevOffset = m_nOffset;
                m_nSpeed = 0;
            }
            return 1;
        case _event::STATE_HELD:
            if (m_bDragging) {
                const int before = m_nOffset;
                // The text follows the finger: from offset 50, a touch at y = 200 moved to 170
                // gives 80. The last step is kept as the speed, and UpdateAnimation lets the text
                // glide on with it after the release.
                m_nOffset = std::max(0, std::min(m_nPrevOffset + m_nTouchY - e.y, m_nScrollRange));
                m_nSpeed = m_nOffset - before;
            }
            // More than 4 pixels sideways, or leaving the bar, turns the press into something else
            // than a tap, and the release then selects no tab.
            if (m_bTabAreaPressed && (std::abs(e.x - m_nTouchY) > 4 || e.y > TAB_HEIGHT)) {
                m_bTabAreaPressed = 0;
                m_nTabPress = -1;
            }
            if (m_bInputPressed && e.y < 281) m_bInputPressed = 0;
            return 1;
        case _event::STATE_RELEASED:
            m_bDragging = 0;
            if (m_bTabAreaPressed) {
                m_bTabAreaPressed = 0;
                m_nTabPress = -1;
                if (e.y <= TAB_HEIGHT) TapTab(e.x);
            } else if (m_bInputPressed) {
                m_bInputPressed = 0;
                // The line is typed on the service's edit screen; it goes when the chat is back.
                if (m_pHost && e.y >= 281) {
                    // Tells SwitchState to send the line when this screen is current again.
                    m_bEditing = 1;
                    m_pHost->PushQMLiveState(new QMLiveStateEdit(m_pHost, GetString(TEXT_INPUT_TITLE), m_szInput, false,
                                                                 INPUT_BYTES - 1, false));
                }
            }
            return 1;
        default: return 0;
    }
}

int QMLiveStateChat::UpdateAnimation() {
    // Rooms that never confirmed their join say so (checked before this frame's replies come in).
    const int now = Now();
    // Writing -1 makes the timeout line appear once. The state stays 2, so a confirmation that
    // comes late can still make the room ready through RoomReady.
    for (auto& entry : m_Info) {
        ChatRoomInfo* info = entry.second;
        if (info->state != 2 || info->joinTime < 0 || now - info->joinTime <= JOIN_TIMEOUT_MS) continue;
        AddLine(info, kSystemSender, GetString(TEXT_TIMEOUT), 0, true);
        info->joinTime = -1;
        if (info == m_pCurrentInfo && m_nSubState == SUB_JOINING) m_nSubState = SUB_CHAT;
    }
    switch (m_nSubState) {
        case SUB_COLOUR: m_pColourMenu->Update(); break;
        case SUB_CLOSE:
        case SUB_LEAVE:
        case SUB_ADD_FRIEND: m_pPair->Update(); break;
        default: m_pChatMenu->Update(); break;
    }
    const int result = QMLiveState::UpdateAnimation();
    // The list is asked for once. A failed request takes m_bFriendsRequested back, and the next
    // frame tries again.
    if (!m_bFriendsLoaded && !m_bFriendsRequested && m_qm_userFriend) {
        m_bFriendsRequested = 1;
        m_qm_userFriend->sendGetUserFriends(0, 0);
    }
    if (m_nSubState == SUB_CHAT) {
        if (!m_bDragging && m_nSpeed != 0) {
            // The glide loses 5 pixels of speed per frame: a speed of 12 moves the text by 12, 7
            // and 2 and then stops. At either end the offset is held in range.
            m_nOffset = std::max(0, std::min(m_nOffset + m_nSpeed, m_nScrollRange));
            m_nSpeed = m_nSpeed > 0 ? std::max(0, m_nSpeed - 5) : std::min(0, m_nSpeed + 5);
        }
        // After 20 frames of holding the bar counts as pressed. m_nTabFade then rises by one per
        // frame up to 11 and falls again after the release.
        if (m_bTabAreaPressed && m_nTabPress >= 0 && ++m_nTabPress >= TAB_PRESS_FRAMES) m_bTabPressed = 1;
        m_nTabFade = m_bTabPressed ? std::min(m_nTabFade + 1, static_cast<int>(TAB_FADE)) : std::max(m_nTabFade - 1, 0);
        if (!m_bTabAreaPressed) m_bTabPressed = 0;
        // One picture is fetched at a time, because replies find their room through the single
        // pointer m_pAvatarInfo. The first two-person room without a picture goes first.
        if (!m_bAvatarRequest && m_qm_user) {
            for (auto& entry : m_Info) {
                QMVarnetChatRoom* room = m_Rooms.Find(entry.first.c_str());
                if (!entry.second->twoPerson || entry.second->partnerAvatar || !room) continue;
                for (int i = 0; i < room->GetParticipantCount(); ++i) {
                    const char* who = room->GetParticipant(i);
                    if (!who || !strcasecmp(who, UserName())) continue;
                    m_bAvatarRequest = 1;
                    m_pAvatarInfo = entry.second;
                    m_qm_user->sendGetUserPhoto(who);
                    break;
                }
                if (m_bAvatarRequest) break;
            }
        }
    }
    return result;
}

// ---- painting ----

void QMLiveStateChat::PaintMessages() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    if (!m_pCurrentInfo || !font) return;
    const bool two = m_pCurrentInfo->twoPerson != 0;
    // The clip keeps half-scrolled bubbles out of the tab bar above and the input bar below.
    g->SetClip(0, TAB_HEIGHT + 1, 480, 280 - TAB_HEIGHT - 1);
    for (size_t i = 0; i < m_Layout.size() && i < m_pCurrentInfo->messages.size(); ++i) {
        const MsgRecord& m = m_pCurrentInfo->messages[i];
        const int y = m_Layout[i].first - m_nOffset, height = m_Layout[i].second;
        if (y + height < 0 || y > 280) continue;
        const int lines = font->InitPage(m.line.c_str(), TEXT_WIDTH);
        if (m.system) {
            font->DrawPage(g, m.line.c_str(), 98, y, ANCHOR_LEFT | ANCHOR_TOP, 0);
            continue;
        }
        font->UpdateStringSizeEN(m.line.c_str());
        // A bubble with a single line is as wide as its text plus 10 pixels, and a wrapped one
        // takes the full 276.
        const int width = lines <= 1 ? std::min(font->GetStringWidth(), static_cast<int>(TEXT_WIDTH)) + 10 : 276;
        const int colour = m.colour >= 0 && m.colour < COLOURS ? m.colour : 0;
        const bool own = !strcasecmp(m.sender.c_str(), UserName());
        // The bubble frame is scaled from 276 by 104 pixels: a bubble 42 high gives sy of about
        // 0.40. The tails are drawn outside the scaling and keep their shape.
        const float sx = static_cast<float>(width) / 276, sy = static_cast<float>(height) / 104;
        if (own) {
            if (box) {
                g->BeginScale(sx, sy, 92, y);
                box->PaintFrame(g, FRAME_BUBBLE + colour, 92, y, ASprite::FLAG_MIRROR_H, 0, 0);
                g->EndScale();
                box->PaintFrame(g, FRAME_TAIL + colour, 93, y, ASprite::FLAG_MIRROR_H, 0, 0);
            }
            font->DrawPage(g, m.line.c_str(), 98, y + 5, ANCHOR_LEFT | ANCHOR_TOP, 0);
            continue;
        }
        if (box) {
            // Bubbles of others keep their right edge at 388 and grow to the left, so the text
            // starts at 393 - width; a width of 106 puts it at 287. The user's own are mirrored
            // and grow to the right from 92.
            g->BeginScale(sx, sy, 388, y);
            box->PaintFrame(g, FRAME_BUBBLE + colour, 388, y, 0, 0, 0);
            g->EndScale();
            box->PaintFrame(g, FRAME_TAIL + colour, 387, y, 0, 0, 0);
        }
        font->DrawPage(g, m.line.c_str(), 393 - width, y + 5, ANCHOR_LEFT | ANCHOR_TOP, 0);
        if (!two) {
            if (box) box->PaintFrame(g, FRAME_NAME_TAG, 400, y, 0, 0, 0);
            font->DrawString(g, m.sender.c_str(), 439, y + 13, ANCHOR_HCENTER | ANCHOR_VCENTER, 79);
            if (!m.known && box) box->PaintFrame(g, FRAME_STRANGER, 398, y - 10, 0, 0, 0);
        }
    }
    g->ResetClip();
    if (m_nTextHeight > 285 && box) {
        box->PaintFrame(g, FRAME_BAR, 400, VIEW_TOP, 0, 0, 0);
        const int length = std::max(10, std::min(m_nBarLength, 250));
        // The bar travels over what is left of its 250 pixels: with length 163 and range 200,
        // offset 100 puts it 43 pixels down and offset 200 puts it 87 down, flush with the end.
        const int top = VIEW_TOP + (m_nScrollRange > 0 ? (250 - length) * m_nOffset / m_nScrollRange : 0);
        g->SetClip(400, top, 6, length);
        // The bar is built from pieces 10 pixels apart, and the clip cuts the last one to the
        // exact length.
        for (int k = top; k < top + length; k += 10) box->PaintFrame(g, FRAME_THUMB, 400, k, 0, 0, 0);
        g->ResetClip();
    }
}

void QMLiveStateChat::PaintTabs() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    CQMLiveFont* font = m_pHost->GetFont(TAB_FONT);
    const int count = m_Rooms.Count();
    for (int n = 0; n < count; ++n) {
        QMVarnetChatRoom* room = m_Rooms.Get(n);
        if (box) box->PaintFrame(g, room == m_pCurrentRoom ? FRAME_TAB_ON : FRAME_TAB_OFF, TAB_WIDTH * n, 0, 0, 0, 0);
        if (font && room)
            font->DrawString(g, room->GetName(), TAB_WIDTH * n + 30, 11, ANCHOR_HCENTER | ANCHOR_VCENTER, 55);
    }
    if (count < MAX_ROOMS) {
        // The rest of the bar has its own frame for each number of rooms, counted down from 90:
        // one room gives 89. Its caption is centred between the last tab and the right edge.
        if (box) box->PaintFrame(g, FRAME_TAB_REST - count, TAB_WIDTH * count, 0, 0, 0, 0);
        if (font)
            font->DrawString(g, GetString(TEXT_ROOMS), (TAB_WIDTH * count + 480) / 2, 11,
                             ANCHOR_HCENTER | ANCHOR_VCENTER, 480 - TAB_WIDTH * count - 10);
    }
    if (m_nTabFade > 0) {
        // A press held on the bar lights the tabs.
        CKeepColor keep(g);
        // The top byte is the alpha: at the full 11 steps it is 88 of 255, so the tabs stay
        // readable under the white.
        g->m_nColor = static_cast<unsigned int>(m_nTabFade * 8) << 24 | 0xFFFFFFu;
        g->FillRect(0, 0, 480, TAB_HEIGHT);
    }
}

void QMLiveStateChat::PaintColours() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX);
    DimScreen();
    // DimScreen leaves its grey as the draw colour; without white the panel would be tinted.
    g->m_nColor = 0xFFFFFFFFu;
    if (!box) return;
    box->PaintFrame(g, FRAME_PANEL, 0, 0, 0, 0, 0);
    for (int i = 0; i < COLOURS; ++i) {
        // Cell 6 lies in the third column of the second row, at (237, 140).
        const int x = 81 + 78 * (i % 4), y = 87 + 53 * (i / 4);
        box->PaintFrame(g, FRAME_CELL + i, x, y, 0, 0, 0);
        if (i == m_nPickColour) box->PaintFrame(g, FRAME_CHOSEN, x, y, 0, 0, 0);
        box->PaintFrame(g, FRAME_SWATCH + i, x + 10, y + 10, 0, 0, 0);
    }
    m_pColourMenu->Repaint(m_pHost);
}

void QMLiveStateChat::Paint() {
    // The painting helpers called below use the host and its graphics without testing them again,
    // so both are checked here.
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    CGraphics* g = m_pHost->GetGraphics();
    m_pHost->ClearScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, CHAT_BACKGROUND, 0, 0, 0, 0, 0);
    PaintAvatar(g_pAvatarImage, 2, 27, 78, 78);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    if (font) font->DrawString(g, UserName(), 41, 119, ANCHOR_HCENTER | ANCHOR_VCENTER, 79);
    if (m_pCurrentInfo && m_pCurrentInfo->twoPerson && m_pCurrentRoom) {
        PaintAvatar(m_pCurrentInfo->partnerAvatar, 404, 27, 74, 74);
        for (int i = 0; i < m_pCurrentRoom->GetParticipantCount(); ++i) {
            const char* who = m_pCurrentRoom->GetParticipant(i);
            if (!who || !strcasecmp(who, UserName())) continue;
            if (font) font->DrawString(g, who, 443, 119, ANCHOR_HCENTER | ANCHOR_VCENTER, 79);
        }
        if (!m_pCurrentInfo->partnerIsFriend)
            if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
                box->PaintFrame(g, FRAME_STRANGER, 398, -2, 0, 0, 0);
    }
    PaintMessages();
    PaintTabs();
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX)) box->PaintFrame(g, FRAME_INPUT, 0, 280, 0, 0, 0);
    if (font) font->DrawString(g, m_szInput, 50, 300, ANCHOR_LEFT | ANCHOR_VCENTER, 340);
    m_pChatMenu->Repaint(m_pHost);
    QMLiveState::Paint();
    // Boxes, panel and loading sign come last, over the finished chat. The loading sign and the
    // colour panel dim what lies beneath them.
    switch (m_nSubState) {
        case SUB_JOINING: PaintLoading(); break;
        case SUB_COLOUR: PaintColours(); break;
        case SUB_CLOSE:
        case SUB_LEAVE:
        case SUB_ADD_FRIEND:
            m_pMessageBox->Repaint(m_pHost);
            m_pPair->Repaint(m_pHost);
            break;
        case SUB_MESSAGE: m_pMessageBox->Repaint(m_pHost); break;
        default: break;
    }
}
