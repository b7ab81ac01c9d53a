// Everything about an account: registration, name and password changes, password retrieval, the
// user's and other users' information, photos and avatars, reputation, trophies, the games a user
// plays, adverts, the terms text and notices. Replies that carry data fill the fields below (each cut
// to its width); every payload also goes on to the observer.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class QMVarnetUser : public QMVarnetWebComponent {
public:
    int sendRegister(const char* user, const char* password, const char* email, const char* country, bool emailFlag,
                     const char* d, const char* language);
    int sendChangeUserName(const char* user, const char* password, const char* newName);
    int sendChangePassword(const char* user, const char* password, const char* newPassword, const char* verify);
    int sendRetrievalPassword(const char* user);
    int sendGetUserGameList(const char* name, int d, int l);
    int sendGetReputation(const char* name);
    int sendPointUserReputation(const char* name, int r);
    int sendGetUserPhoto(const char* name);
    int sendUploadUserPhoto(const char* avatarId);
    int sendGetUserInfo(const char* name);
    // A number counts as given unless it is -1; a text unless it is null.
    int sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstName,
                           const char* lastName, int sex, const char* birthday);
    int sendGetTrophyIcon(int t);
    int sendAwardTrophy(const int* list, int count);
    int sendGetGameTrophyList(int p);
    int sendGetUserGameTrophyList(int p, const char* name);
    int sendGetAdvRSS(int p);
    int sendGetGameIcon(int p);
    int sendGetGeneralCondition(const char* language);
    int sendGetAttention();
    int sendDownloadAvatar(const char* avatarId);
    int sendDelCustomAvatar(const char* avatarId);
    int sendGetAvatarList();

    // An avatar id that begins with 's' (one the user uploaded) gets "-" and its update time, every
    // ':' made '@', so that it can name a file. An id that still could not name a file safely ('/',
    // '\\', "..", control characters) gives "".
    static std::string CustomAvatarId(const std::string& id, const std::string& updateTime);
    // An id as the requests send it back: an uploaded one cut at its first '-'.
    static std::string RequestAvatarId(const char* id);

    const char* getUserName() const { return m_name.c_str(); }
    const char* getPassword() const { return m_password.c_str(); }
    void setPassword(const char* password) { m_password = password ? password : ""; }
    // The avatar the profile screen chose, once the service took it.
    void setAvatarId(const char* id) { m_avatarId = id ? id : ""; }
    const char* getEmail() const { return m_email.c_str(); }
    int getEmailFlag() const { return m_emailFlag; }
    const char* getCountry() const { return m_country.c_str(); }
    const char* getAvatarId() const { return m_avatarId.c_str(); }
    const char* getAvatarUpdateTime() const { return m_avatarTime.c_str(); }
    int getTotalTrophy() const { return m_totalTrophy; }
    int getUserNumber() const { return std::atoi(m_number.c_str()); }
    void setUserNumber(const char* number) { m_number = number ? Cut(number, 15) : ""; }
    double getUserReputation() const { return m_reputation; }
    int getUserBadReputationCount() const { return m_bad; }
    int getUserGoodReputationCount() const { return m_good; }
    const char* getFirstName() const { return m_firstName.c_str(); }
    const char* getLastName() const { return m_lastName.c_str(); }
    int getSex() const { return m_sex; }
    const char* getBirthday() const { return m_birthday.c_str(); }
    int getOnlineTime() const { return m_onlineTime; }
    int getNumberUserGameList() const { return static_cast<int>(m_games.size()); }
    const char* getUserGamePID(int i) const { return InRange(i, m_games) ? m_games[i].id.c_str() : nullptr; }
    const char* getUserGameName(int i) const { return InRange(i, m_games) ? m_games[i].name.c_str() : nullptr; }
    int getUserGameTrophy(int i) const { return InRange(i, m_games) ? m_games[i].trophies : -1; }
    int getNumberAvatarList() const { return static_cast<int>(m_avatars.size()); }
    const char* getUserAvatarId(int i) const { return InRange(i, m_avatars) ? m_avatars[i].id.c_str() : nullptr; }
    int getUserAvatarState(int i) const { return InRange(i, m_avatars) ? m_avatars[i].state : -1; }
    const char* getOtherUserName() const { return m_otherName.c_str(); }
    const char* getOtherUserAvatar() const { return m_otherAvatarId.c_str(); }
    const char* getOtherUserAvatarTime() const { return m_otherAvatarTime.c_str(); }
    const char* getGameIconData() const { return m_iconData.c_str(); }
    const char* getGameIconType() const { return m_iconType.c_str(); }
    int getGameIconNumber() const { return m_iconNumber; }
    const char* getNotice() const { return m_notice.c_str(); }
    const char* getSuggestedName() const { return m_suggestedName.c_str(); }

protected:
    void OnUpdateSuccess(int id) override;
    void OnUpdateFailure(int id) override;

private:
    struct Game {
        std::string id, name;
        int trophies = 0;
    };
    struct Avatar {
        std::string id, time;
        int state = 0;
    };
    template <class T>
    static bool InRange(int i, const std::vector<T>& v) {
        return i >= 0 && i < static_cast<int>(v.size());
    }
    static std::string Cut(const std::string& text, size_t width) { return text.substr(0, width); }
    // Formats, logs (unless the text carries a password) and sends one request.
    int Request(int id, const char* operation, bool post, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void ClearInfo();

    std::string m_number, m_name, m_email, m_country, m_avatarId, m_avatarTime, m_firstName, m_lastName, m_birthday;
    int m_emailFlag = 0, m_sex = 0, m_onlineTime = 0, m_totalTrophy = 0;
    double m_reputation = 0;
    std::string m_password;
    std::string m_otherName, m_otherAvatarId, m_otherAvatarTime;
    int m_bad = 0, m_good = 0;
    std::vector<Game> m_games;
    std::vector<Avatar> m_avatars;
    std::string m_iconData, m_iconType;
    int m_iconNumber = 0;
    std::string m_notice;
    std::string m_suggestedName;
};
