// A competition test: the store's fixture database (StoreFixture.h) and rulers whose inner steps the
// tests reach. Draws come from a scripted source wherever a rule's draws are the subject.
#pragma once
#include "../store/StoreFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/CupAndLeague/FriendlyRuler.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/LeagueRuler.h"

// A friendly series (no computer matches, no computer cards) with the base's inner steps in reach.
class OpenFriendly : public CFriendlyRuler {
public:
    using CMatchRuler::AddPlayerAssist;
    using CMatchRuler::AddPlayerGoal;
    using CMatchRuler::FindLine;
    using CMatchRuler::GetMorale;
    using CMatchRuler::m_MyCards;
    using CMatchRuler::m_MyMorale;
    using CMatchRuler::m_nRound;
    using CMatchRuler::m_Players;
    using CMatchRuler::m_Table;
    int GroupEndRound() override { return m_nGroupEnd; }
    int m_nGroupEnd = -1;
};

class RulerTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        StartStore();
    }
    CTournament& Store() { return *m_store; }
    // Gives a player other detailed positions.
    void SetPositions(uint16_t id, unsigned flags) {
        DataBaseFormat::SetU16LE(Store().m_Players[id].m_Record.m_PosFlags, flags);
    }
    // Plans one morale step (Random(99)) for each of n squad players, all at x.
    static void PlanMorale(kvtest::ScriptedRandom& r, int n, int x) {
        for (int i = 0; i < n; ++i) r.Plan(0, 99, x);
    }
    // A friendly series of my team against the given teams; its 21 morale draws are planned at 2.
    void StartFriendly(OpenFriendly& f, uint16_t me, std::vector<uint16_t> teams) {
        kvtest::ScriptedRandom r;
        for (int i = 0; i < 21; ++i) r.Plan(0, 4, 2);
        f.InitTeams(teams, me, CL_NONE);
    }
    // The 52 card entries of a fixture with every player clean.
    static std::vector<PlayerCardsInjuryInfo> CleanCards(uint16_t home, uint16_t away) {
        std::vector<PlayerCardsInjuryInfo> cards;
        for (uint16_t team : {home, away})
            for (uint16_t id : CMatchRuler::GetSquad(team)) cards.push_back(PlayerCardsInjuryInfo(id));
        return cards;
    }
};
