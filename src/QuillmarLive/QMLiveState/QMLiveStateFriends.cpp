/*
 * Runs the friends screen as a set of sub-screens held in m_nSubState: the list, a friend's
 * detail, the panels over it and the two levels of the game comparison. HandleEvent routes a touch
 * by that state: busy, message, confirmation and panel states take it first, the others offer it
 * to the base class, then the menu, then the scrolled list. Menu clicks arrive in
 * OnMenuItemClicked and row taps in TapEntry; both change the state or start a request. Busy
 * blocks touches during a request the user waits for and notes where to return, while avatars are
 * fetched in the background.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Online/OnlineState.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMessage.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

const _TouchRect kDetailName = {145, 42, 138, 72};
// A press outside this panel, or outside the challenge panel below, closes it and returns to the
// detail.
const _TouchRect kRatingPanel = {80, 85, 324, 152};
const _TouchRect kChallengePanel = {69, 59, 344, 194};

MenuItem* AddButton(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, int frame, int pressed, int x,
                    int y, const char* title) {
    MenuItem* item = menu->AddMenuItem(observer, id, title, r);
    item->SetPic(CQMLive::SPRITE_MENU, frame, x, y);
    item->SetSelPic(CQMLive::SPRITE_MENU, pressed, x, y);
    item->SetFont(QMLiveStateFriends::BUTTON_FONT);
    return item;
}

// The game's current menu if its m_bMenuFlag is set, else null; a missing game, factory or menu
// also gives null, so callers need one test.
CMenu* GameMenuWithServiceOpen() {
    CGame* game = GameApp();
    CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
    CMenu* menu = factory ? factory->GetCurrentMenu() : nullptr;
    return menu && menu->m_bMenuFlag ? menu : nullptr;
}

}  // namespace

QMLiveGameInfo* QMLiveStateFriends::GameWithId(QMLiveGameInfo* games, int count, int id) {
    for (int i = 0; games && i < count; ++i)
        if (games[i].id == id) return &games[i];
    return nullptr;
}

// ---- the scrolled lists ----

void QMLiveStateFriends::ScrollList::Setup(int rows, int height, int listTop, int x) {
    // visible and rowHeight must be set before SetCount, which computes the bar from them. A
    // height of at least 1 keeps the divisions by rowHeight in EntryAt and Update valid.
    visible = rows;
    rowHeight = height > 0 ? height : 1;
    top = barTop = listTop;
    barX = x;
    SetCount(0);
}

void QMLiveStateFriends::ScrollList::SetCount(int n) {
    count = std::max(n, 0);
    // The bar shrinks as the list grows: with 5 rows of 47 and 10 entries it is 5 * 5 * 47 / 10 =
    // 117 of the 235 pixels. From 118 entries on the quotient falls below 10 and the minimum
    // holds.
    barLength = count > visible ? std::max(visible * visible * rowHeight / count, 10) : visible * rowHeight;
    // Clamps the old offset again, since a shorter list may no longer reach that far.
    ChangeOffset(offset);
}

void QMLiveStateFriends::ScrollList::ChangeOffset(int to) {
    const int range = count > visible ? (count - visible) * rowHeight : 0;
    offset = std::max(0, std::min(to, range));
    // The thumb travels over the track length minus its own length. With a bar of 117 on a 235
    // track and a range of 235, the last offset puts it at 118, flush with the end. A list that
    // fits has range 0 and skips the division.
    barPos = range > 0 ? (visible * rowHeight - barLength) * offset / range : 0;
}

void QMLiveStateFriends::ScrollList::Update() {
    if (touching || speed == 0) return;
    const int before = offset;
    ChangeOffset(offset + speed);
    const int sign = speed > 0 ? 1 : -1;
    // A fast list loses a whole row height of speed per call, a slower one loses 1 and then creeps
    // at 1 until a row edge lines up with the top. With rows of 47, offset 0 and speed 100 in a
    // long list, the offsets run 100, 153, 159, 164, 168, 171, 173, 174 and on by ones to 188,
    // which is 4 * 47.
    if (std::abs(speed) > rowHeight) {
        speed -= sign * rowHeight;
    } else if (offset % rowHeight != 0 && offset != before) {
        if (std::abs(speed) > 1) speed -= sign;
    } else {
        speed = 0;
    }
    // No movement means the offset is clamped at an end, so the remaining speed is dropped.
    if (offset == before) speed = 0;
}

// Converts a screen y to an entry by adding the scrolled distance: with top 53, rows of 47 and
// offset 20, y = 100 gives 67 / 47 = entry 1. The space below the last entry of a short list gives
// -1.
int QMLiveStateFriends::ScrollList::EntryAt(int y) const {
    if (y < top || y >= top + visible * rowHeight) return -1;
    const int entry = (y + offset - top) / rowHeight;
    return entry >= 0 && entry < count ? entry : -1;
}

// ---- the screen ----

QMLiveStateFriends::QMLiveStateFriends(QMLiveStateHandler* host, char* pickName)
    : QMLiveState(host, true), m_pPickName(pickName) {
    EnableGo(false);
    m_pMessageBox = new CQMLiveMessageBox("", "");
    m_pList = new Menu(0, 0);
    AddButton(m_pList, this, ITEM_ADD, {390, 20, 42, 37}, 17, 152, 0, 2, "");
    m_pDetail = new Menu(0, 0);
    AddButton(m_pDetail, this, ITEM_DELETE, {379, 38, 36, 36}, 71, 168, 0, 0, "");
    AddButton(m_pDetail, this, ITEM_CHALLENGE, {68, 135, 157, 56}, 64, 164, 0, 0, GetString(TEXT_CHALLENGE));
    AddButton(m_pDetail, this, ITEM_INVITE, {256, 135, 157, 56}, 65, 165, 0, 0, GetString(TEXT_INVITE));
    AddButton(m_pDetail, this, ITEM_WRITE, {68, 212, 157, 56}, 66, 166, 0, 0, GetString(TEXT_WRITE));
    AddButton(m_pDetail, this, ITEM_COMPARE, {256, 212, 157, 56}, 67, 167, 0, 0, GetString(TEXT_COMPARE));
    m_pPair = new Menu(0, 0);
    AddButton(m_pPair, this, ITEM_NO, {136, 190, 79, 32}, 60, 161, 0, 9, GetString(TEXT_NO));
    AddButton(m_pPair, this, ITEM_YES, {263, 190, 79, 32}, 61, 162, 0, 9, GetString(TEXT_YES));
    m_pChallenge = new Menu(0, 0);
    AddButton(m_pChallenge, this, ITEM_CHALLENGE_FRIENDLY, {158, 138, 165, 35}, 233, 234, 158, 138,
              GetString(TEXT_FRIENDLY));
    AddButton(m_pChallenge, this, ITEM_CHALLENGE_RANKED, {158, 192, 165, 35}, 233, 234, 158, 192,
              GetString(TEXT_RANKED));
    // The lists need their row counts and heights before ChangeFriendCount sizes the first one.
    // The friend rows cover y 53 to 287, the game and trophy rows 130 to 289.
    m_Lists[LIST_FRIENDS].Setup(5, 47, 53, 434);
    m_Lists[LIST_GAMES].Setup(4, 40, 130, 428);
    m_Lists[LIST_TROPHIES].Setup(4, 40, 130, 428);
    m_nSubState = m_nPrevSubState = SUB_LIST;
    ChangeFriendCount(m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0);
}

// The pictures, the four menus and the three game arrays belong to this screen; the pick-name
// buffer stays with the caller.
QMLiveStateFriends::~QMLiveStateFriends() {
    for (CGLImage* p : m_Avatars) delete p;
    delete m_pList;
    delete m_pDetail;
    delete m_pPair;
    delete m_pChallenge;
    delete[] m_pOwnGames;
    delete[] m_pFriendGames;
    delete[] m_pCommon;
}

// The result points into m_pCommon, so it is valid only as long as that array. Null before the
// array exists or for an index out of range.
const QMLiveGameInfo* QMLiveStateFriends::GetCommonGame(int i) const {
    return m_pCommon && i >= 0 && i < GetCommonCount() ? &m_pCommon[i] : nullptr;
}

const char* QMLiveStateFriends::GetMessageText() const { return m_pMessageBox->GetText(); }

void QMLiveStateFriends::ChangeFriendCount(int n) {
    for (CGLImage* p : m_Avatars) delete p;
    m_Avatars.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
    m_AvatarFailed.assign(m_Avatars.size(), false);
    m_Lists[LIST_FRIENDS].SetCount(n);
    // Forgets the download in progress, whose index belonged to the old slots; otherwise
    // UpdateFriendAvatar would return at once.
    m_nDownloading = -1;
    m_bAllLoaded = 0;
    for (int i = 0; i < n && m_qm_userFriend; ++i) m_Avatars[i] = LoadPicFromLocal(m_qm_userFriend->GetAvatarId(i));
    UpdateFriendAvatar();
}

// Fetches one picture at a time: m_nDownloading holds the slot being waited for, and a call made
// meanwhile does nothing. Slots that have a picture or are marked failed are passed over, so one
// bad avatar does not hold up the rest.
void QMLiveStateFriends::UpdateFriendAvatar() {
    if (m_nDownloading >= 0) return;
    for (size_t i = 0; i < m_Avatars.size(); ++i) {
        if (m_Avatars[i] || m_AvatarFailed[i]) continue;
        const char* id = m_qm_userFriend ? m_qm_userFriend->GetAvatarId(static_cast<int>(i)) : nullptr;
        // The file is tried again before a download, as the picture may have been stored since the
        // slots were made.
        m_Avatars[i] = LoadPicFromLocal(id);
        if (m_Avatars[i]) continue;
        m_nDownloading = static_cast<int>(i);
        if (m_qm_user) m_qm_user->sendDownloadAvatar(id);
        return;
    }
    // Reached when no slot is left to try, so it is also set when some avatars failed and stay
    // empty.
    m_bAllLoaded = 1;
}

std::vector<int> QMLiveStateFriends::CommonGameIds(const QMLiveGameInfo* own, int ownCount, const QMLiveGameInfo* other,
                                                   int otherCount) {
    std::vector<int> ids;
    for (int i = 0; own && i < ownCount; ++i)
        for (int j = 0; other && j < otherCount; ++j)
            if (own[i].id == other[j].id) {
                ids.push_back(own[i].id);
                // Stops at the first match so that a repeated id in the other list is not added
                // twice. Own {5, 2, 9} against {9, 5} gives {5, 9}.
                break;
            }
    return ids;
}

int QMLiveStateFriends::CountEitherHas(const QMLiveGameInfo& full, const QMLiveGameInfo* own,
                                       const QMLiveGameInfo* other) {
    int n = 0;
    for (int i = 0; i < full.trophyListCount; ++i) {
        const int id = full.trophies[i].id;
        // The or counts a trophy held by both just once. A null own or other counts as having
        // none.
        if ((own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyListCount, id)) ||
            (other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyListCount, id)))
            ++n;
    }
    return n;
}

// The index fits the friend list as it is now; look it up again after a reload. A null name or an
// absent list gives -1.
int QMLiveStateFriends::FindFriend(const char* name) {
    for (int i = 0; name && m_qm_userFriend && i < m_qm_userFriend->GetFriendsCount(); ++i)
        if (const char* n = m_qm_userFriend->GetName(i); n && !strcasecmp(n, name)) return i;
    return -1;
}

void QMLiveStateFriends::ShowBox(int title, const char* text) {
    m_pMessageBox->SetTitle(title >= 0 ? GetString(title) : "");
    m_pMessageBox->SetText(text);
    // Busy and message are not recorded as places to return to. A message that follows a request
    // started in the list therefore still leads back to the list, not to a busy state that nothing
    // would end. A negative title leaves the heading empty.
    if (m_nSubState != SUB_BUSY && m_nSubState != SUB_MESSAGE) m_nPrevSubState = m_nSubState;
    m_nSubState = SUB_MESSAGE;
}

void QMLiveStateFriends::Busy() {
    // Same rule as in ShowBox: a second Busy in a row keeps the sub-screen noted by the first.
    // Callers that want another return point set m_nSubState before the call or m_nPrevSubState
    // after it.
    if (m_nSubState != SUB_BUSY && m_nSubState != SUB_MESSAGE) m_nPrevSubState = m_nSubState;
    m_nSubState = SUB_BUSY;
}

void QMLiveStateFriends::RefreshList() {
    Busy();
    if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
}

QMLiveStateFriends::ScrollList* QMLiveStateFriends::CurrentList() {
    switch (m_nSubState) {
        case SUB_LIST: return &m_Lists[LIST_FRIENDS];
        case SUB_GAMES: return &m_Lists[LIST_GAMES];
        case SUB_TROPHIES: return &m_Lists[LIST_TROPHIES];
        default: return nullptr;
    }
}

// Null where there is nothing to press, which includes the list in pick mode: the add button is
// neither updated nor offered touches there.
Menu* QMLiveStateFriends::MenuOf(int subState) const {
    switch (subState) {
        case SUB_LIST: return m_pPickName ? nullptr : m_pList;
        case SUB_DETAIL: return m_pDetail;
        case SUB_DELETE: return m_pPair;
        case SUB_CHALLENGE: return m_pChallenge;
        default: return nullptr;
    }
}

// Checks the name here before anything is sent: the user's own name, compared without case, and
// one that CheckInput rejects bring up a message instead of a request.
void QMLiveStateFriends::SendAddFriend() {
    if (!m_szAddName[0]) return;
    if (m_qm_user && !strcasecmp(m_szAddName, m_qm_user->getUserName())) {
        ShowBox(TEXT_ERROR, GetString(TEXT_SELF));
    } else if (!CheckInput(m_szAddName)) {
        m_nErrorText = 67;
        ShowBox(TEXT_ERROR, GetErrorString(67));
    } else {
        Busy();
        if (m_qm_userFriend) m_qm_userFriend->sendAddUserFriend(m_szAddName, GetString(TEXT_FRIEND_TEXT));
    }
    // Cleared on each path past the first test, because UpdateAnimation calls again for as long as
    // a name is present.
    m_szAddName[0] = 0;
}

void QMLiveStateFriends::TapEntry(int entry) {
    switch (m_nSubState) {
        case SUB_LIST: {
            if (!m_qm_userFriend || entry < 0 || entry >= m_qm_userFriend->GetFriendsCount()) return;
            // A friend still pending can be neither opened nor picked.
            if (m_qm_userFriend->GetState(entry) == STATE_PENDING) return;
            m_nTouched = entry;
            if (m_pPickName) {
                // The caller's buffer holds 16 bytes; a longer name is cut, never written past it.
                std::snprintf(m_pPickName, NAME_BYTES, "%s", m_qm_userFriend->GetName(entry));
                if (m_pHost) m_pHost->PopQMLiveState(true);
                return;
            }
            // The detail's buttons, the rating and the reputation request all take their friend
            // from this index.
            m_nDetailed = entry;
            m_nSubState = SUB_DETAIL;
            return;
        }
        case SUB_GAMES: {
            if (entry < 0 || entry >= GetCommonCount()) return;
            m_nShownGame = entry;
            // Without the reset, SetCount would keep the scroll position of the game viewed
            // before, as far as the new list allows.
            m_Lists[LIST_TROPHIES].offset = 0;
            m_Lists[LIST_TROPHIES].SetCount(m_pCommon[entry].trophyListCount);
            m_nSubState = SUB_TROPHIES;
            m_nTrophyIconIndex = 0;
            LoadTrophyIcon();
            return;
        }
        default: return;
    }
}

void QMLiveStateFriends::OnMenuItemClicked(int id) {
    // The friend whose detail was opened last. The name may be null, so the cases below test it
    // before use.
    const char* friendName = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
    switch (id) {
        case ITEM_ADD:
            // Typed on the service's edit screen, as every field is; sent once it closes.
            m_szAddName[0] = 0;
            if (m_pHost)
                m_pHost->PushQMLiveState(new QMLiveStateEdit(m_pHost, GetString(TEXT_ADD_FRIEND), m_szAddName, false,
                                                             NAME_BYTES - 1, false));
            return;
        case ITEM_DELETE:
            // Fills the box directly, not through ShowBox, which would enter SUB_MESSAGE, where
            // any press closes it; here the yes and no buttons must answer.
            m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
            m_pMessageBox->SetText(GetString(TEXT_DELETE_QUESTION));
            m_nSubState = SUB_DELETE;
            return;
        case ITEM_CHALLENGE: m_nSubState = SUB_CHALLENGE; return;
        case ITEM_CHALLENGE_FRIENDLY:
        case ITEM_CHALLENGE_RANKED:
            // The type is 1 for a friendly challenge and 3 for a ranked one.
            m_nChallengeType = id == ITEM_CHALLENGE_FRIENDLY ? 1 : 3;
            m_bChallengePending = 1;
            // Keeps the friend by name, since the list is requested again next and an index could
            // then mean someone else.
            std::snprintf(m_szActionName, sizeof m_szActionName, "%s", friendName ? friendName : "");
            // Must come before RefreshList: Busy notes the current sub-screen, and the way back
            // should be the detail, not the challenge panel.
            m_nSubState = SUB_DETAIL;
            RefreshList();
            return;
        case ITEM_INVITE:
            m_bInvitePending = 1;
            std::snprintf(m_szActionName, sizeof m_szActionName, "%s", friendName ? friendName : "");
            RefreshList();
            return;
        case ITEM_WRITE:
            if (m_pHost && friendName) m_pHost->PushQMLiveState(new QMLiveStateMessage(m_pHost, friendName));
            return;
        case ITEM_COMPARE: StartCompare(); return;
        case ITEM_YES:
            if (m_nSubState != SUB_DELETE) return;
            // Set before Busy so that the return point is the detail and not the question just
            // answered.
            m_nSubState = SUB_DETAIL;
            Busy();
            if (m_qm_userFriend && friendName) m_qm_userFriend->sendDelUserFriend(friendName);
            return;
        case ITEM_NO: m_nSubState = SUB_DETAIL; return;
        case ITEM_BACK:
            // Back climbs one level at a time: trophies, games, detail, list, then off the screen.
            switch (m_nSubState) {
                case SUB_LIST:
                    if (m_pHost) m_pHost->PopQMLiveState(true);
                    // Leaving the plain list also closes the service in the game's menu if it was
                    // open there. In pick mode another service screen is waiting for the name, so
                    // the game's flags stay as they are.
                    if (CMenu* menu = m_pPickName ? nullptr : GameMenuWithServiceOpen()) {
                        menu->m_bMenuFlag = 0;
                        if (CGame* game = GameApp()) game->m_bOnlineShown = 0;
                        if (COnlineState::m_nState == 25) COnlineState::m_nProcessState = 0;
                    }
                    return;
                case SUB_DETAIL:
                    m_nSubState = SUB_LIST;
                    // Takes up the search for missing avatars again; it has no effect while a
                    // download is under way.
                    UpdateFriendAvatar();
                    return;
                case SUB_GAMES: m_nSubState = SUB_DETAIL; return;
                case SUB_TROPHIES: m_nSubState = SUB_GAMES; return;
                default: QMLiveState::OnMenuItemClicked(id); return;
            }
        default: QMLiveState::OnMenuItemClicked(id); return;
    }
}

// ---- touches ----

int QMLiveStateFriends::HandleEvent(const _event& e) {
    const bool down = e.nState == _event::STATE_PRESSED;
    const _TouchPoint p = {static_cast<short>(e.x), static_cast<short>(e.y)};
    switch (m_nSubState) {
        // Swallows every touch, back included, until the sub-state changes.
        case SUB_BUSY: return 1;
        case SUB_MESSAGE:
            if (!down) return 1;
            m_nSubState = m_nPrevSubState;
            // After a rating the friend list is fetched again. The detail is set first, so that
            // Busy records it as the place to return to.
            if (m_bAfterRating) {
                m_bAfterRating = 0;
                m_nSubState = SUB_DETAIL;
                RefreshList();
            }
            return 1;
        case SUB_DELETE: m_pPair->HandleEvent(e); return 1;
        case SUB_CHALLENGE:
            if (down && !kChallengePanel.Contain(p)) {
                m_nSubState = SUB_DETAIL;
                return 1;
            }
            m_pChallenge->HandleEvent(e);
            return 1;
        case SUB_RATING:
            if (down) {
                if (!kRatingPanel.Contain(p)) {
                    m_nSubState = SUB_DETAIL;
                    return 1;
                }
                // Only a press at y 91 to 194 starts a rating; elsewhere on the panel it leaves
                // the panel open and does nothing.
                m_bRating = e.y >= 91 && e.y <= 194;
                if (m_bRating) m_nRating = e.x > 239 ? 1 : 5;
                return 1;
            }
            if (!m_bRating) return 1;
            // Sliding out at either side cancels, even when the finger lifts there, so nothing is
            // sent. The height is no longer checked once the rating has begun.
            if (e.x < 80 || e.x > 400) {
                m_bRating = 0;
                return 1;
            }
            // The side under the finger decides, and it may change until release: pressing at x =
            // 200 gives 5, sliding to 300 gives 1, and lifting there sends 1.
            m_nRating = e.x > 239 ? 1 : 5;
            if (e.nState == _event::STATE_RELEASED) {
                m_bRating = 0;
                Busy();
                // Busy has just noted the rating panel as the return point; this replaces it with
                // the detail.
                m_nPrevSubState = SUB_DETAIL;
                const char* name = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
                if (m_qm_user && name) m_qm_user->sendPointUserReputation(name, m_nRating);
            }
            return 1;
        default: break;
    }
    if (QMLiveState::HandleEvent(e)) return 1;
    if (Menu* menu = MenuOf(m_nSubState); menu && menu->HandleEvent(e)) return 1;
    if (m_nSubState == SUB_DETAIL) {
        // Pressing the name block asks for the friend's reputation.
        if (down && kDetailName.Contain(p)) {
            Busy();
            const char* name = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
            if (m_qm_user && name) m_qm_user->sendGetReputation(name);
            return 1;
        }
        return 0;
    }
    ScrollList* list = CurrentList();
    if (!list) return 0;
    switch (e.nState) {
        case _event::STATE_PRESSED:
            // Presses outside the rows are left unhandled. One inside stops a list that is still
            // gliding and records where the finger and the offset began.
            if (e.y < list->top || e.y >= list->top + list->visible * list->rowHeight) return 0;
            list->touching = 1;
            list->dragged = 0;
            list->touchY = e.y;
            list->prevOffset = list->offset;
            list->speed = 0;
            return 1;
        case _event::STATE_HELD: {
            if (!list->touching) return 0;
            const int before = list->offset;
            // Up to 2 pixels of movement still counts as a tap. Once set, the flag stays until the
            // next press, so dragging back to the start does not open a row.
            if (std::abs(e.y - list->touchY) > 2) list->dragged = 1;
            // Measured from the press, not from the last event: pressed at y = 200 with offset 0
            // and held at 150, the list stands at 50 if it is long enough.
            list->ChangeOffset(list->prevOffset + list->touchY - e.y);
            // The movement of this one event becomes the speed Update carries on with after
            // release; holding still before lifting makes it 0.
            list->speed = list->offset - before;
            return 1;
        }
        case _event::STATE_RELEASED:
            if (!list->touching) return 0;
            list->touching = 0;
            if (list->dragged) return 1;
            list->speed = 0;
            // EntryAt gives -1 beside the entries, and TapEntry ignores that.
            if (e.x >= 34 && e.x <= 447) TapEntry(list->EntryAt(e.y));
            return 1;
        default: return 0;
    }
}

// The typed name waits until this screen is current and shows its list, so the answer returns to
// the list. Only the visible list and menu advance; a gliding list stands still while the screen
// is busy.
int QMLiveStateFriends::UpdateAnimation() {
    // The name typed on the edit screen goes out once the screen is back.
    if (m_szAddName[0] && m_pHost && m_pHost->GetCurState() == this && m_nSubState == SUB_LIST) SendAddFriend();
    if (ScrollList* list = CurrentList()) list->Update();
    if (Menu* menu = MenuOf(m_nSubState)) menu->Update();
    return QMLiveState::UpdateAnimation();
}
