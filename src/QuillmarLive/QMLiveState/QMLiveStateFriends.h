// The user's friends: a list with avatars, flags, reputation, trophy scores and online state; a
// friend's detail with rating, challenge, chat invitation, message, game comparison and removal. In
// pick mode (from the messages and chat screens) a touch on a friend copies the name into the caller's
// 16-byte buffer and closes the screen.
#pragma once
#include <vector>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

struct QMLiveGameInfo;
class QMVarnetChatRoom;

class QMLiveStateFriends : public QMLiveState {
public:
    // The screen's sprite frames, text ids and fonts.
    enum { FRAME_BACKGROUND = 0, FRAME_ROW = 4, FRAME_ROW_ALT = 5, FRAME_ONLINE = 72, FRAME_OFFLINE = 73 };
    enum { FRAME_REPUTATION = 98, FRAME_POINT = 99, FRAME_CUP = 133, FRAME_BAR = 211, FRAME_THUMB = 183 };
    enum {
        FRAME_STAR = 76,
        FRAME_STAR_LIT = 74,
        FRAME_LOCKED = 223,
        FRAME_RATING_PANEL = 30,
        FRAME_CHALLENGE_PANEL = 31
    };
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
    enum {
        SUB_LIST = 1,
        SUB_DETAIL = 2,
        SUB_BUSY = 3,
        SUB_DELETE = 4,
        SUB_RATING = 5,
        SUB_GAMES = 6,
        SUB_TROPHIES = 7,
        SUB_CHALLENGE = 8,
        SUB_MESSAGE = 9
    };
    enum {
        ITEM_ADD = 1280,
        ITEM_DELETE = 1536,
        ITEM_CHALLENGE = 1537,
        ITEM_INVITE = 1538,
        ITEM_WRITE = 1539,
        ITEM_COMPARE = 1540,
        ITEM_CHALLENGE_FRIENDLY = 1541,
        ITEM_CHALLENGE_RANKED = 1542,
        ITEM_YES = 1792,
        ITEM_NO = 1793
    };
    enum {
        REQUEST_ADD_FRIEND = 59,
        REQUEST_DELETE_FRIEND = 60,
        REQUEST_FRIEND_LIST = 61,
        REQUEST_GAME_LIST = 63,
        REQUEST_REPUTATION = 67,
        REQUEST_RATE = 68,
        REQUEST_SEND = 77,
        REQUEST_TROPHY_ICON = 84,
        REQUEST_GAME_TROPHIES = 86,
        REQUEST_USER_TROPHIES = 87,
        REQUEST_GAME_ICON = 90,
        REQUEST_AVATAR = 101
    };
    enum { STATE_OFFLINE = 1, STATE_ONLINE = 2, STATE_PLAYING = 3, STATE_PENDING = 4 };
    enum { NAME_BYTES = 16, LIST_FRIENDS = 0, LIST_GAMES = 1, LIST_TROPHIES = 2 };

    // One scrolled list: rows of a fixed height under top, a scroll bar at barX.
    struct ScrollList {
        int count = 0, visible = 0, rowHeight = 1, top = 0, barTop = 0, barX = 0, barLength = 0, barPos = 0;
        int offset = 0, prevOffset = 0, speed = 0, touchY = 0;
        unsigned char touching = 0, dragged = 0;
        void Setup(int rows, int height, int listTop, int x);
        // A new entry count: the bar's length (visible rows² x row height / count, at least 10) and the
        // offset clamped again.
        void SetCount(int n);
        // Clamps to 0 .. (count - visible) x row height and places the thumb.
        void ChangeOffset(int to);
        // One frame without a finger: the speed carries the list on and dies away on a row boundary.
        void Update();
        // The entry under y, or -1.
        int EntryAt(int y) const;
    };

    // pickName: a 16-byte buffer the touched friend's name goes into (pick mode); null for the list.
    QMLiveStateFriends(QMLiveStateHandler* host, char* pickName);
    ~QMLiveStateFriends() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    int HandleEvent(const _event& e) override;
    void SwitchState() override { UpdateFriendAvatar(); }
    int UpdateAnimation() override;
    void Paint() override;
    int State() override { return STATE_FRIENDS; }
    bool IsProcess() override { return m_nSubState == SUB_BUSY; }

    // Frees the pictures, makes n empty slots, sizes the list and loads the avatars.
    void ChangeFriendCount(int n);
    // The first friend without a picture: from its file, else downloaded.
    void UpdateFriendAvatar();

    // The ids of the own games that the friend's games also hold, in the order of the own list.
    static std::vector<int> CommonGameIds(const QMLiveGameInfo* own, int ownCount, const QMLiveGameInfo* other,
                                          int otherCount);
    // The trophies of a game's full list that either the user or the friend has.
    static int CountEitherHas(const QMLiveGameInfo& full, const QMLiveGameInfo* own, const QMLiveGameInfo* other);
    // A friend's index by name, ignoring case; -1 when the list does not hold it.
    static int FindFriend(const char* name);
    // Asks friend i of the list to chat with text 159 in the friend's language: an online friend is
    // invited into room, any other gets it as a service message. Whether a message went out.
    static bool InviteFriend(int friendIndex, QMVarnetChatRoom* room);

    int GetSubState() const { return m_nSubState; }
    int GetDetailed() const { return m_nDetailed; }
    int GetErrorText() const { return m_nErrorText; }
    int GetRating() const { return m_nRating; }
    const ScrollList& GetList(int i) const { return m_Lists[i]; }
    int GetCommonCount() const { return static_cast<int>(m_CommonIds.size()); }
    const QMLiveGameInfo* GetCommonGame(int i) const;
    int GetEitherCount(int i) const { return i >= 0 && i < GetCommonCount() ? m_EitherCount[i] : 0; }
    int GetShownGame() const { return m_nShownGame; }
    const char* GetMessageText() const;
    // The name the next friend request goes out with (nothing on this screen fills it).
    char* AddFriendName() { return m_szAddName; }
    bool AvatarsLoaded() const { return m_bAllLoaded != 0; }
    CGLImage* GetAvatar(int i) const {
        return i >= 0 && i < static_cast<int>(m_Avatars.size()) ? m_Avatars[i] : nullptr;
    }
    // A tap that was not a drag on the row of entry (in the current list).
    void TapEntry(int entry);

private:
    // The game of a list with the id; nullptr for none.
    static QMLiveGameInfo* GameWithId(QMLiveGameInfo* games, int count, int id);
    void ShowBox(int title, const char* text);
    void Busy();
    void RefreshList();
    void StartCompare();
    void CompareNext();
    void OnGameList();
    void FinishCompare();
    void LoadGameIcon();
    void LoadTrophyIcon();
    void OnPendingFriendList();
    void InviteToChat(int friendIndex);
    void SendAddFriend();
    ScrollList* CurrentList();
    Menu* MenuOf(int subState) const;
    void PaintBar(const ScrollList& list);
    void PaintList();
    void PaintDetail();
    void PaintGames();
    void PaintTrophies();
    void PaintRating();
    void PaintChallenge();
    void PaintHeader(const char* title);

    Menu* m_pList = nullptr;
    Menu* m_pDetail = nullptr;
    Menu* m_pPair = nullptr;
    Menu* m_pChallenge = nullptr;
    int m_nRating = 5;
    unsigned char m_bRating = 0, m_bAfterRating = 0;
    char m_szAddName[NAME_BYTES] = {};
    ScrollList m_Lists[3];
    unsigned char m_nSubState = SUB_LIST, m_nPrevSubState = SUB_LIST;
    int m_nTouched = -1, m_nDetailed = -1;
    char* m_pPickName;
    std::vector<CGLImage*> m_Avatars;
    std::vector<bool> m_AvatarFailed;
    int m_nDownloading = -1;
    unsigned char m_bAllLoaded = 0;

    QMLiveGameInfo* m_pOwnGames = nullptr;
    QMLiveGameInfo* m_pFriendGames = nullptr;
    int m_nOwnGames = 0, m_nFriendGames = 0;
    std::vector<int> m_CommonIds;
    QMLiveGameInfo* m_pCommon = nullptr;
    std::vector<int> m_EitherCount;
    // Where the comparison is: the own list, the friend's, then per common game the user's and the
    // friend's trophies, the full lists, done.
    enum { COMPARE_OWN, COMPARE_FRIEND, COMPARE_TROPHIES, COMPARE_FULL, COMPARE_DONE };
    int m_nCompareStep = COMPARE_DONE, m_nCompareGame = 0;
    unsigned char m_bOwnTrophiesPhase = 1;
    int m_nGameIconIndex = -1, m_nTrophyIconIndex = -1, m_nShownGame = -1;

    unsigned char m_bChallengePending = 0, m_bInvitePending = 0;
    int m_nChallengeType = 1;
    char m_szActionName[NAME_BYTES] = {};
    int m_nErrorText = 0;
};
