// The service's database: one SQLite file, its schema created on first start. One connection, one
// caller at a time; a change commits before its reply is sent (WAL journal), so a kill never loses a
// committed write.
#pragma once
#include <sqlite3.h>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kvservice {

class Store {
public:
    ~Store();
    bool Open(const std::string& path, std::string& error);

    // A statement with its arguments bound in order; rows are read with Step and the column getters.
    class Query {
    public:
        Query(Store& store, const char* sql);
        ~Query();
        Query& Bind(int64_t v);
        Query& Bind(const std::string& v);
        Query& BindBlob(const std::string& v);
        bool Step();  // true while there is a row
        // Runs a statement that returns no rows; false on failure.
        bool Run();
        int64_t Int(int column) const;
        std::string Text(int column) const;
        // Every column of the row as text, joined by tabs.
        std::string Row() const;
        bool ok() const { return m_stmt != nullptr; }

    private:
        sqlite3_stmt* m_stmt = nullptr;
        int m_next = 1;
    };

    // Holds the connection for one request's work; with a write, its statements form one transaction.
    class Lock {
    public:
        explicit Lock(Store& s, bool write = false);
        ~Lock();
        // Keeps the transaction's changes; without it they are rolled back.
        bool Commit();

    private:
        Store& m_store;
        std::lock_guard<std::mutex> m_guard;
        bool m_write, m_done = false;
    };

    int64_t LastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
    int Changes() const { return sqlite3_changes(m_db); }
    bool Exec(const char* sql);
    std::string LastError() const { return m_db ? sqlite3_errmsg(m_db) : "no database"; }

private:
    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};

}  // namespace kvservice
