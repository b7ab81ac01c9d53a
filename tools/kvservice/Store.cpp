/*
 * Wraps one SQLite connection for the rest of the service. Open creates or opens the file, sets
 * the connection up and runs the schema; after that a caller takes a Lock, builds Query objects
 * with bound arguments, steps through their rows and, for a write, calls Commit before the Lock
 * ends. The Lock's mutex is what keeps callers on different threads apart, and it also keeps
 * LastInsertId and Changes meaningful, since both report on the whole connection. Failures come
 * back as false rather than as exceptions, with the reason in LastError.
 */
#include "Store.h"
#include <cstdio>

namespace kvservice {

namespace {

// Runs on every start, so each statement carries IF NOT EXISTS. A table that is already there
// keeps its old columns: adding a column here does not change an existing database. User names are
// unique without regard to ASCII case, so "Ann" and "ann" cannot both exist. The ON DELETE CASCADE
// clauses work only because Open turns foreign_keys on, a setting SQLite keeps per connection.
const char* const kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  email TEXT NOT NULL DEFAULT '',
  email_flag INTEGER NOT NULL DEFAULT 0,
  country TEXT NOT NULL DEFAULT 'US',
  language TEXT NOT NULL DEFAULT 'EN',
  first_name TEXT NOT NULL DEFAULT '',
  last_name TEXT NOT NULL DEFAULT '',
  sex INTEGER NOT NULL DEFAULT 0,
  birthday TEXT NOT NULL DEFAULT '',
  avatar_id TEXT NOT NULL DEFAULT '',
  avatar_time TEXT NOT NULL DEFAULT '',
  online_seconds INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_hash BLOB PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  game_id INTEGER NOT NULL,
  stamp INTEGER NOT NULL,
  started INTEGER NOT NULL,
  expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id, expires);
CREATE TABLE IF NOT EXISTS friends(
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  friend_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  since INTEGER NOT NULL,
  PRIMARY KEY(user_id, friend_id));
CREATE TABLE IF NOT EXISTS friend_requests(
  from_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  to_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  message TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL,
  PRIMARY KEY(from_id, to_id));
CREATE TABLE IF NOT EXISTS messages(
  id INTEGER PRIMARY KEY,
  sender INTEGER NOT NULL,
  recipient INTEGER NOT NULL,
  type INTEGER NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  created INTEGER NOT NULL,
  read INTEGER NOT NULL DEFAULT 0,
  deleted_by_sender INTEGER NOT NULL DEFAULT 0,
  deleted_by_recipient INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS messages_by_recipient ON messages(recipient, deleted_by_recipient);
CREATE INDEX IF NOT EXISTS messages_by_sender ON messages(sender, deleted_by_sender);
CREATE TABLE IF NOT EXISTS reputation(
  voter INTEGER NOT NULL, target INTEGER NOT NULL, value INTEGER NOT NULL,
  PRIMARY KEY(voter, target));
CREATE TABLE IF NOT EXISTS games(id INTEGER PRIMARY KEY, name TEXT NOT NULL, icon BLOB);
CREATE TABLE IF NOT EXISTS user_games(user_id INTEGER NOT NULL, game_id INTEGER NOT NULL, PRIMARY KEY(user_id, game_id));
CREATE TABLE IF NOT EXISTS trophies(
  game_id INTEGER NOT NULL, id INTEGER NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '',
  value INTEGER NOT NULL DEFAULT 0, extra TEXT NOT NULL DEFAULT '', icon BLOB,
  PRIMARY KEY(game_id, id));
CREATE TABLE IF NOT EXISTS user_trophies(
  user_id INTEGER NOT NULL, game_id INTEGER NOT NULL, trophy_id INTEGER NOT NULL, awarded INTEGER NOT NULL,
  PRIMARY KEY(user_id, game_id, trophy_id));
CREATE TABLE IF NOT EXISTS avatars(
  id TEXT PRIMARY KEY, update_time TEXT NOT NULL DEFAULT '', state INTEGER NOT NULL DEFAULT 0,
  owner INTEGER NOT NULL DEFAULT 0, data BLOB);
CREATE TABLE IF NOT EXISTS downloads(game_id INTEGER NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL, PRIMARY KEY(game_id, name));
CREATE TABLE IF NOT EXISTS databases(
  version INTEGER PRIMARY KEY, new_teams INTEGER NOT NULL, data BLOB NOT NULL, added INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS download_tokens(token_hash BLOB PRIMARY KEY, game_id INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rankings(
  game_id INTEGER NOT NULL, user_id INTEGER NOT NULL, period TEXT NOT NULL, score INTEGER NOT NULL, updated INTEGER NOT NULL,
  PRIMARY KEY(game_id, user_id, period));
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS profiles(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  rating INTEGER NOT NULL DEFAULT 0, signature TEXT NOT NULL DEFAULT '', state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS match_reports(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, opponent_id INTEGER NOT NULL, goals_for INTEGER NOT NULL,
  goals_against INTEGER NOT NULL, created INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS match_reports_open ON match_reports(user_id, opponent_id, status);
CREATE TABLE IF NOT EXISTS match_results(
  user_id INTEGER NOT NULL, opponent_id INTEGER NOT NULL, goals_for INTEGER NOT NULL, goals_against INTEGER NOT NULL,
  rating_change INTEGER NOT NULL, ended INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS match_results_by_user ON match_results(user_id, ended);
CREATE TABLE IF NOT EXISTS match_events(user_id INTEGER NOT NULL, kind INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS league_scores(
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE, score INTEGER NOT NULL,
  team_id INTEGER NOT NULL, team_name TEXT NOT NULL, updated INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS replays(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, title TEXT NOT NULL,
  description TEXT NOT NULL, data BLOB, created INTEGER NOT NULL);
)SQL";

}  // namespace

// Queries must be gone by now, because sqlite3_close refuses to close a connection that still has
// unfinalized statements.
Store::~Store() {
    if (m_db) sqlite3_close(m_db);
}

// Takes several statements separated by semicolons and stops at the first that fails; rows they
// return are dropped.
bool Store::Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Store::Open(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite normally hands out a connection even when opening fails, so LastError can still
        // read the reason from it and the destructor closes it.
        error = "cannot open " + path + ": " + LastError();
        return false;
    }
    // Another process may hold the file, such as an administration command run beside the server.
    // Waits up to 5 seconds for its lock instead of failing at once, and is set first so that the
    // setup below benefits too.
    sqlite3_busy_timeout(m_db, 5000);
    // WAL with NORMAL sync keeps every committed transaction through a kill of the process.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec("PRAGMA foreign_keys=ON;") ||
        !Exec(kSchema)) {
        error = "cannot set up " + path + ": " + LastError();
        return false;
    }
    return true;
}

Store::Query::Query(Store& store, const char* sql) {
    // Only the first statement in the text is compiled. On failure the statement stays null, which
    // turns the binds into no-ops and makes Step and Run return false.
    if (sqlite3_prepare_v2(store.m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kvservice: bad statement (%s): %s\n", store.LastError().c_str(), sql);
        m_stmt = nullptr;
    }
}

Store::Query::~Query() {
    if (m_stmt) sqlite3_finalize(m_stmt);
}

Store::Query& Store::Query::Bind(int64_t v) {
    if (m_stmt) sqlite3_bind_int64(m_stmt, m_next, v);
    // Advances even without a statement. Parameters count from 1, while result columns count from
    // 0.
    ++m_next;
    return *this;
}

Store::Query& Store::Query::Bind(const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be passed. An empty
    // string is bound as empty text, not NULL, which the NOT NULL columns accept.
    if (m_stmt) sqlite3_bind_text(m_stmt, m_next, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    ++m_next;
    return *this;
}

Store::Query& Store::Query::BindBlob(const std::string& v) {
    // SQLite never treats a blob as equal to text, so a key stored as a blob, such as a token
    // hash, must also be looked up with BindBlob.
    if (m_stmt) sqlite3_bind_blob(m_stmt, m_next, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    ++m_next;
    return *this;
}

// False means either that the rows have ended or that the step failed.
bool Store::Query::Step() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }

bool Store::Query::Run() {
    if (!m_stmt) return false;
    int rc = sqlite3_step(m_stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

int64_t Store::Query::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

std::string Store::Query::Text(int column) const {
    // The pointer is fetched before the length because the first call may convert the value, for
    // example an integer to its digits. NULL and empty values both give an empty string.
    const void* p = sqlite3_column_blob(m_stmt, column);
    int n = sqlite3_column_bytes(m_stmt, column);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

std::string Store::Query::Row() const {
    std::string out;
    // A row of 7, Ann and NULL becomes "7", tab, "Ann", tab.
    for (int c = 0; c < sqlite3_column_count(m_stmt); ++c) out += (c ? "\t" : "") + Text(c);
    return out;
}

// The mutex is not recursive: a thread that holds a Lock must not create a second one on the same
// store.
Store::Lock::Lock(Store& s, bool write) : m_store(s), m_guard(s.m_mutex), m_write(write) {
    // IMMEDIATE claims the file's write lock at the start, so a transaction that reads first
    // cannot be refused when it comes to write.
    if (m_write) m_store.Exec("BEGIN IMMEDIATE;");
}

Store::Lock::~Lock() {
    // Runs before m_guard is destroyed, so the rollback finishes before another thread gets the
    // connection.
    if (m_write && !m_done) m_store.Exec("ROLLBACK;");
}

bool Store::Lock::Commit() {
    if (!m_write || m_done) return true;
    // Set before COMMIT so that the destructor does not roll back a second time, whichever way the
    // commit goes.
    m_done = true;
    if (m_store.Exec("COMMIT;")) return true;
    // A failed COMMIT can leave the transaction open, and the next BEGIN on this connection would
    // then fail.
    m_store.Exec("ROLLBACK;");
    return false;
}

}  // namespace kvservice
