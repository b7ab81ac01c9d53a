#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>
#include "Online/OnlineState.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Graphics.h"

namespace {

// HandleEvent takes the y of this rectangle as the top of the touch band for a body; 102 + 162 is
// the 264 that it uses as the bottom while writing.
const _TouchRect kBodyArea = {90, 102, 315, 162};

// A negative frame leaves the normal picture unset. The normal and the pressed picture share one
// offset, so the button does not jump when it is pressed.
MenuItem* AddButton(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, int frame, int pressed,
                    int x = 0, int y = 0, const char* title = "") {
    MenuItem* item = menu->AddMenuItem(observer, id, title, r);
    if (frame >= 0) item->SetPic(CQMLive::SPRITE_MENU, frame, x, y);
    item->SetSelPic(CQMLive::SPRITE_MENU, pressed, x, y);
    return item;
}

// Accepts the six single bits, which add up to the 63 passed with the header requests. A combined
// value such as 3 or an unset 0 is refused, and SendRead then reloads the headers before it reads.
bool Readable(int type) { return type == 1 || type == 2 || type == 4 || type == 8 || type == 16 || type == 32; }

// Gives the game's current menu if its m_bMenuFlag is set, otherwise null. Every step of the chain
// may be null, so it can be called without a running game.
CMenu* GameMenuWithServiceOpen() {
    CGame* game = GameApp();
    CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
    CMenu* menu = factory ? factory->GetCurrentMenu() : nullptr;
    return menu && menu->m_bMenuFlag ? menu : nullptr;
}

}  // namespace

QMLiveStateMessage::QMLiveStateMessage(QMLiveStateHandler* host, const char* friendName) : QMLiveState(host, true) {
    CQMLive* live = Live();
    // The language number is added to a button's base frame: language 2 turns 18 into 20. The
    // bases 18 and 24 lie six apart, so a language number of 6 would show the next button's
    // picture.
    const int lang = live ? live->getLang() : 0;
    m_pMessageBox = new CQMLiveMessageBox("", "");
    m_pInbox = new Menu(0, 0);
    AddButton(m_pInbox, this, ITEM_WRITE, {114, 250, 50, 48}, 18 + lang, 154);
    AddButton(m_pInbox, this, ITEM_DELETE, {233, 250, 50, 48}, 24 + lang, 155);
    AddButton(m_pInbox, this, ITEM_SENT, {349, 250, 50, 48}, 224 + lang, 157);
    AddButton(m_pInbox, this, ITEM_RELOAD, {380, 22, 60, 35}, 198, 153, 0, 2);
    m_pSentMenu = new Menu(0, 0);
    // The picture offset of -119 is 114 - 233, the distance between the delete button's touch area
    // here and its area in the received list.
    AddButton(m_pSentMenu, this, ITEM_DELETE, {114, 250, 50, 48}, 24 + lang, 155, -119, 0)
        ->SetSelPic(CQMLive::SPRITE_MENU, 155, -119, 0);
    AddButton(m_pSentMenu, this, ITEM_RELOAD, {380, 22, 60, 35}, 198, 153, 0, 2);
    m_pRead = new Menu(0, 0);
    AddButton(m_pRead, this, ITEM_REPLY, {114, 232, 50, 48}, 42 + lang, 158);
    AddButton(m_pRead, this, ITEM_DELETE_READ, {215, 232, 50, 48}, 48 + lang, 159);
    AddButton(m_pRead, this, ITEM_ADD_FRIEND, {315, 232, 50, 48}, 54 + lang, 160);
    m_pWrite = new Menu(0, 0);
    // The pick has a picture of its own, so that it can be seen.
    AddButton(m_pWrite, this, ITEM_PICK, {355, 65, 40, 30}, 197, 151);
    // One yes/no pair serves deletions, links and friend requests, so the code that shows it sets
    // the two titles first.
    m_pPair = new Menu(0, 0);
    AddButton(m_pPair, this, ITEM_NO, {136, 190, 79, 32}, 60, 161, 0, 9, GetString(TEXT_NO));
    AddButton(m_pPair, this, ITEM_YES, {263, 190, 79, 32}, 61, 162, 0, 9, GetString(TEXT_YES));
    if (MenuItem* go = m_pMenu->GetItemById(ITEM_GO)) go->SetTitle(GetString(TEXT_SEND));
    if (friendName) {
        // m_pFriendName points into this copy and doubles as the flag that the screen was opened
        // for one friend, which decides later whether to close or to go back to the list. The
        // string must not be reassigned while the pointer is in use.
        m_sFriendName = friendName;
        m_pFriendName = m_sFriendName.c_str();
        StartWriting(friendName);
    } else {
        EnableGo(false);
        // No request goes out here; the list shows whatever headers m_qm_message already holds.
        m_nSubState = SUB_INBOX;
    }
    // -1 means that no row is selected, which is the state of an empty list; the delete buttons
    // test for it.
    m_nSelected = m_qm_message && m_qm_message->getMsgListCount() > 0 ? 0 : -1;
}

QMLiveStateMessage::~QMLiveStateMessage() {
    delete m_pInbox;
    delete m_pRead;
    delete m_pWrite;
    delete m_pPair;
    delete m_pSentMenu;
}

// Outside the four views this gives the yes/no pair while m_bPair is set and null otherwise, so
// callers must test the result.
Menu* QMLiveStateMessage::GetMenuOf(int subState) const {
    switch (subState) {
        case SUB_INBOX: return m_pInbox;
        case SUB_READ: return m_pRead;
        case SUB_WRITE: return m_pWrite;
        case SUB_SENT: return m_pSentMenu;
        default: return m_bPair ? m_pPair : nullptr;
    }
}

// Counts the entries with read state 0 in the list loaded last. That is the number of unread
// messages while the received headers are loaded, which is why the badge is set straight after
// their reload.
int QMLiveStateMessage::GetNewMsgCount() {
    int n = 0;
    for (int i = 0; m_qm_message && i < m_qm_message->getMsgListCount(); ++i)
        if (m_qm_message->getMsgReadState(i) == 0) ++n;
    return n;
}

// Finds the first link, in upper or lower case, and gives its byte range with an exclusive end at
// the next blank, tab or line break or at the end of the text. Both values are -1 when there is
// none. For "see " followed by a link of 10 characters and a blank, start is 4 and end is 14.
void QMLiveStateMessage::checkHttpLink(const char* body, int& start, int& end) {
    start = end = -1;
    if (!body) return;
    static const char kScheme[] = "http://";
    const int n = static_cast<int>(std::strlen(body)), k = static_cast<int>(sizeof kScheme - 1);
    for (int i = 0; i + k <= n; ++i) {
        // The loop bound i + k <= n keeps body[i + j] inside the text. The cast to unsigned char
        // is needed because tolower is undefined for the negative values that a plain char can
        // hold.
        int j = 0;
        while (j < k && std::tolower(static_cast<unsigned char>(body[i + j])) == kScheme[j]) ++j;
        if (j < k) continue;
        start = i;
        end = i + k;
        while (end < n && !std::strchr("\t\n\r ", body[end])) ++end;
        return;
    }
}

// Line breaks are dropped after the cut, so they use up part of it: two breaks among the first
// TITLE_CHARS bytes make the title two bytes shorter. An empty body gives an empty title.
std::string QMLiveStateMessage::TitleOf(const std::string& body) {
    std::string title;
    for (char c : body.substr(0, TITLE_CHARS))
        if (c != '\n') title += c;
    return title;
}

// m_LinkArea holds the left x and top y of the link's start, then the right x of its end and the
// top y of its last line, all unscrolled. With a line height of 16, tops of 108 and 140 and no
// scrolling, y 108 to 123 is the first line, 140 to 155 the last, and the lines between count over
// their full width.
bool QMLiveStateMessage::IsTouchInLinkArea(int x, int y) const {
    if (m_nLinkStart < 0) return false;
    CQMLiveFont* font = m_pHost ? m_pHost->GetFont(TEXT_FONT) : nullptr;
    const int line = font ? font->GetLineHeight() : 16;
    const int top = m_LinkArea[1] - m_nOffset, bottom = m_LinkArea[3] - m_nOffset;
    if (y < top || y >= bottom + line) return false;
    const bool first = y < top + line, last = y >= bottom;
    // Both are true when the link fits on one line, and then its left and right limits apply
    // together.
    if (first && last) return x >= m_LinkArea[0] && x <= m_LinkArea[2];
    if (first) return x >= m_LinkArea[0] && x <= 390;
    if (last) return x >= 91 && x <= m_LinkArea[2];
    return x >= 91 && x <= 389;
}

// back is taken by value, so a caller may pass m_nSubState itself although it is overwritten here.
// A negative title leaves the heading empty. Without the pair, a press anywhere closes the box and
// leads to m_nBack.
void QMLiveStateMessage::ShowBox(int title, const char* text, int back, bool pair) {
    m_pMessageBox->SetTitle(title >= 0 ? GetString(title) : "");
    m_pMessageBox->SetText(text);
    m_nBack = static_cast<unsigned char>(back);
    m_bPair = pair;
    m_nSubState = SUB_MESSAGE;
}

void QMLiveStateMessage::ShowCode(int code, int back) {
    m_nErrorText = code;
    ShowBox(TEXT_ERROR, GetErrorString(code), back, false);
}

// SUB_INBOX is not set here but when the headers arrive, because until then the shared list may
// still hold the sent messages.
void QMLiveStateMessage::ReloadHeaders() {
    m_nSubState = SUB_BUSY;
    if (m_qm_message) m_qm_message->SendGetMessageHeader(63, 0, 0, 0);
}

// Copies the recipient, cut to the buffer if it is too long, so the sender's name of a list entry
// can be passed directly. A null name leaves the field empty.
void QMLiveStateMessage::StartWriting(const char* to) {
    std::snprintf(m_szRecipient, sizeof m_szRecipient, "%s", to ? to : "");
    m_szTitle[0] = 0;
    m_sBody.clear();
    EnableGo(true);
    m_nOffset = 0;
    m_nSubState = SUB_WRITE;
}

void QMLiveStateMessage::SendRead(int index) {
    if (!m_qm_message) return;
    // The type is kept because the reply handlers need it to decide how the body is decoded and
    // which buttons or questions follow.
    m_nOpenType = m_qm_message->getMsgType(index);
    m_nSubState = SUB_BUSY;
    if (m_bFromSentList) {
        m_bReadingSent = 1;
        m_qm_message->SendReadMySentMessage(m_qm_message->getMsgID(index));
    } else if (Readable(m_nOpenType)) {
        m_qm_message->SendReadMessage(m_qm_message->getMsgID(index));
    } else {
        // The row is remembered while the headers are fetched again; the REQUEST_HEADERS reply
        // then reads it if the new list is long enough.
        m_bReadPending = 1;
        m_nReadPending = index;
        m_qm_message->SendGetMessageHeader(63, 0, 0, 0);
    }
}

// The first tap on a row selects it and a second one opens it. Taps below the last row are
// ignored.
void QMLiveStateMessage::TapRow(int row) {
    const int count = m_qm_message ? m_qm_message->getMsgListCount() : 0;
    if (row < 0 || row >= count) return;
    if (row != m_nSelected) {
        m_nSelected = row;
        return;
    }
    // This must come before SendRead, which chooses the request by this flag and then overwrites
    // the sub-state it is taken from.
    m_bFromSentList = m_nSubState == SUB_SENT;
    SendRead(row);
}

// Titles are decoded in place, so this may run just once after each load; a second run would
// decode plain text. In the received list only user messages carry encoded titles, in the sent
// list all are treated as encoded.
void QMLiveStateMessage::DecodeTitles(bool all) {
    for (int i = 0; m_qm_message && i < m_qm_message->getMsgListCount(); ++i)
        if (all || m_qm_message->getMsgType(i) == TYPE_USER)
            m_qm_message->setMsgTitle(i, DecodeBase64(m_qm_message->getMsgTitle(i)).c_str());
}

// The inner max keeps the upper limit from going negative when the list is shorter than the view.
// Two messages more than ROWS allow an offset of up to 2 * ROW_HEIGHT.
void QMLiveStateMessage::ClampOffset() {
    const int count = m_qm_message ? m_qm_message->getMsgListCount() : 0;
    m_nOffset = std::max(0, std::min(m_nOffset, std::max(0, (count - ROWS) * ROW_HEIGHT)));
}

void QMLiveStateMessage::OnMenuItemClicked(int id) {
    switch (id) {
        case ITEM_WRITE: StartWriting(""); return;
        case ITEM_DELETE:
        case ITEM_DELETE_READ:
            if (m_nSelected < 0) return;
            // Tells the shared yes/no handler that the answer is about a deletion.
            m_bDeleteOne = 1;
            m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
            if (MenuItem* no = m_pPair->GetItemById(ITEM_NO)) no->SetTitle(GetString(TEXT_NO_PAIR));
            if (MenuItem* yes = m_pPair->GetItemById(ITEM_YES)) yes->SetTitle(GetString(TEXT_YES_PAIR));
            // The present sub-state goes into m_nBack, which serves twice: a no returns there, and
            // a yes uses it to tell the sent list from the received one.
            ShowBox(TEXT_CONFIRM, GetString(TEXT_DELETE), m_nSubState, true);
            return;
        case ITEM_RELOAD:
            if (m_nSubState == SUB_SENT) {
                m_nSubState = SUB_BUSY;
                if (m_qm_message) m_qm_message->SendGetMySentMessageHeader(2, 0, 0);
            } else {
                ReloadHeaders();
            }
            return;
        case ITEM_SENT:
            m_nSubState = SUB_BUSY;
            if (m_qm_message) m_qm_message->SendGetMySentMessageHeader(2, 0, 0);
            return;
        // The selected row is still the opened message, since a tap opens the row that is already
        // selected and a delayed read selects its row first.
        case ITEM_REPLY: StartWriting(m_qm_message ? m_qm_message->getMsgSender(m_nSelected) : ""); return;
        case ITEM_ADD_FRIEND:
            m_nSubState = SUB_BUSY;
            if (m_qm_userFriend && m_qm_message)
                m_qm_userFriend->sendAddUserFriend(m_qm_message->getMsgSender(m_nSelected),
                                                   GetString(TEXT_FRIEND_TEXT));
            return;
        case ITEM_PICK:
            m_nSubState = SUB_BUSY;
            // Marks the friend list as wanted for picking a recipient. The REQUEST_FRIEND_LIST
            // reply also follows the opening of a message, and m_nBack is how it tells the two
            // apart.
            m_nBack = SUB_WRITE;
            if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
            return;
        case ITEM_GO: {
            if (m_nSubState != SUB_WRITE) return;
            // The checks run before anything is sent, and each failure returns to the form with
            // the typed text kept.
            if (!m_szRecipient[0]) return ShowBox(TEXT_ERROR, GetString(TEXT_NO_RECIPIENT), SUB_WRITE, false);
            if (!CheckInput(m_szRecipient)) return ShowCode(67, SUB_WRITE);
            if (m_sBody.empty()) return ShowBox(TEXT_ERROR, GetString(TEXT_NO_BODY), SUB_WRITE, false);
            std::snprintf(m_szTitle, sizeof m_szTitle, "%s", TitleOf(m_sBody).c_str());
            m_nSubState = SUB_BUSY;
            // Keeps the form drawn during the wait and brings it back with its text if sending
            // fails.
            m_nBack = SUB_WRITE;
            // Title and body travel as Base64, but the length is that of the body before encoding:
            // a body of 3 bytes is sent as 4 characters with length 3.
            if (m_qm_message)
                m_qm_message->SendOnlineMessage(m_szRecipient, TYPE_USER, EncodeBase64(m_szTitle).c_str(),
                                                EncodeBase64(m_sBody).c_str(), static_cast<int>(m_sBody.size()));
            return;
        }
        case ITEM_YES:
        case ITEM_NO: {
            const bool yes = id == ITEM_YES;
            m_bPair = 0;
            // What yes and no mean depends on who asked, so the flags are tested in turn: a link,
            // then a deletion, then a friend request. Each flag is cleared at once so that it
            // cannot claim the next answer.
            if (m_bLinkQuestion) {
                m_bLinkQuestion = 0;
                m_nSubState = SUB_READ;
                if (yes) {
                    m_sOpenedLink = m_sLink;
                    QMLGoToLink(m_sLink.c_str());
                }
                return;
            }
            if (m_bDeleteOne) {
                m_bDeleteOne = 0;
                if (!yes) {
                    m_nSubState = m_nBack;
                    return;
                }
                // A deletion from the sent list has m_nBack at SUB_SENT. One from an opened sent
                // message has it at SUB_READ, so m_bReadingSent has to be tested as well.
                const bool sent = m_nBack == SUB_SENT || m_bReadingSent;
                m_nSubState = SUB_BUSY;
                if (m_qm_message && sent)
                    m_qm_message->SendDeleteMySentMessage(m_qm_message->getMsgID(m_nSelected));
                else if (m_qm_message)
                    m_qm_message->SendDeleteMessage(m_qm_message->getMsgID(m_nSelected));
                return;
            }
            // A friend request's answer; a notice's no waits for the reload.
            const char* sender = m_qm_message ? m_qm_message->getMsgSender(m_nSelected) : nullptr;
            // Other types have nothing to confirm, so yes and no both end in the reload below.
            if (m_nOpenType == TYPE_FRIEND_REQUEST && sender && m_qm_userFriend) {
                m_nSubState = SUB_BUSY;
                m_qm_userFriend->sendConfirmUserFriend(sender, yes ? 1 : 0);
                return;
            }
            ReloadHeaders();
            return;
        }
        case ITEM_BACK:
            if (m_nSubState == SUB_INBOX) {
                // After the pop nothing of this object is touched, only the game's own objects and
                // statics, so the rest works even if the pop destroys the screen.
                if (m_pHost) m_pHost->PopQMLiveState(true);
                if (CMenu* menu = GameMenuWithServiceOpen()) {
                    if (CGame* game = GameApp()) game->m_bOnlineShown = 0;
                    menu->m_bMenuFlag = 0;
                }
                if (COnlineState::m_nState == 24) COnlineState::m_nProcessState = 0;
            } else if (m_nSubState == SUB_READ && m_bReadingSent) {
                m_bReadingSent = 0;
                m_nSubState = SUB_BUSY;
                if (m_qm_message) m_qm_message->SendGetMySentMessageHeader(2, 0, 0);
            } else if (m_pFriendName) {
                if (m_pHost) m_pHost->PopQMLiveState(true);
            } else {
                EnableGo(false);
                ReloadHeaders();
            }
            return;
        default: return;
    }
}

// Prepares a received or a sent body for PaintRead and for link touches. Bodies written by users
// are decoded from Base64 and other types are taken as they are; the link is searched in the
// decoded text, so its range fits what is shown.
void QMLiveStateMessage::OnMessageRead(bool sent) {
    const std::string raw = m_qm_message ? m_qm_message->getMsgBody() : "";
    const bool user = sent || m_nOpenType == TYPE_USER;
    m_sReadBody = user ? DecodeBase64(raw) : raw;
    m_nOffset = 0;
    checkHttpLink(m_sReadBody.c_str(), m_nLinkStart, m_nLinkEnd);
    m_sLink = m_nLinkStart >= 0 ? m_sReadBody.substr(static_cast<size_t>(m_nLinkStart),
                                                     static_cast<size_t>(m_nLinkEnd - m_nLinkStart))
                                : std::string();
    // The layout is done once here for the line count and the link's place. The origin 90, 108 and
    // the width must match those in PaintRead, or link touches would miss the drawn text.
    if (CQMLiveFont* font = m_pHost ? m_pHost->GetFont(TEXT_FONT) : nullptr) {
        m_nBodyLines = font->InitPage(m_sReadBody.c_str(), BODY_WIDTH);
        if (m_nLinkStart >= 0)
            font->InitLinkPosition(m_sReadBody.c_str(), 90, 108, BODY_WIDTH, m_nLinkStart, m_nLinkEnd, m_LinkArea);
    }
}

void QMLiveStateMessage::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_HEADERS: {
            XP_DEBUG_OUT("[QMLiveStateMessage] Reget Message Successfully!\n");
            DecodeTitles(false);
            changeIconBadgeNumber(GetNewMsgCount());
            m_nSubState = SUB_INBOX;
            m_bFromSentList = 0;
            EnableGo(false);
            m_nOffset = 0;
            m_nSelected = m_qm_message && m_qm_message->getMsgListCount() > 0 ? 0 : -1;
            if (m_bReadPending) {
                m_bReadPending = 0;
                // The list has just been replaced and may be shorter than before. A remembered row
                // past its end is dropped, and the received list stays on screen.
                if (m_nReadPending >= 0 && m_nReadPending < (m_qm_message ? m_qm_message->getMsgListCount() : 0)) {
                    m_nSelected = m_nReadPending;
                    m_nSubState = SUB_BUSY;
                    m_qm_message->SendReadMessage(m_qm_message->getMsgID(m_nReadPending));
                }
                return;
            }
            // The notice for a sent message waits for this reload, so that the box lies over a
            // fresh list.
            if (m_bSent) {
                m_bSent = 0;
                ShowBox(TEXT_NOTICE, GetString(TEXT_SENT_NOTICE), SUB_INBOX, false);
            }
            return;
        }
        case REQUEST_READ:
            XP_DEBUG_OUT("[QMLiveStateMessage] Get Message Successfully!\n");
            OnMessageRead(false);
            // These types are shown as a page. It opens after the friend list has arrived, because
            // that list decides whether adding the sender is offered.
            if (m_nOpenType == TYPE_SYSTEM || m_nOpenType == TYPE_USER || m_nOpenType == TYPE_INVITATION) {
                m_nBack = SUB_READ;
                if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
                return;
            }
            // A friend request and the like: the body with yes and no.
            if (MenuItem* no = m_pPair->GetItemById(ITEM_NO)) no->SetTitle(GetString(TEXT_NO));
            if (MenuItem* yes = m_pPair->GetItemById(ITEM_YES)) yes->SetTitle(GetString(TEXT_YES));
            // Yes and no answer the message itself here. No box flag is set, so the handler goes
            // by m_nOpenType.
            ShowBox(-1, m_sReadBody.c_str(), SUB_INBOX, true);
            return;
        case REQUEST_FRIEND_LIST: {
            XP_DEBUG_OUT("[QMLiveStateMessage] Get friends list OK!\n");
            if (m_nBack == SUB_WRITE) {
                m_nSubState = SUB_WRITE;
                if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateFriends(m_pHost, m_szRecipient));
                return;
            }
            const char* sender = m_qm_message ? m_qm_message->getMsgSender(m_nSelected) : "";
            // The user's own name counts like a friend's, so the button for adding a friend is
            // hidden for it too. Names are compared exactly, including case.
            bool friendOrSelf = m_qm_user && sender && !std::strcmp(sender, m_qm_user->getUserName());
            for (int i = 0; m_qm_userFriend && sender && i < m_qm_userFriend->GetFriendsCount(); ++i)
                if (const char* name = m_qm_userFriend->GetName(i); name && !std::strcmp(name, sender))
                    friendOrSelf = true;
            const bool noAnswer = m_nOpenType == TYPE_SYSTEM || m_nOpenType == TYPE_INVITATION;
            // The read menu is shared by all opened messages, so visibility is set both ways on
            // each opening; a button hidden for the last message would otherwise stay hidden.
            if (MenuItem* reply = m_pRead->GetItemById(ITEM_REPLY)) reply->SetVisible(!noAnswer);
            if (MenuItem* add = m_pRead->GetItemById(ITEM_ADD_FRIEND)) add->SetVisible(!noAnswer && !friendOrSelf);
            m_nSubState = SUB_READ;
            return;
        }
        case REQUEST_SENT_HEADERS:
            XP_DEBUG_OUT("[QMLiveStateMessage] Get Send Message Successfully!\n");
            DecodeTitles(true);
            m_nSubState = SUB_SENT;
            m_nOffset = 0;
            m_nSelected = m_qm_message && m_qm_message->getMsgListCount() > 0 ? 0 : -1;
            return;
        case REQUEST_READ_SENT:
            OnMessageRead(true);
            if (MenuItem* reply = m_pRead->GetItemById(ITEM_REPLY)) reply->SetVisible(false);
            if (MenuItem* add = m_pRead->GetItemById(ITEM_ADD_FRIEND)) add->SetVisible(false);
            m_nSubState = SUB_READ;
            return;
        case REQUEST_SEND:
            XP_DEBUG_OUT("[QMLiveStateMessage] Send Message Successfully!\n");
            // A screen opened for one friend has no list to go back to. It shows the notice over
            // the form, and HandleEvent closes the screen when the notice is pressed.
            if (m_pFriendName) {
                ShowBox(TEXT_NOTICE, GetString(TEXT_SENT_NOTICE), SUB_WRITE, false);
                return;
            }
            m_bSent = 1;
            ReloadHeaders();
            return;
        case REQUEST_DELETE:
            XP_DEBUG_OUT("[QMLiveStateMessage] Del Message Successfully!\n");
            ReloadHeaders();
            return;
        case REQUEST_DELETE_SENT:
            XP_DEBUG_OUT("[QMLiveStateMessage] Del Sent Message Successfully!\n");
            // The opened sent message is gone, so the flag is cleared before the sent list is
            // fetched again.
            m_bReadingSent = 0;
            m_nSubState = SUB_BUSY;
            if (m_qm_message) m_qm_message->SendGetMySentMessageHeader(2, 0, 0);
            return;
        case REQUEST_CONFIRM_FRIEND:
            XP_DEBUG_OUT("[QMLiveStateMessage] Confirm Friend Successfully!\n");
            ReloadHeaders();
            return;
        case REQUEST_ADD_FRIEND:
            XP_DEBUG_OUT("[QMLiveStateMessage] Add Friend Successfully!\n");
            m_nSubState = SUB_READ;
            return;
        default: QMLiveState::OnRequestSuccess(id, text, length);
    }
}

void QMLiveStateMessage::OnRequestFailure(int id, int code) {
    if (id != REQUEST_KEEP_ALIVE) {
        // During a wait the way back is m_nBack if it is the form or an opened message, otherwise
        // the received list. A failed send therefore returns to the form. Outside a wait the
        // present view stays, except that a box is replaced by one that leads to the received
        // list.
        const int back = m_nSubState == SUB_BUSY
                             ? (m_nBack == SUB_WRITE || m_nBack == SUB_READ ? static_cast<int>(m_nBack)
                                                                            : static_cast<int>(SUB_INBOX))
                             : m_nSubState;
        // Code 58 on sending is shown as 67, the same error that the recipient check gives before
        // sending.
        ShowCode(id == REQUEST_SEND && code == 58 ? 67 : code, back == SUB_MESSAGE ? SUB_INBOX : back);
    }
    const char* line = nullptr;
    switch (id) {
        case REQUEST_ADD_FRIEND: line = "Add Friend Failed!\n"; break;
        case REQUEST_FRIEND_LIST:
            XP_DEBUG_OUT("[QMLiveStateMessage] Get friends list Failed!\n");
            QMLiveState::OnRequestFailure(id, code);
            // Returns before the shared log call below, since line is still null here.
            return;
        case REQUEST_CONFIRM_FRIEND: line = "Confirm Friend Failed!\n"; break;
        case REQUEST_HEADERS: line = "Reget Message Failed!\n"; break;
        case REQUEST_READ: line = "Get Message Failed!\n"; break;
        case REQUEST_SEND: line = "Send Message Failed!\n"; break;
        case REQUEST_DELETE: line = "Del Message Failed!\n"; break;
        default: QMLiveState::OnRequestFailure(id, code); return;
    }
    XP_DEBUG_OUT("[QMLiveStateMessage] %s", line);
}

// Touches go to the box first, then to the view's own menu, the common menu and last the list or
// body. Returning 1 marks the event as used up.
int QMLiveStateMessage::HandleEvent(const _event& e) {
    const bool down = e.nState == _event::STATE_PRESSED;
    switch (m_nSubState) {
        case SUB_BUSY: return 1;
        case SUB_MESSAGE:
            // A question is modal: touches beside its two buttons are swallowed too.
            if (m_bPair) return m_pPair->HandleEvent(e) ? 1 : 1;
            if (!down) return 1;
            // A message written to a friend has gone: the screen closes.
            if (m_pFriendName && m_nBack == SUB_WRITE &&
                !std::strcmp(m_pMessageBox->GetText(), GetString(TEXT_SENT_NOTICE))) {
                // The notice is recognised by its text, because error boxes over the form have the
                // same m_nBack; those fall through and leave the form open.
                if (m_pHost) m_pHost->PopQMLiveState(true);
                return 1;
            }
            m_nSubState = m_nBack;
            return 1;
        default: break;
    }
    // Returns at once after a click, since the click may have changed the sub-state or popped this
    // screen.
    if (Menu* menu = GetMenuOf(m_nSubState); menu && menu->HandleEvent(e)) return 1;
    if (QMLiveState::HandleEvent(e)) return 1;
    const bool list = m_nSubState == SUB_INBOX || m_nSubState == SUB_SENT;
    // Presses outside this band start no drag or tap. For an opened message it ends at 217, above
    // the buttons that begin at y 232.
    const int top = list ? static_cast<int>(LIST_TOP) : static_cast<int>(kBodyArea.y),
              bottom = list ? LIST_TOP + LIST_HEIGHT : (m_nSubState == SUB_READ ? 217 : 264);
    switch (e.nState) {
        case _event::STATE_PRESSED:
            if (e.y < top || e.y > bottom) return 0;
            m_bTouching = 1;
            m_bDragged = 0;
            m_nTouchY = e.y;
            // Dragging is measured from the offset at the press, so rounding or clamping on the
            // way does not add up.
            m_nPrevOffset = m_nOffset;
            m_bLinkTouched = m_nSubState == SUB_READ && IsTouchInLinkArea(e.x, e.y);
            return 1;
        case _event::STATE_HELD:
            if (!m_bTouching) return 0;
            // Up to 2 pixels of movement still count as a tap. Once set, the flag stays until the
            // next press, so dragging back to the start does not open a row.
            if (std::abs(e.y - m_nTouchY) > 2) m_bDragged = 1;
            // Moving the finger up scrolls down: a press at y 200 with offset 40, now at y 170,
            // gives 70.
            m_nOffset = m_nPrevOffset + m_nTouchY - e.y;
            if (list) ClampOffset();
            return 1;
        case _event::STATE_RELEASED:
            if (!m_bTouching) return 0;
            m_bTouching = 0;
            if (m_bDragged) return 1;
            if (list) {
                // Reverses the row position used in PaintList. With an offset of one ROW_HEIGHT, a
                // tap at LIST_TOP hits row 1.
                TapRow((e.y + m_nOffset - LIST_TOP) / ROW_HEIGHT);
            } else if (m_nSubState == SUB_READ && m_bLinkTouched && IsTouchInLinkArea(e.x, e.y)) {
                // A link is never opened without the user's yes.
                m_bLinkQuestion = 1;
                if (MenuItem* no = m_pPair->GetItemById(ITEM_NO)) no->SetTitle(GetString(TEXT_NO_PAIR));
                if (MenuItem* yes = m_pPair->GetItemById(ITEM_YES)) yes->SetTitle(GetString(TEXT_YES_PAIR));
                ShowBox(TEXT_CONFIRM, m_sLink.c_str(), SUB_READ, true);
            } else if (m_nSubState == SUB_WRITE && m_pHost) {
                // The body is typed on the service's edit screen, as every field is.
                std::snprintf(m_szBodyField, sizeof m_szBodyField, "%s", m_sBody.c_str());
                m_bEditingBody = 1;
                m_pHost->PushQMLiveState(
                    new QMLiveStateEdit(m_pHost, GetString(TEXT_WRITING), m_szBodyField, false, BODY_BYTES - 1, false));
            }
            return 1;
        default: return 0;
    }
}

int QMLiveStateMessage::UpdateAnimation() {
    // The first step after the edit screen was pushed takes over its text. This relies on no step
    // running while the text is being typed, since the flag is cleared at once.
    if (m_bEditingBody) {
        m_sBody = m_szBodyField;
        m_bEditingBody = 0;
    }
    if (Menu* menu = GetMenuOf(m_nSubState)) menu->Update();
    return QMLiveState::UpdateAnimation();
}
