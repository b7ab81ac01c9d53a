#include "Session.h"

#include "ToolPaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MatchRulerHelpers.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/TeamMatrix.h"
#include "host/Host.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"
#include "system/FolderLock.h"
#include "system/MathKV.h"
#include "system/MemoryStream.h"
#include "system/RawFile.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"
#include "system/StringInGame.h"

extern CGame* g_pGameApp;

namespace kvcomp {

namespace {

// "kvbcomp": magic, the competition kind (a type, or 255 for a friendly series), then the ruler state of
// a friendly series or a league cup; for a competition of the store, an options byte when any is set.
const char* const kCompFile = "kvbcomp";
const uint8_t kCompMagic[4] = {'K', 'V', 'C', '1'};
// The last ruler slot, the single-player career's, runs to the end of the file.
const int kMaxState = SaveFileLayout::LAST_SLOT_ROOM;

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
    if (m_bHoldsFolder) CFolderLock::Release();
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
    // One command is one read-modify-write of the folder: no other program saves between its load and
    // its save.
    CFolderLock::SetHolder("kvcomp");
    if (!CFolderLock::Acquire()) {
        error = "the user's folder " + cfg.homeDir + " is held by " + CFolderLock::LastHolder() +
                "; nothing was changed, try again when it is done";
        return false;
    }
    m_bHoldsFolder = true;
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

const char* Session::KindName() const { return CompetitionName(m_nViewKind >= 0 ? m_nViewKind : m_nKind); }

const char* CompetitionName(int kind) {
    switch (kind) {
        case Session::FRIENDLY: return "friendly series";
        case CL_WORLD_CUP: return "world cup";
        case CL_CHAMPIONS_CUP: return "champions cup";
        case CL_EUROPE_CUP: return "Europe cup";
        case CL_ASIA_CUP: return "Asia cup";
        case CL_AMERICA_CUP: return "America cup";
        case CL_AFRICA_CUP: return "Africa cup";
        case CL_KV_LEAGUE: return "the game's own league";
        case CL_LEAGUE_CUP: return "league cup";
        case CL_MASTER_LEAGUE: return "club career";
        case CL_BECOME_LEGEND: return "single-player career";
        default: return kind >= CL_LEAGUE_ENGLAND && kind <= CL_LEAGUE_MIXED ? "league" : "competition";
    }
}

std::string ResultName(int kind) {
    switch (kind) {
        case SeasonResultInfo::KIND_GOLDEN_BOOT: return "golden boot";
        case SeasonResultInfo::KIND_ASSIST_LEADER: return "assist leader";
        case SeasonResultInfo::KIND_BEST_PLAYER: return "best player";
        case SeasonResultInfo::KIND_RUNNER_UP: return "runner-up";
        case SeasonResultInfo::KIND_THIRD_PLACE: return "third place";
        default: return std::string("the ") + CompetitionName(kind) + " (type " + std::to_string(kind) + ")";
    }
}

namespace {

// Whether the picker's grid of the type shows the team.
bool PickerHolds(CL_TYPE type, uint16_t team) {
    CTeamMatrix grid(type);
    for (int row = 0; row < grid.GetRowCount(); ++row, grid.IncRow())
        for (int col = 0; col < grid.GetColCount(); ++col)
            if (grid.GetCurIndex(col) == team) return true;
    return false;
}

}  // namespace

std::vector<uint16_t> LeagueTeams(int kind) {
    // A national league plays its own clubs; the league of national and special teams draws from them.
    if (kind >= CL_LEAGUE_ENGLAND && kind <= CL_LEAGUE_BRAZIL)
        return CLeagueRuler::GetLeagueTeams(static_cast<CL_TYPE>(kind));
    if (kind == CL_LEAGUE_MIXED) {
        std::set<uint16_t> set = GetCLTypeTeamSet(CL_LEAGUE_MIXED);
        return std::vector<uint16_t>(set.begin(), set.end());
    }
    return {};
}

bool Offered(int kind, uint16_t team) {
    // The careers' league cup is played by the clubs of the national leagues, as the careers' picker
    // offers them.
    if (kind == CL_LEAGUE_CUP || kind == CL_MASTER_LEAGUE) return PickerHolds(CL_MASTER_LEAGUE, team);
    if (kind == CL_WORLD_CUP || kind == CL_CHAMPIONS_CUP || kind == CL_EUROPE_CUP)
        return PickerHolds(static_cast<CL_TYPE>(kind), team);
    if (kind >= CL_ASIA_CUP && kind <= CL_AFRICA_CUP)
        return GetCLTypeTeamSet(static_cast<CL_TYPE>(kind)).count(team) > 0;
    if (kind >= CL_LEAGUE_ENGLAND && kind <= CL_LEAGUE_MIXED) {
        std::vector<uint16_t> teams = LeagueTeams(kind);
        return std::find(teams.begin(), teams.end(), team) != teams.end();
    }
    return true;
}

namespace {

enum { OPTION_THIRD_PLACE = 1 };

// As the careers draw their league cup: the 20 clubs of my club's league and 12 of the second
// division's clubs, in a random order.
std::vector<uint16_t> DrawLeagueCup(uint16_t team) {
    return CComposeMatchRuler::DrawLeagueCupTeams(
        GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(GetTeamGroupFormId(team))));
}

// As the single-player career draws its friendlies: national teams other than my own.
std::vector<uint16_t> DrawFriendlies(uint16_t team) { return CBecomeLegend::FriendlyOpponents(team); }

CMatchRuler* NewOwnRuler(int kind) {
    if (kind == CL_LEAGUE_CUP) return new CLeagueCupRuler();
    return new CFriendlyRuler();
}

}  // namespace

bool Session::StartOwn(uint16_t team, const std::vector<uint16_t>& teams, std::string& error) {
    bool cup = m_nKind == CL_LEAGUE_CUP;
    std::vector<uint16_t> draw = teams;
    if (draw.empty()) draw = cup ? DrawLeagueCup(team) : DrawFriendlies(team);
    m_pOwn.reset(NewOwnRuler(m_nKind));
    m_pOwn->InitTeams(draw, team, cup ? CL_LEAGUE_CUP : CL_NONE);
    if (m_pOwn->GetTotalRound() == 0) {
        error = "no fixtures for these teams (the league cup plays 32)";
        return false;
    }
    return Save(error);
}

bool Session::Start(int kind, uint16_t team, const std::vector<uint16_t>& teams, bool thirdPlace, std::string& error,
                    const Creation& create) {
    CTournament& store = *m_pStore;
    m_nKind = kind;
    m_bOwn = kind == FRIENDLY || kind == CL_LEAGUE_CUP;
    m_nOptions = thirdPlace ? OPTION_THIRD_PLACE : 0;
    if (m_bOwn) return StartOwn(team, teams, error);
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
    ApplyOptions();
    if (kind != CL_KV_LEAGUE) {
        ruler->SetTimeType(static_cast<MATCHLENGTH_TYPE>(store.GetTimeType() < 0 ? 0 : store.GetTimeType()));
        ruler->SetDifficult(static_cast<MATCH_DIFFICULTY>(store.GetDifficultType() < 0 ? 0 : store.GetDifficultType()));
        ruler->SetAutoSave(true);
    }
    if (create && !create(team, error)) return false;
    if (teams.empty()) {
        store.InitTournament(team);
    } else {
        std::vector<uint16_t> draw = teams;
        store.InitTournament(draw, team);
    }
    if (ruler->GetTotalRound() == 0) {
        error = Career() ? std::string("the ") + CompetitionName(kind) + " could not start"
                         : "no fixtures for these teams (a league plays 20 or 12, a cup 32, 16 or 8)";
        return false;
    }
    return Save(error);
}

void Session::ApplyOptions() {
    // The third-place match, as the single-player career's cup plays it.
    if (CCupRuler* cup = dynamic_cast<CCupRuler*>(CTournament::GetCurTournament()))
        cup->SetHas3rd((m_nOptions & OPTION_THIRD_PLACE) != 0);
}

bool Session::Continue(std::string& error) {
    std::vector<uint8_t> state;
    if (!HasCompFile()) {
        if (!FindGameSaved(error)) return false;
    } else if (!ReadCompFile(state, error)) {
        return false;
    }
    if (m_bOwn) {
        m_pOwn.reset(NewOwnRuler(m_nKind));
        CMemoryStream m(state.data(), static_cast<int>(state.size()));
        if (!m_pOwn->Load(m)) {
            error = std::string("the ") + KindName() + " in kvbcomp is damaged";
            return false;
        }
        return true;
    }
    m_nOptions = state.empty() ? 0 : state[0];
    m_pStore->EnterTournament(static_cast<CL_TYPE>(m_nKind));
    if (!m_pStore->HasSaved() || !m_pStore->LoadTournament()) {
        error = "the save file holds no sound competition of type " + std::to_string(m_nKind);
        return false;
    }
    ApplyOptions();
    return true;
}

bool Session::Save(std::string& error) {
    if (m_bOwn) return WriteCompFile(RulerState(), error);
    if (!m_pStore->SaveTournament()) {
        error = "saving the competition failed";
        return false;
    }
    std::vector<uint8_t> options;
    if (m_nOptions) options.push_back(m_nOptions);
    return WriteCompFile(options, error);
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

bool Session::HasCompFile() {
    CFileStream f;
    return f.Open(kCompFile, CRawFile::OPEN_READ);
}

bool Session::FindGameSaved(std::string& error) {
    std::string names;
    int found = 0;
    for (int type = 0; type < CL_TYPE_COUNT; ++type) {
        if (!m_pStore->HasSaved(static_cast<CL_TYPE>(type))) continue;
        names += std::string(found ? ", " : "") + CompetitionName(type);
        m_nKind = type;
        ++found;
    }
    m_bOwn = false;
    if (found == 1) return true;
    m_nKind = CL_NONE;
    error = found == 0
                ? "no competition started here; use kvcomp new"
                : "the game saved several competitions here (" + names + "); start the one to follow with kvcomp new";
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
    m_bOwn = m_nKind == FRIENDLY || m_nKind == CL_LEAGUE_CUP;
    if (!m_bOwn && !(m_nKind >= 0 && m_nKind < CL_TYPE_COUNT)) {
        error = "kvbcomp names no competition";
        return false;
    }
    rulerState.assign(bytes.begin() + 5, bytes.end());
    return true;
}

}  // namespace kvcomp
