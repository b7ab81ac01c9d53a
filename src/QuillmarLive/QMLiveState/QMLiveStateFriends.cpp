/*
 * Runs the friends screen as a state machine: m_nSubState picks what is painted and what takes
 * touches, and m_nPrevSubState holds the view to return to after a wait or a message box. Touches
 * send requests through the shared service components, and the success and failure handlers store
 * each answer and choose the next view. Pictures and the game comparison are chains in which each
 * reply triggers the next request. Challenges and invitations reload the friend list first and
 * look the friend up again by name, because list positions may have moved.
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

enum { FRAME_BACKGROUND = 0, FRAME_ROW = 4, FRAME_ROW_ALT = 5, FRAME_ONLINE = 72, FRAME_OFFLINE = 73 };
enum { FRAME_REPUTATION = 98, FRAME_POINT = 99, FRAME_CUP = 133, FRAME_BAR = 211, FRAME_THUMB = 183 };
enum { FRAME_STAR = 76, FRAME_STAR_LIT = 74, FRAME_LOCKED = 223, FRAME_RATING_PANEL = 30, FRAME_CHALLENGE_PANEL = 31 };
enum {
    TEXT_ERROR = 22,
    TEXT_REPUTATION = 26,
    TEXT_MY_FRIENDS = 29,
    TEXT_PLAYING = 30,
    TEXT_ONLINE = 31,
    TEXT_OFFLINE = 32,
    TEXT_CHALLENGE = 33,
    TEXT_INVITE = 34,
    TEXT_WRITE = 35,
    TEXT_COMPARE = 36,
    TEXT_DELETE_QUESTION = 37,
    TEXT_CONFIRM = 38,
    TEXT_FRIEND_TEXT = 151,
    TEXT_ADD_FRIEND = 156,
    TEXT_CHAT_REASON = 159,
    TEXT_YES = 163,
    TEXT_NO = 164,
    TEXT_INVITATION = 166,
    TEXT_VOTE = 170,
    TEXT_VOTES = 171,
    TEXT_SELF = 175,
    TEXT_PENDING = 187,
    TEXT_FRIENDLY = 194,
    TEXT_RANKED = 195,
    TEXT_THANKS = 198,
    TEXT_LEFT = 210,
    TEXT_NO_FRIENDS = 226
};
enum { TITLE_FONT = 1, NAME_FONT = 4, TEXT_FONT = 3, SCORE_FONT = 10, BUTTON_FONT = 0, DETAIL_FONT = 2 };
const _TouchRect kDetailName = {145, 42, 138, 72};
// The two panel rectangles decide when a press closes the rating or challenge panel: anything
// outside them counts as a cancel.
const _TouchRect kRatingPanel = {80, 85, 324, 152};
const _TouchRect kChallengePanel = {69, 59, 344, 194};

// The touch rectangle and the picture position are separate. Most buttons draw their frames at or
// near 0,0 although their rectangle lies elsewhere, while the two challenge buttons draw at the
// corner of their rectangle, so moving a button may mean changing both.
MenuItem* AddButton(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, int frame, int pressed, int x,
                    int y, const char* title) {
    MenuItem* item = menu->AddMenuItem(observer, id, title, r);
    item->SetPic(CQMLive::SPRITE_MENU, frame, x, y);
    item->SetSelPic(CQMLive::SPRITE_MENU, pressed, x, y);
    item->SetFont(BUTTON_FONT);
    return item;
}

// Gives the current game menu only if its m_bMenuFlag is set; a missing game, factory or menu
// gives null as well, so callers need a single check.
CMenu* GameMenuWithServiceOpen() {
    CGame* game = GameApp();
    CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
    CMenu* menu = factory ? factory->GetCurrentMenu() : nullptr;
    return menu && menu->m_bMenuFlag ? menu : nullptr;
}

// Returns the first entry with the id, or null. A null array is accepted, so the comparison lists
// can be searched even when a player has no games. The pointer goes into the caller's array and
// dies with it.
QMLiveGameInfo* GameWithId(QMLiveGameInfo* games, int count, int id) {
    for (int i = 0; games && i < count; ++i)
        if (games[i].id == id) return &games[i];
    return nullptr;
}

// The games of the last game-list reply.
QMLiveGameInfo* TakeGameList(int& count) {
    // An empty or negative count gives null with count 0. Otherwise the caller owns the new array
    // and frees it with delete[]. Only name, id and trophy count are filled here; the trophy lists
    // themselves arrive with later replies.
    count = QMLiveState::m_qm_user ? std::max(QMLiveState::m_qm_user->getNumberUserGameList(), 0) : 0;
    if (count == 0) return nullptr;
    QMLiveGameInfo* games = new QMLiveGameInfo[count];
    for (int i = 0; i < count; ++i) {
        std::snprintf(games[i].name, sizeof games[i].name, "%s", QMLiveState::m_qm_user->getUserGameName(i));
        games[i].id = std::atoi(QMLiveState::m_qm_user->getUserGamePID(i));
        games[i].trophyCount = QMLiveState::m_qm_user->getUserGameTrophy(i);
    }
    return games;
}

}  // namespace

// ---- the scrolled lists ----

void QMLiveStateFriends::ScrollList::Setup(int rows, int height, int listTop, int x) {
    visible = rows;
    // A height of at least 1 keeps the divisions and remainders by rowHeight in EntryAt and Update
    // from dividing by zero.
    rowHeight = height > 0 ? height : 1;
    top = barTop = listTop;
    barX = x;
    SetCount(0);
}

void QMLiveStateFriends::ScrollList::SetCount(int n) {
    count = std::max(n, 0);
    // The thumb takes the same share of the track as the visible rows take of the list. Five rows
    // of 47 make a track of 235; with 10 friends the thumb is 5 * 5 * 47 / 10 = 117. It never gets
    // shorter than 10, the height of one piece in PaintBar.
    barLength = count > visible ? std::max(visible * visible * rowHeight / count, 10) : visible * rowHeight;
    // Setting the offset to itself clamps it to the new range, so a list that got shorter is not
    // left scrolled past its end, and the thumb position is worked out again.
    ChangeOffset(offset);
}

void QMLiveStateFriends::ScrollList::ChangeOffset(int to) {
    // The offset is in pixels and stops when the last row reaches the bottom. With 10 friends the
    // range is 5 * 47 = 235; an offset of 94 puts the thumb at (235 - 117) * 94 / 235 = 47. A list
    // that fits has range 0, which also avoids the division.
    const int range = count > visible ? (count - visible) * rowHeight : 0;
    offset = std::max(0, std::min(to, range));
    barPos = range > 0 ? (visible * rowHeight - barLength) * offset / range : 0;
}

void QMLiveStateFriends::ScrollList::Update() {
    // Coasting after a drag, one step a call. Above one row the speed drops by a row height each
    // time, then by 1 down to 1, and the list creeps on until a row lines up with the top. From
    // offset 0 at speed 100 and rows of 47 it goes to 100, 153, 159, slows to 1 a step and rests
    // at 188, four whole rows.
    if (touching || speed == 0) return;
    const int before = offset;
    ChangeOffset(offset + speed);
    const int sign = speed > 0 ? 1 : -1;
    if (std::abs(speed) > rowHeight) {
        speed -= sign * rowHeight;
    } else if (offset % rowHeight != 0 && offset != before) {
        if (std::abs(speed) > 1) speed -= sign;
    } else {
        speed = 0;
    }
    // No movement means the clamp in ChangeOffset held the list at an end, so the remaining speed
    // is dropped.
    if (offset == before) speed = 0;
}

int QMLiveStateFriends::ScrollList::EntryAt(int y) const {
    // The bounds check comes first because the visible window, not the list, limits touches. With
    // top 53, offset 94 and a touch at 150 the entry is (150 + 94 - 53) / 47 = 4. The empty space
    // below a short list gives -1.
    if (y < top || y >= top + visible * rowHeight) return -1;
    const int entry = (y + offset - top) / rowHeight;
    return entry >= 0 && entry < count ? entry : -1;
}

// ---- the screen ----

QMLiveStateFriends::QMLiveStateFriends(QMLiveStateHandler* host, char* pickName)
    : QMLiveState(host, true), m_pPickName(pickName) {
    EnableGo(false);
    m_pMessageBox = new CQMLiveMessageBox("", "");
    // One menu for each sub-state with buttons of its own. MenuOf ties them together, so a menu
    // added here needs a case there and a delete in the destructor.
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
    m_Lists[LIST_FRIENDS].Setup(5, 47, 53, 434);
    m_Lists[LIST_GAMES].Setup(4, 40, 130, 428);
    m_Lists[LIST_TROPHIES].Setup(4, 40, 130, 428);
    m_nSubState = m_nPrevSubState = SUB_LIST;
    // Starts from the friends the service component already holds; no new list is requested here.
    ChangeFriendCount(m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0);
}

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

const QMLiveGameInfo* QMLiveStateFriends::GetCommonGame(int i) const {
    return m_pCommon && i >= 0 && i < GetCommonCount() ? &m_pCommon[i] : nullptr;
}

const char* QMLiveStateFriends::GetMessageText() const { return m_pMessageBox->GetText(); }

// Drops every picture and starts over, because pictures are stored by list position and a new list
// may put another friend at the same index. Clearing m_nDownloading frees the download slot, and
// the failed flags are cleared so that earlier time-outs get another try.
void QMLiveStateFriends::ChangeFriendCount(int n) {
    for (CGLImage* p : m_Avatars) delete p;
    m_Avatars.assign(static_cast<size_t>(std::max(n, 0)), nullptr);
    m_AvatarFailed.assign(m_Avatars.size(), false);
    m_Lists[LIST_FRIENDS].SetCount(n);
    m_nDownloading = -1;
    m_bAllLoaded = 0;
    // Pictures already stored locally are all loaded at once; UpdateFriendAvatar then asks the
    // service for the first one still missing.
    for (int i = 0; i < n && m_qm_userFriend; ++i) m_Avatars[i] = LoadPicFromLocal(m_qm_userFriend->GetAvatarId(i));
    UpdateFriendAvatar();
}

// Downloads one picture at a time. m_nDownloading is the row being waited for, or -1 when idle,
// and a call during a download does nothing. The avatar reply or failure sets it back to -1 and
// calls this again, which moves on to the next row without a picture.
void QMLiveStateFriends::UpdateFriendAvatar() {
    if (m_nDownloading >= 0) return;
    for (size_t i = 0; i < m_Avatars.size(); ++i) {
        // A row marked as failed is passed over, or the scan would stop at it each time and ask
        // for the same picture again.
        if (m_Avatars[i] || m_AvatarFailed[i]) continue;
        const char* id = m_qm_userFriend ? m_qm_userFriend->GetAvatarId(static_cast<int>(i)) : nullptr;
        m_Avatars[i] = LoadPicFromLocal(id);
        if (m_Avatars[i]) continue;
        m_nDownloading = static_cast<int>(i);
        if (m_qm_user) m_qm_user->sendDownloadAvatar(id);
        return;
    }
    // Reached when each row has a picture or is marked as failed.
    m_bAllLoaded = 1;
}

// The result keeps the order of the own list: own 3, 7, 9 against 9, 3 gives 3, 9. The break stops
// a repeated id in the other list from adding the same game twice.
std::vector<int> QMLiveStateFriends::CommonGameIds(const QMLiveGameInfo* own, int ownCount, const QMLiveGameInfo* other,
                                                   int otherCount) {
    std::vector<int> ids;
    for (int i = 0; own && i < ownCount; ++i)
        for (int j = 0; other && j < otherCount; ++j)
            if (own[i].id == other[j].id) {
                ids.push_back(own[i].id);
                break;
            }
    return ids;
}

// Counts the trophies of the full list that at least one player has, each once: with full list 1
// to 5, own 1 and 2, other 2 and 4, the answer is 3. A player without an entry for the game is
// passed as null and adds nothing.
int QMLiveStateFriends::CountEitherHas(const QMLiveGameInfo& full, const QMLiveGameInfo* own,
                                       const QMLiveGameInfo* other) {
    int n = 0;
    for (int i = 0; i < full.trophyListCount; ++i) {
        const int id = full.trophies[i].id;
        if ((own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyListCount, id)) ||
            (other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyListCount, id)))
            ++n;
    }
    return n;
}

// Finds the position by name without regard to case, or -1 for a null name, no friend component or
// no match. A result of 0 or more therefore also proves that m_qm_userFriend is set, which
// InviteToChat relies on.
int QMLiveStateFriends::FindFriend(const char* name) {
    for (int i = 0; name && m_qm_userFriend && i < m_qm_userFriend->GetFriendsCount(); ++i)
        if (const char* n = m_qm_userFriend->GetName(i); n && !strcasecmp(n, name)) return i;
    return -1;
}

// A title below 0 leaves the title empty. The view to return to is recorded only when coming from
// a real view; if the screen was busy or already showing a box, the earlier record is kept, so
// closing the box never leads back to a wait that has ended.
void QMLiveStateFriends::ShowBox(int title, const char* text) {
    m_pMessageBox->SetTitle(title >= 0 ? GetString(title) : "");
    m_pMessageBox->SetText(text);
    if (m_nSubState != SUB_BUSY && m_nSubState != SUB_MESSAGE) m_nPrevSubState = m_nSubState;
    m_nSubState = SUB_MESSAGE;
}

// Blocks input until a reply changes the sub-state, and remembers the view for the return. Callers
// that leave a panel set the sub-state to the wanted view first, since whatever is current here is
// where the screen comes back to.
void QMLiveStateFriends::Busy() {
    if (m_nSubState != SUB_BUSY && m_nSubState != SUB_MESSAGE) m_nPrevSubState = m_nSubState;
    m_nSubState = SUB_BUSY;
}

// The answer arrives as REQUEST_FRIEND_LIST, which rebuilds the pictures and then either carries
// out a pending challenge or invitation or restores the remembered view.
void QMLiveStateFriends::RefreshList() {
    Busy();
    if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriends(0, 0);
}

// Null for views without a list and for panels, waits and boxes, so a list beneath them neither
// scrolls nor keeps coasting.
QMLiveStateFriends::ScrollList* QMLiveStateFriends::CurrentList() {
    switch (m_nSubState) {
        case SUB_LIST: return &m_Lists[LIST_FRIENDS];
        case SUB_GAMES: return &m_Lists[LIST_GAMES];
        case SUB_TROPHIES: return &m_Lists[LIST_TROPHIES];
        default: return nullptr;
    }
}

Menu* QMLiveStateFriends::MenuOf(int subState) const {
    switch (subState) {
        case SUB_LIST: return m_pPickName ? nullptr : m_pList;
        case SUB_DETAIL: return m_pDetail;
        case SUB_DELETE: return m_pPair;
        case SUB_CHALLENGE: return m_pChallenge;
        default: return nullptr;
    }
}

// Checks the typed name before sending it: the user's own name and a name that CheckInput refuses
// each end in an error box, and no request goes out.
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
    // Cleared whatever the outcome, because UpdateAnimation calls this again for as long as a name
    // is left in the buffer.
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
            m_nDetailed = entry;
            m_nSubState = SUB_DETAIL;
            return;
        }
        case SUB_GAMES: {
            if (entry < 0 || entry >= GetCommonCount()) return;
            m_nShownGame = entry;
            // Each game's trophies start at the top. The offset is reset before SetCount because
            // SetCount computes the thumb position from it.
            m_Lists[LIST_TROPHIES].offset = 0;
            m_Lists[LIST_TROPHIES].SetCount(m_pCommon[entry].trophyListCount);
            m_nSubState = SUB_TROPHIES;
            // Restarts the icon chain at the first trophy of the game just opened; icons loaded on
            // an earlier visit are found in place and skipped.
            m_nTrophyIconIndex = 0;
            LoadTrophyIcon();
            return;
        }
        default: return;
    }
}

void QMLiveStateFriends::OnMenuItemClicked(int id) {
    // The friend of the detail page, looked up afresh for each click; it is null without the
    // friend component, and the branches that send it check for that.
    const char* friendName = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
    switch (id) {
        case ITEM_ADD:
            // Typed on the service's edit screen, as every field is; sent once it closes.
            m_szAddName[0] = 0;
            // The edit screen writes at most NAME_BYTES - 1 characters and a closing zero. Going
            // back leaves the buffer empty as cleared above, so nothing is sent then.
            if (m_pHost)
                m_pHost->PushQMLiveState(new QMLiveStateEdit(m_pHost, GetString(TEXT_ADD_FRIEND), m_szAddName, false,
                                                             NAME_BYTES - 1, false));
            return;
        case ITEM_DELETE:
            // Fills the box directly instead of calling ShowBox, because the question has its own
            // sub-state in which the box is painted together with the yes and no buttons.
            m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
            m_pMessageBox->SetText(GetString(TEXT_DELETE_QUESTION));
            m_nSubState = SUB_DELETE;
            return;
        case ITEM_CHALLENGE: m_nSubState = SUB_CHALLENGE; return;
        case ITEM_CHALLENGE_FRIENDLY:
        case ITEM_CHALLENGE_RANKED:
            m_nChallengeType = id == ITEM_CHALLENGE_FRIENDLY ? 1 : 3;
            // Only noted here. The list is reloaded first, and OnPendingFriendList starts the
            // challenge with the fresh data. The name is copied because the reload may replace the
            // list it came from.
            m_bChallengePending = 1;
            std::snprintf(m_szActionName, sizeof m_szActionName, "%s", friendName ? friendName : "");
            // Leaves the challenge panel before RefreshList, so that Busy records the detail page
            // and not the panel as the view to return to.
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
            // The detail page is set first so that Busy remembers it; a failed delete then returns
            // there, while a successful one goes to the list.
            m_nSubState = SUB_DETAIL;
            Busy();
            if (m_qm_userFriend && friendName) m_qm_userFriend->sendDelUserFriend(friendName);
            return;
        case ITEM_NO: m_nSubState = SUB_DETAIL; return;
        case ITEM_BACK:
            switch (m_nSubState) {
                case SUB_LIST:
                    if (m_pHost) m_pHost->PopQMLiveState(true);
                    if (CMenu* menu = m_pPickName ? nullptr : GameMenuWithServiceOpen()) {
                        menu->m_bMenuFlag = 0;
                        if (CGame* game = GameApp()) game->m_bOnlineShown = 0;
                        if (COnlineState::m_nState == 25) COnlineState::m_nProcessState = 0;
                    }
                    return;
                case SUB_DETAIL:
                    m_nSubState = SUB_LIST;
                    // Picks the downloads up again for rows still without a picture; it does
                    // nothing while one is under way.
                    UpdateFriendAvatar();
                    return;
                case SUB_GAMES: m_nSubState = SUB_DETAIL; return;
                case SUB_TROPHIES: m_nSubState = SUB_GAMES; return;
                default: QMLiveState::OnMenuItemClicked(id); return;
            }
        default: QMLiveState::OnMenuItemClicked(id); return;
    }
}

// ---- comparing games ----

void QMLiveStateFriends::StartCompare() {
    delete[] m_pOwnGames;
    delete[] m_pFriendGames;
    delete[] m_pCommon;
    m_pOwnGames = m_pFriendGames = m_pCommon = nullptr;
    m_nOwnGames = m_nFriendGames = 0;
    m_CommonIds.clear();
    m_EitherCount.clear();
    // With the index at -1 an icon reply still on its way is ignored instead of being stored in
    // the freed array.
    m_nGameIconIndex = -1;
    m_nCompareStep = COMPARE_OWN;
    m_nCompareGame = 0;
    m_bOwnTrophiesPhase = 1;
    Busy();
    // A null name asks for the user's own games; OnGameList then asks for the friend's by name.
    if (m_qm_user) m_qm_user->sendGetUserGameList(nullptr, 0, 0);
}

// Both game lists come back under the same request id, so m_nCompareStep tells whose list this is.
// The own list is copied out before the friend's is requested, because the user component only
// offers the games of its last reply.
void QMLiveStateFriends::OnGameList() {
    if (m_nCompareStep == COMPARE_OWN) {
        m_pOwnGames = TakeGameList(m_nOwnGames);
        m_nCompareStep = COMPARE_FRIEND;
        const char* name = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
        if (m_qm_user) m_qm_user->sendGetUserGameList(name ? name : "", 0, 0);
        return;
    }
    // A game list that arrives when no comparison waits for one is dropped.
    if (m_nCompareStep != COMPARE_FRIEND) return;
    m_pFriendGames = TakeGameList(m_nFriendGames);
    m_CommonIds = CommonGameIds(m_pOwnGames, m_nOwnGames, m_pFriendGames, m_nFriendGames);
    if (!m_CommonIds.empty()) {
        m_pCommon = new QMLiveGameInfo[m_CommonIds.size()];
        // Only the ids are known to be needed so far; names and counts are filled in by
        // FinishCompare once the trophy lists are there.
        for (size_t i = 0; i < m_CommonIds.size(); ++i) m_pCommon[i].id = m_CommonIds[i];
    }
    m_EitherCount.assign(m_CommonIds.size(), 0);
    m_nCompareStep = COMPARE_TROPHIES;
    m_nCompareGame = 0;
    m_bOwnTrophiesPhase = 1;
    CompareNext();
}

// The next request of the comparison, or its end.
void QMLiveStateFriends::CompareNext() {
    const int common = GetCommonCount();
    // Without common games both checks succeed in turn, so the comparison ends at once with an
    // empty list and m_CommonIds is never indexed. Otherwise the checks keep m_nCompareGame below
    // the count for the lookup further down.
    if (m_nCompareStep == COMPARE_TROPHIES && m_nCompareGame >= common) {
        m_nCompareStep = COMPARE_FULL;
        m_nCompareGame = 0;
    }
    if (m_nCompareStep == COMPARE_FULL && m_nCompareGame >= common) {
        FinishCompare();
        return;
    }
    if (!m_qm_user) return;
    const int id = m_CommonIds[static_cast<size_t>(m_nCompareGame)];
    if (m_nCompareStep == COMPARE_TROPHIES) {
        const char* friendName = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
        // Two requests for each game under the same id: the user's own trophies while
        // m_bOwnTrophiesPhase is set, then the friend's.
        m_qm_user->sendGetUserGameTrophyList(
            id, m_bOwnTrophiesPhase ? m_qm_user->getUserName() : (friendName ? friendName : ""));
    } else {
        m_qm_user->sendGetGameTrophyList(id);
    }
}

// Turns the collected lists into what the comparison pages show. The name comes from the own list,
// since the common entries were created with an id only, and the trophy count is the length of the
// game's full list.
void QMLiveStateFriends::FinishCompare() {
    m_nCompareStep = COMPARE_DONE;
    for (int i = 0; i < GetCommonCount(); ++i) {
        QMLiveGameInfo& game = m_pCommon[i];
        const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game.id);
        const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game.id);
        if (own) std::snprintf(game.name, sizeof game.name, "%s", own->name);
        game.trophyCount = game.trophyListCount;
        m_EitherCount[static_cast<size_t>(i)] = CountEitherHas(game, own, other);
    }
    m_Lists[LIST_GAMES].offset = 0;
    m_Lists[LIST_GAMES].SetCount(GetCommonCount());
    m_nSubState = SUB_GAMES;
    // The wait began on the detail page, and a later message box or wait records the view anew, so
    // this only keeps the remembered view a valid one.
    m_nPrevSubState = SUB_DETAIL;
    m_nGameIconIndex = 0;
    LoadGameIcon();
}

// Walks on to the next common game without an icon and stops as soon as one has to be requested;
// the reply or the failure fills that entry and calls this again. Empty pictures set after a
// failure count as present, so they are not requested twice. The index is -1 when the chain is
// done.
void QMLiveStateFriends::LoadGameIcon() {
    for (; m_nGameIconIndex >= 0 && m_nGameIconIndex < GetCommonCount(); ++m_nGameIconIndex) {
        QMLiveGameInfo& game = m_pCommon[m_nGameIconIndex];
        if (game.icon) continue;
        game.icon = LoadPicFromLocal(QMLiveStateTrophy::IconName("Game", game.id).c_str());
        if (game.icon) continue;
        if (m_qm_user) m_qm_user->sendGetGameIcon(game.id);
        return;
    }
    m_nGameIconIndex = -1;
}

// The same chain as LoadGameIcon, for the trophies of the game being shown. It depends on
// m_nShownGame, so a reply is only stored while that index and the trophy index are both in range.
void QMLiveStateFriends::LoadTrophyIcon() {
    if (m_nShownGame < 0 || m_nShownGame >= GetCommonCount()) return;
    QMLiveGameInfo& game = m_pCommon[m_nShownGame];
    const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game.id);
    const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game.id);
    for (; m_nTrophyIconIndex >= 0 && m_nTrophyIconIndex < game.trophyListCount; ++m_nTrophyIconIndex) {
        TrophyInfo& trophy = game.trophies[m_nTrophyIconIndex];
        if (trophy.icon) continue;
        // Only the trophies one of the two has show their icon.
        const bool earned =
            (own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyListCount, trophy.id)) ||
            (other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyListCount, trophy.id));
        // Trophies that neither player has are passed over without a request, since PaintTrophies
        // draws the locked frame for them anyway.
        if (!earned) continue;
        trophy.icon = LoadPicFromLocal(QMLiveStateTrophy::IconName("Trophy", trophy.id).c_str());
        if (trophy.icon) continue;
        if (m_qm_user) m_qm_user->sendGetTrophyIcon(trophy.id);
        return;
    }
    m_nTrophyIconIndex = -1;
}

// ---- replies ----

bool QMLiveStateFriends::InviteFriend(int friendIndex, QMVarnetChatRoom* room) {
    if (!m_qm_userFriend || friendIndex < 0 || friendIndex >= m_qm_userFriend->GetFriendsCount()) return false;
    const int lang = getLangIndexFromServer(m_qm_userFriend->GetCurrentLanguage(friendIndex));
    const char* reason = GetString(TEXT_CHAT_REASON, lang);
    const char* name = m_qm_userFriend->GetName(friendIndex);
    if (m_qm_userFriend->GetState(friendIndex) == STATE_ONLINE && room) {
        char lower[NAME_BYTES];
        // The room is given the name in lower case; if ToLower reports failure, no invitation is
        // sent.
        if (QMVarnetChat::ToLower(name, lower, sizeof lower)) room->Invite(lower, reason);
        return false;
    }
    // Title and text go out encoded, but the length passed is that of the plain text.
    if (m_qm_message)
        m_qm_message->SendOnlineMessage(name, QMLiveStateMessage::TYPE_USER,
                                        EncodeBase64(GetString(TEXT_INVITATION, lang)).c_str(),
                                        EncodeBase64(reason).c_str(), static_cast<int>(std::strlen(reason)));
    return true;
}

// Needs a valid index and a set m_qm_userFriend; OnPendingFriendList ensures both through
// FindFriend. An online friend gets a new room at once, while for others the screen stays busy
// until the send request is answered.
void QMLiveStateFriends::InviteToChat(int friendIndex) {
    if (m_qm_userFriend->GetState(friendIndex) == STATE_ONLINE && m_qm_chat && m_qm_user) {
        // A room named after the user, the friend invited into it, and the chat on it.
        m_nSubState = SUB_DETAIL;
        QMVarnetChatRoom* room = m_qm_chat->CreateChatRoom(m_qm_user->getUserName(), m_qm_user->getUserName());
        if (!room) return;
        // The friend is invited before the chat screen is pushed over this one; the return value
        // is not needed, as nothing has to be waited for.
        InviteFriend(friendIndex, room);
        if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateChat(m_pHost, room));
        return;
    }
    Busy();
    InviteFriend(friendIndex, nullptr);
}

// Second half of a challenge or invitation, run once the list has been reloaded. The friend is
// searched by name: one who stood at position 4 stands at 3 if somebody above was removed, and one
// who has gone ends in an error box.
void QMLiveStateFriends::OnPendingFriendList() {
    const int found = FindFriend(m_szActionName);
    const bool challenge = m_bChallengePending != 0;
    // Both flags are cleared before acting, so that a later list reply is not taken for the same
    // challenge or invitation again.
    m_bChallengePending = m_bInvitePending = 0;
    if (found < 0) {
        m_nSubState = SUB_DETAIL;
        ShowBox(TEXT_ERROR, GetString(TEXT_LEFT));
        return;
    }
    m_nDetailed = found;
    if (challenge) {
        m_nSubState = SUB_DETAIL;
        autoStartGame(m_nChallengeType, m_szActionName);
        return;
    }
    InviteToChat(found);
}

void QMLiveStateFriends::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_ADD_FRIEND:
        case REQUEST_DELETE_FRIEND:
            XP_DEBUG_OUT(id == REQUEST_ADD_FRIEND ? "[QMLiveStateFriends] Add friend OK!\n"
                                                  : "[QMLiveStateFriends] Delete friend OK!\n");
            // The friend whose page was open is gone, so the reload that follows must end on the
            // list and not on the detail page.
            if (id == REQUEST_DELETE_FRIEND) m_nPrevSubState = SUB_LIST;
            RefreshList();
            return;
        case REQUEST_FRIEND_LIST:
            XP_DEBUG_OUT("[QMLiveStateFriends] Get friends list OK!\n");
            ChangeFriendCount(m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0);
            if (m_bChallengePending || m_bInvitePending) {
                OnPendingFriendList();
                return;
            }
            // If the list got shorter than the open friend's position, the detail page has nothing
            // to show and the screen goes to the list.
            if (m_nDetailed >= (m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0)) m_nPrevSubState = SUB_LIST;
            m_nSubState = m_nPrevSubState;
            return;
        case REQUEST_GAME_LIST: OnGameList(); return;
        case REQUEST_USER_TROPHIES:
        case REQUEST_GAME_TROPHIES: {
            // Accepts a trophy list only in the step that asked for it and while a game is left,
            // which drops late replies and keeps the indexes used below in range.
            if (m_nCompareStep != (id == REQUEST_USER_TROPHIES ? COMPARE_TROPHIES : COMPARE_FULL) ||
                m_nCompareGame >= GetCommonCount())
                return;
            int count = 0;
            TrophyInfo* list = QMLiveStateTrophy::processTrophyList(text, length, count);
            const int game = m_CommonIds[static_cast<size_t>(m_nCompareGame)];
            // The full list goes into the common entry, a player's list into that player's own
            // entry for the game. If that entry cannot be found the list is freed here; otherwise
            // SetTrophies receives it.
            QMLiveGameInfo* into = id == REQUEST_GAME_TROPHIES ? &m_pCommon[m_nCompareGame]
                                   : m_bOwnTrophiesPhase       ? GameWithId(m_pOwnGames, m_nOwnGames, game)
                                                               : GameWithId(m_pFriendGames, m_nFriendGames, game);
            if (into)
                into->SetTrophies(list, count);
            else
                delete[] list;
            // After the own list the same game is asked for again for the friend; after the
            // friend's list, or a full list, the chain moves to the next game. The phase is then
            // set back to own, ready for the next pair.
            if (id == REQUEST_USER_TROPHIES && m_bOwnTrophiesPhase) {
                m_bOwnTrophiesPhase = 0;
            } else {
                m_bOwnTrophiesPhase = 1;
                ++m_nCompareGame;
            }
            CompareNext();
            return;
        }
        case REQUEST_REPUTATION:
            // Opens the panel with the counts that this reply brought. No finger is down yet, so
            // PaintRating shows both thumbs in full.
            m_bRating = 0;
            m_nRating = 5;
            m_nSubState = SUB_RATING;
            return;
        case REQUEST_RATE:
            // Closing the thanks box then reloads the list, so that the friend's new reputation is
            // fetched.
            m_bAfterRating = 1;
            m_nSubState = SUB_DETAIL;
            ShowBox(-1, GetString(TEXT_THANKS));
            return;
        case REQUEST_SEND:
            XP_DEBUG_OUT("[QMLiveStateFriends] Send chat invitation OK!\n");
            m_nSubState = SUB_DETAIL;
            if ((COnlineState::m_nMatchState == 3 || COnlineState::m_nMatchState == 4) && COnlineState::m_nState == 18)
                COnlineState::m_nProcessState = 0;
            return;
        case REQUEST_AVATAR: {
            const int i = m_nDownloading;
            // The slot is freed before anything else, as UpdateFriendAvatar returns at once while
            // it is taken.
            m_nDownloading = -1;
            if (i >= 0 && i < static_cast<int>(m_Avatars.size()) && !m_Avatars[i]) {
                const char* avatarId = m_qm_userFriend ? m_qm_userFriend->GetAvatarId(i) : nullptr;
                // The picture data starts after the first byte of the reply. A reply with nothing
                // behind that byte gives an empty picture, which fills the row so that it is not
                // requested again.
                m_Avatars[i] = length > 1 && text ? PictureFromBase64(text + 1, length - 1, avatarId) : new CGLImage();
            }
            UpdateFriendAvatar();
            return;
        }
        case REQUEST_GAME_ICON:
            if (m_nGameIconIndex >= 0 && m_nGameIconIndex < GetCommonCount()) {
                const char* data = m_qm_user ? m_qm_user->getGameIconData() : "";
                QMLiveGameInfo& game = m_pCommon[m_nGameIconIndex];
                game.icon = PictureFromBase64(data, static_cast<int>(std::strlen(data)),
                                              QMLiveStateTrophy::IconName("Game", game.id).c_str());
                LoadGameIcon();
            }
            return;
        case REQUEST_TROPHY_ICON:
            if (m_nShownGame >= 0 && m_nShownGame < GetCommonCount() && m_nTrophyIconIndex >= 0 &&
                m_nTrophyIconIndex < m_pCommon[m_nShownGame].trophyListCount) {
                TrophyInfo& trophy = m_pCommon[m_nShownGame].trophies[m_nTrophyIconIndex];
                trophy.icon = PictureFromBase64(text, length, QMLiveStateTrophy::IconName("Trophy", trophy.id).c_str());
                LoadTrophyIcon();
            }
            return;
        default: QMLiveState::OnRequestSuccess(id, text, length);
    }
}

void QMLiveStateFriends::OnRequestFailure(int id, int code) {
    // Left to the base class alone, so that a failed keep-alive neither opens an error box here
    // nor disturbs a comparison.
    if (id == REQUEST_KEEP_ALIVE) {
        QMLiveState::OnRequestFailure(id, code);
        return;
    }
    if (code == QMVarnetWebComponent::CODE_REPLACED) {
        // A request of this screen took the component over: an avatar waits for the list again, and
        // nothing else needs saying.
        if (id == REQUEST_AVATAR) m_nDownloading = -1;
        return;
    }
    switch (id) {
        case REQUEST_GAME_ICON:
        case REQUEST_TROPHY_ICON:
            // Skipped: an empty picture stands for it.
            if (id == REQUEST_GAME_ICON && m_nGameIconIndex >= 0 && m_nGameIconIndex < GetCommonCount()) {
                // The empty picture also lets the chain pass this game; the paint code checks
                // HasPixels and draws the cup frame in its place.
                m_pCommon[m_nGameIconIndex].icon = new CGLImage();
                LoadGameIcon();
            } else if (id == REQUEST_TROPHY_ICON && m_nShownGame >= 0 && m_nShownGame < GetCommonCount() &&
                       m_nTrophyIconIndex >= 0 && m_nTrophyIconIndex < m_pCommon[m_nShownGame].trophyListCount) {
                m_pCommon[m_nShownGame].trophies[m_nTrophyIconIndex].icon = new CGLImage();
                LoadTrophyIcon();
            }
            return;
        default: break;
    }
    m_nErrorText = code;
    // Called before the cases below so that they can still correct the view the box returns to.
    ShowBox(TEXT_ERROR, GetErrorString(code));
    switch (id) {
        case REQUEST_ADD_FRIEND:
        case REQUEST_DELETE_FRIEND:
        // A challenge or invitation waiting for the list is given up, or the next successful
        // reload would start it unasked.
        case REQUEST_FRIEND_LIST: m_bChallengePending = m_bInvitePending = 0; return;
        // The rating was sent from the panel, but the box should close onto the detail page.
        case REQUEST_RATE: m_nPrevSubState = SUB_DETAIL; return;
        case REQUEST_AVATAR: {
            const int i = m_nDownloading;
            m_nDownloading = -1;
            // A time-out leaves the picture to the next try (SwitchState); retrying at once would loop.
            if (i >= 0 && i < static_cast<int>(m_Avatars.size())) {
                // An error other than a time-out settles the matter with an empty picture. After a
                // time-out the row stays empty, and only the failed flag keeps it out of the scan.
                if (code != CODE_TIMEOUT && !m_Avatars[i]) m_Avatars[i] = new CGLImage();
                m_AvatarFailed[i] = true;
            }
            UpdateFriendAvatar();
            return;
        }
        case 0: UpdateFriendAvatar(); return;
        default:
            // Ends a running comparison, so that replies still to come no longer match any step.
            m_nCompareStep = COMPARE_DONE;
            QMLiveState::OnRequestFailure(id, code);
            return;
    }
}

// ---- touches ----

int QMLiveStateFriends::HandleEvent(const _event& e) {
    const bool down = e.nState == _event::STATE_PRESSED;
    const _TouchPoint p = {static_cast<short>(e.x), static_cast<short>(e.y)};
    switch (m_nSubState) {
        case SUB_BUSY: return 1;
        case SUB_MESSAGE:
            if (!down) return 1;
            // Any press closes the box and returns to the remembered view.
            m_nSubState = m_nPrevSubState;
            if (m_bAfterRating) {
                m_bAfterRating = 0;
                // The sub-state is set before RefreshList because Busy records it as the view to
                // come back to.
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
                // A press between y 91 and 194 starts a choice: left of the middle means 5, right
                // of it 1. A press elsewhere on the panel does nothing, and releases are ignored
                // until a choice has begun.
                m_bRating = e.y >= 91 && e.y <= 194;
                if (m_bRating) m_nRating = e.x > 239 ? 1 : 5;
                return 1;
            }
            if (!m_bRating) return 1;
            // Sliding off either side of the panel drops the choice, so lifting the finger there
            // sends nothing.
            if (e.x < 80 || e.x > 400) {
                m_bRating = 0;
                return 1;
            }
            m_nRating = e.x > 239 ? 1 : 5;
            if (e.nState == _event::STATE_RELEASED) {
                m_bRating = 0;
                Busy();
                // Busy has just recorded the rating panel, so the way back is set to the detail
                // page here.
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
        // Touching the picture or name asks for the friend's reputation; the reply opens the
        // rating panel.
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
            if (e.y < list->top || e.y >= list->top + list->visible * list->rowHeight) return 0;
            list->touching = 1;
            list->dragged = 0;
            list->touchY = e.y;
            // Drags are measured from the offset and finger position at the press, not from the
            // last event, so rounding or clamping does not add up. A press also stops a list that
            // is still coasting.
            list->prevOffset = list->offset;
            list->speed = 0;
            return 1;
        case _event::STATE_HELD: {
            if (!list->touching) return 0;
            const int before = list->offset;
            // Movement of up to 2 pixels still counts as a tap. Once a touch is a drag it stays
            // one, even if the finger returns to where it started.
            if (std::abs(e.y - list->touchY) > 2) list->dragged = 1;
            // The list follows the finger: pressed at 200 with offset 0 and held at 170, the
            // offset becomes 0 + 200 - 170 = 30.
            list->ChangeOffset(list->prevOffset + list->touchY - e.y);
            // The speed is the distance really moved after clamping, so pulling against an end of
            // the list leaves none.
            list->speed = list->offset - before;
            return 1;
        }
        case _event::STATE_RELEASED:
            if (!list->touching) return 0;
            list->touching = 0;
            // After a drag the last speed is kept, and Update lets the list coast once touching is
            // cleared.
            if (list->dragged) return 1;
            list->speed = 0;
            // Only touches across the width of the rows open an entry; the scroll bar and the
            // margins do not.
            if (e.x >= 34 && e.x <= 447) TapEntry(list->EntryAt(e.y));
            return 1;
        default: return 0;
    }
}

int QMLiveStateFriends::UpdateAnimation() {
    // The name typed on the edit screen goes out once the screen is back.
    if (m_szAddName[0] && m_pHost && m_pHost->GetCurState() == this && m_nSubState == SUB_LIST) SendAddFriend();
    // Runs after a typed name was sent, which may just have made the screen busy; then there is no
    // current list or menu and both steps are skipped.
    if (ScrollList* list = CurrentList()) list->Update();
    if (Menu* menu = MenuOf(m_nSubState)) menu->Update();
    return QMLiveState::UpdateAnimation();
}

// ---- painting ----

void QMLiveStateFriends::PaintHeader(const char* title) {
    CGraphics* g = m_pHost->GetGraphics();
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(TITLE_FONT))
        font->DrawString(g, title, 240, 15, ANCHOR_HCENTER | ANCHOR_VCENTER, 300);
}

void QMLiveStateFriends::PaintBar(const ScrollList& list) {
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CGraphics* g = m_pHost->GetGraphics();
    // No bar when all entries fit.
    if (!menu || list.count <= list.visible) return;
    const int height = list.visible * list.rowHeight;
    g->SetClip(list.barX, list.top, 10, height);
    menu->PaintFrame(g, FRAME_BAR, list.barX, list.top, 0, 0, 0);
    // The thumb is built from pieces 10 high. From 100 to 125 they go to 100, 110 and 115: the
    // last is pulled back to overlap instead of sticking out. The minimum thumb length of 10 keeps
    // it from starting above the thumb.
    const int y = list.top + list.barPos, end = y + list.barLength;
    for (int k = y; k < end; k += 10) {
        // The last piece ends where the thumb ends.
        const int piece = std::min(k, end - 10);
        menu->PaintFrame(g, FRAME_THUMB, list.barX, piece, 0, 0, 0);
    }
    g->ResetClip();
}

void QMLiveStateFriends::PaintList() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    ASprite* flags = m_pHost->GetASprite(CQMLive::SPRITE_FLAG);
    CQMLiveFont* name = m_pHost->GetFont(NAME_FONT);
    CQMLiveFont* score = m_pHost->GetFont(SCORE_FONT);
    CQMLiveFont* small = m_pHost->GetFont(TEXT_FONT);
    PaintHeader(GetString(TEXT_MY_FRIENDS));
    const ScrollList& list = m_Lists[LIST_FRIENDS];
    if (list.count == 0 && small) {
        small->DrawString(g, GetString(TEXT_NO_FRIENDS), 240, 150, ANCHOR_HCENTER | ANCHOR_VCENTER, 360);
        return;
    }
    // Clipping cuts rows that are scrolled half out of the window, so they do not run into the
    // header.
    g->SetClip(0, list.top, 480, list.visible * list.rowHeight);
    for (int i = 0; i < list.count && m_qm_userFriend; ++i) {
        const int y = list.top + i * list.rowHeight - list.offset;
        // Rows outside the window are skipped to save drawing. With top 53 and offset 94, row 0
        // lies at -41 and ends at 6, so it is left out, while row 2 starts exactly at 53.
        if (y + list.rowHeight < list.top || y > list.top + list.visible * list.rowHeight) continue;
        if (menu) menu->PaintFrame(g, i % 2 ? FRAME_ROW_ALT : FRAME_ROW, 32, y, 0, 0, 0);
        PaintAvatar(GetAvatar(i), 56, y + 5, 37, 37);
        if (flags) flags->PaintFrame(g, CountryToIndex(m_qm_userFriend->GetCountry(i)), 105, y + 5, 0, 0, 0);
        if (menu) {
            menu->PaintFrame(g, FRAME_REPUTATION, 155, y + 30, 0, 0, 0);
            // Adding 0.5 before the cut rounds to the nearest point: 3.4 shows 3 and 3.5 shows 4.
            // The result is held between 0 and 5, the number of places.
            const int points = std::max(0, std::min(5, static_cast<int>(m_qm_userFriend->GetReputation(i) + 0.5)));
            for (int k = 0; k < points; ++k) menu->PaintFrame(g, FRAME_POINT, 155 + 11 * k, y + 30, 0, 0, 0);
        }
        if (name) name->DrawString(g, m_qm_userFriend->GetName(i), 155, y + 29, ANCHOR_LEFT | ANCHOR_BOTTOM, 85);
        if (score) {
            char total[16];
            std::snprintf(total, sizeof total, "%d", m_qm_userFriend->GetTotalTrophyScore(i));
            score->DrawString(g, total, 286, y + 17, ANCHOR_RIGHT | ANCHOR_VCENTER);
        }
        if (menu) menu->PaintFrame(g, FRAME_CUP, 291, y + 15 - 8, 0, 0, 0);
        const int state = m_qm_userFriend->GetState(i);
        char line[96];
        // This text holds the place for the game's name, so it serves as the format, unlike the
        // other states, whose text is copied as it is. Anything beyond the 96 bytes is cut.
        if (state == STATE_PLAYING)
            std::snprintf(line, sizeof line, GetString(TEXT_PLAYING), m_qm_userFriend->GetCurrentGame(i));
        else
            std::snprintf(line, sizeof line, "%s",
                          GetString(state == STATE_ONLINE    ? TEXT_ONLINE
                                    : state == STATE_PENDING ? TEXT_PENDING
                                                             : TEXT_OFFLINE));
        if (menu)
            menu->PaintFrame(g, state == STATE_ONLINE || state == STATE_PLAYING ? FRAME_ONLINE : FRAME_OFFLINE, 400,
                             y + 12, 0, 0, 0);
        if (small) {
            // The state text is wrapped to a width of 80 and moved up by half its height, which
            // centres one or two lines in the row.
            const int lines = small->InitPage(line, 80);
            small->DrawPage(g, line, 320, y + 25 - lines * small->GetLineHeight() / 2, ANCHOR_LEFT | ANCHOR_TOP, 2);
        }
    }
    g->ResetClip();
    PaintBar(list);
}

void QMLiveStateFriends::PaintDetail() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    ASprite* flags = m_pHost->GetASprite(CQMLive::SPRITE_FLAG);
    PaintHeader(GetString(TEXT_MY_FRIENDS));
    // The list may have become shorter while this page is behind a box, so the position is checked
    // before it is used.
    if (!m_qm_userFriend || m_nDetailed < 0 || m_nDetailed >= m_qm_userFriend->GetFriendsCount()) return;
    const int i = m_nDetailed;
    PaintAvatar(GetAvatar(i), 147, 44, 68, 68);
    if (CQMLiveFont* name = m_pHost->GetFont(NAME_FONT))
        name->DrawString(g, m_qm_userFriend->GetName(i), 222, 62, ANCHOR_LEFT | ANCHOR_BOTTOM, 150);
    if (flags) flags->PaintFrame(g, CountryToIndex(m_qm_userFriend->GetCountry(i)), 222, 70, 0, 0, 0);
    if (menu) {
        const double reputation = m_qm_userFriend->GetReputation(i);
        for (int k = 0; k < 5; ++k) {
            menu->PaintFrame(g, FRAME_STAR, 222 + 20 * k, 95, 0, 0, 0);
            // Any part of a point lights a star: 3.2 lights four here, while the rows of the list
            // round it to three.
            if (reputation > k) menu->PaintFrame(g, FRAME_STAR_LIT, 222 + 20 * k, 95, 0, 0, 0);
        }
    }
    if (CQMLiveFont* score = m_pHost->GetFont(SCORE_FONT)) {
        char total[16];
        std::snprintf(total, sizeof total, "%d", m_qm_userFriend->GetTotalTrophyScore(i));
        score->DrawString(g, total, 405, 105, ANCHOR_RIGHT | ANCHOR_VCENTER);
        if (menu) menu->PaintFrame(g, FRAME_CUP, 410, 95, 0, 0, 0);
    }
    const int state = m_qm_userFriend->GetState(i);
    if (menu)
        menu->PaintFrame(g, state == STATE_ONLINE || state == STATE_PLAYING ? FRAME_ONLINE : FRAME_OFFLINE, 280, 72, 0,
                         0, 0);
}

void QMLiveStateFriends::PaintGames() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    PaintHeader(GetString(TEXT_COMPARE));
    // The two players over their columns.
    PaintAvatar(g_pAvatarImage, 300, 62, 48, 48);
    PaintAvatar(GetAvatar(m_nDetailed), 370, 62, 48, 48);
    if (font && m_qm_user && m_qm_userFriend) {
        font->DrawString(g, m_qm_user->getUserName(), 324, 120, ANCHOR_HCENTER | ANCHOR_VCENTER, 66);
        font->DrawString(g, m_qm_userFriend->GetName(m_nDetailed), 394, 120, ANCHOR_HCENTER | ANCHOR_VCENTER, 66);
    }
    const ScrollList& list = m_Lists[LIST_GAMES];
    // No common games: a dash stands in for the list.
    if (list.count == 0) {
        if (font) font->DrawString(g, "-", 240, 170, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    g->SetClip(0, list.top, 480, list.visible * list.rowHeight);
    for (int i = 0; i < list.count; ++i) {
        const int y = list.top + i * list.rowHeight - list.offset;
        if (y + list.rowHeight < list.top || y > list.top + list.visible * list.rowHeight) continue;
        const QMLiveGameInfo& game = m_pCommon[i];
        if (menu) menu->PaintFrame(g, i % 2 ? FRAME_ROW_ALT : FRAME_ROW, 32, y - 3, 0, 0, 0);
        // An icon still loading is null and a failed one has no pixels; both show the cup frame.
        if (game.icon && game.icon->HasPixels())
            PaintPicture(game.icon, 40, y + 4, 32, 32);
        else if (menu)
            menu->PaintFrame(g, FRAME_CUP, 46, y + 10, 0, 0, 0);
        if (!font) continue;
        font->DrawString(g, game.name, 80, y + 13, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
        char counts[32];
        // Trophies that at least one player has, out of all in the game. The two columns to the
        // right give each player's own number, or 0 if no entry exists.
        std::snprintf(counts, sizeof counts, "%d/%d", GetEitherCount(i), game.trophyListCount);
        font->DrawString(g, counts, 80, y + 29, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
        const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game.id);
        const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game.id);
        std::snprintf(counts, sizeof counts, "%d", own ? own->trophyListCount : 0);
        font->DrawString(g, counts, 324, y + 20, ANCHOR_HCENTER | ANCHOR_VCENTER);
        std::snprintf(counts, sizeof counts, "%d", other ? other->trophyListCount : 0);
        font->DrawString(g, counts, 394, y + 20, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    g->ResetClip();
    PaintBar(list);
}

void QMLiveStateFriends::PaintTrophies() {
    CGraphics* g = m_pHost->GetGraphics();
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT);
    const QMLiveGameInfo* game = GetCommonGame(m_nShownGame);
    PaintHeader(game ? game->name : "");
    if (!game) return;
    PaintAvatar(g_pAvatarImage, 300, 62, 48, 48);
    PaintAvatar(GetAvatar(m_nDetailed), 370, 62, 48, 48);
    const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game->id);
    const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game->id);
    if (font) {
        char counts[32];
        std::snprintf(counts, sizeof counts, "%d/%d", GetEitherCount(m_nShownGame), game->trophyListCount);
        font->DrawString(g, counts, 60, 90, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
    }
    const ScrollList& list = m_Lists[LIST_TROPHIES];
    g->SetClip(0, list.top, 480, list.visible * list.rowHeight);
    // Bounded by both the scroll list and the game, as the list's count was set when the game was
    // opened.
    for (int i = 0; i < list.count && i < game->trophyListCount; ++i) {
        const int y = list.top + i * list.rowHeight - list.offset;
        if (y + list.rowHeight < list.top || y > list.top + list.visible * list.rowHeight) continue;
        const TrophyInfo& trophy = game->trophies[i];
        const bool mine = own && QMLiveStateTrophy::HasTheTrophy(own->trophies, own->trophyListCount, trophy.id);
        const bool theirs =
            other && QMLiveStateTrophy::HasTheTrophy(other->trophies, other->trophyListCount, trophy.id);
        if (menu) menu->PaintFrame(g, i % 2 ? FRAME_ROW_ALT : FRAME_ROW, 32, y - 3, 0, 0, 0);
        if ((mine || theirs) && trophy.icon && trophy.icon->HasPixels()) {
            PaintPicture(trophy.icon, 40, y + 4, 32, 32);
        } else if (menu) {
            // The locked frame is drawn at 32/48 of its size about the row's icon corner, so that
            // it takes the same place as a 32 by 32 icon.
            g->BeginScale(32.0f / 48, 32.0f / 48, 40, y + 4);
            menu->PaintFrame(g, FRAME_LOCKED, 40, y + 4, 0, 0, 0);
            g->EndScale();
        }
        if (font) font->DrawString(g, trophy.name ? trophy.name : "", 80, y + 20, ANCHOR_LEFT | ANCHOR_VCENTER, 200);
        if (menu) {
            // One star in each player's column, lit if that player has the trophy.
            menu->PaintFrame(g, mine ? FRAME_STAR_LIT : FRAME_STAR, 315, y + 11, 0, 0, 0);
            menu->PaintFrame(g, theirs ? FRAME_STAR_LIT : FRAME_STAR, 385, y + 11, 0, 0, 0);
        }
    }
    g->ResetClip();
    PaintBar(list);
}

void QMLiveStateFriends::PaintRating() {
    CGraphics* g = m_pHost->GetGraphics();
    DimScreen();
    // Back to opaque white after dimming, so that the panel is not tinted.
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
        box->PaintFrame(g, FRAME_RATING_PANEL, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(DETAIL_FONT))
        font->DrawString(g, GetString(TEXT_REPUTATION), 240, 100, ANCHOR_HCENTER | ANCHOR_VCENTER, 300);
    if (ASprite* thumbs = m_pHost->GetASprite(CQMLive::SPRITE_EVALUATE)) {
        // The side the finger is on shows in full, the other dimmed.
        for (int side = 0; side < 2; ++side) {
            // Side 0 stands for a rating of 5 and side 1 for 1, so a side is chosen when both
            // comparisons agree. Without a finger on the panel neither is, and both are drawn in
            // full.
            const bool chosen = m_bRating && (side == 0) == (m_nRating == 5);
            CKeepColor keep(g);
            g->m_nColor = chosen || !m_bRating ? 0xFFFFFFFFu : 0x80888888u;
            thumbs->PaintFrame(g, side, side == 0 ? 100 : 290, 115, 0, 0, 0);
        }
    }
    if (CQMLiveFont* font = m_pHost->GetFont(TEXT_FONT)) {
        char line[64];
        const int good = m_qm_user ? m_qm_user->getUserGoodReputationCount() : 0;
        const int bad = m_qm_user ? m_qm_user->getUserBadReputationCount() : 0;
        // The singular word is used for 0 as well as for 1.
        std::snprintf(line, sizeof line, "%d %s", good, GetString(good <= 1 ? TEXT_VOTE : TEXT_VOTES));
        font->DrawString(g, line, 140, 220, ANCHOR_HCENTER | ANCHOR_VCENTER);
        std::snprintf(line, sizeof line, "%d %s", bad, GetString(bad <= 1 ? TEXT_VOTE : TEXT_VOTES));
        font->DrawString(g, line, 335, 220, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

void QMLiveStateFriends::PaintChallenge() {
    CGraphics* g = m_pHost->GetGraphics();
    DimScreen();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* box = m_pHost->GetASprite(CQMLive::SPRITE_TEXTBOX))
        box->PaintFrame(g, FRAME_CHALLENGE_PANEL, 0, 0, 0, 0, 0);
    if (CQMLiveFont* font = m_pHost->GetFont(DETAIL_FONT))
        font->DrawString(g, GetString(TEXT_CHALLENGE), 240, 95, ANCHOR_HCENTER | ANCHOR_VCENTER, 300);
    // The panel paints its own buttons, because Paint has already drawn the menu of the detail
    // page behind it.
    m_pChallenge->Repaint(m_pHost);
}

void QMLiveStateFriends::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    CGraphics* g = m_pHost->GetGraphics();
    m_pHost->ClearScreen();
    g->m_nColor = 0xFFFFFFFFu;
    int view = m_nSubState;
    // While waiting or showing a box, the view behind it is the remembered one. Deleting a friend,
    // for example, is busy with the detail page remembered, so that page is painted and the
    // loading sign goes over it.
    if (view == SUB_BUSY || view == SUB_MESSAGE) view = m_nPrevSubState;
    // Panels are not pages of their own; they lie over the detail page, which is painted for them
    // here.
    if (view == SUB_DELETE || view == SUB_RATING || view == SUB_CHALLENGE || view == SUB_BUSY || view == SUB_MESSAGE)
        view = SUB_DETAIL;
    switch (view) {
        case SUB_GAMES: PaintGames(); break;
        case SUB_TROPHIES: PaintTrophies(); break;
        case SUB_DETAIL: PaintDetail(); break;
        default: PaintList(); break;
    }
    if (Menu* menu = MenuOf(view)) menu->Repaint(m_pHost);
    // The base class paints before the switch below, so that panels, boxes and the loading sign
    // end up on top of its buttons too.
    QMLiveState::Paint();
    switch (m_nSubState) {
        case SUB_RATING: PaintRating(); break;
        case SUB_CHALLENGE: PaintChallenge(); break;
        case SUB_DELETE:
            m_pMessageBox->Repaint(m_pHost);
            // The buttons go after the box, which would otherwise cover them.
            m_pPair->Repaint(m_pHost);
            break;
        case SUB_MESSAGE: m_pMessageBox->Repaint(m_pHost); break;
        case SUB_BUSY: PaintLoading(); break;
        default: break;
    }
}
