// A competition's stored state on arbitrary bytes, read by the league, the game's own league, the
// friendlies, a cup, the champions cup, the league cup or a career (chosen by the first byte): as
// the bytes whole, or as edits (2-byte offset, length, bytes) of a sound state of that competition (the
// league's for the first three). A state that is accepted must then answer its bracket, play a round (a
// career its days and its season's end) and save without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/ChampionRuler.h"
#include "game/ai/CupAndLeague/CupRuler.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/LeagueCupRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "system/MemoryStream.h"

static std::vector<uint8_t> Saved(IMatchRuler& r) {
    std::vector<uint8_t> bytes(1 << 16);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    r.Save(m);
    bytes.resize(m.GetPosition());
    return bytes;
}

enum { LEAGUE, KV_LEAGUE, FRIENDLY, CUP, CHAMPIONS_CUP, LEAGUE_CUP, CLUB_CAREER, SINGLE_CAREER, RULERS };

// A competition some rounds in.
static std::vector<uint8_t> Played(CMatchRuler& r, std::vector<uint16_t> teams, uint16_t me, CL_TYPE type, int rounds) {
    r.InitTeams(teams, me, type);
    for (int i = 0; i < rounds; ++i) r.GotoNextRound();
    return Saved(r);
}

static std::vector<uint16_t> Teams(uint16_t first, int n) {
    std::vector<uint16_t> teams;
    for (int i = 0; i < n; ++i) teams.push_back(static_cast<uint16_t>(first + i));
    return teams;
}

static const std::vector<uint8_t>& SoundState(int ruler) {
    static std::vector<uint8_t> states[RULERS];
    std::vector<uint8_t>& bytes = states[ruler < CUP ? LEAGUE : ruler];
    if (!bytes.empty()) return bytes;
    if (ruler < CUP) {
        CLeagueRuler league;
        league.InitWithTrue(70, CL_LEAGUE_ENGLAND);
        league.GotoNextRound();
        bytes = Saved(league);
    } else if (ruler == CUP) {
        CCupRuler cup;
        bytes = Played(cup, Teams(0, 32), 0, CL_WORLD_CUP, 4);
    } else if (ruler == CHAMPIONS_CUP) {
        CChampionRuler cup;
        bytes = Played(cup, Teams(69, 32), 69, CL_CHAMPIONS_CUP, 7);
    } else if (ruler == LEAGUE_CUP) {
        CLeagueCupRuler cup;
        bytes = Played(cup, Teams(69, 32), 69, CL_LEAGUE_CUP, 2);
    } else if (ruler == CLUB_CAREER) {
        CMasterLeague career;
        career.InitTeams(150, CL_MASTER_LEAGUE);
        for (int day = 0; day < 30; ++day) {
            career.GoToNextMatchDay();
            career.GotoNextRound();
        }
        bytes = Saved(career);
    } else {
        CBecomeLegend career;
        career.RegistPlayerName("Hero");
        career.RegistPlayerNation(5);
        career.RegistPlayerOtherInfo(180, 80, 0, 0, 10, 0, 0, 0, 0);
        career.ChooseLeague(5);
        career.InitTeams(75, CL_BECOME_LEGEND);
        for (int day = 0; day < 30; ++day) {
            career.GoToNextMatchDay();
            career.GotoNextRound();
        }
        bytes = Saved(career);
    }
    return bytes;
}

// A single-player career's next days, his records and transfer, and the next season.
static void PlayLegend(CBecomeLegend& career) {
    career.GetCalendarItems();
    career.GetResultInfos();
    career.CheckWorldPlayer();
    career.GetPlayerYearRecordClub(career.GetSeason());
    for (int day = 0; day < 3 && career.GoToNextMatchDay(); ++day) {
        career.SetHeroMatchValue(std::vector<uint16_t>(52, 700), {});
        career.GotoNextRound();
    }
    career.GetTransferOffers();
    career.DoTransfer(80);
    career.InitNextYear();
}

// A career's next days, and its season's end once the season is over.
static void PlayCareer(CMasterLeague& career) {
    career.GetCalendarItems();
    career.GetResultInfos();
    for (int day = 0; day < 3 && career.GoToNextMatchDay(); ++day) career.GotoNextRound();
    while (career.GoToNextMatchDay()) career.GotoNextRound();
    career.GetUpDownGradeItems();
    int outcome = career.GetGameRanked();
    if (outcome == CMasterLeague::RANKED_UP) career.Upgrade();
    if (outcome == CMasterLeague::RANKED_DOWN) career.Degrade();
    if (outcome == CMasterLeague::RANKED_SAME) career.SameGrade();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::vector<uint8_t> bytes;
    int ruler = (data[0] & 0x7F) % RULERS;
    if (data[0] & 0x80) {
        bytes = SoundState(ruler);
        for (size_t i = 1; i + 3 <= size;) {
            size_t at = (data[i] | (data[i + 1] << 8)) % (bytes.size() + 1);
            size_t n = data[i + 2];
            i += 3;
            for (size_t k = 0; k < n && i < size; ++k, ++i)
                if (at + k < bytes.size()) bytes[at + k] = data[i];
            if (n == 0) bytes.resize(at);
        }
    } else {
        bytes.assign(data + 1, data + size);
    }
    CLeagueRuler league;
    CKVLeagueRuler kv;
    CFriendlyRuler friendly;
    CCupRuler cup;
    CChampionRuler champion;
    CLeagueCupRuler leagueCup;
    CMasterLeague career;
    if (ruler == SINGLE_CAREER) {
        CBecomeLegend legend;
        std::vector<uint8_t> before = Saved(legend);
        CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
        if (!legend.Load(m)) {
            if (Saved(legend) != before) std::abort();
            return 0;
        }
        PlayLegend(legend);
        Saved(legend);
        return 0;
    }
    if (ruler == CLUB_CAREER) {
        std::vector<uint8_t> before = Saved(career);
        CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
        if (!career.Load(m)) {
            if (Saved(career) != before) std::abort();
            return 0;
        }
        PlayCareer(career);
        Saved(career);
        return 0;
    }
    CMatchRuler* rulers[] = {&league, &kv, &friendly, &cup, &champion, &leagueCup};
    CMatchRuler* r = rulers[ruler];
    std::vector<uint8_t> before = Saved(*r);
    CMemoryStream m(bytes.data(), static_cast<int>(bytes.size()));
    if (!r->Load(m)) {
        if (Saved(*r) != before) std::abort();  // a refused state leaves the ruler as it was
        return 0;
    }
    r->GetCurRoundMatchResults();
    r->GetBanInfos();
    r->GetMyResults();
    r->GetTeamRanking(r->GetMyTeamId());
    r->GetEliminationTeams();
    r->GetEliminationTree();
    r->GetRankingRound(r->GetMyTeamId());
    r->GetResultInfos();
    if (r->GetCurMatch() != -1) r->IsDraw(r->GetCurRoundMatchResults()[0]);
    r->GotoNextRound();
    Saved(*r);
    return 0;
}
