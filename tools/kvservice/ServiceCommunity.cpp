// The community's requests: friends, reputation, pictures and avatars, messages, the user's details
// and trophies.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <vector>
#include "Service.h"
#include "ServiceHelpers.h"

namespace kvservice {

namespace {

// Formats seconds since the epoch as UTC to the minute, so 0 gives "1970-01-01 00:00". gmtime_r
// fills the local tm rather than the static one gmtime shares between threads.
std::string TimeText(long long t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

// The type bits a request asks for ("1,4,16"); all when it names none.
int TypeMask(const Request& r) {
    // 63 is 1+2+4+8+16+32, the six type bits together.
    if (!r.Has("t")) return 63;
    int mask = 0;
    std::stringstream list(r.Get("t"));
    std::string item;
    // Items are compared as exact text before atoi, so "3", " 4" or an empty item adds nothing.
    // "1,4,16" gives 21, and a repeated item changes nothing. When "t" is present but holds no
    // known type the mask is 0, which selects no messages.
    while (std::getline(list, item, ','))
        if (item == "1" || item == "2" || item == "4" || item == "8" || item == "16" || item == "32")
            mask |= std::atoi(item.c_str());
    return mask;
}

}  // namespace

// Puts the request into the recipient's inbox as a message of type 4 with an empty title. It takes
// no lock of its own: AddFriend already holds the store's non-recursive mutex, and its transaction
// covers this insert too. The returned string is always empty and AddFriend ignores it.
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
    // The name lookup, the check for an existing link and both inserts run under one write lock,
    // so no other request can slip the same pair in between the check and the insert.
    Store::Lock lock(m_store, true);
    const long long other = UserId(r.Get("n"));
    if (!other) return Failure(r, CODE_NO_SUCH_NAME);
    if (other == s.user) return Failure(r, CODE_BAD_FIELD);
    // ?1 and ?2 are reused in both halves, so two binds fill four places. Only the direction user
    // to other is looked at: a request the other user has already sent does not count as known
    // here, and ConfirmFriend clears such crossing requests.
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
    // Each return before this point leaves the lock uncommitted, which rolls the transaction back.
    // The request row and its inbox message are therefore stored together or not at all.
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// A friendship is two rows, one for each direction, so both are deleted in one statement and it
// ends for both sides. A request that is still pending lives in another table and is not touched.
std::string Service::RemoveFriend(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    const long long other = UserId(r.Get("n"));
    if (!other) return Failure(r, CODE_NO_SUCH_NAME);
    Store::Query(m_store,
                 "DELETE FROM friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)")
        .Bind(s.user)
        .Bind(other)
        .Run();
    // The count belongs to the latest finished DELETE, so it has to be read before another change
    // runs. Zero means the two were not friends.
    if (m_store.Changes() == 0) return Failure(r, CODE_NO_SUCH_NAME);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// Here the session's user is the one who was asked, and "n" names the one who asked. Deleting the
// request serves as the check that it existed and also uses it up, so a second answer finds
// nothing and fails.
std::string Service::ConfirmFriend(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    const long long other = UserId(r.Get("n"));
    Store::Query(m_store, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?").Bind(other).Bind(s.user).Run();
    if (!other || m_store.Changes() == 0) return Failure(r, CODE_NO_REQUEST);
    // A missing or zero "c" declines: the request is gone all the same, but no friendship is
    // written.
    if (r.Number("c", 0)) {
        // Writes the friendship once from each side: for users 7 and 9 the rows are (7, 9) and (9,
        // 7). Friends and FriendCount look only at user_id, so with one row missing the friendship
        // would show for one side only.
        for (auto pair : {std::make_pair(s.user, other), std::make_pair(other, s.user)})
            Store::Query(m_store, "INSERT OR IGNORE INTO friends(user_id, friend_id, since) VALUES(?, ?, ?)")
                .Bind(pair.first)
                .Bind(pair.second)
                .Bind(Now())
                .Run();
        // If both users had asked each other, the opposite request is now answered too. Left in
        // place, it would still be listed by Friends as waiting beside the new friend.
        Store::Query(m_store, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?")
            .Bind(s.user)
            .Bind(other)
            .Run();
    }
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::Friends(const Request& r, const Session& s) {
    // "a" is the offset and "c" the page size. A negative offset becomes 0, and a size of zero,
    // below zero or above the limit becomes kPageLimit. SQLite reads a negative LIMIT as no limit,
    // so the bound must be applied before binding.
    long long first = r.Number("a", 0), count = r.Number("c", kPageLimit);
    if (first < 0) first = 0;
    if (count <= 0 || count > kPageLimit) count = kPageLimit;
    Store::Lock lock(m_store);
    // The inner SELECT marks friends with 0 and unanswered requests with 1, and sorting by that
    // mark first keeps the waiting ones last across pages. Column 10 is the game of the latest
    // unexpired session, column 11 the trophies earned in the caller's current game, and column 12
    // the mark. The numbered parameters must be bound in the order ?1 to ?5.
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
        // One decimal is kept: votes of 5, 5 and 1 average 3.67 and, with the two counts that
        // follow, give "3.7,1,2".
        std::snprintf(rep, sizeof rep, "%.1f", std::atof(q.Text(6).c_str()));
        const std::string game = q.Text(10);
        // The field after the trophy total is the state: 4 for an unanswered request, whatever the
        // other user is doing, otherwise 1 with no running game and 2 with one. '^' parts the
        // fields of an entry and '|' the entries, so the order and number of fields must stay
        // fixed.
        entries.push_back(
            std::to_string(q.Int(0)) + "^" + q.Text(1) + "^" + q.Text(2) + "^" + std::string(rep) + "," +
            std::to_string(q.Int(7)) + "," + std::to_string(q.Int(8)) + "^" + std::to_string(q.Int(9)) + "^" +
            (q.Int(12)      ? "4"
             : game.empty() ? "1"
                            : "2") +
            "^" + game + "^" + std::to_string(q.Int(11)) + "^" + q.Text(3) + "^" + q.Text(4) + "^" + q.Text(5));
    }
    // The number after "c|" is the count of entries on this page, not the total across pages.
    return Success(r, "c|" + std::to_string(entries.size()) + "|l|" + Join(entries, '|'));
}

// Counts accepted friends only, so it can be lower than the number of entries in Friends, which
// also lists unanswered requests.
std::string Service::FriendCount(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    Store::Query q(m_store, "SELECT COUNT(*) FROM friends WHERE user_id = ?");
    q.Bind(s.user);
    return Success(r, std::to_string(q.Step() ? q.Int(0) : 0) + "|");
}

// The user a request is about: the one named by "n", or the session's own when "n" is absent. An
// unknown name gives 0 and does not fall back to the caller, so callers must test for 0. They take
// the store lock before calling.
long long Service::Subject(const Request& r, const Session& s) { return r.Has("n") ? UserId(r.Get("n")) : s.user; }

std::string Service::GameList(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    // Here "d" is the offset and "l" the page size. A missing "l" reads as 0 and so becomes
    // kPageLimit.
    long long first = r.Number("d", 0), count = r.Number("l", 0);
    if (count <= 0 || count > kPageLimit) count = kPageLimit;
    Store::Query q(
        m_store,
        "SELECT g.id, g.name, (SELECT COUNT(*) FROM user_trophies t WHERE t.user_id = ?1 AND t.game_id = g.id) "
        "FROM user_games ug JOIN games g ON g.id = ug.game_id WHERE ug.user_id = ?1 ORDER BY g.id LIMIT ?2 OFFSET ?3");
    q.Bind(who).Bind(count).Bind(first < 0 ? 0 : first);
    std::vector<std::string> entries;
    while (q.Step()) entries.push_back(std::to_string(q.Int(0)) + "^" + q.Text(1) + "^" + std::to_string(q.Int(2)));
    // The name is echoed in front only when the request gave one; a reply about the caller starts
    // directly with the entries.
    return Success(r, (r.Has("n") ? "n|" + r.Get("n") + "|" : std::string()) + Join(entries, '|'));
}

std::string Service::Reputation(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    // A comparison in SQLite yields 1 or 0, so SUM(value = 1) counts the votes of 1. An aggregate
    // without GROUP BY returns exactly one row even when nobody has voted, which is why Step's
    // result is not tested, and COALESCE turns the missing average into 0.
    Store::Query q(m_store,
                   "SELECT COALESCE(AVG(value), 0), SUM(value = 1), SUM(value = 5) FROM reputation WHERE target = ?");
    q.Bind(who);
    q.Step();
    char group[64];
    std::snprintf(group, sizeof group, "%.1f,%lld,%lld", std::atof(q.Text(0).c_str()), static_cast<long long>(q.Int(1)),
                  static_cast<long long>(q.Int(2)));
    return Success(r, (r.Has("n") ? "n|" + r.Get("n") + "|" : std::string()) + group + "|");
}

std::string Service::RateUser(const Request& r, const Session& s) {
    const long long value = r.Number("r", 0);
    // Only the two extremes can be given as votes, and a missing "r" reads as 0 and is refused.
    // The counts of 1 and 5 in Friends and Reputation rely on these values.
    if (value != 1 && value != 5) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    const long long who = UserId(r.Get("n"));
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    if (who == s.user) return Failure(r, CODE_BAD_FIELD);
    // OR REPLACE drops an earlier row that clashes on a unique key, so that a new vote takes its
    // place instead of failing.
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
    // Testing who first means the query is never stepped for an unknown name.
    if (!who || !q.Step()) return Failure(r, CODE_NO_SUCH_NAME);
    return Success(r,
                   (r.Has("n") ? "n|" + r.Get("n") + "|" : std::string()) + "d|" + q.Text(0) + "|t|" + q.Text(1) + "|");
}

std::string Service::ChooseAvatar(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    // An avatar can be chosen when it belongs to the caller or to owner 0, whose pictures are open
    // to everyone. Another user's picture gives the same reply as one that does not exist.
    Store::Query q(m_store, "SELECT update_time FROM avatars WHERE id = ? AND owner IN (0, ?)");
    q.Bind(r.Get("d")).Bind(s.user);
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    // The avatar's own update time is copied beside its id, and Photo later reports the two as a
    // pair. q still stands on its row here, so its column can be read while the update is being
    // bound.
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
    // Steps through 1, 2, 4, 8, 16 and 32. Types outside the mask still get a row of zeros, so the
    // reply always has six groups: with "t" set to 4, three received, one unread and two sent, the
    // third group is "4^3^1^2" and the others are zeros.
    for (int type = 1; type <= 32; type <<= 1) {
        long long total = 0, unread = 0, sent = 0;
        if (mask & type) {
            // The total covers received messages only; sent ones are counted apart. Each side's
            // delete flag hides the message from that side's counts alone, and a message sent to
            // oneself counts in both.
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
    // The unread filter applies to the inbox only. The query for sent messages still contains ?3 =
    // 0, which then always holds, so both queries accept the same five binds.
    const bool unreadOnly = !sent && r.Number("r", 0) == 1;
    Store::Lock lock(m_store);
    Store::Query q(m_store,
                   sent ? "SELECT m.id, m.type, m.title, u.name, m.recipient, m.created, m.read FROM messages m "
                          "LEFT JOIN users u ON u.id = m.recipient WHERE m.sender = ?1 AND NOT m.deleted_by_sender "
                          "AND (m.type & ?2) != 0 AND ?3 = 0 ORDER BY m.id DESC LIMIT ?4 OFFSET ?5"
                        : "SELECT m.id, m.type, m.title, u.name, m.sender, m.created, m.read FROM messages m "
                          "LEFT JOIN users u ON u.id = m.sender WHERE m.recipient = ?1 AND NOT m.deleted_by_recipient "
                          "AND (m.type & ?2) != 0 AND (?3 = 0 OR NOT m.read) ORDER BY m.id DESC LIMIT ?4 OFFSET ?5");
    // The mask is tested with m.type & ?2, so a mask of 0 lists nothing. The newest message comes
    // first because ids are sorted downwards, and the LEFT JOIN keeps messages whose other party
    // has no user row.
    q.Bind(s.user).Bind(TypeMask(r)).Bind(unreadOnly ? 1 : 0).Bind(count).Bind(first);
    std::vector<std::string> entries;
    while (q.Step()) {
        const std::string id = std::to_string(q.Int(0)), who = q.Text(3), number = std::to_string(q.Int(4)),
                          when = TimeText(q.Int(5)), read = q.Int(6) ? "1" : "0";
        // The two layouts differ: a sent entry has no type and puts the user's number before the
        // name, while an inbox entry carries the type and puts the name first.
        entries.push_back(sent ? id + "^" + q.Text(2) + "^" + number + "^" + who + "^" + when + "^" + read
                               : id + "^" + std::to_string(q.Int(1)) + "^" + q.Text(2) + "^" + who + "^" + number +
                                     "^" + when + "^" + read);
    }
    return Success(r, "c|" + std::to_string(entries.size()) + "|l|" + Join(entries, '|'));
}

std::string Service::ReadMessage(const Request& r, const Session& s, bool sent) {
    // A write lock even though a body is being fetched, because opening an inbox message also
    // marks it as read.
    Store::Lock lock(m_store, true);
    Store::Query q(m_store,
                   sent ? "SELECT body FROM messages WHERE id = ? AND sender = ? AND NOT deleted_by_sender"
                        : "SELECT body FROM messages WHERE id = ? AND recipient = ? AND NOT deleted_by_recipient");
    q.Bind(r.Number("m", -1)).Bind(s.user);
    if (!q.Step()) return Failure(r, CODE_NO_MESSAGE);
    const std::string body = q.Text(0);
    // Only the recipient's reading sets the flag. A sender who opens the sent copy leaves it
    // alone, so the flag in the sent list tells whether the recipient has opened the message.
    if (!sent) Store::Query(m_store, "UPDATE messages SET read = 1 WHERE id = ?").Bind(r.Number("m", -1)).Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r, body);
}

std::string Service::SendMessage(const Request& r, const Session& s) {
    const long long type = r.Number("t", 0);
    const std::string &title = r.Get("l"), &body = r.Get("o");
    // Type 1 cannot be sent by a user, though MessageCounts and the lists know it, and a missing
    // "t" reads as 0 and is refused. The body is held to kMaxBody bytes and may not contain '^',
    // the separator of fields inside list entries.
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

// Sender and recipient each hide their own copy with a flag, so one side's deletion leaves the
// message visible to the other.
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
    // Must be read before the clean-up DELETE below, which sets a new count. The condition on the
    // flag makes a repeated deletion change no row, so it fails here like an unknown id.
    if (m_store.Changes() == 0) return Failure(r, CODE_NO_MESSAGE);
    // Once both sides have deleted a message nobody can list or read it, and the row itself goes.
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
    // For another user the withheld values go out as empty text, or "0" for the e-mail flag, while
    // their labels stay. The reply therefore has the same layout in both cases.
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
    // Pairs each request key with its column and greatest length. The column names joined into the
    // SQL below come from this fixed table alone, while the user's value is always bound.
    const Column texts[] = {{"email", "email", kMaxText},
                            {"country", "country", 2},
                            {"firstname", "first_name", kMaxText},
                            {"lastname", "last_name", kMaxText},
                            {"birthday", "birthday", kMaxText}};
    Store::Lock lock(m_store, true);
    // The fields are checked and written one after another, so a bad one can follow some already
    // updated. Returning without a commit undoes those: a valid country followed by a bad birthday
    // changes nothing.
    for (const Column& c : texts) {
        // An absent key leaves its column as it is. A key that is present but empty is still
        // checked as a value, and for the e-mail address empty is refused.
        if (!r.Has(c.key)) continue;
        const std::string& v = r.Get(c.key);
        if (!IsValidText(v, c.max) || (std::string(c.key) == "country" && !IsValidCountry(v)) ||
            (std::string(c.key) == "email" && (v.empty() || v.find(' ') != std::string::npos)))
            return Failure(r, std::string(c.key) == "email" ? CODE_BAD_EMAIL : CODE_BAD_FIELD);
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
    // In the ordering, game_id = ?2 is 1 for the session's game and 0 for others, so descending
    // order puts that game first. Without a match there, the lowest game_id that has an icon wins.
    q.Bind(r.Number("t", -1)).Bind(s.game);
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    return Success(r, Base64(q.Text(0)));
}

std::string Service::AwardTrophies(const Request& r, const Session& s) {
    Store::Lock lock(m_store, true);
    std::stringstream list(r.Get("t"));
    std::string item;
    int awarded = 0;
    while (std::getline(list, item, ',')) {
        // A trophy counts only if it is defined for the session's game, so ids of other games are
        // passed over without failing the rest of the list.
        Store::Query known(m_store, "SELECT 1 FROM trophies WHERE game_id = ? AND id = ?");
        known.Bind(s.game).Bind(std::atoll(item.c_str()));
        // atoll turns an empty item into 0, which could match a trophy with id 0, so an empty item
        // is skipped explicitly.
        if (item.empty() || !known.Step()) continue;
        Store::Query(m_store,
                     "INSERT OR IGNORE INTO user_trophies(user_id, game_id, trophy_id, awarded) VALUES(?, ?, ?, ?)")
            .Bind(s.user)
            .Bind(s.game)
            .Bind(std::atoll(item.c_str()))
            .Bind(Now())
            .Run();
        // Counts known trophies, not new rows: one the user already holds is counted even when OR
        // IGNORE adds nothing. Sending the same list again thus succeeds, and only a list with no
        // known trophy fails.
        ++awarded;
    }
    if (!awarded) return Failure(r, CODE_BAD_FIELD);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::TrophyList(const Request& r, const Session& s, bool own) {
    Store::Lock lock(m_store);
    const long long game = r.Number("p", s.game);
    // With own set, the list holds what the subject has earned, which may be another user named by
    // "n". Otherwise it holds every trophy of the game and who stays 0, which satisfies ?2 = 0 in
    // that query and lets both share the same two binds.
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
    // A game without an icon and an unknown game both yield no row and so get the same reply. The
    // picture is sent as Base64 because the reply is text with '|' between its parts.
    Store::Query q(m_store, "SELECT icon FROM games WHERE id = ? AND icon IS NOT NULL");
    q.Bind(game);
    if (!q.Step()) return Failure(r, CODE_NOT_FOUND);
    return Success(r, "d|" + Base64(q.Text(0)) + "|y|png|n|" + std::to_string(game) + "|");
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
    // Only the owner can delete a picture. The test owner != 0 keeps the shared ones in place even
    // if the session's user were 0.
    Store::Query(m_store, "DELETE FROM avatars WHERE id = ? AND owner = ? AND owner != 0")
        .Bind(r.Get("d"))
        .Bind(s.user)
        .Run();
    if (m_store.Changes() == 0) return Failure(r, CODE_NOT_FOUND);
    // Clears the picture for every user who had chosen it, not just the caller, within the same
    // transaction, so none is left pointing at the deleted row. The id and its time are emptied
    // together, as ChooseAvatar sets them together.
    Store::Query(m_store, "UPDATE users SET avatar_id = '', avatar_time = '' WHERE avatar_id = ?")
        .Bind(r.Get("d"))
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::AvatarList(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    // Lists the pictures that ChooseAvatar would accept, the caller's own and those of owner 0.
    // There is no paging: entries beyond the first 100 by id are left out.
    Store::Query q(m_store, "SELECT id, update_time, state FROM avatars WHERE owner IN (0, ?) ORDER BY id LIMIT 100");
    q.Bind(s.user);
    std::vector<std::string> entries;
    while (q.Step()) entries.push_back(q.Text(0) + "^" + q.Text(1) + "^" + std::to_string(q.Int(2)));
    return Success(r, Join(entries, '|'));
}

}  // namespace kvservice
