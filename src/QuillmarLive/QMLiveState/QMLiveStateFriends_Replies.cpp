// The friends screen's requests and their replies: the game comparison's chain, the list,
// invitations, ratings and trophies.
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
#include "QuillmarLive/QMLiveState/QMLiveStateFriends.h"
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

// The games of the last game-list reply.
QMLiveGameInfo* TakeGameList(int& count) {
    // The reply is read from the shared m_qm_user, so this has to run before another game-list
    // request replaces its contents. No user or a negative number counts as zero games.
    count = QMLiveState::m_qm_user ? std::max(QMLiveState::m_qm_user->getNumberUserGameList(), 0) : 0;
    // An empty list is a null pointer with count 0. Otherwise the caller owns the array, and
    // StartCompare releases it with delete[].
    if (count == 0) return nullptr;
    QMLiveGameInfo* games = new QMLiveGameInfo[count];
    for (int i = 0; i < count; ++i) {
        std::snprintf(games[i].name, sizeof games[i].name, "%s", QMLiveState::m_qm_user->getUserGameName(i));
        // The id arrives as text. One that doesn't start with a number becomes 0.
        games[i].id = std::atoi(QMLiveState::m_qm_user->getUserGamePID(i));
        games[i].trophyCount = QMLiveState::m_qm_user->getUserGameTrophy(i);
    }
    return games;
}

}  // namespace

// ---- comparing games ----

void QMLiveStateFriends::StartCompare() {
    // Drops the previous comparison in full. The pointers are nulled and the counts and vectors
    // emptied together, because lookups pair each array with its count.
    delete[] m_pOwnGames;
    delete[] m_pFriendGames;
    delete[] m_pCommon;
    m_pOwnGames = m_pFriendGames = m_pCommon = nullptr;
    m_nOwnGames = m_nFriendGames = 0;
    m_CommonIds.clear();
    m_EitherCount.clear();
    // At -1 no icon is being waited for, so an icon reply that still belongs to the previous
    // comparison is ignored when it arrives.
    m_nGameIconIndex = -1;
    m_nCompareStep = COMPARE_OWN;
    m_nCompareGame = 0;
    m_bOwnTrophiesPhase = 1;
    Busy();
    // A null name asks for the player's own list, and OnGameList asks for the friend's by name.
    // Both answers come back under REQUEST_GAME_LIST, and m_nCompareStep tells them apart.
    if (m_qm_user) m_qm_user->sendGetUserGameList(nullptr, 0, 0);
}

// Called twice in one comparison. The first reply is stored as the player's games and triggers the
// request for the friend's. The second allows the common games to be worked out and starts the
// trophy requests.
void QMLiveStateFriends::OnGameList() {
    if (m_nCompareStep == COMPARE_OWN) {
        m_pOwnGames = TakeGameList(m_nOwnGames);
        m_nCompareStep = COMPARE_FRIEND;
        const char* name = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
        if (m_qm_user) m_qm_user->sendGetUserGameList(name ? name : "", 0, 0);
        return;
    }
    // A list that arrives at any other step belongs to no running comparison and is dropped.
    if (m_nCompareStep != COMPARE_FRIEND) return;
    m_pFriendGames = TakeGameList(m_nFriendGames);
    m_CommonIds = CommonGameIds(m_pOwnGames, m_nOwnGames, m_pFriendGames, m_nFriendGames);
    if (!m_CommonIds.empty()) {
        // m_pCommon, m_CommonIds and m_EitherCount run in parallel, one entry per common game in
        // the same order. Only the ids are filled in here; the trophy lists follow with the
        // replies, and the names in FinishCompare.
        m_pCommon = new QMLiveGameInfo[m_CommonIds.size()];
        for (size_t i = 0; i < m_CommonIds.size(); ++i) m_pCommon[i].id = m_CommonIds[i];
    }
    m_EitherCount.assign(m_CommonIds.size(), 0);
    m_nCompareStep = COMPARE_TROPHIES;
    m_nCompareGame = 0;
    m_bOwnTrophiesPhase = 1;
    // With no games in common this goes straight through to FinishCompare without sending
    // anything.
    CompareNext();
}

// The next request of the comparison, or its end.
void QMLiveStateFriends::CompareNext() {
    // Each call sends one request and its reply calls again. For two common games the order is own
    // 0, friend 0, own 1, friend 1, full list 0, full list 1, and the seventh call finishes.
    const int common = GetCommonCount();
    // Moving to the full lists sets the index back to 0, and the test below runs in the same call.
    // With no common games both conditions hold at once.
    if (m_nCompareStep == COMPARE_TROPHIES && m_nCompareGame >= common) {
        m_nCompareStep = COMPARE_FULL;
        m_nCompareGame = 0;
    }
    if (m_nCompareStep == COMPARE_FULL && m_nCompareGame >= common) {
        FinishCompare();
        return;
    }
    if (!m_qm_user) return;
    // The two tests above guarantee that m_nCompareGame is below the number of common games here.
    const int id = m_CommonIds[static_cast<size_t>(m_nCompareGame)];
    if (m_nCompareStep == COMPARE_TROPHIES) {
        const char* friendName = m_qm_userFriend ? m_qm_userFriend->GetName(m_nDetailed) : nullptr;
        m_qm_user->sendGetUserGameTrophyList(
            id, m_bOwnTrophiesPhase ? m_qm_user->getUserName() : (friendName ? friendName : ""));
    } else {
        m_qm_user->sendGetGameTrophyList(id);
    }
}

// Runs once all trophy lists are in, since the counts need the full list of a game as well as both
// players' lists. It then opens the games view and starts fetching icons.
void QMLiveStateFriends::FinishCompare() {
    // From here on, trophy replies no longer match the step and OnRequestSuccess ignores them.
    m_nCompareStep = COMPARE_DONE;
    for (int i = 0; i < GetCommonCount(); ++i) {
        QMLiveGameInfo& game = m_pCommon[i];
        const QMLiveGameInfo* own = GameWithId(m_pOwnGames, m_nOwnGames, game.id);
        const QMLiveGameInfo* other = GameWithId(m_pFriendGames, m_nFriendGames, game.id);
        // The common entries were created with an id only, so the title is copied from the
        // player's own list.
        if (own) std::snprintf(game.name, sizeof game.name, "%s", own->name);
        game.trophyCount = game.trophyListCount;
        m_EitherCount[static_cast<size_t>(i)] = CountEitherHas(game, own, other);
    }
    m_Lists[LIST_GAMES].offset = 0;
    m_Lists[LIST_GAMES].SetCount(GetCommonCount());
    // The previous sub-state is set to the friend's detail, so that is what lies behind a busy or
    // message state opened from here, until something else changes it.
    m_nSubState = SUB_GAMES;
    m_nPrevSubState = SUB_DETAIL;
    m_nGameIconIndex = 0;
    LoadGameIcon();
}

// Fetches missing icons one at a time. It passes over games that have one, tries the local file
// next, and sends a request only when both fail. The index then stays on that game, because the
// reply handlers use it to know where the picture belongs; they call this again, and the filled
// entry is skipped.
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

// Works like LoadGameIcon, on the trophies of the game at m_nShownGame and with m_nTrophyIconIndex
// as its place.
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
        // The painting never shows the icon of a trophy neither player has, so its download is
        // saved and its icon stays null.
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
    // The result tells which way was taken: true for the message route, false for a bad index or
    // an invitation made directly in the room.
    if (!m_qm_userFriend || friendIndex < 0 || friendIndex >= m_qm_userFriend->GetFriendsCount()) return false;
    // The texts are looked up in the friend's language, not the player's, since the friend is the
    // one who reads them.
    const int lang = getLangIndexFromServer(m_qm_userFriend->GetCurrentLanguage(friendIndex));
    const char* reason = GetString(TEXT_CHAT_REASON, lang);
    const char* name = m_qm_userFriend->GetName(friendIndex);
    // The direct way needs both a friend who is online and a room. It passes the name in lower
    // case, and if ToLower reports failure no invitation goes out.
    if (m_qm_userFriend->GetState(friendIndex) == STATE_ONLINE && room) {
        char lower[NAME_BYTES];
        if (QMVarnetChat::ToLower(name, lower, sizeof lower)) room->Invite(lower, reason);
        return false;
    }
    // Title and text travel in Base64, while the length passed along is that of the text before
    // encoding: a reason of 30 bytes is encoded as 40 characters but still passes 30.
    if (m_qm_message)
        m_qm_message->SendOnlineMessage(name, QMLiveStateMessage::TYPE_USER,
                                        EncodeBase64(GetString(TEXT_INVITATION, lang)).c_str(),
                                        EncodeBase64(reason).c_str(), static_cast<int>(std::strlen(reason)));
    return true;
}

// Chooses between a live chat and a message. The index is used at once, so the caller has to pass
// a friend who exists in the current list.
void QMLiveStateFriends::InviteToChat(int friendIndex) {
    if (m_qm_userFriend->GetState(friendIndex) == STATE_ONLINE && m_qm_chat && m_qm_user) {
        // A room named after the user, the friend invited into it, and the chat on it.
        m_nSubState = SUB_DETAIL;
        QMVarnetChatRoom* room = m_qm_chat->CreateChatRoom(m_qm_user->getUserName(), m_qm_user->getUserName());
        // Without a room there is nothing to open, and the screen stays on the detail view set
        // above.
        if (!room) return;
        InviteFriend(friendIndex, room);
        if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateChat(m_pHost, room));
        return;
    }
    // The message route waits for an answer: the busy state lasts until the REQUEST_SEND reply
    // puts the detail view back. A null room makes InviteFriend take this route even for a friend
    // who is online.
    Busy();
    InviteFriend(friendIndex, nullptr);
}

// Finishes a challenge or an invitation that had to wait for a fresh friend list. The friend is
// looked up by name, as the position in the new list may differ from the old one.
void QMLiveStateFriends::OnPendingFriendList() {
    const int found = FindFriend(m_szActionName);
    // The flag is copied before both are cleared. Clearing them first thing means the next
    // friend-list reply won't start the same action again.
    const bool challenge = m_bChallengePending != 0;
    m_bChallengePending = m_bInvitePending = 0;
    if (found < 0) {
        m_nSubState = SUB_DETAIL;
        ShowBox(TEXT_ERROR, GetString(TEXT_LEFT));
        return;
    }
    m_nDetailed = found;
    // If both actions were pending, the challenge wins and the invitation is dropped.
    if (challenge) {
        m_nSubState = SUB_DETAIL;
        autoStartGame(m_nChallengeType, m_szActionName);
        return;
    }
    InviteToChat(found);
}

// Most cases either set the next sub-state or continue a chain of requests. Since replies can come
// late, those that fill arrays check first that the step or index still fits.
void QMLiveStateFriends::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_ADD_FRIEND:
        case REQUEST_DELETE_FRIEND:
            XP_DEBUG_OUT(id == REQUEST_ADD_FRIEND ? "[QMLiveStateFriends] Add friend OK!\n"
                                                  : "[QMLiveStateFriends] Delete friend OK!\n");
            // The detail view of a deleted friend has nothing left to show. The list reply that
            // RefreshList leads to restores m_nPrevSubState, which is why the target is changed
            // there.
            if (id == REQUEST_DELETE_FRIEND) m_nPrevSubState = SUB_LIST;
            RefreshList();
            return;
        case REQUEST_FRIEND_LIST:
            XP_DEBUG_OUT("[QMLiveStateFriends] Get friends list OK!\n");
            // The count is updated before anything pending runs, so the rest of the screen already
            // matches the new list.
            ChangeFriendCount(m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0);
            if (m_bChallengePending || m_bInvitePending) {
                OnPendingFriendList();
                return;
            }
            // If the friend shown has fallen off the end, the screen goes back to the list: with 4
            // friends left, an m_nDetailed of 4 no longer exists.
            if (m_nDetailed >= (m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0)) m_nPrevSubState = SUB_LIST;
            m_nSubState = m_nPrevSubState;
            return;
        case REQUEST_GAME_LIST: OnGameList(); return;
        case REQUEST_USER_TROPHIES:
        case REQUEST_GAME_TROPHIES: {
            // Player lists are accepted only in the COMPARE_TROPHIES step and full lists only in
            // COMPARE_FULL. This must come before parsing, or an outdated reply would be stored
            // for the wrong game and move the chain on.
            if (m_nCompareStep != (id == REQUEST_USER_TROPHIES ? COMPARE_TROPHIES : COMPARE_FULL) ||
                m_nCompareGame >= GetCommonCount())
                return;
            int count = 0;
            TrophyInfo* list = QMLiveStateTrophy::processTrophyList(text, length, count);
            const int game = m_CommonIds[static_cast<size_t>(m_nCompareGame)];
            // A full list goes to the common entry. A player's list goes to that player's entry
            // for the same game, and the phase tells whose it is, since both kinds share one
            // request id.
            QMLiveGameInfo* into = id == REQUEST_GAME_TROPHIES ? &m_pCommon[m_nCompareGame]
                                   : m_bOwnTrophiesPhase       ? GameWithId(m_pOwnGames, m_nOwnGames, game)
                                                               : GameWithId(m_pFriendGames, m_nFriendGames, game);
            // The parsed array passes to the game, or is freed here when no entry takes it.
            if (into)
                into->SetTrophies(list, count);
            else
                delete[] list;
            // After the player's own list the friend's follows for the same game. After the
            // friend's, or after a full list, the index moves to the next game and the phase is
            // back at own.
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
            // The rating panel opens with no side being touched, so both thumbs show in full, and
            // 5 is the starting value.
            m_bRating = 0;
            m_nRating = 5;
            m_nSubState = SUB_RATING;
            return;
        case REQUEST_RATE:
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
            // The index is copied and cleared first, so that UpdateFriendAvatar below finds no
            // download in progress and can start another.
            m_nDownloading = -1;
            // The list may have changed during the download, so the index is checked against the
            // current avatars. A slot that already has a picture is left as it is.
            if (i >= 0 && i < static_cast<int>(m_Avatars.size()) && !m_Avatars[i]) {
                const char* avatarId = m_qm_userFriend ? m_qm_userFriend->GetAvatarId(i) : nullptr;
                // The picture data starts after the first character: a reply of length 401 decodes
                // 400 characters from text + 1. One of length 1 or less carries no picture, and an
                // empty image marks the slot as done.
                m_Avatars[i] = length > 1 && text ? PictureFromBase64(text + 1, length - 1, avatarId) : new CGLImage();
            }
            UpdateFriendAvatar();
            return;
        }
        case REQUEST_GAME_ICON:
            if (m_nGameIconIndex >= 0 && m_nGameIconIndex < GetCommonCount()) {
                const char* data = m_qm_user ? m_qm_user->getGameIconData() : "";
                QMLiveGameInfo& game = m_pCommon[m_nGameIconIndex];
                // The name given here is the one LoadGameIcon looks for among the local files.
                game.icon = PictureFromBase64(data, static_cast<int>(std::strlen(data)),
                                              QMLiveStateTrophy::IconName("Game", game.id).c_str());
                LoadGameIcon();
            }
            return;
        case REQUEST_TROPHY_ICON:
            // The shown game and the trophy index are both checked, because either may have
            // changed since the request was sent.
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

// Failures are sorted by how much the user needs to know: keep-alive goes to the base class,
// replaced requests and icons pass without a box, and the rest show an error before their own
// state is tidied up.
void QMLiveStateFriends::OnRequestFailure(int id, int code) {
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
                // The empty image is not null, so LoadGameIcon passes over this game instead of
                // asking again, and PaintGames shows the cup because the image has no pixels.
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
    ShowBox(TEXT_ERROR, GetErrorString(code));
    switch (id) {
        case REQUEST_ADD_FRIEND:
        case REQUEST_DELETE_FRIEND:
        // Actions waiting for the friend list are cancelled, otherwise a later refresh would carry
        // out a challenge or invitation the user has already seen fail.
        case REQUEST_FRIEND_LIST: m_bChallengePending = m_bInvitePending = 0; return;
        case REQUEST_RATE: m_nPrevSubState = SUB_DETAIL; return;
        case REQUEST_AVATAR: {
            const int i = m_nDownloading;
            m_nDownloading = -1;
            // A time-out leaves the picture to the next try (SwitchState); retrying at once would loop.
            if (i >= 0 && i < static_cast<int>(m_Avatars.size())) {
                // An empty image settles the slot for good, while a time-out leaves it null so it
                // can be fetched later. In both cases m_AvatarFailed, which runs parallel to
                // m_Avatars, records the failure.
                if (code != CODE_TIMEOUT && !m_Avatars[i]) m_Avatars[i] = new CGLImage();
                m_AvatarFailed[i] = true;
            }
            UpdateFriendAvatar();
            return;
        }
        case 0: UpdateFriendAvatar(); return;
        default:
            // Any other failure ends a running comparison, since its chain depends on each reply
            // arriving. Trophy replies that still come in no longer match the step.
            m_nCompareStep = COMPARE_DONE;
            QMLiveState::OnRequestFailure(id, code);
            return;
    }
}
