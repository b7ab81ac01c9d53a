// A built match machinery without a game object: the AI manager's staged build, our formation file
// from the writer, and a match set up in play with every player available and computer-controlled.
// Updates use a 33 ms step (no game object).
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include "FormationWriter.h"
#include "game/ai/AIManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"

namespace kvtest {

// Formations for tests: every formation a 4-4-2 with zone spots derived by the writer.
inline std::vector<uint8_t> TestFormationFile() {
    kvtools::FormationFile f = kvtools::DefaultFormationGrid();
    const int8_t base[10][2] = {{-11, -7}, {-12, -2}, {-12, 2}, {-11, 7}, {-5, -7},
                                {-6, -2},  {-6, 2},   {-5, 7},  {-1, -2}, {-1, 2}};
    for (int i = 0; i < FORM_COUNT; ++i) f.formations.push_back(kvtools::BuildFormation(4, 4, 2, base, f));
    f.kept[0] = 7;
    f.kept[1] = 9;
    return kvtools::WriteFormationFile(f);
}

class MatchMachinery {
public:
    explicit MatchMachinery(int aiType = AI_TYPE_ALL_PLAYERS) {
        std::srand(1);
        while (ai.InitializeAIManagerByStep(nullptr) != 0) {
        }
        std::vector<uint8_t> form = TestFormationFile();
        device()->ParseFormationInfo(form.data(), static_cast<int>(form.size()));
        device()->NewMatch(aiType, 0);
        // The tests drive the players themselves.
        for (CTeam& team : teams()->m_Team) team.m_bHoldTeamAI = true;
    }
    CDevice* device() { return ai.GetDevice(); }
    CTeamManager* teams() { return ai.GetTeamManager(); }
    CFootBall* ball() { return ai.m_pFootBall; }
    CPlayer* player(int side, int i) { return teams()->m_Team[side].GetPlayer(i); }

    CAIManager ai;
};

}  // namespace kvtest
