// A match between two computer sides for the referee's tests: our test formations, both sides
// computer-controlled, the referee's requests recorded, and squads made of hand-written records.
// Random draws inside a test come from a kvtest::ScriptedRandom the test sets up.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "../match/MatchFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/InputManager.h"

namespace kvtest {

// Records every request of the referee as "kind what a b".
class RequestLog : public IRefereeListener {
public:
    void OnRefereeRequest(const char* kind, const char* what, int a, int b) override {
        lines.push_back(std::string(kind) + " " + what + " " + std::to_string(a) + " " + std::to_string(b));
    }
    bool Has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class RefereeMatch {
public:
    explicit RefereeMatch(int aiType = AI_TYPE_NORMAL) {
        std::srand(1);
        while (ai.InitializeAIManagerByStep(nullptr) != 0) {
        }
        std::vector<uint8_t> form = TestFormationFile();
        device()->ParseFormationInfo(form.data(), static_cast<int>(form.size()));
        ai.m_pInputManager->GetInput(0)->m_nTeam = -1;
        device()->NewMatch(aiType, 0);
        teams()->SetListener(&log);
        for (CTeam& team : teams()->m_Team) {
            FillSquad(team, 18);
            team.m_bHoldTeamAI = true;                  // the referee's tests drive the players themselves
            team.LoadFormationInfo(team.m_nFormation);  // on their spots, not in the tunnel of the walk-on
        }
    }
    ~RefereeMatch() { teams()->SetListener(nullptr); }

    // Squad members 0..n-1: member 0 a keeper, the others outfield players of every position, each
    // ability 40 + member, 180 cm, 75 kg, 25 years.
    static void FillSquad(CTeam& team, int n) {
        team.m_TeamDataBase.m_nSquadCount = static_cast<uint8_t>(n);
        for (int m = 0; m < CTeam::SQUAD_SIZE; ++m) {
            _PlayerDataBase& r = team.m_PlayerDataBase[m];
            r = _PlayerDataBase();
            if (m >= n) continue;
            r.m_nPlayerID = static_cast<uint16_t>(1000 * (team.m_nTeamIndex + 1) + m);
            for (int k = 0; k < 9; ++k) r.m_nAbilities[k] = static_cast<uint8_t>(40 + m);
            r.m_nAbilities[12] = 180;
            r.m_nAbilities[13] = 75;
            r.m_nAge = 25;
            r.m_nPosFlags = m == 0 ? 1 : 0x7FFE;
        }
        team.BackupPlayerAbility();
        team.UpdatePlayerStatisticBySubstitutions();
    }
    // Match state 1 of the given period, nothing else changed.
    void Play(int period = 1) {
        teams()->SetMatchState(MATCH_STATE_PLAY, &teams()->m_Team[0], 0, 0);
        teams()->m_ShareStatus.nPeriod = static_cast<uint8_t>(period);
        log.lines.clear();
    }

    CDevice* device() { return ai.GetDevice(); }
    CTeamManager* teams() { return ai.GetTeamManager(); }
    _TeamShareStatus& ss() { return ai.GetTeamManager()->m_ShareStatus; }
    CTeam& side(int s) { return ai.GetTeamManager()->m_Team[s]; }
    CFootBall* ball() { return ai.m_pFootBall; }

    CAIManager ai;
    RequestLog log;
};

}  // namespace kvtest
