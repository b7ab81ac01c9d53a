// The account services of online play. Ratings are the service's: a match result counts once both
// players have reported the same score, and the change is computed here from the stored ratings.
#include <zlib.h>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>
#include "Online/RatingOffset.h"
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "Service.h"
#include "ServiceHelpers.h"

namespace kvservice {

namespace {

// Both limits go to IsValidText: the first for the profile signature in SetSignature, the second
// for the club name in LeagueScore.
const int kSignatureChars = 33, kTeamNameChars = 32;
// Inclusive upper bounds: goals run from 0 to 99 a side, one league report from 0 to 1000000 and
// team numbers from 0 to 248.
const int kMaxGoals = 99, kMaxLeagueScore = 1000000, kLastTeam = 248;
const int kRankingRows = 10;
const long long kReportSeconds = 3600;  // how long a report waits for the opponent's
// These values are stored in match_events.kind, so renumbering them would change the meaning of
// rows already written.
const int kEventStart = 0, kEventAbandoned = 1;
const size_t kReplayTextChars = 127;
const int kMaxReplayBytes = 100000, kReplayImageBytes = 236520;   // compressed at most; one replay image
// Four symbols carry three bytes, rounded up, with four to spare: 100000 bytes give 400002 / 3 + 4
// = 133338 symbols. ReplayData refuses longer text before it decodes anything.
const size_t kMaxReplayBlob = (kMaxReplayBytes * 4 + 2) / 3 + 4;  // its blob symbols

// The ranking periods by name, and how far back each reaches (0: all time). Profiles send their
// counter groups in the reverse order, total first.
const struct {
    const char* name;
    long long seconds;
} kPeriods[] = {{"day", 86400}, {"week", 7 * 86400}, {"month", 30 * 86400}, {"year", 365 * 86400}, {"total", 0}};
// Taken from the table, so the loops follow when a period is added; ProfileEntry then sends one
// more group, which changes the reply's layout.
const int kPeriodCount = static_cast<int>(std::size(kPeriods));
// Where each counter of a group (games, wins, draws, losses, goals for, goals against, abandoned)
// stands in the group's seven reply fields; the game reads them back by the same order.
const int kGroupOrder[7] = {5, 6, 0, 2, 1, 3, 4};

// The earliest time that still belongs to the period. Periods slide with the clock: "day" is the
// last 86400 seconds, not the calendar day. "total" gives 0, which every stored time passes. The
// index is not checked here, so a -1 from PeriodIndex must be refused first.
long long Since(int period) { return kPeriods[period].seconds ? Now() - kPeriods[period].seconds : 0; }

int PeriodIndex(const std::string& name) {
    for (int i = 0; i < kPeriodCount; ++i)
        if (name == kPeriods[i].name) return i;
    return -1;
}

}  // namespace

// Function numbers are looked up by request kind, the game's list for 'g' and the service list
// otherwise. A number added here also needs a case in Accounts, or it falls to one of the defaults
// there.
bool Service::IsAccountFunction(const Request& r) {
    static const int kGame[] = {58, 59, 60, 61, 62, 63, 101, 112};
    static const int kService[] = {97, 104, 105, 106, 107, 108};
    if (r.kind == 'g') return std::find(std::begin(kGame), std::end(kGame), r.function) != std::end(kGame);
    return std::find(std::begin(kService), std::end(kService), r.function) != std::end(kService);
}

// Checks the session once for all the account functions, then hands the request and the session to
// the function's method.
std::string Service::Accounts(const Request& r) {
    Session s;
    {
        // The session check has a lock and a commit of its own, and the block ends before the
        // dispatch because the methods below take the store's lock themselves. What FindSession
        // changes is thus kept even when the method then refuses the request.
        Store::Lock lock(m_store, true);
        if (!FindSession(r, s)) return Failure(r, CODE_NO_SESSION);
        lock.Commit();
    }
    if (r.kind == 'f') {
        switch (r.function) {
            case 97: return UserState(r, s);
            case 104: return ReplayCount(r, s);
            case 105: return ReplayInfo(r, s);
            case 106: return ReplayData(r, s);
            // Takes 107 and 108, which LobbyAddress tells apart by the function number.
            default: return LobbyAddress(r);
        }
    }
    switch (r.function) {
        case 58: return Profile(r, s);
        case 59: return SetSignature(r, s);
        case 60: return RankingProfiles(r, s);
        case 61: return MatchResult(r, s);
        case 62: return MatchEvent(r, s, kEventStart);
        case 63: return MatchEvent(r, s, kEventAbandoned);
        case 101: return LeagueScore(r, s);
        // Of the game's list only 112 is left for this line.
        default: return LeagueRanking(r, s);
    }
}

// The stored rating, or 0 for a user without a profile row. It takes no lock, so the caller must
// hold one, as MatchResult does.
long long Service::Rating(long long user) {
    Store::Query q(m_store, "SELECT rating FROM profiles WHERE user_id = ?");
    q.Bind(user);
    return q.Step() ? q.Int(0) : 0;
}

// number^name^second text^country^picture^signature^rating^rank^ then five groups of seven counters,
// the total first.
std::string Service::ProfileEntry(long long user, int rank) {
    // The outer join keeps users who have no profile row yet; they appear with an empty signature
    // and rating 0. An unknown id gives an empty string.
    Store::Query u(m_store,
                   "SELECT u.id, u.name, u.country, u.avatar_id, COALESCE(p.signature, ''), COALESCE(p.rating, 0) "
                   "FROM users u LEFT JOIN profiles p ON p.user_id = u.id WHERE u.id = ?");
    u.Bind(user);
    if (!u.Step()) return std::string();
    const long long rating = u.Int(5);
    // A rank of 0 asks for the place among all profiles: one more than the number with a strictly
    // higher rating, so equals share a place. Ratings 1200, 1100, 1100 and 900 rank 1, 2, 2 and 4.
    // RankingProfiles passes its own place instead.
    if (rank <= 0) {
        Store::Query above(m_store, "SELECT COUNT(*) FROM profiles WHERE rating > ?");
        above.Bind(rating);
        rank = above.Step() ? static_cast<int>(above.Int(0)) + 1 : 1;
    }
    std::string avatar = u.Text(3);
    if (avatar.size() > 15) avatar.clear();  // the game keeps picture names of 15 characters
    // The two carets after the name leave the second text empty. No caret ends this part, since
    // each counter below brings its own in front.
    std::string out = std::to_string(u.Int(0)) + "^" + u.Text(1) + "^^" + u.Text(2) + "^" + avatar + "^" + u.Text(4) +
                      "^" + std::to_string(rating) + "^" + std::to_string(rank);
    // Counts down so that the total comes first and the day last; the reply therefore depends on
    // the order of kPeriods.
    for (int period = kPeriodCount - 1; period >= 0; --period) {
        // A comparison is 1 or 0 in SQL, so its sum counts the matching rows. SUM over no rows is
        // NULL, hence the COALESCE. An aggregate without GROUP BY gives one row even for a user
        // without matches.
        Store::Query m(m_store,
                       "SELECT COUNT(*), COALESCE(SUM(goals_for > goals_against), 0), "
                       "COALESCE(SUM(goals_for = goals_against), 0), COALESCE(SUM(goals_for < goals_against), 0), "
                       "COALESCE(SUM(goals_for), 0), COALESCE(SUM(goals_against), 0) "
                       "FROM match_results WHERE user_id = ? AND ended >= ?");
        m.Bind(user).Bind(Since(period));
        m.Step();
        // Abandoned matches come from the events a player reports through function 63, so they are
        // counted apart from the agreed results.
        Store::Query a(m_store, "SELECT COUNT(*) FROM match_events WHERE user_id = ? AND kind = ? AND created >= ?");
        a.Bind(user).Bind(kEventAbandoned).Bind(Since(period));
        a.Step();
        // Collected in query order, then moved to the reply's order. Ten games with 5 wins, 2
        // draws, 3 losses, goals 14 to 9 and 1 abandoned are sent as ^2^14^3^9^1^10^5.
        long long counters[7];
        for (int c = 0; c < 6; ++c) counters[c] = m.Int(c);
        counters[6] = a.Int(0);
        long long fields[7];
        for (int c = 0; c < 7; ++c) fields[kGroupOrder[c]] = counters[c];
        for (long long v : fields) out += "^" + std::to_string(v);
    }
    return out;
}

std::string Service::Profile(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    const long long who = Subject(r, s);
    if (!who) return Failure(r, CODE_NO_SUCH_NAME);
    // Rank 0 lets ProfileEntry work out the place. The bar closes the entry, as it does for each
    // row of RankingProfiles.
    return Success(r, ProfileEntry(who, 0) + "|");
}

std::string Service::SetSignature(const Request& r, const Session& s) {
    const std::string& text = r.Get("s");
    if (!IsValidText(text, kSignatureChars)) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    // Creates the profile row if the user has none; otherwise only the signature changes and the
    // rating stays.
    Store::Query(m_store,
                 "INSERT INTO profiles(user_id, signature) VALUES(?1, ?2) "
                 "ON CONFLICT(user_id) DO UPDATE SET signature = ?2")
        .Bind(s.user)
        .Bind(text)
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// The players who played in the period, by rating; each row's rank is its place in that list.
std::string Service::RankingProfiles(const Request& r, const Session&) {
    // "y" names the period, "s" is the number of rows to skip and "c" the number wanted. An
    // unknown period gives -1 and is refused here, before Since uses it as an index.
    const int period = PeriodIndex(r.Get("y"));
    const long long start = r.Number("s", -1), count = r.Number("c", -1);
    if (period < 0 || start < 0 || count < 1) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store);
    // The period only decides who is listed; the order is by the current rating. Names break ties,
    // so equal ratings keep their order from page to page.
    Store::Query q(m_store,
                   "SELECT u.id FROM users u LEFT JOIN profiles p ON p.user_id = u.id WHERE EXISTS "
                   "(SELECT 1 FROM match_results m WHERE m.user_id = u.id AND m.ended >= ?1) "
                   "ORDER BY COALESCE(p.rating, 0) DESC, u.name LIMIT ?2 OFFSET ?3");
    q.Bind(Since(period)).Bind(std::min<long long>(count, kRankingRows)).Bind(start);
    // The ids are read to the end first, because ProfileEntry runs several queries of its own for
    // each user.
    std::vector<long long> users;
    while (q.Step()) users.push_back(q.Int(0));
    std::string out;
    // The place counts from the start of the whole list: with start 10, the third row (i = 2) has
    // rank 13.
    for (size_t i = 0; i < users.size(); ++i) out += ProfileEntry(users[i], static_cast<int>(start + i + 1)) + "|";
    return Success(r, out);
}

// Settles a match in two steps. The first player's report is stored and answered "p|"; the second
// player's is compared with it and, if they agree, changes both ratings in one transaction. In
// match_reports, status 0 is waiting, 1 agreed, and 2 replaced or contradicted.
std::string Service::MatchResult(const Request& r, const Session& s) {
    const long long goalsFor = r.Number("o", -1), goalsAgainst = r.Number("oc", -1);
    if (goalsFor < 0 || goalsFor > kMaxGoals || goalsAgainst < 0 || goalsAgainst > kMaxGoals)
        return Failure(r, CODE_BAD_FIELD);
    // Held from the search for the opponent's report to the commit. Otherwise two reports arriving
    // together could each miss the other, and both would wait.
    Store::Lock lock(m_store, true);
    const long long opponent = UserId(r.Get("n"));
    // A player can't be their own opponent; their own waiting report would otherwise be found as
    // the other side's.
    if (!opponent || opponent == s.user) return Failure(r, CODE_NO_SUCH_NAME);
    const long long now = Now();
    // Only the newest waiting report of this pair counts, and only within the hour; an older one
    // is passed over and this report waits instead.
    Store::Query theirs(m_store,
                        "SELECT id, goals_for, goals_against FROM match_reports WHERE user_id = ? AND opponent_id = ? "
                        "AND status = 0 AND created >= ? ORDER BY id DESC LIMIT 1");
    theirs.Bind(opponent).Bind(s.user).Bind(now - kReportSeconds);
    if (!theirs.Step()) {
        // The first report waits for the opponent's; an older one of ours against them is replaced.
        Store::Query(m_store,
                     "UPDATE match_reports SET status = 2 WHERE user_id = ? AND opponent_id = ? AND status = 0")
            .Bind(s.user)
            .Bind(opponent)
            .Run();
        Store::Query(m_store,
                     "INSERT INTO match_reports(user_id, opponent_id, goals_for, goals_against, created) "
                     "VALUES(?, ?, ?, ?, ?)")
            .Bind(s.user)
            .Bind(opponent)
            .Bind(goalsFor)
            .Bind(goalsAgainst)
            .Bind(now)
            .Run();
        if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
        return Success(r, "p|");
    }
    const long long report = theirs.Int(0);
    // Each side reports from its own view, so the scores must mirror each other: 3 for and 1
    // against here needs a stored 1 for and 3 against.
    const bool agree = theirs.Int(1) == goalsAgainst && theirs.Int(2) == goalsFor;
    // The waiting report is closed whether or not it agrees, so it can't be matched a second time.
    Store::Query(m_store, "UPDATE match_reports SET status = ? WHERE id = ?").Bind(agree ? 1 : 2).Bind(report).Run();
    if (!agree) {
        // Committed although the request fails, so that the report stays closed. This player's
        // report isn't stored, so after a disagreement both have to report again.
        lock.Commit();
        return Failure(r, CODE_RESULT_DISAGREES);
    }
    // Both ratings are read before either is changed, so the two offsets start from the same
    // values.
    const int own = static_cast<int>(Rating(s.user)), other = static_cast<int>(Rating(opponent));
    const int ownOffset = CalcRatingOffset(own, other, static_cast<int>(goalsFor), static_cast<int>(goalsAgainst));
    const int otherOffset = CalcRatingOffset(other, own, static_cast<int>(goalsAgainst), static_cast<int>(goalsFor));
    const struct {
        long long user, opponent, scored, conceded;
        int offset;
    } sides[] = {{s.user, opponent, goalsFor, goalsAgainst, ownOffset},
                 {opponent, s.user, goalsAgainst, goalsFor, otherOffset}};
    // Each side gets its rating change and its own result row. For a new profile the offset itself
    // becomes the rating, which fits Rating giving 0 without a row.
    for (const auto& side : sides) {
        Store::Query(m_store,
                     "INSERT INTO profiles(user_id, rating) VALUES(?1, ?2) "
                     "ON CONFLICT(user_id) DO UPDATE SET rating = rating + ?2")
            .Bind(side.user)
            .Bind(side.offset)
            .Run();
        Store::Query(m_store,
                     "INSERT INTO match_results(user_id, opponent_id, goals_for, goals_against, rating_change, ended) "
                     "VALUES(?, ?, ?, ?, ?, ?)")
            .Bind(side.user)
            .Bind(side.opponent)
            .Bind(side.scored)
            .Bind(side.conceded)
            .Bind(side.offset)
            .Bind(now)
            .Run();
    }
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    // The change goes only to the player whose report settled the match; the first one was
    // answered before it was known.
    return Success(r, "r|" + std::to_string(ownOffset) + "|");
}

std::string Service::MatchEvent(const Request& r, const Session& s, int kind) {
    // Each accepted request adds a row, so a repeated one counts again.
    if (r.Number("c", 0) != 1) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    Store::Query(m_store, "INSERT INTO match_events(user_id, kind, created) VALUES(?, ?, ?)")
        .Bind(s.user)
        .Bind(kind)
        .Bind(Now())
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::UserState(const Request& r, const Session& s) {
    const long long state = r.Number("a", -1);
    if (state != 2 && state != 3) return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    // Touches only the state column of an existing profile, so signature and rating stay.
    Store::Query(m_store,
                 "INSERT INTO profiles(user_id, state) VALUES(?1, ?2) ON CONFLICT(user_id) DO UPDATE SET state = ?2")
        .Bind(s.user)
        .Bind(state)
        .Run();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

// "HOST:PORT" of the lobby, as the operator set it; the same lobby for an invitation to a partner.
std::string Service::LobbyAddress(const Request& r) {
    Store::Lock lock(m_store);
    // Only 108 names a partner, in "cn". The partner must exist but doesn't affect the address
    // sent.
    if (r.function == 108 && (!IsValidName(r.Get("cn")) || !UserId(r.Get("cn")))) return Failure(r, CODE_NO_SUCH_NAME);
    const std::string address = Setting("lobby_address", "");
    if (address.empty()) return Failure(r, CODE_NOT_FOUND);
    return Success(r, address);
}

bool Service::SetLobbyAddress(const std::string& address, std::string& error) {
    const size_t colon = address.rfind(':');
    const long port = colon == std::string::npos ? 0 : std::strtol(address.c_str() + colon + 1, nullptr, 10);
    // The game keeps "socket://" and the address in 64 characters.
    if (colon == 0 || colon == std::string::npos || address.size() > 54 || port < 1 || port > 65535 ||
        !IsValidText(address, 54) || address.find(' ') != std::string::npos) {
        error = "the lobby address is HOST:PORT, at most 54 characters";
        return false;
    }
    Store::Lock lock(m_store, true);
    Store::Query q(m_store, "INSERT OR REPLACE INTO settings(key, value) VALUES('lobby_address', ?)");
    q.Bind(address);
    if (!q.Run() || !lock.Commit()) {
        error = m_store.LastError();
        return false;
    }
    return true;
}

std::string Service::LeagueScore(const Request& r, const Session& s) {
    // "s" is what to add, not the new total: a stored 120 and a sent 30 make 150. Team and team
    // name are replaced by the latest ones.
    const long long score = r.Number("s", -1), team = r.Number("tid", -1);
    const std::string& name = r.Get("tname");
    if (r.Get("l") != "-5" || score < 0 || score > kMaxLeagueScore || team < 0 || team > kLastTeam ||
        !IsValidText(name, kTeamNameChars))
        return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    Store::Query(m_store,
                 "INSERT INTO league_scores(user_id, score, team_id, team_name, updated) VALUES(?1, ?2, ?3, ?4, ?5) "
                 "ON CONFLICT(user_id) DO UPDATE SET score = score + ?2, team_id = ?3, team_name = ?4, updated = ?5")
        .Bind(s.user)
        .Bind(score)
        .Bind(team)
        .Bind(name)
        .Bind(Now())
        .Run();
    // Runs inside the transaction, so it already sees the added score. Equal scores share a place.
    Store::Query rank(m_store,
                      "SELECT COUNT(*) + 1 FROM league_scores WHERE score > (SELECT score FROM league_scores WHERE "
                      "user_id = ?)");
    rank.Bind(s.user);
    const long long place = rank.Step() ? rank.Int(0) : 0;
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r, "r|" + std::to_string(place) + "|");
}

// "y", the user's own row, then up to ten rows from place x + 1; a row is rank|name|club|score|time|country.
std::string Service::LeagueRanking(const Request& r, const Session& s) {
    const long long start = r.Number("x", -1), team = r.Number("tid", -1);
    long long count = r.Number("p", kRankingRows);
    const std::string& country = r.Get("country");
    if (start < 0 || (r.Has("tid") && (team < 0 || team > kLastTeam)) || (r.Has("country") && !IsValidCountry(country)))
        return Failure(r, CODE_BAD_FIELD);
    count = std::max<long long>(1, std::min<long long>(count, kRankingRows));
    Store::Lock lock(m_store);
    auto row = [](long long rank, const std::string& name, long long club, long long score, long long time,
                  const std::string& code) {
        return std::to_string(rank) + "|" + name + "|" + std::to_string(club) + "|" + std::to_string(score) + "|" +
               std::to_string(time) + "|" + code + "|";
    };
    Store::Query own(m_store,
                     "SELECT u.name, u.country, COALESCE(l.team_id, 0), COALESCE(l.score, 0), COALESCE(l.updated, 0), "
                     "l.user_id IS NOT NULL FROM users u LEFT JOIN league_scores l ON l.user_id = u.id WHERE u.id = ?");
    own.Bind(s.user);
    if (!own.Step()) return Failure(r, CODE_NO_SUCH_NAME);
    long long ownRank = 0;
    if (own.Int(5)) {
        Store::Query above(m_store, "SELECT COUNT(*) + 1 FROM league_scores WHERE score > ?");
        above.Bind(own.Int(3));
        ownRank = above.Step() ? above.Int(0) : 0;
    }
    std::string out = "y|" + row(ownRank, own.Text(0), own.Int(2), own.Int(3), own.Int(4), own.Text(1));
    Store::Query q(m_store,
                   "SELECT u.name, l.team_id, l.score, l.updated, u.country FROM league_scores l JOIN users u ON "
                   "u.id = l.user_id WHERE (?1 < 0 OR l.team_id = ?1) AND (?2 = '' OR u.country = ?2) "
                   "ORDER BY l.score DESC, u.name LIMIT ?3 OFFSET ?4");
    q.Bind(r.Has("tid") ? team : -1).Bind(country).Bind(count).Bind(start);
    for (long long place = start + 1; q.Step(); ++place)
        out += row(place, q.Text(0), q.Int(1), q.Int(2), q.Int(3), q.Text(4));
    return Success(r, out);
}

// The replay uploads: 105 opens one with its title and description and gives its id, 106 brings
// the compressed replay, which must unpack to exactly one replay image; 104 counts the user's.
std::string Service::ReplayInfo(const Request& r, const Session& s) {
    const std::string &title = r.Get("l"), &description = r.Get("vc");
    if (!IsValidText(title, kReplayTextChars) || !IsValidText(description, kReplayTextChars))
        return Failure(r, CODE_BAD_FIELD);
    Store::Lock lock(m_store, true);
    // The row starts without data. ReplayCount and ListReplays pass over it until ReplayData fills
    // it in.
    Store::Query(m_store, "INSERT INTO replays(user_id, title, description, created) VALUES(?, ?, ?, ?)")
        .Bind(s.user)
        .Bind(title)
        .Bind(description)
        .Bind(Now())
        .Run();
    // Read under the same lock, before another insert can change it.
    const long long id = m_store.LastInsertId();
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    // Replay 42 is answered as "vid|r42|", and function 106 must send back "r42".
    return Success(r, "vid|r" + std::to_string(id) + "|");
}

std::string Service::ReplayData(const Request& r, const Session& s) {
    const std::string& vid = r.Get("vid");
    char* stop = nullptr;
    // At most 17 digits follow the "r", which always fit a long long.
    const long long id =
        vid.size() > 1 && vid.size() < 19 && vid[0] == 'r' ? std::strtoll(vid.c_str() + 1, &stop, 10) : 0;
    // The order matters: stop is still null when the form was wrong, but id is 0 then and the test
    // ends before reading it.
    if (id <= 0 || *stop) return Failure(r, CODE_NOT_FOUND);
    if (r.data.size() > kMaxReplayBlob) return Failure(r, CODE_TOO_LARGE);
    // Decoding turns four symbols into three bytes, so a buffer as long as the text is enough.
    std::vector<unsigned char> packed(r.data.size());
    const int n = SSEncDec_Blob2Bytes(r.data.data(), static_cast<int>(r.data.size()), packed.data(),
                                      static_cast<int>(packed.size()));
    if (n <= 0) return Failure(r, CODE_BAD_FIELD);
    if (n > kMaxReplayBytes) return Failure(r, CODE_TOO_LARGE);
    // The extra byte shows a replay that is one byte too long: it unpacks to 236521 and fails the
    // length test. Anything longer doesn't fit and uncompress reports an error.
    std::vector<unsigned char> image(kReplayImageBytes + 1);
    uLongf length = static_cast<uLongf>(image.size());
    if (uncompress(image.data(), &length, packed.data(), static_cast<uLong>(n)) != Z_OK || length != kReplayImageBytes)
        return Failure(r, CODE_BAD_FIELD);
    // Taken only now, so the store isn't held while the replay is decoded and unpacked.
    Store::Lock lock(m_store, true);
    // Stores the compressed bytes, not the image. A replay is filled once and only by its owner;
    // an unknown id, another user's replay and one already filled all change no row and get the
    // same answer.
    Store::Query q(m_store, "UPDATE replays SET data = ? WHERE id = ? AND user_id = ? AND data IS NULL");
    q.BindBlob(std::string(packed.begin(), packed.begin() + n)).Bind(id).Bind(s.user);
    if (!q.Run() || m_store.Changes() != 1) return Failure(r, CODE_NOT_FOUND);
    if (!lock.Commit()) return Failure(r, CODE_BAD_FIELD);
    return Success(r);
}

std::string Service::ReplayCount(const Request& r, const Session& s) {
    Store::Lock lock(m_store);
    // Uploads that were opened but never filled are not counted.
    Store::Query q(m_store, "SELECT COUNT(*) FROM replays WHERE user_id = ? AND data IS NOT NULL");
    q.Bind(s.user);
    return Success(r, "c|" + std::to_string(q.Step() ? q.Int(0) : 0) + "|");
}

std::string Service::ListReplays() {
    Store::Lock lock(m_store);
    // The id is written with its "r", as the game gets it, and the length is that of the
    // compressed data.
    Store::Query q(m_store,
                   "SELECT 'r' || r.id, u.name, r.title, r.description, LENGTH(r.data), r.created FROM replays r "
                   "JOIN users u ON u.id = r.user_id WHERE r.data IS NOT NULL ORDER BY r.id");
    std::string out;
    while (q.Step()) out += q.Row() + "\n";
    return out;
}

}  // namespace kvservice
