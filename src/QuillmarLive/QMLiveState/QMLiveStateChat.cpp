/*
 * Runs the service's chat screen, which holds several rooms as tabs and keeps a record of lines
 * and join state for each. m_nSubState decides which menu gets a touch and whether the text
 * scrolls. A room starts out joining; RoomReady or the time limit in UpdateAnimation then opens
 * the chat. m_pCurrentRoom and m_pCurrentInfo change together and Layout must follow, since
 * scrolling and the search for a touched line read the positions it computes. Touches set flags
 * and speeds in HandleEvent, and UpdateAnimation carries them on frame by frame.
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

// The mask keeps the time in 0 to 0x7FFFFFFF, so a negative joinTime is free to mean that no join
// is being waited for.
int Now() { return static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF); }

MenuItem* AddItem(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, int sprite, int frame, int x,
                  int y, int pressedSprite, int pressed, int px, int py, const char* title = "") {
    MenuItem* item = menu->AddMenuItem(observer, id, title, r);
    item->SetPic(sprite, frame, x, y);
    item->SetSelPic(pressedSprite, pressed, px, py);
    item->SetFont(0);
    return item;
}

}  // namespace

// Sender of the welcome and timeout lines. They are added with the system flag, so the name is not
// looked up among friends or participants.
const char* const QMLiveStateChat::kSystemSender = "Quillmar";

// Changes A to Z only, whatever the locale, so the bytes of multibyte characters pass through
// untouched. Null gives an empty string.
std::string QMLiveStateChat::Lower(const char* text) {
    std::string out = text ? text : "";
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

QMLiveStateChat::ChatRoomInfo::~ChatRoomInfo() { delete partnerAvatar; }

// A null room is allowed: the screen then has no current info and Layout works on an empty list.
QMLiveStateChat::QMLiveStateChat(QMLiveStateHandler* host, QMVarnetChatRoom* room) : QMLiveState(host, true) {
    EnableGo(false);
    // The close item ends the chat; the base's back would lie under the colour button.
    if (MenuItem* back = m_pMenu->GetItemById(ITEM_BACK)) back->SetVisible(false);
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
    // NewInfo adds its welcome line before m_pCurrentInfo points at the new record, so AddLine
    // skips the layout. Without this call that line would have no position.
    Layout();
}

// The rooms are left while m_Rooms still lists them. The info records belong to this screen and
// are deleted here, each with its partner's avatar.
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

// A second call for the same jid deletes the old record and its lines, so pointers to it must be
// replaced with the one returned. State 2 means the join is unconfirmed, and joinTime starts the
// wait that UpdateAnimation measures.
QMLiveStateChat::ChatRoomInfo* QMLiveStateChat::NewInfo(const char* jid) {
    ChatRoomInfo*& slot = m_Info[jid ? jid : ""];
    delete slot;
    slot = new ChatRoomInfo();
    slot->state = 2;
    slot->joinTime = Now();
    AddLine(slot, kSystemSender, GetString(TEXT_WELCOME), 0, true);
    return slot;
}

// Makes the room current but leaves m_nSubState alone; TapTab sets SUB_JOINING itself afterwards.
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

// Splits a leading colour mark from the text: "\3\hello" gives colour 3 and "hello". A mark with a
// bad number is still removed and gives colour 0, so "\x\hi" becomes "hi". Text without a second
// backslash stays whole. The limit of three digits keeps atoi within range.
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

// Finds the first free number from 2 up: for Anna, "2-Anna", or "3-Anna" once a key of m_Info
// begins with "2-anna@". The '@' in the prefix keeps "2-ann" from matching "2-anna". The
// comparison uses the lowered name, while the result keeps the user's own case.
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

// A friendship still pending does not count, so such a talker can still bring up the add-friend
// question.
bool QMLiveStateChat::IsFriend(const char* name) const {
    const int i = QMLiveStateFriends::FindFriend(name);
    return i >= 0 && m_qm_userFriend->GetState(i) != QMLiveStateFriends::STATE_PENDING;
}

// Until the friend list has loaded, everyone counts as known; MarkKnown judges the stored lines
// again. The user's own lines are known in either case.
bool QMLiveStateChat::IsKnown(const char* sender) const {
    return !m_bFriendsLoaded || !strcasecmp(sender ? sender : "", UserName()) || IsFriend(sender);
}

// An out-of-range colour becomes 0. Only a line for the current room triggers a new layout; the
// other rooms are laid out when SelectRoom shows them. The scroll position does not follow the new
// line.
void QMLiveStateChat::AddLine(ChatRoomInfo* info, const char* sender, const std::string& line, int colour,
                              bool system) {
    if (!info) return;
    MsgRecord m;
    m.sender = sender ? sender : "";
    m.line = line;
    m.colour = colour >= 0 && colour < COLOURS ? colour : 0;
    m.system = system;
    m.known = system || IsKnown(sender);
    info->messages.push_back(m);
    if (info == m_pCurrentInfo) Layout();
}

// The service text is the format string: it needs a %s when name is given and an integer
// conversion when it is null. Results over 255 bytes are cut.
void QMLiveStateChat::AddSystemLine(ChatRoomInfo* info, int text, const char* name, int number) {
    char line[256];
    if (name)
        std::snprintf(line, sizeof line, GetString(text), name);
    else
        std::snprintf(line, sizeof line, GetString(text), number);
    AddLine(info, GetString(TEXT_INFO), line, 0, true);
}

int QMLiveStateChat::LineHeight() const {
    CQMLiveFont* font = m_pHost ? m_pHost->GetFont(TEXT_FONT) : nullptr;
    return font ? std::max(font->GetLineHeight(), 1) : 16;
}

// Where each line of the current room goes: a bubble is its lines' height + 10, and 10 pixels lie
// between two.
void QMLiveStateChat::Layout() {
    // Entries run parallel to the messages, which TalkerAt relies on. At a line height of 16, a
    // two-line bubble takes 2 * 16 + 10 = 42 pixels; a system line gets no extra 10. Every message
    // counts as at least one line, even an empty one.
    m_Layout.clear();
    CQMLiveFont* font = m_pHost ? m_pHost->GetFont(TEXT_FONT) : nullptr;
    int y = VIEW_TOP;
    for (const MsgRecord& m : m_pCurrentInfo ? m_pCurrentInfo->messages : std::vector<MsgRecord>()) {
        const int lines = font ? std::max(font->InitPage(m.line.c_str(), TEXT_WIDTH), 1) : 1;
        const int height = lines * LineHeight() + (m.system ? 0 : 10);
        m_Layout.push_back({y, height});
        y += height + LINE_GAP;
    }
    m_nTextHeight = y;
    // A text height of 565 gives a scroll range of 280 and a bar of 78400 / 560 = 140. Up to 285
    // both are 0. The old offset is then clamped, as another room's text may be shorter.
    m_nScrollRange = std::max(0, m_nTextHeight - 285);
    m_nBarLength = m_nTextHeight > 285 ? 78400 / std::max(m_nTextHeight - 5, 1) : 0;
    m_nOffset = std::max(0, std::min(m_nOffset, m_nScrollRange));
}

// Creates the record if the room has none yet. The jump to the end must come after Layout, which
// computes m_nScrollRange for the new room.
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

// Two participants are not enough: if a third person wrote and then left, their lines are still in
// the record, and TalkerAt would credit every height to the remaining partner. System lines are
// ignored.
void QMLiveStateChat::RecomputeTwoPerson(QMVarnetChatRoom* room, ChatRoomInfo* info) {
    bool two = room && room->GetParticipantCount() == 2;
    for (const MsgRecord& m : info->messages)
        if (two && !m.system && room->FindParticipant(m.sender.c_str()) < 0) two = false;
    info->twoPerson = two;
}

// Setting joinTime to -1 stops the timeout. The sub-state moves on only from SUB_JOINING, so a
// reply for a background room, or one arriving while a box is open, does not disturb the screen.
void QMLiveStateChat::RoomReady(const char* jid) {
    auto it = m_Info.find(jid ? jid : "");
    if (it == m_Info.end()) return;
    it->second->state = 1;
    it->second->joinTime = -1;
    if (it->second == m_pCurrentInfo && m_nSubState == SUB_JOINING) m_nSubState = SUB_CHAT;
}

// A negative title leaves the title empty. The sub-state picks how the box is answered:
// SUB_MESSAGE closes on any press, while the closing, leaving and add-friend states wait for the
// yes/no pair.
void QMLiveStateChat::ShowBox(int title, const char* text, int subState) {
    m_pMessageBox->SetTitle(title >= 0 ? GetString(title) : "");
    m_pMessageBox->SetText(text);
    m_nSubState = static_cast<unsigned char>(subState);
}

// Judges again all that was decided with an older friend list. partnerIsFriend is updated only in
// rooms of at most two; larger rooms keep their former value.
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

// ---- touches ----

std::string QMLiveStateChat::TalkerAt(int y) const {
    if (!m_pCurrentInfo || !m_pCurrentRoom) return "";
    // With only one possible partner the height does not matter, so a touch beside any line, or
    // beside none, finds that person.
    if (m_pCurrentInfo->twoPerson) {
        for (int i = 0; i < m_pCurrentRoom->GetParticipantCount(); ++i)
            if (const char* who = m_pCurrentRoom->GetParticipant(i); who && strcasecmp(who, UserName())) return who;
        return "";
    }
    for (size_t i = 0; i < m_Layout.size() && i < m_pCurrentInfo->messages.size(); ++i) {
        const MsgRecord& m = m_pCurrentInfo->messages[i];
        // Layout positions are in text coordinates; subtracting the offset gives the screen. A
        // bubble at 300 with height 42 and offset 100 covers 200 to 241. Touches in the gap
        // between bubbles find nobody.
        const int top = m_Layout[i].first - m_nOffset;
        if (y < top || y >= top + m_Layout[i].second) continue;
        if (m.system || !strcasecmp(m.sender.c_str(), UserName())) return "";
        return m.sender;
    }
    return "";
}

// A tap anywhere right of the last tab asks for a new room, as long as MAX_ROOMS is not reached.
// If the client returns no room, the screen stays as it was.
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

// The sub-states with a box or picker take every touch, so nothing beneath them reacts. While
// joining, only the base's handler is asked.
int QMLiveStateChat::HandleEvent(const _event& e) {
    const bool down = e.nState == _event::STATE_PRESSED;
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
            // Touches left of or above the grid must go first: integer division rounds toward
            // zero, so they could otherwise land in column or row 0.
            if (!down || e.x < 91 || e.y < 100) return 1;
            // Cells are 78 by 53 pixels, four to a row: (180, 160) gives column 1, row 1, cell 5.
            // The column test rejects touches right of the grid, which would otherwise count as
            // the next row's first cell.
            const int cell = (e.x - 91) / 78 + 4 * ((e.y - 100) / 53);
            if (cell >= 0 && cell < COLOURS && (e.x - 91) / 78 < 4) m_nPickColour = cell;
            return 1;
        }
        default: break;
    }
    // The menu goes before the area tests because its send and colour items lie inside the input
    // strip that starts at y 281.
    if (m_pChatMenu->HandleEvent(e)) return 1;
    if (QMLiveState::HandleEvent(e)) return 1;
    switch (e.nState) {
        case _event::STATE_PRESSED:
            m_bDragging = 0;
            if (e.y <= TAB_HEIGHT) {
                m_bTabAreaPressed = 1;
                m_nTabPress = 0;
                // Tabs lie side by side, so during a tab press m_nTouchY holds the x position.
                m_nTouchY = e.x;
                return 1;
            }
            if (e.y >= 281) {
                m_bInputPressed = 1;
                return 1;
            }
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
                // Measured from where the press began: pressed at y 200 with offset 50, a finger
                // now at 170 gives 80. The last step is kept as m_nSpeed, which moves the text on
                // after the release.
                m_nOffset = std::max(0, std::min(m_nPrevOffset + m_nTouchY - e.y, m_nScrollRange));
                m_nSpeed = m_nOffset - before;
            }
            // Sliding more than 4 pixels sideways or leaving the bar cancels the tap, and -1 stops
            // the count of held frames.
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
    for (auto& entry : m_Info) {
        ChatRoomInfo* info = entry.second;
        // Clearing joinTime below makes the timeout line appear once per wait instead of every
        // frame.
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
    // m_bFriendsRequested keeps the list from being asked for again each frame while the reply is
    // outstanding.
    if (!m_bFriendsLoaded && !m_bFriendsRequested && m_qm_userFriend) {
        m_bFriendsRequested = 1;
        m_qm_userFriend->sendGetUserFriends(0, 0);
    }
    if (m_nSubState == SUB_CHAT) {
        if (!m_bDragging && m_nSpeed != 0) {
            // The text glides on and slows by 5 a frame: a speed of 12 moves it 12, 7 and 2
            // pixels, then stops. The clamp holds it at either end.
            m_nOffset = std::max(0, std::min(m_nOffset + m_nSpeed, m_nScrollRange));
            m_nSpeed = m_nSpeed > 0 ? std::max(0, m_nSpeed - 5) : std::min(0, m_nSpeed + 5);
        }
        // A press held for TAB_PRESS_FRAMES frames counts as a long one; m_nTabFade then climbs
        // one step a frame up to TAB_FADE and falls back the same way after the release.
        if (m_bTabAreaPressed && m_nTabPress >= 0 && ++m_nTabPress >= TAB_PRESS_FRAMES) m_bTabPressed = 1;
        m_nTabFade = m_bTabPressed ? std::min(m_nTabFade + 1, static_cast<int>(TAB_FADE)) : std::max(m_nTabFade - 1, 0);
        if (!m_bTabAreaPressed) m_bTabPressed = 0;
        // Asks for one partner photo at a time. m_pAvatarInfo remembers which record the request
        // was for, and the outer loop stops as soon as one is sent.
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
