#include "Session.h"

#include "ToolPaths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "host/Host.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"
#include "system/MathKV.h"
#include "system/MemoryStream.h"
#include "system/RawFile.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"
#include "system/StringInGame.h"

extern CGame* g_pGameApp;

namespace kvcomp {

namespace {

// "kvbcomp": magic, the competition kind (a type, or 255 for a friendly series), then a friendly
// series' ruler state.
const char* const kCompFile = "kvbcomp";
const uint8_t kCompMagic[4] = {'K', 'V', 'C', '1'};
const int kMaxState = 1 << 16;

// The folder and those above it, as mkdir -p.
bool MakeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        struct stat st;
        if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return !path.empty();
}

}  // namespace

std::string TeamName(uint16_t team) { return CDataBase::GetTeamName(static_cast<uint8_t>(team)); }

std::string PlayerName(uint16_t id) { return CDataBase::GetPlayerName(id); }

Session::Session() {}

Session::~Session() {
    m_pStore.reset();
    StringInGame::Free();
    SetGlobal(nullptr);
    g_pGameApp = nullptr;
}

bool Session::Open(const Options& o, std::string& error) {
    host::ResetConfig();
    host::Config& cfg = host::GetConfig();
    cfg.headless = true;
    // Without --res, the sample content built beside this program; without --home, the game's folder.
    cfg.resDir = o.res.empty() ? kvtools::ExeDir() + "/../res" : o.res;
    if (!o.home.empty()) cfg.homeDir = o.home;
    if (!MakeFolders(cfg.homeDir)) {
        error = "cannot make the user's folder " + cfg.homeDir;
        return false;
    }
    g_pGameApp = &m_Game;
    m_pGlobal.reset(new CGlobal(&m_Game));
    SetGlobal(m_pGlobal.get());
    m_Game.m_pResourceManager = new CResourceManager();
    m_Game.m_pResFile = new CResFile();
    if (!m_Game.m_pResFile->Open("res.pak")) {
        error = "res.pak not found in " + cfg.resDir + "; use --res DIR";
        return false;
    }
    m_Game.m_pResourceManager->AddResFile(m_Game.m_pResFile, 1);
    // The database the game plays with: its updated copy once the game has made one, else the shipped one.
    m_Game.m_pDBResFile = new CResFile();
    if (!m_Game.m_pDBResFile->OpenNewDB("res_new_db.pak") && !m_Game.m_pDBResFile->Open("res_db.pak")) {
        error = "res_db.pak not found in " + cfg.resDir;
        return false;
    }
    m_Game.m_pResourceManager->AddResFile(m_Game.m_pDBResFile, 2);
    StringInGame::Load(0);
    m_pStore.reset(new CTournament());
    if (m_pStore->SaveStartUpCheck() != 0) {
        error = "cannot make the save file in " + cfg.homeDir;
        return false;
    }
    return true;
}

const char* Session::KindName() const {
    if (m_nKind == FRIENDLY) return "friendly series";
    if (m_nKind == CL_KV_LEAGUE) return "the game's own league";
    if (m_nKind >= CL_LEAGUE_ENGLAND && m_nKind <= CL_LEAGUE_MIXED) return "league";
    return "competition";
}

bool Session::Start(int kind, uint16_t team, const std::vector<uint16_t>& teams, std::string& error) {
    CTournament& store = *m_pStore;
    m_nKind = kind;
    m_bFriendly = kind == FRIENDLY;
    if (m_bFriendly) {
        std::vector<uint16_t> opponents = teams;
        if (opponents.empty()) {
            // As the single-player career draws its friendlies: national teams other than my own.
            std::set<uint16_t> pool;
            for (uint16_t t = 0; t < 60; ++t)
                if (t != team) pool.insert(t);
            while (opponents.size() < CFriendlyRuler::ROUNDS) {
                uint16_t t = PickARandomElementOfSet(pool);
                pool.erase(t);
                opponents.push_back(t);
            }
        }
        m_pFriendly.reset(new CFriendlyRuler());
        m_pFriendly->InitTeams(opponents, team, CL_NONE);
        return Save(error);
    }
    // As the menus: the mode menu enters the type, the saved-competition choice starts a new one, the
    // settings menu sets the ruler's options and the team picker starts it.
    store.EnterTournament(static_cast<CL_TYPE>(kind));
    if (!store.NewTournament()) {
        error = "the save file has no database to start from";
        return false;
    }
    IMatchRuler* ruler = CTournament::GetCurTournament();
    if (!ruler) {
        error = "competition type " + std::to_string(kind) + " is not played yet";
        return false;
    }
    if (kind != CL_KV_LEAGUE) {
        ruler->SetTimeType(static_cast<MATCHLENGTH_TYPE>(store.GetTimeType() < 0 ? 0 : store.GetTimeType()));
        ruler->SetDifficult(static_cast<MATCH_DIFFICULTY>(store.GetDifficultType() < 0 ? 0 : store.GetDifficultType()));
        ruler->SetAutoSave(true);
    }
    if (teams.empty()) {
        store.InitTournament(team);
    } else {
        std::vector<uint16_t> draw = teams;
        store.InitTournament(draw, team);
    }
    if (ruler->GetTotalRound() == 0) {
        error = "no fixtures for these teams (a league plays 20 or 12)";
        return false;
    }
    return Save(error);
}

bool Session::Continue(std::string& error) {
    std::vector<uint8_t> state;
    if (!ReadCompFile(state, error)) return false;
    if (m_bFriendly) {
        m_pFriendly.reset(new CFriendlyRuler());
        CMemoryStream m(state.data(), static_cast<int>(state.size()));
        if (!m_pFriendly->Load(m)) {
            error = "the friendly series in kvbcomp is damaged";
            return false;
        }
        return true;
    }
    m_pStore->EnterTournament(static_cast<CL_TYPE>(m_nKind));
    if (!m_pStore->HasSaved() || !m_pStore->LoadTournament()) {
        error = "the save file holds no sound competition of type " + std::to_string(m_nKind);
        return false;
    }
    return true;
}

bool Session::Save(std::string& error) {
    if (m_bFriendly) return WriteCompFile(RulerState(), error);
    if (!m_pStore->SaveTournament()) {
        error = "saving the competition failed";
        return false;
    }
    return WriteCompFile({}, error);
}

std::vector<uint8_t> Session::RulerState() {
    std::vector<uint8_t> bytes(kMaxState, 0);
    CMemoryStream m(bytes.data(), kMaxState);
    if (IMatchRuler* r = Ruler()) r->Save(m);
    bytes.resize(m.GetPosition());
    return bytes;
}

unsigned Session::RoundSeed() {
    // FNV-1a over the state as the save file holds it.
    uint32_t h = 2166136261u;
    for (uint8_t b : RulerState()) h = (h ^ b) * 16777619u;
    return h & 0x7FFFFFFF;
}

bool Session::WriteCompFile(const std::vector<uint8_t>& rulerState, std::string& error) {
    std::vector<uint8_t> bytes(kCompMagic, kCompMagic + 4);
    bytes.push_back(static_cast<uint8_t>(m_nKind));
    bytes.insert(bytes.end(), rulerState.begin(), rulerState.end());
    // Written whole or not at all, as the save file is.
    if (CAtomicFile::Write(kCompFile, bytes.data(), static_cast<int>(bytes.size()))) return true;
    error = "cannot write kvbcomp";
    return false;
}

bool Session::ReadCompFile(std::vector<uint8_t>& rulerState, std::string& error) {
    CFileStream f;
    if (!f.Open(kCompFile, CRawFile::OPEN_READ)) {
        error = "no competition started here; use kvcomp new";
        return false;
    }
    int length = f.GetLength();
    std::vector<uint8_t> bytes(length > 0 && length <= kMaxState ? length : 0);
    if (bytes.size() < 5 || f.Read(bytes.data(), length) != length || std::memcmp(bytes.data(), kCompMagic, 4)) {
        error = "kvbcomp is not kvcomp's file";
        return false;
    }
    m_nKind = bytes[4];
    m_bFriendly = m_nKind == FRIENDLY;
    if (!m_bFriendly && !(m_nKind >= 0 && m_nKind < CL_TYPE_COUNT)) {
        error = "kvbcomp names no competition";
        return false;
    }
    rulerState.assign(bytes.begin() + 5, bytes.end());
    return true;
}

}  // namespace kvcomp
