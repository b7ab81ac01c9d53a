// The operator's side of the service: accounts, the sample world, the advert, download tokens and
// offered files, and the dump of the tables.
#include <dirent.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include "Secrets.h"
#include "Service.h"
#include "ServiceHelpers.h"

namespace kvservice {

namespace {

const char kDownloadTokenAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const size_t kDownloadTokenChars = 26;

}  // namespace

bool Service::SetAdvert(const std::string& title, const std::string& description, std::string& error) {
    if (title.empty() || title.size() > 127 || description.size() > 127) {
        error = "an advert has a title of 1 to 127 bytes and a description of at most 127";
        return false;
    }
    // The client reads the fields between their tags: the texts may hold none.
    const auto escaped = [](const std::string& t) {
        std::string out;
        for (char c : t) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '|' ? "/" : std::string(1, c);
        return out;
    };
    const std::string item = "<item><title>" + escaped(title) + "</title><description>" + escaped(description) +
                             "</description><link></link><attachment_id>0</attachment_id></item>";
    Store::Lock lock(m_store, true);
    Store::Query q(m_store,
                   "INSERT INTO settings(key, value) VALUES('advert', ?1) ON CONFLICT(key) DO UPDATE SET value = ?1");
    q.Bind(item);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::AddUser(const std::string& name, const std::string& password, std::string& error) {
    if (!IsValidName(name)) {
        error = "a user name is 1 to 15 letters, digits or '_'";
        return false;
    }
    if (password.empty() || password.size() > kMaxPassword) {
        error = "a password is 1 to 64 characters";
        return false;
    }
    const std::string hash = HashPassword(password);
    Store::Lock lock(m_store, true);
    if (UserId(name)) {
        error = "the name " + name + " is taken";
        return false;
    }
    Store::Query q(m_store, "INSERT INTO users(name, password_hash, created) VALUES(?, ?, ?)");
    q.Bind(name).Bind(hash).Bind(Now());
    if (hash.empty() || !q.Run() || !lock.Commit()) {
        error = m_store.LastError();
        return false;
    }
    return true;
}

bool Service::CheckPassword(const std::string& name, const std::string& password) {
    if (!IsValidName(name) || password.empty() || password.size() > kMaxPassword) return false;
    std::string hash;
    {
        Store::Lock lock(m_store);
        Store::Query q(m_store, "SELECT password_hash FROM users WHERE name = ?");
        q.Bind(name);
        if (q.Step()) hash = q.Text(0);
    }
    return !hash.empty() && VerifyPassword(hash, password);
}

std::vector<std::string> Service::FriendNames(const std::string& name) {
    std::vector<std::string> names;
    if (!IsValidName(name)) return names;
    Store::Lock lock(m_store);
    Store::Query q(m_store,
                   "SELECT u.name FROM friends f JOIN users u ON u.id = f.friend_id "
                   "WHERE f.user_id = (SELECT id FROM users WHERE name = ?) ORDER BY u.name");
    q.Bind(name);
    while (q.Step()) names.push_back(q.Text(0));
    return names;
}

std::string Service::ListUsers() {
    Store::Lock lock(m_store);
    std::string out;
    Store::Query q(m_store, "SELECT id, name, email, country FROM users ORDER BY id");
    while (q.Step()) out += std::to_string(q.Int(0)) + "\t" + q.Text(1) + "\t" + q.Text(2) + "\t" + q.Text(3) + "\n";
    return out;
}

// Every table but the secrets (password hashes, session and token hashes) and the files' bytes.
std::string Service::Dump() {
    Store::Lock lock(m_store);
    std::ostringstream out;
    struct Table {
        const char *title, *sql;
    };
    const Table tables[] = {
        {"users", "SELECT id, name, email, email_flag, country, language, avatar_id FROM users ORDER BY id"},
        {"sessions", "SELECT user_id, game_id, stamp, expires FROM sessions ORDER BY user_id"},
        {"friends", "SELECT user_id, friend_id FROM friends ORDER BY user_id, friend_id"},
        {"friend requests", "SELECT from_id, to_id, message FROM friend_requests ORDER BY from_id, to_id"},
        {"messages",
         "SELECT id, sender, recipient, type, title, read, deleted_by_sender, deleted_by_recipient FROM messages ORDER "
         "BY id"},
        {"games", "SELECT id, name FROM games ORDER BY id"},
        {"trophies", "SELECT game_id, id, name, value FROM trophies ORDER BY game_id, id"},
        {"user trophies", "SELECT user_id, game_id, trophy_id FROM user_trophies ORDER BY user_id, game_id, trophy_id"},
        {"avatars", "SELECT id, update_time, state, owner, length(data) FROM avatars ORDER BY id"},
        {"downloads", "SELECT game_id, name, length(data) FROM downloads ORDER BY game_id, name"},
        {"databases", "SELECT version, new_teams, length(data) FROM databases ORDER BY version"},
        {"download tokens", "SELECT game_id, created FROM download_tokens ORDER BY created"},
        {"rankings", "SELECT game_id, user_id, period, score FROM rankings ORDER BY game_id, period, score DESC"},
        {"settings", "SELECT key, value FROM settings ORDER BY key"},
    };
    for (const Table& t : tables) {
        out << "# " << t.title << "\n";
        Store::Query q(m_store, t.sql);
        while (q.Step()) out << q.Row() << "\n";
    }
    return out.str();
}

bool Service::AddGame(long long id, const std::string& name, std::string& error) {
    if (id <= 0 || name.empty() || name.size() > 63) {
        error = "a game is a number above 0 and a name of 1 to 63 bytes";
        return false;
    }
    Store::Lock lock(m_store, true);
    Store::Query q(m_store, "INSERT INTO games(id, name) VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET name = ?2");
    q.Bind(id).Bind(name);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::AddTrophy(long long game, long long id, const std::string& name, long long value,
                        const std::string& description, std::string& error) {
    // The fields travel between "^" and "|" and are cut to 127 bytes by the game.
    const auto plain = [](const std::string& t) {
        return t.size() < 128 && t.find_first_of("^|\n\r") == std::string::npos;
    };
    if (id < 0 || name.empty() || !plain(name) || !plain(description) || value < 0) {
        error = "a trophy is a number, a name and a description of at most 127 bytes without ^ or |, a value";
        return false;
    }
    Store::Lock lock(m_store, true);
    Store::Query known(m_store, "SELECT 1 FROM games WHERE id = ?");
    known.Bind(game);
    if (!known.Step()) {
        error = "no game " + std::to_string(game);
        return false;
    }
    Store::Query q(m_store,
                   "INSERT INTO trophies(game_id, id, name, description, value) VALUES(?1, ?2, ?3, ?4, ?5) "
                   "ON CONFLICT(game_id, id) DO UPDATE SET name = ?3, description = ?4, value = ?5");
    q.Bind(game).Bind(id).Bind(name).Bind(description).Bind(value);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::AddPicture(const std::string& kind, const std::string& key, const std::string& owner,
                         const std::string& data, std::string& error) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() < 8 || data.compare(0, 8, std::string(reinterpret_cast<const char*>(kPng), 8)) != 0 ||
        data.size() > 256 * 1024) {
        error = "a picture is a PNG file of at most 256 KiB";
        return false;
    }
    Store::Lock lock(m_store, true);
    if (kind == "avatar") {
        // Avatar ids name the client's picture files: letters, digits, '_' and '-' only.
        if (key.empty() || key.size() > 31 ||
            key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "0123456789_-") != std::string::npos) {
            error = "an avatar id is 1 to 31 letters, digits, '_' or '-'";
            return false;
        }
        const long long who = owner.empty() ? 0 : UserId(owner);
        if (!owner.empty() && !who) {
            error = "no user " + owner;
            return false;
        }
        Store::Query q(m_store,
                       "INSERT INTO avatars(id, update_time, state, owner, data) VALUES(?1, ?2, 0, ?3, ?4) "
                       "ON CONFLICT(id) DO UPDATE SET update_time = ?2, owner = ?3, data = ?4");
        q.Bind(key).Bind(std::to_string(Now())).Bind(who).BindBlob(data);
        return Done(m_store, lock, q.Run(), error);
    }
    if (kind == "game") {
        Store::Query q(m_store, "UPDATE games SET icon = ? WHERE id = ?");
        q.BindBlob(data).Bind(std::atoll(key.c_str()));
        const bool ran = q.Run() && m_store.Changes() == 1;
        if (!ran) error = "no game " + key;
        return ran && Done(m_store, lock, true, error);
    }
    if (kind == "trophy") {
        const size_t colon = key.find(':');
        Store::Query q(m_store, "UPDATE trophies SET icon = ? WHERE game_id = ? AND id = ?");
        q.BindBlob(data)
            .Bind(std::atoll(key.substr(0, colon).c_str()))
            .Bind(colon == std::string::npos ? -1 : std::atoll(key.substr(colon + 1).c_str()));
        const bool ran = colon != std::string::npos && q.Run() && m_store.Changes() == 1;
        if (!ran) error = "no trophy " + key + " (GAME:TROPHY)";
        return ran && Done(m_store, lock, true, error);
    }
    error = "a picture is of an avatar, a game or a trophy";
    return false;
}

bool Service::AddUserGame(const std::string& name, long long game, std::string& error) {
    Store::Lock lock(m_store, true);
    const long long who = UserId(name);
    Store::Query known(m_store, "SELECT 1 FROM games WHERE id = ?");
    known.Bind(game);
    if (!who || !known.Step()) {
        error = "no user " + name + " or no game " + std::to_string(game);
        return false;
    }
    Store::Query q(m_store, "INSERT OR IGNORE INTO user_games(user_id, game_id) VALUES(?, ?)");
    q.Bind(who).Bind(game);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::AddUserTrophy(const std::string& name, long long game, long long trophy, std::string& error) {
    Store::Lock lock(m_store, true);
    const long long who = UserId(name);
    Store::Query known(m_store, "SELECT 1 FROM trophies WHERE game_id = ? AND id = ?");
    known.Bind(game).Bind(trophy);
    if (!who || !known.Step()) {
        error = "no user " + name + " or no trophy " + std::to_string(trophy) + " of game " + std::to_string(game);
        return false;
    }
    Store::Query(m_store, "INSERT OR IGNORE INTO user_games(user_id, game_id) VALUES(?, ?)").Bind(who).Bind(game).Run();
    Store::Query q(m_store,
                   "INSERT OR IGNORE INTO user_trophies(user_id, game_id, trophy_id, awarded) VALUES(?, ?, ?, ?)");
    q.Bind(who).Bind(game).Bind(trophy).Bind(Now());
    return Done(m_store, lock, q.Run(), error);
}

bool Service::AddVote(const std::string& voter, const std::string& target, long long value, std::string& error) {
    Store::Lock lock(m_store, true);
    const long long from = UserId(voter), to = UserId(target);
    if (!from || !to || from == to || (value != 1 && value != 5)) {
        error = "a vote is of one user for another, 1 or 5";
        return false;
    }
    Store::Query q(m_store,
                   "INSERT INTO reputation(voter, target, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(voter, target) DO UPDATE SET value = ?3");
    q.Bind(from).Bind(to).Bind(value);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::SetEmail(const std::string& name, const std::string& email, std::string& error) {
    if (email.empty() || email.size() > 127 || email.find_first_of(" |^") != std::string::npos) {
        error = "an e-mail address is 1 to 127 bytes without spaces, | or ^";
        return false;
    }
    Store::Lock lock(m_store, true);
    const long long who = UserId(name);
    if (!who) {
        error = "no user " + name;
        return false;
    }
    Store::Query q(m_store, "UPDATE users SET email = ? WHERE id = ?");
    q.Bind(email).Bind(who);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::SetAvatar(const std::string& name, const std::string& avatar, std::string& error) {
    Store::Lock lock(m_store, true);
    Store::Query known(m_store, "SELECT update_time FROM avatars WHERE id = ?");
    known.Bind(avatar);
    const long long who = UserId(name);
    if (!who || !known.Step()) {
        error = "no user " + name + " or no avatar " + avatar;
        return false;
    }
    Store::Query q(m_store, "UPDATE users SET avatar_id = ?, avatar_time = ? WHERE id = ?");
    q.Bind(avatar).Bind(known.Text(0)).Bind(who);
    return Done(m_store, lock, q.Run(), error);
}

std::string Service::AddDownloadToken(long long game) {
    const std::string token = RandomToken(kDownloadTokenChars, kDownloadTokenAlphabet);
    Store::Lock lock(m_store, true);
    Store::Query q(m_store, "INSERT INTO download_tokens(token_hash, game_id, created) VALUES(?, ?, ?)");
    q.BindBlob(TokenHash(token)).Bind(game).Bind(Now());
    if (!q.Run() || !lock.Commit()) return std::string();
    return token;
}

bool Service::OfferFiles(const std::string& dir, std::string& error) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        error = "cannot read the folder " + dir;
        return false;
    }
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        struct stat st;
        if (name.empty() || name[0] == '.' || ::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (st.st_size > kMaxDownloadBytes) {
            std::fprintf(stderr, "kvservice: %s is over %d bytes and is not offered\n", name.c_str(),
                         kMaxDownloadBytes);
            continue;
        }
        names.push_back(name);
    }
    ::closedir(d);
    Store::Lock lock(m_store, true);
    for (const std::string& name : names) {
        std::ifstream f(dir + "/" + name, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        Store::Query(m_store, "INSERT OR REPLACE INTO downloads(game_id, name, data) VALUES(0, ?, ?)")
            .Bind(name)
            .BindBlob(data)
            .Run();
    }
    if (!lock.Commit()) {
        error = m_store.LastError();
        return false;
    }
    return true;
}

}  // namespace kvservice
