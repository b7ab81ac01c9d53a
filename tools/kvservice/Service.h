// The community service's functions: each request of the web protocol answered from the database.
// Called from the HTTP server's threads; the store takes one caller at a time.
#pragma once
#include <string>
#include <vector>
#include "Protocol.h"
#include "Store.h"

namespace kvservice {

class Service {
public:
    static const int kSessionSeconds = 300;                // a session lives this long after its last request
    static const int kMaxDownloadBytes = 7 * 1024 * 1024;  // under the client's reply limit
    static const int kPageLimit = 50;                      // entries of one list reply at most

    explicit Service(Store& store) : m_store(store) {}
    // The reply body for a request's "b" value.
    std::string Answer(const std::string& blob, const std::string& data = std::string());
    // The function number of the last request answered on this thread, for the request log.
    static int LastFunction();

    // Administration (ServiceAdmin.cpp).
    bool AddUser(const std::string& name, const std::string& password, std::string& error);
    std::string ListUsers();
    // For the chat server, which takes the service's accounts: whether the password is the user's,
    // whether the user exists, and the names of the user's friends (empty for no such user).
    bool CheckPassword(const std::string& name, const std::string& password);
    bool UserExists(const std::string& name) { return IsValidName(name) && UserId(name) != 0; }
    std::vector<std::string> FriendNames(const std::string& name);
    std::string Dump();
    // The sample world of the service, as an operator builds it: games and their trophies, pictures,
    // who plays what, earned trophies, votes and the avatar a user shows. False with a message.
    bool AddGame(long long id, const std::string& name, std::string& error);
    bool AddTrophy(long long game, long long id, const std::string& name, long long value,
                   const std::string& description, std::string& error);
    // kind "avatar" (key: the avatar id; owner: a user name or empty for the gallery), "game" (key:
    // the game id) or "trophy" (key: "GAME:TROPHY"). data is the picture file's bytes (PNG).
    bool AddPicture(const std::string& kind, const std::string& key, const std::string& owner, const std::string& data,
                    std::string& error);
    bool AddUserGame(const std::string& name, long long game, std::string& error);
    bool AddUserTrophy(const std::string& name, long long game, long long trophy, std::string& error);
    bool AddVote(const std::string& voter, const std::string& target, long long value, std::string& error);
    bool SetAvatar(const std::string& name, const std::string& avatar, std::string& error);
    bool SetEmail(const std::string& name, const std::string& email, std::string& error);
    // The advert the login chain shows on the home screen.
    bool SetAdvert(const std::string& title, const std::string& description, std::string& error);
    // The uploaded replays: id, user, title, description, compressed bytes, time; a line each.
    std::string ListReplays();
    // Where the game finds the lobby: "HOST:PORT".
    bool SetLobbyAddress(const std::string& address, std::string& error);
    // A new download token for a game (0: every game); empty on failure.
    std::string AddDownloadToken(long long game);
    // Offers every regular file of dir for download under its own name; false with a message.
    bool OfferFiles(const std::string& dir, std::string& error);
    // Offers a database pack as version (above 0) that unlocks newTeams (0 to 9) teams: the game's
    // version request ("db_ver") and pack request ("res_db") are answered from the newest version.
    bool AddDataBase(const std::string& pack, long long version, long long newTeams, std::string& error);
    // The version answer's size field has three digits of thousands of bytes.
    static const int kMaxDataBaseBytes = 999 * 1000;

    static bool IsValidName(const std::string& name);
    // The user of a live session token, for the lobby's login; false when it is unknown or expired.
    bool SessionUser(const std::string& token, long long& user, std::string& name);

private:
    struct Session {
        long long user = 0, game = 0;
        std::string name;
    };
    bool FindSession(const Request& r, Session& s);
    long long UserId(const std::string& name);

    std::string Dispatch(const Request& r);
    std::string Download(const Request& r);
    // The newest database's version text or pack for "db_ver" and "res_db"; false for other names.
    bool DataBaseItem(const std::string& name, std::string& reply);
    std::string Register(const Request& r);
    std::string ChangeName(const Request& r);
    std::string Login(const Request& r);
    std::string KeepAlive(const Request& r, const Session& s);
    std::string Logout(const Request& r);
    std::string ChangePassword(const Request& r);
    // The community's requests (ServiceCommunity.cpp).
    std::string AddFriend(const Request& r, const Session& s);
    std::string RemoveFriend(const Request& r, const Session& s);
    std::string Friends(const Request& r, const Session& s);
    std::string ConfirmFriend(const Request& r, const Session& s);
    std::string FriendCount(const Request& r, const Session& s);
    std::string GameList(const Request& r, const Session& s);
    std::string Reputation(const Request& r, const Session& s);
    std::string RateUser(const Request& r, const Session& s);
    std::string Photo(const Request& r, const Session& s);
    std::string ChooseAvatar(const Request& r, const Session& s);
    std::string MessageCounts(const Request& r, const Session& s);
    std::string MessageHeaders(const Request& r, const Session& s, bool sent);
    std::string ReadMessage(const Request& r, const Session& s, bool sent);
    std::string SendMessage(const Request& r, const Session& s);
    std::string DeleteMessage(const Request& r, const Session& s, bool sent);
    std::string UserInfo(const Request& r, const Session& s);
    std::string UpdateUserInfo(const Request& r, const Session& s);
    std::string TrophyIcon(const Request& r, const Session& s);
    std::string AwardTrophies(const Request& r, const Session& s);
    std::string TrophyList(const Request& r, const Session& s, bool own);
    std::string GameIcon(const Request& r, const Session& s);
    std::string Terms(const Request& r);
    std::string Notice(const Request& r);
    std::string Advert(const Request& r);
    std::string AvatarPicture(const Request& r);
    std::string DeleteAvatar(const Request& r, const Session& s);
    std::string AvatarList(const Request& r, const Session& s);
    // The user's (or the named user's) id for a request with an optional "n"; 0 when unknown.
    long long Subject(const Request& r, const Session& s);
    std::string Setting(const std::string& key, const std::string& fallback);
    std::string FriendRequestMessage(long long from, long long to, const std::string& text);

    // The account services of online play (ServiceAccounts.cpp): profiles, rankings, match results
    // with the ratings computed here, the user state, the lobby's address and the league score.
    static bool IsAccountFunction(const Request& r);
    std::string Accounts(const Request& r);
    std::string Profile(const Request& r, const Session& s);
    std::string ProfileEntry(long long user, int rank);
    std::string SetSignature(const Request& r, const Session& s);
    std::string RankingProfiles(const Request& r, const Session& s);
    std::string MatchResult(const Request& r, const Session& s);
    std::string MatchEvent(const Request& r, const Session& s, int kind);
    std::string UserState(const Request& r, const Session& s);
    std::string LobbyAddress(const Request& r);
    std::string LeagueScore(const Request& r, const Session& s);
    std::string LeagueRanking(const Request& r, const Session& s);
    long long Rating(long long user);
    std::string ReplayInfo(const Request& r, const Session& s);
    std::string ReplayData(const Request& r, const Session& s);
    std::string ReplayCount(const Request& r, const Session& s);

    Store& m_store;
};

}  // namespace kvservice
