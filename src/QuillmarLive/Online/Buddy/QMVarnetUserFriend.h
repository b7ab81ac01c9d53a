// The user's friends: asking someone to be a friend, answering such a request, removing a friend,
// counting friends and fetching a page of the friend list into tables read by index.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class QMVarnetUserFriend : public QMVarnetWebComponent {
public:
    int sendAddUserFriend(const char* name, const char* message);
    int sendDelUserFriend(const char* name);
    int sendGetUserFriends(int a, int c);
    int sendConfirmUserFriend(const char* name, int accept);
    int sendGetUserFriendsCount();

    int GetFriendsCount() const { return m_nCount; }
    const char* GetUserNumber(int i) const { return InRange(i) ? m_friends[i].number.c_str() : nullptr; }
    const char* GetName(int i) const { return InRange(i) ? m_friends[i].name.c_str() : nullptr; }
    const char* GetCountry(int i) const { return InRange(i) ? m_friends[i].country.c_str() : nullptr; }
    const char* GetCurrentGame(int i) const { return InRange(i) ? m_friends[i].game.c_str() : nullptr; }
    const char* GetCurrentLanguage(int i) const { return InRange(i) ? m_friends[i].language.c_str() : nullptr; }
    const char* GetAvatarId(int i) const { return InRange(i) ? m_friends[i].avatarId.c_str() : nullptr; }
    double GetReputation(int i) const { return InRange(i) ? m_friends[i].reputation : -1.0; }
    int GetBadReputationCount(int i) const { return InRange(i) ? m_friends[i].bad : -1; }
    int GetGoodReputationCount(int i) const { return InRange(i) ? m_friends[i].good : -1; }
    int GetState(int i) const { return InRange(i) ? m_friends[i].state : -1; }
    int GetTrophy(int i) const { return InRange(i) ? m_friends[i].trophy : -1; }
    int GetTotalTrophyScore(int i) const { return InRange(i) ? m_friends[i].totalTrophyScore : -1; }

protected:
    void OnUpdateSuccess(int id) override;

private:
    struct Friend {
        std::string number, name, country, game, language, avatarUpdate, avatarId;
        double reputation = 0;
        int bad = 0, good = 0, state = 0, trophy = 0, totalTrophyScore = 0;
    };
    // Entries are held only after a list reply; a count reply gives a count alone.
    bool InRange(int i) const { return i >= 0 && i < static_cast<int>(m_friends.size()); }
    int Send(int id, const char* operation, const char* format, ...) __attribute__((format(printf, 4, 5)));

    int m_nCount = 0;
    std::vector<Friend> m_friends;
};
