// The database versions the service offers to the game's database update: the version text (one digit
// of new teams, three digits of the pack's size in thousands of bytes, the version) and the pack.
// The protocol carries no checksum: the game checks the pack's length and records itself.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include "Service.h"

namespace kvservice {

namespace {

uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// A pack's head as the game reads it: a record count, a storage method 0 to 2, and the index within the
// file. A file of another kind offered by mistake is refused here; the records are the game's to check.
bool LooksLikePack(const std::string& data) {
    if (data.size() < 16) return false;
    const int32_t count = static_cast<int32_t>(U32(data, 0)), method = static_cast<int32_t>(U32(data, 4));
    return count >= 0 && method >= 0 && method <= 2 && 8 + 8 * (static_cast<uint64_t>(count) + 1) <= data.size();
}

}  // namespace

bool Service::AddDataBase(const std::string& pack, long long version, long long newTeams, std::string& error) {
    if (version <= 0 || version > INT32_MAX || newTeams < 0 || newTeams > 9) {
        error = "a database version is 1 to 2147483647, its new teams 0 to 9";
        return false;
    }
    if (pack.empty() || pack.size() > static_cast<size_t>(kMaxDataBaseBytes)) {
        error = "a database pack is 1 to " + std::to_string(kMaxDataBaseBytes) + " bytes";
        return false;
    }
    if (!LooksLikePack(pack)) {
        error = "the file is no resource pack (kvpak create)";
        return false;
    }
    Store::Lock lock(m_store, true);
    Store::Query q(m_store,
                   "INSERT INTO databases(version, new_teams, data, added) VALUES(?1, ?2, ?3, ?4) "
                   "ON CONFLICT(version) DO UPDATE SET new_teams = ?2, data = ?3, added = ?4");
    q.Bind(version).Bind(newTeams).BindBlob(pack).Bind(static_cast<long long>(std::time(nullptr)));
    if (!q.Run() || !lock.Commit()) {
        error = m_store.LastError();
        return false;
    }
    return true;
}

// Called with the store held.
bool Service::DataBaseItem(const std::string& name, std::string& reply) {
    const bool version = name == "db_ver";
    if (!version && name != "res_db") return false;
    Store::Query q(m_store, "SELECT version, new_teams, data FROM databases ORDER BY version DESC LIMIT 1");
    if (!q.Step()) {
        // A pack offered as a plain file still answers "res_db".
        if (!version) return false;
        reply = "e|" + std::to_string(CODE_NOT_FOUND) + "|";
        return true;
    }
    const std::string data = q.Text(2);
    if (!version) {
        reply = "s|" + data;
        return true;
    }
    char text[32];
    std::snprintf(text, sizeof text, "s|%d%03d%lld", static_cast<int>(q.Int(1)),
                  static_cast<int>((data.size() + 999) / 1000), static_cast<long long>(q.Int(0)));
    reply = text;
    return true;
}

}  // namespace kvservice
