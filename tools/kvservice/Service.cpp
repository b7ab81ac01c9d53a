/*
 * Answers the community service's web requests from the database. Answer decodes a blob and hands
 * it to Dispatch, which sends account functions to Accounts, runs those that need no session, and
 * for the rest first turns the token in "u" into a Session. A handler checks its fields, works
 * under a Store::Lock and returns a Success or Failure text; Download builds its own headless
 * reply. Handlers that write take the lock with true and must Commit before reporting success.
 * Password hashing and checking are kept outside the lock, because they are slow and all threads
 * share the one store.
 */
#include "Service.h"
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <vector>
#include "Secrets.h"
#include "ServiceHelpers.h"

namespace kvservice {

// Whole seconds; session expiry, stamps and account creation times all come from this clock, so
// they can be compared directly.
long long Now() { return static_cast<long long>(std::time(nullptr)); }

// Takes exactly two ASCII capitals: "DE" passes, "de" and "DEU" do not.
bool IsValidCountry(const std::string& c) {
    return c.size() == 2 && c[0] >= 'A' && c[0] <= 'Z' && c[1] >= 'A' && c[1] <= 'Z';
}

// The separator goes before every item but the first, so {"a", "b"} with '|' gives "a|b" and an
// empty list gives an empty text.
std::string Join(const std::vector<std::string>& items, char sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? std::string(1, sep) : std::string()) + items[i];
    return out;
}

// Ends a write: ran is the result of its statements. When it is false, Commit is not called at
// all. The error text is taken from the store on failure and left untouched on success.
bool Done(Store& store, Store::Lock& lock, bool ran, std::string& error) {
    if (!ran || !lock.Commit()) {
        error = store.LastError();
        return false;
    }
    return true;
}

namespace {

// One value per thread, -1 until that thread answers its first request. LastFunction must
// therefore be called on the thread that ran Answer.
thread_local int t_lastFunction = -1;

// Letters and digits only, so a token can stand in a '|'-separated reply without breaking its
// fields.
const char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// FindSession refuses a token of any other length, so changing this ends the sessions already
// handed out.
const size_t kSessionTokenChars = 32;
// The terms of use in the languages the game asks for ("l"), English for any other. A "terms" setting
// replaces them in every language.
const struct {
    // Compared exactly and with case: "DE" finds the German text, "de" gets the fallback.
    const char* language;
    // Terms puts this text into a '|'-separated reply, so a translation must not contain that
    // character.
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

const char* DefaultTerms(const std::string& language) {
    for (const auto& t : kDefaultTerms)
        if (language == t.language) return t.terms;
    // The first entry is the fallback for an unknown or empty language, so English has to stay at
    // the head of the table.
    return kDefaultTerms[0].terms;
}

// A session's time stamp: seconds of the day's clock, kept in the client's 32 bits.
int Stamp() { return static_cast<int>(Now() & 0x7FFFFFFF); }

}  // namespace

int Service::LastFunction() { return t_lastFunction; }

// One to 15 ASCII letters, digits or underscores. This keeps the protocol's separators '|' and '^'
// out of names, and Register relies on the same limit of 15 when it builds a free name.
bool Service::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 15) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Returns 0 for an unknown name, so callers can use the id as a truth value. It takes no lock
// itself; Register and ChangeName call it inside the lock that also covers their write, so the
// answer still holds when they write.
long long Service::UserId(const std::string& name) {
    Store::Query q(m_store, "SELECT id FROM users WHERE name = ?");
    q.Bind(name);
    return q.Step() ? q.Int(0) : 0;
}

// Looks up the token of "u" by its hash and fills s. It also writes: each hit moves the expiry on,
// so the callers hold a writing lock and commit. With 300 seconds of life, a request at 1000 sets
// the expiry to 1300; one at 1299 still succeeds and moves it to 1599, while one at 1300 would
// have failed.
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

// Wraps the token in a Request so that the lobby's login passes the same check as a web request,
// which also prolongs the session. The outputs are written only when the session is found.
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

// The fallback stands in only for a missing row; a setting stored as an empty text is returned
// empty.
std::string Service::Setting(const std::string& key, const std::string& fallback) {
    Store::Query q(m_store, "SELECT value FROM settings WHERE key = ?");
    q.Bind(key);
    return q.Step() ? q.Text(0) : fallback;
}

std::string Service::Answer(const std::string& blob, const std::string& data) {
    Request r;
    if (!DecodeRequest(blob, r)) {
        // Recorded for unreadable requests too, so the log shows the number whenever the head
        // could be read.
        t_lastFunction = r.function;
        return Failure(r, CODE_MALFORMED);
    }
    r.data = data;
    // Kind 'g' has its own numbering; the offset keeps the two apart in the log, so 'g' 5 is
    // logged as 505 and 'f' 5 as 5.
    t_lastFunction = r.kind == 'g' ? r.function + 500 : r.function;
    return Dispatch(r);
}

std::string Service::Dispatch(const Request& r) {
    // Comes before the test of the kind, so account functions are not limited to kind 'f';
    // everything below is.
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
    // Must list the same numbers as the switch below. A number missing here is refused before its
    // case can be reached. Testing it before the session means an unknown function gets
    // CODE_NO_FUNCTION even when the token is dead.
    static const int kSessionFunctions[] = {16, 59, 60, 61, 62, 63, 67, 68, 70, 71, 73, 74, 75,  76,  77, 78,
                                            81, 82, 84, 85, 86, 87, 88, 90, 92, 93, 94, 99, 101, 102, 103};
    if (std::find(std::begin(kSessionFunctions), std::end(kSessionFunctions), r.function) ==
        std::end(kSessionFunctions))
        return Failure(r, CODE_NO_FUNCTION);
    Session s;
    {
        // The block releases the lock before the handler runs, since handlers take their own. The
        // commit here also means that the longer expiry stands even if the handler then fails.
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
        // 75, 76 and 78 share their handlers with 92, 93 and 94; the last argument selects the
        // sent messages. 86 and 87 share TrophyList in the same way.
        case 75: return MessageHeaders(r, s, false);
        case 76: return ReadMessage(r, s, false);
        case 77: return SendMessage(r, s);
        case 78: return DeleteMessage(r, s, false);
        case 81: return UserInfo(r, s);
        case 82: return UpdateUserInfo(r, s);
        case 84: return TrophyIcon(r, s);
        case 85: return AwardTrophies(r, s);
        case 86: return TrophyList(r, s, false);
        // Takes no Session, as do 99 and 101, but a live one was still needed to get this far.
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
    // A missing or unreadable "i" becomes -1 and is refused. Zero is refused as well, because in
    // the tables it marks a row that holds for every game.
    const long long game = r.Number("i", -1);
    const std::string& name = r.Get("p");
    if (game <= 0 || name.empty() || name.size() > kMaxText) return "e|" + std::to_string(CODE_MALFORMED) + "|";
    Store::Lock lock(m_store);
    // A token stored for game 0 opens the downloads of every game, any other token just those of
    // its own game.
    Store::Query token(m_store, "SELECT 1 FROM download_tokens WHERE token_hash = ? AND game_id IN (0, ?)");
    token.BindBlob(TokenHash(r.Get("u"))).Bind(game);
    if (!token.Step()) return "e|" + std::to_string(CODE_ACCESS_DENIED) + "|";
    std::string item;
    // Comes after the token check and before the downloads table, so a database item wins over an
    // offered file of the same name. Its text is the whole reply; no "s|" is added here.
    if (DataBaseItem(name, item)) return item;
    // The descending order puts a game's own file before the shared one: for game 7, a row with 7
    // is read before a row with 0, and only the first row is used.
    Store::Query q(m_store, "SELECT data FROM downloads WHERE name = ? AND game_id IN (0, ?) ORDER BY game_id DESC");
    q.Bind(name).Bind(game);
    if (!q.Step()) return "e|" + std::to_string(CODE_NOT_FOUND) + "|";
    return "s|" + q.Text(0);
}

// Bad names, passwords and addresses are refused, while a bad country or language is replaced by a
// default. The test for a taken name and the insert share one lock, so no other registration can
// take the name in between.
std::string Service::Register(const Request& r) {
    const std::string &name = r.Get("u"), &password = r.Get("p"), &email = r.Get("e");
    std::string country = r.Get("c");
    if (!IsValidName(name)) return Failure(r, CODE_BAD_NAME);
    if (password.empty() || password.size() > kMaxPassword) return Failure(r, CODE_NO_SUCH_USER_OR_PASSWORD);
    if (email.empty()) return Failure(r, CODE_NO_EMAIL);
    if (!IsValidText(email, kMaxText) || email.find(' ') != std::string::npos) return Failure(r, CODE_BAD_EMAIL);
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
            // Shortens the name to make room for the number: "Bob" becomes "Bob2", and the 15
            // characters of "Alexander_Smith" become "Alexander_Smit2". The result is thus still a
            // valid name.
            std::string candidate = name.substr(0, 15 - suffix.size()) + suffix;
            if (!UserId(candidate)) return Failure(r, CODE_NAME_TAKEN, "u|" + candidate + "|");
        }
        // Every number up to 9999 was taken, so the failure carries no proposal.
        return Failure(r, CODE_NAME_TAKEN);
    }
    Store::Query q(m_store,
                   "INSERT INTO users(name, password_hash, email, email_flag, country, language, created) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?)");
    q.Bind(name).Bind(hash).Bind(email).Bind(r.Number("ef", 0) ? 1 : 0).Bind(country).Bind(language).Bind(Now());
    if (!q.Run() || !lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Authorised by name and password, not by a session. The hash is read under a short lock that is
// released before the slow check; a second lock then covers the name test and the update.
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
    // Finding one's own id is no conflict, so a change to the name already held succeeds.
    if (other && other != me) return Failure(r, CODE_NAME_TAKEN);
    Store::Query q(m_store, "UPDATE users SET name = ? WHERE id = ?");
    q.Bind(newName).Bind(me);
    if (!q.Run() || !lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Checks the password, then opens a session in one transaction with the game's and the user's
// records. Other live sessions of the user stay valid, as only expired ones are deleted.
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
    if (!VerifyPassword(hash, r.Get("p"))) return Failure(r, CODE_NO_SUCH_USER_OR_PASSWORD);
    const long long game = r.Number("i", 0);
    const std::string token = RandomToken(kSessionTokenChars, kTokenAlphabet);
    const int stamp = Stamp();
    Store::Lock lock(m_store, true);
    // The exact opposite of FindSession's test, so no session that would still be accepted is
    // deleted.
    Store::Query(m_store, "DELETE FROM sessions WHERE expires <= ?").Bind(Now()).Run();
    Store::Query add(
        m_store,
        "INSERT INTO sessions(token_hash, user_id, game_id, stamp, started, expires) VALUES(?, ?, ?, ?, ?, ?)");
    // The table gets only the token's hash; the token itself leaves in the reply below and cannot
    // be read back later.
    add.BindBlob(TokenHash(token)).Bind(user).Bind(game).Bind(stamp).Bind(Now()).Bind(Now() + kSessionSeconds);
    if (!add.Run()) return Failure(r, CODE_BAD_FIELD);
    // A game first seen at a login gets a placeholder name, such as "Game 12"; IGNORE keeps the
    // name of a game already known.
    Store::Query(m_store, "INSERT OR IGNORE INTO games(id, name) VALUES(?, ?)")
        .Bind(game)
        .Bind("Game " + std::to_string(game))
        .Run();
    Store::Query(m_store, "INSERT OR IGNORE INTO user_games(user_id, game_id) VALUES(?, ?)")
        .Bind(user)
        .Bind(game)
        .Run();
    // Without a usable "l" the language stored earlier is kept.
    if (IsValidText(r.Get("l"), 8) && !r.Get("l").empty())
        Store::Query(m_store, "UPDATE users SET language = ? WHERE id = ?").Bind(r.Get("l")).Bind(user).Run();
    const std::string terms = Setting("terms_stamp", "1");
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    // For user 7 with stamp 5000 and the default terms stamp, the payload is "u|", the token, then
    // "|t|5000|un|7|gct|1|". Terms sends the same "gct" value beside its text.
    return Success(
        r, "u|" + token + "|t|" + std::to_string(stamp) + "|un|" + std::to_string(user) + "|gct|" + terms + "|");
}

// The expiry was already moved on by FindSession in Dispatch; this adds a new stamp, stores it and
// returns it.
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

// Deletes by token hash without FindSession, so a session that has expired but whose row is still
// there also logs out with success. No deleted row means the token was unknown.
std::string Service::Logout(const Request& r) {
    Store::Lock lock(m_store, true);
    Store::Query q(m_store, "DELETE FROM sessions WHERE token_hash = ?");
    q.BindBlob(TokenHash(r.Get("u")));
    q.Run();
    if (m_store.Changes() == 0) return Failure(r, CODE_NO_SESSION);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// The new password must come twice, in "np" and "vp". That and its length are checked first,
// before any hashing is spent on the request.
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
    // An empty hash means hashing failed. It is tested before Commit, so the update that carried
    // it is not committed.
    if (fresh.empty() || !lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Text and stamp are read under one lock, so they belong to the same state of the settings. A
// stored "terms" text wins over the built-in one whatever the language.
std::string Service::Terms(const Request& r) {
    Store::Lock lock(m_store);
    return Success(r, "t|" + Setting("terms", DefaultTerms(r.Get("l"))) + "|gct|" + Setting("terms_stamp", "1") + "|");
}

// Sends the setting as it is stored; with none set, the reply is a success with an empty payload.
// Notice does the same.
std::string Service::Advert(const Request& r) {
    Store::Lock lock(m_store);
    return Success(r, Setting("advert", ""));
}

std::string Service::Notice(const Request& r) {
    Store::Lock lock(m_store);
    return Success(r, Setting("notice", ""));
}

}  // namespace kvservice
