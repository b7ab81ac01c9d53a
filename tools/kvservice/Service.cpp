/*
 * Answers the web requests of the game clients and the administration's calls from one store.
 * Answer decodes the blob, and Dispatch picks the handler by function number, first resolving the
 * token in "u" to a Session for the functions that need one. Handlers check their fields, take a
 * Store::Lock, run their queries and return a reply text; those that write open the lock with true
 * and have to reach Commit. UserId, Subject, Setting and FindSession take no lock, so the caller
 * holds one. Passwords are hashed and verified outside the locks, because that is slow.
 */
#include "Service.h"
#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include "Secrets.h"

namespace kvservice {

namespace {

// Commits an administration change; false with the store's message.
bool Done(Store& store, Store::Lock& lock, bool ran, std::string& error) {
    // ran is tested first, so Commit is not called after a statement that failed.
    if (!ran || !lock.Commit()) {
        error = store.LastError();
        return false;
    }
    return true;
}

}  // namespace

namespace {

// One value per thread: Answer writes it and LastFunction reads it back, so a caller asks on the
// thread that ran Answer, before that thread answers another request. -1 means that it has
// answered none.
thread_local int t_lastFunction = -1;

const char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const char kDownloadTokenAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// 32 characters out of 62 carry about 190 random bits, 26 out of 36 about 134. FindSession refuses
// a token of another length, so a change of the first number makes the session tokens already
// handed out useless.
const size_t kSessionTokenChars = 32, kDownloadTokenChars = 26;
const size_t kMaxPassword = 64, kMaxText = 127, kMaxTitle = 255, kMaxBody = 4096;
// The terms of use in the languages the game asks for ("l"), English for any other. A "terms" setting
// replaces them in every language.
const struct {
    const char* language;
    const char* terms;
} kDefaultTerms[] = {
    {"EN",
     "Welcome to the Kavrin community service on this machine. Be kind to other players: no insults, no "
     "threats, nobody's private details. What you write in messages and chat rooms is kept in the service's "
     "database, and anyone who runs this machine can read it. Your password is kept only as a salted hash. "
     "Accounts that break these rules may be removed. By creating an account you accept these terms."},
    {"DE",
     "Willkommen beim Kavrin-Community-Dienst auf diesem Rechner. Sei freundlich zu anderen Spielern: keine "
     "Beleidigungen, keine Drohungen, keine privaten Angaben anderer. Was du in Nachrichten und Chat-Räumen "
     "schreibst, wird in der Datenbank des Dienstes gespeichert, und wer diesen Rechner betreibt, kann es lesen. "
     "Dein Passwort wird nur als gesalzener Hash gespeichert. Konten, die gegen diese Regeln verstoßen, können "
     "gelöscht werden. Mit dem Anlegen eines Kontos stimmst du diesen Bedingungen zu."},
    {"FR",
     "Bienvenue sur le service communautaire Kavrin de cette machine. Sois aimable avec les autres joueurs : "
     "pas d'insultes, pas de menaces, aucune information privée sur les autres. Ce que tu écris dans les "
     "messages et les salons est conservé dans la base de données du service, et quiconque gère cette machine "
     "peut le lire. Ton mot de passe n'est conservé que sous forme de hachage salé. Les comptes qui enfreignent "
     "ces règles peuvent être supprimés. En créant un compte, tu acceptes ces conditions."},
    {"IT",
     "Benvenuto nel servizio della community di Kavrin su questo computer. Sii gentile con gli altri giocatori: "
     "niente insulti, niente minacce, nessun dato privato di altri. Ciò che scrivi nei messaggi e nelle stanze "
     "della chat viene conservato nel database del servizio, e chi gestisce questo computer può leggerlo. La tua "
     "password è conservata solo come hash con sale. Gli account che violano queste regole possono essere "
     "eliminati. Creando un account accetti queste condizioni."},
    {"ES",
     "Bienvenido al servicio de la comunidad de Kavrin en este equipo. Sé amable con los demás jugadores: nada "
     "de insultos, nada de amenazas, ningún dato privado de otros. Lo que escribes en mensajes y salas de chat "
     "se guarda en la base de datos del servicio, y quien gestiona este equipo puede leerlo. Tu contraseña solo "
     "se guarda como hash con sal. Las cuentas que incumplan estas normas pueden eliminarse. Al crear una "
     "cuenta aceptas estas condiciones."},
};

// The match is exact, so "de" gets the fallback. That is the first row of the table, so English
// has to stay in front.
const char* DefaultTerms(const std::string& language) {
    for (const auto& t : kDefaultTerms)
        if (language == t.language) return t.terms;
    return kDefaultTerms[0].terms;
}

long long Now() { return static_cast<long long>(std::time(nullptr)); }

// A session's time stamp: seconds of the day's clock, kept in the client's 32 bits.
int Stamp() { return static_cast<int>(Now() & 0x7FFFFFFF); }

// UTC, not local time, to the minute: 90060 seconds give "1970-01-02 01:01".
std::string TimeText(long long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

bool IsValidCountry(const std::string& c) {
    return c.size() == 2 && c[0] >= 'A' && c[0] <= 'Z' && c[1] >= 'A' && c[1] <= 'Z';
}

// The type bits a request asks for ("1,4,16"); all when it names none.
int TypeMask(const Request& r) {
    // 63 is the sum of the six bits 1 to 32. "1,4,16" gives 21; an item such as "3" is no single
    // type and is skipped, and a "t" that is present but empty gives 0, which selects no messages.
    if (!r.Has("t")) return 63;
    int mask = 0;
    std::stringstream list(r.Get("t"));
    std::string item;
    while (std::getline(list, item, ','))
        if (item == "1" || item == "2" || item == "4" || item == "8" || item == "16" || item == "32")
            mask |= std::atoi(item.c_str());
    return mask;
}

// Puts sep between the items and not after the last: a and b give "a|b", no items give an empty
// text. Replies that need a closing '|' add it themselves.
std::string Join(const std::vector<std::string>& items, char sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? std::string(1, sep) : std::string()) + items[i];
    return out;
}

}  // namespace

int Service::LastFunction() { return t_lastFunction; }

// Only ASCII letters, digits and '_' pass, so a name can stand in a reply as it is: it holds
// neither '|' nor '^'. Register keeps to the same 15 bytes when it builds a substitute name.
bool Service::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 15) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// 0 means that there is no such user, and callers test for it. Callers that write look the id up
// inside the same lock as the write, so that the check and the change belong together.
long long Service::UserId(const std::string& name) {
    Store::Query q(m_store, "SELECT id FROM users WHERE name = ?");
    q.Bind(name);
    return q.Step() ? q.Int(0) : 0;
}

// Looks the token in "u" up by its hash, since that is what the sessions table holds, and fills s
// only on success. A hit also moves the expiry to kSessionSeconds from now, so a session lives on
// while it is used; the caller has to Commit for that to last.
bool Service::FindSession(const Request& r, Session& s) {
    const std::string& token = r.Get("u");
    if (token.size() != kSessionTokenChars) return false;
    Store::Query q(m_store,
                   "SELECT s.user_id, s.game_id, u.name FROM sessions s JOIN users u ON u.id = s.user_id "
                   "WHERE s.token_hash = ? AND s.expires > ?");
    q.BindBlob(TokenHash(token)).Bind(Now());
    if (!q.Step()) return false;
    s.user = q.Int(0);
    s.game = q.Int(1);
    s.name = q.Text(2);
    Store::Query touch(m_store, "UPDATE sessions SET expires = ? WHERE token_hash = ?");
    touch.Bind(Now() + kSessionSeconds).BindBlob(TokenHash(token)).Run();
    return true;
}

// Checks a token outside a web request: a Request with nothing but "u" lets FindSession do the
// work, including the later expiry. user and name are left untouched when it returns false.
bool Service::SessionUser(const std::string& token, long long& user, std::string& name) {
    Request r;
    r.fields["u"] = token;
    Session s;
    Store::Lock lock(m_store, true);
    if (!FindSession(r, s)) return false;
    lock.Commit();
    user = s.user;
    name = s.name;
    return true;
}

std::string Service::Setting(const std::string& key, const std::string& fallback) {
    Store::Query q(m_store, "SELECT value FROM settings WHERE key = ?");
    q.Bind(key);
    return q.Step() ? q.Text(0) : fallback;
}

// r.function is still 0 when decoding fails, so such a blob is answered with "f|0|r|e|201|", or
// with g in front when that much was read. A readable request of kind g is recorded 500 higher, so
// g 7 shows as 507 and is told apart from f 7.
std::string Service::Answer(const std::string& blob, const std::string& data) {
    Request r;
    if (!DecodeRequest(blob, r)) {
        t_lastFunction = r.function;
        return Failure(r, CODE_MALFORMED);
    }
    r.data = data;
    t_lastFunction = r.kind == 'g' ? r.function + 500 : r.function;
    return Dispatch(r);
}

// IsAccountFunction is asked before the kind is tested, so a request of kind g can be answered
// only through Accounts. Then come the functions that do without FindSession, and last those that
// need a live session.
std::string Service::Dispatch(const Request& r) {
    if (IsAccountFunction(r)) return Accounts(r);
    if (r.kind != 'f') return Failure(r, CODE_NO_FUNCTION);
    // Functions before a session: the user name (or nothing) stands in "u".
    switch (r.function) {
        case 5: return Download(r);
        case 11: return Register(r);
        case 14: return ChangeName(r);
        case 15: return Login(r);
        case 17: return Logout(r);
        case 50: return ChangePassword(r);
        case 52: return Failure(r, CODE_NOT_OFFERED);  // this service sends no mail
        case 98: return Terms(r);
        default: break;
    }
    // This list and the second switch have to name the same numbers: a case missing here is
    // refused before its handler is reached. Testing the list first also means that an unknown
    // function gets CODE_NO_FUNCTION without a session lookup.
    static const int kSessionFunctions[] = {16, 59, 60, 61, 62, 63, 67, 68, 70, 71, 73, 74, 75,  76,  77, 78,
                                            81, 82, 84, 85, 86, 87, 88, 90, 92, 93, 94, 99, 101, 102, 103};
    if (std::find(std::begin(kSessionFunctions), std::end(kSessionFunctions), r.function) ==
        std::end(kSessionFunctions))
        return Failure(r, CODE_NO_FUNCTION);
    Session s;
    {
        // The block ends this lock before the handler takes its own. The Commit keeps the later
        // expiry that FindSession wrote, whatever the handler then answers.
        Store::Lock lock(m_store, true);
        if (!FindSession(r, s)) return Failure(r, CODE_NO_SESSION);
        lock.Commit();
    }
    switch (r.function) {
        case 16: return KeepAlive(r, s);
        case 59: return AddFriend(r, s);
        case 60: return RemoveFriend(r, s);
        case 61: return Friends(r, s);
        case 62: return ConfirmFriend(r, s);
        case 63: return GameList(r, s);
        case 67: return Reputation(r, s);
        case 68: return RateUser(r, s);
        case 70: return Photo(r, s);
        case 71: return ChooseAvatar(r, s);
        case 73: return FriendCount(r, s);
        case 74: return MessageCounts(r, s);
        case 75: return MessageHeaders(r, s, false);
        case 76: return ReadMessage(r, s, false);
        case 77: return SendMessage(r, s);
        case 78: return DeleteMessage(r, s, false);
        case 81: return UserInfo(r, s);
        case 82: return UpdateUserInfo(r, s);
        case 84: return TrophyIcon(r, s);
        case 85: return AwardTrophies(r, s);
        case 86: return TrophyList(r, s, false);
        case 87: return TrophyList(r, s, true);
        case 88: return Advert(r);
        case 90: return GameIcon(r, s);
        case 92: return MessageHeaders(r, s, true);
        case 93: return ReadMessage(r, s, true);
        case 94: return DeleteMessage(r, s, true);
        case 99: return Notice(r);
        case 101: return AvatarPicture(r);
        case 102: return DeleteAvatar(r, s);
        case 103: return AvatarList(r, s);
        default: return Failure(r, CODE_NO_FUNCTION);
    }
}

// A download reply has no head: "s|" and the bytes, or "e|" and a code.
std::string Service::Download(const Request& r) {
    // A missing "i" becomes -1 and is refused together with 0, because game_id 0 marks rows that
    // serve every game and is not itself a game to ask for.
    const long long game = r.Number("i", -1);
    const std::string& name = r.Get("p");
    if (game <= 0 || name.empty() || name.size() > kMaxText) return "e|" + std::to_string(CODE_MALFORMED) + "|";
    Store::Lock lock(m_store);
    // A token stored for game 0 opens the downloads of any game; one stored for game 12 opens
    // requests naming 12 alone.
    Store::Query token(m_store, "SELECT 1 FROM download_tokens WHERE token_hash = ? AND game_id IN (0, ?)");
    token.BindBlob(TokenHash(r.Get("u"))).Bind(game);
    if (!token.Step()) return "e|" + std::to_string(CODE_ACCESS_DENIED) + "|";
    std::string item;
    if (DataBaseItem(name, item)) return item;
    // Sorting by game_id downwards prefers the game's own file: with rows for 12 and 0 under one
    // name, game 12 gets its own and game 13 gets the shared one, the kind that OfferFiles stores.
    Store::Query q(m_store, "SELECT data FROM downloads WHERE name = ? AND game_id IN (0, ?) ORDER BY game_id DESC");
    q.Bind(name).Bind(game);
    if (!q.Step()) return "e|" + std::to_string(CODE_NOT_FOUND) + "|";
    return "s|" + q.Text(0);
}

std::string Service::Register(const Request& r) {
    const std::string &name = r.Get("u"), &password = r.Get("p"), &email = r.Get("e");
    std::string country = r.Get("c");
    if (!IsValidName(name)) return Failure(r, CODE_BAD_NAME);
    if (password.empty() || password.size() > kMaxPassword) return Failure(r, CODE_NO_SUCH_USER_OR_PASSWORD);
    if (email.empty()) return Failure(r, CODE_NO_EMAIL);
    if (!IsValidText(email, kMaxText) || email.find(' ') != std::string::npos) return Failure(r, CODE_BAD_EMAIL);
    // A country that is not two capital letters is replaced, not refused, so "de" is stored as
    // "US"; a bad name, password or e-mail address ends the request.
    if (!IsValidCountry(country)) country = "US";
    std::string language = r.Get("l");
    if (!IsValidText(language, 8)) language = "EN";
    const std::string hash = HashPassword(password);  // before the lock: it is the slow part
    if (hash.empty()) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    if (UserId(name)) {
        // A free name near the one taken.
        for (int n = 2; n < 10000; ++n) {
            std::string suffix = std::to_string(n);
            // The name is cut so that name and suffix stay within 15 bytes: Anna gives Anna2,
            // while abcdefghijklmno gives abcdefghijklmn2 and, from n = 10, loses two letters. The
            // candidate goes back to the client as a proposal and is not reserved, so a later
            // Register can still find it taken.
            std::string candidate = name.substr(0, 15 - suffix.size()) + suffix;
            if (!UserId(candidate)) return Failure(r, CODE_NAME_TAKEN, "u|" + candidate + "|");
        }
        return Failure(r, CODE_NAME_TAKEN);
    }
    Store::Query q(m_store,
                   "INSERT INTO users(name, password_hash, email, email_flag, country, language, created) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?)");
    q.Bind(name).Bind(hash).Bind(email).Bind(r.Number("ef", 0) ? 1 : 0).Bind(country).Bind(language).Bind(Now());
    if (!q.Run() || !lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Runs without a session: the old name and the password prove the user. The hash is read under a
// short lock, verified with no lock held, and the ids are looked up afresh under the write lock,
// since another request may have run in between.
std::string Service::ChangeName(const Request& r) {
    const std::string &name = r.Get("u"), &newName = r.Get("nu");
    if (!IsValidName(newName)) return Failure(r, CODE_BAD_NAME);
    std::string hash;
    {
        Store::Lock lock(m_store);
        Store::Query q(m_store, "SELECT password_hash FROM users WHERE name = ?");
        q.Bind(name);
        if (q.Step()) hash = q.Text(0);
    }
    if (!VerifyPassword(hash, r.Get("p"))) return Failure(r, CODE_NO_SUCH_USER_OR_PASSWORD);
    Store::Lock lock(m_store, true);
    const long long other = UserId(newName), me = UserId(name);
    // other equals me when the new name already leads to this user, for instance when it is
    // unchanged; that is no conflict.
    if (other && other != me) return Failure(r, CODE_NAME_TAKEN);
    Store::Query q(m_store, "UPDATE users SET name = ? WHERE id = ?");
    q.Bind(newName).Bind(me);
    if (!q.Run() || !lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Gives a token in exchange for name and password. The token goes to the client and only its hash
// is stored, so a lost token cannot be read back from the store; the user logs in again.
std::string Service::Login(const Request& r) {
    const std::string& name = r.Get("u");
    long long user = 0;
    std::string hash;
    {
        Store::Lock lock(m_store);
        Store::Query q(m_store, "SELECT id, password_hash FROM users WHERE name = ?");
        q.Bind(name);
        if (q.Step()) {
            user = q.Int(0);
            hash = q.Text(1);
        }
    }
    // An unknown name leaves hash empty, which VerifyPassword refuses, so both failures end here
    // with one code.
    if (!VerifyPassword(hash, r.Get("p"))) return Failure(r, CODE_NO_SUCH_USER_OR_PASSWORD);
    const long long game = r.Number("i", 0);
    const std::string token = RandomToken(kSessionTokenChars, kTokenAlphabet);
    const int stamp = Stamp();
    Store::Lock lock(m_store, true);
    Store::Query(m_store, "DELETE FROM sessions WHERE expires <= ?").Bind(Now()).Run();
    Store::Query add(
        m_store,
        "INSERT INTO sessions(token_hash, user_id, game_id, stamp, started, expires) VALUES(?, ?, ?, ?, ?, ?)");
    add.BindBlob(TokenHash(token)).Bind(user).Bind(game).Bind(stamp).Bind(Now()).Bind(Now() + kSessionSeconds);
    if (!add.Run()) return Failure(r, CODE_BAD_FIELD);
    // A game seen for the first time gets a placeholder name such as "Game 12". OR IGNORE leaves a
    // known game's name alone, and AddGame can replace the placeholder later. The user_games row
    // written next is what GameList reads.
    Store::Query(m_store, "INSERT OR IGNORE INTO games(id, name) VALUES(?, ?)")
        .Bind(game)
        .Bind("Game " + std::to_string(game))
        .Run();
    Store::Query(m_store, "INSERT OR IGNORE INTO user_games(user_id, game_id) VALUES(?, ?)")
        .Bind(user)
        .Bind(game)
        .Run();
    if (IsValidText(r.Get("l"), 8) && !r.Get("l").empty())
        Store::Query(m_store, "UPDATE users SET language = ? WHERE id = ?").Bind(r.Get("l")).Bind(user).Run();
    const std::string terms = Setting("terms_stamp", "1");
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(
        r, "u|" + token + "|t|" + std::to_string(stamp) + "|un|" + std::to_string(user) + "|gct|" + terms + "|");
}

// Only the stamp changes here: Dispatch has already moved the expiry through FindSession.
std::string Service::KeepAlive(const Request& r, const Session&) {
    const int stamp = Stamp();
    Store::Lock lock(m_store, true);
    Store::Query(m_store, "UPDATE sessions SET stamp = ? WHERE token_hash = ?")
        .Bind(stamp)
        .BindBlob(TokenHash(r.Get("u")))
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r, "t|" + std::to_string(stamp) + "|");
}

// Works on the token alone, without FindSession, so a session that has expired but is still stored
// can be ended too. Changes counts the rows of the DELETE just run; 0 means that no such token was
// stored.
std::string Service::Logout(const Request& r) {
    Store::Lock lock(m_store, true);
    Store::Query q(m_store, "DELETE FROM sessions WHERE token_hash = ?");
    q.BindBlob(TokenHash(r.Get("u")));
    q.Run();
    if (m_store.Changes() == 0) return Failure(r, CODE_NO_SESSION);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// The user is found by name and old password, not by a session, and "vp" has to repeat "np"
// exactly. Both slow steps, the check of the old hash and the making of the new one, come before
// the write lock.
std::string Service::ChangePassword(const Request& r) {
    const std::string& newPassword = r.Get("np");
    if (newPassword.empty() || newPassword.size() > kMaxPassword || newPassword != r.Get("vp"))
        return Failure(r, CODE_BAD_FIELD);
    std::string hash;
    {
        Store::Lock lock(m_store);
        Store::Query q(m_store, "SELECT password_hash FROM users WHERE name = ?");
        q.Bind(r.Get("u"));
        if (q.Step()) hash = q.Text(0);
    }
    if (!VerifyPassword(hash, r.Get("p"))) return Failure(r, CODE_NO_SUCH_USER_OR_PASSWORD);
    const std::string fresh = HashPassword(newPassword);
    Store::Lock lock(m_store, true);
    Store::Query(m_store, "UPDATE users SET password_hash = ? WHERE name = ?").Bind(fresh).Bind(r.Get("u")).Run();
    // fresh is tested before Commit, so the empty text of a failed HashPassword is not committed.
    if (fresh.empty() || !lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Writes the friend request a second time as a message of type 4 with an empty title, so it also
// turns up in the recipient's message list. It neither locks nor commits: AddFriend's lock covers
// both rows, which are committed together. The returned text is empty, and AddFriend ignores it.
std::string Service::FriendRequestMessage(long long from, long long to, const std::string& text) {
    Store::Query(m_store,
                 "INSERT INTO messages(sender, recipient, type, title, body, created) VALUES(?, ?, 4, '', ?, ?)")
        .Bind(from)
        .Bind(to)
        .Bind(text)
        .Bind(Now())
        .Run();
    return std::string();
}

std::string Service::AddFriend(const Request& r, const Session& s) {
    const std::string& message = r.Get("m");
    if (!IsValidText(message, kMaxTitle)) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    const long long other = UserId(r.Get("n"));
    if (!other) return Failure(r, CODE_NO_SUCH_NAME);
    if (other == s.user) return Failure(r, CODE_BAD_FIELD);
    // Looks one way only, from this user to the other. A request waiting in the opposite direction
    // is no obstacle, so two users can have asked each other; ConfirmFriend clears both.
    Store::Query known(m_store,
                       "SELECT 1 FROM friends WHERE user_id = ?1 AND friend_id = ?2 UNION ALL "
                       "SELECT 1 FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    known.Bind(s.user).Bind(other);
    if (known.Step()) return Failure(r, CODE_ALREADY);
    Store::Query(m_store, "INSERT INTO friend_requests(from_id, to_id, message, created) VALUES(?, ?, ?, ?)")
        .Bind(s.user)
        .Bind(other)
        .Bind(message)
        .Bind(Now())
        .Run();
    FriendRequestMessage(s.user, other, message);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// A friendship is two rows, one for each direction, and both go in one statement. When there was
// none, the answer is the same code as for an unknown name.
std::string Service::RemoveFriend(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    const long long other = UserId(r.Get("n"));
    if (!other) return Failure(r, CODE_NO_SUCH_NAME);
    Store::Query(m_store,
                 "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)")
        .Bind(s.user)
        .Bind(other)
        .Run();
    if (m_store.Changes() == 0) return Failure(r, CODE_NO_SUCH_NAME);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// other is the one who asked, s.user the one who answers. The request is deleted first, and the
// number of deleted rows tells whether there was one. With "c" absent or 0 that is all, which
// declines the request.
std::string Service::ConfirmFriend(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    const long long other = UserId(r.Get("n"));
    Store::Query(m_store, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?").Bind(other).Bind(s.user).Run();
    if (!other || m_store.Changes() == 0) return Failure(r, CODE_NO_REQUEST);
    if (r.Number("c", 0)) {
        // Each direction gets its row, because Friends, FriendCount and FriendNames look up
        // user_id alone.
        for (auto pair : {std::make_pair(s.user, other), std::make_pair(other, s.user)})
            Store::Query(m_store, "INSERT OR IGNORE INTO friends(user_id, friend_id, since) VALUES(?, ?, ?)")
                .Bind(pair.first)
                .Bind(pair.second)
                .Bind(Now())
                .Run();
        // If this user had asked the other as well, that request is settled too; left in place, it
        // would list the friend a second time in Friends, as pending.
        Store::Query(m_store, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?")
            .Bind(s.user)
            .Bind(other)
            .Run();
    }
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::Friends(const Request& r, const Session& s) {
    // A zero, negative or too large count becomes a full page and a negative start becomes 0, so
    // the query gets no negative LIMIT, which SQLite takes as no limit at all.
    long long first = r.Number("a", 0), count = r.Number("c", kPageLimit);
    if (first < 0) first = 0;
    if (count <= 0 || count > kPageLimit) count = kPageLimit;
    Store::Lock lock(m_store);
    // One row per friend, with figures from subqueries: the average vote, the counts of votes 1
    // and 5, the sum of the trophy values over all games, the game of the newest live session, and
    // the number of trophies won in the asker's game. Both halves of the UNION ALL feed the same
    // columns, and pending sorts 0 before 1.
    Store::Query q(m_store,
                   "SELECT u.id, u.name, u.country, u.language, u.avatar_id, u.avatar_time, "
                   " (SELECT COALESCE(AVG(value), 0) FROM reputation WHERE target = u.id), "
                   " (SELECT COUNT(*) FROM reputation WHERE target = u.id AND value = 1), "
                   " (SELECT COUNT(*) FROM reputation WHERE target = u.id AND value = 5), "
                   " (SELECT COALESCE(SUM(t.value), 0) FROM user_trophies ut JOIN trophies t "
                   "    ON t.game_id = ut.game_id AND t.id = ut.trophy_id WHERE ut.user_id = u.id), "
                   " (SELECT g.name FROM sessions se JOIN games g ON g.id = se.game_id "
                   "    WHERE se.user_id = u.id AND se.expires > ?1 ORDER BY se.started DESC LIMIT 1), "
                   " (SELECT COUNT(*) FROM user_trophies ut WHERE ut.user_id = u.id AND ut.game_id = ?2) "
                   " , f.pending "
                   "FROM (SELECT friend_id AS id, 0 AS pending FROM friends WHERE user_id = ?3 UNION ALL "
                   "      SELECT to_id, 1 FROM friend_requests WHERE from_id = ?3) f JOIN users u ON u.id = f.id "
                   "ORDER BY f.pending, u.name LIMIT ?4 OFFSET ?5");
    q.Bind(Now()).Bind(s.game).Bind(s.user).Bind(count).Bind(first);
    // Those the user asked and who have not answered yet follow the friends, waiting (state 4).
    std::vector<std::string> entries;
    while (q.Step()) {
        char rep[32];
        std::snprintf(rep, sizeof rep, "%.1f", std::atof(q.Text(6).c_str()));
        const std::string game = q.Text(10);
        // Votes 1, 5, 5, 5, 5 average 21 / 5 and read "4.2,1,4", so an entry looks like
        // "7^Anna^DE^4.2,1,4^30^2^Game 12^3^EN^a1^99". The state before the game is 4 for a
        // pending request even while that user plays, otherwise 1 without a game and 2 with one.
        entries.push_back(
            std::to_string(q.Int(0)) + "^" + q.Text(1) + "^" + q.Text(2) + "^" + std::string(rep) + "," +
            std::to_string(q.Int(7)) + "," + std::to_string(q.Int(8)) + "^" + std::to_string(q.Int(9)) + "^" +
            (q.Int(12)      ? "4"
             : game.empty() ? "1"
                            : "2") +
            "^" + game + "^" + std::to_string(q.Int(11)) + "^" + q.Text(3) + "^" + q.Text(4) + "^" + q.Text(5));
    }
    // c counts the entries of this page, not all friends; FriendCount gives the total, without
    // pending requests.
    return Success(r, "c|" + std::to_string(entries.size()) + "|l|" + Join(entries, '|'));
}

std::string Service::FriendCount(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    Store::Query q(m_store, "SELECT COUNT(*) FROM friends WHERE user_id = ?");
    q.Bind(s.user);
    return Success(r, std::to_string(q.Step() ? q.Int(0) : 0) + "|");
}

// Whom a request is about: the user named in "n", or the session's own user when "n" is absent. A
// name that does not exist gives 0 and not the session's user, so callers test for 0.
long long Service::Subject(const Request& r, const Session& s) { return r.Has("n") ? UserId(r.Get("n")) : s.user; }

std::string Service::GameList(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    // Here "d" is the start and "l" the count, unlike the "a" and "c" of Friends and
    // MessageHeaders.
    long long first = r.Number("d", 0), count = r.Number("l", 0);
    if (count <= 0 || count > kPageLimit) count = kPageLimit;
    Store::Query q(
        m_store,
        "SELECT g.id, g.name, (SELECT COUNT(*) FROM user_trophies t WHERE t.user_id = ?1 AND t.game_id = g.id) "
        "FROM user_games ug JOIN games g ON g.id = ug.game_id WHERE ug.user_id = ?1 ORDER BY g.id LIMIT ?2 OFFSET ?3");
    q.Bind(who).Bind(count).Bind(first < 0 ? 0 : first);
    std::vector<std::string> entries;
    while (q.Step()) entries.push_back(std::to_string(q.Int(0)) + "^" + q.Text(1) + "^" + std::to_string(q.Int(2)));
    return Success(r, (r.Has("n") ? "n|" + r.Get("n") + "|" : std::string()) + Join(entries, '|'));
}

std::string Service::Reputation(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    // An aggregate without GROUP BY gives one row even when nobody voted, so Step is not tested.
    // SUM(value = 1) adds 1 for each vote that is 1, which makes it a count: votes 5, 5, 1 average
    // 11 / 3 and are sent as "3.7,1,2".
    Store::Query q(m_store,
                   "SELECT COALESCE(AVG(value), 0), SUM(value = 1), SUM(value = 5) FROM reputation WHERE target = ?");
    q.Bind(who);
    q.Step();
    char group[64];
    std::snprintf(group, sizeof group, "%.1f,%lld,%lld", std::atof(q.Text(0).c_str()), static_cast<long long>(q.Int(1)),
                  static_cast<long long>(q.Int(2)));
    return Success(r, (r.Has("n") ? "n|" + r.Get("n") + "|" : std::string()) + group + "|");
}

// A vote is 1 or 5, nothing between, and users cannot vote for themselves. REPLACE keeps one vote
// per voter and target, so a later vote overwrites the earlier one and does not add to it.
std::string Service::RateUser(const Request& r, const Session& s) {
    const long long value = r.Number("r", 0);
    if (value != 1 && value != 5) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    const long long who = UserId(r.Get("n"));
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    if (who == s.user) return Failure(r, CODE_BAD_FIELD);
    Store::Query(m_store, "INSERT OR REPLACE INTO reputation(voter, target, value) VALUES(?, ?, ?)")
        .Bind(s.user)
        .Bind(who)
        .Bind(value)
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::Photo(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    Store::Query q(m_store, "SELECT avatar_id, avatar_time FROM users WHERE id = ?");
    q.Bind(who);
    if (!who || !q.Step()) return Failure(r, CODE_NO_SUCH_NAME);
    return Success(r,
                   (r.Has("n") ? "n|" + r.Get("n") + "|" : std::string()) + "d|" + q.Text(0) + "|t|" + q.Text(1) + "|");
}

std::string Service::ChooseAvatar(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    // Owner 0 marks a picture for everybody; otherwise it has to be the user's own. The picture's
    // update_time is copied into the user's row, where Friends, Photo and UserInfo read it without
    // a look at avatars.
    Store::Query q(m_store, "SELECT update_time FROM avatars WHERE id = ? AND owner IN (0, ?)");
    q.Bind(r.Get("d")).Bind(s.user);
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    Store::Query(m_store, "UPDATE users SET avatar_id = ?, avatar_time = ? WHERE id = ?")
        .Bind(r.Get("d"))
        .Bind(q.Text(0))
        .Bind(s.user)
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::MessageCounts(const Request& r, const Session& s) {
    const int mask = TypeMask(r);
    Store::Lock lock(m_store);
    std::vector<std::string> rows;
    // The type bits 1, 2, 4, 8, 16, 32 give six rows whatever was asked for; a type outside the
    // mask stays at zeros. Three received, one of them unread, and none sent of type 4 give
    // "4^3^1^0".
    for (int type = 1; type <= 32; type <<= 1) {
        long long total = 0, unread = 0, sent = 0;
        if (mask & type) {
            // Each condition counts as 1 or 0, so the sums are counts. A message that one side has
            // deleted no longer counts for that side, but still does for the other.
            Store::Query q(m_store,
                           "SELECT SUM(recipient = ?1 AND NOT deleted_by_recipient), "
                           "SUM(recipient = ?1 AND NOT deleted_by_recipient AND NOT read), "
                           "SUM(sender = ?1 AND NOT deleted_by_sender) FROM messages WHERE type = ?2 AND (recipient = "
                           "?1 OR sender = ?1)");
            q.Bind(s.user).Bind(type);
            if (q.Step()) {
                total = q.Int(0);
                unread = q.Int(1);
                sent = q.Int(2);
            }
        }
        rows.push_back(std::to_string(type) + "^" + std::to_string(total) + "^" + std::to_string(unread) + "^" +
                       std::to_string(sent));
    }
    return Success(r, Join(rows, '|') + "|");
}

std::string Service::MessageHeaders(const Request& r, const Session& s, bool sent) {
    long long first = r.Number("a", 0), count = r.Number("c", kPageLimit);
    if (first < 0) first = 0;
    if (count <= 0 || count > kPageLimit) count = kPageLimit;
    const bool unreadOnly = !sent && r.Number("r", 0) == 1;
    Store::Lock lock(m_store);
    // Both texts take the same five values, so one chain of Binds serves them. The sent query has
    // no use for the unread flag and tests ?3 = 0, which holds because unreadOnly is false for it.
    // The LEFT JOIN keeps a message whose other party has no row in users; the newest message
    // comes first.
    Store::Query q(m_store,
                   sent ? "SELECT m.id, m.type, m.title, u.name, m.recipient, m.created, m.read FROM messages m "
                          "LEFT JOIN users u ON u.id = m.recipient WHERE m.sender = ?1 AND NOT m.deleted_by_sender "
                          "AND (m.type & ?2) != 0 AND ?3 = 0 ORDER BY m.id DESC LIMIT ?4 OFFSET ?5"
                        : "SELECT m.id, m.type, m.title, u.name, m.sender, m.created, m.read FROM messages m "
                          "LEFT JOIN users u ON u.id = m.sender WHERE m.recipient = ?1 AND NOT m.deleted_by_recipient "
                          "AND (m.type & ?2) != 0 AND (?3 = 0 OR NOT m.read) ORDER BY m.id DESC LIMIT ?4 OFFSET ?5");
    q.Bind(s.user).Bind(TypeMask(r)).Bind(unreadOnly ? 1 : 0).Bind(count).Bind(first);
    std::vector<std::string> entries;
    while (q.Step()) {
        const std::string id = std::to_string(q.Int(0)), who = q.Text(3), number = std::to_string(q.Int(4)),
                          when = TimeText(q.Int(5)), read = q.Int(6) ? "1" : "0";
        // The two lists differ in their fields: a sent entry is id, title, number, name, time,
        // read, without the type; a received one is id, type, title, name, number, time, read.
        // number is the other party's user id.
        entries.push_back(sent ? id + "^" + q.Text(2) + "^" + number + "^" + who + "^" + when + "^" + read
                               : id + "^" + std::to_string(q.Int(1)) + "^" + q.Text(2) + "^" + who + "^" + number +
                                     "^" + when + "^" + read);
    }
    return Success(r, "c|" + std::to_string(entries.size()) + "|l|" + Join(entries, '|'));
}

std::string Service::ReadMessage(const Request& r, const Session& s, bool sent) {
    Store::Lock lock(m_store, true);
    // The user id is part of the condition, so somebody else's message and one that does not exist
    // both end in CODE_NO_MESSAGE.
    Store::Query q(m_store,
                   sent ? "SELECT body FROM messages WHERE id = ? AND sender = ? AND NOT deleted_by_sender"
                        : "SELECT body FROM messages WHERE id = ? AND recipient = ? AND NOT deleted_by_recipient");
    q.Bind(r.Number("m", -1)).Bind(s.user);
    if (!q.Step()) return Failure(r, CODE_NO_MESSAGE);
    const std::string body = q.Text(0);
    // Only the recipient's reading sets the mark; looking at a sent message leaves it unread for
    // the other side.
    if (!sent) Store::Query(m_store, "UPDATE messages SET read = 1 WHERE id = ?").Bind(r.Number("m", -1)).Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r, body);
}

std::string Service::SendMessage(const Request& r, const Session& s) {
    const long long type = r.Number("t", 0);
    const std::string &title = r.Get("l"), &body = r.Get("o");
    // Type 1 can be listed and counted but not sent here. The body is tested for length and '^'
    // alone: a '|' cannot arrive, since DecodeRequest splits at it, and a tab, which IsValidText
    // refuses in the title, is allowed.
    if ((type != 2 && type != 4 && type != 8 && type != 16 && type != 32) || !IsValidText(title, kMaxTitle) ||
        body.size() > kMaxBody || body.find('^') != std::string::npos)
        return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    const long long to = UserId(r.Get("n"));
    if (!to) return Failure(r, CODE_NO_SUCH_NAME);
    Store::Query(m_store,
                 "INSERT INTO messages(sender, recipient, type, title, body, created) VALUES(?, ?, ?, ?, ?, ?)")
        .Bind(s.user)
        .Bind(to)
        .Bind(type)
        .Bind(title)
        .Bind(body)
        .Bind(Now())
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Each side hides the message for itself, and the row goes once both have done so. The NOT in the
// condition makes a second deletion by the same side change no row, so it answers CODE_NO_MESSAGE.
std::string Service::DeleteMessage(const Request& r, const Session& s, bool sent) {
    Store::Lock lock(m_store, true);
    Store::Query(m_store,
                 sent
                     ? "UPDATE messages SET deleted_by_sender = 1 WHERE id = ? AND sender = ? AND NOT deleted_by_sender"
                     : "UPDATE messages SET deleted_by_recipient = 1 WHERE id = ? AND recipient = ? AND NOT "
                       "deleted_by_recipient")
        .Bind(r.Number("m", -1))
        .Bind(s.user)
        .Run();
    // Read before the next DELETE, which would replace the count.
    if (m_store.Changes() == 0) return Failure(r, CODE_NO_MESSAGE);
    Store::Query(m_store, "DELETE FROM messages WHERE deleted_by_sender AND deleted_by_recipient").Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::UserInfo(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    Store::Query q(
        m_store,
        "SELECT id, name, email, email_flag, country, avatar_id, avatar_time, "
        " (SELECT COALESCE(AVG(value), 0) FROM reputation WHERE target = users.id), first_name, last_name, sex, "
        " birthday, online_seconds, (SELECT COUNT(*) FROM user_trophies WHERE user_id = users.id) "
        "FROM users WHERE id = ?");
    q.Bind(who);
    if (!who || !q.Step()) return Failure(r, CODE_NO_SUCH_NAME);
    // Another user's e-mail address and personal details stay private.
    const bool own = who == s.user;
    char reputation[32];
    std::snprintf(reputation, sizeof reputation, "%.1f", std::atof(q.Text(7).c_str()));
    std::string out = r.Has("n") ? "n|" + r.Get("n") + "|" : std::string();
    // For another user the private values are sent empty, or as "0", but their keys stay, so the
    // reply has the same fields in the same order for everyone.
    out += "un|" + std::to_string(q.Int(0)) + "|n|" + q.Text(1) + "|e|" + (own ? q.Text(2) : "") + "|ef|" +
           (own ? std::to_string(q.Int(3)) : "0") + "|c|" + q.Text(4) + "|a|" + q.Text(5) + "|at|" + q.Text(6) + "|r|" +
           reputation + "|fn|" + (own ? q.Text(8) : "") + "|ln|" + (own ? q.Text(9) : "") + "|s|" +
           std::to_string(q.Int(10)) + "|b|" + (own ? q.Text(11) : "") + "|ot|" + std::to_string(q.Int(12)) + "|tt|" +
           std::to_string(q.Int(13)) + "|";
    return Success(r, out);
}

std::string Service::UpdateUserInfo(const Request& r, const Session& s) {
    struct Column {
        const char *key, *column;
        size_t max;
    };
    // Maps the keys of the form to the columns of users, with the longest value in bytes. Only
    // keys that are present are written, so a request can change one field and leave the rest.
    const Column texts[] = {{"email", "email", kMaxText},
                            {"country", "country", 2},
                            {"firstname", "first_name", kMaxText},
                            {"lastname", "last_name", kMaxText},
                            {"birthday", "birthday", kMaxText}};
    Store::Lock lock(m_store, true);
    for (const Column& c : texts) {
        if (!r.Has(c.key)) continue;
        const std::string& v = r.Get(c.key);
        // An e-mail address may not be emptied, while the first and last name and the birthday
        // may. A bad value returns before Commit, although earlier fields of the loop may already
        // have run their UPDATE.
        if (!IsValidText(v, c.max) || (std::string(c.key) == "country" && !IsValidCountry(v)) ||
            (std::string(c.key) == "email" && (v.empty() || v.find(' ') != std::string::npos)))
            return Failure(r, std::string(c.key) == "email" ? CODE_BAD_EMAIL : CODE_BAD_FIELD);
        // A column name cannot be bound, so it is put into the text from the table above and not
        // from the request; the value is bound.
        const std::string sql = std::string("UPDATE users SET ") + c.column + " = ? WHERE id = ?";
        Store::Query(m_store, sql.c_str()).Bind(v).Bind(s.user).Run();
    }
    if (r.Has("email_flag"))
        Store::Query(m_store, "UPDATE users SET email_flag = ? WHERE id = ?")
            .Bind(r.Number("email_flag", 0) ? 1 : 0)
            .Bind(s.user)
            .Run();
    if (r.Has("sex"))
        Store::Query(m_store, "UPDATE users SET sex = ? WHERE id = ?")
            .Bind(r.Number("sex", 0) ? 1 : 0)
            .Bind(s.user)
            .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::TrophyIcon(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    // The request names the trophy alone: the session's game first, then any game's.
    Store::Query q(m_store,
                   "SELECT icon FROM trophies WHERE id = ?1 AND icon IS NOT NULL ORDER BY game_id = ?2 DESC, "
                   "game_id LIMIT 1");
    // game_id = ?2 is 1 for the session's game and 0 for others, so DESC puts it first. With icons
    // in games 3 and 12, a session of 12 gets its own and a session of 7 gets that of game 3.
    q.Bind(r.Number("t", -1)).Bind(s.game);
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    return Success(r, Base64(q.Text(0)));
}

// Takes a list such as "5,99" and awards those ids that the session's game has. Unknown ids are
// passed over; the request fails when none was known or the commit fails.
std::string Service::AwardTrophies(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    std::stringstream list(r.Get("t"));
    std::string item;
    int awarded = 0;
    while (std::getline(list, item, ',')) {
        Store::Query known(m_store, "SELECT 1 FROM trophies WHERE game_id = ? AND id = ?");
        known.Bind(s.game).Bind(std::atoll(item.c_str()));
        // The test for an empty item matters because atoll turns it into 0, and AddTrophy allows 0
        // as a trophy's number.
        if (item.empty() || !known.Step()) continue;
        Store::Query(m_store,
                     "INSERT OR IGNORE INTO user_trophies(user_id, game_id, trophy_id, awarded) VALUES(?, ?, ?, ?)")
            .Bind(s.user)
            .Bind(s.game)
            .Bind(std::atoll(item.c_str()))
            .Bind(Now())
            .Run();
        // Counts a trophy the user already had as well, so reporting it again still succeeds.
        ++awarded;
    }
    if (!awarded) return Failure(r, CODE_BAD_FIELD);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::TrophyList(const Request& r, const Session& s, bool own) {
    Store::Lock lock(m_store);
    const long long game = r.Number("p", s.game);
    // who stays 0 for the full list, which is what that query's ?2 = 0 tests; the condition lets
    // both texts take the same two values. The list of won trophies can be another user's, through
    // "n".
    const long long who = own ? Subject(r, s) : 0;
    if (own && !who) return Failure(r, CODE_NO_SUCH_NAME);
    Store::Query q(
        m_store,
        own ? "SELECT t.id, t.name, t.description, t.value, t.extra FROM trophies t JOIN user_trophies u "
              "ON u.game_id = t.game_id AND u.trophy_id = t.id WHERE t.game_id = ?1 AND u.user_id = ?2 ORDER BY t.id"
            : "SELECT id, name, description, value, extra FROM trophies WHERE game_id = ?1 AND ?2 = 0 ORDER BY id");
    q.Bind(game).Bind(who);
    std::vector<std::string> entries;
    while (q.Step())
        entries.push_back(std::to_string(q.Int(0)) + "^" + q.Text(1) + "^" + q.Text(2) + "^" +
                          std::to_string(q.Int(3)) + "^" + q.Text(4));
    return Success(r, Join(entries, '|'));
}

std::string Service::GameIcon(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long game = r.Number("p", s.game);
    Store::Query q(m_store, "SELECT icon FROM games WHERE id = ? AND icon IS NOT NULL");
    q.Bind(game);
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    return Success(r, "d|" + Base64(q.Text(0)) + "|y|png|n|" + std::to_string(game) + "|");
}

std::string Service::Terms(const Request& r) {
    Store::Lock lock(m_store);
    return Success(r, "t|" + Setting("terms", DefaultTerms(r.Get("l"))) + "|gct|" + Setting("terms_stamp", "1") + "|");
}

std::string Service::Advert(const Request& r) {
    Store::Lock lock(m_store);
    return Success(r, Setting("advert", ""));
}

bool Service::SetAdvert(const std::string& title, const std::string& description, std::string& error) {
    // The limits count bytes before escaping, so the stored text can be longer: 127 '<' become 508
    // bytes.
    if (title.empty() || title.size() > 127 || description.size() > 127) {
        error = "an advert has a title of 1 to 127 bytes and a description of at most 127";
        return false;
    }
    // The client reads the fields between their tags: the texts may hold none.
    const auto escaped = [](const std::string& t) {
        std::string out;
        // "a<b|c" becomes "a&lt;b/c". The '|' is replaced because Advert sends the text as it is,
        // and in a reply '|' separates fields.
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

std::string Service::Notice(const Request& r) {
    Store::Lock lock(m_store);
    return Success(r, Setting("notice", ""));
}

std::string Service::AvatarPicture(const Request& r) {
    Store::Lock lock(m_store);
    Store::Query q(m_store, "SELECT data FROM avatars WHERE id = ? AND data IS NOT NULL");
    q.Bind(r.Get("d"));
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    // The screens read the picture after the reply's first character.
    return Success(r, "d" + Base64(q.Text(0)));
}

std::string Service::DeleteAvatar(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    Store::Query(m_store, "DELETE FROM avatars WHERE id = ? AND owner = ? AND owner != 0")
        .Bind(r.Get("d"))
        .Bind(s.user)
        .Run();
    // Has to be read before the next statement changes the count. Only after a real deletion are
    // the users who chose this picture set back to none. A shared picture has owner 0 and so ends
    // here with CODE_NOT_FOUND.
    if (m_store.Changes() == 0) return Failure(r, CODE_NOT_FOUND);
    Store::Query(m_store, "UPDATE users SET avatar_id = '', avatar_time = '' WHERE avatar_id = ?")
        .Bind(r.Get("d"))
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::AvatarList(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    Store::Query q(m_store, "SELECT id, update_time, state FROM avatars WHERE owner IN (0, ?) ORDER BY id LIMIT 100");
    q.Bind(s.user);
    std::vector<std::string> entries;
    while (q.Step()) entries.push_back(q.Text(0) + "^" + q.Text(1) + "^" + std::to_string(q.Int(2)));
    return Success(r, Join(entries, '|'));
}

// The administration's way to an account: it asks for no e-mail address and writes only name, hash
// and time, leaving the other columns to the table's defaults.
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
    // The order matters: an empty hash stops the chain before the INSERT runs, and a failed INSERT
    // stops it before Commit.
    if (hash.empty() || !q.Run() || !lock.Commit()) {
        error = m_store.LastError();
        return false;
    }
    return true;
}

// Checks a password without opening a session. Names and lengths that Register and AddUser would
// refuse are turned away first, which spares the slow verification.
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
    // An unknown name makes the subquery NULL, which equals nothing, so the list is empty, as for
    // a user without friends. Pending requests are not in it.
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
    // The columns are named one by one, so a new table or column appears here only after it is
    // added. Files are shown by length(data) in place of their bytes.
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
    // A known id keeps its row and gets the new name, so the icon stays; this also replaces the
    // placeholder from Login.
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
    // An existing trophy gets a new name, description and value but keeps its icon, which
    // AddPicture sets.
    Store::Query q(m_store,
                   "INSERT INTO trophies(game_id, id, name, description, value) VALUES(?1, ?2, ?3, ?4, ?5) "
                   "ON CONFLICT(game_id, id) DO UPDATE SET name = ?3, description = ?4, value = ?5");
    q.Bind(game).Bind(id).Bind(name).Bind(description).Bind(value);
    return Done(m_store, lock, q.Run(), error);
}

bool Service::AddPicture(const std::string& kind, const std::string& key, const std::string& owner,
                         const std::string& data, std::string& error) {
    // The fixed eight bytes that open a PNG file. Only they and the size are tested, not the
    // picture behind them.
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
        // 0 marks the picture as shared, which ChooseAvatar and AvatarList offer to all users.
        // Without the test that follows, a mistyped owner would also yield 0 and share the
        // picture.
        const long long who = owner.empty() ? 0 : UserId(owner);
        if (!owner.empty() && !who) {
            error = "no user " + owner;
            return false;
        }
        // An avatar is created or replaced, while the icon of a game or trophy can only be set on
        // an existing row. On replacement the state stays and update_time becomes the present
        // time.
        Store::Query q(m_store,
                       "INSERT INTO avatars(id, update_time, state, owner, data) VALUES(?1, ?2, 0, ?3, ?4) "
                       "ON CONFLICT(id) DO UPDATE SET update_time = ?2, owner = ?3, data = ?4");
        q.Bind(key).Bind(std::to_string(Now())).Bind(who).BindBlob(data);
        return Done(m_store, lock, q.Run(), error);
    }
    if (kind == "game") {
        Store::Query q(m_store, "UPDATE games SET icon = ? WHERE id = ?");
        q.BindBlob(data).Bind(std::atoll(key.c_str()));
        // An UPDATE succeeds even when no row matches, so Changes has to confirm that the game
        // exists. Done then gets true, as the statement has already run.
        const bool ran = q.Run() && m_store.Changes() == 1;
        if (!ran) error = "no game " + key;
        return ran && Done(m_store, lock, true, error);
    }
    if (kind == "trophy") {
        // "12:5" is trophy 5 of game 12. Without a colon substr takes the whole key and the id is
        // bound as -1, but the test of colon comes before Run, so the statement is not run.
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
    // The game is linked as well, because GameList starts from user_games and would otherwise not
    // show the game of this trophy.
    Store::Query(m_store, "INSERT OR IGNORE INTO user_games(user_id, game_id) VALUES(?, ?)").Bind(who).Bind(game).Run();
    Store::Query q(m_store,
                   "INSERT OR IGNORE INTO user_trophies(user_id, game_id, trophy_id, awarded) VALUES(?, ?, ?, ?)");
    q.Bind(who).Bind(game).Bind(trophy).Bind(Now());
    return Done(m_store, lock, q.Run(), error);
}

// The administration's form of RateUser, with both users given by name. Two names that lead to the
// same user are refused, and a second vote of the same pair replaces the first.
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
    // UserInfo sends the address between '|' signs, so one that held such a sign would break the
    // reply apart.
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
    // Unlike ChooseAvatar, this does not ask who owns the picture, so any stored one can be given
    // to any user.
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

// The token is returned this once and stored only as a hash, so the caller has to keep it. Game 0
// makes it good for every game in Download. An empty text means that it was not stored.
std::string Service::AddDownloadToken(long long game) {
    const std::string token = RandomToken(kDownloadTokenChars, kDownloadTokenAlphabet);
    Store::Lock lock(m_store, true);
    Store::Query q(m_store, "INSERT INTO download_tokens(token_hash, game_id, created) VALUES(?, ?, ?)");
    q.BindBlob(TokenHash(token)).Bind(game).Bind(Now());
    if (!q.Run() || !lock.Commit()) return std::string();
    return token;
}

// Works in two passes: the names are gathered without the lock, then the files are read and stored
// under one lock and committed together. Files taken out of the folder since an earlier call stay
// in the table.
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
        // The leading dot covers "." and ".." as well as hidden files. stat follows links, so a
        // link to a regular file is offered too; folders and devices are not.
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
        // Stored for game 0, so a request for any game finds it in Download. A file with a known
        // name replaces the earlier data.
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
